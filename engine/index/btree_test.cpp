#include "engine/index/btree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "base/digest/octets.h"
#include "base/error/error_thrown_test.h"
#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "base/stream/stream_modes.h"
#include "engine/index/index_file.h"
#include "engine/base/errors/engine_error.h"
#include "engine/files/header_block.h"
#include "engine/index/index_node.h"
#include "engine/items/item.h"

namespace {

using Cle = std::string;

// One tree in its own index file, reopened at will.
class Arbre : public ::testing::Test {
 protected:
  void SetUp() override { CreeCacheKQ(); }
  void TearDown() override {
    m_arbre.reset();
    m_fichier.reset();
    DetruitCacheKQ();
  }
  std::wstring Chemin() const { return m_dossier.wSous("cle.ndx"); }
  void Cree(uint32_t nLongueurCle, bool bGrand, bool bAjoutFin = false) {
    m_nLongueurCle = nLongueurCle;
    m_fichier = std::make_unique<CFileNdx>(1, m_pclCle != nullptr ? 1 : 0);
    m_fichier->SetCle(kCleFichier, 32);
    m_fichier->Ouvre(Chemin().c_str(), L"T", L"", bGrand, m_nCryptage, 0, 0, kAccesLectureEcriture, kVerrouAucun,
                     kCreationVide, 0);
    m_arbre = std::make_unique<CBTree>(m_pclCle);
    m_fichier->DebutAcces(0);
    m_fichier->SetRacine(0, m_arbre->Cree(m_fichier.get(), nLongueurCle, m_pclCle != nullptr ? m_nBits : 0, bAjoutFin,
                                          false));
    m_fichier->EcritRacines();
    m_fichier->FinAcces(0);
  }
  void Rouvre() {
    m_arbre.reset();
    m_fichier.reset();
    DetruitCacheKQ();
    CreeCacheKQ();
    m_fichier = std::make_unique<CFileNdx>(1, m_pclCle != nullptr ? 1 : 0);
    m_fichier->SetCle(kCleFichier, 32);
    m_fichier->Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
                     kCreationExistant, 0);
    m_arbre = std::make_unique<CBTree>(m_pclCle);
    m_arbre->Ouvre(m_fichier.get(), m_fichier->nGetRacine(0), false, false, m_pclCle != nullptr ? m_nBits : 0);
  }
  void Ajoute(const Cle& c, int64_t n) {
    m_fichier->DebutAcces(0);
    try {
      m_arbre->Ajoute(reinterpret_cast<const uint8_t*>(c.data()), n);
    } catch (...) {
      m_fichier->FinAcces(0);
      throw;
    }
    m_fichier->FinAcces(0);
  }
  void Supprime(const Cle& c, int64_t n) {
    m_fichier->DebutAcces(0);
    try {
      m_arbre->Supprime(reinterpret_cast<const uint8_t*>(c.data()), n);
    } catch (...) {
      m_fichier->FinAcces(0);
      throw;
    }
    m_fichier->FinAcces(0);
  }
  // Every record along the key, forward or backward.
  std::vector<int64_t> Parcours(bool bArriere) {
    std::vector<int64_t> tab;
    stPositionCleArbre pos;
    int64_t n = -1;
    for (bool b = m_arbre->bLitExtremite(n, pos, bArriere); b; b = m_arbre->bLitDeplace(n, pos, bArriere ? 2 : 1, 1, false))
      tab.push_back(n);
    return tab;
  }
  // Records whose key starts with / lies between the values, read with a
  // seek then moves.
  std::vector<int64_t> Depuis(const Cle& c, const std::function<bool(const Cle&)>& bDedans) {
    std::vector<int64_t> tab;
    stPositionCleArbre pos;
    int64_t n = -1;
    m_arbre->bCherche(n, pos, reinterpret_cast<const uint8_t*>(c.data()), static_cast<uint32_t>(c.size()), true);
    while (pos.bPositionne) {
      const Cle k(reinterpret_cast<const char*>(pos.tabEntree.data()), m_nLongueurCle);
      if (!bDedans(k)) break;
      tab.push_back(n);
      if (!m_arbre->bLitDeplace(n, pos, 1, 1, false)) break;
    }
    return tab;
  }

  DossierTemporaire m_dossier;
  std::unique_ptr<CFileNdx> m_fichier;
  std::unique_ptr<CBTree> m_arbre;
  uint32_t m_nLongueurCle = 0;
  // A key item with a null mask, when the test gives one.
  const CItem* m_pclCle = nullptr;
  int32_t m_nCryptage = 0;
  // Null-mask bits of the key item's keys.
  uint16_t m_nBits = 1;
  static constexpr uint8_t kCleFichier[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
};

// Big-endian bytes of n sort as n does.
Cle CleDe(uint32_t n, uint32_t nLongueur) {
  Cle c(nLongueur, '\0');
  for (uint32_t i = 0; i < 4 && i < nLongueur; ++i) c[i] = static_cast<char>(n >> (24 - 8 * i));
  return c;
}

// The model's records in (key, record-number bytes) order.
std::vector<int64_t> Modele(const std::multimap<Cle, int64_t>& m, uint32_t nLargeur, bool bArriere) {
  std::vector<std::pair<Cle, std::string>> tab;
  for (const auto& [k, n] : m) tab.emplace_back(k, std::string(reinterpret_cast<const char*>(&n), nLargeur));
  std::sort(tab.begin(), tab.end());
  std::vector<int64_t> r;
  for (const auto& [k, s] : tab) {
    int64_t n = 0;
    std::memcpy(&n, s.data(), nLargeur);
    r.push_back(n);
  }
  if (bArriere) std::reverse(r.begin(), r.end());
  return r;
}

struct stCas {
  bool bGrand;
  bool bDescendant;
  bool bNulls;
  int32_t nCryptage = 0;
};

class ArbreModele : public Arbre, public ::testing::WithParamInterface<stCas> {};

TEST_P(ArbreModele, RandomOperationsMatchAMultimapAlsoAfterReopening) {
  const stCas cas = GetParam();
  const uint32_t nLargeur = cas.bGrand ? 8 : 4;
  // With a key item, the key is a one-bit null mask then 5 bytes; a null
  // key holds zeros, so the item's order is the bytes' order.
  CItem clCle;
  clCle.nStockage = 24;
  clCle.nTaille = 5;
  clCle.dwProprietes = CItem::kProprieteNull;
  if (cas.bNulls) m_pclCle = &clCle;
  m_nCryptage = cas.nCryptage;
  const auto CleDuCas = [&](uint32_t n) {
    Cle c = CleDe(n, 6);
    if (!cas.bNulls) return c;
    c = "\x80" + c.substr(0, 5);
    return n % 5 == 0 ? Cle(6, '\0') : c;
  };
  Cree(6, cas.bGrand);
  std::mt19937 g(42);
  std::multimap<Cle, int64_t> m;
  int64_t nProchain = cas.bGrand ? 0x100000000LL : 1;
  uint32_t nDescente = 100000;
  for (int lot = 0; lot < 6; ++lot) {
    for (int k = 0; k < 1500; ++k) {
      const uint32_t r = g() % 10;
      if (r < 7 || m.empty()) {
        // Few distinct keys (many duplicates), or steadily falling ones.
        const uint32_t n = cas.bDescendant ? --nDescente : g() % 300;
        const Cle c = CleDuCas(n);
        Ajoute(c, nProchain);
        m.emplace(c, nProchain++);
      } else {
        auto it = std::next(m.begin(), static_cast<long>(g() % m.size()));
        Supprime(it->first, it->second);
        m.erase(it);
      }
    }
    if (lot == 3) Rouvre();
    ASSERT_NO_THROW(m_arbre->Verifie());
    ASSERT_EQ(Parcours(false), Modele(m, nLargeur, false));
    ASSERT_EQ(Parcours(true), Modele(m, nLargeur, true));
    // Exact, prefix and range seeks.
    for (int k = 0; k < 30; ++k) {
      const uint32_t n = cas.bDescendant ? nDescente + g() % 2000 : g() % 300;
      const Cle c = CleDuCas(n);
      int64_t nTrouve = -1;
      const bool b = m_arbre->bChercheCle(reinterpret_cast<const uint8_t*>(c.data()), nTrouve);
      std::multimap<Cle, int64_t> egaux(m.lower_bound(c), m.upper_bound(c));
      ASSERT_EQ(b, !egaux.empty());
      if (b) {
        EXPECT_EQ(nTrouve, Modele(egaux, nLargeur, false).front());
      }
      const Cle prefixe = c.substr(0, 3);
      std::multimap<Cle, int64_t> attendu;
      for (const auto& [kk, v] : m)
        if (kk.compare(0, 3, prefixe) == 0) attendu.emplace(kk, v);
      ASSERT_EQ(Depuis(prefixe, [&](const Cle& kk) { return kk.compare(0, 3, prefixe) == 0; }),
                Modele(attendu, nLargeur, false));
      const Cle haut = CleDuCas(n + 40);
      attendu = std::multimap<Cle, int64_t>(m.lower_bound(c), m.lower_bound(haut));
      ASSERT_EQ(Depuis(c, [&](const Cle& kk) { return kk < haut; }), Modele(attendu, nLargeur, false));
    }
  }
  // Emptied, the tree is back to its root leaf.
  for (const auto& [k, n] : m) Supprime(k, n);
  EXPECT_EQ(m_arbre->nGetHauteur(), 1u);
  EXPECT_TRUE(Parcours(false).empty());
  EXPECT_NO_THROW(m_arbre->Verifie());
}

INSTANTIATE_TEST_SUITE_P(Cas, ArbreModele,
                         ::testing::Values(stCas{false, false, false}, stCas{true, false, false},
                                           stCas{false, true, false}, stCas{true, true, false},
                                           stCas{false, false, true}, stCas{true, true, true},
                                           stCas{false, false, false, 4}, stCas{true, true, true, 6},
                                           stCas{false, true, false, 2}, stCas{false, false, true, 1}));

// Enciphered nodes keep their entries out of sight on disk; the headers
// stay clear and every cipher kind reads back.
TEST_F(Arbre, EncipheredNodesHideTheKeys) {
  for (const int32_t nCryptage : {0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(nCryptage);
    m_nCryptage = nCryptage;
    Cree(12, false);
    for (uint32_t n = 0; n < 300; ++n) Ajoute("SECRET" + std::to_string(100000 + n), n + 1);
    Rouvre();
    EXPECT_NO_THROW(m_arbre->Verifie());
    EXPECT_EQ(Parcours(false).size(), 300u);
    int64_t nTrouve = -1;
    EXPECT_TRUE(m_arbre->bChercheCle(reinterpret_cast<const uint8_t*>("SECRET100250"), nTrouve));
    EXPECT_EQ(nTrouve, 251);
    std::string sOctets;
    {
      std::ifstream f(m_dossier.sSous("cle.ndx"), std::ios::binary);
      sOctets.assign(std::istreambuf_iterator<char>(f), {});
    }
    EXPECT_EQ(sOctets.find("SECRET") != std::string::npos, nCryptage == 0);
    // The AES kinds make every node 16 bytes longer.
    EXPECT_EQ(m_arbre->nTailleNoeud() - nTailleNoeudCalculee(false, 0, m_arbre->nGetCapacite(), 16, 0, 0),
              nCryptage >= 4 ? 16u : 0u);
  }
}

TEST(CapaciteArbre, FollowsTheEntrySize) {
  EXPECT_EQ(CBTree::nCapacitePour(43 - 29, 0), 58u);
  EXPECT_EQ(CBTree::nCapacitePour(163 - 29, 0), 16u);
  EXPECT_EQ(CBTree::nCapacitePour(400, 0), 16u);
  // The AES kinds add 16 bytes to the node.
  EXPECT_EQ(CBTree::nCapacitePour(43 - 29 - 16, 4), 58u);
}

TEST_F(Arbre, AppendSplitLeavesFullLeaves) {
  Cree(4, false, true);
  for (uint32_t n = 0; n < 1000; ++n) Ajoute(CleDe(n, 4), n + 1);
  m_arbre->Verifie();
  const uint32_t nCapacite = m_arbre->nGetCapacite();
  stPositionCleArbre pos;
  int64_t n = -1;
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, false));
  CNode* p = m_arbre->pLitNoeud(pos.llFeuille);
  int nFeuilles = 0;
  while (p->llGetSuivant() != -1) {
    EXPECT_EQ(static_cast<uint32_t>(p->nGetNombre()), nCapacite);
    const int64_t ll = p->llGetSuivant();
    m_arbre->RelacheNoeud(p);
    p = m_arbre->pLitNoeud(ll);
    ++nFeuilles;
  }
  m_arbre->RelacheNoeud(p);
  EXPECT_EQ(nFeuilles, static_cast<int>(1000 / nCapacite));
}

TEST_F(Arbre, DuplicatePairAndMissingPairAreErrors) {
  Cree(4, false);
  Ajoute(CleDe(7, 4), 1);
  Ajoute(CleDe(7, 4), 2);
  EXPECT_EQ(nErreurLevee([&] { Ajoute(CleDe(7, 4), 1); }), 71502u);
  EXPECT_EQ(nErreurLevee([&] { Supprime(CleDe(7, 4), 3); }), 71604u);
  // The virtual key's pair cannot be reached, nor a number too wide.
  EXPECT_EQ(nErreurLevee([&] { Supprime(Cle(4, '\xFF'), -1); }), 71604u);
  EXPECT_EQ(nErreurLevee([&] { Ajoute(CleDe(8, 4), 0x100000000LL); }), 71502u);
  EXPECT_EQ(Parcours(false), (std::vector<int64_t>{1, 2}));
}

TEST_F(Arbre, KeyPositionsMoveByEntriesOrByDistinctKeys) {
  Cree(1, false);
  for (const auto& [c, n] : std::vector<std::pair<Cle, int64_t>>{{"A", 1}, {"A", 2}, {"B", 3}, {"C", 4}}) Ajoute(c, n);
  stPositionCleArbre pos;
  int64_t n = -1;
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, false));
  stPositionCleArbre debut = pos;
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 1, 1, true));
  EXPECT_EQ(n, 3);
  pos = debut;
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 1, 2, false));
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, true));
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 2, 2, true));
  EXPECT_EQ(n, 2);
  // Last occurrence of A, and nothing after the last entry.
  EXPECT_TRUE(m_arbre->bCherche(n, pos, reinterpret_cast<const uint8_t*>("A"), 1, false));
  EXPECT_EQ(n, 2);
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, true));
  EXPECT_FALSE(m_arbre->bLitDeplace(n, pos, 1, 1, false));
  EXPECT_EQ(n, -1);
  // The leaf changed under the position: the move finds its entry again.
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, false));
  Ajoute("A", 0);
  Supprime("A", 1);
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 1, 1, false));
  EXPECT_EQ(n, 2);
}

// Changes bytes of the file; with nSomme, the checksum of the header of
// that length at llBase is made right again.
template <class T>
void Modifie(const std::string& sChemin, int64_t llBase, uint32_t nDecalage, T t, uint32_t nSomme) {
  const int fd = open(sChemin.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, &t, sizeof t, llBase + nDecalage), static_cast<ssize_t>(sizeof t));
  if (nSomme > 0) {
    std::vector<uint8_t> tab(nSomme);
    ASSERT_EQ(pread(fd, tab.data(), nSomme, llBase), static_cast<ssize_t>(nSomme));
    const uint16_t n = nSommeBlocDescription(tab.data() + 2, nSomme - 2);
    ASSERT_EQ(pwrite(fd, &n, 2, llBase), 2);
  }
  close(fd);
}

TEST_F(Arbre, DamagedFilesAreRefusedWithoutLooping) {
  struct stDommage {
    const char* pszNom;
    std::function<void(const std::string&, int64_t, int64_t, int64_t, int64_t)> fAbime;
    uint32_t nErreur;
  };
  // Arguments: file, tree header, root, first leaf, first free node.
  const std::vector<stDommage> tabCas = {
      {"node stamp without its checksum",
       [](const std::string& s, int64_t, int64_t r, int64_t, int64_t) { Modifie<uint32_t>(s, r, 4, 999, 0); }, 71502},
      {"node header length 30",
       [](const std::string& s, int64_t, int64_t r, int64_t, int64_t) { Modifie<uint16_t>(s, r, 2, 30, 0); }, 71501},
      {"count above capacity",
       [](const std::string& s, int64_t, int64_t r, int64_t, int64_t) { Modifie<int32_t>(s, r, 9, 500, 29); }, 71502},
      {"negative count",
       [](const std::string& s, int64_t, int64_t r, int64_t, int64_t) { Modifie<int32_t>(s, r, 9, -3, 29); }, 71502},
      {"child outside the file",
       [](const std::string& s, int64_t, int64_t r, int64_t, int64_t) { Modifie<uint32_t>(s, r, 29 + 8, 1u << 30, 0); },
       71502},
      {"leaf level cycle",
       [](const std::string& s, int64_t, int64_t, int64_t f, int64_t) { Modifie<int64_t>(s, f, 21, f, 29); }, 71502},
      {"free list cycle",
       [](const std::string& s, int64_t, int64_t, int64_t, int64_t l) { Modifie<int64_t>(s, l, 13, l, 29); }, 71502},
      {"tree header reserved byte",
       [](const std::string& s, int64_t e, int64_t, int64_t, int64_t) { Modifie<uint8_t>(s, e, 8, 1, 60); }, 71502},
      {"tree height 15",
       [](const std::string& s, int64_t e, int64_t, int64_t, int64_t) { Modifie<uint8_t>(s, e, 9, 15, 60); }, 71502},
  };
  for (const auto& cas : tabCas) {
    SCOPED_TRACE(cas.pszNom);
    Cree(4, false);
    for (uint32_t n = 0; n < 400; ++n) Ajoute(CleDe(n, 4), n + 1);
    stPositionCleArbre pos;
    int64_t n = -1;
    ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, false));
    const int64_t llEntete = m_arbre->llGetPositionEntete();
    const int64_t llRacine = m_arbre->llGetRacine();
    int64_t llLibre = 0;
    ASSERT_EQ(pread(open(m_dossier.sSous("cle.ndx").c_str(), O_RDONLY), &llLibre, 8, llEntete + 36), 8);
    m_arbre.reset();
    m_fichier.reset();
    cas.fAbime(m_dossier.sSous("cle.ndx"), llEntete, llRacine, pos.llFeuille, llLibre);
    EXPECT_EQ(nErreurLevee([&] {
                Rouvre();
                m_arbre->Verifie();
              }),
              cas.nErreur);
    m_arbre.reset();
    m_fichier.reset();
    // Readings along the key stop with an error too, never go round.
    EXPECT_EQ(nErreurLevee([&] {
                Rouvre();
                Parcours(false);
                Parcours(true);
                for (uint32_t k = 1000; k < 1300; ++k) Ajoute(CleDe(k, 4), k + 5000);
              }),
              cas.nErreur);
  }
}

TEST_F(Arbre, FourteenLevelsAreAnError) {
  // Fourteen levels of full nodes, written by hand: a real tree that deep
  // would take billions of keys. Every inner level is one full node whose
  // entries all lead to the node below; the leaf is a full root leaf.
  Cree(4, false);
  const uint32_t nCapacite = m_arbre->nGetCapacite();
  for (uint32_t n = 0; n + 1 < nCapacite; ++n) Ajoute(CleDe(n, 4), n + 1);
  const int64_t llEntete = m_arbre->llGetPositionEntete();
  int64_t llEnfant = m_arbre->llGetRacine();
  const uint32_t nTaille = m_arbre->nTailleNoeud();
  m_arbre.reset();
  m_fichier.reset();
  const std::string sChemin = m_dossier.sSous("cle.ndx");
  std::vector<uint8_t> tabFeuille(nTaille);
  const int fd = open(sChemin.c_str(), O_RDWR);
  ASSERT_EQ(pread(fd, tabFeuille.data(), nTaille, llEnfant), static_cast<ssize_t>(nTaille));
  int64_t llFin = lseek(fd, 0, SEEK_END);
  for (int nNiveau = 1; nNiveau < kProfondeurMax; ++nNiveau) {
    std::vector<uint8_t> tab = tabFeuille;
    tab[8] = nNiveau + 1 == kProfondeurMax ? kGenreRacine : kGenreInterne;
    for (uint32_t i = 0; i < nCapacite; ++i) EcritOctets<uint32_t>(tab.data() + 29 + i * 12 + 8, static_cast<uint32_t>(llEnfant));
    EcritOctets<uint16_t>(tab.data(), nSommeBlocDescription(tab.data() + 2, 27));
    ASSERT_EQ(pwrite(fd, tab.data(), nTaille, llFin), static_cast<ssize_t>(nTaille));
    llEnfant = llFin;
    llFin += nTaille;
  }
  close(fd);
  Modifie<int64_t>(sChemin, llEntete, 28, llEnfant, 0);
  Modifie<uint8_t>(sChemin, llEntete, 9, uint8_t{kProfondeurMax}, 60);
  Rouvre();
  EXPECT_EQ(nErreurLevee([&] { Ajoute(CleDe(5000, 4), 9999); }), 70203u);
  // The refused insert changed nothing.
  EXPECT_EQ(m_arbre->nGetHauteur(), static_cast<uint32_t>(kProfondeurMax));
}

}  // namespace

namespace {

// Another program's writes reach the current entry through the stamps:
// the position finds its record again, or the next one when it is gone,
// or the last one when nothing is left after it.
TEST_F(Arbre, CurrentEntryIsFoundAgainAfterAnotherWriter) {
  Cree(4, false);
  for (uint32_t k = 0; k < 40; ++k) Ajoute(CleDe(k * 2, 4), k + 1);
  m_fichier->SetModeVerrou(kModeVerrouEnregistrement);
  CFileNdx autre(1, 0);
  autre.Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
  CBTree arbreAutre;
  arbreAutre.Ouvre(&autre, autre.nGetRacine(0), false, false, 0);
  const auto Ecrit = [&](const std::function<void()>& f) {
    autre.DebutAcces(0);
    f();
    autre.FinAcces(0);
    m_fichier->DebutAcces(kAccesIndexLecture);
  };
  stPositionCleArbre pos;
  int64_t n = -1;
  ASSERT_TRUE(m_arbre->bCherche(n, pos, reinterpret_cast<const uint8_t*>(CleDe(20, 4).data()), 4, true));
  EXPECT_EQ(n, 11);
  Ecrit([&] { arbreAutre.Ajoute(reinterpret_cast<const uint8_t*>(CleDe(1, 4).data()), 100); });
  bool bFin = true;
  EXPECT_TRUE(m_arbre->bLitCourant(n, pos, &bFin));
  EXPECT_EQ(n, 11);
  EXPECT_FALSE(bFin);
  Ecrit([&] { arbreAutre.Supprime(reinterpret_cast<const uint8_t*>(CleDe(20, 4).data()), 11); });
  EXPECT_TRUE(m_arbre->bLitCourant(n, pos, &bFin));
  EXPECT_EQ(n, 12);
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, true));
  EXPECT_EQ(n, 40);
  Ecrit([&] { arbreAutre.Supprime(reinterpret_cast<const uint8_t*>(CleDe(78, 4).data()), 40); });
  EXPECT_TRUE(m_arbre->bLitCourant(n, pos, &bFin));
  EXPECT_EQ(n, 39);
  EXPECT_TRUE(bFin);
  m_fichier->FinAcces(kAccesIndexLecture);
}

// A counted move stops counting at the first entry outside the bounds.
TEST_F(Arbre, MovesCountTheStepsInsideTheBounds) {
  Cree(4, false);
  for (uint32_t k = 1; k <= 300; ++k) Ajoute(CleDe(k, 4), k);
  stPositionCleArbre pos;
  pos.bBornes = true;
  const Cle basse = CleDe(100, 4);
  const Cle haute = CleDe(150, 4);
  pos.tabBorneBasse.assign(basse.begin(), basse.end());
  pos.tabBorneHaute.assign(haute.begin(), haute.end());
  int64_t n = -1;
  ASSERT_TRUE(m_arbre->bCherche(n, pos, reinterpret_cast<const uint8_t*>(CleDe(120, 4).data()), 4, true));
  stPositionCleArbre depart = pos;
  uint32_t nCompte = 0;
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 1, 100, false, &nCompte));
  EXPECT_EQ(n, 220);
  EXPECT_EQ(nCompte, 30u);
  pos = depart;
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 2, 5, false, &nCompte));
  EXPECT_EQ(n, 115);
  EXPECT_EQ(nCompte, 5u);
  pos = depart;
  EXPECT_FALSE(m_arbre->bLitDeplace(n, pos, 2, 200, false, &nCompte));
  EXPECT_EQ(nCompte, 20u);
  // Without bounds every step counts.
  pos = depart;
  pos.bBornes = false;
  EXPECT_TRUE(m_arbre->bLitDeplace(n, pos, 1, 100, false, &nCompte));
  EXPECT_EQ(nCompte, 100u);
}

// Per-mille places at the leaves of 1000 entries, round trips at every
// precision, and bounds narrowing the range.
TEST_F(Arbre, PerMillePositions) {
  Cree(4, false);
  stPositionCleArbre pos;
  int64_t n = -1;
  EXPECT_EQ(m_arbre->AllerPosition(pos, 500, 0), -1);
  EXPECT_EQ(m_arbre->nGetPosition(pos, 0), kPositionAucune);
  for (uint32_t k = 1; k <= 1000; ++k) Ajoute(CleDe(k, 4), k);
  ASSERT_EQ(m_arbre->nGetHauteur(), 2u);
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, false));
  EXPECT_EQ(m_arbre->nGetPosition(pos, kPrecisionNiveau2), 1u);
  ASSERT_TRUE(m_arbre->bLitExtremite(n, pos, true));
  EXPECT_EQ(m_arbre->nGetPosition(pos, kPrecisionNiveau2), 1000u);
  EXPECT_EQ(m_arbre->AllerPosition(pos, 1, kPrecisionNiveau2), 1);
  EXPECT_EQ(m_arbre->AllerPosition(pos, 1000, kPrecisionNiveau2), 1000);
  for (const uint32_t p : {1u, 250u, 500u, 777u, 1000u}) {
    SCOPED_TRACE(p);
    n = m_arbre->AllerPosition(pos, p, kPrecisionNiveau2);
    EXPECT_NEAR(static_cast<double>(n), p, 1.0);
    EXPECT_NEAR(m_arbre->nGetPosition(pos, kPrecisionNiveau2), p, 1.0);
    // Counted at the root, the place is that of the entry's leaf.
    n = m_arbre->AllerPosition(pos, p, 0);
    EXPECT_NEAR(static_cast<double>(n), p, 80.0);
    EXPECT_NEAR(m_arbre->nGetPosition(pos, 0), p, 80.0);
  }
  pos.bBornes = true;
  const Cle basse = CleDe(101, 4);
  const Cle haute = CleDe(200, 4);
  pos.tabBorneBasse.assign(basse.begin(), basse.end());
  pos.tabBorneHaute.assign(haute.begin(), haute.end());
  EXPECT_EQ(m_arbre->AllerPosition(pos, 1, kPrecisionNiveau2), 101);
  EXPECT_EQ(m_arbre->AllerPosition(pos, 500, kPrecisionNiveau2), 150);
  EXPECT_EQ(m_arbre->nGetPosition(pos, kPrecisionNiveau2), 500u);
  ASSERT_TRUE(m_arbre->bCherche(n, pos, reinterpret_cast<const uint8_t*>(CleDe(300, 4).data()), 4, true));
  EXPECT_EQ(m_arbre->nGetPosition(pos, kPrecisionNiveau2), kPositionAucune);
}

}  // namespace

namespace {

// Statistics from the tree's content: ten "A" and ten "B".
TEST_F(Arbre, StatisticsCountTotalAndDuplicates) {
  Cree(1, false);
  int64_t llTotal = -1;
  int64_t llDoublons = -1;
  EXPECT_FALSE(m_arbre->bEstimeIntervalle(llTotal, llDoublons, nullptr, nullptr, 0, nullptr, 0));
  std::vector<uint8_t> bloc;
  // An empty tree: nothing counted, the samples asked for, no estimate.
  m_arbre->CalculeStatistiques(bloc, 100);
  EXPECT_EQ(tLitOctets<int64_t>(bloc.data() + 10), 0);
  EXPECT_EQ(tLitOctets<uint16_t>(bloc.data() + 26), 100);
  for (int64_t n = 1; n <= 20; ++n) Ajoute(n <= 10 ? "A" : "B", n);
  m_arbre->CalculeStatistiques(bloc, 100);
  m_fichier->DebutAcces(0);
  m_arbre->EcritStatistiques(bloc, 77);
  m_fichier->FinAcces(0);
  Rouvre();
  int64_t llEstimation = -1;
  ASSERT_TRUE(m_arbre->bEstimeIntervalle(llTotal, llDoublons, &llEstimation, nullptr, 0, nullptr, 0));
  EXPECT_EQ(llTotal, 20);
  EXPECT_EQ(llDoublons, 18);
  // Neither bound: ceil(T / n) x n with the n samples taken.
  const int64_t n = tLitOctets<uint16_t>(bloc.data() + 26);
  EXPECT_EQ(llEstimation, (20 + n - 1) / n * n);
  uint32_t nValeur = 0;
  EXPECT_NEAR(m_arbre->nDateStatistiques(nValeur), static_cast<double>(std::time(nullptr)), 5.0);
  EXPECT_EQ(nValeur, 77u);
}

// Estimates between bounds follow the samples; a damaged block is refused.
TEST_F(Arbre, EstimatesBetweenBounds) {
  Cree(4, false);
  for (uint32_t k = 0; k < 5000; ++k) Ajoute(CleDe(k, 4), k + 1);
  std::vector<uint8_t> bloc;
  m_arbre->CalculeStatistiques(bloc, m_arbre->nNombreEchantillons(5000));
  m_fichier->DebutAcces(0);
  m_arbre->EcritStatistiques(bloc, 0);
  m_fichier->FinAcces(0);
  int64_t llTotal = 0, llDoublons = 0, llEstimation = 0;
  const Cle basse = CleDe(1000, 4);
  const Cle haute = CleDe(1999, 4);
  ASSERT_TRUE(m_arbre->bEstimeIntervalle(llTotal, llDoublons, &llEstimation,
                                         reinterpret_cast<const uint8_t*>(basse.data()), 4,
                                         reinterpret_cast<const uint8_t*>(haute.data()), 4));
  EXPECT_EQ(llDoublons, 0);
  EXPECT_NEAR(static_cast<double>(llEstimation), 1000.0, 120.0);
  // The high bound below the low one: nothing.
  ASSERT_TRUE(m_arbre->bEstimeIntervalle(llTotal, llDoublons, &llEstimation,
                                         reinterpret_cast<const uint8_t*>(haute.data()), 4,
                                         reinterpret_cast<const uint8_t*>(basse.data()), 4));
  EXPECT_EQ(llEstimation, 0);
  // One changed sample byte: the checksum refuses the block.
  const int64_t llBloc = m_fichier->vllGetTaille() - static_cast<int64_t>(bloc.size()) + 50;
  {
    const int fd = open(m_dossier.sSous("cle.ndx").c_str(), O_WRONLY);
    const uint8_t b = 0x5A;
    ASSERT_EQ(pwrite(fd, &b, 1, llBloc), 1);
    close(fd);
  }
  Rouvre();
  EXPECT_EQ(nErreurLevee([&] {
              m_arbre->bEstimeIntervalle(llTotal, llDoublons, &llEstimation, nullptr, 0, nullptr, 0);
            }),
            71502u);
}

struct stCasChargement {
  bool bGrand;
  int32_t nCryptage;
  bool bAjoutFin;
};

class ChargementModele : public Arbre, public ::testing::WithParamInterface<stCasChargement> {};

// A bulk-loaded tree is a tree like any other: checked, read both ways,
// changed afterwards, with its statistics counted along the load.
TEST_P(ChargementModele, BulkLoadGivesTheModelsTree) {
  const stCasChargement cas = GetParam();
  m_nCryptage = cas.nCryptage;
  Cree(6, cas.bGrand);
  std::mt19937 g(7);
  std::multimap<Cle, int64_t> m;
  for (int64_t n = 1; n <= 20000; ++n) m.emplace(CleDe(g() % 5000, 6), n);
  std::vector<std::pair<Cle, int64_t>> tri;
  const uint32_t nLargeur = cas.bGrand ? 8 : 4;
  for (const int64_t n : Modele(m, nLargeur, false)) tri.emplace_back(Cle(), n);
  {
    std::vector<std::pair<Cle, std::string>> v;
    for (const auto& [k, n] : m) v.emplace_back(k, std::string(reinterpret_cast<const char*>(&n), nLargeur));
    std::sort(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); ++i) tri[i].first = v[i].first;
  }
  m_fichier->DebutAcces(0);
  m_arbre = std::make_unique<CBTree>();
  m_arbre->DebuteConstruction(m_fichier.get(), 6, 0, cas.bAjoutFin, false, 60);
  m_arbre->DebuteStatistiques(static_cast<int64_t>(tri.size()), 200);
  for (const auto& [k, n] : tri) m_arbre->AjouteTrie(reinterpret_cast<const uint8_t*>(k.data()), n);
  m_fichier->SetRacine(0, m_arbre->TermineConstruction(5));
  m_fichier->EcritRacines();
  m_fichier->FinAcces(0);
  Rouvre();
  ASSERT_NO_THROW(m_arbre->Verifie());
  ASSERT_EQ(Parcours(false), Modele(m, nLargeur, false));
  ASSERT_EQ(Parcours(true), Modele(m, nLargeur, true));
  int64_t llTotal = 0, llDoublons = 0;
  ASSERT_TRUE(m_arbre->bEstimeIntervalle(llTotal, llDoublons, nullptr, nullptr, 0, nullptr, 0));
  EXPECT_EQ(llTotal, 20000);
  size_t nDistinctes = 0;
  for (auto it = m.begin(); it != m.end(); it = m.upper_bound(it->first)) ++nDistinctes;
  EXPECT_EQ(llDoublons, static_cast<int64_t>(m.size() - nDistinctes));
  // Leaves filled to 60 / 2 + 50 = 80 percent, or full.
  std::wstring sTexte;
  m_arbre->EcritStatistiquesTexte(sTexte);
  const uint32_t nParFeuille = m_arbre->nGetCapacite() * (cas.bAjoutFin ? 100 : 80) / 100;
  const size_t nFeuilles = sTexte.find(L"Statistiques sur les feuilles");
  ASSERT_NE(nFeuilles, std::wstring::npos);
  EXPECT_NE(sTexte.find(L"Nombre max effectif de clés par noeud : " + std::to_wstring(nParFeuille), nFeuilles),
            std::wstring::npos);
  for (int k = 0; k < 2000; ++k) {
    const Cle c = CleDe(g() % 6000, 6);
    Ajoute(c, 30000 + k);
    m.emplace(c, 30000 + k);
  }
  for (int k = 0; k < 2000; ++k) {
    auto it = std::next(m.begin(), static_cast<long>(g() % m.size()));
    Supprime(it->first, it->second);
    m.erase(it);
  }
  ASSERT_NO_THROW(m_arbre->Verifie());
  ASSERT_EQ(Parcours(false), Modele(m, nLargeur, false));
}

INSTANTIATE_TEST_SUITE_P(Cas, ChargementModele,
                         ::testing::Values(stCasChargement{false, 0, false}, stCasChargement{true, 4, false},
                                           stCasChargement{false, 2, true}));

TEST_F(Arbre, BulkLoadRefusesEntriesOutOfOrder) {
  Cree(4, false);
  m_arbre = std::make_unique<CBTree>();
  m_arbre->DebuteConstruction(m_fichier.get(), 4, 0, false, false, 100);
  m_arbre->AjouteTrie(reinterpret_cast<const uint8_t*>(CleDe(5, 4).data()), 1);
  EXPECT_EQ(nErreurLevee([&] { m_arbre->AjouteTrie(reinterpret_cast<const uint8_t*>(CleDe(4, 4).data()), 2); }),
            71502u);
  m_arbre->AbandonneConstruction();
}

// The report of a new tree: one level, one leaf holding the virtual key.
TEST_F(Arbre, ShapeReportOfANewTree) {
  Cree(4, false);
  std::wstring s;
  m_arbre->EcritStatistiquesTexte(s);
  EXPECT_NE(s.find(L"  Hauteur de l'arbre : 1\r\n"), std::wstring::npos);
  EXPECT_NE(s.find(L"      Niveau 0 : 1 \r\n"), std::wstring::npos);
  const size_t nNoeuds = s.find(L"   Statistiques sur les noeuds\r\n");
  const size_t nFeuilles = s.find(L"   Statistiques sur les feuilles");
  ASSERT_NE(nNoeuds, std::wstring::npos);
  ASSERT_NE(nFeuilles, std::wstring::npos);
  const std::wstring sNoeuds = s.substr(nNoeuds, nFeuilles - nNoeuds);
  const std::wstring sFeuilles = s.substr(nFeuilles);
  EXPECT_NE(sNoeuds.find(L"Nombre de noeuds                      : 0\r\n"), std::wstring::npos);
  EXPECT_NE(sNoeuds.find(L"Remplissage des noeuds                : 0%\r\n"), std::wstring::npos);
  EXPECT_NE(sFeuilles.find(L"Nombre de noeuds                      : 1\r\n"), std::wstring::npos);
  EXPECT_NE(sFeuilles.find(L"Nombre total de clés                  : 1\r\n"), std::wstring::npos);
}

// The pre-read runs beside the tree's users and stops on request, also
// when the tree goes away while it runs.
TEST_F(Arbre, PreReadStartsAndStops) {
  Cree(4, false);
  for (uint32_t k = 0; k < 3000; ++k) Ajoute(CleDe(k, 4), k + 1);
  m_arbre->LancePrechargement();
  int64_t n = -1;
  EXPECT_TRUE(m_arbre->bChercheCle(reinterpret_cast<const uint8_t*>(CleDe(1234, 4).data()), n));
  m_arbre->ArretePrechargement();
  m_arbre->LancePrechargement();
  m_arbre->LancePrechargement();
  m_arbre.reset();
}

}  // namespace

namespace {

// An index file whose reads at one place meet another program's lock a
// given number of times.
class CFileNdxVerrouille : public CFileNdx {
 public:
  CFileNdxVerrouille() : CFileNdx(1, 0) {}
  bool vbLitA(int64_t llOffset, void* p, uint32_t n, uint32_t* pnLus) override {
    if (llOffset == m_llCible && m_nRefus > 0) {
      --m_nRefus;
      ++m_nTentatives;
      if (m_nRefus == 0 && m_pbArret != nullptr) *m_pbArret = true;
      _CXErrorModule7 e(70601);
      e.SetErreurSysteme(static_cast<int32_t>(0x80000000u));
      throw e;
    }
    if (llOffset == m_llCible) ++m_nTentatives;
    return CFileNdx::vbLitA(llOffset, p, n, pnLus);
  }
  int64_t m_llCible = -1;
  int32_t m_nRefus = 0;
  int32_t m_nTentatives = 0;
  std::atomic<bool>* m_pbArret = nullptr;
};

TEST_F(Arbre, NodeReadsWaitOutLocksThenGiveUpWith71311) {
  Cree(4, false);
  for (uint32_t k = 0; k < 10; ++k) Ajoute(CleDe(k, 4), k + 1);
  const int64_t llRacine = m_arbre->llGetRacine();
  m_arbre.reset();
  m_fichier.reset();
  DetruitCacheKQ();
  CreeCacheKQ();
  CFileNdxVerrouille f;
  f.Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
  CBTree arbre;
  arbre.Ouvre(&f, f.nGetRacine(0), false, false, 0);
  f.m_llCible = llRacine;
  // A lock released after three attempts: the fourth one reads.
  f.m_nRefus = 3;
  int64_t n = -1;
  EXPECT_TRUE(arbre.bChercheCle(reinterpret_cast<const uint8_t*>(CleDe(4, 4).data()), n));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(f.m_nTentatives, 4);
  // A lock held throughout: the engine's 50 retries, then 71311 at level 2.
  DetruitCacheKQ();
  CreeCacheKQ();
  f.m_nRefus = 1000;
  f.m_nTentatives = 0;
  try {
    arbre.bChercheCle(reinterpret_cast<const uint8_t*>(CleDe(4, 4).data()), n);
    ADD_FAILURE() << "no error";
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 71311u);
    EXPECT_EQ(e.nGetNiveau(), 2);
  }
  EXPECT_EQ(f.m_nTentatives, 51);
  // A raised stop ends the wait before the next pause.
  DetruitCacheKQ();
  CreeCacheKQ();
  std::atomic<bool> bArret{false};
  arbre.SetArret(&bArret);
  f.m_pbArret = &bArret;
  f.m_nRefus = 2;
  f.m_nTentatives = 0;
  EXPECT_EQ(nErreurLevee([&] { arbre.bChercheCle(reinterpret_cast<const uint8_t*>(CleDe(4, 4).data()), n); }),
            71311u);
  EXPECT_EQ(f.m_nTentatives, 2);
}

}  // namespace

namespace {

// Compares UTF-16 units, ASCII letters without case.
class CCollateurAscii : public ICollateur {
 public:
  int32_t vnCompare(const void* pA, const void* pB, uint32_t nUnites) const override {
    const auto* a = static_cast<const uint8_t*>(pA);
    const auto* b = static_cast<const uint8_t*>(pB);
    for (uint32_t i = 0; i < nUnites; ++i) {
      uint32_t ca = a[2 * i] | a[2 * i + 1] << 8;
      uint32_t cb = b[2 * i] | b[2 * i + 1] << 8;
      if (ca >= 'a' && ca <= 'z') ca -= 32;
      if (cb >= 'a' && cb <= 'z') cb -= 32;
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
  }
};

struct stCasCle {
  const char* pszNom;
  uint32_t nLongueur;
  uint16_t nBits;
  // The key item: one of the three, set up.
  std::function<CItem*(CItem& clCle, CItem& clTexte, CItem& clEntier)> fPrepare;
};

void PrintTo(const stCasCle& c, std::ostream* os) { *os << c.pszNom; }

class CleVirtuelle : public Arbre, public ::testing::WithParamInterface<stCasCle> {};

// Whatever the key's comparison turns round (collated texts, descending
// components, nulls sorting after values), the virtual key stays above
// every key: the tree reads back in the comparison's order, extreme keys
// included.
TEST_P(CleVirtuelle, StaysAboveEveryKey) {
  const stCasCle cas = GetParam();
  CCollateurAscii collateur;
  CItem texte;
  texte.nStockage = 20;
  texte.nTaille = 4;
  texte.vSetCollateur(std::shared_ptr<const ICollateur>(&collateur, [](const ICollateur*) {}));
  CItem entier;
  entier.nTaille = 2;
  CItem cle;
  m_pclCle = cas.fPrepare(cle, texte, entier);
  m_nBits = cas.nBits;
  Cree(cas.nLongueur, false);
  std::mt19937 g(3);
  std::vector<std::pair<Cle, int64_t>> tab;
  const uint8_t abOctets[] = {0x00, 0x01, 0x41, 0x61, 0x7F, 0xFE, 0xFF};
  for (int64_t n = 1; n <= 3000; ++n) {
    Cle c(cas.nLongueur, '\0');
    for (char& o : c) o = static_cast<char>(abOctets[g() % sizeof abOctets]);
    if (cas.nBits > 0) c[0] = static_cast<char>(g() % 2 == 0 ? 0xFF : g() & 0xC0);
    if (n % 100 == 0) c.assign(cas.nLongueur, '\xFF');
    if (n % 100 == 1) c.assign(cas.nLongueur, '\0');
    Ajoute(c, n);
    tab.emplace_back(c, n);
  }
  ASSERT_NO_THROW(m_arbre->Verifie());
  const auto Entree = [&](const std::pair<Cle, int64_t>& e) {
    std::string s = e.first;
    const auto n = static_cast<uint32_t>(e.second);
    s.append(reinterpret_cast<const char*>(&n), 4);
    return s;
  };
  std::sort(tab.begin(), tab.end(), [&](const auto& a, const auto& b) {
    const std::string sa = Entree(a);
    const std::string sb = Entree(b);
    return m_arbre->nCompare(reinterpret_cast<const uint8_t*>(sa.data()), reinterpret_cast<const uint8_t*>(sb.data()),
                             cas.nLongueur + 4) < 0;
  });
  std::vector<int64_t> attendu;
  for (const auto& e : tab) attendu.push_back(e.second);
  ASSERT_EQ(Parcours(false), attendu);
  std::reverse(attendu.begin(), attendu.end());
  ASSERT_EQ(Parcours(true), attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CleVirtuelle,
    ::testing::Values(
        stCasCle{"collated", 4, 0, [](CItem&, CItem& t, CItem&) { return &t; }},
        stCasCle{"collated descending", 4, 0,
                 [](CItem&, CItem& t, CItem&) {
                   t.wOptions |= CItem::kOptionDecroissant;
                   return &t;
                 }},
        stCasCle{"composite with a descending collated part", 7, 2,
                 [](CItem& c, CItem& t, CItem& e) {
                   c.dwProprietes = CItem::kProprieteNull;
                   c.wOptions = CItem::kOptionComposite;
                   c.tabComposantes = {{&t, CItem::kOptionDecroissant}, {&e, 0}};
                   return &c;
                 }},
        stCasCle{"null mode 2, descending key", 5, 2,
                 [](CItem& c, CItem&, CItem& e) {
                   c.dwProprietes = CItem::kProprieteNullMode2;
                   c.wOptions = CItem::kOptionComposite | CItem::kOptionDecroissant;
                   c.tabComposantes = {{&e, CItem::kOptionDecroissant}, {&e, 0}};
                   return &c;
                 }}),
    [](const ::testing::TestParamInfo<stCasCle>& i) { return "cas" + std::to_string(i.index); });

}  // namespace
