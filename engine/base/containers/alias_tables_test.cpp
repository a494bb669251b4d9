#include "engine/base/containers/alias_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/string/lien_vm_test.h"

namespace {

TEST(HashAliasName, SimpleKeysIgnoreCaseAndTrailingSpaces) {
  CHashAliasName table(0);
  ASSERT_TRUE(table.AjouteAlias(L"customer", nullptr, L"CLIENT"));
  EXPECT_STREQ(table.pszResoutAlias(L"CUSTOMER  ", L"d"), L"CLIENT");
  EXPECT_STREQ(table.pszResoutAlias(L"X", L"d"), L"d");
}

TEST(HashAliasName, LinguisticKeysIgnoreAccentsAndStoreThemRemoved) {
  LieMachineVirtuelle();
  CHashAliasName table(1);
  ASSERT_TRUE(table.AjouteAlias(L"Employ\u00e9", nullptr, L"Personne"));
  EXPECT_STREQ(table.pszResoutAlias(L"EMPLOYE", L"d"), L"Personne");
  wchar_t* pszNom = nullptr;
  wchar_t* pszSecond = nullptr;
  ASSERT_TRUE(table.bExtraitAliasDeCible(L"PERSONNE", &pszNom, &pszSecond));
  EXPECT_STREQ(pszNom, L"Employe");
  EXPECT_EQ(pszSecond, nullptr);
  std::free(pszNom);
  EXPECT_FALSE(table.bExtraitAliasDeCible(L"Personne", &pszNom, &pszSecond));
  EXPECT_EQ(pszNom, nullptr);
}

TEST(HashAliasName, ChainsReplacementAndSecondNames) {
  CHashAliasName table(0);
  ASSERT_TRUE(table.AjouteAlias(L"A", nullptr, L"T1"));
  ASSERT_TRUE(table.AjouteAlias(L"A", nullptr, L"T2"));
  EXPECT_EQ(table.nGetNombre(), 1u);
  EXPECT_STREQ(table.pszResoutAlias(L"A", L"d"), L"T2");

  ASSERT_TRUE(table.AjouteAlias(L"B", nullptr, L"C"));
  ASSERT_TRUE(table.AjouteAlias(L"A", nullptr, L"B"));
  EXPECT_STREQ(table.pszResoutAlias(L"a", L"d"), L"C");
  EXPECT_STREQ(table.pszGetCibleAlias(L"a", L"d"), L"B");

  ASSERT_TRUE(table.AjouteAlias(L"N", L"S", L"T"));
  EXPECT_STREQ(table.pszResoutAlias(L"s", L"d"), L"T");
  table.SupprimeAlias(L"S");
  EXPECT_STREQ(table.pszResoutAlias(L"N", L"d"), L"d");
  EXPECT_EQ(table.nGetNombre(), 2u);
}

// A second name already used by another alias takes that name over, so no
// entry is left behind pointing at a freed record (ASan watches this).
TEST(HashAliasName, SecondNameTakesOverAnEarlierAlias) {
  CHashAliasName table(0);
  ASSERT_TRUE(table.AjouteAlias(L"P", L"S", L"T1"));
  ASSERT_TRUE(table.AjouteAlias(L"Q", L"S", L"T2"));
  EXPECT_STREQ(table.pszResoutAlias(L"P", L"d"), L"d");
  EXPECT_STREQ(table.pszResoutAlias(L"S", L"d"), L"T2");
  table.SupprimeAlias(L"Q");
  EXPECT_EQ(table.nGetNombre(), 0u);
  EXPECT_STREQ(table.pszResoutAlias(L"S", L"d"), L"d");
}

TEST(HashAliasName, CyclesAndLongNamesAreRefused) {
  CHashAliasName table(0);
  EXPECT_FALSE(table.AjouteAlias(L"A", nullptr, L"a "));
  ASSERT_TRUE(table.AjouteAlias(L"A", nullptr, L"B"));
  ASSERT_TRUE(table.AjouteAlias(L"B", nullptr, L"C"));
  EXPECT_FALSE(table.AjouteAlias(L"C", nullptr, L"A"));
  EXPECT_FALSE(table.AjouteAlias(L"X", L"c", L"A"));
  EXPECT_STREQ(table.pszResoutAlias(L"A", L"d"), L"C");
  EXPECT_EQ(table.nGetNombre(), 2u);

  const std::wstring sLimite(CHashAliasName::kLongueurNomMax, L'n');
  const std::wstring sTropLong(CHashAliasName::kLongueurNomMax + 1, L'n');
  EXPECT_TRUE(table.AjouteAlias(sLimite.c_str(), nullptr, L"T"));
  EXPECT_STREQ(table.pszResoutAlias(sLimite.c_str(), L"d"), L"T");
  EXPECT_FALSE(table.AjouteAlias(sTropLong.c_str(), nullptr, L"T"));
  EXPECT_STREQ(table.pszResoutAlias(sTropLong.c_str(), L"d"), L"d");
  table.SupprimeAlias(sTropLong.c_str());
}

TEST(HashAliasName, TargetsCopiesAndClearing) {
  CHashAliasName table(0);
  ASSERT_TRUE(table.AjouteAlias(L"A", L"A2", L"T"));
  ASSERT_TRUE(table.AjouteAlias(L"B", nullptr, L"t"));
  ASSERT_TRUE(table.AjouteAlias(L"C", nullptr, L"U"));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(table.AjouteAlias(std::to_wstring(i).c_str(), L"x", L"V"));

  CHashAliasName copie(0);
  copie.CopieAlias(table);
  EXPECT_EQ(copie.nGetNombre(), table.nGetNombre());
  EXPECT_STREQ(copie.pszResoutAlias(L"a2", L"d"), L"T");

  table.SupprimeAliasDeCible(L"T");
  EXPECT_STREQ(table.pszResoutAlias(L"A2", L"d"), L"d");
  EXPECT_STREQ(table.pszResoutAlias(L"B", L"d"), L"d");
  EXPECT_STREQ(table.pszResoutAlias(L"C", L"d"), L"U");
  copie.VideAlias();
  EXPECT_EQ(copie.nGetNombre(), 0u);
}

TEST(HashFileName, NormalisedPaths) {
  CHashFileName table(0);
  ASSERT_TRUE(table.AjouteNom(L"C:\\data\\", L"/mnt/data/"));
  EXPECT_STREQ(table.pszGetRemplacement(L"c:/DATA", L"d"), L"/mnt/data");
  ASSERT_TRUE(table.AjouteNom(L"C:/data", L"/srv"));
  EXPECT_EQ(table.nGetNombre(), 1u);
  EXPECT_STREQ(table.pszGetRemplacement(L"C:\\Data  ", L"d"), L"/srv");

  ASSERT_TRUE(table.AjouteNom(L"/", L"/racine"));
  EXPECT_STREQ(table.pszGetRemplacement(L"/", L"d"), L"/racine");
  ASSERT_TRUE(table.AjouteNom(L"\\\\", L"vide"));
  EXPECT_STREQ(table.pszGetRemplacement(L"", L"d"), L"vide");

  CHashFileName copie(1);
  copie.CopieNoms(table);
  EXPECT_EQ(copie.nGetNombre(), 3u);
  table.SupprimeNom(L"c:\\data");
  EXPECT_STREQ(table.pszGetRemplacement(L"C:/data", L"d"), L"d");
  EXPECT_FALSE(table.AjouteNom(std::wstring(CHashFileName::kLongueurNomMax + 1, L'p').c_str(), L"r"));
}

}  // namespace
