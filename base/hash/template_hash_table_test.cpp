#include "base/hash/template_hash_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Table32 = CTemplateHashTableKey32<uint32_t, uint8_t>;

template <class Table, class K, class V>
void VerifieContenu(Table& table, const std::unordered_map<K, V>& modele) {
  ASSERT_EQ(table.nGetNombre(), modele.size());
  for (const auto& [cle, valeur] : modele) {
    V trouve{};
    ASSERT_TRUE(table.bCherche(cle, &trouve));
    ASSERT_EQ(trouve, valeur);
  }
  std::unordered_map<K, V> vus;
  uint32_t nPosition = 0;
  K cle{};
  V valeur{};
  while (table.bEnumere(nPosition, &cle, &valeur)) ASSERT_TRUE(vus.emplace(cle, valeur).second);
  ASSERT_EQ(vus, modele);
}

// Adds, removes and looks up at random against the standard map: growth to
// thousands of entries, a drain that shrinks the table through every size it
// grew to, then a mixed phase.
template <class Table, class K, class V, class FabriqueCle, class FabriqueValeur>
void EssaiAleatoire(FabriqueCle cleAuHasard, FabriqueValeur valeurAuHasard) {
  std::mt19937 gen(1234);
  Table table;
  std::unordered_map<K, V> modele;
  auto Operation = [&](uint32_t nPourcentAjout) {
    const K cle = cleAuHasard(gen);
    const bool bPresent = modele.count(cle) != 0;
    if (gen() % 100 < nPourcentAjout) {
      if (bPresent) return;
      const V valeur = valeurAuHasard(gen);
      ASSERT_TRUE(table.bAjoute(cle, valeur));
      modele.emplace(cle, valeur);
    } else {
      ASSERT_EQ(table.bSupprime(cle), bPresent);
      modele.erase(cle);
    }
  };

  for (int i = 0; i < 40000; ++i) {
    Operation(80);
    if (i % 4999 == 0) VerifieContenu(table, modele);
  }
  VerifieContenu(table, modele);
  const uint32_t nSeauxMax = table.nGetNbSeaux();
  EXPECT_GE(nSeauxMax, 12289u);

  std::vector<K> cles;
  for (const auto& paire : modele) cles.push_back(paire.first);
  std::shuffle(cles.begin(), cles.end(), gen);
  for (size_t i = 0; i < cles.size(); ++i) {
    ASSERT_TRUE(table.bSupprime(cles[i]));
    modele.erase(cles[i]);
    if (i % 10 == 0) Operation(100);
    if (i % 997 == 0) VerifieContenu(table, modele);
  }
  VerifieContenu(table, modele);
  EXPECT_LE(table.nGetNbSeaux(), 6151u);

  for (int i = 0; i < 40000; ++i) {
    Operation(50);
    if (i % 4999 == 0) VerifieContenu(table, modele);
  }
  VerifieContenu(table, modele);
}

TEST(TemplateHashTable, AleatoireCles32) {
  EssaiAleatoire<Table32, uint32_t, uint8_t>([](std::mt19937& g) { return g() % 20000; },
                                             [](std::mt19937& g) { return static_cast<uint8_t>(g()); });
}

TEST(TemplateHashTable, AleatoireCles64ValeursChaines) {
  // Values that own memory exercise moving entries on growth and shrink.
  using Table = CTemplateHashTableKey64<uint64_t, std::string>;
  EssaiAleatoire<Table, uint64_t, std::string>(
      [](std::mt19937& g) { return (uint64_t{g() % 150} << 32) | (g() % 150); },
      [](std::mt19937& g) { return std::string(g() % 40, static_cast<char>('a' + g() % 26)); });
}

TEST(TemplateHashTable, TaillesSuccessives) {
  Table32 table;
  EXPECT_EQ(table.nGetNbSeaux(), 0u);
  ASSERT_TRUE(table.bAjoute(1, 1));
  EXPECT_EQ(table.nGetNbSeaux(), 17u);
  EXPECT_EQ(table.nGetCapacite(), 8u);
  for (uint32_t k = 2; k <= 8; ++k) ASSERT_TRUE(table.bAjoute(k, 1));
  EXPECT_EQ(table.nGetNbSeaux(), 17u);
  ASSERT_TRUE(table.bAjoute(9, 1));
  EXPECT_EQ(table.nGetNbSeaux(), 53u);
  EXPECT_EQ(table.nGetCapacite(), 26u);

  for (uint32_t k = 10; k <= 30; ++k) ASSERT_TRUE(table.bAjoute(k, 1));
  ASSERT_EQ(table.nGetNbSeaux(), 97u);
  // 13 is not below 53 / 4: the size stays; at 12 it shrinks to 26 entries.
  for (uint32_t k = 30; k > 13; --k) ASSERT_TRUE(table.bSupprime(k));
  EXPECT_EQ(table.nGetNombre(), 13u);
  EXPECT_EQ(table.nGetNbSeaux(), 97u);
  ASSERT_TRUE(table.bSupprime(13));
  EXPECT_EQ(table.nGetNbSeaux(), 53u);
  EXPECT_EQ(table.nGetCapacite(), 26u);
  for (uint32_t k = 1; k <= 12; ++k) EXPECT_TRUE(table.bCherche(k)) << k;
}

TEST(TemplateHashTable, UnParcoursEmpecheLaReduction) {
  Table32 table;
  for (uint32_t k = 0; k < 40; ++k) ASSERT_TRUE(table.bAjoute(k, static_cast<uint8_t>(k)));
  ASSERT_EQ(table.nGetNbSeaux(), 97u);
  uint32_t nPosition = 0;
  uint32_t cle = 0;
  std::vector<uint32_t> vus;
  // Removing every entry met, including the current one, during the walk.
  while (table.bEnumere(nPosition, &cle, nullptr)) {
    vus.push_back(cle);
    ASSERT_TRUE(table.bSupprime(cle));
  }
  EXPECT_EQ(vus.size(), 40u);
  EXPECT_EQ(table.nGetNbSeaux(), 97u);

  for (uint32_t k = 0; k < 40; ++k) ASSERT_TRUE(table.bAjoute(k, 0));
  nPosition = 0;
  ASSERT_TRUE(table.bEnumere(nPosition, &cle, nullptr));
  for (uint32_t k = 0; k < 35; ++k) ASSERT_TRUE(table.bSupprime(k));
  EXPECT_EQ(table.nGetNbSeaux(), 97u);
  table.FinEnumeration(nPosition);
  table.FinEnumeration(nPosition);
  ASSERT_TRUE(table.bSupprime(35));
  EXPECT_EQ(table.nGetNbSeaux(), 17u);
  for (uint32_t k = 36; k < 40; ++k) EXPECT_TRUE(table.bCherche(k));
}

TEST(TemplateHashTable, Initialise) {
  Table32 table;
  ASSERT_TRUE(table.Initialise(100, false));
  EXPECT_EQ(table.nGetNbSeaux(), 389u);
  ASSERT_TRUE(table.bAjoute(5, 6));
  // Without release first the size never drops; with it, it starts over.
  ASSERT_TRUE(table.Initialise(3, false));
  EXPECT_EQ(table.nGetNbSeaux(), 389u);
  EXPECT_FALSE(table.bCherche(5));
  ASSERT_TRUE(table.Initialise(3, true));
  EXPECT_EQ(table.nGetNbSeaux(), 17u);
  ASSERT_TRUE(table.Initialise(0, true));
  EXPECT_EQ(table.nGetNbSeaux(), 0u);
  EXPECT_FALSE(table.bCherche(5));
  EXPECT_FALSE(table.bSupprime(5));
  ASSERT_TRUE(table.bAjoute(5, 6));
  EXPECT_EQ(table.nGetNbSeaux(), 17u);
}

TEST(TemplateHashTable, ValeurModifieeEnPlace) {
  CTemplateHashTableKeyPtr<const void*, int> table;
  int a = 0;
  ASSERT_TRUE(table.bAjoute(&a, 1));
  int* pValeur = table.pCherche(&a);
  ASSERT_NE(pValeur, nullptr);
  *pValeur = 7;
  int v = 0;
  EXPECT_TRUE(table.bCherche(&a, &v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(table.pCherche(nullptr), nullptr);
}

TEST(TemplateHashTable, ClesTexte) {
  CTemplateHashTableChaine<const wchar_t*, int> exacte;
  CTemplateHashTableChaineI<const wchar_t*, int> sansCasse;
  for (const wchar_t* psz : {L"Table", L"TABLE", L"table"}) {
    if (!exacte.bCherche(psz)) {
      ASSERT_TRUE(exacte.bAjoute(psz, 1));
    }
    if (!sansCasse.bCherche(psz)) {
      ASSERT_TRUE(sansCasse.bAjoute(psz, 1));
    }
  }
  EXPECT_EQ(exacte.nGetNombre(), 3u);
  EXPECT_EQ(sansCasse.nGetNombre(), 1u);
  // The table compares texts, not addresses.
  const std::wstring copie = L"tAbLe";
  EXPECT_TRUE(sansCasse.bCherche(copie.c_str()));
  EXPECT_FALSE(exacte.bCherche(copie.c_str()));
  EXPECT_FALSE(exacte.bCherche(nullptr));

  CTemplateHashTableChaine<const char*, double> etroite;
  ASSERT_TRUE(etroite.bAjoute("pi", 3.14));
  const std::string cle = "pi";
  double d = 0;
  EXPECT_TRUE(etroite.bCherche(cle.c_str(), &d));
  EXPECT_EQ(d, 3.14);
}

struct stCleStructure {
  uint32_t nClient;
  uint32_t nIdentifiant;
  uint32_t dwHash() const { return nClient * 31 + nIdentifiant; }
};

TEST(TemplateHashTable, ClesStructureEtEnsembles) {
  CTemplateHashTable<stCleStructure, uint32_t, CHashCompDefault<stCleStructure, false, true>, stCleStructure, uint32_t>
      table;
  ASSERT_TRUE(table.bAjoute({1, 2}, 12));
  ASSERT_TRUE(table.bAjoute({2, 1}, 21));
  uint32_t v = 0;
  EXPECT_TRUE(table.bCherche({2, 1}, &v));
  EXPECT_EQ(v, 21u);
  EXPECT_FALSE(table.bCherche({2, 2}));

  CHashKeyPtr<const int*> ensemble;
  const int valeurs[3] = {};
  for (const int& n : valeurs) ASSERT_TRUE(ensemble.bAjoute(&n));
  EXPECT_TRUE(ensemble.bContient(&valeurs[1]));
  EXPECT_TRUE(ensemble.bSupprime(&valeurs[1]));
  EXPECT_FALSE(ensemble.bContient(&valeurs[1]));
}

// A key so large that even the smallest entry array exceeds the address
// space.
struct stCleEnorme {
  unsigned char a[size_t{1} << 46];
};
struct CCompEnorme {
  static uint32_t dwHash(const stCleEnorme&) { return 0; }
  static bool bEgal(const stCleEnorme&, const stCleEnorme&) { return true; }
};

TEST(TemplateHashTable, CroissanceSansMemoireRepondFaux) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing a huge request";
#else
  CTemplateHashTable<stCleEnorme, int32_t, CCompEnorme> table;
  EXPECT_FALSE(table.bAgrandit());
  EXPECT_EQ(table.nGetCapacite(), 0u);
#endif
}

TEST(HashComparateurs, Hachages) {
  EXPECT_EQ((CHashCompValue<uint64_t, true>::dwHash(0x100000001ull)), 0u);
  EXPECT_EQ(CHashComp_YTHREAD_ID::dwHash(0x0000000500000003ul), 6u);
  EXPECT_EQ((CHashCompValue<uint32_t, false>::dwHash(77)), 77u);
  // djb2: 5381 * 33 + 'a'.
  EXPECT_EQ(CHashCompString<const char*>::dwHash("a"), 5381u * 33 + 'a');
  EXPECT_EQ(CHashCompString<const wchar_t*>::dwHash(L"a"), 5381u * 33 + 'a');
  EXPECT_EQ(CHashCompStringI<const wchar_t*>::dwHash(L"a"), 5381u * 33 + 'A');
}

}  // namespace
