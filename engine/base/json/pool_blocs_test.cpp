#include "engine/base/json/pool_blocs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint8_t* Link(const uint8_t* pBloc) {
  uint8_t* p;
  memcpy(&p, pBloc, sizeof p);
  return p;
}

}  // namespace

TEST(PoolBlocs, NodesFillBlocksThatFormARing) {
  CPoolBlocs pool;
  uint8_t* pPremier = pool.pAlloue(100);
  uint8_t* pBloc1 = pPremier - 8;
  EXPECT_EQ(Link(pBloc1), pBloc1);
  // Packed without alignment up to the last byte of the block.
  EXPECT_EQ(pool.pAlloue(3), pPremier + 100);
  EXPECT_EQ(pool.pAlloue(4096 - 8 - 103), pPremier + 103);

  uint8_t* pBloc2 = pool.pAlloue(1) - 8;
  EXPECT_NE(pBloc2, pBloc1);
  EXPECT_EQ(Link(pBloc1), pBloc2);
  EXPECT_EQ(Link(pBloc2), pBloc1);
  // A node that does not fit in what remains opens a new block.
  pool.pAlloue(4000);
  uint8_t* pBloc3 = pool.pAlloue(100) - 8;
  EXPECT_EQ(Link(pBloc2), pBloc3);
  EXPECT_EQ(Link(pBloc3), pBloc1);

  memset(pool.pAlloueMorceau(10000), 1, 10000);
  pool.Libere();
  pool.Libere();
  // Usable again once released; the destructor frees what is left.
  uint8_t* pNouveau = pool.pAlloue(4088);
  EXPECT_EQ(Link(pNouveau - 8), pNouveau - 8);
  pool.pAlloueMorceau(1);
}
