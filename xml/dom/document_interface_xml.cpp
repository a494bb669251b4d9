// IDocumentXML on document objects: what the component's own code and other
// components (through "GestionnaireXML") do with a document.
#include <libxml/tree.h>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/sauve_xml.h"
#include "xml/dom/texte_xml.h"

namespace {
const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
}  // namespace

INoeudXML* CXMLDocumentRido::vpGetFils(int32_t nIndice) { return pclGetFils(nIndice, nullptr); }

const char* CXMLDocumentRido::vpszGetEncodage() {
  if (m_pDocument == nullptr) return "UTF-8";
  return reinterpret_cast<const char*>(m_pDocument->encoding);
}

bool CXMLDocumentRido::vbSauveVersFlux(IXStream* pclFlux, uint32_t nDrapeaux, CXError* pclErreur) {
  if (pclFlux == nullptr) return false;
  CContenuXMLSortieFlux clCible(*pclFlux);
  return vbSauveVers(clCible, nDrapeaux, pclErreur);
}

bool CXMLDocumentRido::vbSauveVersSupport(void* pSupport, uint32_t nDrapeaux, CXError* pclErreur) {
  if (pSupport == nullptr) return false;
  return vbSauveVersFlux(*static_cast<IXStream**>(pSupport), nDrapeaux, pclErreur);
}

bool CXMLDocumentRido::vbCreeRacineA(const char* pszNom, INoeudXML** ppiNoeud) {
  if (pszNom == nullptr || *pszNom == 0) return false;
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument == nullptr) return false;
  AssureThreadXML();
  xmlNodePtr pElement = xmlNewDocNode(pDocument, nullptr, X(pszNom), nullptr);
  if (pElement == nullptr) return false;
  xmlAddChild(reinterpret_cast<xmlNodePtr>(pDocument), pElement);
  if (ppiNoeud != nullptr) *ppiNoeud = CXMLNoeudRido::pclDepuisDocument(this, pElement);
  return true;
}

bool CXMLDocumentRido::vbCreeRacine(const wchar_t* pszNom, INoeudXML** ppiNoeud) {
  CXMLNoeudRido* pcl = nullptr;
  const bool b = bCreeRacine(pszNom, ppiNoeud != nullptr ? &pcl : nullptr);
  if (ppiNoeud != nullptr) *ppiNoeud = pcl;
  return b;
}

bool CXMLDocumentRido::vbSetEncodage(const char* pszEncodage) {
  SetEncodage(pszEncodage);
  return true;
}

bool CXMLDocumentRido::vbSetVersion(const char* pszVersion) {
  SetVersion(pszVersion);
  return true;
}

IDocumentXML* CXMLDocumentRido::vpDuplique() {
  auto* pcl = new CXMLDocumentRido;
  if (m_pDocument != nullptr) {
    AssureThreadXML();
    xmlDocPtr pCopie = xmlCopyDoc(m_pDocument, 1);
    if (pCopie == nullptr) {
      pcl->vLibere();
      return nullptr;
    }
    pcl->AttacheDocument(pCopie, false);
  }
  return pcl;
}

bool CXMLDocumentRido::vbImporteNoeud(INoeudXML* piNoeud, INoeudXML** ppiCopie) {
  CXMLNoeudRido* pclNoeud = CXMLNoeudRido::pclDepuisInterface(piNoeud);
  xmlNodePtr pSource = pclNoeud != nullptr ? pclNoeud->pGetNoeudLibXML(nullptr) : nullptr;
  xmlDocPtr pDocument = pSource != nullptr ? pGetDocument() : nullptr;
  if (pDocument == nullptr) return false;
  AssureThreadXML();
  xmlNodePtr pCopie = xmlDocCopyNode(pSource, pDocument, 1);
  if (pCopie == nullptr) return false;
  xmlNodePtr pAjoute = xmlAddChild(reinterpret_cast<xmlNodePtr>(pDocument), pCopie);
  if (pAjoute == nullptr) {
    xmlFreeNode(pCopie);
    return false;
  }
  if (ppiCopie != nullptr) *ppiCopie = CXMLNoeudRido::pclDepuisDocument(this, pAjoute);
  return true;
}

void CXMLDocumentRido::vAjouteInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) {
  const std::string sCible = pszCible != nullptr ? sVersUTF8(pszCible) : std::string();
  const std::string sContenu = pszContenu != nullptr ? sVersUTF8(pszContenu) : std::string();
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument == nullptr || sCible.empty()) return;
  AssureThreadXML();
  xmlNodePtr p = xmlNewDocPI(pDocument, X(sCible.c_str()), sContenu.empty() ? nullptr : X(sContenu.c_str()));
  if (p != nullptr && xmlAddChild(reinterpret_cast<xmlNodePtr>(pDocument), p) == nullptr) xmlFreeNode(p);
}

void* CXMLDocumentRido::vpSetAutonome(int32_t nAutonome) {
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument != nullptr) pDocument->standalone = nAutonome != 0 ? 1 : 0;
  return pDocument;
}

int32_t CXMLDocumentRido::vnParcours(IVisiteurXML* piVisiteur) {
  if (piVisiteur == nullptr) return 0;
  const int32_t nNombre = nNbFils();
  for (int32_t i = 0; i < nNombre; ++i) {
    // Found again each time: the visitor may change the document.
    CXMLNoeudRido* pcl = pclGetFils(i, nullptr);
    if (pcl == nullptr) return 3;
    const int32_t nReponse = piVisiteur->vnVisiteNoeud(pcl);
    int32_t n = nReponse == 1 ? 1 : nReponse == 3 ? 3 : nReponse == 2 ? 2 : 0;
    if (n == 2) {
      n = pcl->nParcourtNamespace(piVisiteur);
      if (n == 1) n = pcl->nParcourtAttributs(piVisiteur);
      if (n == 1) n = pcl->nParcourtDefinitionsNamespace(piVisiteur);
      if (n == 1) n = pcl->nParcourtFils(piVisiteur);
    }
    pcl->vLibere();
    if (n != 1) return n;
  }
  return 1;
}
