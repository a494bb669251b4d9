#include "engine/index/index_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "base/stream/stream_modes.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"

namespace {

class Noeud : public ::testing::Test {
 protected:
  void SetUp() override {
    CreeCacheKQ();
    m_fichier = std::make_unique<CFileNdx>(1, 0);
    m_fichier->Ouvre(m_dossier.wSous("n.ndx").c_str(), L"T", L"", false, 0, 0, 0, kAccesLectureEcriture,
                     kVerrouAucun, kCreationVide, 0);
    m_fichier->DebutAcces(0);
    m_fichier->SetRacine(0, m_arbre.Cree(m_fichier.get(), 2, 0, true, false));
    m_fichier->EcritRacines();
    m_fichier->FinAcces(0);
  }
  void TearDown() override {
    m_fichier.reset();
    DetruitCacheKQ();
  }
  // A fresh node of the tree's sizes, at a new place at the end of the file.
  std::unique_ptr<CNode, void (*)(CNode*)> Nouveau() {
    auto* p = static_cast<CNode*>(m_arbre.vpCreeBloc(0));
    p->nAddRef();
    p->m_llPosition = CNode::nAjouteNoeudsLibres(*m_fichier, 1, m_arbre.nTailleNoeud());
    return {p, [](CNode* q) { q->vnRelease(); }};
  }
  static const uint8_t* E(const char* psz) { return reinterpret_cast<const uint8_t*>(psz); }

  DossierTemporaire m_dossier;
  std::unique_ptr<CFileNdx> m_fichier;
  CBTree m_arbre;
};

TEST_F(Noeud, SearchesFindBoundsOfEqualKeys) {
  auto p = Nouveau();
  // Entries of 2 key bytes and a 4-byte record number.
  for (const char* psz : {"aa\1\0\0\0", "bb\1\0\0\0", "bb\2\0\0\0", "bb\3\0\0\0", "cc\1\0\0\0"})
    p->nInsere(m_arbre, E(psz), 7);
  struct stCas {
    bool bPremiere;
    uint32_t nMode;
    int32_t nIndice;
    bool bTrouve;
  };
  for (const stCas& c : {stCas{true, 0, 1, true}, stCas{false, 0, 3, true}, stCas{true, kChercheApres, 4, false},
                         stCas{false, kChercheAvant, 0, false}}) {
    bool bTrouve = false;
    EXPECT_EQ(p->nCherche(m_arbre, E("bb"), 2, c.bPremiere, c.nMode, bTrouve), c.nIndice);
    EXPECT_EQ(bTrouve, c.bTrouve);
  }
  bool bTrouve = true;
  EXPECT_EQ(p->nCherche(m_arbre, E("a"), 1, false, kChercheAvant, bTrouve), -1);
  EXPECT_EQ(p->nCherchePaire(m_arbre, E("bb\2\0\0\0"), 7), 2);
  EXPECT_EQ(p->nCherchePaire(m_arbre, E("bb\2\0\0\0"), 8), -1);
}

TEST_F(Noeud, EmptyNodeSearchesAndFourByteMinusOne) {
  auto p = Nouveau();
  bool bTrouve = true;
  EXPECT_EQ(p->nCherche(m_arbre, E("x"), 1, true, 0, bTrouve), 0);
  EXPECT_EQ(p->nCherche(m_arbre, E("x"), 1, false, 0, bTrouve), -1);
  EXPECT_FALSE(bTrouve);
  p->nInsere(m_arbre, E("zz\0\0\0\0"), 0xFFFFFFFFLL);
  EXPECT_EQ(p->nValeur(0), -1);
}

TEST_F(Noeud, WrittenNodeReadsBackWithItsStampRaised) {
  auto p = Nouveau();
  p->nInsere(m_arbre, E("kk\5\0\0\0"), 5);
  p->SetSuivant(4096);
  p->vEcrit();
  auto q = Nouveau();
  q->vLit(p->m_llPosition);
  EXPECT_EQ(q->nGetNombre(), 1);
  EXPECT_EQ(q->nValeur(0), 5);
  EXPECT_EQ(q->llGetSuivant(), 4096);
  EXPECT_EQ(q->nGetTampon(), 1u);
}

TEST_F(Noeud, AppendSplitOfTheLastNodeMovesOnlyTheLastEntry) {
  auto p = Nouveau();
  auto q = Nouveau();
  const auto nCapacite = static_cast<int32_t>(p->nGetCapacite());
  uint8_t ab[6] = {};
  int32_t i = 0;
  for (int32_t n = 0; n <= nCapacite; ++n) {
    ab[0] = static_cast<uint8_t>(n >> 8);
    ab[1] = static_cast<uint8_t>(n);
    i = p->nInsere(m_arbre, ab, n);
  }
  // The entry before the last went in last: the append case.
  p->Coupe(*q, true, nCapacite - 1);
  EXPECT_EQ(p->nGetNombre(), nCapacite);
  EXPECT_EQ(q->nGetNombre(), 1);
  EXPECT_EQ(p->llGetSuivant(), q->m_llPosition);
  EXPECT_EQ(q->llGetPrecedent(), p->m_llPosition);
  (void)i;
}

TEST_F(Noeud, SizesAndFreeNodesNearTheLimit) {
  EXPECT_EQ(nTailleNoeudCalculee(false, 0, 58, 14, 0, 0), 58u * 18 + 29);
  EXPECT_EQ(nTailleNoeudCalculee(true, 4, 58, 14, 8, 0), 58u * 30 + 16 + 29);
  const uint32_t nTaille = m_arbre.nTailleNoeud();
  int64_t llPosition = 0x7FFFFFFF - 2 * static_cast<int64_t>(nTaille) + 1;
  int32_t nNombre = 5;
  CNode::EcritNoeudsLibres(*m_fichier, llPosition, nNombre, nTaille);
  EXPECT_EQ(nNombre, 1);
  llPosition = 0x7FFFFFFF - nTaille + 1;
  nNombre = 2;
  CNode::EcritNoeudsLibres(*m_fichier, llPosition, nNombre, nTaille);
  EXPECT_EQ(nNombre, 0);
  EXPECT_EQ(llPosition, -1);
}

}  // namespace
