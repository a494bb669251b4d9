#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

CItem* pRubrique(int32_t nStockage, uint32_t nTaille, uint32_t nPosition = 0, uint32_t nDimension = 1) {
  auto* p = new CItem;
  p->nAddRef();
  p->nStockage = nStockage;
  p->nTaille = nTaille;
  p->nPosition = nPosition;
  p->nDimension = nDimension;
  return p;
}

struct Libere {
  void operator()(CItem* p) const { p->nRelease(); }
};
using PtrRubrique = std::unique_ptr<CItem, Libere>;

TEST(ItemValues, TextsAreCutToTheirElement) {
  CRecordKQ r(32, 0);
  PtrRubrique a(pRubrique(1, 4, 0));
  r.EcritRubrique(*a, 0, "abcdef", 0, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.vpGetAdresseLecture(0)), 4), std::string("abc\0", 4));

  PtrRubrique b(pRubrique(20, 8, 4));
  r.EcritRubrique(*b, 0, L"wxyz", 0, 0);
  const auto* q = reinterpret_cast<const uint16_t*>(r.vpGetAdresseLecture(4));
  EXPECT_EQ(q[0], 'w');
  EXPECT_EQ(q[2], 'y');
  EXPECT_EQ(q[3], 0);

  PtrRubrique c(pRubrique(17, 8, 12));
  const char ab[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::memset(r.vpGetAdresseEcriture(12), 0xEE, 8);
  r.EcritRubrique(*c, 0, ab, 10, 0);
  uint8_t abLu[16] = {};
  EXPECT_EQ(r.LitOctetsRubriqueAvecLongueur(abLu, *c, -1), 8u);
  EXPECT_EQ(abLu[0], 6);
  EXPECT_EQ(abLu[7], 6);
}

// A raw item takes only the bytes its source has: a 2-byte source into an
// 8-byte element leaves zeros, never the bytes that follow the source.
TEST(ItemValues, ARawElementCopiesAtMostTheSourceAndZerosTheRest) {
  CRecordKQ r(24, 0);
  PtrRubrique a(pRubrique(4, 8, 8, 2));
  std::memset(r.vpGetAdresseEcriture(0), 0xAA, 24);
  const uint16_t nCourt = 0x1234;
  r.EcritRubrique(*a, 0, &nCourt, 2, 1);
  const uint8_t* p = r.vpGetAdresseLecture(16);
  EXPECT_EQ(p[0], 0x34);
  EXPECT_EQ(p[1], 0x12);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(p[i], 0) << i;
  EXPECT_EQ(r.vpGetAdresseLecture(8)[0], 0xAA);  // element 0 untouched
  r.vSetRubriqueUns(*a);
  EXPECT_EQ(r.vpGetAdresseLecture(8)[7], 0xFF);
  uint8_t ab[16];
  uint32_t n = 0;
  EXPECT_EQ(r.vnLitOctetsRubrique(*a, ab, &n, -1), 16u);
  EXPECT_EQ(n, 16u);
}

}  // namespace
