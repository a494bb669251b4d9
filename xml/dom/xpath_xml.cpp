#include "xml/dom/xpath_xml.h"

#include <libxml/xmlerror.h>

#include <cmath>
#include <cstdio>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/fonctions_xpath.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/types_xml.h"

namespace {

void IgnoreErreurStructuree(void*, xmlErrorPtr) {}

const wchar_t* pszRaisonCompilation(int nCode) {
  static const wchar_t* const kapsz[] = {
      L"Ok", L"Number encoding", L"Unfinished literal", L"Start of literal", L"Expected $ for variable reference",
      L"Undefined variable", L"Invalid predicate", L"Invalid expression", L"Missing closing curly brace",
      L"Unregistered function", L"Invalid operand", L"Invalid type", L"Invalid number of arguments",
      L"Invalid context size", L"Invalid context position", L"Memory allocation error", L"Syntax error",
      L"Resource error", L"Sub resource error", L"Undefined namespace prefix", L"Encoding error",
      L"Char out of XML range", L"Invalid or incomplete context", L"Stack usage errror", L"Forbidden variable"};
  const int n = nCode - XML_XPATH_EXPRESSION_OK;
  return n >= 0 && n < static_cast<int>(sizeof kapsz / sizeof *kapsz) ? kapsz[n] : L"?? Unknown error ??";
}

bool bItemNoeud(const xmlNode* p) {
  return p->type == XML_ELEMENT_NODE || p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE;
}

}  // namespace

CXPathExpression* CXPathExpression::pclCompile(const char* pszExpression, CXError* pclErreur) {
  if (pszExpression == nullptr || *pszExpression == 0) {
    LeveErreurXML(pclErreur, kErreurXPathVide);
    return nullptr;
  }
  AssureThreadXML();
  xmlXPathContextPtr pContexte = xmlXPathNewContext(nullptr);
  if (pContexte == nullptr) {
    LeveErreurXML(pclErreur, kErreurCompilationXPath, pszRaisonCompilation(XML_XPATH_MEMORY_ERROR));
    return nullptr;
  }
  pContexte->error = &IgnoreErreurStructuree;
  EnregistreFonctionsXPath(pContexte);
  xmlXPathCompExprPtr pCompilee =
      xmlXPathCtxtCompile(pContexte, reinterpret_cast<const xmlChar*>(pszExpression));
  const int nCode = pContexte->lastError.code;
  xmlResetError(&pContexte->lastError);
  xmlXPathFreeContext(pContexte);
  if (pCompilee == nullptr) {
    LeveErreurXML(pclErreur, kErreurCompilationXPath, pszRaisonCompilation(nCode));
    return nullptr;
  }
  return new CXPathExpression(pCompilee);
}

CXPathExpression::~CXPathExpression() {
  Efface();
  xmlXPathFreeCompExpr(m_pCompilee);
}

void CXPathExpression::Libere() {
  if (__atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL) == 0) delete this;
}

void CXPathExpression::Efface() {
  if (m_pResultat != nullptr) xmlXPathFreeObject(m_pResultat);
  if (m_pContexte != nullptr) {
    xmlResetError(&m_pContexte->lastError);
    xmlXPathFreeContext(m_pContexte);
  }
  m_pResultat = nullptr;
  m_pContexte = nullptr;
  m_anNoeuds.clear();
  m_anAttributs.clear();
  m_bIndexe = false;
  if (m_pclDocument != nullptr) m_pclDocument->vLibere();
  m_pclDocument = nullptr;
}

bool CXPathExpression::bEvalueDans(xmlDocPtr pDocument, xmlNodePtr pNoeud, CXError* pclErreur) {
  m_pContexte = xmlXPathNewContext(pDocument);
  if (m_pContexte != nullptr) {
    m_pContexte->error = &IgnoreErreurStructuree;
    EnregistreFonctionsXPath(m_pContexte);
    if (pNoeud != nullptr) m_pContexte->node = pNoeud;
    m_pResultat = xmlXPathCompiledEval(m_pCompilee, m_pContexte);
  }
  if (m_pResultat != nullptr) return true;
  std::wstring sMessage;
  if (m_pContexte != nullptr && m_pContexte->lastError.message != nullptr) {
    sMessage = sDepuisUTF8(m_pContexte->lastError.message);
    while (!sMessage.empty() && sMessage.back() == L'\n') sMessage.pop_back();
  }
  LeveErreurXML(pclErreur, kErreurEvaluationXPath, sMessage.c_str());
  Efface();
  return false;
}

bool CXPathExpression::bEvalue(CXMLDocumentRido* pclDocument, CXError* pclErreur) {
  Efface();
  if (pclDocument == nullptr) return false;
  pclDocument->vAjouteReference();
  m_pclDocument = pclDocument;
  xmlDocPtr pDocument = pclDocument->pGetDocumentSiPresent();
  if (pDocument == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansArbre);
    return false;
  }
  AssureThreadXML();
  return bEvalueDans(pDocument, nullptr, pclErreur);
}

bool CXPathExpression::bEvalueSurNoeud(CXMLNoeudRido* pclNoeud, CXError* pclErreur) {
  Efface();
  xmlNodePtr pNoeud = pclNoeud != nullptr ? pclNoeud->pGetNoeudLibXML(pclErreur) : nullptr;
  if (pNoeud == nullptr) return false;
  // The tree must belong to a document object.
  if (pNoeud->doc == nullptr || pNoeud->doc->_private == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansArbre);
    return false;
  }
  m_pclDocument = static_cast<CXMLDocumentRido*>(pNoeud->doc->_private);
  m_pclDocument->vAjouteReference();
  AssureThreadXML();
  return bEvalueDans(pNoeud->doc, pNoeud, pclErreur);
}

bool CXPathExpression::bEstScalaire() const { return nTypeScalaire() != 0; }

int32_t CXPathExpression::nTypeScalaire() const {
  if (m_pResultat == nullptr) return 0;
  switch (m_pResultat->type) {
    case XPATH_BOOLEAN: return 1;
    case XPATH_NUMBER: return 12;
    case XPATH_STRING: return 16;
    default: return 0;
  }
}

std::wstring CXPathExpression::sGetTexte() const {
  return m_pResultat != nullptr ? sDepuisUTF8(reinterpret_cast<const char*>(m_pResultat->stringval)) : std::wstring();
}

int32_t CXPathExpression::nNbNoeuds() const {
  if (m_pResultat == nullptr || m_pResultat->type != XPATH_NODESET || m_pResultat->nodesetval == nullptr) return 0;
  int32_t n = 0;
  for (int i = 0; i < m_pResultat->nodesetval->nodeNr; ++i) n += bItemNoeud(m_pResultat->nodesetval->nodeTab[i]) ? 1 : 0;
  return n;
}

int32_t CXPathExpression::nNbAttributs() const {
  if (m_pResultat == nullptr || m_pResultat->type != XPATH_NODESET || m_pResultat->nodesetval == nullptr) return 0;
  int32_t n = 0;
  for (int i = 0; i < m_pResultat->nodesetval->nodeNr; ++i) {
    n += m_pResultat->nodesetval->nodeTab[i]->type == XML_ATTRIBUTE_NODE ? 1 : 0;
  }
  return n;
}

CXMLNoeudRido* CXPathExpression::pNoeudSuivant(int32_t& nPosition) const {
  if (m_pResultat == nullptr || m_pResultat->type != XPATH_NODESET || m_pResultat->nodesetval == nullptr) return nullptr;
  const xmlNodeSetPtr pEnsemble = m_pResultat->nodesetval;
  while (nPosition < pEnsemble->nodeNr) {
    xmlNodePtr p = pEnsemble->nodeTab[nPosition++];
    if (bItemNoeud(p)) return CXMLNoeudRido::pclDepuisArbre(p);
  }
  return nullptr;
}

CXMLAttributRido* CXPathExpression::pAttributSuivant(int32_t& nPosition) const {
  if (m_pResultat == nullptr || m_pResultat->type != XPATH_NODESET || m_pResultat->nodesetval == nullptr) return nullptr;
  const xmlNodeSetPtr pEnsemble = m_pResultat->nodesetval;
  while (nPosition < pEnsemble->nodeNr) {
    xmlNodePtr p = pEnsemble->nodeTab[nPosition++];
    if (p->type != XML_ATTRIBUTE_NODE) continue;
    xmlNodePtr pElement = p->parent;
    auto* pclElement =
        pElement != nullptr && pElement->_private != nullptr ? static_cast<CXMLNoeudRido*>(pElement->_private) : nullptr;
    return CXMLAttributRido::pclGetAttribut(pclElement, reinterpret_cast<xmlAttrPtr>(p));
  }
  return nullptr;
}

void CXPathExpression::Indexe() const {
  if (m_bIndexe) return;
  m_bIndexe = true;
  if (m_pResultat == nullptr || m_pResultat->type != XPATH_NODESET || m_pResultat->nodesetval == nullptr) return;
  for (int i = 0; i < m_pResultat->nodesetval->nodeNr; ++i) {
    const xmlNodePtr p = m_pResultat->nodesetval->nodeTab[i];
    if (bItemNoeud(p)) m_anNoeuds.push_back(i);
    if (p->type == XML_ATTRIBUTE_NODE) m_anAttributs.push_back(i);
  }
}

bool CXPathExpression::vbEvalue(IDocumentXML* piDocument, CXError* pclErreur) {
  return bEvalue(dynamic_cast<CXMLDocumentRido*>(piDocument), pclErreur);
}

bool CXPathExpression::vbGetValeur(CAny& clValeur) {
  switch (nTypeScalaire()) {
    case 1:
      clValeur.ChangeType(1);
      clValeur.Noyau().Ecrit<int32_t>(bGetBooleen() ? 1 : 0);
      return true;
    case 12:
      clValeur.ChangeType(12);
      clValeur.Noyau().Ecrit(rGetNombre());
      return true;
    case 16:
      clValeur.ChangeType(16);
      clValeur.Noyau().vSetChaineW(sGetTexte().c_str());
      return true;
    default: return false;
  }
}

CXMLNoeudRido* CXPathExpression::vpGetNoeud(int32_t n) {
  Indexe();
  if (n < 0 || static_cast<size_t>(n) >= m_anNoeuds.size()) return nullptr;
  int32_t nPosition = m_anNoeuds[static_cast<size_t>(n)];
  return pNoeudSuivant(nPosition);
}

INoeudXML* CXPathExpression::vpGetNoeudInterface(int32_t n) { return vpGetNoeud(n); }

IAttributXML* CXPathExpression::vpGetAttribut(int32_t n) {
  Indexe();
  if (n < 0 || static_cast<size_t>(n) >= m_anAttributs.size()) return nullptr;
  int32_t nPosition = m_anAttributs[static_cast<size_t>(n)];
  return pAttributSuivant(nPosition);
}

CXPathResultatRido::~CXPathResultatRido() { Vide(); }

ITypeLangageVM* CXPathResultatRido::vpGetTypeLangage() { return pclGetTypeXML(kTypeResultatXPath); }
int32_t CXPathResultatRido::vnGetClasse() { return kTypeResultatXPath; }

void CXPathResultatRido::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) Copie(*static_cast<CXPathResultatRido*>(pclSource->vpGetObjet()));
}

void CXPathResultatRido::Vide() {
  m_nType = 0;
  m_bValeur = false;
  m_rValeur = 0;
  m_sValeur.clear();
  for (auto* p : m_apNoeuds) p->vLibere();
  for (auto* p : m_apAttributs) p->vLibere();
  m_apNoeuds.clear();
  m_apAttributs.clear();
}

void CXPathResultatRido::Remplit(const CXPathExpression& clExpression) {
  Vide();
  m_nType = clExpression.nTypeScalaire();
  if (m_nType == 1) m_bValeur = clExpression.bGetBooleen();
  if (m_nType == 12) m_rValeur = clExpression.rGetNombre();
  if (m_nType == 16) m_sValeur = clExpression.sGetTexte();
  if (m_nType != 0) return;
  m_apNoeuds.reserve(static_cast<size_t>(clExpression.nNbNoeuds()));
  int32_t nPosition = 0;
  while (CXMLNoeudRido* p = clExpression.pNoeudSuivant(nPosition)) m_apNoeuds.push_back(p);
  nPosition = 0;
  while (CXMLAttributRido* p = clExpression.pAttributSuivant(nPosition)) m_apAttributs.push_back(p);
}

void CXPathResultatRido::Copie(const CXPathResultatRido& clAutre) {
  if (&clAutre == this) return;
  Vide();
  m_nType = clAutre.m_nType;
  m_bValeur = clAutre.m_bValeur;
  m_rValeur = clAutre.m_rValeur;
  m_sValeur = clAutre.m_sValeur;
  for (auto* p : clAutre.m_apNoeuds) {
    p->vAjouteReference();
    m_apNoeuds.push_back(p);
  }
  for (auto* p : clAutre.m_apAttributs) {
    p->vAjouteReference();
    m_apAttributs.push_back(p);
  }
}

std::wstring CXPathResultatRido::sGetValeurTexte() const {
  switch (m_nType) {
    case 1: return m_bValeur ? L"1" : L"0";
    case 12: {
      if (std::isnan(m_rValeur)) return L"NaN";
      char sz[32];
      std::snprintf(sz, sizeof sz, "%.15g", m_rValeur);
      return sDepuisUTF8(sz);
    }
    case 16: return m_sValeur;
    default: return {};
  }
}

CXMLNoeudRido* CXPathResultatRido::pclGetNoeud(int32_t i) const {
  return i >= 0 && i < nNbNoeuds() ? m_apNoeuds[static_cast<size_t>(i)] : nullptr;
}

CXMLAttributRido* CXPathResultatRido::pclGetAttribut(int32_t i) const {
  return i >= 0 && i < nNbAttributs() ? m_apAttributs[static_cast<size_t>(i)] : nullptr;
}
