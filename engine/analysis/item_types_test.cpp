#include "engine/analysis/item_types.h"

#include <gtest/gtest.h>

#include "base/string/xystring.h"

namespace {

TEST(ItemTypes, ItemTypeOfALanguageValueType) {
  const struct {
    int32_t nTypeValeur;
    int32_t nTypeRubrique;
  } aCas[] = {{0, 0},    {1, 37},   {2, 36},   {3, 9},    {4, 26},   {5, 27},   {6, 4},    {7, 3},   {8, 5},
              {9, 25},   {10, 17},  {11, 6},   {12, 7},   {13, 41},  {16, 39},  {75, 39},  {79, 39}, {110, 39},
              {17, 12},  {18, 2},   {19, 2},   {20, 5},   {21, 2},   {23, 2},   {24, 14},  {128, 14}, {25, 11},
              {129, 11}, {26, 34},  {27, 35},  {28, 28},  {29, 30},  {111, 5},  {135, 42}, {136, 43}, {154, 44},
              {155, 45}, {160, 49}, {255, 5},  {-1, 5}};
  for (const auto& c : aCas) EXPECT_EQ(nTypeRubriqueDeTypeAny(c.nTypeValeur), c.nTypeRubrique) << c.nTypeValeur;
}

TEST(ItemTypes, DisplayNames) {
  const struct {
    int32_t nType;
    const wchar_t* pszNom;
  } aCas[] = {{2, L"Text"},           {3, L"Signed 2-byte integer"},   {37, L"Boolean"},
              {39, L"Unicode text"},  {50, L"Planar point"},           {61, L"Geographic multipolygon"},
              {62, L"Geometry"},      {64, L"Vector collection"},      {19, L""},
              {0, L""},               {65, L""},                       {-1, L""}};
  for (const auto& c : aCas) {
    CXYString<wchar_t> s(L"before");
    EXPECT_STREQ(pszNomTypeRubrique(s, c.nType), c.pszNom) << c.nType;
    EXPECT_STREQ(s.pszGet(), c.pszNom) << c.nType;
  }
}

// Every type of the map has a name among the engine's messages, and only those.
TEST(ItemTypes, EveryTypeWithAnEntryHasAName) {
  for (int32_t nType = 0; nType <= 64; ++nType) {
    const bool bSansEntree = nType <= 1 || (nType >= 19 && nType <= 22) || nType == 31 || nType == 32;
    CXYString<wchar_t> s;
    EXPECT_EQ(*pszNomTypeRubrique(s, nType) == 0, bSansEntree) << nType;
  }
}

}  // namespace
