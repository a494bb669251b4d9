#include "xml/dom/noeud_xml.h"

#include <gtest/gtest.h>

#include <thread>

#include "xml/dom/attribut_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/test_xml.h"

namespace {

class NoeudXML : public CTestXML {
 protected:
  // The root element's object of a new document; both released by the test
  // through Libere().
  CXMLNoeudRido* pclRacine(const std::string& sTexte, uint32_t nOptions = 0) {
    m_pclDocument = pclCharge(sTexte, nOptions);
    return m_pclDocument->pclGetFils(0, &m_clErreur);
  }
  void TearDown() override {
    if (m_pclDocument != nullptr) m_pclDocument->vLibere();
  }
  CXMLDocumentRido* m_pclDocument = nullptr;
};

TEST_F(NoeudXML, ValeurTexteRogneeCommeLeLangageLaLit) {
  const struct {
    const char* pszXML;
    const wchar_t* pszValeur;
  } kCas[] = {
      {"<a>\n    x\n</a>", L"    x"},
      {"<a>  x  </a>", L"  x"},
      {"<a> \n </a>", L""},
      {"<a><b>1</b>2<![CDATA[3]]></a>", L"23"},
      {"<a>x&amp;y</a>", L"x&y"},
  };
  for (const auto& c : kCas) {
    CXMLNoeudRido* pcl = pclRacine(c.pszXML, kChargeGardeBlancs);
    ASSERT_NE(pcl, nullptr) << c.pszXML;
    EXPECT_EQ(pcl->sGetValeur(), c.pszValeur) << c.pszXML;
    pcl->vLibere();
    m_pclDocument->vLibere();
    m_pclDocument = nullptr;
  }
}

TEST_F(NoeudXML, ValeurRemplaceLeTexteEtGardeLesElements) {
  CXMLNoeudRido* pcl = pclRacine("<a><b/>x</a>");
  pcl->SetTexte(L"y", kGenreTexte);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b/>y");
  pcl->vLibere();
}

TEST_F(NoeudXML, NomEtRenommage) {
  CXMLNoeudRido* pcl = pclRacine("<a>t</a>");
  pcl->SetNom(L"1a:b c");
  EXPECT_EQ(pcl->sGetNom(), L"_a_b_c");
  pcl->SetNom(L"été");
  EXPECT_EQ(pcl->sGetNom(), L"été");
  // A text renamed becomes an element wrapping it.
  CXMLNoeudRido* pclTexte = pcl->pclFils(0, &m_clErreur);
  ASSERT_EQ(pclTexte->nGetGenreLangage(), 8);
  pclTexte->SetNom(L"b");
  EXPECT_EQ(pclTexte->nGetGenreLangage(), 1);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b>t</b>");
  pclTexte->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, GenreEtSourceExterne) {
  auto* pcl = new CXMLNoeudRido;
  EXPECT_EQ(pcl->nGetGenreLangage(), -1);
  EXPECT_TRUE(pcl->bSetGenreLangage(8, &m_clErreur));
  EXPECT_EQ(pcl->nGetGenreLangage(), 8);
  EXPECT_FALSE(pcl->bSetGenreLangage(1, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40029u);
  EXPECT_FALSE(pcl->bSetGenreLangage(3, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40028u);
  pcl->vLibere();
  CXMLNoeudRido* pclRacine1 = pclRacine("<a><![CDATA[x<y]]></a>");
  CXMLNoeudRido* pclCDATA = pclRacine1->pclFils(0, &m_clErreur);
  EXPECT_EQ(pclCDATA->sGetSource(), L"<![CDATA[x<y]]>");
  EXPECT_EQ(pclRacine1->sGetSource(), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><![CDATA[x<y]]></a>\n");
  pclCDATA->vLibere();
  pclRacine1->vLibere();
}

TEST_F(NoeudXML, SourceInterneIllisibleGardeLesFils) {
  CXMLNoeudRido* pcl = pclRacine("<a>old</a>");
  EXPECT_TRUE(pcl->bSetSourceInterne(L"<b/><c>1</c>", &m_clErreur));
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b/><c>1</c>");
  EXPECT_FALSE(pcl->bSetSourceInterne(L"<d>", &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40137u);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b/><c>1</c>");
  EXPECT_TRUE(pcl->bSetSourceInterne(L"", &m_clErreur));
  EXPECT_EQ(pcl->nNbFils(&m_clErreur), 0);
  pcl->vLibere();
}

TEST_F(NoeudXML, FilsProvisoireRetireSansEcriture) {
  CXMLNoeudRido* pcl = pclRacine("<a/>");
  CXMLNoeudRido* pclB = pcl->pclFilsNomme(L"b", true, &m_clErreur);
  CXMLNoeudRido* pclC = pclB->pclFilsNomme(L"c", true, &m_clErreur);
  EXPECT_FALSE(pclB->bExiste());
  pclC->vLibere();
  pclB->vLibere();
  EXPECT_EQ(pcl->nNbFils(&m_clErreur), 0);
  // A write keeps the child and its provisional ancestors.
  pclB = pcl->pclFilsNomme(L"b", true, &m_clErreur);
  pclC = pclB->pclFilsNomme(L"c", true, &m_clErreur);
  pclC->SetTexte(L"1", kGenreTexte);
  pclC->vLibere();
  pclB->vLibere();
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b><c>1</c></b>");
  pcl->vLibere();
}

TEST_F(NoeudXML, ErreursDeNomEtDInsertion) {
  CXMLNoeudRido* pcl = pclRacine("<a><b/></a>");
  EXPECT_EQ(pcl->pclFilsNomme(L"zz", false, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40026u);
  EXPECT_EQ(m_clErreur.nGetNiveau(), 2);
  EXPECT_FALSE(pcl->bInsereNoeudObjet(*pcl, &m_clErreur, nullptr));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40030u);
  auto* pclVide = new CXMLNoeudRido;
  EXPECT_FALSE(pcl->bInsereNoeudObjet(*pclVide, &m_clErreur, nullptr));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40031u);
  CXMLNoeudRido* pclB = pcl->pclFils(0, &m_clErreur);
  pclVide->SetTexte(L"t", kGenreTexte);
  EXPECT_FALSE(pclVide->bInsereNoeudObjet(*pclB, &m_clErreur, nullptr));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40033u);
  for (auto* p : {pclVide, pclB, pcl}) p->vLibere();
}

TEST_F(NoeudXML, MemeObjetPourLeMemeNoeud) {
  CXMLNoeudRido* pcl = pclRacine("<a><b/></a>");
  CXMLNoeudRido* pcl1 = pcl->pclFils(0, &m_clErreur);
  CXMLNoeudRido* pcl2 = pcl->pclFilsNomme(L"b", false, &m_clErreur);
  EXPECT_EQ(pcl1, pcl2);
  pcl1->vLibere();
  pcl2->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, DocumentLibereInvalideSesNoeuds) {
  CXMLNoeudRido* pcl = pclRacine("<a><b>x</b></a>");
  CXMLNoeudRido* pclB = pcl->pclFils(0, &m_clErreur);
  CXMLAttributRido* pclAttribut = pcl->pclAttributNomme(L"n", true, &m_clErreur);
  pclAttribut->SetValeurTexte(L"v");
  // The node objects hold the document object, not its tree.
  m_pclDocument->Vide();
  EXPECT_EQ(pcl->nGetEtat(), CXMLNoeudRido::kInvalide);
  EXPECT_EQ(pclB->nGetEtat(), CXMLNoeudRido::kInvalide);
  EXPECT_EQ(pclAttribut->nGetEtat(), CXMLAttributRido::kInvalide);
  EXPECT_FALSE(pclB->bExiste());
  EXPECT_EQ(pclB->sGetSourceInterne(&m_clErreur), L"");
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40061u);
  pclAttribut->vLibere();
  pclB->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, DocumentLibereSurUnAutreThread) {
  CXMLNoeudRido* pcl = pclRacine("<a><b>x</b></a>");
  CXMLNoeudRido* pclB = pcl->pclFils(0, &m_clErreur);
  CXMLDocumentRido* pclDocument = m_pclDocument;
  std::thread([pclDocument] { pclDocument->Vide(); }).join();
  EXPECT_EQ(pcl->nGetEtat(), CXMLNoeudRido::kInvalide);
  EXPECT_EQ(pclB->nGetEtat(), CXMLNoeudRido::kInvalide);
  pclB->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, NamespacesEnPortee) {
  CXMLNoeudRido* pcl = pclRacine("<a xmlns='d' xmlns:p='u'><p:b/></a>");
  CXMLNoeudRido* pclB = pcl->pclFils(0, &m_clErreur);
  CXMLNameSpaceRido* pclNs = pclB->pclChercheNamespace(L"p", false, &m_clErreur);
  EXPECT_EQ(pclNs->sGetURI(), L"u");
  CXMLNameSpaceRido* pclDefaut = pclB->pclChercheNamespace(L"", false, &m_clErreur);
  EXPECT_EQ(pclDefaut->sGetURI(), L"d");
  CXMLNameSpaceRido* pclAbsent = pclB->pclChercheNamespace(L"zz", true, &m_clErreur);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40075u);
  EXPECT_EQ(pclAbsent->sGetURI(), L"");
  // A namespace not declared around the node is refused.
  auto* pclAutre = new CXMLNameSpaceRido;
  pclAutre->SetPrefixe(L"q");
  pclAutre->SetURI(L"w");
  EXPECT_FALSE(pclB->bSetNamespace(pclAutre, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40036u);
  CXMLNameSpaceRido* pclActuel = pclB->pclGetNamespace();
  EXPECT_EQ(pclActuel, pclNs);
  // Removing the element forgets its declarations' objects.
  pclActuel->vLibere();
  pclB->vLibere();
  pcl->SetTexte(L"", kGenreTexte);
  m_pclDocument->Vide();
  EXPECT_EQ(pclNs->sGetURI(), L"");
  for (auto* p : {pclNs, pclDefaut, pclAbsent, pclAutre}) p->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, CopieRemplaceLeNoeudDansSonArbre) {
  CXMLNoeudRido* pcl = pclRacine("<a><x/><y><z/></y></a>");
  CXMLNoeudRido* pclY = pcl->pclFils(1, &m_clErreur);
  CXMLNoeudRido* pclZ = pclY->pclFils(0, &m_clErreur);
  CXMLDocumentRido* pclAutre = pclCharge("<n>1</n>");
  CXMLNoeudRido* pclN = pclAutre->pclGetFils(0, &m_clErreur);
  pclY->CopieDepuis(*pclN);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<x/><n>1</n>");
  EXPECT_EQ(pclZ->nGetEtat(), CXMLNoeudRido::kInvalide);
  for (auto* p : {pclN, pclZ, pclY, pcl}) p->vLibere();
  pclAutre->vLibere();
}

TEST_F(NoeudXML, AjoutInsertionSuppression) {
  CXMLNoeudRido* pcl = pclRacine("<a/>");
  CXMLNoeudRido* pclNouveau = nullptr;
  ASSERT_TRUE(pcl->bAjouteElement("x:y", "t", &pclNouveau));
  EXPECT_EQ(pclNouveau->sGetNom(), L"x:y");
  auto* pclLibre = new CXMLNoeudRido;
  pclLibre->SetNom(L"z");
  EXPECT_TRUE(pcl->bInsereNoeudObjet(*pclLibre, &m_clErreur, nullptr));
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<x:y>t</x:y><z/>");
  EXPECT_TRUE(pcl->bSupprimeFils(0, &m_clErreur));
  EXPECT_EQ(pclNouveau->nGetEtat(), CXMLNoeudRido::kInvalide);
  EXPECT_FALSE(pcl->bSupprimeFils(5, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40025u);
  // The node inserted belongs to the tree now: releasing its object keeps it.
  pclLibre->vLibere();
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<z/>");
  pclNouveau->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, EchangeEtDeplacement) {
  CXMLNoeudRido* pcl = pclRacine("<a><b/><c/><d/></a>");
  xmlNodePtr pA = pcl->pGetNoeudLibXML(nullptr);
  EchangeNoeuds(pA->children, pA->last);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<d/><c/><b/>");
  EchangeNoeuds(pA->children, pA->children->next);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<c/><d/><b/>");
  DeplaceNoeud(pA->last, pA->children, true);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b/><c/><d/>");
  DeplaceNoeud(pA->children, pA->last, false);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<c/><d/><b/>");
  EXPECT_STREQ(reinterpret_cast<const char*>(pA->last->name), "b");
  pcl->vLibere();
}

TEST_F(NoeudXML, AttributProvisoireEtValeur) {
  CXMLNoeudRido* pcl = pclRacine("<a n='1'/>");
  EXPECT_EQ(pcl->nNbAttributs(), 1);
  CXMLAttributRido* pclNouveau = pcl->pclAttributNomme(L"m", true, &m_clErreur);
  EXPECT_EQ(pclNouveau->sGetValeur(), L"");
  EXPECT_EQ(pclNouveau->nGetEtat(), CXMLAttributRido::kProvisoire);
  pclNouveau->vLibere();
  EXPECT_EQ(pcl->nNbAttributs(), 1);
  pclNouveau = pcl->pclAttributNomme(L"m", true, &m_clErreur);
  pclNouveau->SetValeurTexte(L"<&>");
  pclNouveau->vLibere();
  EXPECT_EQ(m_pclDocument->sExporteTexte(&m_clErreur, 2), "<a n=\"1\" m=\"&lt;&amp;&gt;\"/>\n");
  // A standalone attribute: value, then name.
  auto* pclSeul = new CXMLAttributRido;
  pclSeul->SetValeurTexte(L"v");
  pclSeul->SetNom(L"x y");
  EXPECT_EQ(pclSeul->sGetNom(), L"x_y");
  EXPECT_EQ(pclSeul->sGetValeur(), L"v");
  pclSeul->vLibere();
  pcl->vLibere();
}

}  // namespace

namespace {

// Children read by index stay right when the tree changes between reads,
// and a loop over many children does not walk the list once per index.
TEST_F(NoeudXML, FilsParIndiceSuiventLesChangementsDeLArbre) {
  std::string s = "<r>";
  constexpr int kNombre = 100000;
  for (int i = 0; i < kNombre; ++i) s += "<e>" + std::to_string(i) + "</e>";
  s += "</r>";
  CXMLNoeudRido* pcl = pclRacine(s);
  ASSERT_NE(pcl, nullptr);
  ASSERT_EQ(pcl->nNbFils(&m_clErreur), kNombre);
  for (int i = 0; i < kNombre; ++i) {
    CXMLNoeudRido* pclFils = pcl->pclFils(i, &m_clErreur);
    ASSERT_NE(pclFils, nullptr);
    if (i % 9973 == 0) {
      EXPECT_EQ(pclFils->sGetValeur(), std::to_wstring(i));
    }
    pclFils->vLibere();
    ASSERT_EQ(pcl->nNbFils(&m_clErreur), kNombre);
  }
  const auto Valeur = [&](int i) {
    CXMLNoeudRido* pclFils = pcl->pclFils(i, &m_clErreur);
    std::wstring sValeur = pclFils != nullptr ? pclFils->sGetValeur() : L"?";
    if (pclFils != nullptr) pclFils->vLibere();
    return sValeur;
  };
  EXPECT_EQ(Valeur(500), L"500");
  ASSERT_TRUE(pcl->bSupprimeFils(10, &m_clErreur));
  EXPECT_EQ(pcl->nNbFils(&m_clErreur), kNombre - 1);
  EXPECT_EQ(Valeur(500), L"501");
  EXPECT_EQ(Valeur(499), L"500");
  CXMLNoeudRido* pclNouveau = nullptr;
  ASSERT_TRUE(pcl->bAjouteElement("n", "x", &pclNouveau));
  pclNouveau->vLibere();
  EXPECT_EQ(Valeur(kNombre - 1), L"x");
  // A move within the list: the former last child goes to the front.
  CXMLNoeudRido* pclPremier = pcl->pclFils(0, &m_clErreur);
  CXMLNoeudRido* pclDernier = pcl->pclFils(kNombre - 1, &m_clErreur);
  DeplaceNoeud(pclDernier->pGetNoeudLibXML(nullptr), pclPremier->pGetNoeudLibXML(nullptr), true);
  EXPECT_EQ(Valeur(0), L"x");
  EXPECT_EQ(Valeur(1), L"0");
  pclPremier->vLibere();
  pclDernier->vLibere();
  pcl->vLibere();
}

}  // namespace

namespace {

TEST_F(NoeudXML, OctetsEtRestaurationSansPerte) {
  CXMLNoeudRido* pcl = pclRacine("<r><a k='1'>x</a></r>");
  CXMLNoeudRido* pclA = pcl->pclFils(0, &m_clErreur);
  std::string s;
  pclA->GetContenuOctets(s);
  EXPECT_EQ(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a k=\"1\">x</a>\n");
  CXMLNoeudRido* pclTexte = pclA->pclFils(0, &m_clErreur);
  pclTexte->GetContenuOctets(s);
  EXPECT_EQ(s, "x");
  pclTexte->vLibere();
  // Bytes that do not parse leave the node where it was.
  const std::string sMauvais = "<b><c></b>";
  EXPECT_FALSE(pclA->bRestaureDepuisOctets(sMauvais.data(), sMauvais.size(), &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40057u);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<a k=\"1\">x</a>");
  const std::string sBon = "<b><c/></b>";
  EXPECT_TRUE(pclA->bRestaureDepuisOctets(sBon.data(), sBon.size(), &m_clErreur));
  pclA->GetContenuOctets(s);
  EXPECT_NE(s.find("<b>\n  <c/>\n</b>"), std::string::npos) << s;
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"");
  pclA->vLibere();
  pcl->vLibere();
}

TEST_F(NoeudXML, NamespacesDeclaresEtRemplaces) {
  CXMLNoeudRido* pcl = pclRacine("<r xmlns:ns1='urn:a'><e><f/></e></r>");
  xmlNodePtr pR = pcl->pGetNoeudLibXML(nullptr);
  xmlNodePtr pE = pR->children;
  DeclareNamespaceHref(pE, "urn:b");
  ASSERT_NE(pE->ns, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(pE->ns->prefix), "ns2");
  DeclareNamespaceHref(pE->children, "urn:a");
  EXPECT_STREQ(reinterpret_cast<const char*>(pE->children->ns->prefix), "ns1");
  xmlNsPtr pDefaut = pGetOuDeclareNamespace(pE, "urn:d", nullptr);
  ASSERT_NE(pDefaut, nullptr);
  EXPECT_EQ(pDefaut->prefix, nullptr);
  EXPECT_EQ(pGetOuDeclareNamespace(pE, "urn:b", "x"), pE->ns);
  RemplaceNamespace(pR, pE->children->ns, pDefaut);
  EXPECT_EQ(pE->children->ns, pDefaut);
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur),
            L"<ns2:e xmlns:ns2=\"urn:b\" xmlns=\"urn:d\"><f/></ns2:e>");
  pcl->vLibere();
}

}  // namespace

namespace {

TEST_F(NoeudXML, Homonymes) {
  CXMLNoeudRido* pcl = pclRacine("<r xmlns:p='u' xmlns:q='u'><a/><b/><a>2</a><a>3</a><p:c/><c/><q:c/></r>");
  CXMLNoeudRido* pclA = pcl->pclFils(0, &m_clErreur);
  EXPECT_EQ(pclA->nCompteHomonymes(false, &m_clErreur), 3);
  CXMLNoeudRido* pclTroisieme = pclA->pclHomonyme(2, &m_clErreur);
  EXPECT_EQ(pclTroisieme->sGetValeur(), L"3");
  pclTroisieme->vLibere();
  // Past the last: a new, provisional a after the last sibling, gone again
  // when released without a write.
  CXMLNoeudRido* pclNouveau = pclA->pclHomonyme(3, &m_clErreur);
  ASSERT_NE(pclNouveau, nullptr);
  EXPECT_EQ(pclNouveau->nGetEtat(), CXMLNoeudRido::kProvisoire);
  EXPECT_EQ(pclA->nCompteHomonymes(false, &m_clErreur), 4);
  EXPECT_EQ(pclNouveau->nCompteHomonymes(false, &m_clErreur), 0);
  EXPECT_EQ(pclNouveau->nCompteHomonymes(true, &m_clErreur), 4);
  pclNouveau->vLibere();
  EXPECT_EQ(pclA->nCompteHomonymes(false, &m_clErreur), 3);
  // p:c and q:c name one URI; c without namespace is another.
  CXMLNoeudRido* pclC = pcl->pclFils(4, &m_clErreur);
  EXPECT_EQ(pclC->nCompteHomonymes(false, &m_clErreur), 2);
  pclC->vLibere();
  // Emptying keeps only the node, emptied and provisional.
  ASSERT_TRUE(pclA->bVideHomonymes());
  EXPECT_EQ(pclA->nGetEtat(), CXMLNoeudRido::kProvisoire);
  EXPECT_EQ(pclA->nCompteHomonymes(true, &m_clErreur), 1);
  pclA->vLibere();
  EXPECT_EQ(pcl->sGetSourceInterne(&m_clErreur), L"<b/><p:c/><c/><q:c/>");
  pcl->vLibere();
}

}  // namespace

namespace {

TEST_F(NoeudXML, DeclarationsDeNamespace) {
  CXMLNoeudRido* pcl = pclRacine("<r xmlns:p='urn:p' xmlns:q='urn:q'><p:a p:k='1'/><q:b/></r>");
  EXPECT_EQ(pcl->nNbDeclarations(), 2);
  CXMLNameSpaceRido* pclP = pcl->pclDeclaration(0, &m_clErreur);
  ASSERT_NE(pclP, nullptr);
  EXPECT_EQ(pclP->sGetPrefixe(), L"p");
  EXPECT_EQ(pcl->pclDeclaration(2, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40025u);
  // Added from an object, which then designates the new declaration; a
  // prefix declared on the node already is refused.
  CXMLNameSpaceRido clNouveau;
  clNouveau.SetPrefixe(L"z");
  clNouveau.SetURI(L"urn:z");
  EXPECT_TRUE(pcl->bAjouteDeclaration(clNouveau, &m_clErreur));
  EXPECT_EQ(pcl->nNbDeclarations(), 3);
  CXMLNameSpaceRido clDouble;
  clDouble.SetPrefixe(L"q");
  clDouble.SetURI(L"urn:autre");
  m_clErreur.Efface();
  EXPECT_FALSE(pcl->bAjouteDeclaration(clDouble, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40039u);
  // Removing p leaves its users without namespace; its object lets go.
  EXPECT_TRUE(pcl->bSupprimeDeclaration(0, &m_clErreur));
  EXPECT_EQ(pclP->pGetNamespace(nullptr), nullptr);
  pclP->vLibere();
  EXPECT_EQ(m_pclDocument->sExporteTexte(&m_clErreur, 2), "<r xmlns:q=\"urn:q\" xmlns:z=\"urn:z\"><a k=\"1\"/><q:b/></r>\n");
  EXPECT_TRUE(pcl->bSupprimeDeclaration(-1, &m_clErreur));
  EXPECT_EQ(pcl->nNbDeclarations(), 0);
  EXPECT_EQ(m_pclDocument->sExporteTexte(&m_clErreur, 2), "<r><a k=\"1\"/><b/></r>\n");
  pcl->vLibere();
}

}  // namespace
