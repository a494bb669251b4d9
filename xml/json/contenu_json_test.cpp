#include "xml/json/contenu_json.h"

#include <gtest/gtest.h>

#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"

namespace {

std::string sTexte(const CXYString<char>& s) { return std::string(s.pszGet(), static_cast<size_t>(s.nLongueur())); }

TEST(XmlJsonContenu, ParseFailureSetsTheError) {
  IContenuJSON* pi = new CContenuJSON;
  EXPECT_EQ(pi->vnGetVersion(), 1);
  CXError clErreur{&gstInfoModule};
  EXPECT_EQ(pi->vpiAnalyse("[1,,2]", &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), kErreurAnalyseJSON);
  EXPECT_EQ(pi->vpiAnalyse("{", nullptr), nullptr);
  IElementJSON* piElement = pi->vpiAnalyse("{'a':[1,2]}", &clErreur);
  ASSERT_NE(piElement, nullptr);
  EXPECT_EQ(piElement->vnGetType(), 1);
  piElement->Release();
  CXYString<char> s;
  ASSERT_TRUE(pi->vbReformate("{\"\xC3\xA9\":[]}", s));
  EXPECT_EQ(sTexte(s), "{\r\n\t\"\\u00e9\":\r\n\t[\r\n\r\n\t]\r\n}");
  EXPECT_FALSE(pi->vbReformate("nul", s));
  pi->vLibere();
}

TEST(XmlJsonContenu, DirectWriter) {
  CXError clErreur{&gstInfoModule};
  IGenerateurJSON* pi = new CGenerateurDirectJSON(&clErreur);
  EXPECT_EQ(pi->vnGetVersion(), 4);
  pi->vSetCompact();
  const int32_t n = pi->vnDebutObjet();
  pi->vEcritNomA("a");
  const int32_t nTableau = pi->vnDebutTableau();
  pi->vSeparateur();
  pi->vEcritEntier64(-9223372036854775807LL - 1);
  pi->vSeparateur();
  pi->vEcritEntierNonSigne64(18446744073709551615ULL);
  pi->vSeparateur();
  pi->vEcritChaineW(L"\U0001F600");
  pi->vSeparateur();
  pi->vEcritBooleen(true);
  pi->vSeparateur();
  pi->vEcritNull();
  pi->vFinTableau(nTableau);
  pi->vEcritNomW(L"b");
  CAny clRien;
  clRien.ChangeType(29);
  EXPECT_EQ(pi->vbEcritValeur(clRien), 0);
  EXPECT_EQ(clErreur.dwGetNumero(), kErreurTypeJSON);
  CAny clReel;
  clReel.ChangeType(12);
  clReel.Noyau().Ecrit(0.1);
  EXPECT_EQ(pi->vbEcritValeur(clReel), 1);
  pi->vFinObjet(n);
  EXPECT_EQ(sTexte(pi->vGetResultat()),
            "{\"a\":[-9223372036854775808,18446744073709551615,\"\\ud83d\\ude00\",true,null],\"b\":0.1}");
  pi->Release();
}

}  // namespace
