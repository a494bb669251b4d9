#include "xml/dom/namespace_xml.h"

#include "base/error/xerror.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/types_xml.h"

CXMLNameSpaceRido::CXMLNameSpaceRido(xmlNsPtr pNs) { SetNamespace(pNs); }

CXMLNameSpaceRido::~CXMLNameSpaceRido() { LacheRecord(); }

CXMLNameSpaceRido* CXMLNameSpaceRido::pclGetNamespace(xmlNsPtr pNs) {
  if (pNs != nullptr && pNs->_private != nullptr) {
    auto* pcl = static_cast<CXMLNameSpaceRido*>(pNs->_private);
    pcl->vAjouteReference();
    return pcl;
  }
  return new CXMLNameSpaceRido(pNs);
}

ITypeLangageVM* CXMLNameSpaceRido::vpGetTypeLangage() { return pclGetTypeXML(kTypeNamespaceXML); }
int32_t CXMLNameSpaceRido::vnGetClasse() { return kTypeNamespaceXML; }

void CXMLNameSpaceRido::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) Copie(*static_cast<CXMLNameSpaceRido*>(pclSource->vpGetObjet()));
}

xmlNsPtr CXMLNameSpaceRido::pGetNamespace(CXError* pclErreur) const {
  if (m_pNs == nullptr && pclErreur != nullptr) LeveErreurXML(pclErreur, kErreurNamespaceAbsent);
  return m_pNs;
}

void CXMLNameSpaceRido::LacheRecord() {
  if (m_pNs == nullptr) return;
  m_pNs->_private = nullptr;
  if (m_bPropre) xmlFreeNs(m_pNs);
  m_pNs = nullptr;
  m_bPropre = false;
}

void CXMLNameSpaceRido::SetNamespace(xmlNsPtr pNs) {
  if (pNs == m_pNs) return;
  LacheRecord();
  m_pNs = pNs;
  if (pNs != nullptr) pNs->_private = this;
}

void CXMLNameSpaceRido::OublieRecord() {
  m_pNs = nullptr;
  m_bPropre = false;
}

void CXMLNameSpaceRido::Copie(const CXMLNameSpaceRido& clAutre) {
  if (&clAutre == this) return;
  LacheRecord();
  if (clAutre.m_pNs == nullptr) return;
  xmlNsPtr pCopie = xmlNewNs(nullptr, clAutre.m_pNs->href, clAutre.m_pNs->prefix);
  if (pCopie == nullptr) return;
  SetNamespace(pCopie);
  m_bPropre = true;
}

std::wstring CXMLNameSpaceRido::sGetPrefixe() const {
  return m_pNs != nullptr ? sDepuisUTF8(reinterpret_cast<const char*>(m_pNs->prefix)) : std::wstring();
}

std::wstring CXMLNameSpaceRido::sGetURI() const {
  return m_pNs != nullptr ? sDepuisUTF8(reinterpret_cast<const char*>(m_pNs->href)) : std::wstring();
}

bool CXMLNameSpaceRido::bAssureRecord() {
  if (m_pNs != nullptr) return true;
  // xmlNewNs refuses a record without URI: made by hand, as libxml2 does.
  auto* pNs = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
  if (pNs == nullptr) return false;
  *pNs = xmlNs{};
  pNs->type = XML_NAMESPACE_DECL;
  SetNamespace(pNs);
  m_bPropre = true;
  return true;
}

namespace {

void RemplaceTexte(const xmlChar*& pszChamp, const wchar_t* pszTexte) {
  const std::string s = sVersUTF8(pszTexte);
  xmlFree(const_cast<xmlChar*>(pszChamp));
  pszChamp = s.empty() ? nullptr : xmlStrdup(reinterpret_cast<const xmlChar*>(s.c_str()));
}

}  // namespace

void CXMLNameSpaceRido::SetPrefixe(const wchar_t* pszPrefixe) {
  if (bAssureRecord()) RemplaceTexte(m_pNs->prefix, pszPrefixe);
}

void CXMLNameSpaceRido::SetURI(const wchar_t* pszURI) {
  if (bAssureRecord()) RemplaceTexte(m_pNs->href, pszURI);
}

void DesenregistreNamespaceXML(xmlNsPtr pNs) {
  if (pNs == nullptr || pNs->type != XML_NAMESPACE_DECL || pNs->_private == nullptr) return;
  static_cast<CXMLNameSpaceRido*>(pNs->_private)->OublieRecord();
  pNs->_private = nullptr;
}

namespace {

// A declaration "ns<n>" for the URI on the node, n the smallest from 1 not
// declared in the node's scope.
xmlNsPtr pDeclareGenere(xmlNodePtr pNoeud, const char* pszURI) {
  if (pNoeud->type != XML_ELEMENT_NODE) return nullptr;
  for (int n = 1; n < 1000000; ++n) {
    const std::string sPrefixe = "ns" + std::to_string(n);
    if (xmlSearchNs(pNoeud->doc, pNoeud, BAD_CAST sPrefixe.c_str()) == nullptr) {
      return xmlNewNs(pNoeud, BAD_CAST pszURI, BAD_CAST sPrefixe.c_str());
    }
  }
  return nullptr;
}

}  // namespace

void DeclareNamespaceHref(xmlNodePtr pNoeud, const char* pszURI) {
  if (pNoeud == nullptr || pszURI == nullptr || *pszURI == 0) return;
  xmlNsPtr pNs = xmlSearchNsByHref(pNoeud->doc, pNoeud, BAD_CAST pszURI);
  if (pNs != nullptr && pNs->prefix == nullptr && xmlSearchNs(pNoeud->doc, pNoeud, nullptr) != pNs) pNs = nullptr;
  if (pNs == nullptr) pNs = pDeclareGenere(pNoeud, pszURI);
  xmlSetNs(pNoeud, pNs);
}

xmlNsPtr pGetOuDeclareNamespace(xmlNodePtr pNoeud, const char* pszURI, const char* pszPrefixe) {
  if (pNoeud == nullptr || pszURI == nullptr) return nullptr;
  if (xmlNsPtr pNs = xmlSearchNsByHref(pNoeud->doc, pNoeud, BAD_CAST pszURI)) return pNs;
  if (pNoeud->type != XML_ELEMENT_NODE) return nullptr;
  if (pszPrefixe != nullptr && *pszPrefixe == 0) return pDeclareGenere(pNoeud, pszURI);
  return xmlNewNs(pNoeud, BAD_CAST pszURI, BAD_CAST pszPrefixe);
}

void RemplaceNamespace(xmlNodePtr pNoeud, xmlNsPtr pAncien, xmlNsPtr pNouveau) {
  if (pNoeud == nullptr) return;
  // Depth first without recursion: deep trees do not reach the stack's end.
  xmlNodePtr p = pNoeud;
  while (p != nullptr) {
    if (p->type == XML_ELEMENT_NODE) {
      if (p->ns == pAncien) p->ns = pNouveau;
      for (xmlAttrPtr a = p->properties; a != nullptr; a = a->next) {
        if (a->ns == pAncien) a->ns = pNouveau;
      }
    }
    if (p->type == XML_ELEMENT_NODE && p->children != nullptr) {
      p = p->children;
      continue;
    }
    while (p != nullptr && p != pNoeud && p->next == nullptr) p = p->parent;
    if (p == nullptr || p == pNoeud) break;
    p = p->next;
  }
}

const char* CXMLNameSpaceRido::vpszGetPrefixe() {
  return m_pNs != nullptr ? reinterpret_cast<const char*>(m_pNs->prefix) : nullptr;
}

const char* CXMLNameSpaceRido::vpszGetURI() {
  return m_pNs != nullptr ? reinterpret_cast<const char*>(m_pNs->href) : nullptr;
}
