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
