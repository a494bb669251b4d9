#include "base/value/any_dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/value/any.h"

namespace {

TEST(AnyDates, NormalisedDigitForms) {
  struct stCAS {
    const char* pszSource;
    int32_t nLargeur;
    const char* pszAttendu;
  };
  const stCAS astCas[] = {
      {"0000", 9, "000000000"},     {"12:34:56", 9, "123456000"}, {"12:34", 9, "123400000"},
      {"12:34:56.789", 9, "123456789"}, {"12:34:56.7", 9, "123456700"}, {"12:34:56.78912", 9, "123456789"},
      {"2024-03-05", 8, "2024-03-"}, {"12345678901", 9, "123456789"}, {"", 4, "0000"},
      {"1234", 12, "123400000"},
  };
  for (const stCAS& st : astCas) {
    char ac[16];
    NormaliseTexteHeure(st.pszSource, -1, st.nLargeur, ac);
    EXPECT_STREQ(ac, st.pszAttendu) << st.pszSource;
  }
  // Across widths the dashes of a date go too.
  wchar_t acW[16];
  NormaliseTexteHeure("2024-03-05", -1, 8, acW);
  EXPECT_EQ(std::wstring(acW), L"20240305");
  char acA[16];
  NormaliseTexteHeure(L"2024-03-05", -1, 8, acA);
  EXPECT_STREQ(acA, "20240305");
  NormaliseTexteHeure(L"08:15", 5, 9, acA);
  EXPECT_STREQ(acA, "081500000");
}

TEST(AnyDates, InitialTextsAndSizes) {
  struct stCAS {
    uint16_t nType;
    const char* pszInitial;
    size_t nValeur, nDonnee, nSansZero;
  };
  const stCAS astCas[] = {
      {128, "", 8, 9, 8}, {24, "", 32, 36, 32}, {129, "000000000", 9, 10, 9}, {25, "000000000", 36, 40, 36}};
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nType);
    std::string s;
    if (const char* psz = nullptr; cl.Noyau().vnGetChaineA(psz) == 0) {
      s = psz;
    } else {
      const wchar_t* pszW = nullptr;
      ASSERT_EQ(cl.Noyau().vnGetChaineW(pszW), 0);
      for (const wchar_t* p = pszW; *p != 0; ++p) s += static_cast<char>(*p);
    }
    EXPECT_EQ(s, st.pszInitial) << st.nType;
    size_t n[3] = {};
    cl.Noyau().vnGetTailleValeur(n[0]);
    cl.Noyau().vnGetTailleDonnee(n[1]);
    cl.Noyau().vnGetTailleDonneeSansZero(n[2]);
    EXPECT_EQ(n[0], st.nValeur) << st.nType;
    EXPECT_EQ(n[1], st.nDonnee) << st.nType;
    EXPECT_EQ(n[2], st.nSansZero) << st.nType;
    int32_t nLongueur = 0;
    EXPECT_EQ(cl.Noyau().vnGetLongueur(nLongueur), kCodeNonDisponible);
  }
}

TEST(AnyDates, SettingCutsToTheWidthAndNeverPads) {
  CAny cl;
  cl.ChangeType(128);
  cl.Noyau().vSetDonnee("2024030512");
  const char* psz = nullptr;
  cl.Noyau().vnGetChaineA(psz);
  EXPECT_STREQ(psz, "20240305");
  cl.Noyau().vSetDonnee("2024");
  cl.Noyau().vnGetChaineA(psz);
  EXPECT_STREQ(psz, "2024");

  CAny clW;
  clW.ChangeType(25);
  clW.Noyau().vSetChaineA("1234567890");
  const wchar_t* pszW = nullptr;
  clW.Noyau().vnGetChaineW(pszW);
  EXPECT_EQ(std::wstring(pszW), L"123456789");
  clW.Noyau().vSetChaineATaille("0815xx", 4);
  clW.Noyau().vnGetChaineW(pszW);
  EXPECT_EQ(std::wstring(pszW), L"0815");

  CAny clA;
  clA.ChangeType(129);
  clA.Noyau().vSetChaineW(L"235959999123");
  clA.Noyau().vnGetChaineA(psz);
  EXPECT_STREQ(psz, "235959999");
}

TEST(AnyDates, CopiesWriteExactlyTheSizeTheyReport) {
  struct stCAS {
    uint16_t nType;
    const wchar_t* pszTexte;
  };
  const stCAS astCas[] = {{128, L"20240305"}, {24, L"20240305"}, {129, L"1234"}, {25, L"1234"}, {129, L"123456789"}};
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nType);
    cl.Noyau().vSetChaineW(st.pszTexte);
    size_t nSansZero = 0, nDonnee = 0;
    cl.Noyau().vnGetTailleDonneeSansZero(nSansZero);
    cl.Noyau().vnGetTailleDonnee(nDonnee);
    unsigned char ab[64];
    std::memset(ab, 0xAB, sizeof ab);
    EXPECT_EQ(cl.Noyau().vnCopieDonneeSansZero(ab), 0);
    for (size_t i = nSansZero; i < sizeof ab; ++i) ASSERT_EQ(ab[i], 0xAB) << st.nType << " at " << i;
    std::memset(ab, 0xAB, sizeof ab);
    EXPECT_EQ(cl.Noyau().vnCopieDonnee(ab), 0);
    for (size_t i = nDonnee; i < sizeof ab; ++i) ASSERT_EQ(ab[i], 0xAB) << st.nType << " at " << i;
    std::memset(ab, 0xAB, sizeof ab);
    size_t nValeur = 0;
    cl.Noyau().vnGetTailleValeur(nValeur);
    EXPECT_EQ(cl.Noyau().vnGetValeur(ab), 0);
    for (size_t i = nValeur; i < sizeof ab; ++i) ASSERT_EQ(ab[i], 0xAB) << st.nType << " at " << i;
  }
}

TEST(AnyDates, CopyIntoAnotherTypeStartsFromTheInitialText) {
  CAny cl;
  cl.ChangeType(129);
  cl.Noyau().vSetDonnee("1200");
  CAny clCible;
  clCible.ChangeType(8);
  clCible = cl;
  EXPECT_EQ(clCible.nGetType(), 129);
  const char* psz = nullptr;
  clCible.Noyau().vnGetChaineA(psz);
  EXPECT_STREQ(psz, "1200");
}

}  // namespace
