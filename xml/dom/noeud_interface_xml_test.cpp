// The node and document interfaces as the component's own code and other
// components call them: through INoeudXML and IDocumentXML pointers only.
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/stream/memory_stream.h"
#include "base/stream/stream_modes.h"
#include "xml/dom/interfaces_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/sauve_xml.h"
#include "xml/dom/test_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

std::string sNomDe(INoeudXML* pi) {
  const char* psz = pi != nullptr ? pi->pszGetNomUTF8() : nullptr;
  return psz != nullptr ? psz : "<null>";
}

// Records every visit as one word; answers the node visits with a fixed
// answer, or stops at a given node name.
class CVisiteurTrace final : public IVisiteurXML {
 public:
  explicit CVisiteurTrace(int32_t nReponseNoeud, std::string sArret = {})
      : m_nReponseNoeud(nReponseNoeud), m_sArret(std::move(sArret)) {}
  int32_t vnGetVersionXML() override { return 1; }
  int32_t vnVisiteNamespace(INamespaceXML* pi) override {
    const char* psz = pi->vpszGetURI();
    if (psz != nullptr) m_vTrace.push_back(std::string("ns=") + psz);
    return 1;
  }
  int32_t vnVisiteDefinitionNamespace(INamespaceXML* pi) override {
    m_vTrace.push_back(std::string("def=") + (pi->vpszGetPrefixe() != nullptr ? pi->vpszGetPrefixe() : ""));
    return 1;
  }
  int32_t vnVisiteAttribut(IAttributXML* pi) override {
    m_vTrace.push_back(std::string("@") + pi->vpszGetNomA() + "=" + pi->vpszGetValeurA());
    return 1;
  }
  int32_t vnVisiteNoeud(INoeudXML* pi) override {
    const char* pszTexte = pi->pszGetTexteUTF8();
    m_vTrace.push_back(pszTexte != nullptr ? std::string("'") + pszTexte : sNomDe(pi));
    return !m_sArret.empty() && sNomDe(pi) == m_sArret ? 3 : m_nReponseNoeud;
  }
  std::vector<std::string> m_vTrace;

 private:
  int32_t m_nReponseNoeud;
  std::string m_sArret;
};

class InterfaceNoeudXML : public CTestXML {
 protected:
  // The document's root element through the interfaces; released by TearDown.
  INoeudXML* piRacine(const std::string& sTexte) {
    m_pclDocument = pclCharge(sTexte);
    IDocumentXML* pi = m_pclDocument;
    m_piRacine = pi->vpGetFils(0);
    return m_piRacine;
  }
  void TearDown() override {
    if (m_piRacine != nullptr) m_piRacine->vLibere();
    if (m_pclDocument != nullptr) m_pclDocument->vLibere();
  }
  // The outer XML without the declaration line and the final line feed.
  static std::string sSource(INoeudXML* pi) {
    CXYString<wchar_t> s;
    pi->GetSource(s);
    std::string sTexte = sVersUTF8(s.pszGet());
    if (sTexte.rfind("<?xml", 0) == 0) sTexte.erase(0, sTexte.find('\n') + 1);
    if (!sTexte.empty() && sTexte.back() == '\n') sTexte.pop_back();
    return sTexte;
  }
  CXMLDocumentRido* m_pclDocument = nullptr;
  INoeudXML* m_piRacine = nullptr;
};

TEST_F(InterfaceNoeudXML, LookupsByName) {
  INoeudXML* pi = piRacine(
      "<r xmlns:q='urn:q'>t1<x>1</x><q:x>2</q:x><p:x xmlns:p='urn:other'>3</p:x><!--c--><Nom>4</Nom></r>");
  const struct {
    const char* pszNom;
    int32_t nOccurrence;
    const char* pszAttendu;  // first text of the node found, null for none
  } kCas[] = {
      {"text", 0, "t1"},   // libxml2 names text nodes "text"
      {"x", 0, "1"},       // without prefix: any namespace
      {"x", 1, "2"},
      {"x", 2, "3"},
      {"x", 3, nullptr},
      {"q:x", 0, "2"},     // prefix declared in scope: that namespace only
      {"q:x", 1, nullptr},
      {"p:x", 0, nullptr},  // p is declared below, not in the root's scope
      {"x", -1, nullptr},
  };
  for (const auto& c : kCas) {
    INoeudXML* piFils = pi->pclGetFilsNomme(c.pszNom, c.nOccurrence);
    if (c.pszAttendu == nullptr) {
      EXPECT_EQ(piFils, nullptr) << c.pszNom << " " << c.nOccurrence;
      continue;
    }
    ASSERT_NE(piFils, nullptr) << c.pszNom << " " << c.nOccurrence;
    EXPECT_STREQ(piFils->pszGetPremierTexte(), c.pszAttendu) << c.pszNom;
    piFils->vLibere();
  }
  INoeudXML* piSouple = pi->pclGetFilsSouple(L"  NOM ");
  ASSERT_NE(piSouple, nullptr);
  EXPECT_STREQ(piSouple->pszGetPremierTexte(), "4");
  piSouple->vLibere();
  INoeudXML* piNS = pi->pclGetFilsNommeNS("x", "urn:q");
  ASSERT_NE(piNS, nullptr);
  EXPECT_STREQ(piNS->pszGetPremierTexte(), "2");
  piNS->vLibere();
  EXPECT_EQ(pi->pclGetFilsNommeNS("x", "urn:other"), nullptr);  // not in scope at the root
  EXPECT_STREQ(pi->pszGetCommentaire(0), "c");
  EXPECT_EQ(pi->pszGetCommentaire(1), nullptr);
}

TEST_F(InterfaceNoeudXML, PredicatesTable) {
  const struct {
    const char* pszXML;
    bool bADuTexte, bEstVide, bADesElementsFils;
  } kCas[] = {
      {"<a><!--c--></a>", false, true, false},
      {"<a>x</a>", true, false, false},
      {"<a><![CDATA[x]]></a>", true, false, false},
      {"<a><b/></a>", false, false, true},
      {"<a>x<b/></a>", true, false, true},
      {"<a/>", false, true, false},
  };
  for (const auto& c : kCas) {
    INoeudXML* pi = piRacine(c.pszXML);
    EXPECT_EQ(pi->bADuTexte(), c.bADuTexte) << c.pszXML;
    EXPECT_EQ(pi->bEstVide(), c.bEstVide) << c.pszXML;
    EXPECT_EQ(pi->bADesElementsFils(), c.bADesElementsFils) << c.pszXML;
    TearDown();
    m_piRacine = nullptr;
    m_pclDocument = nullptr;
  }
}

TEST_F(InterfaceNoeudXML, WalksEnterOnlyWhenAsked) {
  INoeudXML* pi = piRacine("<r><a k='1'><b>t</b></a><c xmlns:z='urn:z'/></r>");
  CVisiteurTrace clSurface(1);
  EXPECT_EQ(pi->nParcourtFils(&clSurface), 1);
  EXPECT_EQ(clSurface.m_vTrace, (std::vector<std::string>{"a", "c"}));
  CVisiteurTrace clTout(2);
  EXPECT_EQ(pi->nParcourtFils(&clTout), 1);
  EXPECT_EQ(clTout.m_vTrace, (std::vector<std::string>{"a", "@k=1", "b", "'t", "c", "def=z"}));
  CVisiteurTrace clArret(2, "b");
  EXPECT_EQ(pi->nParcourtFils(&clArret), 3);
  EXPECT_EQ(clArret.m_vTrace, (std::vector<std::string>{"a", "@k=1", "b"}));
  CVisiteurTrace clEchec(7);
  EXPECT_EQ(pi->nParcourtFils(&clEchec), 0);
  CVisiteurTrace clElements(2);
  EXPECT_EQ(pi->nParcourtFilsGenre(&clElements, 1), 1);
  EXPECT_EQ(clElements.m_vTrace, (std::vector<std::string>{"a", "@k=1", "b", "c", "def=z"}));
  // From the document: the root, then the same walk.
  CVisiteurTrace clDocument(2);
  EXPECT_EQ(static_cast<IDocumentXML*>(m_pclDocument)->vnParcours(&clDocument), 1);
  EXPECT_EQ(clDocument.m_vTrace, (std::vector<std::string>{"r", "a", "@k=1", "b", "'t", "c", "def=z"}));
}

TEST_F(InterfaceNoeudXML, MoveToNextSibling) {
  INoeudXML* pi = piRacine("<r><a/>x<b/><c/></r>");
  INoeudXML* piCurseur = pi->pclGetFilsIndice(0);
  ASSERT_NE(piCurseur, nullptr);
  EXPECT_TRUE(piCurseur->bDeplaceSuivant(1, false));  // skips the text
  EXPECT_EQ(sNomDe(piCurseur), "b");
  EXPECT_TRUE(piCurseur->bDeplaceSuivant(-1, true));  // b removed on the way
  EXPECT_EQ(sNomDe(piCurseur), "c");
  EXPECT_FALSE(piCurseur->bDeplaceSuivant(-1, false));  // last child: designates nothing
  EXPECT_EQ(piCurseur->nGetGenre(), 0);
  piCurseur->vLibere();
  EXPECT_EQ(sSource(pi), "<r><a/>x<c/></r>");
  // A sibling that has an object of its own is not taken over.
  INoeudXML* piA = pi->pclGetFilsIndice(0);
  INoeudXML* piC = pi->pclGetFilsIndiceGenre(1, 1);
  ASSERT_NE(piC, nullptr);
  EXPECT_FALSE(piA->bDeplaceSuivant(1, false));
  EXPECT_EQ(sNomDe(piA), "a");
  piA->vLibere();
  piC->vLibere();
}

TEST_F(InterfaceNoeudXML, InsertAtPositions) {
  INoeudXML* pi = piRacine("<r>t<a/></r>");
  INoeudXML* piNouveau = nullptr;
  EXPECT_FALSE(pi->bInsereElement("x", L"", 3, &piNouveau));  // one past the end
  EXPECT_EQ(piNouveau, nullptr);
  ASSERT_TRUE(pi->bInsereElement("z", L"fin", 2, &piNouveau));  // equal to the count: appended
  piNouveau->vLibere();
  ASSERT_TRUE(pi->bInsereElement("d", nullptr, 0, nullptr));
  ASSERT_TRUE(pi->bAjouteElement("u:v", "w", &piNouveau));  // undeclared prefix: taken whole
  EXPECT_EQ(sNomDe(piNouveau), "u:v");
  piNouveau->vLibere();
  ASSERT_TRUE(pi->bAjouteElement(L"1 a", L"é", &piNouveau));  // a language name made valid
  EXPECT_EQ(sNomDe(piNouveau), "__a");
  piNouveau->vLibere();
  EXPECT_TRUE(pi->bAjouteCommentaire(L"note"));
  EXPECT_EQ(sSource(pi), "<r><d/>t<a/><z>fin</z><u:v>w</u:v><__a>é</__a><!--note--></r>");
}

TEST_F(InterfaceNoeudXML, AttributesAndNamespaces) {
  INoeudXML* pi = piRacine("<r xmlns:p='urn:p' p:k='1' k='2'/>");
  EXPECT_STREQ(pi->pszGetTexteAttribut("p:k"), "1");
  EXPECT_STREQ(pi->pszGetTexteAttribut("k"), "1");  // the first of that name
  char* psz = pi->pszGetValeurAttributNS("k", "urn:p");
  EXPECT_STREQ(psz, "1");
  xmlFree(psz);
  EXPECT_TRUE(pi->bSetAttribut("p:n", "3"));  // a declared prefix: in that namespace
  IAttributXML* piAttribut = pi->pclGetAttributNS("n", "urn:p");
  ASSERT_NE(piAttribut, nullptr);
  INamespaceXML* piNs = piAttribut->vpclGetNamespace();
  EXPECT_STREQ(piNs->vpszGetURI(), "urn:p");
  piNs->vLibere();
  piAttribut->vLibere();
  EXPECT_FALSE(pi->bSetAttribut("a b", "x"));  // not an XML name
  EXPECT_TRUE(pi->bSupprimeAttribut("k"));
  EXPECT_EQ(pi->pclGetAttributNS("k", "urn:p"), nullptr);
  INamespaceXML* piDeclare = nullptr;
  EXPECT_FALSE(pi->bDeclareNamespace("v", "", &piDeclare));
  ASSERT_TRUE(pi->bDeclareNamespace("v", "urn:v", &piDeclare));
  EXPECT_STREQ(piDeclare->vpszGetPrefixe(), "v");
  piDeclare->vLibere();
  CXYString<char> sPrefixe;
  pi->GenerePrefixeLibre("p%d", sPrefixe);
  EXPECT_STREQ(sPrefixe.pszGet(), "p1");
  ASSERT_TRUE(pi->bDeclareNamespace("p1", "urn:p1", nullptr));
  pi->GenerePrefixeLibre("p%d", sPrefixe);
  EXPECT_STREQ(sPrefixe.pszGet(), "p2");
  pi->GenerePrefixeLibre("%s%d", sPrefixe);  // a format that would read missing arguments
  EXPECT_TRUE(sPrefixe.bVide());
  CXYString<wchar_t> sChemin;
  INoeudXML* piFils = nullptr;
  ASSERT_TRUE(pi->bAjouteElement("e", &piFils));
  piFils->GetChemin(sChemin);
  EXPECT_STREQ(sChemin.pszGet(), L"/r/e");
  INoeudXML* piParent = piFils->pclGetParent();
  EXPECT_EQ(piParent, pi);
  piParent->vLibere();
  piFils->vLibere();
}

TEST_F(InterfaceNoeudXML, NodesMovedFromAnotherDocumentOutliveIt) {
  INoeudXML* pi = piRacine("<r/>");
  CXMLDocumentRido* pclAutre = pclCharge("<o xmlns:q='urn:q'><q:a>1</q:a><q:b>2</q:b></o>");
  INoeudXML* piAutreRacine = static_cast<IDocumentXML*>(pclAutre)->vpGetFils(0);
  INoeudXML* piA = piAutreRacine->pclGetFilsIndice(0);
  INoeudXML* piB = piAutreRacine->pclGetFilsIndice(1);
  INoeudXML* piResultat = nullptr;
  ASSERT_TRUE(pi->bAjouteNoeud(piA, true, &piResultat));  // moved
  EXPECT_EQ(piResultat, piA);
  piResultat->vLibere();
  ASSERT_TRUE(pi->bAjouteCopieNoeud(piB, nullptr));  // copied
  EXPECT_FALSE(piA->bAjouteNoeud(pi, true, nullptr));  // never below itself
  piAutreRacine->vLibere();
  // The source tree goes: what was moved and copied keeps its namespace.
  pclAutre->Vide();
  pclAutre->vLibere();
  EXPECT_EQ(piB->nGetGenre(), 0);  // freed with its document
  EXPECT_EQ(sSource(pi), "<r>\n  <q:a xmlns:q=\"urn:q\">1</q:a>\n  <q:b xmlns:q=\"urn:q\">2</q:b>\n</r>");
  piA->vLibere();
  piB->vLibere();
}

TEST_F(InterfaceNoeudXML, InsertBeforeAndCopiesForADocument) {
  INoeudXML* pi = piRacine("<r><a/><b/></r>");
  INoeudXML* piB = pi->pclGetFilsIndice(1);
  INoeudXML* piA = pi->pclGetFilsIndice(0);
  INoeudXML* piNouveau = nullptr;
  ASSERT_TRUE(piA->bInsereNoeudAvant(piB, false, &piNouveau));
  piNouveau->vLibere();
  ASSERT_TRUE(piA->bInsereNoeudAvant(piB, true, nullptr));
  EXPECT_EQ(sSource(pi), "<r>\n  <b/>\n  <b/>\n  <a/>\n</r>");
  EXPECT_FALSE(pi->bInsereNoeudAvant(piA, false, nullptr));  // a second root element
  auto* pclCible = new CXMLDocumentRido;
  INoeudXML* piCopie = piA->pclCopieDansDocument(pclCible, &m_clErreur);
  ASSERT_NE(piCopie, nullptr);
  EXPECT_EQ(sNomDe(piCopie), "a");
  INoeudXML* piImporte = nullptr;
  ASSERT_TRUE(static_cast<IDocumentXML*>(pclCible)->vbImporteNoeud(piCopie, &piImporte));
  EXPECT_EQ(sNomDe(piImporte), "a");
  piImporte->vLibere();
  piCopie->vLibere();  // the free-standing copy goes with its object
  pclCible->vLibere();
  auto* pclVide = new CXMLNoeudRido;
  m_clErreur.Efface();
  EXPECT_EQ(pclVide->pclCopieDansDocument(m_pclDocument, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40031u);
  pclVide->vLibere();
  piA->vLibere();
  piB->vLibere();
}

TEST_F(InterfaceNoeudXML, DocumentInterface) {
  auto* pclDocument = new CXMLDocumentRido;
  IDocumentXML* pi = pclDocument;
  EXPECT_STREQ(pi->vpszGetEncodage(), "UTF-8");
  INoeudXML* piRacine = nullptr;
  ASSERT_TRUE(pi->vbCreeRacine(L"1 racine", &piRacine));
  EXPECT_EQ(sNomDe(piRacine), "__racine");
  ASSERT_TRUE(piRacine->bAjouteElement("a", "é", nullptr));
  pi->vAjouteInstruction(L"pi", L"x=1");
  pi->vpSetAutonome(1);
  EXPECT_TRUE(pi->vbSetEncodage("ISO-8859-1"));
  IDocumentXML* piCopie = pi->vpDuplique();
  ASSERT_NE(piCopie, nullptr);
  pi->vbSetEncodage("UTF-8");
  CMemoryStream clFlux;
  ASSERT_TRUE(clFlux.vbOuvre(L"m", kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  ASSERT_TRUE(piCopie->vbSauveVersFlux(&clFlux, kSauveSansValidation, &m_clErreur));
  const std::string sEcrit(static_cast<const char*>(clFlux.vpGetTampon()), static_cast<size_t>(clFlux.vllGetTaille()));
  EXPECT_EQ(sEcrit,
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<__racine><a>\xE9</a></__racine>\n"
            "<?pi x=1?>\n");
  EXPECT_FALSE(pi->vbSetSchema(reinterpret_cast<void*>(1)));
  EXPECT_TRUE(pi->vbSetSchema(nullptr));
  piCopie->vLibere();
  piRacine->vLibere();
  pclDocument->vLibere();
}

}  // namespace
