#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyTextes : public ValeursVM {};

CAny clType(uint16_t nType) {
  CAny cl;
  cl.ChangeType(nType);
  return cl;
}

std::wstring sW(CAny& cl) {
  const wchar_t* psz = nullptr;
  EXPECT_EQ(cl.Noyau().vnGetChaineW(psz), 0);
  return psz != nullptr ? psz : L"(null)";
}

std::string sA(CAny& cl) {
  const char* psz = nullptr;
  EXPECT_EQ(cl.Noyau().vnGetChaineA(psz), 0);
  return psz != nullptr ? psz : "(null)";
}

size_t nTailleSansZero(CAny& cl) {
  size_t n = 0;
  EXPECT_EQ(cl.Noyau().vnGetTailleDonneeSansZero(n), 0);
  return n;
}

TEST_F(AnyTextes, CharactersConvertTheirFirstCharacter) {
  CAny clA = clType(17);
  clA.Noyau().vSetChaineWCodePage(1252, L"\u00E9t\u00E9");
  EXPECT_EQ(static_cast<unsigned char>(sA(clA)[0]), 0xE9);
  EXPECT_EQ(sA(clA).size(), 1u);
  int32_t n = 0;
  EXPECT_EQ(clA.Noyau().vnGetLongueur(n), 0);
  EXPECT_EQ(n, 1);
  clA.Noyau().vSetChaineW(L"\u20AC");  // the euro sign is 0x80 in code page 1252
  EXPECT_EQ(static_cast<unsigned char>(sA(clA)[0]), 0x80);
  clA.Noyau().vSetChaineA("xyz");
  EXPECT_EQ(sA(clA), "x");

  CAny clW = clType(81);
  clW.Noyau().vSetChaineA("\xE9t\xE9");
  EXPECT_EQ(sW(clW), L"\u00E9");
  clW.Noyau().vSetChaineACodePageTaille(65001, "\xC3\xA9", 2);  // one byte only: not a character
  EXPECT_EQ(sW(clW).size(), 1u);
  clW.Noyau().vSetChaineWTaille(L"\u4E2D\u6587", 2);
  EXPECT_EQ(sW(clW), L"\u4E2D");
  clW.Noyau().vSetChaineWTaille(L"abc", 0);
  EXPECT_EQ(sW(clW), L"");
}

TEST_F(AnyTextes, CountedStringsShareTheirBuffer) {
  CXYString<wchar_t> s(L"partag\u00E9");
  CAny cl = clType(16);
  cl.Noyau().vSetDonnee(&s);
  EXPECT_EQ(s.nGetRef(), 2);
  const void* p = nullptr;
  cl.Noyau().vnGetAdresseDonnee(p);
  EXPECT_EQ(p, s.pGetTexte());
  {
    CAny clCopie(cl);
    EXPECT_EQ(s.nGetRef(), 3);
    CXYString<wchar_t> sLue(L"ancien");
    EXPECT_EQ(clCopie.Noyau().vnGetValeur(&sLue), 0);
    EXPECT_EQ(sLue.pGetTexte(), s.pGetTexte());
    EXPECT_EQ(s.nGetRef(), 4);
  }
  EXPECT_EQ(s.nGetRef(), 2);
  cl.ChangeType(8);
  EXPECT_EQ(s.nGetRef(), 1);

  // The 8-bit counted string, and the codes that keep the wide kernel.
  CAny clA = clType(19);
  clA.Noyau().vSetChaineA("octets");
  EXPECT_EQ(sA(clA), "octets");
  EXPECT_EQ(nTailleSansZero(clA), 6u);
  size_t n = 0;
  clA.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, 7u);
  CAny cl148 = clType(148);
  cl148.Noyau().vSetChaineW(L"ok");
  CAny clCopie148(cl148);
  EXPECT_EQ(clCopie148.nGetType(), 148);
  EXPECT_EQ(sW(clCopie148), L"ok");
}

TEST_F(AnyTextes, TextOfEitherWidthIntoEachTextKind) {
  struct stCAS {
    uint16_t nType;
    bool bLarge;  // the kernel answers wide text
  };
  const stCAS astCas[] = {{16, true}, {19, false}, {18, false}, {110, true}};
  for (const stCAS& st : astCas) {
    CAny cl = clType(st.nType);
    auto Lit = [&] { return st.bLarge ? sW(cl) : [&] { std::string s = sA(cl); return std::wstring(s.begin(), s.end()); }(); };
    cl.Noyau().vSetChaineA("abc");
    EXPECT_EQ(Lit(), L"abc") << st.nType;
    EXPECT_EQ(nTailleSansZero(cl), st.bLarge ? 12u : 3u) << st.nType;
    cl.Noyau().vSetChaineW(L"wide");
    EXPECT_EQ(Lit(), L"wide") << st.nType;
    cl.Noyau().vSetChaineWTaille(L"wide text", 4);
    EXPECT_EQ(Lit(), L"wide") << st.nType;
    cl.Noyau().vSetChaineATaille("8-bit text", 5);
    EXPECT_EQ(Lit(), L"8-bit") << st.nType;
    cl.Noyau().vSetChaineW(nullptr);
    EXPECT_EQ(Lit(), L"") << st.nType;
    int32_t n = -1;
    EXPECT_EQ(cl.Noyau().vnGetLongueur(n), 0);
    EXPECT_EQ(n, 0);
  }
}

TEST_F(AnyTextes, PointerTextsOwnTheirCopy) {
  CAny cl = clType(110);
  // The optioned size counts characters, not bytes: 5 keeps five letters.
  const wchar_t* pszSource = L"HUITLETT";
  cl.Noyau().vSetDonneeTailleOption(pszSource, 5, 0x1);
  EXPECT_EQ(sW(cl), L"HUITL");
  // A shorter text sits in a zeroed buffer of the five characters and the
  // terminator (read to its end: a smaller buffer is caught by ASan).
  cl.Noyau().vSetDonneeTailleOption(L"DE", 5, 0x1);
  EXPECT_EQ(sW(cl), L"DE");
  const wchar_t* pszTampon = nullptr;
  cl.Noyau().vnGetChaineW(pszTampon);
  EXPECT_EQ(std::wstring(pszTampon, 6), std::wstring(L"DE\0\0\0\0", 6));
  // Without the option the size still counts characters and reads no further.
  const wchar_t acNonTermine[3] = {L'a', L'b', L'c'};
  cl.Noyau().vSetDonneeTailleOption(acNonTermine, 2, 0);
  EXPECT_EQ(sW(cl), L"ab");
  cl.Noyau().vSetDonneeTaille(acNonTermine, 2 * sizeof(wchar_t));
  EXPECT_EQ(sW(cl), L"ab");
  // The 8-bit form counts the same way.
  CAny clOption = clType(18);
  clOption.Noyau().vSetDonneeTailleOption("HUITLETT", 5, 0x1);
  EXPECT_EQ(sA(clOption), "HUITL");
  clOption.Noyau().vSetDonneeTailleOption("HUITLETT", 3, 0);
  EXPECT_EQ(sA(clOption), "HUI");

  CAny clCopie(cl);
  const wchar_t* p1 = nullptr;
  const wchar_t* p2 = nullptr;
  cl.Noyau().vnGetChaineW(p1);
  clCopie.Noyau().vnGetChaineW(p2);
  EXPECT_NE(p1, p2);
  EXPECT_EQ(std::wstring(p2), L"ab");

  CAny clA = clType(18);
  clA.Noyau().vSetChaineNativeTaille("abcdef", 3);
  EXPECT_EQ(sA(clA), "abc");
  // A text taken from the value's own: copied before the former is freed.
  const char* pszPropre = nullptr;
  clA.Noyau().vnGetChaineA(pszPropre);
  clA.Noyau().vSetDonnee(pszPropre + 1);
  EXPECT_EQ(sA(clA), "bc");
  clA.Noyau().vnGetChaineA(pszPropre);
  clA.Noyau().vSetChaineATaille(pszPropre + 1, 1);
  EXPECT_EQ(sA(clA), "c");
  clA.Noyau().vLibereChaine();
  EXPECT_EQ(sA(clA), "");
  char ac[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(clA.Noyau().vnCopieDonnee(ac), 0);
  EXPECT_EQ(ac[0], 0);
  EXPECT_EQ(ac[1], 'x');
}

}  // namespace
