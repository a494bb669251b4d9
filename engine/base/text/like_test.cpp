#include "engine/base/text/like.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

std::wstring Echappe(const std::wstring& sSource, unsigned int nOptions, wchar_t Q = L'\\', wchar_t E = L'\\') {
  // Exactly the room the contract promises, so that ASan sees any overrun.
  std::unique_ptr<wchar_t[]> pDest(new wchar_t[2 * sSource.size() + 1]);
  EchappeMotifLike(sSource.c_str(), pDest.get(), nOptions, Q, E);
  return pDest.get();
}

TEST(EchappeMotifLike, CasesAsTheBindingCallsIt) {
  struct Cas {
    const wchar_t* pszSource;
    const wchar_t* pszAttendu;
  };
  const Cas aCas[] = {
      {L"", L""},
      {L"O'Brien_100%", L"O\\'Brien\\_100\\%"},
      {L"a\\b", L"a\\\\b"},          // lone backslash: two
      {L"a\\\\b", L"a\\\\\\\\b"},    // two backslashes: four
      {L"\\%", L"\\\\\\%"},          // escaped percent: three backslashes and the sign
      {L"\\_", L"\\\\\\_"},
      {L"\\", L"\\\\"},              // escape character at the very end
      {L"ab\\", L"ab\\\\"},
      {L"\\'", L"\\\\\\'"},          // escape character then quote
      {L"''", L"\\'\\'"},
      {L"%%__", L"\\%\\%\\_\\_"},
  };
  for (const Cas& c : aCas) EXPECT_EQ(Echappe(c.pszSource, kLikeToutes), c.pszAttendu) << c.pszSource;
}

TEST(EchappeMotifLike, EachOptionOnItsOwn) {
  struct Cas {
    unsigned int nOptions;
    const wchar_t* pszSource;
    const wchar_t* pszAttendu;
  };
  // Escape character "!" and quote escape "'" keep the backslash rule apart.
  const Cas aCas[] = {
      {0, L"a'%_\\!x", L"a'%_\\!x"},
      {kLikeApostrophe, L"it's", L"it''s"},
      {kLikeBackslash, L"a\\b", L"a\\\\b"},
      {kLikePourcent, L"5%", L"5!%"},
      {kLikeSouligne, L"a_b", L"a!_b"},
      {kLikeDoubleEchappement, L"a!b", L"a!!b"},
      {kLikeDoubleEchappement, L"a!", L"a!!"},
      {0, L"!_!%!!", L"!_!%!!"},
      {kLikeSouligneEchappe, L"!_", L"!_"},
      {kLikeSouligneEchappe | kLikeSouligne, L"!_", L"!!_"},
      {kLikeSouligneEchappe | kLikeDoubleEchappement, L"!_", L"!!_"},
      {kLikeSouligneEchappe | kLikeDoubleEchappement | kLikeSouligne, L"!_", L"!!!_"},
      {kLikeSouligne | kLikeDoubleEchappement, L"!_", L"!_"},  // not kept escaped: E then "_"
      {kLikePourcentEchappe | kLikePourcent, L"!%", L"!!%"},
      {kLikeEchappementEchappe, L"!!", L"!!"},
      {kLikeEchappementEchappe | kLikeDoubleEchappement, L"!!", L"!!!!"},
  };
  for (const Cas& c : aCas)
    EXPECT_EQ(Echappe(c.pszSource, c.nOptions, L'\'', L'!'), c.pszAttendu) << c.nOptions << " " << c.pszSource;
}

// The string rule of the engine's SQL lexer: a string ends at the first quote
// that is not part of an escape; "''", backslash-quote and a doubled
// backslash are escapes. Answers the index of the closing quote.
size_t FinChaineSQL(const std::wstring& s, size_t nOuverture) {
  size_t i = nOuverture + 1;
  while (i < s.size()) {
    if (s[i] == L'\'' && i + 1 < s.size() && s[i + 1] == L'\'') {
      i += 2;
    } else if (s[i] == L'\\' && i + 1 < s.size() && (s[i + 1] == L'\'' || s[i + 1] == L'\\')) {
      i += 2;
    } else if (s[i] == L'\'') {
      return i;
    } else {
      ++i;
    }
  }
  return std::wstring::npos;
}

TEST(EchappeMotifLike, NoSourceTextEndsTheBindingsString) {
  const wchar_t aAlphabet[] = {L'\'', L'\\', L'%', L'_', L'a'};
  std::mt19937 clAlea(42);
  for (int nEssai = 0; nEssai < 20000; ++nEssai) {
    std::wstring sSource;
    const int nLongueur = static_cast<int>(clAlea() % 9);
    for (int i = 0; i < nLongueur; ++i) sSource += aAlphabet[clAlea() % 5];
    const std::wstring sCondition = L"NOM like '%" + Echappe(sSource, kLikeToutes) + L"%'";
    ASSERT_EQ(FinChaineSQL(sCondition, sCondition.find(L'\'')), sCondition.size() - 1) << sSource;
  }
}

TEST(EchappeMotifLike, NeverWritesBeyondTwiceTheSourcePlusOne) {
  const wchar_t aAlphabet[] = {L'\'', L'\\', L'%', L'_', L'!', L'a'};
  std::mt19937 clAlea(7);
  for (unsigned int nOptions = 0; nOptions <= kLikeToutes; ++nOptions) {
    for (int nEssai = 0; nEssai < 50; ++nEssai) {
      std::wstring sSource;
      const int nLongueur = static_cast<int>(clAlea() % 8);
      for (int i = 0; i < nLongueur; ++i) sSource += aAlphabet[clAlea() % 6];
      EXPECT_LE(Echappe(sSource, nOptions, L'\\', L'!').size(), 2 * sSource.size());
      EXPECT_LE(Echappe(sSource, nOptions).size(), 2 * sSource.size());
    }
  }
}

}  // namespace
