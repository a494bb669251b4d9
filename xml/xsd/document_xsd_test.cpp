#include "xml/xsd/document_xsd.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemastypes.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/xsd/validation_xsd.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(ZV_SOURCE_DIR) / "xml/xsd/test_corpus";

std::string Lit(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// A schema file loaded as text with its own location as base.
CDocumentXSD* pclCharge(const fs::path& p, CXError* pclErreur, int32_t nOptions = 0) {
  auto* pcl = new CDocumentXSD;
  const std::string s = Lit(p);
  pcl->bChargeTexte(s.data(), static_cast<int32_t>(s.size()), pclErreur, nOptions, p.wstring().c_str());
  return pcl;
}

struct CPaire {
  const char* pszSchema;
  const char* pszInstance;
};

// Verdicts: 0 valid, 3 invalid, 5 schema not compiled (xmllint's codes).
TEST(XmlXsd, VerdictsEqualXmllint) {
  if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is missing (libxml2-utils, scripts/install-deps.sh)";
  const CPaire kPaires[] = {{"commande.xsd", "commande_valide.xml"},  {"commande.xsd", "commande_abstrait.xml"},
                            {"commande.xsd", "commande_facette.xml"}, {"tableau_soap.xsd", "tableau_valide.xml"},
                            {"tableau_soap.xsd", "tableau_invalide.xml"}, {"casse.xsd", "tableau_valide.xml"}};
  for (const CPaire& p : kPaires) {
    SCOPED_TRACE(std::string(p.pszSchema) + " " + p.pszInstance);
    const std::string sCommande = "cd '" + kCorpus.string() + "' && /usr/bin/xmllint --noout --schema " + p.pszSchema + " " +
                                  p.pszInstance + " >/dev/null 2>&1";
    const int nXmllint = WEXITSTATUS(std::system(sCommande.c_str()));
    CXError clErreur{&gstInfoModule};
    CDocumentXSD* pcl = pclCharge(kCorpus / p.pszSchema, &clErreur);
    int nNous = 5;
    if (pcl->pGetSchema() != nullptr) {
      xmlDocPtr pDoc = xmlReadFile((kCorpus / p.pszInstance).c_str(), nullptr, XML_PARSE_NONET);
      ASSERT_NE(pDoc, nullptr);
      std::wstring sMessages;
      nNous = bValideDocumentSchema(pcl->pGetSchema(), pDoc, sMessages) ? 0 : 3;
      EXPECT_EQ(nNous == 3, !sMessages.empty());
      xmlFreeDoc(pDoc);
    }
    EXPECT_EQ(nNous, nXmllint);
    pcl->vnRelease();
  }
}

TEST(XmlXsd, UnresolvedNamespaceIsKeptOnceAndTheErrorCarriesTheMessages) {
  CXError clErreur{&gstInfoModule};
  CDocumentXSD* pcl = pclCharge(kCorpus / "casse.xsd", &clErreur);
  EXPECT_EQ(pcl->pGetSchema(), nullptr);
  EXPECT_EQ(pcl->EspacesNonResolus(), (std::set<std::string>{"urn:test:absent"}));
  EXPECT_EQ(clErreur.dwGetNumero(), 40058u);
  EXPECT_EQ(clErreur.nGetNiveau(), 2);
  EXPECT_NE(std::wstring(clErreur.pszGetMessageSysteme()).find(L"urn:test:absent"), std::wstring::npos);
  pcl->vnRelease();
  // Nothing to compile leaves the error alone.
  auto* pclVide = new CDocumentXSD;
  CXError clIntact{&gstInfoModule};
  EXPECT_FALSE(pclVide->bChargeTexte("", 0, &clIntact, 0, L""));
  EXPECT_FALSE(clIntact.bEstErreur());
  pclVide->vnRelease();
}

TEST(XmlXsd, XmlNamespaceImportCompilesOffline) {
  CXError clErreur{&gstInfoModule};
  CDocumentXSD* pcl = pclCharge(kCorpus / "langue.xsd", &clErreur);
  ASSERT_NE(pcl->pGetSchema(), nullptr) << std::string(clErreur.pszGetMessageSysteme(), clErreur.pszGetMessageSysteme() + 0);
  for (const auto& [pszTexte, bValide] : {std::pair{R"(<texte xml:lang="fr-FR">bonjour</texte>)", true},
                                          {R"(<texte>sans langue</texte>)", false},
                                          {R"(<texte xml:lang="pas une langue">x</texte>)", false}}) {
    xmlDocPtr pDoc = xmlReadMemory(pszTexte, static_cast<int>(strlen(pszTexte)), nullptr, nullptr, 0);
    std::wstring s;
    EXPECT_EQ(bValideDocumentSchema(pcl->pGetSchema(), pDoc, s), bValide) << pszTexte;
    xmlFreeDoc(pDoc);
  }
  pcl->vnRelease();
}

TEST(XmlXsd, GlobalListsAndLookups) {
  CDocumentXSD* pcl = pclCharge(kCorpus / "commande.xsd", nullptr);
  ASSERT_NE(pcl->pGetSchema(), nullptr);
  EXPECT_STREQ(pcl->pszGetEspaceNomCible(), "urn:test:commande");
  // Its own, included and imported declarations.
  EXPECT_EQ(pcl->nNbElementsGlobaux(), 5);
  EXPECT_EQ(pcl->nNbTypesGlobaux(), 2);
  ASSERT_NE(pcl->pChercheElementNS("adresse", "urn:test:adresse"), nullptr);
  EXPECT_EQ(pcl->pChercheElementNS("adresse", "urn:test:commande"), nullptr);
  EXPECT_EQ(pcl->pChercheElementNS("adresse", ""), nullptr);
  ASSERT_NE(pcl->pChercheTypeNS("numero", "urn:test:commande"), nullptr);
  EXPECT_EQ(pcl->pGetElementGlobal(5), nullptr);
  EXPECT_EQ(pcl->pGetElementGlobal(-1), nullptr);
  std::vector<std::wstring> lieux;
  pcl->RecupereEmplacements(lieux);
  ASSERT_EQ(lieux.size(), 2u);
  EXPECT_NE(lieux[0].find(L"sous dossier/adresse.xsd"), std::wstring::npos);  // unescaped again
  EXPECT_NE(lieux[1].find(L"lignes.xsd"), std::wstring::npos);
  pcl->vnRelease();
  // The SOAP encoding's own declarations are listed only on request.
  for (const auto& [nOptions, nAttendus] : {std::pair{0, 1}, {CDocumentXSD::kAvecEncodageSOAP, 2}}) {
    CDocumentXSD* p = pclCharge(kCorpus / "tableau_soap.xsd", nullptr, nOptions);
    EXPECT_EQ(p->nNbElementsGlobaux(), nAttendus);
    p->vnRelease();
  }
}

TEST(XmlXsd, DocumentLoadAnswersImportsFromRegisteredDocuments) {
  const char* pszAutre = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:b"><xs:element name="e" type="xs:int"/></xs:schema>)";
  const char* pszPrincipal = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:b="urn:b" targetNamespace="urn:a">
    <xs:import namespace="urn:b"/><xs:element name="e"><xs:complexType><xs:sequence><xs:element ref="b:e"/></xs:sequence></xs:complexType></xs:element></xs:schema>)";
  xmlDocPtr pAutre = xmlReadMemory(pszAutre, static_cast<int>(strlen(pszAutre)), nullptr, nullptr, 0);
  xmlDocPtr pPrincipal = xmlReadMemory(pszPrincipal, static_cast<int>(strlen(pszPrincipal)), nullptr, nullptr, 0);
  auto* pcl = new CDocumentXSD;
  CXError clErreur{&gstInfoModule};
  EXPECT_FALSE(pcl->bChargeDocument(pPrincipal, "memoire.xsd", &clErreur));  // urn:b unknown
  EXPECT_EQ(pcl->EspacesNonResolus().count("urn:b"), 1u);
  pcl->AjouteDocumentSchema(pAutre, "urn:b");
  ASSERT_TRUE(pcl->bChargeDocument(pPrincipal, "memoire.xsd", nullptr));
  bool bAmbigu = false;
  EXPECT_EQ(pcl->pChercheElementUnique("e", bAmbigu), nullptr);
  EXPECT_TRUE(bAmbigu);
  EXPECT_NE(pcl->pChercheElementNS("e", "urn:a"), pcl->pChercheElementNS("e", "urn:b"));
  EXPECT_NE(pcl->pChercheElementNS("e", "urn:b"), nullptr);
  pcl->vnRelease();
  xmlFreeDoc(pAutre);
  xmlFreeDoc(pPrincipal);
}

TEST(XmlXsd, LocationsEscapedForTheParser) {
  struct {
    const char* pszEntree;
    const char* pszSortie;
  } const kCas[] = {
      {"C:\\mes schemas\\a.xsd", "C:/mes%20schemas/a.xsd"},
      {"HTTP://hote/mes schemas/a b.xsd?x=1", "HTTP://hote/mes%20schemas/a%20b.xsd?x=1"},
      {"/tmp/d\xC3\xA9j\xC3\xA0/a.xsd", "/tmp/d%C3%A9j%C3%A0/a.xsd"},
  };
  for (const auto& c : kCas) {
    const std::string s = CDocumentXSD::EchappeEmplacement(c.pszEntree);
    EXPECT_EQ(s, c.pszSortie);
  }
  EXPECT_EQ(CDocumentXSD::DesechappeEmplacement("/tmp/d%C3%A9j%C3%A0/a%20b.xsd"), L"/tmp/déjà/a b.xsd");
  EXPECT_EQ(CDocumentXSD::DesechappeEmplacement("http://h/a%20b%41"), L"http://h/a b%41");
}

}  // namespace

namespace {

TEST(XmlXsd, ElementsValidatedAgainstOneType) {
  const char* pszSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:t" targetNamespace="urn:t" elementFormDefault="qualified">
    <xs:simpleType name="petit"><xs:restriction base="xs:int"><xs:maxInclusive value="9"/></xs:restriction></xs:simpleType>
    <xs:complexType name="point"><xs:sequence><xs:element name="x" type="t:petit"/></xs:sequence></xs:complexType>
  </xs:schema>)";
  auto* pcl = new CDocumentXSD;
  ASSERT_TRUE(pcl->bChargeTexte(pszSchema, static_cast<int32_t>(strlen(pszSchema)), nullptr, 0, L""));
  const struct {
    const char* pszType;
    const char* pszInstance;
    bool bValide;
  } kCas[] = {
      {"point", R"(<p xmlns="urn:t"><x>3</x></p>)", true},        // same namespace: included
      {"point", R"(<p xmlns="urn:t"><x>30</x></p>)", false},
      {"point", R"(<q xmlns="urn:autre" xmlns:t="urn:t"><t:x>3</t:x></q>)", true},  // other namespace: imported
      {"petit", R"(<n>7</n>)", true},
      {"petit", R"(<n>70</n>)", false},
  };
  for (const auto& c : kCas) {
    xmlDocPtr pDoc = xmlReadMemory(c.pszInstance, static_cast<int>(strlen(c.pszInstance)), nullptr, nullptr, 0);
    std::wstring s;
    EXPECT_EQ(bValideElementType(pcl, pcl->pChercheTypeNS(c.pszType, "urn:t"), xmlDocGetRootElement(pDoc), s), c.bValide)
        << c.pszType << " " << c.pszInstance << " " << std::string(s.begin(), s.end());
    EXPECT_EQ(s.empty(), c.bValide);
    xmlFreeDoc(pDoc);
  }
  // A built-in type needs no schema of its own.
  xmlDocPtr pDoc = xmlReadMemory("<d>2024-02-30</d>", 17, nullptr, nullptr, 0);
  std::wstring s;
  EXPECT_FALSE(bValideElementType(pcl, xmlSchemaGetBuiltInType(XML_SCHEMAS_DATE), xmlDocGetRootElement(pDoc), s));
  xmlFreeDoc(pDoc);
  pcl->vnRelease();
}

}  // namespace
