#include "engine/analysis/item_types.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/string/xystring.h"
#include "engine/analysis/map_type_rubrique.h"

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

namespace {

TEST(ItemTypes, RecordBytesInternalAndStoredTypes) {
  uint8_t abBloc[16] = {};
  const uint32_t anBloc[4] = {1, 1, 20000, 512};
  std::memcpy(abBloc, anBloc, sizeof abBloc);
  const struct {
    int32_t nType;
    uint32_t nTaille, nChiffres, nDecimales;
    const uint8_t* pBloc;
    uint32_t nOctets;
  } aCas[] = {{2, 50, 0, 0, nullptr, 51},  {39, 50, 0, 0, nullptr, 102}, {41, 16, 10, 2, nullptr, 6},
              {41, 16, 0, 0, nullptr, 18}, {41, 16, 1, 0, nullptr, 1},   {41, 16, 30, 8, nullptr, 16},
              {49, 68, 0, 0, nullptr, 68}, {49, 68, 0, 0, abBloc, 100},  {28, 50, 0, 0, nullptr, 52},
              {19, 5, 0, 0, nullptr, 0},   {65, 5, 0, 0, nullptr, 0}};
  for (const auto& c : aCas) {
    EXPECT_EQ(nTailleStockageRubrique(c.nType, c.nTaille, c.nChiffres, c.nDecimales, c.pBloc), c.nOctets) << c.nType;
  }
  const struct {
    int32_t nType, nInterne, nValeur;
  } aTypes[] = {{2, 1, 18},   {12, 18, 17},  {37, 19, 1},    {39, 20, 110}, {49, 28, 160}, {50, 29, 111},
                {62, 29, 111}, {63, 30, 111}, {64, 31, 111},  {19, -1, 0},   {32, -1, 0},   {65, -1, 0},
                {-1, -1, 0}};
  for (const auto& c : aTypes) {
    EXPECT_EQ(nTypeInterneRubrique(c.nType), c.nInterne) << c.nType;
    EXPECT_EQ(nTypeValeurRubrique(c.nType), c.nValeur) << c.nType;
  }
  EXPECT_EQ(nTypeRubriqueGeometrie(12), 50);
  EXPECT_EQ(nTypeRubriqueGeometrie(0), 51);
}

TEST(ItemTypes, MapEntriesWhileTheMapIsBuilt) {
  CInfoType st{};
  EXPECT_FALSE(CMapTypeRubrique::bEstCree());
  EXPECT_FALSE(bGetInfoType(5, st));
  CMapTypeRubrique::Cree();
  ASSERT_TRUE(CMapTypeRubrique::bEstCree());
  ASSERT_TRUE(bGetInfoType(41, st));
  EXPECT_EQ(st.nTaille, 16);
  EXPECT_EQ(st.nChiffres, 32);
  EXPECT_EQ(st.nDecimales, 6);
  EXPECT_EQ(st.nRessourceNom, 25550u);
  EXPECT_EQ(st.nTypeValeur, 13);
  ASSERT_TRUE(bGetInfoType(55, st));
  EXPECT_EQ(st.nRessourceNom, 26040u);
  EXPECT_EQ(st.nDrapeaux, 0x20200u);
  EXPECT_FALSE(bGetInfoType(19, st));
  EXPECT_EQ(st.nTypeRubrique, 0) << "the output is cleared";
  int nEntrees = 0;
  for (int32_t n = -1; n <= 70; ++n) nEntrees += bGetInfoType(n, st) ? 1 : 0;
  EXPECT_EQ(nEntrees, 57);
  CMapTypeRubrique::Detruit();
  EXPECT_FALSE(bGetInfoType(41, st));
}

}  // namespace
