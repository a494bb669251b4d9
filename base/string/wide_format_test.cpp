#include "base/string/wide_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <string>
#include <vector>

namespace {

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
  const int32_t n = nFormateTexteV(nullptr, 0, pszFormat, args);
  const int32_t nEstime = nCalculeTailleFormatW(pszFormat, argsEstime);
  std::wstring s;
  if (n >= 0) {
    EXPECT_LE(n, nEstime) << pszFormat;
    std::vector<wchar_t> tampon(static_cast<size_t>(n) + 1);
    EXPECT_EQ(nFormateTexteV(tampon.data(), n + 1, pszFormat, argsCopie), n);
    s.assign(tampon.data());
  } else {
    s = L"<erreur>";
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

TEST(WideFormat, EveryWriteIsBounded) {
  wchar_t a[8];
  for (int i = 0; i < 8; ++i) a[i] = L'#';
  EXPECT_EQ(nFormateTexte(a, 5, L"%s-%d", L"abcdef", 12345), 12);
  EXPECT_EQ(std::wstring(a), L"abcd");
  EXPECT_EQ(a[5], L'#');
  EXPECT_EQ(nFormateTexte(a, 0, L"%.300f", 1e300), 301 + 1 + 300);
  EXPECT_EQ(a[0], L'a');
  EXPECT_EQ(nFormateTexte(a, 4, L"%.300f", 1e300), 602);
  EXPECT_EQ(std::wstring(a), L"100");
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
