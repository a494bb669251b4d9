#include "base/value/any_dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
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

// The bytes of a digit text in the value's width of character: the text,
// then zeros up to nUnites characters.
std::string sOctets(const wchar_t* pszTexte, bool bLarge, size_t nUnites) {
  std::string s;
  for (size_t i = 0; i < nUnites; ++i) {
    const wchar_t c = i < std::wcslen(pszTexte) ? pszTexte[i] : 0;
    if (bLarge) {
      s.append(reinterpret_cast<const char*>(&c), sizeof c);
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

TEST(AnyDates, CopiesWriteExactlyTheTextInTheSizeTheyReport) {
  struct stCAS {
    uint16_t nType;
    const wchar_t* pszTexte;
  };
  const stCAS astCas[] = {{128, L"20240305"}, {24, L"20240305"}, {129, L"1234"}, {25, L"1234"}, {129, L"123456789"}};
  for (const stCAS& st : astCas) {
    const bool bLarge = st.nType == 24 || st.nType == 25;
    const bool bDate = st.nType == 24 || st.nType == 128;
    const size_t nLargeur = bDate ? 8 : 9;
    const size_t nTexte = std::wcslen(st.pszTexte);
    const size_t nUnite = bLarge ? sizeof(wchar_t) : 1;
    CAny cl;
    cl.ChangeType(st.nType);
    cl.Noyau().vSetChaineW(st.pszTexte);
    size_t nSansZero = 0, nDonnee = 0, nValeur = 0;
    cl.Noyau().vnGetTailleDonneeSansZero(nSansZero);
    cl.Noyau().vnGetTailleDonnee(nDonnee);
    cl.Noyau().vnGetTailleValeur(nValeur);
    // Each copy: the text it holds, within the size it reports, and nothing
    // beyond the text.
    const struct {
      int32_t (CAny_Intern::*pfn)(void*);
      size_t nTaille;
      std::string sAttendu;
    } astCopies[] = {
        {&CAny_Intern::vnCopieDonneeSansZero, nSansZero, sOctets(st.pszTexte, bLarge, bDate ? nLargeur : nTexte)},
        {&CAny_Intern::vnCopieDonnee, nDonnee, sOctets(st.pszTexte, bLarge, nTexte + 1)},
        {&CAny_Intern::vnGetValeur, nValeur, sOctets(st.pszTexte, bLarge, nLargeur)},
    };
    for (const auto& c : astCopies) {
      unsigned char ab[64];
      std::memset(ab, 0xAB, sizeof ab);
      EXPECT_EQ((cl.Noyau().*c.pfn)(ab), 0);
      EXPECT_LE(c.sAttendu.size(), c.nTaille) << st.nType;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(ab), c.sAttendu.size()), c.sAttendu) << st.nType;
      for (size_t i = c.sAttendu.size(); i < sizeof ab; ++i) ASSERT_EQ(ab[i], 0xAB) << st.nType << " at " << i;
      EXPECT_EQ(c.sAttendu.size() % nUnite, 0u);
    }
  }
}

// A copy replaces the target's type and content whole: a target of another
// type, or of the same type holding a longer text, keeps nothing of its own
// payload, of its type's initial text or of the former text; the copy is
// not padded to the width.
TEST(AnyDates, CopyIntoAnotherValueHoldsExactlyTheSourceText) {
  const struct {
    uint16_t nType;
    const wchar_t* pszTexte;
  } astCas[] = {{129, L"12"}, {25, L"12"}, {128, L"2024"}, {24, L"2024"}};
  for (const auto& st : astCas) {
    const bool bLarge = st.nType == 24 || st.nType == 25;
    const size_t nLargeur = st.nType == 24 || st.nType == 128 ? 8 : 9;
    CAny cl;
    cl.ChangeType(st.nType);
    cl.Noyau().vSetChaineW(st.pszTexte);

    CAny clEntier;
    clEntier.ChangeType(9);
    clEntier.Noyau().Ecrit<int64_t>(0x3939393939393939);  // "99999999" in its bytes
    CAny clMemeType;
    clMemeType.ChangeType(st.nType);
    clMemeType.Noyau().vSetChaineW(L"999999999");
    CAny clTexte;
    clTexte.ChangeType(16);
    clTexte.Noyau().vSetChaineW(L"999999999");
    for (CAny* pclCible : {&clEntier, &clMemeType, &clTexte}) {
      *pclCible = cl;
      EXPECT_EQ(pclCible->nGetType(), st.nType);
      unsigned char ab[64] = {};
      EXPECT_EQ(pclCible->Noyau().vnGetValeur(ab), 0);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(ab), nLargeur * (bLarge ? sizeof(wchar_t) : 1)),
                sOctets(st.pszTexte, bLarge, nLargeur))
          << st.nType;
    }
  }
}

}  // namespace
