#include "engine/base/containers/engine_arrays.h"

#include <gtest/gtest.h>

#include <climits>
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
// A growth that cannot be had (here: beyond the 32-bit capacity) throws and
// leaves the elements in place; an append never answers null.
TEST(EngineArrays, FailedGrowthThrowsAndKeepsTheStorage) {
  CTTableauKQ<uint8_t> tableau(1);
  ASSERT_NE(tableau.pAjoute(42), nullptr);
  const void* pAvant = tableau.pGetDonnees();
  tableau.SetPas(INT32_MAX);
  EXPECT_THROW(tableau.pAjoute(1), std::bad_alloc);
  EXPECT_EQ(tableau.pGetDonnees(), pAvant);
  EXPECT_EQ(tableau.nGetNombre(), 1);
  EXPECT_EQ(tableau[0], 42);
}

TEST(EngineArrays, SimpleBufferThrowsAndKeepsItsContent) {
  const uint8_t ab[3] = {1, 2, 3};
  CSimpleBufferKQ buffer(ab, 3);
  ASSERT_EQ(buffer.nGetTaille(), 3u);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator aborts instead of failing a huge request.
  EXPECT_THROW(buffer.vSetTaille(SIZE_MAX - 64), std::bad_alloc);
#endif
  EXPECT_EQ(buffer.nGetTaille(), 3u);
  EXPECT_EQ(static_cast<const uint8_t*>(buffer.pGetDonnees())[2], 3);
  buffer.vSetTaille(0);
  EXPECT_EQ(buffer.pGetDonnees(), nullptr);
}

}  // namespace
