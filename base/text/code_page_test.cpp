#include "base/text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "base/text/cp1252.h"
#include "base/text/number_text.h"

namespace {

// What the C library's converter makes of one byte, or -1 when it refuses it.
int32_t nCaractereIconv(const char* pszPage, uint8_t b) {
  iconv_t cd = iconv_open("UTF-32LE", pszPage);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char cEntree = static_cast<char>(b);
  char* pEntree = &cEntree;
  size_t nEntree = 1;
  uint32_t c = 0;
  char* pSortie = reinterpret_cast<char*>(&c);
  size_t nSortie = 4;
  const size_t n = iconv(cd, &pEntree, &nEntree, &pSortie, &nSortie);
  iconv_close(cd);
  return n == static_cast<size_t>(-1) || nSortie != 0 ? -1 : static_cast<int32_t>(c);
}

TEST(CodePage, LatinTableAgreesWithIconvOnEveryByte) {
  for (int32_t nPage : {0, 1252}) {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      wchar_t w = 0;
      ASSERT_EQ(nMultiByteToWideChar(nPage, 0, &c, 1, &w, 1), 1);
      const int32_t nIconv = nCaractereIconv("CP1252", static_cast<uint8_t>(b));
      // The five bytes the code page leaves undefined stand for themselves.
      EXPECT_EQ(static_cast<int32_t>(w), nIconv >= 0 ? nIconv : b) << b;
      char cRetour = 0;
      const bool bDefini = nIconv >= 0;
      bool bDefaut = false;
      ASSERT_EQ(nWideCharToMultiByte(nPage, 0, &w, 1, &cRetour, 1, nullptr, &bDefaut), 1);
      EXPECT_EQ(bDefaut, !bDefini) << b;
      if (bDefini) {
        EXPECT_EQ(static_cast<uint8_t>(cRetour), b);
      }
    }
  }
}

TEST(CodePage, OtherCodePagesAgreeWithIconvOnEveryByte) {
  for (int32_t nPage : {437, 850, 866, 1250, 1251, 1253, 28591, 28605, 20866, 1047}) {
    const char* pszNom = pGetDescCodePage(nPage)->pszIconv;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const int32_t nIconv = nCaractereIconv(pszNom, static_cast<uint8_t>(b));
      wchar_t w = 0;
      const int32_t n = nMultiByteToWideChar(nPage, kMBErreurSurInvalide, &c, 1, &w, 1);
      if (nIconv < 0) {
        EXPECT_EQ(n, 0) << nPage << " " << b;
        EXPECT_EQ(nMultiByteToWideChar(nPage, 0, &c, 1, &w, 1), 0);  // skipped, nothing written
        continue;
      }
      ASSERT_EQ(n, 1) << nPage << " " << b;
      EXPECT_EQ(static_cast<int32_t>(w), nIconv);
      EXPECT_EQ(nMultiByteToWideChar(nPage, 0, &c, 1, nullptr, 0), 1);
      char cRetour = 0;
      ASSERT_EQ(nWideCharToMultiByte(nPage, 0, &w, 1, &cRetour, 1, nullptr, nullptr), 1);
      EXPECT_EQ(static_cast<uint8_t>(cRetour), b) << nPage;
    }
  }
}

TEST(CodePage, LatinEdges) {
  char a[4];
  bool bDefaut = false;
  const wchar_t kEuro = 0x20AC, k100 = 0x100;
  ASSERT_EQ(nWideCharToMultiByte(1252, 0, &kEuro, 1, a, 4, nullptr, &bDefaut), 1);
  EXPECT_EQ(static_cast<uint8_t>(a[0]), 0x80);
  EXPECT_FALSE(bDefaut);
  ASSERT_EQ(nWideCharToMultiByte(1252, 0, &k100, 1, a, 4, nullptr, &bDefaut), 1);
  EXPECT_EQ(a[0], '?');
  EXPECT_TRUE(bDefaut);
  EXPECT_EQ(nWideCharToMultiByte(1252, 0, L"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  uint8_t b;
  EXPECT_FALSE(bCaractereVersCP1252(0x81, &b));
  EXPECT_EQ(cCP1252VersUnicode(0x80), 0x20AC);
}

TEST(CodePage, IconvReplacementsAndCounts) {
  const wchar_t sz[] = L"a\x0100z\x4E2D";
  bool bDefaut = false;
  // Code page 1251 has neither U+0100 nor U+4E2D.
  EXPECT_EQ(nWideCharToMultiByte(1251, 0, sz, 4, nullptr, 0, "<>", &bDefaut), 6);
  EXPECT_TRUE(bDefaut);
  char a[8] = {};
  EXPECT_EQ(nWideCharToMultiByte(1251, 0, sz, 4, a, 8, "<>", nullptr), 6);
  EXPECT_EQ(std::string(a, 6), "a<>z<>");
  EXPECT_EQ(nWideCharToMultiByte(1251, 0, sz, 0, a, 8, nullptr, nullptr), 0);
  // A stateful code page ends back in its initial state.
  const wchar_t szJapon[] = L"\x65E5x";
  const int32_t n = nWideCharToMultiByte(50220, 0, szJapon, 2, nullptr, 0, nullptr, nullptr);
  char aJapon[16] = {};
  ASSERT_EQ(nWideCharToMultiByte(50220, 0, szJapon, 2, aJapon, sizeof aJapon, nullptr, nullptr), n);
  EXPECT_EQ(std::string(aJapon, static_cast<size_t>(n)), "\x1B$BF|\x1B(Bx");
}

TEST(CodePage, InvalidMultiByteInput) {
  const char aInvalide[] = {'a', '\x81', '\x20', 'b'};  // 0x81 0x20 is no Shift-JIS pair
  wchar_t w[8];
  EXPECT_EQ(nMultiByteToWideChar(932, kMBErreurSurInvalide, aInvalide, 4, w, 8), 0);
  // Without the flag the invalid input is skipped and the rest converted,
  // although the ignoring converter reports a failure.
  const int32_t n = nMultiByteToWideChar(932, 0, aInvalide, 4, w, 8);
  ASSERT_GE(n, 2);
  EXPECT_EQ(w[0], L'a');
  EXPECT_EQ(w[n - 1], L'b');
  EXPECT_EQ(nMultiByteToWideChar(932, 0, aInvalide, 4, nullptr, 0), n);
  // A long text counted in pieces.
  std::string sLong(1000, 'x');
  EXPECT_EQ(nMultiByteToWideChar(1251, 0, sLong.data(), 1000, nullptr, 0), 1000);
  // A lead byte cut off at the end is dropped without the flag, fails with it.
  EXPECT_EQ(nMultiByteToWideChar(932, 0, "a\x93", 2, w, 8), 1);
  EXPECT_EQ(nMultiByteToWideChar(932, kMBErreurSurInvalide, "a\x93", 2, w, 8), 0);
}

TEST(CodePage, Descriptors) {
  EXPECT_STREQ(pGetDescCodePage(1361)->pszIconvAlternatif, "JOHAB");
  EXPECT_STREQ(pGetDescCodePage(1)->pszIconv, "CP437");
  EXPECT_STREQ(pGetDescCodePage(12345)->pszNom, L"?");
  EXPECT_EQ(pGetDescCodePage(65001)->nJeuCaracteres, 65001);
}

TEST(NumberText, RadixAndSign) {
  wchar_t w[80];
  EXPECT_STREQ(pszI64ToW(INT64_MIN, w, 10), L"-9223372036854775808");
  EXPECT_STREQ(pszUI64ToW(UINT64_MAX, w, 2), std::wstring(64, L'1').c_str());
  EXPECT_STREQ(pszItoW(-35, w, 36), L"-z");
  char a[40];
  EXPECT_STREQ(pszItoA(255, a, 16), "ff");
  EXPECT_STREQ(pszItoA(INT32_MIN, a, 10), "-2147483648");
  int32_t nChiffres = 0;
  EXPECT_EQ(nHexVersEntierA("1fz", &nChiffres), 31u);
  EXPECT_EQ(nChiffres, 2);
}

}  // namespace
