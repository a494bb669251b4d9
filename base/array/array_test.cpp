#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/array/pile_noeuds.h"
#include "base/array/simple_buffer.h"
#include "base/array/tableau.h"

namespace {

std::vector<int32_t> Capacites(int32_t nTailleElement, int nAjouts) {
  CTableauDeBuffer t(nTailleElement, 1);
  std::vector<unsigned char> element(static_cast<size_t>(nTailleElement), 7);
  std::vector<int32_t> capacites;
  for (int i = 0; i < nAjouts; ++i) {
    EXPECT_NE(t.pAjoute(element.data()), nullptr);
    if (capacites.empty() || capacites.back() != t.nGetCapacite()) capacites.push_back(t.nGetCapacite());
  }
  return capacites;
}

TEST(Tableau, StepOneGrowsByTwentyPastAHundredSmallElements) {
  const auto c8 = Capacites(8, 150);
  ASSERT_EQ(c8.size(), 101u + 3u);
  EXPECT_EQ(c8[100], 101);
  EXPECT_EQ(c8[101], 121);
  EXPECT_EQ(c8[103], 161);
  const auto c257 = Capacites(257, 120);
  EXPECT_EQ(c257.size(), 120u);
  EXPECT_EQ(c257.back(), 120);
}

TEST(Tableau, PrevoitRoundsToTheStep) {
  CTTableau<int32_t> t;
  t.Prevoit(45);
  EXPECT_EQ(t.nGetCapacite(), 60);
  for (int i = 0; i < 60; ++i) t.pAjoute(i);
  t.Prevoit(1);
  EXPECT_EQ(t.nGetCapacite(), 80);
  EXPECT_EQ(t.nGetPas(), 20);
}

TEST(Tableau, ModifieElementPastTheEndFills) {
  CTTableau<int32_t> t;
  const int32_t e = 9, f = -1;
  ASSERT_NE(t.pModifieElement(5, &e, &f), nullptr);
  EXPECT_EQ(t.nGetNombre(), 6);
  EXPECT_EQ(t.nGetCapacite(), 25);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i], -1);
  EXPECT_EQ(t[5], 9);
}

TEST(Tableau, MovesInsertsAndRemovals) {
  CTTableau<int32_t> t(3);
  for (int32_t i = 0; i < 6; ++i) t.pAjoute(i);  // 0 1 2 3 4 5
  t.pInsere(9, 2);                             // 0 1 9 2 3 4 5
  t.Deplace(5, 1);                             // 0 4 1 9 2 3 5
  t.Deplace(0, 3);                             // 4 1 9 0 2 3 5
  t.Deplace(2, 2);
  t.Echange(0, 6);                             // 5 1 9 0 2 3 4
  EXPECT_EQ(t.nSupprime(1, 0), 7);
  t.nSupprime(1, 2);                           // 5 0 2 3 4
  t.RetireFin(1);
  const std::vector<int32_t> attendu = {5, 0, 2, 3};
  ASSERT_EQ(t.nGetNombre(), 4);
  EXPECT_EQ(std::vector<int32_t>(t.pGetTableau(), t.pGetTableau() + 4), attendu);
  CTTableau<int32_t> copie;
  copie.CopieDepuis(t);
  EXPECT_EQ(copie.nGetCapacite(), 4);
  EXPECT_EQ(std::memcmp(copie.pGetTableau(), t.pGetTableau(), 16), 0);
  CTTableau<int32_t> repris;
  repris.TransfereDepuis(t);
  EXPECT_EQ(t.pGetDonnees(), nullptr);
  EXPECT_EQ(repris.nGetNombre(), 4);
  EXPECT_EQ(repris.vbAjusteCapacite(), 4);
  repris.vpInitRepeteElement(3, 0);
  CTTableau<int64_t> repete;
  repete.vpInitRepeteElement(7, 3);
  EXPECT_EQ(repete.nGetNombre(), 3);
  EXPECT_EQ(repete[2], 7);
}

TEST(Tableau, SupprimeEtAjusteShrinksOnlyPastTheOptionWord) {
  CTableauDeBuffer t(static_cast<int32_t>(sizeof(int32_t)), 10, 3);
  for (int32_t i = 0; i < 10; ++i) t.pAjoute(&i);
  const auto contenu = [&t] {
    const auto* p = static_cast<const int32_t*>(t.pGetDonnees());
    return std::vector<int32_t>(p, p + t.nGetNombre());
  };
  t.SupprimeEtAjuste(2);  // one free place: the storage stays
  EXPECT_EQ(t.nGetCapacite(), 10);
  EXPECT_EQ(contenu(), (std::vector<int32_t>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
  t.SupprimeEtAjuste(8);  // the last: nothing moves
  t.SupprimeEtAjuste(7);
  EXPECT_EQ(t.nGetCapacite(), 10) << "three free places are still allowed";
  t.SupprimeEtAjuste(0);  // a fourth free place shrinks to the count
  EXPECT_EQ(t.nGetCapacite(), 6);
  EXPECT_EQ(contenu(), (std::vector<int32_t>{1, 3, 4, 5, 6, 7}));
  while (t.nGetNombre() > 0) t.SupprimeEtAjuste(t.nGetNombre() - 1);
  EXPECT_EQ(t.nGetCapacite(), 2) << "shrunk once more at two elements, never below the allowance";
}

struct CCompte {
  int* pnLiberes;
  std::vector<int>* pOrdre;
  int nNumero;
  void Release() {
    ++*pnLiberes;
    pOrdre->push_back(nNumero);
  }
};

TEST(Tableau, ReleasingArrayReleasesInIndexOrder) {
  int nLiberes = 0;
  std::vector<int> ordre;
  CCompte a{&nLiberes, &ordre, 1}, b{&nLiberes, &ordre, 2};
  {
    CTTableauPtr_Release<CCompte> t;
    t.pAjoute(&a);
    t.pAjoute(nullptr);
    t.pAjoute(&b);
  }
  EXPECT_EQ(nLiberes, 2);
  EXPECT_EQ(ordre, (std::vector<int>{1, 2}));
}

TEST(PileNoeuds, LastInFirstOut) {
  STPileNoeuds pile;
  pile.nTailleElement = sizeof(int64_t);
  int64_t n = 77;
  EXPECT_FALSE(bDepile(pile, &n));
  EXPECT_EQ(n, 77);
  EXPECT_EQ(pSommetPile(pile), nullptr);
  for (int64_t i = 0; i < 3; ++i) pEmpile(pile, &i);
  EXPECT_EQ(*static_cast<int64_t*>(pSommetPile(pile)), 2);
  EXPECT_TRUE(bDepile(pile, &n));
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(bRetireSommet(pile));
  EXPECT_EQ(pile.nNombre, 1);
  pEmpile(pile, &n);
  LiberePile(pile.pSommet);
}

TEST(SimpleBuffer, SameSizeKeepsTheContent) {
  CSimpleBuffer b("abcd", 4);
  b.vSetTaille(4);
  EXPECT_EQ(std::memcmp(b.pGetDonnees(), "abcd", 4), 0);
  b.vSetTaille(0);
  EXPECT_EQ(b.pGetDonnees(), nullptr);
  b.SetDonnees("xy", 2);
  EXPECT_EQ(b.nGetTaille(), 2u);
  void* p = b.pAbandonne();
  EXPECT_EQ(b.nGetTaille(), 0u);
  b.Adopte(p, 2);
  EXPECT_EQ(std::memcmp(b.pGetDonnees(), "xy", 2), 0);
}

TEST(TableauDeBuffer, ReserveGrowsByTheShortfall) {
  CTableauDeBuffer t(4, 100);
  t.Reserve(7);
  EXPECT_EQ(t.nGetCapacite(), 7);
  EXPECT_EQ(t.nGetPas(), 100);
  t.Reserve(3);
  EXPECT_EQ(t.nGetCapacite(), 7);
}

}  // namespace
