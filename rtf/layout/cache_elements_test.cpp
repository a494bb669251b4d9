// The rendered-element cache: keys, entries told apart by destination, the
// last ten kept, entries removed with their last reference.
#include "rtf/layout/cache_elements.h"

#include <gtest/gtest.h>

#include "rtf/layout/elements_rendus_rtf.h"

namespace {

class Cache : public ::testing::Test {
 protected:
  void SetUp() override { m_p = CElementParseurCache::pclGet(); }
  void TearDown() override {
    m_d1->Release();
    m_d2->Release();
    CElementParseurCache::Detruit();
  }
  std::vector<IElementParseur*> Elements() {
    auto* p = new CIElementRTFCadre(nullptr, {0, 0, 1, 1});
    p->AddRef();
    return {p};
  }
  CElementParseurCache* m_p = nullptr;
  IDestinationParseur* m_d1 = new CDestinationDC(96, 96);
  IDestinationParseur* m_d2 = new CDestinationDC(96, 96);
};

TEST_F(Cache, Keys) {
  EXPECT_EQ(CElementParseurCache::sCle(L"t", 300), L"{300}t");
  EXPECT_EQ(CElementParseurCache::sCle(L"t", 301), L"{300}t");
  EXPECT_EQ(CElementParseurCache::sCle(nullptr, -3), L"{-2}");
}

TEST_F(Cache, SameTextWidthAndEquivalentDestinationReuses) {
  auto e = Elements();
  auto a = m_p->pclAjoute(e, 7, L"t", 300, m_d1);
  EXPECT_TRUE(e.empty());
  auto e2 = Elements();
  auto b = m_p->pclAjoute(e2, 8, L"t", 301, m_d2);
  EXPECT_EQ(m_p->nNbEntrees(L"t", 300), 2u);
  auto c = m_p->pclCherche(L"t", 300, m_d2);
  EXPECT_EQ(c.nValeur, 7);
  EXPECT_EQ(c.tabElements.size(), 1u);
  EXPECT_EQ(m_p->pclCherche(L"t", 300, nullptr).pRef, nullptr);
  a.Libere();
  b.Libere();
  c.Libere();
}

TEST_F(Cache, WithoutDestinationOneEntry) {
  auto e = Elements();
  auto a = m_p->pclAjoute(e, 1, L"u", 10, nullptr);
  auto e2 = Elements();
  auto b = m_p->pclAjoute(e2, 2, L"u", 10, nullptr);
  EXPECT_EQ(e2.size(), 1u);
  EXPECT_EQ(b.nValeur, 1);
  EXPECT_EQ(m_p->nNbEntrees(L"u", 10), 1u);
  for (IElementParseur* p : e2) p->Release();
  a.Libere();
  b.Libere();
}

TEST_F(Cache, KeepsTheLastTenAndRemovesEmptiedKeys) {
  for (int i = 0; i < 11; ++i) {
    auto e = Elements();
    m_p->pclAjoute(e, i, (L"x" + std::to_wstring(i)).c_str(), 10, m_d1).Libere();
  }
  EXPECT_EQ(m_p->pclCherche(L"x0", 10, m_d1).pRef, nullptr);
  EXPECT_EQ(m_p->nNbCles(), 10u);
  auto r = m_p->pclCherche(L"x1", 10, m_d1);
  EXPECT_NE(r.pRef, nullptr);
  r.Libere();
}

TEST_F(Cache, ReleasingAMiddleEntryRenumbersTheOthers) {
  std::vector<CElementParseurCache::stEntree> tab;
  for (int i = 0; i < 3; ++i) {
    auto e = Elements();
    tab.push_back(m_p->pclAjoute(e, i, L"k", 10, m_d1));
  }
  // The cache's own references go with eleven other stores.
  for (int i = 0; i < 10; ++i) {
    auto e = Elements();
    m_p->pclAjoute(e, i, L"autre", 10 + 2 * i, m_d1).Libere();
  }
  tab[1].Libere();
  EXPECT_EQ(m_p->nNbEntrees(L"k", 10), 2u);
  EXPECT_EQ(tab[0].pRef->nIndice(), 0);
  EXPECT_EQ(tab[2].pRef->nIndice(), 1);
  tab[0].Libere();
  tab[2].Libere();
  EXPECT_EQ(m_p->nNbEntrees(L"k", 10), 0u);
}

}  // namespace
