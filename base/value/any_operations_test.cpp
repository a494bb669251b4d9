#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "base/component/vm_value_interfaces.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/currency.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyOperations : public ValeursVM {};

CAny clMonnaie(__int128 n) {
  CAny cl;
  cl.ChangeType(10);
  {
    stMONNAIE st;
    SetValeurMonnaie(st, n);
    EcritMonnaie(st, cl.Noyau().pGetZone());
  }
  return cl;
}

std::wstring sTexteDe(CAny& cl) {
  CXYString<wchar_t> s;
  EXPECT_EQ(cl.nGetChaine(s, nullptr), 0);
  return s.pszGet();
}

// One conversion: the code answered, and the value as wide text afterwards
// (or unchanged with its type on failure).
struct stCONVERSIONCAS {
  const char* pszNom;
  CAny (*pfnSource)();
  uint16_t nCible;
  int32_t nCode;
  const wchar_t* pszAttendu;
};

const stCONVERSIONCAS kastConversions[] = {
    {"I4 to I1", [] { return clDe<int32_t>(8, 127); }, 6, 0, L"127"},
    {"I4 to I1 overflow", [] { return clDe<int32_t>(8, 128); }, 6, 106, nullptr},
    {"I4 to UI1 negative", [] { return clDe<int32_t>(8, -1); }, 2, 106, nullptr},
    {"UI8 max to I8", [] { return clDe<uint64_t>(5, std::numeric_limits<uint64_t>::max()); }, 9, 106, nullptr},
    {"UI8 max to UIX", [] { return clDe<uint64_t>(5, std::numeric_limits<uint64_t>::max()); }, 14, 0,
     L"18446744073709551615"},
    {"I8 min to I2", [] { return clDe<int64_t>(9, std::numeric_limits<int64_t>::min()); }, 7, 106, nullptr},
    {"I2 to UI4", [] { return clDe<int16_t>(7, 32767); }, 4, 0, L"32767"},
    {"UI4 to UI2 overflow", [] { return clDe<uint32_t>(4, 65536); }, 3, 106, nullptr},
    {"UI2 to I2 overflow", [] { return clDe<uint16_t>(3, 32768); }, 7, 106, nullptr},
    {"I1 to UI8 negative", [] { return clDe<int8_t>(6, -128); }, 5, 106, nullptr},
    {"R4 to I8", [] { return clDe<float>(11, -1e10f); }, 9, 0, L"-10000000000"},
    {"boolean to R8", [] { return clDe<int32_t>(1, 1); }, 12, 0, L"1"},
    {"R8 to I4 truncates", [] { return clDe<double>(12, -2.75); }, 8, 0, L"-2"},
    {"R8 NaN to I4", [] { return clDe<double>(12, std::numeric_limits<double>::quiet_NaN()); }, 8, 106, nullptr},
    {"R8 to R4 overflow", [] { return clDe<double>(12, 1e300); }, 11, 106, nullptr},
    {"R4 to R8", [] { return clDe<float>(11, 0.5f); }, 12, 0, L"0.5"},
    {"I4 to currency", [] { return clDe<int32_t>(8, -12); }, 10, 0, L"-12"},
    {"I8 max to currency", [] { return clDe<int64_t>(9, std::numeric_limits<int64_t>::max()); }, 10, 106, nullptr},
    {"currency to I8", [] { return clMonnaie(2500000); }, 9, 0, L"2"},
    {"currency to R8", [] { return clMonnaie(-1500000); }, 12, 0, L"-1.5"},
    {"currency beyond 2^53 to text", [] { return clMonnaie((static_cast<__int128>(1) << 60) + 1); }, 16, 0,
     L"1152921504606.846977"},
    {"I4 to decimal", [] { return clDe<int32_t>(8, 42); }, 13, 0, L"42"},
    {"text to decimal of 7 places", [] { return clTexte(L"1.0000005"); }, 13, 0, L"1.0000005"},
    {"decimal to currency truncates",
     [] {
       CAny cl = clTexte(L"-1.0000005");
       cl.nConvertit(13, nullptr, 0);
       return cl;
     },
     10, 0, L"-1"},
    {"currency to UI1 negative", [] { return clMonnaie(-1); }, 2, 0, L"0"},
    {"currency to UI1 overflow", [] { return clMonnaie(256000000); }, 2, 106, nullptr},
    {"text to decimal", [] { return clTexte(L"-0.125"); }, 13, 0, L"-0.125"},
    {"text to currency", [] { return clTexte(L"3.25"); }, 10, 0, L"3.25"},
    {"text to I4", [] { return clTexte(L"-17"); }, 8, 0, L"-17"},
    {"text to UI1 overflow", [] { return clTexte(L"256"); }, 2, 106, nullptr},
    {"not a number", [] { return clTexte(L"abc"); }, 8, 104, nullptr},
    {"empty text to I4", [] { return clTexte(L""); }, 8, 104, nullptr},
    {"text to boolean", [] { return clTexte(L"2"); }, 1, 0, L"1"},
    {"boolean to text", [] { return clDe<int32_t>(1, 1); }, 19, 0, L"1"},
    {"8-bit to wide", [] { return clTexte(L"caf\u00E9", 19); }, 16, 0, L"caf\u00E9"},
    {"wide to malloc'ed", [] { return clTexte(L"abc"); }, 110, 0, L"abc"},
    {"text to time", [] { return clTexte(L"1230"); }, 129, 0, L"1230"},
    {"date to text", [] { return clTexte(L"20240305", 128); }, 16, 0, L"20240305"},
    {"text to wide date", [] { return clTexte(L"2024030599", 19); }, 24, 0, L"20240305"},
    {"time to I4", [] { return clTexte(L"000001500", 25); }, 8, 0, L"1500"},
    {"duration to I8", [] { return clDe<int64_t>(27, 90000); }, 9, 0, L"90000"},
    {"borrowed buffer to text", [] { return clDe<int64_t>(29, 0); }, 16, 105, nullptr},
    {"text to object", [] { return clTexte(L"x"); }, 141, 105, nullptr},
};

TEST_F(AnyOperations, ConversionsAnswerTheirCodeAndNeverAWrongValue) {
  for (const stCONVERSIONCAS& st : kastConversions) {
    CAny cl = st.pfnSource();
    const uint16_t nAvant = cl.nGetType();
    const uint32_t nHachageAvant = cl.nCalculeHachage();
    EXPECT_EQ(cl.nConvertit(st.nCible, nullptr, 0), st.nCode) << st.pszNom;
    if (st.pszAttendu == nullptr) {
      EXPECT_EQ(cl.nGetType(), nAvant) << st.pszNom;
      EXPECT_EQ(cl.nCalculeHachage(), nHachageAvant) << st.pszNom;
      continue;
    }
    EXPECT_EQ(cl.nGetCode(), st.nCible) << st.pszNom;
    EXPECT_EQ(sTexteDe(cl), st.pszAttendu) << st.pszNom;
  }
}

TEST_F(AnyOperations, ConversionKeepsTheNullFlags) {
  CAny cl = clDe<int32_t>(8, 5);
  cl.SetNull(true);
  EXPECT_EQ(cl.nConvertit(12, nullptr, 0), 0);
  EXPECT_EQ(cl.nGetType(), 12 | kTypeNull);
  EXPECT_EQ(cl.Noyau().tLit<double>(), 5.0);
  CAny clDefaut = clDe<int32_t>(8, 0);
  clDefaut.Noyau().SetType(8 | kTypeNullParDefaut);
  EXPECT_EQ(clDefaut.nConvertit(16, nullptr, 0), 0);
  EXPECT_EQ(clDefaut.nGetType(), 16 | kTypeNullParDefaut);
  // The same type code: nothing is asked of the helper, not even for a
  // type it cannot convert.
  CAny clObjet;
  clObjet.ChangeType(141);
  EXPECT_EQ(clObjet.nConvertit(141, nullptr, 0), 0);
  CAny clI4 = clDe<int32_t>(8, 9);
  clI4.SetNull(true);
  EXPECT_EQ(clI4.nConvertit(8, nullptr, 0), 0);
  EXPECT_EQ(clI4.nGetType(), 0x108);
}

TEST_F(AnyOperations, WideTextOfAValue) {
  CAny cl = clDe<double>(12, 2.5);
  cl.SetNull(true);
  const wchar_t* psz = nullptr;
  EXPECT_EQ(cl.nGetChaineWConvertie(&psz, nullptr), 0);
  EXPECT_EQ(cl.nGetType(), 16 | kTypeNull);
  ASSERT_NE(psz, nullptr);
  EXPECT_EQ(std::wstring(psz), L"2.5");
  // A value with text of its own keeps its type.
  CAny clCar;
  clCar.ChangeType(81);
  clCar.Noyau().vSetChaineW(L"z");
  EXPECT_EQ(clCar.nGetChaineWConvertie(&psz, nullptr), 0);
  EXPECT_EQ(clCar.nGetType(), 81);
  EXPECT_EQ(std::wstring(psz), L"z");
  CAny clEchec;
  clEchec.ChangeType(29);
  psz = L"unchanged";
  EXPECT_EQ(clEchec.nGetChaineWConvertie(&psz, nullptr), 105);
  EXPECT_EQ(std::wstring(psz), L"unchanged");
  EXPECT_EQ(clEchec.nGetType(), 29);
}

TEST_F(AnyOperations, CountedStringsOfAValueLeaveItAsItWas) {
  CAny cl = clDe<double>(12, -0.25);
  CXYString<wchar_t> s;
  EXPECT_EQ(cl.nGetChaine(s, nullptr), 0);
  EXPECT_EQ(std::wstring(s.pszGet()), L"-0.25");
  EXPECT_EQ(s.nGetRef(), 1);
  EXPECT_EQ(cl.nGetType(), 12);
  CXYString<char> sA;
  EXPECT_EQ(cl.nGetChaineA(sA, nullptr), 0);
  EXPECT_STREQ(sA.pszGet(), "-0.25");

  CAny clChaine = clTexte(L"partag\u00E9e");
  CXYString<wchar_t> sPartagee;
  EXPECT_EQ(clChaine.nGetChaine(sPartagee, nullptr), 0);
  EXPECT_EQ(sPartagee.nGetRef(), 2);
  CAny clNatif = clTexte(L"copie", 110);
  EXPECT_EQ(clNatif.nGetChaine(sPartagee, nullptr), 0);
  EXPECT_EQ(std::wstring(sPartagee.pszGet()), L"copie");
  EXPECT_EQ(sPartagee.nGetRef(), 1);
  CAny clObjet;
  clObjet.ChangeType(141);
  EXPECT_EQ(clObjet.nGetChaineA(sA, nullptr), 105);
  EXPECT_STREQ(sA.pszGet(), "-0.25");
}

TEST_F(AnyOperations, BinaryOperationsAdoptTheResult) {
  CAny a = clDe<int32_t>(8, 40);
  CAny b = clDe<int16_t>(7, 2);
  CAny r;
  EXPECT_EQ(a.nAdditionne(b, r, 0), 0);
  EXPECT_EQ(r.nGetType(), 9);
  EXPECT_EQ(r.Noyau().tLit<int64_t>(), 42);
  EXPECT_EQ(a.nSoustrait(b, r, 0), 0);
  EXPECT_EQ(r.Noyau().tLit<int64_t>(), 38);
  EXPECT_EQ(a.nDivise(b, r, 0), 0);
  EXPECT_EQ(r.nGetType(), 12);
  EXPECT_EQ(r.Noyau().tLit<double>(), 20.0);

  // A null operand makes a null result, whatever the sum.
  a.SetNull(true);
  EXPECT_EQ(a.nAdditionne(b, r, 0), 0);
  EXPECT_EQ(r.nGetType(), 9 | kTypeNull);

  // Failures leave the result as it was.
  CAny zero = clDe<int32_t>(8, 0);
  CAny clGarde = clTexte(L"kept");
  EXPECT_EQ(b.nDivise(zero, clGarde, 0), 107);
  EXPECT_EQ(sTexteDe(clGarde), L"kept");
  CAny clMax = clDe<int64_t>(9, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(clMax.nAdditionne(b, clGarde, 0), 106);
  EXPECT_EQ(clGarde.nGetType(), 16);

  // Texts concatenate into a counted string the result owns; the result
  // may be an operand.
  CAny t1 = clTexte(L"abc");
  CAny t2 = clTexte(L"def", 19);
  EXPECT_EQ(t1.nAdditionne(t2, t1, 0), 0);
  EXPECT_EQ(t1.nGetType(), 19);
  EXPECT_EQ(sTexteDe(t1), L"abcdef");
}

TEST_F(AnyOperations, ExactSumsOfCurrencyAndDecimals) {
  const __int128 nGrand = (static_cast<__int128>(1) << 62) + 3;
  CAny a = clMonnaie(nGrand);
  CAny b = clMonnaie(1);
  CAny r;
  EXPECT_EQ(a.nAdditionne(b, r, 0), 0);
  EXPECT_EQ(r.nGetType(), 10);
  const stMONNAIE st = stLitMonnaie(r.Noyau().pGetZone());
  EXPECT_TRUE(nValeurMonnaie(st) == nGrand + 1);

  CAny d = clTexte(L"0.1");
  ASSERT_EQ(d.nConvertit(13, nullptr, 0), 0);
  CAny e = clTexte(L"0.2");
  ASSERT_EQ(e.nConvertit(13, nullptr, 0), 0);
  // The sum's decimal passes to the value: nothing is left behind.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.nAjouteValeur(e), 0);
  EXPECT_EQ(d.nGetType(), 13);
  EXPECT_EQ(sTexteDe(d), L"0.7");
  CAny s = clTexte(L"x");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.nAjouteValeur(s), 0);
  EXPECT_EQ(sTexteDe(s), L"xxxxxxxx");
}

TEST_F(AnyOperations, AddingInPlaceMarksNullFromEitherSide) {
  CAny a = clDe<int32_t>(8, 1);
  CAny b = clDe<int32_t>(8, 2);
  b.Noyau().SetType(8 | kTypeNull);
  a.Noyau().SetType(8 | kTypeNullParDefaut);
  EXPECT_EQ(a.nAjouteValeur(b), 0);
  EXPECT_EQ(a.nGetType(), 9 | kTypeNull);
  CAny c = clDe<int32_t>(8, 5);
  CAny objet;
  objet.ChangeType(141);
  EXPECT_EQ(c.nAjouteValeur(objet), 105);
  EXPECT_EQ(c.nGetType(), 8);
  EXPECT_EQ(c.Noyau().tLit<int32_t>(), 5);
}

TEST_F(AnyOperations, TestsRefuseNullOperands) {
  CAny a = clDe<int32_t>(8, 3);
  CAny b = clDe<double>(12, 2.5);
  int32_t n = 77;
  EXPECT_EQ(a.nCompare(b, n, 0), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a.nSuperieur(b, n, 0), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a.nEgalite(b, n, 0), 0);
  EXPECT_EQ(n, 0);
  b.SetNull(true);
  n = 77;
  EXPECT_EQ(a.nCompare(b, n, 0), kCodeOperandeNull);
  EXPECT_EQ(a.nEgalite(b, n, 0), kCodeOperandeNull);
  EXPECT_EQ(n, 77);
  CAny t1 = clTexte(L"Caf\u00C9");
  CAny t2 = clTexte(L"caf\u00E9", 19);
  EXPECT_EQ(t1.nSoupleEgal(t2, n, 0), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(t1.nEgalite(t2, n, 0), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t1.nCompare(a, n, 0), 105);
  // Exact comparison across widths and scales.
  CAny grand = clDe<uint64_t>(5, std::numeric_limits<uint64_t>::max());
  CAny moins = clDe<int64_t>(9, -1);
  EXPECT_EQ(grand.nSuperieur(moins, n, 0), 0);
  EXPECT_EQ(n, 1);
  CAny monnaie = clMonnaie(3000000);
  EXPECT_EQ(monnaie.nEgalite(a, n, 0), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(AnyOperations, AdoptingReleasesWhatTheValueHeld) {
  CXYString<wchar_t> s(L"held");
  CAny cl = clTexte(L"");
  cl.Noyau().vSetDonnee(&s);
  EXPECT_EQ(s.nGetRef(), 2);
  CXYString<wchar_t> sNouvelle(L"new");
  alignas(8) unsigned char abBrute[kTailleZoneValeur] = {};
  CXYString<wchar_t> sPart(sNouvelle);
  std::memcpy(abBrute, &sPart, sizeof(void*));
  std::memset(static_cast<void*>(&sPart), 0, sizeof sPart);  // its reference now lies in the raw area
  cl.AdopteValeurBrute(16, abBrute);
  EXPECT_EQ(s.nGetRef(), 1);
  EXPECT_EQ(sNouvelle.nGetRef(), 2);
  EXPECT_EQ(sTexteDe(cl), L"new");
  int64_t n = 5;
  std::memset(abBrute, 0, sizeof abBrute);
  std::memcpy(abBrute, &n, sizeof n);
  cl.AdopteValeurBrute(9, abBrute);
  EXPECT_EQ(sNouvelle.nGetRef(), 1);
  EXPECT_EQ(cl.Noyau().tLit<int64_t>(), 5);
}

}  // namespace

namespace {

TEST_F(AnyOperations, MemoryRefusedLeavesValuesAsTheyWere) {
  CAny cl = clDe<double>(12, 1.5);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(cl.nConvertit(16, nullptr, 0), kCodeSansMemoire);
  EXPECT_EQ(cl.nGetType(), 12);
  EXPECT_EQ(cl.Noyau().tLit<double>(), 1.5);
  CXYString<wchar_t> s(L"before");
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(cl.nGetChaine(s, nullptr), kCodeSansMemoire);
  EXPECT_EQ(std::wstring(s.pszGet()), L"before");
  const wchar_t* psz = nullptr;
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(cl.nGetChaineWConvertie(&psz, nullptr), kCodeSansMemoire);
  EXPECT_EQ(cl.nGetType(), 12);
  // A copy of a text of the value's own, longer than the string's buffer.
  CAny clNatif = clTexte(L"a text longer than the one before", 110);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(clNatif.nGetChaine(s, nullptr), kCodeSansMemoire);
  EXPECT_EQ(std::wstring(s.pszGet()), L"before");
  CAny a = clTexte(L"a");
  CAny r = clDe<int32_t>(8, 3);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(a.nAdditionne(a, r, 0), kCodeSansMemoire);
  EXPECT_EQ(r.nGetType(), 8);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
}

}  // namespace
