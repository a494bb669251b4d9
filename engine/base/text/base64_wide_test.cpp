#include "engine/base/text/base64_wide.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/digest/reference_openssl_test.h"

namespace {

std::wstring Encode(const std::string& s, int32_t nGroupes) {
  std::wstring w(static_cast<size_t>(nEncodeBase64W(s.data(), static_cast<int32_t>(s.size()), nGroupes, nullptr)) + 1,
                 L'#');
  const int32_t n = nEncodeBase64W(s.data(), static_cast<int32_t>(s.size()), nGroupes, w.data());
  EXPECT_EQ(static_cast<size_t>(n) + 1, w.size());
  EXPECT_EQ(w.back(), L'\0');
  w.pop_back();
  return w;
}

std::string Decode(const wchar_t* psz) {
  std::string s(static_cast<size_t>(nDecodeBase64W(psz, nullptr)), '#');
  EXPECT_EQ(static_cast<size_t>(nDecodeBase64W(psz, reinterpret_cast<uint8_t*>(s.data()))), s.size());
  return s;
}

TEST(Base64Wide, Encoding) {
  struct Cas {
    std::string s;
    int32_t nGroupes;
    const wchar_t* pszAttendu;
  };
  const Cas aCas[] = {
      {"abc", 76, L"YWJj"},         {"ab", 76, L"YWI"},       {"a", 76, L"YQ"},   {"", 76, L""},
      {"abcdef", 1, L"YWJj\r\nZGVm\r\n"}, {"abcdefg", 2, L"YWJjZGVm\r\nZw"}, {"abcdef", 1000000, L"YWJjZGVm"},
      {"abcdef", 0, L"YWJjZGVm"},  // no group count: no line break, and no division by zero
      {"abcdef", -4, L"YWJjZGVm"},
  };
  for (const Cas& c : aCas) EXPECT_EQ(Encode(c.s, c.nGroupes), c.pszAttendu) << c.s << " " << c.nGroupes;
}

TEST(Base64Wide, Decoding) {
  EXPECT_EQ(Decode(L"YWJj"), "abc");
  EXPECT_EQ(Decode(L"YWI"), "ab");
  EXPECT_EQ(Decode(L"YQ"), "a");
  EXPECT_EQ(Decode(L"Y"), "");
  EXPECT_EQ(Decode(L""), "");
  EXPECT_EQ(Decode(L"YWJj\r\nZGVm"), "abcdef");
  EXPECT_NE(Decode(L"YWJ=ZGVm"), "abcdef");
  EXPECT_EQ(nDecodeBase64W(nullptr, nullptr), 0);
}

TEST(Base64Wide, RoundTripAndAllocatedForm) {
  for (size_t n : {1u, 2u, 3u, 4u, 100u, 1000u}) {
    const reference::Octets v = reference::Aleatoires(n, static_cast<uint32_t>(n));
    wchar_t* psz = nullptr;
    const int32_t nCaracteres = nEncodeBase64WAlloue(v.data(), static_cast<int32_t>(n), 19, &psz);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(static_cast<size_t>(nCaracteres), std::wcslen(psz));
    std::vector<uint8_t> w(static_cast<size_t>(nDecodeBase64W(psz, nullptr)));
    nDecodeBase64W(psz, w.data());
    EXPECT_EQ(w, v);
    // Without line breaks the text is the standard one less its padding.
    std::wstring sSansLignes(psz);
    std::free(psz);
    std::erase(sSansLignes, L'\r');
    std::erase(sSansLignes, L'\n');
    reference::Octets sortie = reference::Openssl("base64 -A", v);
    std::string sReference(sortie.begin(), sortie.end());
    while (!sReference.empty() && (sReference.back() == '=' || sReference.back() == '\n')) sReference.pop_back();
    EXPECT_EQ(sSansLignes, std::wstring(sReference.begin(), sReference.end()));
  }
}

TEST(RandomUuid, VersionAndVariant) {
  for (int i = 0; i < 50; ++i) {
    uint8_t ab[16];
    ASSERT_TRUE(CreeUUIDAleatoire(ab));
    EXPECT_EQ(ab[6] >> 4, 4);
    EXPECT_EQ(ab[8] >> 6, 2);
  }
}

}  // namespace
