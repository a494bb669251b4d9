#include "xml/dom/collections_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/dom/attribut_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/test_xml.h"

namespace {

class AttributsXML : public CTestXML {
 protected:
  CXMLNoeudRido* pclRacine(CXMLDocumentRido*& pclDocument, const std::string& s) {
    pclDocument = pclCharge(s);
    return pclDocument->pclGetFils(0, &m_clErreur);
  }
  static std::wstring sValeur(IObjetComposante* pcl) {
    return pcl != nullptr ? static_cast<CXMLAttributRido*>(pcl->vpGetObjet())->sGetValeur() : L"<null>";
  }
};

TEST_F(AttributsXML, KeysByPrefix) {
  CXMLDocumentRido* pclDocument = nullptr;
  CXMLNoeudRido* pcl = pclRacine(pclDocument, "<e xmlns:p='urn:p' xmlns:q='urn:p' p:a='2' a='1' q:b='3'/>");
  auto* pclCollection = new CCollectionXML(CCollectionXML::EGenre::AttributsNoeud, pcl);
  const struct {
    const wchar_t* pszCle;
    const wchar_t* pszValeur;
  } kCas[] = {{L"a", L"2"}, {L"p:a", L"2"}, {L":a", L"1"}, {L"q:b", L"3"}, {L"p:b", L"<null>"}};
  for (const auto& c : kCas) {
    IObjetComposante* pclElement = nullptr;
    m_clErreur.Efface();
    pclCollection->vnElementCle(c.pszCle, true, &pclElement, &m_clErreur);
    EXPECT_EQ(sValeur(pclElement), c.pszValeur) << c.pszCle;
    if (pclElement == nullptr) {
      EXPECT_EQ(m_clErreur.dwGetNumero(), 40098u) << c.pszCle;
    }
    if (pclElement != nullptr) pclElement->vLibere();
  }
  // Read with creation and let go without a write: it leaves again.
  IObjetComposante* pclNouveau = nullptr;
  pclCollection->vnElementCle(L"nouveau", false, &pclNouveau, &m_clErreur);
  ASSERT_NE(pclNouveau, nullptr);
  EXPECT_EQ(pcl->nNbAttributs(), 4);
  pclNouveau->vLibere();
  EXPECT_EQ(pcl->nNbAttributs(), 3);
  pclCollection->vLibere();
  pcl->vLibere();
  pclDocument->vLibere();
}

TEST_F(AttributsXML, AddMovesRemoveAllInvalidates) {
  CXMLDocumentRido* pclDocument = nullptr;
  CXMLNoeudRido* pcl = pclRacine(pclDocument, "<r xmlns:p='urn:p'><a k='1' p:n='2'/><b k='0'/><c xmlns:p='urn:autre'/></r>");
  CXMLNoeudRido* pclA = pcl->pclFils(0, &m_clErreur);
  CXMLNoeudRido* pclB = pcl->pclFils(1, &m_clErreur);
  CXMLNoeudRido* pclC = pcl->pclFils(2, &m_clErreur);
  CXMLAttributRido* pclK = pclA->pclAttributNomme(L"k", false, &m_clErreur);
  CXMLAttributRido* pclN = pclA->pclAttributNomme(L"p:n", false, &m_clErreur);
  ASSERT_TRUE(pclK != nullptr && pclN != nullptr);
  m_clErreur.Efface();
  EXPECT_FALSE(pclB->bInsereAttributObjet(*pclK, &m_clErreur, nullptr));  // b has k already
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40034u);
  m_clErreur.Efface();
  EXPECT_FALSE(pclC->bInsereAttributObjet(*pclN, &m_clErreur, nullptr));  // p is another URI there
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40038u);
  auto* pclCollection = new CCollectionXML(CCollectionXML::EGenre::AttributsNoeud, pclC);
  EXPECT_EQ(pclCollection->vnAjoute(pclK, &m_clErreur), 0);  // moved from a
  EXPECT_EQ(pclA->nNbAttributs(), 1);
  EXPECT_NE(pclC->sGetSource().find(L"<c xmlns:p=\"urn:autre\" k=\"1\"/>"), std::wstring::npos);
  pclCollection->vLibere();
  EXPECT_NE(pclA->sGetSource().find(L"<a xmlns:p=\"urn:p\" p:n=\"2\"/>"), std::wstring::npos);
  auto* pclDeA = new CCollectionXML(CCollectionXML::EGenre::AttributsNoeud, pclA);
  EXPECT_EQ(pclDeA->vnSupprimeTout(&m_clErreur), 0);
  int32_t n = -1;
  pclDeA->vnNombre(&n, &m_clErreur);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pclN->nGetEtat(), CXMLAttributRido::kInvalide);
  pclDeA->vLibere();
  for (CObjetComposante* p : {static_cast<CObjetComposante*>(pclK), static_cast<CObjetComposante*>(pclN),
                              static_cast<CObjetComposante*>(pclA), static_cast<CObjetComposante*>(pclB),
                              static_cast<CObjetComposante*>(pclC), static_cast<CObjetComposante*>(pcl)}) {
    p->vLibere();
  }
  pclDocument->vLibere();
}

}  // namespace
