#include "engine/base/text/chaine_kq.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "base/error/result_codes.h"
#include "base/value/value_test_vm.h"

namespace {

class ChaineKQ : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle()); }
};

// A refusal of the memory service becomes std::bad_alloc; the string keeps
// its value.
TEST_F(ChaineKQ, OutOfMemoryThrows) {
  CXYStringKQ<wchar_t> s(L"abc");
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(s.nAjoute(std::wstring(100, L'x').c_str()), std::bad_alloc);
  EXPECT_STREQ(s.pszGet(), L"abc");
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(CXYStringKQ<char>("abc", 3), std::bad_alloc);
  CXYStringKQ<char> sA;
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(nChaineADepuisW(sA, L"abc", 3, 1252, 0), std::bad_alloc);
  EXPECT_EQ(s.nAjouteCaractere(L'd'), 0);
  EXPECT_STREQ(s.pszGet(), L"abcd");
  EXPECT_EQ(nVerifieChaineKQ(kCodeTropLong), kCodeTropLong);

  // The left part of a shared text needs a copy of its own.
  CXYStringKQ<wchar_t> sGauche;
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(sGauche.AffecteGauche(s, 2), std::bad_alloc);
  sGauche.AffecteGauche(s, 2);
  EXPECT_STREQ(sGauche.pszGet(), L"ab");
  EXPECT_STREQ(s.pszGet(), L"abcd");
}

TEST_F(ChaineKQ, ConversionsIntoStrings) {
  CXYString<wchar_t> sW;
  CXYString<char> sA;
  EXPECT_EQ(nChaineWDepuisUTF8(sW, "caf\xC3\xA9!", 5), 0);
  EXPECT_STREQ(sW.pszGet(), L"caf\u00e9");
  EXPECT_EQ(nChaineUTF8DepuisW(sA, L"\u00e9t\u00e9", -1), 0);
  EXPECT_EQ(std::string(sA.pszGet()), "\xC3\xA9t\xC3\xA9");

  const char16_t szU16[] = u"a\U0001F600b";
  EXPECT_EQ(nChaineWDepuisUTF16(sW, szU16, -1), 0);
  EXPECT_EQ(sW.nLongueur(), 3);
  EXPECT_EQ(sW.pszGet()[1], static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(nChaineADepuisUTF16(sA, u"\u00e9x", 2, 1252), 0);
  EXPECT_EQ(std::string(sA.pszGet()), "\xE9x");

  EXPECT_EQ(nChaineWDepuisA(sW, "\xE9", -1, 1252), 0);
  EXPECT_STREQ(sW.pszGet(), L"\u00e9");
  EXPECT_EQ(nChaineWDepuisA(sW, "\x80", 1, -1), 0) << "the process code page is the stand-in's 1252";
  EXPECT_STREQ(sW.pszGet(), L"\u20ac");

  EXPECT_EQ(nRecodeUTF8(sA, "\xC3\xA9t", -1, 1252), 0);
  EXPECT_EQ(std::string(sA.pszGet()), "\xE9t");
  EXPECT_EQ(nRecodeUTF8(sA, "\xC3\xA9t", 2, 65001), 0);
  EXPECT_EQ(std::string(sA.pszGet()), "\xC3\xA9") << "a plain copy, even of a cut sequence";
}

// Empty texts give empty strings, not 105.
TEST_F(ChaineKQ, EmptyAndUnconvertibleTexts) {
  CXYString<wchar_t> sW(L"old");
  CXYString<char> sA("old");
  struct Cas {
    int32_t nCode;
    int32_t nAttendu;
  } const aCas[] = {
      {nChaineWDepuisUTF8(sW, "", -1), 0},
      {nChaineUTF8DepuisW(sA, nullptr, 5), 0},
      {nChaineWDepuisUTF16(sW, u"", -1), 0},
      {nRecodeUTF8(sA, "", -1, 1252), 0},
  };
  for (size_t i = 0; i < sizeof aCas / sizeof aCas[0]; ++i) EXPECT_EQ(aCas[i].nCode, aCas[i].nAttendu) << i;
  EXPECT_TRUE(sW.bVide());
  EXPECT_TRUE(sA.bVide());
}

}  // namespace
