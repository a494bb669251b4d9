#include "xml/dom/fonctions_xpath.h"

#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/string/text_helpers.h"
#include "xml/dom/texte_xml.h"

namespace {

constexpr int kFlagsParDefaut = 3;

// Pops the two texts and the flags; false (an error set) when the call is
// not well formed.
bool bLitArguments(xmlXPathParserContextPtr ctxt, int nargs, std::string& sA, std::string& sB, int& nFlags) {
  if (nargs < 2 || nargs > 3) {
    xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
    return false;
  }
  if (ctxt->valueNr < nargs) {
    xmlXPathErr(ctxt, XPATH_STACK_ERROR);
    return false;
  }
  nFlags = kFlagsParDefaut;
  if (nargs == 3) {
    xmlXPathNumberFunction(ctxt, 1);
    xmlXPathObjectPtr p = valuePop(ctxt);
    if (p == nullptr || p->type != XPATH_NUMBER) {
      xmlXPathFreeObject(p);
      xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
      return false;
    }
    nFlags = static_cast<int>(p->floatval);
    xmlXPathFreeObject(p);
  }
  std::string* apTextes[] = {&sB, &sA};
  for (std::string* ps : apTextes) {
    xmlXPathStringFunction(ctxt, 1);
    xmlXPathObjectPtr p = valuePop(ctxt);
    if (p == nullptr || p->type != XPATH_STRING) {
      xmlXPathFreeObject(p);
      xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
      return false;
    }
    ps->assign(p->stringval != nullptr ? reinterpret_cast<const char*>(p->stringval) : "");
    xmlXPathFreeObject(p);
  }
  return true;
}

int nSigne(int n) { return (n > 0) - (n < 0); }

int nCompare(const std::string& sA, const std::string& sB, int nFlags, bool bDebut) {
  if (nFlags == 0) {
    if (bDebut) return nSigne(std::strncmp(sA.c_str(), sB.c_str(), sB.size()));
    return nSigne(std::strcmp(sA.c_str(), sB.c_str()));
  }
  const std::wstring wA = sDepuisUTF8(sA.c_str());
  const std::wstring wB = sDepuisUTF8(sB.c_str());
  const uint32_t dw = static_cast<uint32_t>(nFlags);
  if (bDebut) return nCompareChainesLocaleN(wA.c_str(), wB.c_str(), static_cast<int32_t>(wB.size()), dw);
  return nCompareChainesLocale(wA.c_str(), wB.c_str(), dw);
}

void Egal(xmlXPathParserContextPtr ctxt, int nargs) {
  std::string sA, sB;
  int nFlags;
  if (bLitArguments(ctxt, nargs, sA, sB, nFlags)) valuePush(ctxt, xmlXPathNewBoolean(nCompare(sA, sB, nFlags, false) == 0));
}

void Compare(xmlXPathParserContextPtr ctxt, int nargs) {
  std::string sA, sB;
  int nFlags;
  if (bLitArguments(ctxt, nargs, sA, sB, nFlags)) valuePush(ctxt, xmlXPathNewFloat(nCompare(sA, sB, nFlags, false)));
}

void Debut(xmlXPathParserContextPtr ctxt, int nargs) {
  std::string sA, sB;
  int nFlags;
  if (bLitArguments(ctxt, nargs, sA, sB, nFlags)) valuePush(ctxt, xmlXPathNewBoolean(nCompare(sA, sB, nFlags, true) == 0));
}

void Extreme(xmlXPathParserContextPtr ctxt, int nargs, bool bMax) {
  if (nargs != 1) {
    xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
    return;
  }
  if (ctxt->valueNr < 1) {
    xmlXPathErr(ctxt, XPATH_STACK_ERROR);
    return;
  }
  if (ctxt->value == nullptr || (ctxt->value->type != XPATH_NODESET && ctxt->value->type != XPATH_XSLT_TREE)) {
    xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
    return;
  }
  xmlXPathObjectPtr p = valuePop(ctxt);
  double r = 0;
  if (p->nodesetval != nullptr) {
    for (int i = 0; i < p->nodesetval->nodeNr; ++i) {
      const double v = xmlXPathCastNodeToNumber(p->nodesetval->nodeTab[i]);
      r = bMax ? std::max(r, v) : std::min(r, v);
    }
  }
  xmlXPathFreeObject(p);
  valuePush(ctxt, xmlXPathNewFloat(r));
}

void Min(xmlXPathParserContextPtr ctxt, int nargs) { Extreme(ctxt, nargs, false); }
void Max(xmlXPathParserContextPtr ctxt, int nargs) { Extreme(ctxt, nargs, true); }

}  // namespace

void EnregistreFonctionsXPath(xmlXPathContextPtr pContexte) {
  if (pContexte == nullptr) return;
  xmlXPathRegisterFunc(pContexte, BAD_CAST "equal", &Egal);
  xmlXPathRegisterFunc(pContexte, BAD_CAST "compare", &Compare);
  xmlXPathRegisterFunc(pContexte, BAD_CAST "start", &Debut);
  xmlXPathRegisterFunc(pContexte, BAD_CAST "min", &Min);
  xmlXPathRegisterFunc(pContexte, BAD_CAST "max", &Max);
}
