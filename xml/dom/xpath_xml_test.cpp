#include "xml/dom/xpath_xml.h"

#include <gtest/gtest.h>

#include "base/value/any.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/test_xml.h"

namespace {

class XPathXML : public CTestXML {};

TEST_F(XPathXML, ResultatsScalairesEtEnsembles) {
  CXMLDocumentRido* pcl = pclCharge("<r><a i='1'>x</a><!--c--><a i='2'/><b/></r>");
  CXPathResultatRido* pclNombre = pcl->pEvalueXPath(L"count(//a)", &m_clErreur);
  EXPECT_EQ(pclNombre->nGetTypeValeur(), 12);
  EXPECT_EQ(pclNombre->rGetNombre(), 2.0);
  EXPECT_EQ(pclNombre->nNbNoeuds(), 0);
  CXPathResultatRido* pclUnion = pcl->pEvalueXPath(L"//a | //a/@i", &m_clErreur);
  EXPECT_FALSE(pclUnion->bEstScalaire());
  ASSERT_EQ(pclUnion->nNbNoeuds(), 2);
  ASSERT_EQ(pclUnion->nNbAttributs(), 2);
  EXPECT_EQ(pclUnion->pclGetNoeud(0)->sGetValeur(), L"x");
  EXPECT_EQ(pclUnion->pclGetAttribut(1)->sGetValeur(), L"2");
  EXPECT_EQ(pclUnion->pclGetNoeud(2), nullptr);
  CXPathResultatRido* pclCommentaires = pcl->pEvalueXPath(L"//comment()", &m_clErreur);
  EXPECT_EQ(pclCommentaires->nNbNoeuds() + pclCommentaires->nNbAttributs(), 0);
  CXPathResultatRido* pclTexte = pcl->pEvalueXPath(L"string(/r/a)", &m_clErreur);
  EXPECT_EQ(pclTexte->sGetTexte(), L"x");
  for (auto* p : {pclNombre, pclUnion, pclCommentaires, pclTexte}) p->vLibere();
  pcl->vLibere();
}

TEST_F(XPathXML, Erreurs) {
  CXMLDocumentRido* pcl = pclCharge("<r/>");
  const struct {
    const wchar_t* pszExpression;
    uint32_t nErreur;
  } kCas[] = {{L"", 40010}, {L"//a[1", 40108}, {L"//p:a", 40109}};
  for (const auto& c : kCas) {
    m_clErreur.Efface();
    CXPathResultatRido* pclResultat = pcl->pEvalueXPath(c.pszExpression, &m_clErreur);
    EXPECT_EQ(m_clErreur.dwGetNumero(), c.nErreur);
    EXPECT_EQ(pclResultat->nNbNoeuds(), 0);
    pclResultat->vLibere();
  }
  pcl->vLibere();
}

TEST_F(XPathXML, NoeudsPartagesAvecLeParcours) {
  CXMLDocumentRido* pcl = pclCharge("<r><a/></r>");
  CXMLNoeudRido* pclRacine = pcl->pclGetFils(0, &m_clErreur);
  CXMLNoeudRido* pclA = pclRacine->pclFils(0, &m_clErreur);
  CXPathResultatRido* pclResultat = pcl->pEvalueXPath(L"/r/a", &m_clErreur);
  ASSERT_EQ(pclResultat->nNbNoeuds(), 1);
  EXPECT_EQ(pclResultat->pclGetNoeud(0), pclA);
  pclResultat->vLibere();
  pclA->vLibere();
  pclRacine->vLibere();
  pcl->vLibere();
}

// As other components hold an expression: evaluated on a document through
// IDocumentXML, items by position, scalars as values.
TEST_F(XPathXML, ExpressionForOtherComponents) {
  CXMLDocumentRido* pclDocument = pclCharge("<r><a k='1'>x</a><a k='2'/><b/></r>");
  IXPathExpression* pi = CXPathExpression::pclCompile("//a | //a/@k", &m_clErreur);
  ASSERT_NE(pi, nullptr);
  ASSERT_TRUE(pi->vbEvalue(pclDocument, &m_clErreur));
  EXPECT_FALSE(pi->vbEstScalaire());
  ASSERT_EQ(pi->vnNbNoeuds(), 2);
  ASSERT_EQ(pi->vnNbAttributs(), 2);
  INoeudXML* piNoeud = pi->vpGetNoeudInterface(1);
  ASSERT_NE(piNoeud, nullptr);
  EXPECT_STREQ(piNoeud->pszGetTexteAttribut("k"), "2");
  piNoeud->vLibere();
  IAttributXML* piAttribut = pi->vpGetAttribut(0);
  ASSERT_NE(piAttribut, nullptr);
  EXPECT_STREQ(piAttribut->vpszGetValeurA(), "1");
  piAttribut->vLibere();
  EXPECT_EQ(pi->vpGetNoeud(2), nullptr);
  EXPECT_EQ(pi->vpGetAttribut(-1), nullptr);
  CAny clValeur;
  EXPECT_FALSE(pi->vbGetValeur(clValeur));
  pi->Release();
  IXPathExpression* piCompte = CXPathExpression::pclCompile("count(//a)", &m_clErreur);
  ASSERT_TRUE(piCompte->vbEvalue(pclDocument, &m_clErreur));
  ASSERT_TRUE(piCompte->vbGetValeur(clValeur));
  EXPECT_EQ(clValeur.nGetCode(), 12);
  EXPECT_EQ(clValeur.Noyau().tLit<double>(), 2.0);
  piCompte->Release();
  pclDocument->vLibere();
}

}  // namespace
