#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/value/any.h"
#include "base/value/currency.h"

namespace {

CAny clDe(uint16_t nType, const void* p, size_t n) {
  CAny cl;
  cl.ChangeType(nType);
  std::memcpy(cl.Noyau().pGetZone(), p, n);
  return cl;
}

template <class T>
CAny clDe(uint16_t nType, T t) {
  return clDe(nType, &t, sizeof t);
}

TEST(AnyNombres, SizesOfEachNumber) {
  struct stCAS {
    uint16_t nType;
    size_t nTaille;
  };
  const stCAS astCas[] = {{1, 4}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 1},   {7, 2},
                          {8, 4}, {9, 8}, {10, 10}, {11, 4}, {12, 8}, {14, 8}};
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nType);
    size_t nValeur = 0, nDonnee = 0, nSansZero = 0;
    EXPECT_EQ(cl.Noyau().vnGetTailleValeur(nValeur), 0);
    EXPECT_EQ(cl.Noyau().vnGetTailleDonnee(nDonnee), 0);
    EXPECT_EQ(cl.Noyau().vnGetTailleDonneeSansZero(nSansZero), 0);
    EXPECT_EQ(nValeur, st.nTaille) << st.nType;
    EXPECT_EQ(nDonnee, st.nTaille) << st.nType;
    EXPECT_EQ(nSansZero, st.nTaille) << st.nType;
    const void* p = nullptr;
    EXPECT_EQ(cl.Noyau().vnGetAdresseDonnee(p), 0);
    EXPECT_EQ(p, cl.Noyau().pGetZone());
    // Every byte of the payload starts at zero.
    const unsigned char abZeros[10] = {};
    EXPECT_EQ(std::memcmp(cl.Noyau().pGetZone(), abZeros, st.nTaille), 0) << st.nType;
  }
}

TEST(AnyNombres, IncrementsWrapAndTellTheOverflow) {
  struct stCAS {
    uint16_t nType;
    int64_t nAvant;
    bool bIncremente;
    int32_t nReponse;
    int64_t nApres;
  };
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  const stCAS astCas[] = {
      {2, 255, true, 1, 0},        {2, 0, false, 1, 255},          {2, 7, true, 0, 8},
      {3, 65535, true, 1, 0},      {4, 0xFFFFFFFF, true, 1, 0},    {4, 0, false, 1, 0xFFFFFFFF},
      {6, 127, true, 1, -128},     {6, -128, false, 1, 127},       {6, -1, true, 0, 0},
      {7, 32767, true, 1, -32768}, {8, 2147483647, true, 1, -2147483648LL}, {8, -2147483648LL, false, 1, 2147483647},
      {9, kMax64, true, 0, kMin64}, {9, kMin64, false, 0, kMax64},  {14, -1, true, 0, 0},
      {5, -1, true, 1, 0},         {5, 0, false, 1, -1},           {5, kMax64, true, 0, kMin64},
      {5, kMin64, false, 0, kMax64},
  };
  for (const stCAS& st : astCas) {
    CAny cl = clDe(st.nType, st.nAvant);
    size_t nTaille = 0;
    cl.Noyau().vnGetTailleValeur(nTaille);
    EXPECT_EQ(st.bIncremente ? cl.Noyau().vnIncremente() : cl.Noyau().vnDecremente(), st.nReponse)
        << st.nType << " " << st.nAvant;
    int64_t nApres = 0;
    std::memcpy(&nApres, cl.Noyau().pGetZone(), nTaille);
    int64_t nAttendu = 0;
    std::memcpy(&nAttendu, &st.nApres, nTaille);
    EXPECT_EQ(nApres, nAttendu) << st.nType << " " << st.nAvant;
  }
  CAny clBooleen = clDe<int32_t>(1, 1);
  EXPECT_EQ(clBooleen.Noyau().vnIncremente(), kCodeNonDisponible);
}

TEST(AnyNombres, RealIncrements) {
  CAny cl = clDe(11, 3.0e38f);
  EXPECT_EQ(cl.Noyau().vnIncremente(), 0);
  EXPECT_TRUE(std::isfinite(cl.Noyau().tLit<float>()));
  cl.Noyau().Ecrit(std::numeric_limits<float>::infinity());
  EXPECT_EQ(cl.Noyau().vnIncremente(), 1);
  cl.Noyau().Ecrit(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(cl.Noyau().vnDecremente(), 1);
  cl.Noyau().Ecrit(-0.5f);
  EXPECT_EQ(cl.Noyau().vnIncremente(), 0);
  EXPECT_EQ(cl.Noyau().tLit<float>(), 0.5f);

  CAny clDouble = clDe(12, std::numeric_limits<double>::max());
  EXPECT_EQ(clDouble.Noyau().vnIncremente(), 0);
  EXPECT_EQ(clDouble.Noyau().vnDecremente(), 0);
}

__int128 nMonnaie(CAny& cl) {
  const stMONNAIE st = stLitMonnaie(cl.Noyau().pGetZone());
  return nValeurMonnaie(st);
}

CAny clMonnaie(__int128 n) {
  unsigned char ab[10];
  {
    stMONNAIE st;
    SetValeurMonnaie(st, n);
    EcritMonnaie(st, ab);
  }
  return clDe(10, ab, sizeof ab);
}

TEST(AnyNombres, CurrencyStepsKeepEveryDigit) {
  // 2^53 + 1 millionths is beyond what a double holds exactly.
  const __int128 nGrand = (static_cast<__int128>(1) << 53) + 1;
  CAny cl = clMonnaie(nGrand);
  EXPECT_EQ(cl.Noyau().vnIncremente(), 0);
  EXPECT_TRUE(nMonnaie(cl) == nGrand + kMicroUnitesParUnite);
  EXPECT_EQ(cl.Noyau().vnDecremente(), 0);
  EXPECT_TRUE(nMonnaie(cl) == nGrand);

  // The carry crosses into the high part, and back.
  const __int128 nBord = (static_cast<__int128>(1) << 64) - 1;
  CAny clBord = clMonnaie(nBord);
  EXPECT_EQ(clBord.Noyau().vnIncremente(), 0);
  EXPECT_TRUE(nMonnaie(clBord) == nBord + kMicroUnitesParUnite);
  CAny clNegatif = clMonnaie(-1);
  EXPECT_FALSE(clNegatif.Noyau().vbPositif());
  EXPECT_EQ(clNegatif.Noyau().vnIncremente(), 0);
  EXPECT_TRUE(nMonnaie(clNegatif) == kMicroUnitesParUnite - 1);
  EXPECT_TRUE(clNegatif.Noyau().vbPositif());

  // Past the 80-bit range: answered, the value kept.
  const __int128 nMax = (static_cast<__int128>(1) << 79) - 1;
  CAny clMax = clMonnaie(nMax - 10);
  EXPECT_EQ(clMax.Noyau().vnIncremente(), 1);
  EXPECT_TRUE(nMonnaie(clMax) == nMax - 10);
  CAny clMin = clMonnaie(-nMax);
  EXPECT_EQ(clMin.Noyau().vnDecremente(), 1);
  EXPECT_TRUE(nMonnaie(clMin) == -nMax);
}

TEST(AnyNombres, SignOfTheSignedNumbers) {
  EXPECT_FALSE(clDe<int8_t>(6, -1).Noyau().vbPositif());
  EXPECT_TRUE(clDe<int16_t>(7, 0).Noyau().vbPositif());
  EXPECT_FALSE(clDe<int64_t>(9, -1).Noyau().vbPositif());
  EXPECT_TRUE(clDe<uint32_t>(4, 0xFFFFFFFF).Noyau().vbPositif());
  EXPECT_FALSE(clDe<double>(12, std::nan("")).Noyau().vbPositif());
  EXPECT_FALSE(clDe<float>(11, -0.5f).Noyau().vbPositif());
}

TEST(AnyNombres, SettingReadsNoMoreThanGiven) {
  CAny cl = clDe<int32_t>(1, -1);
  const unsigned char ab[1] = {1};
  cl.Noyau().vSetDonneeTaille(ab, sizeof ab);
  EXPECT_EQ(cl.Noyau().tLit<int32_t>(), 1);
  CAny clI8 = clDe<int64_t>(9, -1);
  const uint16_t n = 0x1234;
  clI8.Noyau().vSetDonneeTaille(&n, sizeof n);
  EXPECT_EQ(clI8.Noyau().tLit<int64_t>(), 0x1234);
  const int64_t nComplet = 77;
  clI8.Noyau().vSetDonneeTaille(&nComplet, 100);
  EXPECT_EQ(clI8.Noyau().tLit<int64_t>(), 77);
  // Text is not a number's data: it leaves the number as it was.
  clI8.Noyau().vSetChaineA("1");
  clI8.Noyau().vSetChaineW(L"12");
  clI8.Noyau().vSetChaineWTaille(L"12", 2);
  EXPECT_EQ(clI8.Noyau().tLit<int64_t>(), 77);
}

TEST(AnyNombres, CopiesAndReads) {
  CAny cl = clDe<int16_t>(7, -300);
  CAny clCopie(cl);
  int16_t n = 0;
  EXPECT_EQ(clCopie.Noyau().vnGetValeur(&n), 0);
  EXPECT_EQ(n, -300);
  unsigned char ab[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(clCopie.Noyau().vnCopieDonneeSansZero(ab), 0);
  EXPECT_EQ(ab[2], 0xEE);
  // A copy into a value of another type re-types it.
  CAny clCible = clDe<double>(12, 2.5);
  clCible = cl;
  EXPECT_EQ(clCible.nGetType(), 7);
  EXPECT_EQ(clCible.Noyau().tLit<int16_t>(), -300);
}

}  // namespace
