#include "xml/xsd/type_xsd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"
#include "xml/xsd/document_xsd.h"
#include "xml/xsd/element_xsd.h"
#include "xml/xsd/valeurs_xsd.h"

namespace {

constexpr const char* kSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:t" targetNamespace="urn:t">
 <xs:simpleType name="code"><xs:restriction base="xs:string"><xs:pattern value="[A-Z]{3}"/><xs:maxLength value="3"/></xs:restriction></xs:simpleType>
 <xs:simpleType name="couleur"><xs:restriction base="xs:token"><xs:enumeration value="rouge"/><xs:enumeration value="vert"/></xs:restriction></xs:simpleType>
 <xs:simpleType name="petit"><xs:restriction base="xs:int"><xs:minInclusive value="1"/><xs:maxExclusive value="10"/></xs:restriction></xs:simpleType>
 <xs:simpleType name="petitPair"><xs:restriction base="t:petit"><xs:enumeration value="2"/><xs:enumeration value="4"/></xs:restriction></xs:simpleType>
 <xs:simpleType name="liste"><xs:list itemType="t:petit"/></xs:simpleType>
 <xs:simpleType name="union"><xs:union memberTypes="t:code xs:date"/></xs:simpleType>
 <xs:complexType name="prix"><xs:simpleContent><xs:extension base="xs:decimal"><xs:attribute name="devise" type="xs:string"/></xs:extension></xs:simpleContent></xs:complexType>
 <xs:complexType name="vide"/>
 <xs:complexType name="mixte" mixed="true"><xs:sequence><xs:element name="b" type="xs:string" minOccurs="0"/></xs:sequence></xs:complexType>
 <xs:complexType name="elements"><xs:sequence><xs:element name="b" type="xs:string"/></xs:sequence></xs:complexType>
 <xs:complexType name="derive"><xs:complexContent><xs:extension base="t:elements"/></xs:complexContent></xs:complexType>
</xs:schema>)";

class XmlXsdTypes : public ValeursVM {
 protected:
  void SetUp() override {
    ValeursVM::SetUp();
    m_pclDocument = new CDocumentXSD;
    ASSERT_TRUE(m_pclDocument->bChargeTexte(kSchema, static_cast<int32_t>(strlen(kSchema)), nullptr, 0, L""));
  }
  void TearDown() override { m_pclDocument->vnRelease(); }
  CTypeXSD* pType(const char* pszNom) {
    return CTypeXSD::pTypeParticule(m_pclDocument, m_pclDocument->pChercheTypeNS(pszNom, "urn:t"));
  }
  CDocumentXSD* m_pclDocument = nullptr;
};

TEST_F(XmlXsdTypes, FacetsAlongTheDerivation) {
  const struct {
    const char* pszType;
    const char* pszTexte;
    bool bValide;
  } kCas[] = {
      {"code", "ABC", true},     {"code", "AB", false},       {"code", "ABCD", false},   {"couleur", " vert ", true},
      {"couleur", "bleu", false}, {"petit", "9", true},        {"petit", "10", false},    {"petit", "0", false},
      {"petitPair", "4", true},   {"petitPair", "3", false},   {"petitPair", "12", false}, {"liste", "1 2  9", true},
      {"liste", "1 20", false},   {"union", "XYZ", true},      {"union", "2024-02-29", true}, {"union", "xyz", false},
      {"prix", "1.50", true},     {"prix", "abc", false},
  };
  for (const auto& c : kCas) {
    CTypeXSD* p = pType(c.pszType);
    ASSERT_NE(p, nullptr) << c.pszType;
    EXPECT_EQ(p->bTexteValide(nullptr, c.pszTexte), c.bValide) << c.pszType << " " << c.pszTexte;
    p->nRelease();
  }
}

TEST_F(XmlXsdTypes, KindsBasesVarietiesAndContents) {
  const struct {
    const char* pszType;
    int32_t nNature, nBase, nVariete, nContenu;
  } kCas[] = {
      {"code", 4, 1, 4, 4},      {"couleur", 4, 16, 4, 4},   {"petit", 4, 35, 4, 4}, {"liste", 4, 35, 64, 4},
      {"union", 4, 46, 128, 4},  {"prix", 5, 3, 2, 4},       {"vide", 5, 0, 4, 1},   {"mixte", 5, 0, 4, 3},
      {"derive", 5, 0, 2, 2},
  };
  for (const auto& c : kCas) {
    CTypeXSD* p = pType(c.pszType);
    ASSERT_NE(p, nullptr) << c.pszType;
    EXPECT_EQ(p->nGetNature(), c.nNature) << c.pszType;
    EXPECT_EQ(p->nTypePredefini(), c.nBase) << c.pszType;
    EXPECT_EQ(p->nVariete(), c.nVariete) << c.pszType;
    EXPECT_EQ(p->nContenu(), c.nContenu) << c.pszType;
    EXPECT_STREQ(p->pszGetEspaceNom(), "urn:t");
    p->nRelease();
  }
  CTypeXSD* p = pType("derive");
  EXPECT_TRUE(p->bDeriveDirectementDe("elements", "urn:t"));
  EXPECT_FALSE(p->bDeriveDirectementDe("elements", nullptr));
  CTypeXSD* pBase = p->pGetTypeBase();
  ASSERT_NE(pBase, nullptr);
  EXPECT_STREQ(pBase->pszGetNom(), "elements");
  pBase->nRelease();
  p->nRelease();
  CTypeXSD* pInt = CTypeXSD::pGetTypePredefini("int");
  ASSERT_NE(pInt, nullptr);
  EXPECT_EQ(pInt->nGetNature(), CTypeXSD::kPredefini);
  EXPECT_EQ(pInt->pGetTypeBase(), nullptr);
  pInt->nRelease();
}

TEST_F(XmlXsdTypes, FacetParticles) {
  CTypeXSD* p = pType("code");
  CRestrictionXSD* r0 = p->pGetRestriction(0);
  CRestrictionXSD* r1 = p->pGetRestriction(1);
  ASSERT_TRUE(r0 != nullptr && r1 != nullptr);
  EXPECT_EQ(p->pGetRestriction(2), nullptr);
  std::set<int32_t> natures{r0->nGetNatureRestriction(), r1->nGetNatureRestriction()};
  EXPECT_EQ(natures, (std::set<int32_t>{XML_SCHEMA_FACET_PATTERN, XML_SCHEMA_FACET_MAXLENGTH}));
  EXPECT_EQ(r0->nGetVersion(), 2);
  auto* pSans = new CRestrictionXSD(nullptr, nullptr);
  EXPECT_EQ(pSans->nGetNatureRestriction(), -1);
  pSans->nRelease();
  r0->nRelease();
  r1->nRelease();
  p->nRelease();
  CTypeXSD* pCouleur = pType("couleur");
  CRestrictionXSD* r = pCouleur->pGetRestriction(0);
  EXPECT_EQ(r->nGetNatureRestriction(), XML_SCHEMA_FACET_ENUMERATION);
  r->nRelease();
  pCouleur->nRelease();
}

TEST_F(XmlXsdTypes, OneParticlePerTypeAndTheDocumentLivesWhileOneIsHeld) {
  xmlSchemaTypePtr t = m_pclDocument->pChercheTypeNS("petit", "urn:t");
  CTypeXSD* a = CTypeXSD::pTypeParticule(m_pclDocument, t);
  CTypeXSD* b = CTypeXSD::pTypeParticule(m_pclDocument, t);
  EXPECT_EQ(a, b);
  a->nRelease();
  EXPECT_EQ(m_pclDocument->pGetParticule(t), b);
  b->nRelease();
  EXPECT_EQ(m_pclDocument->pGetParticule(t), nullptr);
  // A particle keeps its document after the document's holder lets go.
  CTypeXSD* c = pType("petit");
  m_pclDocument->vnAddRef();
  m_pclDocument->vnRelease();
  auto* pclAutre = new CDocumentXSD;
  ASSERT_TRUE(pclAutre->bChargeTexte(kSchema, static_cast<int32_t>(strlen(kSchema)), nullptr, 0, L""));
  CTypeXSD* d = CTypeXSD::pTypeParticule(pclAutre, pclAutre->pChercheTypeNS("code", "urn:t"));
  pclAutre->vnRelease();
  EXPECT_TRUE(d->bTexteValide(nullptr, "QRS"));
  d->nRelease();  // the last holder: the document goes with it
  c->nRelease();
}

TEST_F(XmlXsdTypes, ValuesThroughTheirTypes) {
  CXError clErreur{&gstInfoModule};
  CTypeXSD* p = pType("petit");
  CAny cl;
  ASSERT_TRUE(p->bTexteVersValeurType(nullptr, "5", cl, &clErreur));
  EXPECT_EQ(cl.nGetCode(), 8);
  EXPECT_EQ(cl.Noyau().tLit<int32_t>(), 5);
  std::string s;
  ASSERT_TRUE(p->bValeurVersTexteType(nullptr, cl, s, &clErreur));
  EXPECT_EQ(s, "5");
  EXPECT_FALSE(p->bTexteVersValeurType(nullptr, "12", cl, &clErreur));
  EXPECT_EQ(clErreur.dwGetNumero(), zvxsd::kErreurTexteInvalide);
  EXPECT_EQ(cl.nGetCode(), 16);
  CAny clDouze;
  clDouze.ChangeType(8);
  const int32_t n12 = 12;
  clDouze.Noyau().vSetDonneeTaille(&n12, sizeof n12);
  CXError clTrop{&gstInfoModule};
  EXPECT_FALSE(p->bValeurVersTexteType(nullptr, clDouze, s, &clTrop));
  EXPECT_EQ(clTrop.dwGetNumero(), zvxsd::kErreurTexteInvalide);
  p->nRelease();

  CTypeXSD* pPrix = pType("prix");
  ASSERT_TRUE(pPrix->bTexteVersValeurType(nullptr, "1.50", cl, nullptr));
  EXPECT_EQ(cl.nGetCode(), 13);
  pPrix->nRelease();
  CTypeXSD* pMixte = pType("mixte");
  ASSERT_TRUE(pMixte->bTexteVersValeurType(nullptr, "du <b>texte</b>", cl, nullptr));
  EXPECT_EQ(cl.nGetCode(), 16);
  pMixte->nRelease();
  CTypeXSD* pVide = pType("vide");
  CAny clRien;
  EXPECT_TRUE(pVide->bValeurVersTexteType(nullptr, clRien, s, nullptr));
  EXPECT_TRUE(s.empty());
  pVide->nRelease();
  CTypeXSD* pElements = pType("elements");
  CXError clSans{&gstInfoModule};
  EXPECT_FALSE(pElements->bTexteVersValeurType(nullptr, "x", cl, &clSans));
  EXPECT_EQ(clSans.dwGetNumero(), zvxsd::kErreurSansValeur);
  pElements->nRelease();
}

}  // namespace

namespace {

TEST(XmlXsdElements, DeclarationsTheirTypesAndSubstitutionGroups) {
  const char* pszSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:t" targetNamespace="urn:t">
    <xs:element name="article" type="t:article" abstract="true"/>
    <xs:complexType name="article"><xs:sequence><xs:element name="q" type="xs:int"/></xs:sequence></xs:complexType>
    <xs:element name="livre" type="t:article" substitutionGroup="t:article"/>
    <xs:element name="quantite" type="xs:int"/>
    <xs:element name="note"><xs:complexType><xs:simpleContent><xs:extension base="xs:string"/></xs:simpleContent></xs:complexType></xs:element>
  </xs:schema>)";
  auto* pclDocument = new CDocumentXSD;
  ASSERT_TRUE(pclDocument->bChargeTexte(pszSchema, static_cast<int32_t>(strlen(pszSchema)), nullptr, 0, L""));
  auto Element = [&](const char* psz) { return CElementXSD::pElementParticule(pclDocument, pclDocument->pChercheElementNS(psz, "urn:t")); };
  CElementXSD* pArticle = Element("article");
  CElementXSD* pLivre = Element("livre");
  CElementXSD* pQuantite = Element("quantite");
  CElementXSD* pNote = Element("note");
  ASSERT_TRUE(pArticle && pLivre && pQuantite && pNote);
  EXPECT_EQ(Element("article"), pArticle);
  pArticle->nRelease();
  EXPECT_EQ(pArticle->nGetNature(), CElementXSD::kElement);
  EXPECT_STREQ(pLivre->pszGetNom(), "livre");
  EXPECT_STREQ(pLivre->pszGetEspaceNom(), "urn:t");
  EXPECT_TRUE(pArticle->bEstSubstituable(*pLivre));
  EXPECT_FALSE(pLivre->bEstSubstituable(*pArticle));
  EXPECT_EQ(pArticle->nGetMinOccurs(), 1);
  EXPECT_EQ(pArticle->nGetMaxOccurs(), 1);
  CTypeXSD* pType = pLivre->pGetType();
  CTypeXSD* pTypeArticle = pArticle->pGetType();
  EXPECT_EQ(pType, pTypeArticle);  // one particle for the one type
  EXPECT_STREQ(pType->pszGetNom(), "article");
  CTypeXSD* pInt = pQuantite->pGetType();
  EXPECT_EQ(pInt->nTypePredefini(), 35);
  EXPECT_TRUE(pQuantite->bValeurSimple());
  EXPECT_TRUE(pNote->bValeurSimple());
  EXPECT_FALSE(pLivre->bValeurSimple());
  for (CTypeXSD* p : {pType, pTypeArticle, pInt}) p->nRelease();
  pclDocument->vnRelease();  // the particles keep it
  for (CElementXSD* p : {pArticle, pLivre, pQuantite, pNote}) p->nRelease();
}

}  // namespace
