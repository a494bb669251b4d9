#include "xml/base/codecs_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(XmlCodecs, Identifiers) {
  unsigned char ab[32];
  for (int i = 0; i < 32; ++i) ab[i] = static_cast<unsigned char>(i * 9);
  char ac[65];
  FormateUUID128(ab, ac);
  EXPECT_STREQ(ac, "0009121b-242d-363f-4851-5a636c757e87");
  FormateUUID256(ab, ac);
  EXPECT_STREQ(ac, "0009121b242d363f48515a636c757e879099a2abb4bdc6cfd8e1eaf3fc050e17");
}

TEST(XmlCodecs, FourHexDigits) {
  struct stCAS {
    const char* psz;
    int32_t n;
  };
  const stCAS astCas[] = {{"00e9", 233}, {"00g9", -1}, {"FFFF", 65535}, {"d83D", 0xD83D}, {"12 4", -1}};
  for (const stCAS& st : astCas) EXPECT_EQ(nLitQuatreChiffresHexa(st.psz), st.n) << st.psz;
  EXPECT_EQ(nLitQuatreChiffresHexa(L"00E9"), 233);
}

TEST(XmlCodecs, HexText) {
  const unsigned char ab[] = {0x00, 0xAB};
  char* psz = nullptr;
  size_t n = 9;
  ASSERT_TRUE(EncodeHexaAlloue(ab, 2, &psz, &n));
  EXPECT_STREQ(psz, "00AB");
  EXPECT_EQ(n, 4u);
  std::free(psz);
}

}  // namespace

namespace {

std::string sDecodeHexa(const std::string& s) {
  unsigned char* p = nullptr;
  size_t n = 0;
  if (!DecodeHexaAlloue(s.data(), s.size(), &p, &n)) return "?";
  std::string sOctets(reinterpret_cast<const char*>(p), n);
  EXPECT_EQ(p[n], 0);
  std::free(p);
  return sOctets;
}

TEST(XmlCodecs, HexDecodingByLines) {
  const struct {
    std::string sTexte;
    std::string sOctets;
  } kCas[] = {
      {"414243", "ABC"},          {"4a4B", "JK"},
      {"41\r\n42", "A\r\nB"},     {"41\r42", "A\rB"},
      {"41\n42", "AB"},           {"414", std::string("A\x04", 2)},
      {"41\r", "A"},              {"zz41", std::string("\0A", 2)},
      {"", ""},                   {"4\r", std::string("\x04", 1)},
  };
  for (const auto& c : kCas) EXPECT_EQ(sDecodeHexa(c.sTexte), c.sOctets) << c.sTexte;
}

TEST(XmlCodecs, Base64DecodingAllocated) {
  const struct {
    const char* pszTexte;
    bool bValide;
    const char* pszOctets;
  } kCas[] = {{"QUJD", true, "ABC"}, {"QUI=", true, "AB"}, {"QQ", true, "A"}, {"", true, ""},
              {"QU JD\r\n", true, "ABC"}, {"Q", false, ""}, {"QU*D", false, ""}};
  for (const auto& c : kCas) {
    unsigned char* p = nullptr;
    size_t n = 0;
    EXPECT_EQ(DecodeBase64Alloue(c.pszTexte, strlen(c.pszTexte), &p, &n), c.bValide) << c.pszTexte;
    if (!c.bValide) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), c.pszOctets) << c.pszTexte;
    std::free(p);
  }
}

}  // namespace
