#include "engine/base/text/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf16, LengthsAndCopy) {
  EXPECT_EQ(nLongueurU16(u"abc"), 3u);
  EXPECT_EQ(nLongueurU16(u""), 0u);
  EXPECT_EQ(nLongueurU16N(u"abc", 2), 2);
  EXPECT_EQ(nLongueurU16N(u"abc", 10), 3);
  EXPECT_EQ(nLongueurU16N(u"abc", 0), 0);
  EXPECT_EQ(nLongueurU16N(u"abc", -4), 0);

  char16_t aDest[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(pszCopieU16N(aDest, u"a\0b", 3), aDest);
  EXPECT_EQ(std::u16string(aDest, 4), std::u16string(u"a\0bx", 4));
  pszCopieU16N(aDest, u"zz", 0);
  EXPECT_EQ(aDest[0], u'a');
}

TEST(Utf16, CompareIgnoresCaseWithinN) {
  EXPECT_EQ(nCompareU16N(u"ABC", u"abd", 2), 0);
  EXPECT_LT(nCompareU16N(u"ABC", u"abd", 3), 0);
  EXPECT_EQ(nCompareU16N(u"ab", u"AB", 10), 0);   // both end inside n
  EXPECT_GT(nCompareU16N(u"abc", u"ab", 10), 0);  // a longer text is greater
  EXPECT_EQ(nCompareU16N(u"x", u"y", 0), 0);
}

TEST(Utf16, SearchFindsEveryPositionIncludingTheFirst) {
  struct Cas {
    const char16_t* pszTexte;
    const char16_t* pszMotif;
    int n;
    int nAttendu;  // -1: not found
  };
  const Cas aCas[] = {
      {u"x<HTML>", u"<html>", 7, 1},
      {u"<html> only once", u"<html>", 16, 0},  // found at the very first unit
      {u"<HtMl>", u"<html>", 6, 0},
      {u"abc", u"abc", 3, 0},
      {u"abc", u"abc", 2, -1},  // the match would end beyond n
      {u"abcabc", u"CA", 6, 2},
      {u"aab", u"ab", 3, 1},     // restart after a partial match
      {u"ab", u"abc", 10, -1},   // the text ends inside the pattern
      {u"ab\0ab", u"ab", 5, 0},
      {u"x\0ab", u"ab", 4, -1},  // nothing is read past the terminator
      {u"", u"a", 5, -1},
      {u"abc", u"a", 0, -1},
      {u"abc", u"a", -3, -1},
  };
  for (const Cas& c : aCas) {
    const char16_t* p = pszChercheU16(c.pszTexte, c.pszMotif, c.n);
    if (c.nAttendu < 0)
      EXPECT_EQ(p, nullptr) << c.n;
    else
      EXPECT_EQ(p, c.pszTexte + c.nAttendu) << c.n;
  }
  const char16_t* pszTexte = u"abc";
  EXPECT_EQ(pszChercheU16(pszTexte, u"", 3), pszTexte);
}

TEST(Utf16, WideLayoutJoinsSurrogatePairs) {
  const char16_t aSource[] = {u'A', 0xD83D, 0xDE00, 0xDC00, 0xD800, u'B', 0};
  CUTF16EnWide clWide(aSource, -1);
  const std::wstring sAttendu = {L'A', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xDC00),
                                 static_cast<wchar_t>(0xD800), L'B', 0};
  EXPECT_EQ(std::wstring(clWide.pszTexte(), clWide.nLongueur()), sAttendu);

  // A high surrogate at the end of the given length stays alone.
  CUTF16EnWide clCoupe(aSource, 2);
  EXPECT_EQ(clCoupe.nLongueur(), 2);
  EXPECT_EQ(clCoupe.pszTexte()[1], static_cast<wchar_t>(0xD83D));

  CUTF16EnWide clVide(aSource, 0);
  EXPECT_EQ(clVide.nLongueur(), 0);
}

TEST(Utf16, ToACodePage) {
  const char16_t aSource[] = {u'a', 0xD83D, 0xDE00, 0x00E9, 0};
  char sz[16];
  EXPECT_EQ(nUTF16VersMultiByte(65001, 0, aSource, -1, sz, sizeof sz, nullptr, nullptr), 8);
  EXPECT_STREQ(sz, "a\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(nUTF16VersMultiByte(65001, 0, aSource, 3, nullptr, 0, nullptr, nullptr), 5);
  bool bDefaut = false;
  EXPECT_EQ(nUTF16VersMultiByte(1252, 0, aSource + 3, 1, sz, sizeof sz, nullptr, &bDefaut), 1);
  EXPECT_EQ(static_cast<unsigned char>(sz[0]), 0xE9);
  EXPECT_EQ(nUTF16VersMultiByte(65001, 0, aSource, 0, sz, sizeof sz, nullptr, nullptr), 0);
}

TEST(Utf16, WideLayoutOfALongTextGoesToTheHeap) {
  std::u16string sLong;
  for (int i = 0; i < 100000; ++i) sLong += (i % 3 == 0) ? std::u16string{0xD83D, 0xDE00} : std::u16string(u"z");
  CUTF16EnWide clWide(sLong.c_str(), static_cast<int>(sLong.size()));
  ASSERT_EQ(clWide.nLongueur(), 100000);
  EXPECT_EQ(clWide.pszTexte()[0], static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(clWide.pszTexte()[1], L'z');
  EXPECT_EQ(clWide.pszTexte()[99999], static_cast<wchar_t>(0x1F600));
}

TEST(Utf8, NextCharacterStep) {
  struct Cas {
    std::string sOctets;
    int nPas;
  };
  const Cas aCas[] = {
      {"\xE2\x82\xAC\x41", 3}, {"\xE2\x41", 1},     {"\x80\x80\x41", 2}, {"A", 1},
      {"\xC3\xA9", 2},         {"\xF0\x9F\x98\x80", 4}, {"\xE2\x82", 2},   // a zero byte ends it
      {"\x80\x80\x80\x80\x80\x80\x80", 6},
  };
  for (const Cas& c : aCas) EXPECT_EQ(pszCaractereUTF8Suivant(c.sOctets.c_str()) - c.sOctets.c_str(), c.nPas);
}

TEST(Utf8, CountsAndSizes) {
  EXPECT_EQ(nNbCaracteresUTF8Z("a\xC3\xA9z", 4), 3);
  EXPECT_EQ(nNbCaracteresUTF8Z("a\xC3\xA9z", 2), 2);
  EXPECT_EQ(nNbCaracteresUTF8Z("ab\0cd", 5), 2);

  const wchar_t aTexte[] = {L'a', 0xE9, 0x20AC, 0x1F600, 0x110000, 0};
  EXPECT_EQ(nTailleUTF8Z(aTexte), 1u + 2 + 3 + 4 + 1);
  EXPECT_EQ(nTailleUTF8Z(L""), 0u);
}

TEST(Utf8, ReadCharacterLeavesThePointer) {
  const char* p = "\xF0\x9F\x98\x80";
  EXPECT_EQ(nLitCaractereUTF8(p), 0x1F600u);
  EXPECT_EQ(nLitCaractereUTF8("\xC3"), 3u);  // cut by the terminator
  EXPECT_EQ(nLitCaractereUTF8("\x80"), static_cast<unsigned int>('?'));
}

TEST(Utf8, ReaderWritesSurrogatePairs) {
  const std::string sSource = "a\xF0\x9F\x98\x80\xE2\x82\xAC";
  char16_t aSortie[8] = {};
  STLecteurUTF16 stLecteur{aSortie, aSortie + 8};
  const char* pCurseur = sSource.c_str();
  int nReste = static_cast<int>(sSource.size());
  while (nReste > 0) ASSERT_TRUE(bLitUnitePourUTF16(stLecteur, pCurseur, nReste));
  EXPECT_EQ(std::u16string(aSortie, stLecteur.pSortie), (std::u16string{u'a', 0xD83D, 0xDE00, 0x20AC}));
  EXPECT_EQ(pCurseur, sSource.c_str() + sSource.size());
  EXPECT_FALSE(bLitUnitePourUTF16(stLecteur, pCurseur, nReste));  // nothing left
}

TEST(Utf8, ReaderEdgeCases) {
  // A pair needs two units of room: nothing is consumed when only one remains.
  const char* pszPaire = "\xF0\x9F\x98\x80";
  char16_t aSortie[2] = {};
  STLecteurUTF16 stUne{aSortie, aSortie + 1};
  const char* pCurseur = pszPaire;
  int nReste = 4;
  EXPECT_FALSE(bLitUnitePourUTF16(stUne, pCurseur, nReste));
  EXPECT_EQ(pCurseur, pszPaire);
  EXPECT_EQ(nReste, 4);
  EXPECT_EQ(stUne.pSortie, aSortie);

  // A sequence cut by the end of the bytes gives one "?" and ends the input.
  STLecteurUTF16 stLecteur{aSortie, aSortie + 2};
  nReste = 2;
  EXPECT_TRUE(bLitUnitePourUTF16(stLecteur, pCurseur, nReste));
  EXPECT_EQ(aSortie[0], u'?');
  EXPECT_EQ(nReste, 0);

  // A five-byte sequence beyond U+10FFFF has no UTF-16 form.
  const char* pszCinq = "\xF9\x80\x80\x80\x80";
  stLecteur = {aSortie, aSortie + 2};
  pCurseur = pszCinq;
  nReste = 5;
  EXPECT_TRUE(bLitUnitePourUTF16(stLecteur, pCurseur, nReste));
  EXPECT_EQ(aSortie[0], u'?');
  EXPECT_EQ(nReste, 0);
  EXPECT_EQ(pCurseur, pszCinq + 5);
}

TEST(WideCopies, CopyWithCapacity) {
  wchar_t aDest[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
  EXPECT_EQ(nCopieWN(L"abc", -1, aDest, 0), 4);
  EXPECT_EQ(aDest[0], L'#');
  EXPECT_EQ(nCopieWN(L"abc", -1, aDest, 8), 4);
  EXPECT_EQ(std::wstring(aDest, 4), std::wstring(L"abc", 4));
  EXPECT_EQ(nCopieWN(L"xyz", 3, aDest, 2), 2);
  EXPECT_EQ(std::wstring(aDest, 3), L"xyc");
}

TEST(WideCopies, LowBytes) {
  char aDest[8];
  std::fill(aDest, aDest + 8, '#');
  EXPECT_EQ(pszWideVersOctets(aDest, 3, L"ABC"), aDest);
  EXPECT_EQ(std::string(aDest, 4), std::string("AB\0#", 4));

  std::fill(aDest, aDest + 8, '#');
  const wchar_t aSource[] = {L'a', 0x20AC, 0};
  pszWideVersOctets(aDest, 8, aSource);
  EXPECT_EQ(std::string(aDest, 4), std::string("a\xAC\0#", 4));  // stops after the terminator

  aDest[0] = '#';
  pszWideVersOctets(aDest, 1, L"A");
  EXPECT_EQ(aDest[0], 0);
  pszWideVersOctets(aDest + 1, 0, L"A");
  EXPECT_EQ(aDest[1], '\xAC');
}

}  // namespace
