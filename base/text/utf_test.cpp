#include "base/text/utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One code point of every scalar class, the edges of each class included.
const std::vector<wchar_t> kEchantillons = {0x0,     0x41,    0x7F,    0x80,     0x7FF,    0x800,    0xFFFD,
                                            0xFFFF,  0x10000, 0x1F600, 0x10FFFF, 0xD800,   0xDBFF,   0xDC00,
                                            0xDFFF,  0xE9,    0x20AC,  0x4E2D,   0x10437};

TEST(UTF, EveryScalarClassRoundTripsThroughUTF8) {
  for (const wchar_t c : kEchantillons) {
    char aOctets[8];
    const int32_t n = nUTF32VersUTF8(aOctets, sizeof aOctets, &c, 1);
    ASSERT_EQ(n, nTailleUTF8(&c, 1)) << std::hex << static_cast<uint32_t>(c);
    wchar_t cRelu = 0;
    ASSERT_EQ(nUTF8VersUTF32(&cRelu, 1, aOctets, n), 1);
    EXPECT_EQ(cRelu, c) << std::hex << static_cast<uint32_t>(c);
  }
}

TEST(UTF, EveryScalarClassRoundTripsThroughUTF16) {
  for (const wchar_t c : kEchantillons) {
    // Lone surrogates are one unit each and read back as themselves.
    char16_t aUnites[2];
    const int32_t n = nUTF32VersUTF16(&c, 1, aUnites, 2);
    ASSERT_EQ(n, c >= 0x10000 ? 2 : 1);
    EXPECT_EQ(nUTF32VersUTF16(&c, 1, nullptr, 0), n);
    wchar_t cRelu = 0;
    ASSERT_EQ(nUTF16VersUTF32(aUnites, n, &cRelu, 1), 1);
    EXPECT_EQ(cRelu, c);
    char aOctets[8];
    const int32_t nOctets = nUTF16VersUTF8(aUnites, n, aOctets, sizeof aOctets);
    EXPECT_EQ(nOctets, nTailleUTF8(&c, 1));
    EXPECT_EQ(nUTF16VersUTF8(aUnites, n, nullptr, 0), nOctets);
  }
}

TEST(UTF, EncodeEdges) {
  char a[5];
  EXPECT_EQ(nEncodeCaractereUTF8(0x20AC, a), 3);
  EXPECT_EQ(std::memcmp(a, "\xE2\x82\xAC\0", 4), 0);
  EXPECT_EQ(nEncodeCaractereUTF8(0x110000, a), 1);
  EXPECT_STREQ(a, "?");
  const wchar_t c = 0x110000;
  EXPECT_EQ(nTailleUTF8(&c, 1), 1);
  char16_t u[2];
  ASSERT_EQ(nUTF32VersUTF16(&c, 1, u, 2), 1);
  EXPECT_EQ(u[0], u'?');
}

struct stCasDecodage {
  const char* pszOctets;
  int32_t nOctets;
  uint32_t nAttendu;
  int32_t nAvance;
};

TEST(UTF, DecodingMalformedInputStaysInsideTheBuffer) {
  const stCasDecodage kCas[] = {
      {"\xF0\x9F\x98\x80", 4, 0x1F600, 4},
      {"\xC3\x00", 2, 3, 1},          // a zero byte ends the sequence early
      {"\x80", 1, '?', 1},            // continuation byte in first place
      {"\xC0\x80", 2, 0, 2},          // overlong forms are taken at their value
      {"\xE0\x80\xAF", 3, 0x2F, 3},
      {"\xED\xA0\x80", 3, 0xD800, 3}, // encoded surrogate
  };
  for (const auto& cas : kCas) {
    // Copies in exactly-sized heap blocks, so that any read past the end is
    // caught by the address sanitizer.
    char* p = static_cast<char*>(std::malloc(static_cast<size_t>(cas.nOctets)));
    std::memcpy(p, cas.pszOctets, static_cast<size_t>(cas.nOctets));
    const char* pCurseur = p;
    int64_t nRestant = cas.nOctets;
    EXPECT_EQ(nDecodeCaractereUTF8N(pCurseur, nRestant), cas.nAttendu);
    EXPECT_EQ(pCurseur - p, cas.nAvance);
    std::free(p);
  }
}

TEST(UTF, TruncatedSequences) {
  for (int32_t nCoupe = 1; nCoupe < 4; ++nCoupe) {
    char* p = static_cast<char*>(std::malloc(static_cast<size_t>(nCoupe)));
    std::memcpy(p, "\xF0\x9F\x98\x80", static_cast<size_t>(nCoupe));
    const char* pCurseur = p;
    int64_t nRestant = nCoupe;
    EXPECT_EQ(nDecodeCaractereUTF8N(pCurseur, nRestant), uint32_t{'?'});
    EXPECT_EQ(nRestant, 0);
    EXPECT_EQ(pCurseur, p);
    wchar_t a[4];
    EXPECT_EQ(nUTF8VersUTF32(a, 4, p, nCoupe), 1);
    EXPECT_EQ(a[0], L'?');
    EXPECT_EQ(nTailleUTF32DepuisUTF8(p, nCoupe), 1);
    std::free(p);
  }
  const char* pszNul = "\xC3";
  EXPECT_EQ(nDecodeCaractereUTF8(pszNul), 3u);
}

TEST(UTF, DestinationsAreFilledWithWholeCharactersOnly) {
  const wchar_t sz[] = L"a\x20AC\x1F600";
  char a[8];
  EXPECT_EQ(nUTF32VersUTF8(a, 3, sz, 3), 1);
  EXPECT_EQ(nUTF32VersUTF8(a, 4, sz, 3), 4);
  EXPECT_EQ(nUTF32VersUTF8(a, 8, sz, 3), 8);
  EXPECT_EQ(nUTF32VersUTF8(a, 0, sz, 3), 0);
  char16_t u[4];
  EXPECT_EQ(nUTF32VersUTF16(sz, 3, u, 3), 2);
  EXPECT_EQ(nUTF32VersUTF16(sz, 3, u, 4), 4);
  EXPECT_EQ(UTF8VersUTF16(u, 3, "a\xF0\x9F\x98\x80", 5), 1);  // the pair needs 3 units with the terminator
  EXPECT_EQ(u[1], 0);
  char16_t u2[5];
  EXPECT_EQ(UTF8VersUTF16(u2, 5, "a\xF0\x9F\x98\x80", 5), 3);
  EXPECT_EQ(nTailleUTF16DepuisUTF8("a\xF0\x9F\x98\x80", 5), 3);
  const char16_t aPaire[] = {0xD83D, 0xDE00};
  EXPECT_EQ(nUTF16VersUTF8(aPaire, 2, a, 3), 0);
  EXPECT_EQ(nUTF16VersUTF8(aPaire, 2, a, 4), 4);
  EXPECT_EQ(nNbCaracteresUTF8("a\xC3\xA9", 3), 2);
}

TEST(UTF, UTF16And32CodePages) {
  char a[8];
  EXPECT_EQ(nWideCharToMultiByteEx(1201, 0, L"A", -1, a, 4, nullptr, nullptr), 4);
  EXPECT_EQ(std::memcmp(a, "\0A\0\0", 4), 0);
  EXPECT_EQ(nWideCharToMultiByteEx(1200, 0, nullptr, -1, nullptr, 0, nullptr, nullptr), 2);
  EXPECT_EQ(nWideCharToMultiByteEx(12001, 0, L"AB", 2, a, 3, nullptr, nullptr), 8);  // too small: the need
  EXPECT_EQ(nWideCharToMultiByteEx(12001, 0, L"AB", 2, a + 1, 7, nullptr, nullptr), 4);
  EXPECT_EQ(std::memcmp(a + 1, "\0\0\0A", 4), 0);
  wchar_t w[4] = {};
  EXPECT_EQ(nMultiByteToWideCharEx(12001, 0, "\0\0\0A", 4, w, 4), 1);
  EXPECT_EQ(w[0], L'A');
  EXPECT_EQ(nMultiByteToWideCharEx(12000, 0, "A\0\0\0", -1, w, 4), 0);
  // A zero unit does not stop UTF-16 input; the pair is joined.
  const char aUTF16[] = {'\x3D', '\xD8', '\x00', '\xDE', 0, 0, 'B', 0};
  EXPECT_EQ(nMultiByteToWideCharEx(1200, 0, aUTF16 + 0, 8, w, 4), 3);
  EXPECT_EQ(w[0], 0x1F600);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], L'B');
  EXPECT_EQ(nMultiByteToWideCharEx(1200, 0, aUTF16, 8, nullptr, 0), 3);
}

TEST(UTF, WideCopiesAtAnyAlignment) {
  alignas(4) char aSource[64] = {};
  alignas(4) char aDestination[64];
  const wchar_t sz[] = L"abc";
  std::memcpy(aSource + 1, sz, sizeof sz);
  const auto* pszSource = reinterpret_cast<const wchar_t*>(aSource + 1);
  EXPECT_EQ(nLongueurW(pszSource), 3);
  pszCopieNW(reinterpret_cast<wchar_t*>(aDestination + 2), pszSource, 5);
  wchar_t aRelu[5];
  std::memcpy(aRelu, aDestination + 2, sizeof aRelu);
  EXPECT_EQ(std::wstring(aRelu, 5), std::wstring(L"abc\0\0", 5));
  wchar_t aAligne[8];
  EXPECT_STREQ(pszCopieW(aAligne, L"xy"), L"xy");
}

TEST(UTF, RealNumbers) {
  const wchar_t* pszFin = nullptr;
  const wchar_t* psz = L"  1.5D3xyz";
  EXPECT_DOUBLE_EQ(dTexteVersReel(psz, &pszFin), 1500);
  EXPECT_EQ(*pszFin, L'x');
  psz = L"0x10";
  EXPECT_EQ(dTexteVersReel(psz, &pszFin), 0);
  EXPECT_EQ(pszFin, psz);
  EXPECT_EQ(dTexteVersReel(L"-inf"), 0);
  const char* pszLong = "-2.5d2 with a tail longer than thirty characters";
  const char* pszFinA = nullptr;
  EXPECT_DOUBLE_EQ(dTexteVersReelA(pszLong, &pszFinA), -250);
  EXPECT_EQ(pszFinA - pszLong, 6);
}

}  // namespace
