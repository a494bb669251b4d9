#include "sql/text/chaine_sql.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string/lien_vm_test.h"

namespace {

class ChaineSql : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle()); }
};

std::string sOctets(const CXYString<char>& s) {
  return std::string(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()));
}

TEST_F(ChaineSql, CodePageConversions) {
  struct Cas {
    const char* pszSource;
    int32_t nOctets, nSource, nCible;
    const char* pszAttendu;
    int32_t nCode;
  };
  const Cas aCas[] = {
      {"caf\xe9", -1, 1252, kPageCodeUTF8, "caf\xc3\xa9", 0},
      {"\x80 5", -1, 1252, kPageCodeUTF8, "\xe2\x82\xac 5", 0},
      {"\xc3\xa9t\xc3\xa9", -1, kPageCodeUTF8, 1252, "\xe9t\xe9", 0},
      {"\xc3\xa9t\xc3\xa9", 3, kPageCodeUTF8, 1252, "\xe9t", 0},
      {"abc", 0, 1252, kPageCodeUTF8, "", 0},
      {"", -1, kPageCodeUTF8, 1252, "", 0},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.pszSource);
    CXYString<char> s("old");
    EXPECT_EQ(nConvertitCodePage(s, c.pszSource, c.nOctets, c.nSource, c.nCible), c.nCode);
    EXPECT_EQ(sOctets(s), c.pszAttendu);
  }
}

TEST_F(ChaineSql, UTF8FormOfATextOfACodePage) {
  struct Cas {
    const char* pszSource;
    int32_t nPageCode;
    const char* pszAttendu;
  };
  const Cas aCas[] = {{"d\xe9j\xe0", 1252, "d\xc3\xa9j\xc3\xa0"},
                      {"d\xc3\xa9j\xc3\xa0", kPageCodeUTF8, "d\xc3\xa9j\xc3\xa0"},
                      // Copied as it stands, even when it is not valid UTF-8.
                      {"\xff", kPageCodeUTF8, "\xff"},
                      {"", 1252, ""}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.pszSource);
    CXYString<char> s("old");
    EXPECT_EQ(&AffecteUTF8(s, c.pszSource, c.nPageCode), &s);
    EXPECT_EQ(sOctets(s), c.pszAttendu);
  }
}

}  // namespace
