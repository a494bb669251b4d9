#include "engine/context/masked_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TexteMasque, RoundTrips) {
  const struct {
    const wchar_t* psz;
    int32_t n;
    std::wstring sAttendu;
  } kCas[] = {
      {L"secret", -1, L"secret"}, {L"secret", 3, L"sec"},  {L"", -1, L""},
      {nullptr, -1, L""},         {L"abc", 0, L""},        {L"\u00e9t\u00e9\u4e2d", -1, L"\u00e9t\u00e9\u4e2d"},
  };
  for (const auto& c : kCas) {
    CXYString<wchar_t> sMasquee;
    sMasquee.nAffecte(L"previous");
    vAffecteChaineMasquee(sMasquee, c.psz, c.n);
    EXPECT_EQ(sMasquee.nLongueur(), static_cast<int32_t>(c.sAttendu.size()));
    if (c.sAttendu.empty()) {
      EXPECT_EQ(sMasquee.pGetTexte(), nullptr);
      continue;
    }
    // Not readable as it was given, terminated by an unmasked 0.
    EXPECT_NE(std::memcmp(sMasquee.pGetTexte(), c.sAttendu.data(), c.sAttendu.size() * sizeof(wchar_t)), 0);
    EXPECT_EQ(sMasquee.pGetTexte()[c.sAttendu.size()], L'\0');
    CXYString<wchar_t> sClair;
    vCopieChaineDemasquee(sClair, sMasquee);
    EXPECT_EQ(std::wstring(sClair.pGetTexte(), sClair.nLongueur()), c.sAttendu);
    EXPECT_NE(sClair.nGetFlags() & kFlagChaineSensible, 0);
  }
}

TEST(TexteMasque, SourceInsideTheDestination) {
  CXYString<wchar_t> s;
  s.nAffecte(L"motdepasse");
  vAffecteChaineMasquee(s, s.pGetTexte());
  CXYString<wchar_t> sClair;
  vCopieChaineDemasquee(sClair, s);
  EXPECT_EQ(std::wstring(sClair.pGetTexte()), L"motdepasse");
}

TEST(TexteMasque, ClearCopiesAreWiped) {
  CXYString<wchar_t> sMasquee;
  vAffecteChaineMasquee(sMasquee, L"motdepasse");
  CXYString<wchar_t> sClair;
  vCopieChaineDemasquee(sClair, sMasquee);
  vEffaceChaineClaire(sClair);
  EXPECT_EQ(sClair.pGetTexte(), nullptr);
  // A shared buffer is released, not wiped under its other holder.
  CXYString<wchar_t> sA;
  sA.nAffecte(L"partage");
  CXYString<wchar_t> sB(sA);
  vEffaceChaineClaire(sA);
  EXPECT_EQ(std::wstring(sB.pGetTexte()), L"partage");
}

}  // namespace
