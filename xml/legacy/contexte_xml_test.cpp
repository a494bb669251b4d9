#include "xml/legacy/contexte_xml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/legacy/table_documents.h"
#include "xml/legacy/textes_ancien.h"

namespace {

class ContexteXML : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseBibliothequeXML(); }

  void Charge(const std::string& sTexte, int32_t nMode = 0) {
    ASSERT_TRUE(m_cl.bCharge(sTexte.data(), sTexte.size(), nMode, nullptr)) << sTexte;
    m_cl.bRacine();
  }
  // The current node as name, or "@name" on an attribute.
  std::string sIci() const {
    xmlNodePtr p = m_cl.pNoeudCourant();
    if (p == nullptr) return "-";
    return (p->type == XML_ATTRIBUTE_NODE ? "@" : "") + m_cl.sNom();
  }
  // The document saved without declaration.
  std::string sXML() {
    std::string s;
    m_cl.bConstruitTexte(s, 2, 2);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }

  CXMLDocContexte m_cl{L"doc"};
  CXError m_clErreur{&gstInfoModule};
};

TEST_F(ContexteXML, DeplacementsSautentLesTextes) {
  Charge("<r a='1' b='2'><x/>t<y/></r>");
  EXPECT_EQ(sIci(), "r");
  EXPECT_TRUE(m_cl.bFils());
  EXPECT_EQ(sIci(), "@a");
  const char* kSuite[] = {"@b", "x", "y"};
  for (const char* psz : kSuite) {
    EXPECT_TRUE(m_cl.bSuivant(&m_clErreur));
    EXPECT_EQ(sIci(), psz);
  }
  EXPECT_FALSE(m_cl.bSuivant(&m_clErreur));
  EXPECT_TRUE(m_cl.bHorsDocument());
  EXPECT_EQ(sIci(), "y");
  EXPECT_TRUE(m_cl.bPrecedent(&m_clErreur));
  EXPECT_TRUE(m_cl.bPrecedent(&m_clErreur));
  EXPECT_EQ(sIci(), "@b");
  EXPECT_FALSE(m_cl.bHorsDocument());
  EXPECT_TRUE(m_cl.bDernier());
  EXPECT_EQ(sIci(), "y");
  EXPECT_TRUE(m_cl.bPremier());
  EXPECT_EQ(sIci(), "@a");
  EXPECT_FALSE(m_cl.bFils());  // an attribute has no children
  // The parent of an item is its element; of the root, an error.
  EXPECT_TRUE(m_cl.bParent(&m_clErreur));
  EXPECT_EQ(sIci(), "r");
  EXPECT_FALSE(m_cl.bParent(&m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40013u);
}

TEST_F(ContexteXML, FilsDUnElementDeTexteSeulEchoue) {
  Charge("<r><a>t</a></r>");
  ASSERT_TRUE(m_cl.bFils());
  ASSERT_EQ(sIci(), "a");
  EXPECT_FALSE(m_cl.bFils());
  EXPECT_EQ(sIci(), "a");
  EXPECT_EQ(std::string(CXMLDocContexte::pszValeur(m_cl.pNoeudCourant())), "t");
}

TEST_F(ContexteXML, PositionsSauveesReutiliseesEtGardees) {
  Charge("<r><a/><b/></r>");
  EXPECT_EQ(m_cl.nSauvePosition(), 0);
  EXPECT_EQ(m_cl.nSauvePosition(), 1);
  EXPECT_EQ(m_cl.nSauvePosition(), 2);
  m_cl.bFils();
  EXPECT_TRUE(m_cl.bRetourPosition(1, 0, &m_clErreur));
  EXPECT_EQ(sIci(), "r");
  EXPECT_EQ(m_cl.nSauvePosition(), 1);
  EXPECT_TRUE(m_cl.bRetourPosition(2, kRetourGarde, &m_clErreur));
  EXPECT_TRUE(m_cl.bRetourPosition(2, 0, &m_clErreur));
  EXPECT_FALSE(m_cl.bRetourPosition(2, 0, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40007u);
  EXPECT_FALSE(m_cl.bRetourPosition(99, 0, &m_clErreur));
}

TEST_F(ContexteXML, ValeurEstLePremierTexte) {
  Charge("<r>ab<![CDATA[c]]>d</r>");
  EXPECT_STREQ(CXMLDocContexte::pszValeur(m_cl.pNoeudCourant()), "ab");
  EXPECT_EQ(m_cl.sTexteComplet(), "abcd");
}

TEST_F(ContexteXML, RechercheParNomsValeursEtCriteres) {
  Charge("<r><a x='k'/><b>k</b><B/><p:n xmlns:p='u'/><n/></r>");
  // Attributes are entered before children.
  EXPECT_TRUE(m_cl.bCherche("k", kChercheValeurs, 0));
  EXPECT_EQ(sIci(), "@x");
  EXPECT_TRUE(m_cl.bSuivant(&m_clErreur));
  EXPECT_EQ(sIci(), "b");
  EXPECT_FALSE(m_cl.bSuivant(&m_clErreur));
  EXPECT_TRUE(m_cl.bPrecedent(&m_clErreur));
  EXPECT_EQ(sIci(), "@x");
  const struct {
    const char* pszTexte;
    int32_t nCriteres;
    const char* pszTrouve;
  } kCas[] = {
      {"B", kCritereEgal, "B"},
      {"b", kCritereEgal | kCritereSansCasse, "b"},
      {"B", kCritereContient | kCritereSansCasse, "B"},
      {"p:n", kCritereNomQualifie, "n"},
      {"q", kCritereEgal, nullptr},
  };
  for (const auto& c : kCas) {
    m_cl.bRacine();
    EXPECT_EQ(m_cl.bCherche(c.pszTexte, kChercheNoms, c.nCriteres), c.pszTrouve != nullptr) << c.pszTexte;
    if (c.pszTrouve != nullptr) {
      EXPECT_EQ(sIci(), c.pszTrouve) << c.pszTexte;
    }
  }
  // A qualified search finds the prefixed element only; a plain one, the
  // element without prefix.
  m_cl.bRacine();
  ASSERT_TRUE(m_cl.bCherche("p:n", kChercheNoms, kCritereNomQualifie));
  EXPECT_EQ(m_cl.sPrefixe(), "p");
  m_cl.bRacine();
  ASSERT_TRUE(m_cl.bCherche("n", kChercheNoms, kCritereNomQualifie));
  EXPECT_EQ(m_cl.sPrefixe(), "");
}

TEST_F(ContexteXML, RechercheSansTexteEtPortee) {
  Charge("<r><a><c/></a><b/></r>");
  // Without text, the next node that is not an attribute.
  ASSERT_TRUE(m_cl.bFils());
  EXPECT_EQ(sIci(), "a");
  m_cl.bParent(&m_clErreur);
  m_cl.bFils();
  ASSERT_TRUE(m_cl.bCherche(nullptr, kChercheNoms, 0));
  EXPECT_EQ(sIci(), "c");
  // Names in the subtree of the starting item only.
  m_cl.bRacine();
  m_cl.bFils();
  EXPECT_FALSE(m_cl.bCherche("b", kChercheNoms | kChercheDescend, 0));
  EXPECT_EQ(sIci(), "a");
  EXPECT_TRUE(m_cl.bCherche("b", kChercheNoms, 0));
  EXPECT_EQ(sIci(), "b");
}

TEST_F(ContexteXML, XPathScalairesEtCurseur) {
  Charge("<r><a>3</a><a>5</a><a>-2</a></r>");
  const struct {
    const char* pszExpression;
    int16_t nType;
    double r;
  } kCas[] = {{"count(//a)", 12, 3}, {"min(//a)", 12, -2}, {"max(//a)", 12, 5}, {"equal('Ab', 'aB')", 1, 1},
              {"equal('Ab', 'aB', 0)", 1, 0}, {"start('abc', 'AB')", 1, 1}};
  for (const auto& c : kCas) {
    ASSERT_TRUE(m_cl.bExecuteXPath(c.pszExpression, &m_clErreur)) << c.pszExpression;
    EXPECT_TRUE(m_cl.bHorsDocument());
    CAny clValeur;
    ASSERT_TRUE(m_cl.bValeurXPath(clValeur, 3, &m_clErreur));
    EXPECT_EQ(clValeur.nGetCode(), c.nType) << c.pszExpression;
    if (c.nType == 12) {
      double r = 0;
      std::memcpy(&r, clValeur.Noyau().pGetZone(), sizeof r);
      EXPECT_EQ(r, c.r) << c.pszExpression;
    } else {
      int32_t b = 0;
      std::memcpy(&b, clValeur.Noyau().pGetZone(), sizeof b);
      EXPECT_EQ(b, c.r) << c.pszExpression;
    }
  }
  // "min" never goes above 0.
  ASSERT_TRUE(m_cl.bExecuteXPath("min(//a[. > 0])", &m_clErreur));
  CAny clMin;
  m_cl.bValeurXPath(clMin, 3, &m_clErreur);
  double r = 1;
  std::memcpy(&r, clMin.Noyau().pGetZone(), sizeof r);
  EXPECT_EQ(r, 0);
  // A node set: the cursor runs over it; past the end, back to the last.
  ASSERT_TRUE(m_cl.bExecuteXPath("//a", &m_clErreur));
  EXPECT_STREQ(CXMLDocContexte::pszValeur(m_cl.pNoeudCourant()), "3");
  CAny clValeur;
  EXPECT_FALSE(m_cl.bValeurXPath(clValeur, 3, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40012u);
  EXPECT_TRUE(m_cl.bSuivant(&m_clErreur));
  EXPECT_TRUE(m_cl.bSuivant(&m_clErreur));
  EXPECT_FALSE(m_cl.bSuivant(&m_clErreur));
  EXPECT_FALSE(m_cl.bSuivant(&m_clErreur));
  EXPECT_FALSE(m_cl.bPrecedent(&m_clErreur));
  EXPECT_TRUE(m_cl.bPrecedent(&m_clErreur));
  EXPECT_STREQ(CXMLDocContexte::pszValeur(m_cl.pNoeudCourant()), "-2");
  EXPECT_FALSE(m_cl.bExecuteXPath("//zz", &m_clErreur));
  EXPECT_FALSE(m_cl.bExecuteXPath("equal('a')", &m_clErreur));
}

TEST_F(ContexteXML, AjoutsValeursEtNamespaces) {
  Charge("<r xmlns:p='u'/>");
  EXPECT_TRUE(m_cl.bAjouteFils("a", "x & y", false, false));
  EXPECT_TRUE(m_cl.bAjouteFils("b", "x & y", false, true));
  EXPECT_TRUE(m_cl.bAjouteFils("c", "&lt;b&gt;", false, false));
  EXPECT_TRUE(m_cl.bAjouteFils("d", "&lt;b&gt;", false, true));
  EXPECT_TRUE(m_cl.bAjouteFils("p:e", nullptr, false, false));
  EXPECT_TRUE(m_cl.bAjouteFils("q:f", nullptr, false, false));
  EXPECT_EQ(sXML(), "<r xmlns:p=\"u\"><a>x </a><b>x &amp; y</b><c>&lt;b&gt;</c><d>&amp;lt;b&amp;gt;</d><p:e/>"
                    "<q:f/></r>");
  xmlNodePtr pE = xmlDocGetRootElement(m_cl.pGetDocument())->last->prev;
  ASSERT_NE(pE->ns, nullptr);
  EXPECT_EQ(xmlDocGetRootElement(m_cl.pGetDocument())->last->ns, nullptr);
  // Attributes, declarations, and one name never twice on an element.
  EXPECT_TRUE(m_cl.bAjouteAttribut("k", "1", false));
  EXPECT_TRUE(m_cl.bAjouteAttribut("k", "2", false));
  EXPECT_TRUE(m_cl.bAjouteAttribut("xmlns:z", "urn:z", false));
  EXPECT_EQ(sXML().rfind("<r xmlns:p=\"u\" xmlns:z=\"urn:z\" k=\"2\">", 0), 0u) << sXML();
}

TEST_F(ContexteXML, InsertionsSuppressionsEtPositions) {
  Charge("<r a='1'><x/></r>");
  EXPECT_FALSE(m_cl.bInsereElement("s", nullptr, kPlaceApres, false));  // beside the root
  m_cl.bFils();
  m_cl.bSuivant(&m_clErreur);
  ASSERT_EQ(sIci(), "x");
  EXPECT_TRUE(m_cl.bInsereElement("w", "v", 1, true));
  EXPECT_EQ(sIci(), "w");
  m_cl.bRacine();
  m_cl.bFils();
  ASSERT_EQ(sIci(), "@a");
  EXPECT_TRUE(m_cl.bInsereElement("b", "2", kPlaceApres, false));
  EXPECT_EQ(sXML(), "<r a=\"1\" b=\"2\"><w>v</w><x/></r>");
  // A saved position loses what lies in a deleted subtree, so nothing is
  // left dangling (here its item).
  m_cl.bDernier();
  ASSERT_EQ(sIci(), "x");
  const int32_t n = m_cl.nSauvePosition();
  EXPECT_TRUE(m_cl.bSupprime());
  EXPECT_EQ(sIci(), "r");
  EXPECT_TRUE(m_cl.bRetourPosition(n, 0, &m_clErreur));
  EXPECT_EQ(sIci(), "r");
  m_cl.bRacine();
  m_cl.bFils();
  EXPECT_TRUE(m_cl.bSupprime());  // the attribute a
  EXPECT_EQ(sIci(), "r");
  EXPECT_TRUE(m_cl.bSupprime());  // the root
  EXPECT_FALSE(m_cl.bEstPositionne());
  EXPECT_TRUE(m_cl.bDocumentVide());
}

TEST_F(ContexteXML, ModifieChemin) {
  Charge("<R/>");
  m_cl.bRacine();
  const struct {
    const char* pszChemin;
    uint32_t nErreur;
  } kCas[] = {{"/R/a/b", 0}, {"/R/a/@c", 0}, {"/R/a/b", 0}, {"d/e", 0}, {"/X/a", 40019}, {"/R/f[3]", 40017},
              {"/R/f[x]", 40018}, {"/R/f[0]", 40016}, {"/R/@xmlns:p", 0}, {"/R/1a", 40010}};
  for (const auto& c : kCas) {
    m_clErreur.Efface();
    EXPECT_EQ(m_cl.bModifieChemin(c.pszChemin, "v", false, &m_clErreur), c.nErreur == 0) << c.pszChemin;
    EXPECT_EQ(m_clErreur.dwGetNumero(), c.nErreur) << c.pszChemin;
    if (c.nErreur >= 40016 && c.nErreur <= 40019) {
      EXPECT_EQ(m_clErreur.nGetNiveau(), 2) << c.pszChemin;
    }
    EXPECT_EQ(sIci(), "R") << c.pszChemin;
  }
  // A name the ASCII rule refuses.
  EXPECT_FALSE(m_cl.bModifieChemin("/R/\xC3\xA9", "v", true, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40008u);
  EXPECT_EQ(m_clErreur.nGetNiveau(), 2);
  EXPECT_EQ(sXML(), "<R xmlns:p=\"v\"><a c=\"v\"><b>v</b></a><d><e>v</e></d></R>");
  EXPECT_EQ(m_cl.osLitChemin("/R/a/@c", &m_clErreur).value_or("?"), "v");
  EXPECT_EQ(m_cl.osLitChemin("a/b", &m_clErreur).value_or("?"), "v");
  EXPECT_FALSE(m_cl.osLitChemin("a/zz", &m_clErreur).has_value());
  CXMLDocContexte clVide(L"vide");
  clVide.bCharge(nullptr, 0, 0, nullptr);
  m_clErreur.Efface();
  EXPECT_FALSE(clVide.bModifieChemin("a", "v", false, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40020u);
  m_clErreur.Efface();
  EXPECT_FALSE(clVide.bModifieChemin("/@a", "v", false, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40021u);
  EXPECT_TRUE(clVide.bModifieChemin("/T/u", "w", false, &m_clErreur));
  std::string s;
  clVide.bConstruitTexte(s, 2, 2);
  EXPECT_EQ(s, "<T><u>w</u></T>\n");
}

TEST_F(ContexteXML, ChargementVideHTMLEtTexte) {
  const struct {
    const char* pszTexte;
    int32_t nMode;
    bool bCharge;
    bool bRacine;
  } kCas[] = {{"", 0, true, false},        {"   ", 0, true, false}, {"<!-- c -->", 0, true, false},
              {"<p>a<br>b", 0, false, false}, {"<p>a<br>b", 1, true, true}, {"<r/>", 3, true, true}};
  for (const auto& c : kCas) {
    CXMLDocContexte cl(L"x");
    EXPECT_EQ(cl.bCharge(c.pszTexte, std::strlen(c.pszTexte), c.nMode, nullptr), c.bCharge) << c.pszTexte;
    if (!c.bCharge) continue;
    EXPECT_EQ(!cl.bDocumentVide(), c.bRacine) << c.pszTexte;
    if (!c.bRacine) {
      EXPECT_STREQ(reinterpret_cast<const char*>(cl.pGetDocument()->encoding), "ISO-8859-1") << c.pszTexte;
    }
  }
  Charge("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>");
  std::string s;
  ASSERT_TRUE(m_cl.bConstruitTexte(s, 0, 6));
  EXPECT_NE(s.find("encoding=\"ISO-8859-1\""), std::string::npos);
  EXPECT_NE(s.find("<r>\xE9</r>"), std::string::npos);
  ASSERT_TRUE(m_cl.bConstruitTexte(s, 2, 2));
  EXPECT_EQ(s, "<r>\xC3\xA9</r>\n");
  ASSERT_TRUE(m_cl.bConstruitTexte(s, 3, 99));
  EXPECT_EQ(s, "<r>\xE9</r>\n");
  // 8-bit programs get the declared encoding; Unicode ones wide text.
  EXPECT_EQ(stTexteProgramme("\xC3\xA9", 1, m_cl.pGetDocument()).sOctets, "\xE9");
  EXPECT_EQ(stTexteProgramme("\xC3\xA9", 3, m_cl.pGetDocument()).sLarge, L"\u00e9");
}

TEST(TableDocumentsXML, NomsSansCasse) {
  ASSERT_NE(pCreeContexte(L"Doc"), nullptr);
  EXPECT_EQ(pCreeContexte(L"DOC"), nullptr);
  EXPECT_NE(pChercheContexte(L"doc"), nullptr);
  EXPECT_TRUE(bSupprimeContexte(L"dOc"));
  EXPECT_FALSE(bSupprimeContexte(L"doc"));
  EXPECT_EQ(pChercheContexte(L"Doc"), nullptr);
}

TEST(TextesAncienXML, EchappementAllerRetour) {
  const std::wstring s = L"<\"&'>";
  EXPECT_EQ(sEchappeTexteXML(s), L"&lt;&quot;&amp;&apos;&gt;");
  EXPECT_EQ(sDesechappeTexteXML(sEchappeTexteXML(s)), s);
  EXPECT_EQ(sDesechappeTexteXML(L"&amp;lt;"), L"&lt;");
  EXPECT_EQ(sDesechappeTexteXML(L"&#38;#60;&#39;&#38;38;"), L"<'&");
}

TEST(TextesAncienXML, RegleDesNoms) {
  EXPECT_EQ(sFormeNomXML("1a-b:c", true), "_a-b_c");
  const struct {
    const char* pszNom;
    bool bValide;
  } kCas[] = {{"a:b", true}, {"p:nom", true}, {"a b", false}, {"a&b", false}, {"", false},
              {"1a", false}, {"\xC3\xA9t\xC3\xA9", true}};
  for (const auto& c : kCas) EXPECT_EQ(bNomAncienValide(c.pszNom, false), c.bValide) << c.pszNom;
  EXPECT_FALSE(bNomAncienValide("\xC3\xA9t\xC3\xA9", true));
}

TEST(TextesAncienXML, ExtraitElement) {
  CXError clErreur(&gstInfoModule);
  const std::wstring s = L"<a>x</a><ab>y</ab><a k='1'>z</a><a/>";
  EXPECT_EQ(sExtraitElement(s, L"a", 1, 0, &clErreur), L"x");
  EXPECT_EQ(sExtraitElement(s, L"a", 2, 0, &clErreur), L"z");
  EXPECT_EQ(sExtraitElement(s, L"a", 3, 0, &clErreur), L"");
  EXPECT_EQ(sExtraitElement(s, L"A", 2, kExtraitMajuscules, &clErreur), L"z");
  EXPECT_EQ(sExtraitElement(s, L"A", 2, 0, &clErreur), L"");
  EXPECT_FALSE(clErreur.bEstErreur());
  EXPECT_EQ(sExtraitElement(s, L"a", 0, 0, &clErreur), L"");
  EXPECT_EQ(clErreur.dwGetNumero(), 40005u);
}

}  // namespace
