#include "engine/items/item_types.h"

#include "engine/analysis/item_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct stCas {
  int32_t nType;
  int32_t nExterne;
  int32_t nStockage;
  uint32_t nTaille10;  // stored size for a declared size of 10
  uint16_t nValeur;
};

// Every type code with storage; the codes left out have none.
const std::vector<stCas> kCas = {
    {2, 2, 1, 11, 18},    {3, 3, 3, 2, 7},       {4, 4, 2, 1, 6},       {5, 5, 4, 4, 8},
    {6, 6, 6, 4, 11},     {7, 7, 7, 8, 12},      {8, 8, 9, 2, 3},       {9, 9, 9, 2, 3},
    {10, 10, 1, 7, 18},   {11, 11, 1, 11, 18},   {12, 26, 18, 1, 17},   {13, 13, 7, 8, 12},
    {14, 14, 1, 9, 18},   {15, 15, 12, 8, 19},   {16, 16, 12, 8, 19},   {17, 17, 14, 10, 10},
    {18, 18, 13, 8, 29},  {23, 21, 1, 11, 18},   {24, 1, 5, 8, 9},      {25, 19, 5, 8, 9},
    {26, 22, 10, 4, 4},   {27, 20, 11, 8, 5},    {28, 23, 17, 12, 28},  {29, 15, 12, 8, 19},
    {30, 18, 13, 8, 29},  {33, 8, 4, 4, 8},      {34, 24, 15, 8, 26},   {35, 25, 16, 8, 27},
    {36, 12, 8, 1, 2},    {37, 27, 19, 1, 1},    {38, 28, 4, 4, 8},     {39, 29, 20, 22, 110},
    {40, 30, 21, 8, 16},  {41, 31, 22, 18, 13},  {42, 32, 23, 4, 135},  {43, 33, 24, 10, 136},
    {44, 34, 25, 16, 154}, {45, 36, 26, 32, 155}, {46, 35, 25, 16, 154}, {47, 37, 26, 32, 155},
    {48, 38, 27, 8, 19},  {49, 39, 28, 68, 160}, {50, 40, 29, 8, 111},  {55, 45, 29, 8, 111},
    {61, 51, 29, 8, 111}, {62, 52, 29, 8, 111},  {63, 53, 30, 8, 111},  {64, 54, 31, 8, 111},
};

TEST(TypesRubrique, EveryTypeCode) {
  std::vector<bool> vVu(66);
  for (const stCas& c : kCas) {
    SCOPED_TRACE(c.nType);
    vVu[c.nType] = true;
    EXPECT_EQ(nCodeExterneType(c.nType), c.nExterne);
    EXPECT_EQ(nTypeInterneRubrique(c.nType), c.nStockage);
    EXPECT_EQ(nTailleStockageRubrique(c.nType, 10), c.nTaille10);
    EXPECT_EQ(nTypeValeurRubrique(c.nType), c.nValeur);
  }
  for (int32_t n = -1; n <= 65; ++n) {
    if (n >= 0 && (vVu[n] || (n > 50 && n < 62))) continue;
    SCOPED_TRACE(n);
    EXPECT_EQ(nTypeInterneRubrique(n), -1);
    EXPECT_EQ(nTailleStockageRubrique(n, 10), 0u);
    EXPECT_EQ(nTypeValeurRubrique(n), 0);
    EXPECT_EQ(nCodeExterneType(n), 0);
  }
}

TEST(TypesRubrique, ExternalCodesBothWays) {
  for (int32_t e = 1; e <= kCodeExterneMax; ++e) {
    const int32_t n = nTypeCodeExterne(e);
    ASSERT_GT(n, 0) << e;
    EXPECT_EQ(nCodeExterneType(n), e);
  }
  // Codes two types share give the type whose code they are.
  EXPECT_EQ(nTypeCodeExterne(8), 8);
  EXPECT_EQ(nTypeCodeExterne(15), 15);
  EXPECT_EQ(nTypeCodeExterne(18), 18);
  EXPECT_EQ(nTypeCodeExterne(1), 24);
  EXPECT_EQ(nTypeCodeExterne(-1), -1);
  EXPECT_EQ(nTypeCodeExterne(kCodeExterneMax + 1), -1);
}

TEST(TypesRubrique, NullAllowed) {
  EXPECT_TRUE(bNullPossible(1));
  EXPECT_TRUE(bNullPossible(29));
  for (int32_t n : {28, 30, 31}) EXPECT_FALSE(bNullPossible(n)) << n;
}

}  // namespace
