#include "xml/dom/attribut_xml.h"

#include "base/error/xerror.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/types_xml.h"

namespace {
const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
}  // namespace

CXMLAttributRido::~CXMLAttributRido() {
  Detache();
  if (m_pclProprietaire != nullptr) m_pclProprietaire->vLibere();
}

CXMLAttributRido* CXMLAttributRido::pclGetAttribut(CXMLNoeudRido* pclProprietaire, xmlAttrPtr pAttribut) {
  if (pAttribut == nullptr || pAttribut->type != XML_ATTRIBUTE_NODE) return new CXMLAttributRido;
  if (pAttribut->_private != nullptr) {
    auto* pcl = static_cast<CXMLAttributRido*>(pAttribut->_private);
    pcl->vAjouteReference();
    return pcl;
  }
  auto* pcl = new CXMLAttributRido;
  pcl->m_pAttribut = pAttribut;
  pAttribut->_private = pcl;
  if (pclProprietaire != nullptr) {
    pclProprietaire->vAjouteReference();
    pcl->m_pclProprietaire = pclProprietaire;
  }
  return pcl;
}

ITypeLangageVM* CXMLAttributRido::vpGetTypeLangage() { return pclGetTypeXML(kTypeAttributXML); }
int32_t CXMLAttributRido::vnGetClasse() { return kTypeAttributXML; }

void CXMLAttributRido::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) Copie(*static_cast<CXMLAttributRido*>(pclSource->vpGetObjet()));
}

xmlAttrPtr CXMLAttributRido::pGetAttribut(CXError* pclErreur) const {
  if (m_pAttribut == nullptr) LeveErreurXML(pclErreur, kErreurAttributAbsent);
  return m_pAttribut;
}

void CXMLAttributRido::LibereNamespacePropre() {
  if (m_pNsPropre == nullptr) return;
  if (m_pAttribut != nullptr && m_pAttribut->ns == m_pNsPropre) m_pAttribut->ns = nullptr;
  DesenregistreNamespaceXML(m_pNsPropre);
  xmlFreeNs(m_pNsPropre);
  m_pNsPropre = nullptr;
}

void CXMLAttributRido::Detache() {
  if (m_nEtat == kInvalide && m_pAttribut == nullptr) return;
  xmlAttrPtr pAttribut = m_pAttribut;
  const bool bLibere = pAttribut != nullptr && (m_nEtat == kProvisoire || (m_bRecordPropre && pAttribut->parent == nullptr));
  m_nEtat = kInvalide;
  m_pAttribut = nullptr;
  if (pAttribut != nullptr) pAttribut->_private = nullptr;
  // Before the record: it may point to the namespace.
  if (pAttribut != nullptr && pAttribut->ns == m_pNsPropre) pAttribut->ns = nullptr;
  LibereNamespacePropre();
  if (bLibere) {
    AssureThreadXML();
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(pAttribut));
    xmlFreeProp(pAttribut);
  }
  m_bRecordPropre = false;
}

void CXMLAttributRido::OublieRecord() {
  if (m_pAttribut != nullptr) {
    m_pAttribut->_private = nullptr;
    if (m_pAttribut->ns == m_pNsPropre) m_pAttribut->ns = nullptr;
  }
  m_pAttribut = nullptr;
  LibereNamespacePropre();
  m_nEtat = kInvalide;
  m_bRecordPropre = false;
}

void CXMLAttributRido::QuitteProvisoire() {
  if (m_nEtat == kProvisoire && m_pAttribut != nullptr && m_pAttribut->parent != nullptr &&
      m_pAttribut->parent->_private != nullptr) {
    static_cast<CXMLNoeudRido*>(m_pAttribut->parent->_private)->RendPermanent();
  }
  if (m_nEtat == kProvisoire) m_nEtat = kPermanent;
}

bool CXMLAttributRido::bAssureRecord(const char* pszNom) {
  if (m_pAttribut != nullptr) return true;
  AssureThreadXML();
  xmlAttrPtr p = xmlNewProp(nullptr, X(pszNom), nullptr);
  if (p == nullptr) return false;
  m_pAttribut = p;
  p->_private = this;
  m_nEtat = kPermanent;
  m_bRecordPropre = true;
  return true;
}

std::wstring CXMLAttributRido::sGetNom() const {
  return m_pAttribut != nullptr ? sDepuisUTF8(reinterpret_cast<const char*>(m_pAttribut->name)) : std::wstring();
}

void CXMLAttributRido::SetNom(const wchar_t* pszNom) {
  QuitteProvisoire();
  std::string sNom;
  NomXMLValide(pszNom, sNom, kNomSimple);
  if (m_pAttribut == nullptr) {
    bAssureRecord(sNom.c_str());
    return;
  }
  xmlNodeSetName(reinterpret_cast<xmlNodePtr>(m_pAttribut), X(sNom.c_str()));
}

std::wstring CXMLAttributRido::sGetValeur() const {
  if (m_pAttribut == nullptr || m_nEtat == kProvisoire) return {};
  for (xmlNodePtr p = m_pAttribut->children; p != nullptr; p = p->next) {
    if ((p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) && p->content != nullptr) {
      return sDepuisUTF8(reinterpret_cast<const char*>(p->content));
    }
  }
  return {};
}

void CXMLAttributRido::SetValeur(const char* pszValeur) {
  QuitteProvisoire();
  if (!bAssureRecord("")) return;
  AssureThreadXML();
  xmlNodeSetContent(reinterpret_cast<xmlNodePtr>(m_pAttribut), nullptr);
  if (pszValeur != nullptr && *pszValeur != 0) {
    // Taken literally: the value is text, not markup.
    xmlNodePtr pTexte = xmlNewDocText(m_pAttribut->doc, X(pszValeur));
    if (pTexte != nullptr) xmlAddChild(reinterpret_cast<xmlNodePtr>(m_pAttribut), pTexte);
  }
}

void CXMLAttributRido::SetValeurTexte(const wchar_t* pszValeur) {
  const std::string s = sVersUTF8(pszValeur);
  SetValeur(s.empty() ? nullptr : s.c_str());
}

CXMLNameSpaceRido* CXMLAttributRido::pclGetNamespace() const {
  return CXMLNameSpaceRido::pclGetNamespace(m_pAttribut != nullptr ? m_pAttribut->ns : nullptr);
}

bool CXMLAttributRido::bSetNamespace(CXMLNameSpaceRido* pclNamespace, CXError* pclErreur) {
  QuitteProvisoire();
  xmlNsPtr pNs = pclNamespace != nullptr ? pclNamespace->pGetNamespace(nullptr) : nullptr;
  if (pNs == nullptr) {
    if (m_pAttribut != nullptr) m_pAttribut->ns = nullptr;
    return true;
  }
  if (m_pAttribut == nullptr) {
    LeveErreurXML(pclErreur, kErreurAttributAbsent);
    return false;
  }
  if (m_pAttribut->parent == nullptr) {
    m_pAttribut->ns = nullptr;
    LibereNamespacePropre();
    m_pNsPropre = xmlNewNs(nullptr, pNs->href, pNs->prefix);
    m_pAttribut->ns = m_pNsPropre;
    return true;
  }
  xmlNsPtr pPortee = xmlSearchNs(m_pAttribut->doc, m_pAttribut->parent, pNs->prefix);
  if (pPortee == nullptr) {
    LeveErreurXML(pclErreur, kErreurNamespaceHorsPortee);
    return false;
  }
  m_pAttribut->ns = pPortee;
  return true;
}

void CXMLAttributRido::Copie(const CXMLAttributRido& clAutre) {
  if (&clAutre == this) return;
  if (clAutre.m_pAttribut == nullptr) {
    Detache();
    return;
  }
  AssureThreadXML();
  xmlNodePtr pElement = m_pAttribut != nullptr ? m_pAttribut->parent : nullptr;
  xmlAttrPtr pCopie = xmlCopyProp(pElement, clAutre.m_pAttribut);
  if (pCopie == nullptr) return;
  const bool bProvisoire = m_nEtat == kProvisoire;
  if (pElement != nullptr) {
    // The copy takes the place of this attribute in the element.
    xmlReplaceNode(reinterpret_cast<xmlNodePtr>(m_pAttribut), reinterpret_cast<xmlNodePtr>(pCopie));
    xmlAttrPtr pAncien = m_pAttribut;
    pAncien->_private = nullptr;
    m_pAttribut = nullptr;
    xmlFreeProp(pAncien);
    if (bProvisoire && pElement->_private != nullptr) static_cast<CXMLNoeudRido*>(pElement->_private)->RendPermanent();
  } else {
    Detache();
    m_bRecordPropre = true;
    if (clAutre.m_pAttribut->ns != nullptr) {
      m_pNsPropre = xmlNewNs(nullptr, clAutre.m_pAttribut->ns->href, clAutre.m_pAttribut->ns->prefix);
      pCopie->ns = m_pNsPropre;
    }
  }
  m_pAttribut = pCopie;
  pCopie->_private = this;
  m_nEtat = kPermanent;
}

void CXMLAttributRido::Vide() {
  if (m_pAttribut == nullptr) return;
  xmlNodeSetContent(reinterpret_cast<xmlNodePtr>(m_pAttribut), nullptr);
  xmlNodeSetName(reinterpret_cast<xmlNodePtr>(m_pAttribut), X(""));
  m_pAttribut->ns = nullptr;
  LibereNamespacePropre();
}

const char* CXMLAttributRido::vpszGetNomA() {
  return m_pAttribut != nullptr ? reinterpret_cast<const char*>(m_pAttribut->name) : nullptr;
}

void CXMLAttributRido::vGetNom(CXYString<wchar_t>& sNom) { sNom = sGetNom().c_str(); }

void CXMLAttributRido::vGetValeur(CXYString<wchar_t>& sValeur) {
  sValeur.Vide();
  if (m_pAttribut == nullptr) return;
  xmlChar* psz = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(m_pAttribut));
  if (psz != nullptr) sValeur = sDepuisUTF8(reinterpret_cast<const char*>(psz)).c_str();
  xmlFree(psz);
}

const char* CXMLAttributRido::vpszGetValeurA() {
  if (m_pAttribut == nullptr) return nullptr;
  for (xmlNodePtr p = m_pAttribut->children; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) return reinterpret_cast<const char*>(p->content);
  }
  return nullptr;
}

INamespaceXML* CXMLAttributRido::vpclGetNamespace() { return pclGetNamespace(); }

void CXMLAttributRido::PrendPlace(CXMLNoeudRido* pclProprietaire) {
  if (pclProprietaire != nullptr) pclProprietaire->vAjouteReference();
  if (m_pclProprietaire != nullptr) m_pclProprietaire->vLibere();
  m_pclProprietaire = pclProprietaire;
  m_nEtat = kPermanent;
  m_bRecordPropre = false;
  if (m_pNsPropre != nullptr && (m_pAttribut == nullptr || m_pAttribut->ns != m_pNsPropre)) LibereNamespacePropre();
}
