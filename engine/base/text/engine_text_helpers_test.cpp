#include "engine/base/text/engine_text_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/component/vm_interfaces.h"
#include "base/string/lien_vm_test.h"

namespace {

TEST(EngineTextHelpers, WholeOrCutCopies) {
  char sz[8];
  std::memset(sz, 'z', sizeof sz);
  EXPECT_EQ(nCopieChaineEntiereA(sz, 4, "abcdef"), 3);
  EXPECT_STREQ(sz, "abc");
  EXPECT_EQ(nCopieChaineEntiereA(sz, 7, "abcdef"), 6);
  EXPECT_STREQ(sz, "abcdef");
  sz[0] = 'q';
  EXPECT_EQ(nCopieChaineEntiereA(sz, 0, "abcdef"), 0);
  EXPECT_EQ(sz[0], 'q');
  wchar_t szW[3];
  EXPECT_EQ(nCopieChaineEntiereW(szW, 3, L"xyz"), 2);
  EXPECT_STREQ(szW, L"xy");
}

TEST(EngineTextHelpers, BoundedConcatenation) {
  wchar_t sz[8] = L"ab";
  EXPECT_EQ(nConcateneChaineW(sz, 4, L"cd", -1), 1);
  EXPECT_STREQ(sz, L"abc");
  wchar_t szPlein[4] = L"ab";
  EXPECT_EQ(nConcateneChaineW(szPlein, 2, L"cd", -1), 0);
  EXPECT_STREQ(szPlein, L"ab");
  char szA[10] = "x";
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abcdef", 2), 2);
  EXPECT_STREQ(szA, "xab");
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abc", 0), 0);
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abcdefghij", -1), 6);
  EXPECT_STREQ(szA, "xababcdef");
}

TEST(EngineTextHelpers, BoundedSearches) {
  const char* psz = "abcdef";
  EXPECT_EQ(pszChercheTexteNA(psz, "cd", 4), psz + 2);
  EXPECT_EQ(pszChercheTexteNA(psz, "cd", 3), nullptr);
  EXPECT_EQ(pszChercheTexteNA(psz, "", 3), psz);
  EXPECT_EQ(pszChercheTexteNA(nullptr, "a", 3), nullptr);
  EXPECT_EQ(pszChercheTexteNA(psz, "ef", 100), psz + 4);
  EXPECT_EQ(pszChercheTexteSansCasseNA(psz, "CDE", 5), psz + 2);
  EXPECT_EQ(pszChercheTexteSansCasseNA(psz, "CDEF", 3), nullptr);
}

TEST(EngineTextHelpers, Trimming) {
  char sz[] = "  x\t";
  SupprimeEspacesA(sz);
  EXPECT_STREQ(sz, "x");
  wchar_t szW[] = L"\n y z ";
  SupprimeEspacesDebut(szW);
  EXPECT_STREQ(szW, L"y z ");
  SupprimeEspaces(szW);
  EXPECT_STREQ(szW, L"y z");
  char szBlanc[] = " \t ";
  SupprimeEspacesA(szBlanc);
  EXPECT_STREQ(szBlanc, "");
  SupprimeEspacesA(nullptr);
}

TEST(EngineTextHelpers, LocaleComparisonsAndMappings) {
  LieMachineVirtuelle();
  EXPECT_EQ(nCompareChainesLocaleNull(nullptr, L"", 0), -1);
  EXPECT_EQ(nCompareChainesLocaleNull(nullptr, nullptr, 0), 0);
  EXPECT_EQ(nCompareChainesLocaleNull(L"a", nullptr, 0), 1);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"abc", 3, L"abc", -1), 2);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"abc", 2, L"abc", -1), 1);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"b", -1, L"abc", 3), 3);
  char sz[] = "AbC\xC9";
  ConvertitMinusculesA(sz);
  EXPECT_EQ(std::string(sz, 3), "abc");
  wchar_t szW[] = L"aBc";
  ConvertitSansCasseW(szW);
  EXPECT_STREQ(szW, L"ABC");
  wchar_t c = 0;
  ConvertitCaractereSansCasseNiAccent(&c, L'\u00e9');
  EXPECT_EQ(c, L'E');
  ConvertitCaractereSansCasseNiAccent(nullptr, L'x');
}

TEST(EngineTextHelpers, CodePageConversions) {
  EXPECT_TRUE(bEstCP1252(L"\u20ac abc"));
  EXPECT_FALSE(bEstCP1252(L"a\u0100"));
  EXPECT_TRUE(bEstCP1252(L""));
  EXPECT_EQ(nCP1252VersCaractere(0x80), L'\u20ac');
  EXPECT_EQ(nCP1252VersCaractere(0xE9), L'\u00e9');

  char* psz = nullptr;
  int32_t n = -5;
  ASSERT_TRUE(bConvertitCodePageA("abcdef", 3, 1252, &psz, &n, 1252));
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(psz, "abc");
  std::free(psz);

  ASSERT_TRUE(bConvertitCodePageA("caf\xE9", 4, 1252, &psz, &n, 65001));
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(psz, "caf\xC3\xA9");
  std::free(psz);

  ASSERT_TRUE(bConvertitVersCodePage(L"\u00e9t\u00e9", -1, &psz, &n, 65001));
  EXPECT_EQ(n, 6) << "the terminator is converted too";
  std::free(psz);
  psz = reinterpret_cast<char*>(1);
  EXPECT_FALSE(bConvertitVersCodePage(L"", 0, &psz, &n, 65001));
  EXPECT_EQ(psz, nullptr);
}

TEST(EngineTextHelpers, CharacterSetMappings) {
  LieMachineVirtuelle();
  struct Cas {
    uint32_t dwFlags;
    const char* pszSource;
    const char* pszAttendu;
  } const aCas[] = {{0x100, "ABc", "abc"}, {1, "abC", "ABC"}, {3, "\xE9t\xC9", "ETE"}, {2, "\xE9t\xC9", "etE"}, {0, "", ""}};
  for (const Cas& c : aCas) {
    char sz[8] = {};
    const auto n = static_cast<int32_t>(std::strlen(c.pszSource));
    EXPECT_EQ(nConvertitChaineCharsetA(0, c.dwFlags, sz, sizeof sz, c.pszSource, n), n);
    EXPECT_STREQ(sz, c.pszAttendu) << c.dwFlags;
  }
  char szPetit[2] = {};
  EXPECT_EQ(nConvertitChaineCharsetA(204, 1, szPetit, 2, "abcd", 4), 2) << "bounded by the destination";
  EXPECT_EQ(std::string(szPetit, 2), "AB");

  char szCle[] = "\xC9t\xE9 x";
  TransformeChaineCharsetA(0, szCle, 5, szCle, 5);
  EXPECT_STREQ(szCle, "ETE X");

  // The 8-bit case mappings go through the same operation.
  char szA[] = "xY";
  ConvertitSansCasseA(szA);
  EXPECT_STREQ(szA, "XY");
  char cSortie = 0;
  ConvertitCaractereLocaleA(0x100 | 0x10000000, &cSortie, 'Q');
  EXPECT_EQ(cSortie, 'q');
  ConvertitCaractereLocaleA(3, &cSortie, '\xC0');
  EXPECT_EQ(cSortie, 'A');
}

// A host and the objects it makes, as tables of counted calls.
struct ObjetFactice {
  stOBJETHOTE st;
  int nLiberations = 0;
  stHOTEOBJETS* pclLibereAvec = reinterpret_cast<stHOTEOBJETS*>(1);
  int nDestructions = 0;
  uint16_t nTypeElement = 0;
  int32_t nNombre = -1;
  stOBJETHOTE* pclCopie = nullptr;
  bool bAccepte = true;
};
ObjetFactice& Factice(stOBJETHOTE* pcl) { return *reinterpret_cast<ObjetFactice*>(pcl); }

const stTABLEOBJETHOTE& TableObjet() {
  static const stTABLEOBJETHOTE st = [] {
    stTABLEOBJETHOTE t{};
    t.pfnDetruit = [](stOBJETHOTE* pcl) { ++Factice(pcl).nDestructions; };
    t.pfnLibere = [](stOBJETHOTE* pcl, stHOTEOBJETS* pclHote) {
      ++Factice(pcl).nLiberations;
      Factice(pcl).pclLibereAvec = pclHote;
    };
    t.pfnInitialise = [](stOBJETHOTE* pcl, uint16_t nType, int32_t nNombre, stHOTEOBJETS*, CXError*) -> int32_t {
      Factice(pcl).nTypeElement = nType;
      Factice(pcl).nNombre = nNombre;
      return Factice(pcl).bAccepte ? 1 : 0;
    };
    t.pfnCopie = [](stOBJETHOTE* pcl, stOBJETHOTE* pclAutre, int32_t, int32_t) { Factice(pcl).pclCopie = pclAutre; };
    return t;
  }();
  return st;
}

struct HoteFactice {
  stHOTEOBJETS st;
  ObjetFactice* pSuivant = nullptr;  // what the host makes next (null: nothing)
  int32_t nTypeDemande = -1;
};

const stTABLEHOTEOBJETS& TableHote() {
  static const stTABLEHOTEOBJETS st = [] {
    stTABLEHOTEOBJETS t{};
    t.pfn = [](stHOTEOBJETS* pcl, int32_t nType) -> stOBJETHOTE* {
      auto& h = *reinterpret_cast<HoteFactice*>(pcl);
      h.nTypeDemande = nType;
      return h.pSuivant != nullptr ? &h.pSuivant->st : nullptr;
    };
    return t;
  }();
  return st;
}

TEST(EngineTextHelpers, HostObjectHolder) {
  ObjetFactice a, b;
  a.st.pTable = b.st.pTable = &TableObjet();
  HoteFactice hote{{&TableHote()}};

  STObjetHote holder;
  holder.nTypeElement = 16;
  EXPECT_FALSE(bCreeObjetHote(holder, 3, 7, nullptr, nullptr));
  EXPECT_EQ(DetruitObjetHote(holder), nullptr);
  LibereReferenceHote(holder);  // nothing held: nothing called

  hote.pSuivant = &a;
  ASSERT_TRUE(bCreeObjetHote(holder, 3, 7, &hote.st, nullptr));
  EXPECT_EQ(hote.nTypeDemande, 7);
  EXPECT_EQ(a.nTypeElement, 16);
  EXPECT_EQ(a.nNombre, 3);

  // A new creation first drops the held object, telling the host.
  b.bAccepte = false;
  hote.pSuivant = &b;
  EXPECT_FALSE(bCreeObjetHote(holder, 2, 7, &hote.st, nullptr));
  EXPECT_EQ(a.nLiberations, 1);
  EXPECT_EQ(a.pclLibereAvec, &hote.st);
  EXPECT_EQ(holder.pclObjet, &b.st) << "a refusing object is still held";

  hote.pSuivant = nullptr;
  EXPECT_FALSE(bCreeObjetHote(holder, 2, 7, &hote.st, nullptr));
  EXPECT_EQ(holder.pclObjet, nullptr);

  hote.pSuivant = &a;
  ASSERT_TRUE(bCreeObjetHote(holder, 1, 7, &hote.st, nullptr));
  STObjetHote autre{&b.st, 16};
  EXPECT_EQ(&CopieObjetHote(holder, autre), &autre);
  EXPECT_EQ(a.pclCopie, &b.st);
  LibereReferenceHote(holder);
  EXPECT_EQ(a.nLiberations, 2);
  EXPECT_EQ(a.pclLibereAvec, nullptr);
  EXPECT_EQ(holder.pclObjet, &a.st) << "a release keeps the pointer";
  EXPECT_EQ(DetruitObjetHote(holder), &a.st);
  EXPECT_EQ(a.nDestructions, 1);
  EXPECT_EQ(holder.pclObjet, nullptr);
}

}  // namespace
