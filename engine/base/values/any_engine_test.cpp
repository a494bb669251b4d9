#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "base/buffer/zv_buffer.h"
#include "base/component/vm_interfaces.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/stored_string.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyEngine : public ValeursVM {};

CAny clBinaire(const char* p, size_t n) {
  CAny cl;
  cl.ChangeType(28);
  cl.Noyau().vSetDonneeTaille(p, n);
  return cl;
}

TEST_F(AnyEngine, EightByteBinariesBecomeDateTimes) {
  const char ab[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  CAny cl = clBinaire(ab, 8);
  cl.SetNull(true);
  ASSERT_EQ(cl.nBinaireVersDateHeure(), 0);
  EXPECT_EQ(cl.nGetType(), 26);  // no longer null
  EXPECT_EQ(std::memcmp(cl.Noyau().pGetZone(), ab, 8), 0);

  CAny clDuree = clBinaire(ab, 8);
  ASSERT_EQ(clDuree.nBinaireVersDuree(), 0);
  EXPECT_EQ(clDuree.nGetType(), 27);

  for (size_t n : {7, 9}) {
    CAny clAutre = clBinaire(ab, n);
    EXPECT_EQ(clAutre.nBinaireVersDateHeure(), 104) << n;
    EXPECT_EQ(clAutre.nGetType(), 28);
  }
  CAny clEntier = clDe<int64_t>(9, 1);
  EXPECT_EQ(clEntier.nBinaireVersDateHeure(), 104);
  EXPECT_EQ(clEntier.nGetType(), 9);
}

TEST_F(AnyEngine, TypedReadsWithADefaultTestTheWholeTypeWord) {
  CAny clI4 = clDe<int32_t>(8, 5);
  EXPECT_EQ(clI4.nGetI4OuDefaut(-1), 5);
  EXPECT_EQ(clI4.nGetI8OuDefaut(-1), -1);  // no widening
  clI4.SetNull(true);
  EXPECT_EQ(clI4.nGetI4OuDefaut(-1), -1);
  EXPECT_EQ(clDe<uint32_t>(4, 7u).nGetUI4OuDefaut(0), 7u);
  EXPECT_EQ(clDe<int64_t>(9, -7).nGetI8OuDefaut(0), -7);
  EXPECT_EQ(clDe<uint64_t>(5, 9u).nGetUI8OuDefaut(0), 9u);
  EXPECT_EQ(clDe<float>(11, 1.5f).rGetR4OuDefaut(0), 1.5f);
  EXPECT_EQ(clDe<double>(12, 2.5).rGetR8OuDefaut(0), 2.5);
  EXPECT_EQ(clDe<double>(12, 2.5).rGetR4OuDefaut(-3), -3.0f);
}

TEST_F(AnyEngine, SettingAnIntegerClearsTheNullFlags) {
  CAny cl = clTexte(L"text");
  cl.Noyau().SetType(16 | kDrapeauxNull);
  cl.SetI4(-12);
  EXPECT_EQ(cl.nGetType(), 8);
  EXPECT_EQ(cl.nGetI4OuDefaut(0), -12);

  const CXYString<char> sOctets("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  cl.SetNull(true);
  cl.SetBIN(sOctets);
  EXPECT_EQ(cl.nGetType(), 28);
  EXPECT_EQ(pTexteStocke(cl.Noyau().pGetZone()), sOctets.pGetTexte());  // shared, not copied
  ASSERT_EQ(cl.nBinaireVersDateHeure(), 0);
  EXPECT_EQ(std::memcmp(cl.Noyau().pGetZone(), sOctets.pGetTexte(), 8), 0);
}

TEST_F(AnyEngine, SettingALanguageObjectHoldsOneReference) {
  CObjetCompteVM clObjet;
  CObjetCompteVM clAutre;
  {
    CAny cl = clTexte(L"text");
    cl.Noyau().SetType(16 | kDrapeauxNull);
    cl.SetRIDO(&clObjet);
    EXPECT_EQ(cl.nGetType(), 111);
    EXPECT_EQ(clObjet.m_nRef, 2);
    void* p = nullptr;
    cl.Noyau().vnGetValeur(&p);
    EXPECT_EQ(p, &clObjet);
    cl.SetRIDO(&clObjet);  // the same object: no second reference
    EXPECT_EQ(clObjet.m_nRef, 2);
    cl.SetRIDO(&clAutre);  // the former object is released
    EXPECT_EQ(clObjet.m_nRef, 1);
    EXPECT_EQ(clAutre.m_nRef, 2);
  }
  EXPECT_EQ(clAutre.m_nRef, 1);
}

TEST_F(AnyEngine, ValuesAsDoubles) {
  EXPECT_EQ(clDe<double>(12, 0.1).rGetReel(0), 0.1);
  EXPECT_EQ(clDe<uint64_t>(5, std::numeric_limits<uint64_t>::max()).rGetReel(0), 18446744073709551616.0);
  EXPECT_EQ(clDe<int8_t>(6, -3).rGetReel(0), -3.0);
  EXPECT_EQ(clDe<float>(11, 0.5f).rGetReel(0), 0.5);
  EXPECT_EQ(clTexte(L"2.5").rGetReel(0), 2.5);
  EXPECT_EQ(clTexte(L"not a number").rGetReel(-1), -1);
}

TEST_F(AnyEngine, ArithmeticAndTests) {
  CAny a = clDe<int32_t>(8, 6);
  CAny b = clDe<int32_t>(8, 7);
  CAny r;
  ASSERT_EQ(a.nMultiplie(b, r, 0), 0);
  EXPECT_EQ(r.rGetReel(0), 42.0);
  int32_t n = -1;
  ASSERT_EQ(a.nInferieur(b, n, 0), 0);
  EXPECT_NE(n, 0);
  ASSERT_EQ(b.nInferieur(a, n, 0), 0);
  EXPECT_EQ(n, 0);

  ASSERT_EQ(a.nDifference(b, n, 0), 0);
  EXPECT_EQ(n, 1);
  CAny a2 = clDe<int32_t>(8, 6);
  ASSERT_EQ(a.nDifference(a2, n, 0), 0);
  EXPECT_EQ(n, 0);
  bool bEgal = false;
  ASSERT_EQ(a.nEgaliteAvecNull(a2, bEgal, 0), 0);
  EXPECT_TRUE(bEgal);

  CAny clNull = clDe<int32_t>(8, 6);
  clNull.SetNull(true);
  n = 77;
  EXPECT_EQ(a.nDifference(clNull, n, 0), 103);
  EXPECT_EQ(n, 77);
  EXPECT_EQ(clNull.nInferieur(a, n, 0), 103);
  ASSERT_EQ(a.nMultiplie(clNull, r, 0), 0);
  EXPECT_TRUE(r.bNull());
  ASSERT_EQ(a.nEgaliteAvecNull(clNull, bEgal, 0), 0);
  EXPECT_FALSE(bEgal);
  CAny clNull2 = clTexte(L"x");
  clNull2.SetNull(true);
  ASSERT_EQ(clNull.nEgaliteAvecNull(clNull2, bEgal, 0), 0);
  EXPECT_TRUE(bEgal);
}

TEST_F(AnyEngine, TextsMadeUniqueAndConverted) {
  CAny a = clTexte(L"shared");
  CAny b(a);
  ASSERT_EQ(pTexteStocke(a.Noyau().pGetZone()), pTexteStocke(b.Noyau().pGetZone()));
  ASSERT_EQ(b.nRendChaineUnique(), 0);
  EXPECT_NE(pTexteStocke(a.Noyau().pGetZone()), pTexteStocke(b.Noyau().pGetZone()));
  EXPECT_EQ(clDe<int32_t>(8, 1).nRendChaineUnique(), 0);

  CAny clNombre = clDe<int32_t>(8, 42);
  const char* psz = nullptr;
  ASSERT_EQ(clNombre.nGetChaineAConvertie(&psz, nullptr), 0);
  ASSERT_NE(psz, nullptr);
  EXPECT_STREQ(psz, "42");
}

TEST_F(AnyEngine, AWideTextRecordThatCannotBeAllocatedRaisesOutOfMemory) {
  CAny clSource = clTexte(L"a record text");
  CZVBuffer b;
  clSource.EcritDansBuffer(b);
  b.PositionneDebut(0);
  CAny cl = clDe<int32_t>(8, 3);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(cl.LitDepuisBuffer(b), std::bad_alloc);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
  EXPECT_EQ(cl.nGetType(), 16);
  EXPECT_EQ(pTexteStocke(cl.Noyau().pGetZone()), nullptr);
  b.PositionneDebut(0);
  ASSERT_TRUE(cl.LitDepuisBuffer(b));
  CXYString<wchar_t> s;
  ASSERT_EQ(cl.nGetChaine(s, nullptr), 0);
  EXPECT_STREQ(s.pszGet(), L"a record text");
}

}  // namespace
