#include "engine/base/engine_arrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace {

TEST(EngineArrays, ReserveGrowsOnceByTheDifference) {
  CTTableauKQ<int32_t> tableau(3);
  for (int32_t i = 0; i < 4; ++i) ASSERT_NE(tableau.pAjoute(i), nullptr);
  ASSERT_EQ(tableau.nGetCapacite(), 6);
  EXPECT_EQ(tableau.Reserve(10), 10);
  EXPECT_EQ(tableau.nGetPas(), 3) << "the step is restored";
  EXPECT_EQ(tableau.Reserve(3), 10);
  EXPECT_EQ(tableau[3], 3);
  EXPECT_NE(tableau.vpInitRepeteElement(7, 5), nullptr);
  EXPECT_EQ(tableau.nGetNombre(), 5);
  EXPECT_EQ(tableau.vbAjusteCapacite(), 5);
}

// A growth the system refuses throws and leaves the elements in place.
struct STGrand {
  uint8_t ab[0x10000];
};

TEST(EngineArrays, FailedGrowthThrowsAndKeepsTheStorage) {
  static STGrand st{{42}};
  CTTableauKQ<STGrand> tableau(1);
  ASSERT_NE(tableau.pAjoute(st), nullptr);
  const void* pAvant = tableau.pGetDonnees();
  tableau.SetPas(0x7FFFFFF0);
  EXPECT_THROW(tableau.pAjoute(st), std::bad_alloc);
  EXPECT_EQ(tableau.pGetDonnees(), pAvant);
  EXPECT_EQ(tableau.nGetNombre(), 1);
  EXPECT_EQ(tableau[0].ab[0], 42);
}

TEST(EngineArrays, SimpleBufferThrowsAndKeepsItsContent) {
  const uint8_t ab[3] = {1, 2, 3};
  CSimpleBufferKQ buffer(ab, 3);
  ASSERT_EQ(buffer.nGetTaille(), 3u);
  EXPECT_THROW(buffer.vSetTaille(UINT64_MAX / 2), std::bad_alloc);
  EXPECT_EQ(buffer.nGetTaille(), 3u);
  EXPECT_EQ(static_cast<const uint8_t*>(buffer.pGetDonnees())[2], 3);
  buffer.vSetTaille(0);
  EXPECT_EQ(buffer.pGetDonnees(), nullptr);
}

}  // namespace
