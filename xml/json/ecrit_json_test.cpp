#include "xml/json/ecrit_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/json/analyse_json.h"

namespace {

std::string sEcrit(const std::string& sTexte, const COptionsJSON& st) {
  CElementJSON* p = pclAnalyseJSON(sTexte.c_str());
  if (p == nullptr) return "<invalid>";
  CXYString<char> s;
  const bool b = bEcritElementJSON(*p, st, s);
  p->Release();
  return b ? std::string(s.pszGet(), static_cast<size_t>(s.nLongueur())) : "<unwritable>";
}

TEST(XmlJsonEcrit, Layouts) {
  const COptionsJSON stDefaut{}, stCompact{false, true, 0}, stIndente{true, false, 0};
  struct stCAS {
    const char* pszTexte;
    const COptionsJSON* pst;
    const char* pszAttendu;
  };
  const stCAS astCas[] = {
      {"{}", &stDefaut, "{  }"},
      {"{}", &stCompact, "{}"},
      {"{}", &stIndente, "{\r\n\r\n}"},
      {"[]", &stDefaut, "[  ]"},
      {"{\"a\":1,\"b\":[2,3]}", &stDefaut, "{ \"a\":1, \"b\":[ 2, 3 ] }"},
      {"{\"a\":1,\"b\":[2,3]}", &stCompact, "{\"a\":1,\"b\":[2,3]}"},
      {"{\"a\":1,\"b\":[2,{}]}", &stIndente,
       "{\r\n\t\"a\":1,\r\n\t\"b\":\r\n\t[\r\n\t\t2,\r\n\t\t{\r\n\r\n\t\t}\r\n\t]\r\n}"},
      {"\"\xC3\xA9\"", &stDefaut, "\"\\u00e9\""},
      {"\"\xF0\x9F\x98\x80\"", &stDefaut, "\"\\ud83d\\ude00\""},
      {"\"\\uffff\"", &stDefaut, "\"\\uffff\""},
      {"\"\\u0001\\u007f\"", &stDefaut, "\"\\u0001\x7f\""},
      {"\"\\u0001\"", &stCompact, "\"\\u0001\""},
      {"[0.1, 1e300, 2.0, -0.0]", &stCompact, "[0.1,1e+300,2.0,-0.0]"},
  };
  for (const stCAS& st : astCas) EXPECT_EQ(sEcrit(st.pszTexte, *st.pst), st.pszAttendu) << st.pszTexte;
  EXPECT_EQ(sEcrit("\"\xC3\xA9\"", {false, false, 2}), "\"\xC3\xA9\"");
}

TEST(XmlJsonEcrit, NonFiniteRealsAndNullsAreNull) {
  CGenerateurBaseJSON cl({false, true, 0});
  cl.bDebutTableau();
  for (double r : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    cl.Separateur();
    cl.EcritReel(r);
  }
  CAny clNull;
  clNull.ChangeType(16);
  clNull.SetNull(true);
  cl.Separateur();
  EXPECT_TRUE(cl.bEcritValeur(clNull));
  cl.Separateur();
  EXPECT_TRUE(cl.bEcritValeur(CAny{}));
  cl.FinTableau(false);
  EXPECT_STREQ(cl.Sortie().pszGet(), "[null,null,null,null]");
}

TEST(XmlJsonEcrit, AValueWithoutJsonFormStopsTheWalk) {
  CElementJSON* p = pclAnalyseJSON("[1, 2]");
  ASSERT_NE(p, nullptr);
  ITableauJSON* pi = p->vpiGetTableau();
  IElementJSON* piItem = pi->vpiAjouteElement();
  CAny clObjet;
  clObjet.ChangeType(29);  // a type code without a JSON form
  ASSERT_EQ(clObjet.nGetCode(), 29);
  piItem->vSetValeur(clObjet);
  CXYString<char> s;
  CXError clErreur{&gstInfoModule};
  EXPECT_FALSE(p->vbGenereJSON(s, &clErreur));
  EXPECT_EQ(clErreur.dwGetNumero(), kErreurTypeJSON);
  EXPECT_EQ(s.nLongueur(), 0);
  piItem->Release();
  pi->Release();
  p->Release();
}

TEST(XmlJsonEcrit, DatesAndTimesAsQuotedTexts) {
  struct stCAS {
    uint16_t nType;
    const wchar_t* pszValeur;
    const char* pszAttendu;
  };
  const stCAS astCas[] = {{24, L"20240305", "\"2024-03-05\""},
                          {25, L"130405007", "\"13:04:05.007\""},
                          {24, L"2024", "\"2024-00-00\""}};
  for (const stCAS& st : astCas) {
    CGenerateurBaseJSON cl;
    CAny clValeur;
    clValeur.ChangeType(st.nType);
    clValeur.Noyau().vSetChaineW(st.pszValeur);
    EXPECT_TRUE(cl.bEcritValeur(clValeur));
    EXPECT_STREQ(cl.Sortie().pszGet(), st.pszAttendu) << st.nType;
  }
}

TEST(XmlJsonEcrit, FirstFlagHandedBackDecidesTheNextComma) {
  CGenerateurBaseJSON cl({false, true, 0});
  const bool b = cl.bDebutTableau();
  cl.Separateur();
  cl.EcritEntier64(1);
  const bool bInterne = cl.bDebutObjet();
  cl.FinObjet(bInterne);
  cl.Separateur();
  cl.EcritEntier64(2);
  cl.FinTableau(b);
  EXPECT_STREQ(cl.Sortie().pszGet(), "[1{},2]");
}

}  // namespace
