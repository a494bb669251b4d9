#include "engine/descriptions/table_filter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/items/item.h"
#include "engine/items/item_test_support.h"

namespace {

TEST(TableFilter, AShortLowerValueIsWidenedByOneFillByte) {
  CItem* p = pNouvelleRubrique(L"CODE", 1, 10);
  p->wOptions = CItem::kOptionCleDoublons | CItem::kOptionCroissant;
  p->tabComposantes.assign(1, {p, p->wOptions, 0});
  ASSERT_EQ(p->nTailleCle(), 10u);
  const uint8_t ab[] = {'A', 'B', 'C'};
  stValeurCleFiltre basse;
  basse.pOctets = ab;
  basse.nLongueur = 3;
  stBorneFiltre b, h;
  EXPECT_EQ(vFiltreIntervalle(*p, 1, basse, false, {}, false, b, h), L"CODE");
  EXPECT_EQ(b.nLongueur, 4u);
  EXPECT_EQ(b.tabCle[3], 0x00);
  EXPECT_EQ(std::vector<uint8_t>(b.tabCle.begin(), b.tabCle.begin() + 3), std::vector<uint8_t>(ab, ab + 3));
  vFiltreIntervalle(*p, 1, basse, true, {}, false, b, h);
  EXPECT_EQ(b.nLongueur, 3u);
  // Without an upper value the caller's length stays.
  stValeurCleFiltre vide;
  vide.nLongueur = 7;
  vFiltreIntervalle(*p, 1, basse, true, vide, false, b, h);
  EXPECT_EQ(h.nLongueur, 7u);
  // An upper value: its own length, or the whole key for kind 1010; the
  // rest filled with 0xFF for a key without option 0x0800.
  p->wOptions = CItem::kOptionCleDoublons;
  vFiltreIntervalle(*p, 1, basse, true, basse, true, b, h);
  EXPECT_EQ(h.nLongueur, 3u);
  EXPECT_EQ(h.tabCle[9], 0xFF);
  vFiltreIntervalle(*p, kGenreAccesBorneComplete, basse, true, basse, true, b, h);
  EXPECT_EQ(h.nLongueur, 10u);
  p->nRelease();
}

}  // namespace
