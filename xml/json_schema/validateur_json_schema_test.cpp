#include "xml/json_schema/validateur_json_schema.h"

#include <gtest/gtest.h>

#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/value/currency.h"
#include "base/value/value_test_vm.h"
#include "xml/json/analyse_json.h"
#include "xml/json/element_json.h"

namespace {

std::string sTexte(const CXYString<char>& s) {
  return s.pszGet() != nullptr ? std::string(s.pszGet(), static_cast<size_t>(s.nLongueur())) : std::string();
}

class XmlJsonSchema : public ::testing::Test {
 protected:
  ~XmlJsonSchema() override { m_pi->vDetruit(); }
  bool bCompile(const char* pszSchema, const char* pszFragment = nullptr, uint32_t nFlags = 0) {
    return m_pi->vbCompileSchema(pszSchema, pszFragment, nFlags, &m_clErreur);
  }
  std::vector<std::string> Lieux() {
    std::vector<std::string> v;
    for (int32_t i = 0; i < m_pi->vnGetNombreErreurs(); ++i) {
      CXYString<char> s;
      EXPECT_TRUE(m_pi->vbGetErreur(i, &s, nullptr, nullptr, nullptr));
      v.push_back(sTexte(s));
    }
    return v;
  }
  IValidateurJSONSchema* m_pi = new CValidateurJSONSchema;
  CXError m_clErreur{&gstInfoModule};
};

TEST_F(XmlJsonSchema, WithoutSchemaKeywordTheSchemaIs2020Draft) {
  EXPECT_EQ(m_pi->vnGetVersion(), 1);
  ASSERT_TRUE(bCompile(R"({"prefixItems":[{"type":"integer"}],"items":false})"));
  EXPECT_EQ(m_pi->vnValideTexte("[1]", nullptr), 0);
  EXPECT_EQ(m_pi->vnValideTexte("[1,2]", nullptr), 1);
  // Draft 7 reads "items" as an array of schemas and ignores prefixItems.
  ASSERT_TRUE(bCompile(R"({"$schema":"http://json-schema.org/draft-07/schema#","items":[{"type":"integer"}],"prefixItems":[false]})"));
  EXPECT_EQ(m_pi->vnValideTexte("[1,2]", nullptr), 0);
}

TEST_F(XmlJsonSchema, IdIsTheBaseAndNothingOutsideTheDocumentResolves) {
  ASSERT_TRUE(bCompile(R"({"$id":"https://exemple.test/client","$defs":{"nom":{"type":"string"}},
                           "properties":{"n":{"$ref":"https://exemple.test/client#/$defs/nom"}}})"));
  EXPECT_EQ(m_pi->vnValideTexte(R"({"n":"a"})", nullptr), 0);
  EXPECT_EQ(m_pi->vnValideTexte(R"({"n":1})", nullptr), 1);
  EXPECT_FALSE(bCompile(R"({"$ref":"https://ailleurs.test/autre.json"})"));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40129u);
  EXPECT_NE(std::wstring(m_clErreur.pszGetMessageSysteme()).find(L"ailleurs.test"), std::wstring::npos);
  // The failed compile left no schema behind.
  CXError clErreur{&gstInfoModule};
  EXPECT_EQ(m_pi->vnValideTexte("{}", &clErreur), 2);
  EXPECT_EQ(clErreur.dwGetNumero(), 40129u);
}

TEST_F(XmlJsonSchema, FragmentSelectsTheSubschemaWithOrWithoutHash) {
  const char* psz = R"({"definitions":{"adresse":{"type":"object","required":["ville"]}},"type":"array"})";
  for (const char* pszFragment : {"/definitions/adresse", "#/definitions/adresse"}) {
    ASSERT_TRUE(bCompile(psz, pszFragment)) << pszFragment;
    EXPECT_EQ(m_pi->vnValideTexte(R"({"ville":"Lyon"})", nullptr), 0);
    EXPECT_EQ(m_pi->vnValideTexte("[]", nullptr), 1);
  }
  EXPECT_FALSE(bCompile(psz, "/definitions/absente"));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40129u);
}

TEST_F(XmlJsonSchema, RecordsShallowestFirstWithTheirText) {
  // The item's violation is found before the root's; the root's comes first.
  ASSERT_TRUE(bCompile(R"({"properties":{"items":{"items":{"properties":{"name":{"type":"string"}}}}},
                           "required":["id","date"]})"));
  EXPECT_EQ(m_pi->vnValideTexte(R"({"items":[{"name":5}]})", &m_clErreur), 1);
  EXPECT_EQ(Lieux(), (std::vector<std::string>{"", "", "/items/0/name"}));
  CXYString<char> sInstance, sEvaluation, sMotCle, sMessage;
  ASSERT_TRUE(m_pi->vbGetErreur(2, &sInstance, &sEvaluation, &sMotCle, &sMessage));
  EXPECT_EQ(sTexte(sEvaluation), "/properties/items/items/properties/name/type");
  EXPECT_EQ(sTexte(sMotCle), "type");
  ASSERT_TRUE(m_pi->vbGetErreur(0, nullptr, nullptr, &sMotCle, &sMessage));
  EXPECT_EQ(sTexte(sMotCle), "required");
  EXPECT_NE(sTexte(sMessage).find("\"id\""), std::string::npos);  // same depth: the library's order
  CXYString<char> sTout;
  m_pi->vGetTexteErreurs(sTout);
  const std::string s = sTexte(sTout);
  EXPECT_EQ(s.rfind("/ : required - ", 0), 0u) << s;
  EXPECT_NE(s.find("\r\n/ : required - "), std::string::npos);
  EXPECT_NE(s.find("\r\n/items/0/name : type - "), std::string::npos);
  // The error carries the same text, at the level that lets the program go on.
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40143u);
  EXPECT_EQ(m_clErreur.nGetNiveau(), 2);
  EXPECT_NE(std::wstring(m_clErreur.pszGetMessageSysteme()).find(L"/items/0/name : type - "), std::wstring::npos);
  // Out of range leaves the strings alone.
  sInstance = "x";
  EXPECT_FALSE(m_pi->vbGetErreur(-1, &sInstance, nullptr, nullptr, nullptr));
  EXPECT_FALSE(m_pi->vbGetErreur(3, &sInstance, nullptr, nullptr, nullptr));
  EXPECT_EQ(sTexte(sInstance), "x");
  // A valid check empties the records.
  EXPECT_EQ(m_pi->vnValideTexte(R"({"id":1,"date":2})", nullptr), 0);
  EXPECT_EQ(m_pi->vnGetNombreErreurs(), 0);
}

TEST_F(XmlJsonSchema, NonAsciiNamesReachTheErrorIntact) {
  ASSERT_TRUE(bCompile(R"({"required":["prénom"]})"));
  EXPECT_EQ(m_pi->vnValideTexte("{}", &m_clErreur), 1);
  EXPECT_NE(std::wstring(m_clErreur.pszGetMessageSysteme()).find(L"\"prénom\""), std::wstring::npos)
      << "message decoded with the wrong code page";
}

TEST_F(XmlJsonSchema, NullAndUnreadableInputs) {
  EXPECT_FALSE(m_pi->vbCompileSchema(nullptr, nullptr, 0, &m_clErreur));
  EXPECT_FALSE(m_clErreur.bEstErreur());
  EXPECT_EQ(m_pi->vnValideTexte("1", &m_clErreur), 2);  // nothing compiled yet
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40129u);
  EXPECT_FALSE(bCompile("{\"type\":"));
  EXPECT_FALSE(bCompile(R"({"type":"entier"})"));
  ASSERT_TRUE(bCompile(R"({"type":"array","items":{"type":"integer"}})"));
  CXError clErreur{&gstInfoModule};
  EXPECT_EQ(m_pi->vnValideTexte(nullptr, &clErreur), 2);
  EXPECT_EQ(clErreur.dwGetNumero(), 40129u);
  EXPECT_EQ(m_pi->vnValideElement(nullptr, nullptr), 2);
  EXPECT_EQ(m_pi->vnValideTexte("[1,", nullptr), 2);
  // Rejected by the strict reader, read by the component's own.
  EXPECT_EQ(m_pi->vnValideTexte("[1,2,]", nullptr), 0);
  EXPECT_EQ(m_pi->vnValideTexte("[1,'a',]", nullptr), 1);
  // Nesting beyond the reader's bound is refused, not walked.
  const std::string sProfond = std::string(2000, '[') + std::string(2000, ']');
  EXPECT_FALSE(bCompile(sProfond.c_str()));
}

TEST_F(XmlJsonSchema, ASchemaThatAppliesItselfCannotCheck) {
  for (const char* psz : {R"({"$ref":"#"})", R"({"allOf":[{"$ref":"#/allOf/0"}]})",
                          R"({"$defs":{"a":{"anyOf":[{"$ref":"#/$defs/b"}]},"b":{"not":{"$ref":"#/$defs/a"}}},"$ref":"#/$defs/a"})"}) {
    ASSERT_TRUE(bCompile(psz)) << psz;
    CXError clErreur{&gstInfoModule};
    EXPECT_EQ(m_pi->vnValideTexte("{}", &clErreur), 2) << psz;
    EXPECT_EQ(clErreur.dwGetNumero(), 40129u);
  }
  // Recursion that goes deeper into the value ends with it.
  ASSERT_TRUE(bCompile(R"({"items":{"$ref":"#"},"type":"array"})"));
  EXPECT_EQ(m_pi->vnValideTexte("[[[],[[]]]]", nullptr), 0);
}

TEST_F(XmlJsonSchema, FormatsOnlyUnderFlagBitZero) {
  const char* psz = R"({"format":"date"})";
  ASSERT_TRUE(bCompile(psz));
  EXPECT_EQ(m_pi->vnValideTexte("\"2024-02-30\"", nullptr), 0);
  ASSERT_TRUE(bCompile(psz, nullptr, 1));
  EXPECT_EQ(m_pi->vnValideTexte("\"2024-02-30\"", nullptr), 1);
  EXPECT_EQ(m_pi->vnValideTexte("\"2024-02-29\"", nullptr), 0);
}

TEST_F(XmlJsonSchema, PatternOnAVeryLongTextDoesNotExhaustTheStack) {
  ASSERT_TRUE(bCompile(R"({"pattern":"^(a|b)*$"})"));
  std::string s(100000, 'a');
  for (size_t i = 0; i < s.size(); i += 3) s[i] = 'b';
  EXPECT_EQ(m_pi->vnValideTexte(("\"" + s + "\"").c_str(), nullptr), 0);
  EXPECT_EQ(m_pi->vnValideTexte(("\"" + s + "c\"").c_str(), nullptr), 1);
}

class XmlJsonSchemaValeurs : public ValeursVM {};

TEST_F(XmlJsonSchemaValeurs, ElementsAreConvertedAndCurrencyComparesExactly) {
  IValidateurJSONSchema* pi = new CValidateurJSONSchema;
  // 0.3 as a real is a little below three tenths; as currency it is exact.
  ASSERT_TRUE(pi->vbCompileSchema(R"({"properties":{"m":{"minimum":0.3,"multipleOf":0.1},"n":{"type":"integer"}}})",
                                  nullptr, 0, nullptr));
  CElementJSON* p = pclAnalyseJSON(R"({"m":0,"n":2})");
  ASSERT_NE(p, nullptr);
  auto Monnaie = [](__int128 n) {
    CAny cl;
    cl.ChangeType(10);
    stMONNAIE st;
    SetValeurMonnaie(st, n);
    EcritMonnaie(st, cl.Noyau().pGetZone());
    return cl;
  };
  IObjetJSON* po = p->vpiGetObjet();
  IElementJSON* pm = po->vpiGetMembre(0);
  ASSERT_NE(pm, nullptr);
  pm->vSetValeur(Monnaie(300000));
  EXPECT_EQ(pi->vnValideElement(p, nullptr), 0);
  pm->vSetValeur(Monnaie(299999));
  EXPECT_EQ(pi->vnValideElement(p, nullptr), 1);
  pm->vSetValeur(Monnaie(700001));
  EXPECT_EQ(pi->vnValideElement(p, nullptr), 1);  // not a multiple of 0.1
  pm->Release();
  po->Release();
  p->nRelease();
  pi->vDetruit();
}

}  // namespace
