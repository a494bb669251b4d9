// The item-type map and the mappings between item, value and SQL types.
#include "sql/types/type_rubrique.h"

#include <gtest/gtest.h>

namespace {

TEST(TypesRubrique, MapLivesFromFirstInitialisationToLastTermination) {
  stINFOTYPERUBRIQUE st{};
  EXPECT_FALSE(bInfoTypeRubrique(5, st));
  CreeMapTypeRubrique();
  const CMapTypeRubrique* pcl = pclGetMapTypeRubrique();
  ASSERT_NE(pcl, nullptr);
  CreeMapTypeRubrique();
  EXPECT_EQ(pclGetMapTypeRubrique(), pcl);
  ASSERT_TRUE(bInfoTypeRubrique(5, st));
  EXPECT_EQ(st.nTaille, 4u);
  EXPECT_STREQ(st.pszNom, L"INTEGER");
  EXPECT_FALSE(bInfoTypeRubrique(1, st));
  EXPECT_FALSE(bInfoTypeRubrique(99, st));
  LibereMapTypeRubrique();
  EXPECT_EQ(pclGetMapTypeRubrique(), nullptr);
  EXPECT_FALSE(bInfoTypeRubrique(5, st));
}

TEST(TypesRubrique, Mappings) {
  const struct {
    uint16_t nValeur;
    int32_t nRubrique;
  } valeurs[] = {{0, 0}, {1, 37}, {8, 5}, {9, 25}, {12, 7}, {13, 41}, {16, 39}, {110, 39},
                 {19, 2}, {26, 34}, {28, 28}, {160, 49}, {200, 5}};
  for (const auto& c : valeurs) EXPECT_EQ(nTypeRubriqueDeTypeAny(c.nValeur), c.nRubrique) << c.nValeur;
  EXPECT_EQ(nTypeRubriqueDeCodeSql(12), 36);
  EXPECT_EQ(nTypeRubriqueDeCodeSql(31), 41);
  EXPECT_EQ(nTypeRubriqueDeCodeSql(54), 64);
  EXPECT_EQ(nTypeRubriqueDeCodeSql(55), -1);
  EXPECT_EQ(nLongueurTexteType(34), 17);
  EXPECT_EQ(nLongueurTexteType(2), -1);
  EXPECT_STREQ(pszNomTypeRubrique(7), L"DOUBLE PRECISION");
  EXPECT_STREQ(pszNomTypeRubrique(1), L"");
}

}  // namespace
