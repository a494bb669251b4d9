#include "archive/zip/pages_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

TEST(PagesCode, CodePages437And1252BothWays) {
  // The Part's examples: the euro sign has no byte in 437; 437's "Ç" is
  // 1252's 0xC7; a box-drawing sign takes "+".
  size_t n = 0;
  EXPECT_EQ(sAnsiVersOem("\x80", &n), "?");
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(sOemVersAnsi("\x80\xD5\xC4\xB3", &n), "\xC7+-|");
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(sAnsiVersOem("Abc \xE9t\xE9", &n), "Abc \x82t\x82");
  EXPECT_EQ(n, 0u);
  // No byte ever turns into a control code.
  std::string sTous;
  for (int i = 0; i < 256; ++i) sTous.push_back(static_cast<char>(i));
  for (const std::string& s : {sAnsiVersOem(sTous), sOemVersAnsi(sTous)}) {
    for (size_t i = 0x20; i < 256; ++i) EXPECT_GE(static_cast<unsigned char>(s[i]), 0x20u) << i;
  }
}

// Every byte both pages share, against another implementation of the two
// published pages.
TEST(PagesCode, ExactMappingsAgreeWithPython) {
  constexpr const char* kPython = "/usr/bin/python3";
  FILE* p = popen((std::string(kPython) +
                   " -c \"import sys\nfor b in range(256):\n"
                   "  c = bytes([b]).decode('cp437')\n"
                   "  try: print(c.encode('cp1252')[0])\n"
                   "  except UnicodeEncodeError: print(-1)\n\" 2>/dev/null")
                      .c_str(),
                  "r");
  ASSERT_NE(p, nullptr);
  std::vector<int> attendus;
  int n = 0;
  while (std::fscanf(p, "%d", &n) == 1) attendus.push_back(n);
  pclose(p);
  if (attendus.empty()) GTEST_SKIP() << kPython << " is missing (scripts/install-deps.sh installs it)";
  ASSERT_EQ(attendus.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    if (attendus[b] < 0) continue;
    const std::string sOem(1, static_cast<char>(b));
    size_t nApproches = 0;
    const std::string sAnsi = sOemVersAnsi(sOem, &nApproches);
    EXPECT_EQ(static_cast<unsigned char>(sAnsi[0]), attendus[b]) << b;
    EXPECT_EQ(nApproches, 0u) << b;
    EXPECT_EQ(sAnsiVersOem(sAnsi), sOem) << b;  // back again
  }
}

}  // namespace
