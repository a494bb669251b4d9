#include "base/format/wide_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

int nAlloue(wchar_t** pp, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = nFormateTexteAlloue(pp, pszFormat, args);
  va_end(args);
  return n;
}

TEST(FormateTexte, TextConversionsHaveTheDesktopMeaning) {
  wchar_t sz[64];
  EXPECT_EQ(nFormateTexte(sz, L"<%s>", L"large"), 7);
  EXPECT_STREQ(sz, L"<large>");
  EXPECT_EQ(nFormateTexte(sz, L"<%S|%hs|%ls>", "etroit", "court", L"long"), 19);
  EXPECT_STREQ(sz, L"<etroit|court|long>");
}

TEST(FormateTexte, WholeConversionIsReadBeforeItsLetter) {
  wchar_t sz[64];
  // Width, precision, flags and positions around the text conversions.
  EXPECT_EQ(nFormateTexte(sz, L"[%-6s][%6.2s]", L"ab", L"xyz"), 16);
  EXPECT_STREQ(sz, L"[ab    ][    xy]");
  EXPECT_GE(nFormateTexte(sz, L"%2$s %1$S", "un", L"deux"), 0);
  EXPECT_STREQ(sz, L"deux un");
  EXPECT_GE(nFormateTexte(sz, L"%*s|%.*S", 4, L"a", 2, "bcd"), 0);
  EXPECT_STREQ(sz, L"   a|bc");
  // Digits not followed by "$" are a width, even when they look like a position.
  EXPECT_GE(nFormateTexte(sz, L"%3s", L"x"), 0);
  EXPECT_STREQ(sz, L"  x");
  EXPECT_GE(nFormateTexte(sz, L"%05d %lld %x %%s %c", 42, 1LL << 40, 255, 'z'), 0);
  EXPECT_STREQ(sz, L"00042 1099511627776 ff %s z");
  EXPECT_GE(nFormateTexte(sz, L"%.3f %hhd", 1.5, 300), 0);
  EXPECT_STREQ(sz, L"1.500 44");
}

TEST(FormateTexte, EveryWriteIsBounded) {
  wchar_t sz[8];
  for (wchar_t& c : sz) c = L'#';
  errno = 0;
  EXPECT_EQ(nFormateTexteN(sz, 6, L"%s", L"0123456789"), -1);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(sz, L"01234");
  EXPECT_EQ(sz[6], L'#');
  EXPECT_EQ(nFormateTexteN(sz, 0, L"x"), -1);
  EXPECT_EQ(nFormateTexteN(sz, 6, L"%s", L"01234"), 5);
  // A long format goes through an allocated rewrite.
  const std::wstring format(1000, L'a');
  wchar_t szGrand[1100];
  EXPECT_EQ(nFormateTexte(szGrand, (format + L"%s").c_str(), L"b"), 1001);
  EXPECT_EQ(szGrand[1000], L'b');
}

TEST(FormateTexte, AllocatedBufferGrowsUntilTheTextFits) {
  wchar_t* psz = nullptr;
  const std::wstring long_texte(100000, L'x');
  EXPECT_EQ(nAlloue(&psz, L"%s!", long_texte.c_str()), 100001);
  EXPECT_EQ(std::wstring(psz), long_texte + L"!");
  // The buffer is reused for the next text.
  EXPECT_EQ(nAlloue(&psz, L"%d", 7), 1);
  EXPECT_STREQ(psz, L"7");
  std::free(psz);
}

TEST(FormateTexte, InvalidEightBitTextGivesTheFormat) {
  wchar_t* psz = nullptr;
  EXPECT_EQ(nAlloue(&psz, L"a%Sb", "\xE9\xFF"), 4);
  EXPECT_STREQ(psz, L"a%Sb");
  std::free(psz);
  // A failure that a larger buffer cannot mend stops at once.
  psz = nullptr;
  EXPECT_EQ(nAlloue(&psz, L"%c", 0x20AC), -1);
  EXPECT_EQ(psz, nullptr);
}

}  // namespace
