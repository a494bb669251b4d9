#include "base/format/wide_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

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

TEST(FormateTexte, EightBitTextIsLatin) {
  wchar_t* psz = nullptr;
  EXPECT_EQ(nAlloue(&psz, L"a%Sb%c", "\xE9\xFF\x80", 0x20AC), 6);
  EXPECT_STREQ(psz, L"a\xE9\xFF\x20AC" L"b\x20AC");
  std::free(psz);
  // A failure that a larger buffer cannot mend stops at once.
  psz = nullptr;
  EXPECT_EQ(nAlloue(&psz, L"%1$d %d", 1, 2), -1);
  EXPECT_EQ(psz, nullptr);
}

int32_t nTaille(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nCalculeTailleFormatW(pszFormat, args);
  va_end(args);
  return n;
}

int32_t nTailleA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nCalculeTailleFormatA(pszFormat, args);
  va_end(args);
  return n;
}

// Formats into an exactly measured heap buffer (so that the address
// sanitizer sees any write past it) and checks that the estimate bounds it.
std::wstring Formate(const wchar_t* pszFormat, ...) {
  va_list args, argsCopie, argsEstime;
  va_start(args, pszFormat);
  va_copy(argsCopie, args);
  va_copy(argsEstime, args);
  // A heap buffer of exactly the estimate: a write past it would show.
  const int32_t nEstime = nCalculeTailleFormatW(pszFormat, argsEstime);
  std::vector<wchar_t> tampon(static_cast<size_t>(nEstime) + 1);
  const int n = nFormateTexteV(tampon.data(), tampon.size(), pszFormat, argsCopie);
  std::wstring s = n >= 0 ? std::wstring(tampon.data()) : L"<erreur>";
  if (n >= 0) {
    EXPECT_EQ(static_cast<size_t>(n), s.size());
  }
  va_end(args);
  va_end(argsCopie);
  va_end(argsEstime);
  return s;
}

TEST(WideFormat, DesktopMeaningOfStringLetters) {
  EXPECT_EQ(Formate(L"%s|%S|%ls|%hs|%lS|%hS", L"large", "etroit", L"l", "h", L"lS", "hS"), L"large|etroit|l|h|lS|hS");
  EXPECT_EQ(Formate(L"%c%C%lc%hc", L'\x20AC', '\x80', L'b', 'c'), L"\x20AC\x20AC" L"bc");
  EXPECT_EQ(Formate(L"[%-6s][%6.2s][%.1S]", L"ab", L"xyz", "qr"), L"[ab    ][    xy][q]");
  EXPECT_EQ(Formate(L"%s %S", nullptr, nullptr), L"(null) (null)");
  EXPECT_EQ(Formate(L"100%% %5%|"), L"100%     %|");
}

TEST(WideFormat, NumbersAndFlags) {
  EXPECT_EQ(Formate(L"%d %5i %-5d| %+d %05d %x %#X %o", 42, -7, 3, 9, -12, 255, 255, 8), L"42    -7 3    | +9 -0012 ff 0XFF 10");
  EXPECT_EQ(Formate(L"%lld %I64d %llu %zu %hhd %hd", LLONG_MIN, 5LL, ULLONG_MAX, size_t{7}, 300, 70000),
            L"-9223372036854775808 5 18446744073709551615 7 44 4464");
  EXPECT_EQ(Formate(L"%.2f %e %g %Lf", 3.14159, 1.5, 0.0001, 2.5L), L"3.14 1.500000e+00 0.0001 2.500000");
  EXPECT_EQ(Formate(L"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25), L"   1|2  |2.2");
  EXPECT_EQ(Formate(L"%*d|", -3, 5), L"5  |");
}

TEST(WideFormat, PositionalArguments) {
  EXPECT_EQ(Formate(L"%2$s %1$d %2$s", 7, L"x"), L"x 7 x");
  EXPECT_EQ(Formate(L"%1$*2$d|", 5, 3), L"  5|");
  // Digits without "$" stay a width.
  EXPECT_EQ(Formate(L"%3d", 1), L"  1");
  EXPECT_EQ(Formate(L"%1$d %d", 1, 2), L"<erreur>");
  EXPECT_EQ(Formate(L"%3$d", 1, 2, 3), L"<erreur>");  // the type of the first two is unknown
}

TEST(WideFormat, LongNumbersAreCutAtTheBuffer) {
  wchar_t a[8];
  for (int i = 0; i < 8; ++i) a[i] = L'#';
  EXPECT_EQ(nFormateTexteN(a, 4, L"%.300f", 1e300), -1);
  EXPECT_EQ(std::wstring(a), L"100");
  EXPECT_EQ(a[4], L'#');
  // An incomplete conversion at the end and %n produce nothing.
  int nEcrit = 77;
  EXPECT_EQ(Formate(L"a%n%", &nEcrit), L"a");
  EXPECT_EQ(nEcrit, 77);
}

TEST(WideFormat, EstimateIsAnUpperBound) {
  EXPECT_EQ(nTaille(L"%5.2f", 1.0), 512);
  EXPECT_EQ(nTaille(L"%-40s", L"abc"), 40);
  EXPECT_EQ(nTaille(L"%.2s", L"abcdefghij"), 2);
  EXPECT_EQ(nTaille(L"ab%%c"), 4);
  EXPECT_EQ(nTaille(L"%s", nullptr), 6);
  EXPECT_EQ(nTaille(L"%S", "abc"), 3);
  EXPECT_EQ(nTailleA("%s|%S", "abc", L"de"), 6);
  // Cases where the formatted text is long: the estimate still holds.
  Formate(L"%.300f", 1e300);
  Formate(L"%f", -1.7976931348623157e308);
  Formate(L"%Lf", 1e4000L);
  Formate(L"%-40.2s|%.30d|%#.30x", L"abc", -5, 5u);
  Formate(L"%2000d", 1);
}

}  // namespace
