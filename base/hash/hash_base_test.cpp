#include "base/hash/hash_base.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

TEST(HashBase, AleatoireContreLeModele) {
  std::mt19937 gen(99);
  CTHashTableDW_PTR<uint32_t> table(43);
  std::unordered_map<uint64_t, uint32_t> modele;
  for (int i = 0; i < 60000; ++i) {
    const uint64_t nCle = (uint64_t{gen() % 64} << 32) | (gen() % 64);
    const bool bPresent = modele.count(nCle) != 0;
    switch (gen() % 3) {
      case 0:
        if (!bPresent) {
          const uint32_t nValeur = gen();
          ASSERT_TRUE(table.bAjoute(nCle, nValeur));
          modele.emplace(nCle, nValeur);
        }
        break;
      case 1:
        ASSERT_EQ(table.bSupprime(nCle), bPresent);
        modele.erase(nCle);
        break;
      default: {
        uint32_t nValeur = 0;
        uint64_t nStockee = 0;
        ASSERT_EQ(table.bCherche(nCle, &nValeur, &nStockee), bPresent);
        if (bPresent) {
          ASSERT_EQ(nValeur, modele[nCle]);
          ASSERT_EQ(nStockee, nCle);
        }
      }
    }
  }
  ASSERT_EQ(table.nGetNombre(), modele.size());
  for (const auto& [nCle, nValeur] : modele) {
    uint32_t v = 0;
    ASSERT_TRUE(table.bChercheConst(nCle, &v));
    ASSERT_EQ(v, nValeur);
  }
  table.SupprimeTout();
  EXPECT_EQ(table.nGetNombre(), 0u);
  EXPECT_FALSE(table.bChercheConst(modele.begin()->first));
}

TEST(HashBase, ClesTexte) {
  CTHashTableT<int> exacte(7);
  CTHashTableTi<int> sansCasse(7);
  const std::wstring cles[] = {L"Client", L"CLIENT", L"client"};
  for (const std::wstring& cle : cles) {
    if (!exacte.bCherche(cle.c_str())) {
      ASSERT_TRUE(exacte.bAjoute(cle.c_str(), 1));
    }
    if (!sansCasse.bCherche(cle.c_str())) {
      ASSERT_TRUE(sansCasse.bAjoute(cle.c_str(), 2));
    }
  }
  EXPECT_EQ(exacte.nGetNombre(), 3u);
  EXPECT_EQ(sansCasse.nGetNombre(), 1u);
  int v = 0;
  const wchar_t* pszStockee = nullptr;
  EXPECT_TRUE(sansCasse.bCherche(L"cLiEnT", &v, &pszStockee));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(pszStockee, cles[0].c_str());
  EXPECT_EQ(exacte.dwHash(0), 0u);
  EXPECT_FALSE(exacte.bCherche(nullptr));
}

TEST(HashBase, SansSeaux) {
  CTHashTableDW<int> table(0);
  EXPECT_FALSE(table.bAjoute(1, 1));
  EXPECT_FALSE(table.bCherche(1));
  EXPECT_FALSE(table.bSupprime(1));
}

}  // namespace

namespace {

TEST(HashBase, GrowsAndShrinksByPrimeSizes) {
  CTHashTableDW_PTR<uint32_t> table(43);
  for (uint64_t i = 0; i < 129; ++i) ASSERT_TRUE(table.AjouteEtAgrandit(i, static_cast<uint32_t>(i + 1)));
  EXPECT_EQ(table.nGetNbSeaux(), 43u);
  ASSERT_TRUE(table.AjouteEtAgrandit(129, 130));  // 3 per bucket reached: 89 buckets
  EXPECT_EQ(table.nGetNbSeaux(), 89u);
  for (uint64_t i = 0; i <= 129; ++i) {
    uint32_t n = 0;
    ASSERT_TRUE(table.bCherche(i, &n));
    ASSERT_EQ(n, i + 1);
  }
  EXPECT_FALSE(table.bSupprimeEtReduit(1000));
  for (uint64_t i = 0; i < 129; ++i) ASSERT_TRUE(table.bSupprimeEtReduit(i));
  EXPECT_EQ(table.nGetNbSeaux(), 43u);  // never below 43
  EXPECT_EQ(table.nGetNombre(), 1u);
  table.Redimensionne(7);
  uint32_t n = 0;
  EXPECT_TRUE(table.bCherche(129, &n));
}

TEST(HashBase, ExtractDrainsTheTable) {
  CTHashTableDW_PTR<uint32_t> table(43);
  uint32_t nSeau = 0;
  EXPECT_EQ(table.pExtraitSuivant(&nSeau), 0u);
  EXPECT_EQ(nSeau, 43u);
  for (uint64_t i = 0; i < 100; ++i) ASSERT_TRUE(table.AjouteEtAgrandit(i * 7, static_cast<uint32_t>(i + 1)));
  uint64_t nSomme = 0;
  int nExtraits = 0;
  nSeau = 0;
  uint64_t nCle = 0;
  while (const uint64_t nValeur = table.pExtraitSuivant(&nSeau, &nCle)) {
    EXPECT_EQ(nCle, (nValeur - 1) * 7);
    nSomme += nValeur;
    ++nExtraits;
  }
  EXPECT_EQ(nExtraits, 100);
  EXPECT_EQ(nSomme, 5050u);
  EXPECT_EQ(table.nGetNombre(), 0u);
}

}  // namespace
