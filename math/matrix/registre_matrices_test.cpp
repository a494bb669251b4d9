#include "math/matrix/registre_matrices.h"

#include <gtest/gtest.h>

#include <string>

#include "math/base/erreurs_math.h"
#include "math/matrix/matrice_creuse.h"

namespace {

std::wstring sDe(const CXYString<wchar_t>& s) { return s.pGetTexte() != nullptr ? s.pGetTexte() : L""; }

TEST(RegistreMatrices, NomsEtRemplacements) {
  CRegistreMatrices r;
  stERREURMATH e;
  EXPECT_TRUE(r.bCree(L"A", e));
  EXPECT_TRUE(r.bCree(L"A", e));
  EXPECT_EQ(r.nNombre(), 1u);
  EXPECT_TRUE(r.bCree(L"Mat", e));
  EXPECT_TRUE(r.bExiste(L"MAT"));
  r.Supprime(L"mat");
  EXPECT_FALSE(r.bExiste(L"Mat"));
  EXPECT_EQ(r.nLignes(L"inconnue", e), -1);
  EXPECT_EQ(e.nErreur, kErrMatriceInconnue);
}

TEST(RegistreMatrices, ElementsEtRemplissage) {
  CRegistreMatrices r;
  stERREURMATH e;
  r.bCree(L"A", e);
  EXPECT_FALSE(r.bEcritElement(L"A", 5, 0, 1, e));
  EXPECT_EQ(e.nErreur, kErrIndiceElement);
  EXPECT_EQ(e.nArgument, 0);
  e = {};
  EXPECT_FALSE(r.bEcritElement(L"A", 5, 2, -3, e));
  EXPECT_EQ(e.nArgument, -3);
  e = {};
  ASSERT_TRUE(r.bRemplit(L"A", 1, 5, 5, e));
  ASSERT_TRUE(r.bRemplit(L"A", 7, 2, 3, e));
  EXPECT_EQ(r.nLignes(L"A", e), 5);
  EXPECT_EQ(r.rLitElement(L"A", 2, 3, e), 7);
  EXPECT_EQ(r.rLitElement(L"A", 3, 3, e), 1);
  EXPECT_EQ(r.rLitElement(L"A", 6, 1, e), -1);
  EXPECT_EQ(e.nErreur, kErrPosition);
  e = {};
  EXPECT_FALSE(r.bRemplit(L"A", 1, 0, 3, e));
  EXPECT_EQ(e.nErreur, kErrRemplissage);
}

TEST(RegistreMatrices, OperationsSurLaDestination) {
  CRegistreMatrices r;
  stERREURMATH e;
  r.bCree(L"A", e);
  r.bCree(L"B", e);
  r.bRemplit(L"A", 1, 2, 3, e);
  r.bRemplit(L"B", 2, 3, 3, e);
  ASSERT_TRUE(r.bProduit(L"A", L"B", L"A", e));
  EXPECT_EQ(r.nLignes(L"A", e), 2);
  EXPECT_EQ(r.nColonnes(L"A", e), 3);
  EXPECT_EQ(r.rLitElement(L"A", 1, 1, e), 6);
  EXPECT_FALSE(r.bProduit(L"A", L"A", L"C", e));
  EXPECT_EQ(e.nErreur, kErrDimensions);
  e = {};
  r.bCree(L"S", e);
  r.bEcritElement(L"S", 1, 1, 1, e);
  r.bEcritElement(L"S", 2, 1, 2, e);
  r.bEcritElement(L"S", 2, 2, 1, e);
  r.bEcritElement(L"S", 4, 2, 2, e);
  EXPECT_EQ(r.rDeterminant(L"S", e), 0);
  EXPECT_EQ(r.nDerniereErreur(L"S", e), 0);
  EXPECT_FALSE(r.bInverse(L"S", L"T", e));
  EXPECT_EQ(e.nErreur, 0u);
  EXPECT_EQ(r.nDerniereErreur(L"S", e), static_cast<int32_t>(kErrNonInversible));
  EXPECT_EQ(r.rDeterminant(L"A", e), -1);
  EXPECT_EQ(e.nErreur, kErrDimensions);
}

TEST(RegistreMatrices, ExportEnTexte) {
  CRegistreMatrices r;
  stERREURMATH e;
  r.bCree(L"A", e);
  r.bEcritElement(L"A", 1, 1, 1, e);
  r.bEcritElement(L"A", 2.5, 1, 3, e);
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 1, L"f", true, e)), L"1.000000\t0.000000\t2.500000");
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 1, L"d", true, e)), L"1\t0\t2");
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 1, L"%6.2f", true, e)), L"  1.00\t  0.00\t  2.50");
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 3, L".1e", false, e)), L"2.5e+00");
  EXPECT_EQ(e.nErreur, 0u);
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 0, L"f", true, e)), L"0.000000\t0.000000\t0.000000");
  EXPECT_EQ(e.nErreur, 0u);
  EXPECT_EQ(r.nDerniereErreur(L"A", e), static_cast<int32_t>(kErrPosition));
  for (const wchar_t* psz : {L"12345678.9f", L"g", L".-5f", L"%.341f", L""}) {
    e = {};
    EXPECT_EQ(sDe(r.sEnTexte(L"A", 1, psz, true, e)), L"") << psz;
    EXPECT_EQ(e.nErreur, kErrFormat) << psz;
  }
  e = {};
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 2, L"f", true, e)), L"");
  EXPECT_EQ(e.nErreur, kErrMemoire);
  // Values beyond 32 bits saturate in an integer format.
  r.bEcritElement(L"A", 1e12, 1, 2, e);
  EXPECT_EQ(sDe(r.sEnTexte(L"A", 1, L"d", true, e)), L"1\t2147483647\t2");
}

TEST(FormatElement, Construction) {
  wchar_t sz[32];
  struct {
    const wchar_t *pszEntree, *pszSortie;
  } cas[] = {{L"f", L"%f"}, {L"8.2f", L"%8.2f"}, {L".3e", L"%.3e"}, {L"5d", L"%5d"}, {L"5.2d", L"%5d"},
             {L"%8.2f", L"%8.2f"}, {L"999E", L"%254E"}, {L"8.-1f", L"%8f"}};
  for (const auto& c : cas) {
    ASSERT_TRUE(bFormatElement(c.pszEntree, sz, 32)) << c.pszEntree;
    EXPECT_STREQ(sz, c.pszSortie);
  }
}

}  // namespace
