#include "engine/base/io/record_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RecordImage, HoldsTheDataThenTheNullFlags) {
  auto* p = new CImageEnregistrement(5, 2);
  p->nAddRef();
  ASSERT_EQ(p->nGetTailleDonnees(), 5u);
  ASSERT_EQ(p->nGetTailleMasqueNull(), 2u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(p->pGetDonnees()[i], 0);
  EXPECT_EQ(p->pGetMasqueNull(), p->pGetDonnees() + 5);
  p->Copie("abcde", "\x81\x02");
  EXPECT_EQ(std::memcmp(p->pGetDonnees(), "abcde", 5), 0);
  EXPECT_EQ(std::memcmp(p->pGetMasqueNull(), "\x81\x02", 2), 0);
  EXPECT_EQ(p->vnRelease(), 0);
}

TEST(RecordImage, EmptyAreasAndImpossibleSizes) {
  CImageEnregistrement clSansMasque(3, 0);
  EXPECT_EQ(clSansMasque.nGetTailleMasqueNull(), 0u);
  clSansMasque.Copie("xyz", nullptr);  // no null-flag area: nothing read there
  EXPECT_EQ(std::memcmp(clSansMasque.pGetDonnees(), "xyz", 3), 0);
  EXPECT_THROW(CImageEnregistrement(SIZE_MAX, 2), std::bad_alloc);
}

}  // namespace
