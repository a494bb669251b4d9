#include "engine/manager/kq_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/context/context.h"
#include "engine/files/page_cache.h"
#include "engine/manager/identifiers.h"

namespace {

constexpr uint64_t kMio = 1024 * 1024;

TEST(ManagerBudgets, FromThePhysicalMemory) {
  struct Cas {
    uint64_t nMemoire, nCacheClient, nPlafond;
  };
  const Cas aCas[] = {
      {64 * kMio, 2 * kMio, 64 * kMio * 8 / 10},
      {70 * kMio - 1, 2 * kMio, (70 * kMio - 1) * 80 / 100},
      {70 * kMio, 2097152, 56 * kMio},
      {1024 * kMio, 102131302, 1024 * kMio * 8 / 10},
      {2050 * kMio, 200 * kMio, 1640 * kMio},
      {64 * 1024 * kMio, 200 * kMio, 64 * 1024 * kMio * 8 / 10},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nMemoire);
    EXPECT_EQ(CKQManager::nBudgetCacheClient(c.nMemoire), c.nCacheClient);
    EXPECT_EQ(CKQManager::nPlafondTablesMemoire(c.nMemoire), c.nPlafond);
  }
  CKQManager clManager;
  ASSERT_TRUE(clManager.bInitialise());
  EXPECT_GE(clManager.nGetBudgetCacheClient(), 2 * kMio);
  EXPECT_LE(clManager.nGetBudgetCacheClient(), 200 * kMio);
  EXPECT_GT(clManager.nGetPlafondTablesMemoire(), 0u);
  // The process-wide page cache lives from the manager's start to its end.
  EXPECT_NE(pclGetCacheKQ(), nullptr);
  clManager.vTermine();
  EXPECT_EQ(pclGetCacheKQ(), nullptr);
}

TEST(ManagerBudgets, AccessModeOfTheHostsExecutionKind) {
  EXPECT_EQ(CKQManager::nModeAccesExecution(30), 1031);
  EXPECT_EQ(CKQManager::nModeAccesExecution(1), 1030);
  EXPECT_EQ(CKQManager::nModeAccesExecution(0), 1030);
}

TEST(Identifiants, WrapSkippingZeroAndThoseInUse) {
  struct Cas {
    uint32_t nDernier;
    std::set<uint32_t> enUsage;
    uint32_t nAttendu;
  };
  const Cas aCas[] = {
      {0, {}, 1},
      {41, {42, 43}, 44},
      {0xFFFFFFFE, {}, 0xFFFFFFFF},
      {0xFFFFFFFF, {}, 1},
      {0xFFFFFFFE, {0xFFFFFFFF, 1, 2}, 3},
  };
  for (const Cas& c : aCas) {
    uint32_t n = c.nDernier;
    ASSERT_TRUE(bProchainIdentifiant(n, [&](uint32_t m) { return c.enUsage.count(m) != 0; }));
    EXPECT_EQ(n, c.nAttendu);
  }
}

class Contextes : public ::testing::Test {
 protected:
  CKQManager m_clManager;
};

TEST_F(Contextes, NumberedFromOneAndDestroyedAtTheLastRelease) {
  CContext* pcl1 = m_clManager.pCreeContexte();
  CContext* pcl2 = m_clManager.pCreeContexte();
  EXPECT_EQ(pcl1->nGetId(), 1u);
  EXPECT_EQ(pcl2->nGetId(), 2u);
  EXPECT_EQ(m_clManager.pGetContexte(2), pcl2);
  EXPECT_EQ(m_clManager.nGetNbContextes(), 2);

  pcl2->AjouteRef();
  EXPECT_EQ(pcl2->nRelease(), 1);
  EXPECT_EQ(m_clManager.pGetContexte(2), pcl2);
  EXPECT_EQ(pcl2->nRelease(), 0);
  EXPECT_EQ(m_clManager.pGetContexte(2), nullptr);
  EXPECT_EQ(m_clManager.nGetNbContextes(), 1);
  // Numbers are not given twice.
  CContext* pcl3 = m_clManager.pCreeContexte();
  EXPECT_EQ(pcl3->nGetId(), 3u);
  m_clManager.DetruitContexte(pcl3);
  EXPECT_EQ(m_clManager.pGetContexte(3), nullptr);
  // The manager's end destroys what is left (pcl1).
}

TEST_F(Contextes, VisitResumesByIdentifierWhileContextsComeAndGo) {
  std::vector<CContext*> apcl;
  for (int i = 0; i < 3; ++i) apcl.push_back(m_clManager.pCreeContexte());
  // Context 1's visit releases context 2, creates a fourth and drops its own
  // registry holder: the walk then visits 3 and 4, and context 1 goes once
  // its visit ends.
  std::vector<uint32_t> vus;
  m_clManager.VisiteContextes([&](CContext& cl) {
    vus.push_back(cl.nGetId());
    if (vus.size() == 1) {
      apcl[1]->nRelease();
      m_clManager.pCreeContexte();
      apcl[0]->nRelease();
    }
  });
  EXPECT_EQ(vus, (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_EQ(m_clManager.pGetContexte(1), nullptr);
  EXPECT_EQ(m_clManager.nGetNbContextes(), 2);
  // A failing visit leaves every context as it was.
  EXPECT_THROW(m_clManager.VisiteContextes([](CContext&) { throw 1; }), int);
  EXPECT_EQ(m_clManager.nGetNbContextes(), 2);
  EXPECT_EQ(apcl[2]->nRelease(), 0);
  EXPECT_EQ(m_clManager.nGetNbContextes(), 1);
}

TEST_F(Contextes, OwnersAreDetachedAndNamedTablesReleased) {
  _CXErrorModule7 clErreur;
  // No context at all: the error asks for a retry.
  EXPECT_TRUE(m_clManager.bLibereTablesNommees(L"/data/t.fic", &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 0x40000001);

  auto* pclA = reinterpret_cast<CComposanteQuarrydex*>(0x1000);
  auto* pclB = reinterpret_cast<CComposanteQuarrydex*>(0x2000);
  CContext* pcl1 = m_clManager.pCreeContexte();
  CContext* pcl2 = m_clManager.pCreeContexte();
  pcl1->SetComposante(pclA);
  pcl2->SetComposante(pclB);
  m_clManager.DetacheContextesComposante(pclA);
  EXPECT_EQ(pcl1->pclGetComposante(), nullptr);
  EXPECT_EQ(pcl2->pclGetComposante(), pclB);
  EXPECT_TRUE(m_clManager.bLibereTablesNommees(L"/data/t.fic", &clErreur));
}

}  // namespace
