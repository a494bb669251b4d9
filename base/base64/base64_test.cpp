#include "base/base64/base64.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"

namespace {

std::string Encode(const std::string& bytes, bool bRetourLigne) {
  std::string text(nTailleBase64(bytes.size(), bRetourLigne) + 1, '#');
  EncodeBase64(bytes.data(), bytes.size(), text.data(), bRetourLigne);
  EXPECT_EQ(text.back(), '\0');
  text.pop_back();
  EXPECT_EQ(text.find('\0'), std::string::npos);
  return text;
}

// The decoded bytes, or "<malformed>"; checks the output bound with a guard byte.
std::string Decode(const std::string& text) {
  const size_t nBorne = nTailleDecodeeBase64(text.size());
  std::string out(nBorne + 2, '#');
  size_t n = 99;
  const bool bValide = DecodeBase64(text.data(), text.size(), out.data(), &n);
  EXPECT_EQ(out[nBorne + 1], '#') << "wrote past the bound for " << text;
  EXPECT_LE(n, nBorne);
  EXPECT_EQ(out[n], '\0');
  if (!bValide) {
    EXPECT_EQ(n, 0u);
    return "<malformed>";
  }
  return out.substr(0, n);
}

// What the system's base64 tool makes of the bytes.
std::string SystemBase64(const std::string& bytes, const char* pszOptions) {
  // One file per process: test programs may run side by side.
  const std::string path = testing::TempDir() + "base64_input_" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary) << bytes;
  FILE* pipe = popen(("base64 " + std::string(pszOptions) + " " + path).c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  return out;
}

std::string RandomBytes(std::mt19937& random, size_t n) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

}  // namespace

TEST(Base64, KnownTexts) {
  EXPECT_EQ(Encode("abc", false), "YWJj");
  EXPECT_EQ(Encode("\xFF", false), "/w==");
  EXPECT_EQ(Encode("ab", false), "YWI=");
  EXPECT_EQ(Encode("", true), "");
  EXPECT_EQ(Decode("/w=="), "\xFF");
  EXPECT_EQ(Decode("YW Jj"), "abc");
  EXPECT_EQ(Decode(""), "");
  EXPECT_EQ(nTailleBase64(0, true), 0u);
  EXPECT_EQ(nTailleBase64(3, false), 4u);
  EXPECT_EQ(nTailleBase64(4, false), 8u);

  // Lines of 72 characters end in CR LF, also the last full one; a tail
  // group is never followed by a break.
  const std::string k54(54, 'x');
  const std::string line = Encode(k54, false);
  EXPECT_EQ(Encode(k54, true), line + "\r\n");
  EXPECT_EQ(Encode(k54 + "y", true), line + "\r\neQ==");
  EXPECT_EQ(nTailleBase64(55, true), 78u);
}

TEST(Base64, AgreesWithTheSystemToolOnEveryLengthModulo3) {
  std::mt19937 random(7);
  for (size_t n : {0, 1, 2, 3, 4, 5, 53, 54, 55, 56, 57, 107, 108, 109, 1000, 4097}) {
    const std::string bytes = RandomBytes(random, n);
    EXPECT_EQ(Encode(bytes, false), SystemBase64(bytes, "-w 0")) << n;
    // The tool's lines end in LF and its last line always has one.
    std::string lines;
    for (char c : SystemBase64(bytes, "-w 72")) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (n % 54 != 0) lines.resize(lines.size() - 2);
    EXPECT_EQ(Encode(bytes, true), lines) << n;
    // Its default output (lines of 76 and a final line feed) decodes whole.
    EXPECT_EQ(Decode(SystemBase64(bytes, "")), bytes) << n;
    EXPECT_EQ(Decode(Encode(bytes, true)), bytes) << n;
  }
}

TEST(Base64, DecodingSkipsBlanksAndRefusesWhatIsNotBase64) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"YWJj\r\n", "abc"},
      {"YQ==\r\n", "a"},
      {"YWI=\n\n", "ab"},
      {" Y W\tI = \r\n", "ab"},
      {"YQ==Yg==", "ab"},
      {"YWI", "ab"},
      {"YQ", "a"},
      {"Y", "<malformed>"},
      {"YWJjY", "<malformed>"},
      {"YQ=", "<malformed>"},
      {"YQ=x", "<malformed>"},
      {"Y===", "<malformed>"},
      {"=YQ=", "<malformed>"},
      {"YQ===", "<malformed>"},
      {"YW*j", "<malformed>"},
      {"YW-j", "<malformed>"},
      {"YWJj\x80", "<malformed>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
}

TEST(Base64, EncodesInPlaceAndIntoAllocatedText) {
  std::mt19937 random(3);
  for (size_t n = 0; n < 40; ++n) {
    const std::string bytes = RandomBytes(random, n);
    std::string buffer = bytes;
    buffer.resize(nTailleBase64(n, false) + 1);
    EXPECT_EQ(EncodeBase64InPlace(buffer.data(), n), buffer.size() - 1);
    EXPECT_EQ(buffer.c_str(), Encode(bytes, false));

    char* pszTexte = nullptr;
    size_t nLongueur = 0;
    char* pszResultat = pszEncodeBase64Alloue(bytes.data(), n, &pszTexte, &nLongueur, true);
    ASSERT_NE(pszResultat, nullptr);
    EXPECT_EQ(pszResultat, pszTexte);
    EXPECT_EQ(std::string(pszTexte, nLongueur), Encode(bytes, true));
    EXPECT_EQ(pszTexte[nLongueur], '\0');
    free(pszTexte);
  }
}

TEST(Base64, EncodesACountedStringInPlace) {
  ASSERT_NO_FATAL_FAILURE(LieValeursVM());
  CXYString<char> s;
  ASSERT_EQ(s.nAffecte("abc"), 0);
  const CXYString<char> sPartage(s);
  ASSERT_EQ(nEncodeBase64EnPlace(s), 0);
  EXPECT_EQ(s.nLongueur(), 4);
  EXPECT_STREQ(s.pszGet(), "YWJj");
  EXPECT_STREQ(sPartage.pszGet(), "abc");  // the shared text is left alone

  const std::string sOctets("\xFF\x00\x01\x02\x03", 5);
  ASSERT_EQ(s.nAffecte(sOctets.data(), static_cast<int32_t>(sOctets.size())), 0);
  ASSERT_EQ(nEncodeBase64EnPlace(s), 0);
  EXPECT_EQ(std::string(s.pszGet()), Encode(sOctets, false));

  // Without room for the text nothing is written.
  ASSERT_EQ(s.nAffecte("abcdef"), 0);
  const CXYString<char> sAutre(s);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(nEncodeBase64EnPlace(s), kCodeSansMemoire);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
  EXPECT_STREQ(s.pszGet(), "abcdef");
  EXPECT_STREQ(sAutre.pszGet(), "abcdef");

  CXYString<char> sVide;
  EXPECT_EQ(nEncodeBase64EnPlace(sVide), 0);
  EXPECT_EQ(sVide.nLongueur(), 0);
}
