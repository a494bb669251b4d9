#include "base/object/zv_unknown.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct CCompte : CZVUnknown {
  explicit CCompte(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
  ~CCompte() override { ++*m_pnDetruits; }
  int* m_pnDetruits;
};

TEST(ZVUnknown, LastReleaseDestroysOnce) {
  int nDetruits = 0;
  auto* p = new CCompte(&nDetruits);
  EXPECT_EQ(p->nGetRef(), 0);
  EXPECT_EQ(p->nAddRef(), 1);
  EXPECT_EQ(p->nAddRef(), 2);
  EXPECT_EQ(p->vnRelease(), 1);
  EXPECT_EQ(nDetruits, 0);
  EXPECT_EQ(p->vnRelease(), 0);
  EXPECT_EQ(nDetruits, 1);
}

TEST(ZVUnknown, CountFollowsTheVirtualTablePointer) {
  struct CSonde : CZVUnknown {};
  CSonde s;
  s.nAddRef();
  int32_t nCompte;
  static_assert(sizeof(CSonde) == 16);
  __builtin_memcpy(&nCompte, reinterpret_cast<const char*>(&s) + sizeof(void*), sizeof nCompte);
  EXPECT_EQ(nCompte, 1);
}

}  // namespace
