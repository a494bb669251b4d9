#include "xml/dom/parseur_sax.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

const char* C(const xmlChar* p) { return reinterpret_cast<const char*>(p); }

CParseurSAX& Parseur(void* pContexte) {
  return *static_cast<CParseurSAX*>(static_cast<xmlParserCtxtPtr>(pContexte)->_private);
}

void SurDebut(void* pContexte, const xmlChar* pszLocal, const xmlChar* pszPrefixe, const xmlChar* pszURI,
              int nNamespaces, const xmlChar** ppNamespaces, int nAttributs, int, const xmlChar** ppAttributs) {
  IRecepteurSAX& cl = Parseur(pContexte).Recepteur();
  cl.vDebutElement(C(pszLocal), C(pszPrefixe), C(pszURI), nNamespaces, reinterpret_cast<const char**>(ppNamespaces));
  for (int i = 0; i < nNamespaces; ++i) cl.vNamespace(C(ppNamespaces[2 * i]), C(ppNamespaces[2 * i + 1]));
  // Each attribute: local name, prefix, URI, value start and end.
  char acPile[1024];
  for (int i = 0; i < nAttributs; ++i) {
    const xmlChar** pp = ppAttributs + 5 * i;
    const auto n = static_cast<size_t>(pp[4] - pp[3]);
    std::vector<char> aTas;
    char* pszValeur = acPile;
    if (n >= sizeof acPile) {
      aTas.resize(n + 1);
      pszValeur = aTas.data();
    }
    std::memcpy(pszValeur, pp[3], n);
    pszValeur[n] = 0;
    cl.vAttribut(C(pp[0]), C(pp[1]), C(pp[2]), pszValeur);
  }
}

void SurFin(void* pContexte, const xmlChar* pszLocal, const xmlChar* pszPrefixe, const xmlChar* pszURI) {
  Parseur(pContexte).Recepteur().vFinElement(C(pszLocal), C(pszPrefixe), C(pszURI));
}

void SurTexte(void* pContexte, const xmlChar* p, int n) {
  Parseur(pContexte).Recepteur().vTexte(C(p), n);
}

std::wstring sMessage(const char* pszFormat, va_list args) {
  char ac[2048];
  std::vsnprintf(ac, sizeof ac, pszFormat, args);
  return sDepuisUTF8(ac);
}

void SurErreur(void* pContexte, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const std::wstring s = sMessage(pszFormat, args);
  va_end(args);
  Parseur(pContexte).Recepteur().vErreur(s.c_str());
}

void SurAvertissement(void* pContexte, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const std::wstring s = sMessage(pszFormat, args);
  va_end(args);
  Parseur(pContexte).Recepteur().vAvertissement(s.c_str());
}

}  // namespace

bool CParseurSAX::bAnalyse(const void* pOctets, size_t nOctets, int32_t nOptions) {
  AssureThreadXML();
  xmlSAXHandler stGestion{};
  stGestion.initialized = XML_SAX2_MAGIC;
  stGestion.startElementNs = &SurDebut;
  stGestion.endElementNs = &SurFin;
  stGestion.characters = &SurTexte;
  stGestion.error = &SurErreur;
  stGestion.fatalError = &SurErreur;
  stGestion.warning = &SurAvertissement;
  xmlParserCtxtPtr pContexte = xmlCreatePushParserCtxt(&stGestion, nullptr, nullptr, 0, nullptr);
  if (pContexte == nullptr) return false;
  // The handlers find this object through the context.
  pContexte->_private = this;
  pContexte->userData = pContexte;
  // No handler records entity declarations, so with substitution on an
  // entity reference never reaches a file or the network either.
  int nLibXML = XML_PARSE_NONET;
  if ((nOptions & kSAXEntites) != 0) nLibXML |= XML_PARSE_NOENT;
  xmlCtxtUseOptions(pContexte, nLibXML);
  const auto* p = static_cast<const char*>(pOctets);
  // Chunks well below the parser's lookup limit (10 MB without the lifted
  // limits, which stay on): a large buffer given at once would be refused.
  constexpr size_t kMorceau = size_t{1} << 22;
  do {
    const size_t n = std::min(nOctets, kMorceau);
    nOctets -= n;
    if (xmlParseChunk(pContexte, p, static_cast<int>(n), nOctets == 0 ? 1 : 0) != 0 && pContexte->disableSAX) break;
    p += n;
  } while (nOctets > 0);
  // A prefix without declaration makes the text unreadable for every
  // namespace-aware reader, as the document loader rules too.
  const bool bBienForme = pContexte->wellFormed != 0 && pContexte->nsWellFormed != 0;
  if (pContexte->myDoc != nullptr) xmlFreeDoc(pContexte->myDoc);
  pContexte->myDoc = nullptr;
  xmlFreeParserCtxt(pContexte);
  return bBienForme;
}
