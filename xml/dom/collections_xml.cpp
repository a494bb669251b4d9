#include "xml/dom/collections_xml.h"

#include "base/error/xerror.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

IObjetComposante* pclInterface(CObjetComposante* pcl) { return pcl; }

template <class T>
int32_t nRend(T* pcl, IObjetComposante** ppclElement) {
  *ppclElement = pcl != nullptr ? pclInterface(pcl) : nullptr;
  return pcl != nullptr ? kCollectionFait : kCollectionEchec;
}

}  // namespace

CCollectionXML::CCollectionXML(EGenre eGenre, CObjetComposante* pclProprietaire)
    : m_eGenre(eGenre), m_pclProprietaire(pclProprietaire) {
  m_pclProprietaire->vAjouteReference();
}

CCollectionXML::~CCollectionXML() { m_pclProprietaire->vLibere(); }

CXMLNoeudRido& CCollectionXML::Noeud() const { return *static_cast<CXMLNoeudRido*>(m_pclProprietaire); }
CXPathResultatRido& CCollectionXML::Resultat() const { return *static_cast<CXPathResultatRido*>(m_pclProprietaire); }

void CCollectionXML::vLibere() {
  if (__atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL) == 0) delete this;
}

int32_t CCollectionXML::vnGetGenreCollection() {
  return m_eGenre == EGenre::NoeudsXPath || m_eGenre == EGenre::AttributsXPath || m_eGenre == EGenre::Homonymes
             ? kGenreCollectionSimple
                                                                               : kGenreCollectionCle;
}

int32_t CCollectionXML::vnNombre(int32_t* pnNombre, CXError* pclErreur) {
  switch (m_eGenre) {
    case EGenre::FilsDocument: *pnNombre = static_cast<CXMLDocumentRido*>(m_pclProprietaire)->nNbFils(); break;
    case EGenre::FilsNoeud: *pnNombre = Noeud().nNbFils(pclErreur); break;
    case EGenre::AttributsNoeud: *pnNombre = Noeud().nNbAttributs(); break;
    case EGenre::Homonymes: *pnNombre = Noeud().nCompteHomonymes(false, pclErreur); break;
    case EGenre::Declarations: *pnNombre = Noeud().nNbDeclarations(); break;
    case EGenre::NoeudsXPath: *pnNombre = Resultat().nNbNoeuds(); break;
    case EGenre::AttributsXPath: *pnNombre = Resultat().nNbAttributs(); break;
  }
  return kCollectionFait;
}

int32_t CCollectionXML::vnElement(int32_t nIndice, IObjetComposante** ppclElement, CXError* pclErreur) {
  switch (m_eGenre) {
    case EGenre::FilsDocument:
      return nRend(static_cast<CXMLDocumentRido*>(m_pclProprietaire)->pclGetFils(nIndice, pclErreur), ppclElement);
    case EGenre::FilsNoeud: return nRend(Noeud().pclFils(nIndice, pclErreur), ppclElement);
    case EGenre::AttributsNoeud: return nRend(Noeud().pclAttribut(nIndice, pclErreur), ppclElement);
    case EGenre::Homonymes: return nRend(Noeud().pclHomonyme(nIndice, pclErreur), ppclElement);
    case EGenre::Declarations: return nRend(Noeud().pclDeclaration(nIndice, pclErreur), ppclElement);
    case EGenre::NoeudsXPath: {
      CXMLNoeudRido* pcl = Resultat().pclGetNoeud(nIndice);
      if (pcl != nullptr) pcl->vAjouteReference();
      return nRend(pcl, ppclElement);
    }
    case EGenre::AttributsXPath: {
      CXMLAttributRido* pcl = Resultat().pclGetAttribut(nIndice);
      if (pcl != nullptr) pcl->vAjouteReference();
      return nRend(pcl, ppclElement);
    }
  }
  return kCollectionEchec;
}

int32_t CCollectionXML::vnElementCle(const wchar_t* pszCle, bool bSansCreation, IObjetComposante** ppclElement,
                                     CXError* pclErreur) {
  switch (m_eGenre) {
    case EGenre::FilsDocument:
      return nRend(static_cast<CXMLDocumentRido*>(m_pclProprietaire)->pclGetFilsNomme(pszCle, !bSansCreation, pclErreur),
                   ppclElement);
    case EGenre::FilsNoeud: return nRend(Noeud().pclFilsNomme(pszCle, !bSansCreation, pclErreur), ppclElement);
    case EGenre::AttributsNoeud:
      return nRend(Noeud().pclAttributNomme(pszCle, !bSansCreation, pclErreur), ppclElement);
    default: *ppclElement = nullptr; return kCollectionNonOfferte;
  }
}

int32_t CCollectionXML::vnAjoute(IObjetComposante* pclElement, CXError* pclErreur) {
  if (m_eGenre == EGenre::AttributsNoeud) {
    auto* pclAttribut = dynamic_cast<CXMLAttributRido*>(pclElement);
    return pclAttribut != nullptr && Noeud().bInsereAttributObjet(*pclAttribut, pclErreur, nullptr) ? kCollectionFait
                                                                                                    : kCollectionEchec;
  }
  if (m_eGenre == EGenre::Declarations) {
    auto* pclNamespace = dynamic_cast<CXMLNameSpaceRido*>(pclElement);
    return pclNamespace != nullptr && Noeud().bAjouteDeclaration(*pclNamespace, pclErreur) ? kCollectionFait
                                                                                             : kCollectionEchec;
  }
  auto* pclNoeud = dynamic_cast<CXMLNoeudRido*>(pclElement);
  if (pclNoeud == nullptr) return kCollectionEchec;
  switch (m_eGenre) {
    case EGenre::FilsDocument:
      return static_cast<CXMLDocumentRido*>(m_pclProprietaire)->bInsereNoeud(*pclNoeud, pclErreur, nullptr)
                 ? kCollectionFait
                 : kCollectionEchec;
    case EGenre::FilsNoeud:
      return static_cast<CXMLNoeudRido*>(m_pclProprietaire)->bInsereNoeudObjet(*pclNoeud, pclErreur, nullptr)
                 ? kCollectionFait
                 : kCollectionEchec;
    default: return kCollectionNonOfferte;
  }
}

int32_t CCollectionXML::vnSupprime(int32_t nIndice, CXError* pclErreur) {
  switch (m_eGenre) {
    case EGenre::FilsDocument:
      return static_cast<CXMLDocumentRido*>(m_pclProprietaire)->bSupprimeFils(nIndice, pclErreur) ? kCollectionFait
                                                                                                  : kCollectionEchec;
    case EGenre::FilsNoeud:
      return static_cast<CXMLNoeudRido*>(m_pclProprietaire)->bSupprimeFils(nIndice, pclErreur) ? kCollectionFait
                                                                                               : kCollectionEchec;
    case EGenre::Declarations:
      return Noeud().bSupprimeDeclaration(nIndice, pclErreur) ? kCollectionFait : kCollectionEchec;
    case EGenre::AttributsNoeud:
      return Noeud().bSupprimeAttributIndice(nIndice, pclErreur) ? kCollectionFait : kCollectionEchec;
    default: return kCollectionNonOfferte;
  }
}

int32_t CCollectionXML::vnSupprimeTout(CXError* pclErreur) {
  if (m_eGenre == EGenre::AttributsNoeud) {
    Noeud().SupprimeAttributs();
    return kCollectionFait;
  }
  if (m_eGenre != EGenre::Declarations) return kCollectionNonOfferte;
  Noeud().bSupprimeDeclaration(-1, pclErreur);
  return kCollectionFait;
}
