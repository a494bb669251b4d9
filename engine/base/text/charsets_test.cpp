#include "engine/base/text/charsets.h"

#include <gtest/gtest.h>

#include "base/text/code_page.h"

namespace {

TEST(Charsets, CharsetDeLangue) {
  struct Cas {
    int nLangue;
    int nCharset;
  };
  const Cas aCas[] = {{15, 0},  {66, 0},  {-1, 0},  {16, 204}, {17, 0},   {18, 238}, {19, 1},   {30, 1},
                      {31, 178}, {33, 204}, {34, 136}, {35, 134}, {36, 129}, {38, 186}, {39, 161}, {40, 177},
                      {43, 128}, {51, 222}, {52, 162}, {53, 163}, {55, 1},   {59, 238}, {65, 1}};
  for (const Cas& c : aCas) EXPECT_EQ(nCharsetDeLangue(c.nLangue), c.nCharset) << c.nLangue;
}

TEST(Charsets, LanguageIdentifierOfACharacterSet) {
  struct Cas {
    int nCharset;
    int nLangue;
  };
  const Cas aCas[] = {{128, 17}, {129, 18}, {130, 18}, {134, 2052}, {136, 1028}, {161, 8}, {162, 31}, {163, 42},
                      {177, 13}, {178, 1},  {186, 37}, {204, 1049}, {222, 30},   {238, 21},  {0, 0},   {1, 0}};
  for (const Cas& c : aCas) EXPECT_EQ(nIdentifiantLangueDeCharset(c.nCharset), c.nLangue) << c.nCharset;
}

TEST(Charsets, CodePageRecordsAreTheFrameworkOnes) {
  EXPECT_EQ(pGetDescCodePage(1), pGetDescCodePage(437));
  EXPECT_STREQ(pszNomConvertisseurCodePage(0), "CP1252");
  EXPECT_STREQ(pszNomConvertisseurCodePage(1), "CP437");
  EXPECT_STREQ(pGetDescCodePage(1361)->pszIconvAlternatif, "JOHAB");
  EXPECT_EQ(pGetDescCodePage(0)->nJeuCaracteres, 127);
}

}  // namespace
