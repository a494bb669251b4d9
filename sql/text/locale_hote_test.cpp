#include "sql/text/locale_hote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/string/lien_vm_test.h"
#include "base/string/text_helpers.h"

namespace {

class LocaleHote : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle()); }
};

TEST_F(LocaleHote, FormattingLocaleComesFromTheHost) { EXPECT_EQ(nGetLocaleHote(), 0x40C); }

TEST_F(LocaleHote, AllocatingMappingGoesThroughTheHost) {
  struct Cas {
    uint32_t dwFlags;
    const char* pszTexte;
    const char* pszAttendu;
  };
  const Cas aCas[] = {
      {kMapSansCasse, "caf\xe9 noir", "CAF\xe9 NOIR"},  // the stand-in folds ASCII case only
      {kMapSansCasseNiAccent | kLocaleCourante, "\xe9t\xe9", "ETE"},
      {kMapMinuscules, "ABC", "abc"},
      {0, "", ""},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.pszTexte);
    char* psz = reinterpret_cast<char*>(1);
    EXPECT_EQ(nConvertitChaineLocaleAlloueA(c.dwFlags, &psz, c.pszTexte),
              static_cast<int32_t>(std::string(c.pszAttendu).size()));
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, c.pszAttendu);
    std::free(psz);
  }
  char* psz = reinterpret_cast<char*>(1);
  EXPECT_EQ(nConvertitChaineLocaleAlloueA(0, &psz, nullptr), 0);
  EXPECT_EQ(psz, nullptr);
}

}  // namespace
