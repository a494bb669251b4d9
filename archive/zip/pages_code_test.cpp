#include "archive/zip/pages_code.h"

#include <gtest/gtest.h>

namespace {

TEST(PagesCode, Utf8DecodingNeverFailsAndRoundTrips) {
  const std::wstring sTexte = L"aé€日本😀";
  EXPECT_EQ(sDepuisUtf8(sVersUtf8(sTexte).data(), sVersUtf8(sTexte).size()), sTexte);
  struct stCas {
    std::string sOctets;
    std::wstring sAttendu;
  };
  const std::vector<stCas> cas = {
      {"\xC3", L"\xFFFD"},                 // cut sequence
      {"\xC0\xAF", L"\xFFFD"},             // overlong form of "/"
      {"\xED\xA0\x80", L"\xFFFD"},         // surrogate
      {"\xF4\x90\x80\x80", L"\xFFFD"},     // beyond U+10FFFF
      {"a\xFF" "b", L"a\xFFFD" L"b"},
  };
  for (const stCas& c : cas) EXPECT_EQ(sDepuisUtf8(c.sOctets.data(), c.sOctets.size()), c.sAttendu) << c.sOctets;
}

TEST(PagesCode, OemNamesGoThroughCodePage1252) {
  EXPECT_EQ(sDepuisCp437("\x82\x80\xE1", 3), L"éÇß");
  EXPECT_EQ(sVersNomOem(L"é€ß"), "\x82\x80\xE1");
  EXPECT_EQ(sVersNomOem(L"日"), "?");
  bool bPerte = false;
  EXPECT_EQ(sVersCp1252(L"€x", &bPerte), "\x80x");
  EXPECT_FALSE(bPerte);
  sVersCp1252(L"日", &bPerte);
  EXPECT_TRUE(bPerte);
  // Bytes code page 1252 leaves undefined come back unchanged.
  const std::string sIndefinis = "\x81\x8D\x8F\x90\x9D";
  EXPECT_EQ(sVersCp1252(sDepuisCp1252(sIndefinis.data(), sIndefinis.size())), sIndefinis);
}

}  // namespace
