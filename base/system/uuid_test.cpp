#include "base/system/uuid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace {

uint64_t nTicks(const uint8_t* p) {
  uint64_t n = uint64_t{p[6] & 0x0Fu} << 56 | uint64_t{p[7]} << 48 | uint64_t{p[4]} << 40 | uint64_t{p[5]} << 32;
  for (int i = 0; i < 4; ++i) n |= uint64_t{p[i]} << (24 - 8 * i);
  return n;
}

TEST(UUIDSequentiel, IdentifiersFollowTheClockAndNeverRepeat) {
  constexpr int kNombre = 20000;
  std::vector<std::array<uint8_t, 16>> ids(kNombre);
  EXPECT_EQ(nCreeUUIDSequentiel(ids[0].data()), kUUIDNoeudLocal);
  for (int i = 1; i < kNombre; ++i) EXPECT_EQ(nCreeUUIDSequentiel(ids[i].data()), 0);
  std::set<std::array<uint8_t, 16>> distincts(ids.begin(), ids.end());
  EXPECT_EQ(distincts.size(), static_cast<size_t>(kNombre));
  for (int i = 0; i < kNombre; ++i) {
    const uint8_t* p = ids[i].data();
    EXPECT_EQ(p[6] >> 4, 1);
    EXPECT_EQ(p[8] & 0xC0, 0x80);
    EXPECT_NE(p[10] & 0x80, 0);
    if (i == 0) continue;
    EXPECT_EQ(std::memcmp(p + 10, ids[0].data() + 10, 6), 0);
    const uint64_t nAvant = nTicks(ids[i - 1].data());
    const uint64_t nApres = nTicks(p);
    ASSERT_GT(nApres, nAvant);
    // Within one microsecond (10 ticks) the counter adds exactly one.
    if (nApres / 10 == nAvant / 10) {
      EXPECT_EQ(nApres - nAvant, 1u);
    }
  }
}

}  // namespace
