#include "engine/manager/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"

namespace {

TEST(PoolThreads, WorkersAVisitStops) {
  struct Cas {
    int32_t nThreads, nPic, nArretes;
  };
  const Cas aCas[] = {{10, 2, 1}, {30, 0, 6}, {11, 10, 0}, {4, 0, 1}, {5, 0, 1}, {0, 0, 0}, {3, 5, 0}, {10, -3, 2}};
  for (const Cas& c : aCas) {
    EXPECT_EQ(CThreadPool::nAArreter(c.nThreads, c.nPic), c.nArretes) << c.nThreads << " " << c.nPic;
  }
}

// A task that counts its runs and, when asked, waits to be released.
class CTache final : public IThreadExecutor {
 public:
  void vExecute(CThreadInfo*, void*) override {
    std::unique_lock verrou(m_mutex);
    ++m_nEnCours;
    m_cv.notify_all();
    m_cv.wait(verrou, [this] { return !m_bRetient; });
    --m_nEnCours;
    ++m_nFaites;
    m_cv.notify_all();
  }
  void vPrepare(CThreadInfo*, int64_t) override { ++m_nPreparees; }
  void vTermine(CThreadInfo*) override { ++m_nTerminees; }

  void Retient(bool b) {
    std::lock_guard verrou(m_mutex);
    m_bRetient = b;
    m_cv.notify_all();
  }
  // Waits (5 s at most) until n tasks run at once, or until n are done.
  bool bAttendEnCours(int n) { return bAttend([&] { return m_nEnCours == n; }); }
  bool bAttendFaites(int n) { return bAttend([&] { return m_nFaites == n; }); }

  std::atomic<int> m_nPreparees{0}, m_nTerminees{0};

 private:
  template <class P>
  bool bAttend(P p) {
    std::unique_lock verrou(m_mutex);
    return m_cv.wait_for(verrou, std::chrono::seconds(5), p);
  }
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_bRetient = false;
  int m_nEnCours = 0, m_nFaites = 0;
};

// Waits (5 s at most) until the pool's busy count drops to n.
bool bOccupesA(const CThreadPool& cl, int32_t n) {
  for (int i = 0; i < 500 && cl.nGetOccupes() != n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return cl.nGetOccupes() == n;
}

TEST(PoolThreads, TwoTasksAtOnceMakeTwoWorkersThenOneIsReused) {
  CThreadPool clPool;
  CTache tache;
  tache.Retient(true);
  CThreadInfo* pcl1 = clPool.pPrendThread();
  CThreadInfo* pcl2 = clPool.pPrendThread();
  ASSERT_NE(pcl1, pcl2);
  pcl1->LanceExecuteur(&tache, 1);
  pcl2->LanceExecuteur(&tache, 2);
  ASSERT_TRUE(tache.bAttendEnCours(2));
  EXPECT_EQ(clPool.nGetNbThreads(), 2);
  EXPECT_EQ(clPool.nGetPic(), 2);
  tache.Retient(false);
  ASSERT_TRUE(tache.bAttendFaites(2));
  ASSERT_TRUE(bOccupesA(clPool, 0));
  EXPECT_EQ(tache.m_nPreparees, 2);
  EXPECT_EQ(tache.m_nTerminees, 2);

  CThreadInfo* pcl3 = clPool.pPrendThread();
  EXPECT_TRUE(pcl3 == pcl1 || pcl3 == pcl2);
  pcl3->LanceExecuteur(&tache, 3);
  ASSERT_TRUE(tache.bAttendFaites(3));
  EXPECT_EQ(clPool.nGetNbThreads(), 2);
}

TEST(PoolThreads, VisitsTrimIdleWorkersNeverBusyOnes) {
  CThreadPool clPool;
  std::vector<CThreadInfo*> apcl;
  for (int i = 0; i < 10; ++i) apcl.push_back(clPool.pPrendThread());
  for (CThreadInfo* pcl : apcl) clPool.RendThread(pcl);
  clPool.vVisite();  // peak 10: nothing to stop
  EXPECT_EQ(clPool.nGetNbThreads(), 10);
  EXPECT_EQ(clPool.nGetPic(), 0);
  clPool.RendThread(clPool.pPrendThread());
  clPool.RendThread(clPool.pPrendThread());
  // Two taken one after the other: peak 1, surplus 9, a fifth stopped.
  clPool.vVisite();
  EXPECT_EQ(clPool.nGetNbThreads(), 9);

  // Eight busy of nine, peak 8: one stopped, never a busy one.
  CTache tache;
  tache.Retient(true);
  apcl.clear();
  for (int i = 0; i < 8; ++i) apcl.push_back(clPool.pPrendThread());
  clPool.vVisite();
  EXPECT_EQ(clPool.nGetNbThreads(), 8);
  clPool.vVisite();
  EXPECT_EQ(clPool.nGetNbThreads(), 8);
  for (CThreadInfo* pcl : apcl) pcl->LanceExecuteur(&tache, 0);
  ASSERT_TRUE(tache.bAttendEnCours(8));
  tache.Retient(false);
  ASSERT_TRUE(tache.bAttendFaites(8));
  ASSERT_TRUE(bOccupesA(clPool, 0));
}

class CPoolSansThread final : public CThreadPool {
 protected:
  void vDemarreThread(CThreadInfo&) override { throw _CXErrorModule7(72340u); }
};

TEST(PoolThreads, AWorkerThatCannotStartLeavesNothingBusy) {
  CPoolSansThread clPool;
  EXPECT_THROW(clPool.pPrendThread(), CXError);
  EXPECT_EQ(clPool.nGetOccupes(), 0);
  EXPECT_EQ(clPool.nGetNbThreads(), 0);
}

// A clock the test moves by hand.
std::atomic<uint32_t> g_nHorloge{1000000};
uint32_t nHorlogeTest() { return g_nHorloge; }

class CVisite final : public IGarbageInfo {
 public:
  void vVisite() override { ++m_nVisites; }
  std::atomic<int> m_nVisites{0};
};

class Collecteur : public ::testing::Test {
 protected:
  void SetUp() override { SetHorlogeCollecteur(&nHorlogeTest); }
  void TearDown() override { SetHorlogeCollecteur(nullptr); }
};

TEST_F(Collecteur, DueVisitsRunAtTheirTime) {
  CVisite visite;
  EXPECT_EQ(nAttenteCollecteurMs(), kAttenteSansLimite);
  EnregistreGarbageInfo(&visite);
  ASSERT_TRUE(bCollecteurExiste());
  EXPECT_EQ(nAttenteCollecteurMs(), kAttenteSansLimite);
  visite.ProgrammeVisite(10);
  visite.ProgrammeVisite(10);
  visite.ProgrammeVisite(20);
  EXPECT_EQ(nAttenteCollecteurMs(), 10000u);
  VisitesDuesCollecteur();
  EXPECT_EQ(visite.m_nVisites, 0);
  g_nHorloge += 10;
  EXPECT_EQ(nAttenteCollecteurMs(), 0u);
  VisitesDuesCollecteur();
  EXPECT_EQ(visite.m_nVisites, 2) << "both visits of the same second run";
  EXPECT_EQ(nAttenteCollecteurMs(), 10000u);
  VisiteTout();
  EXPECT_EQ(visite.m_nVisites, 3);

  // The collector's own thread runs a visit as soon as it is due.
  visite.ProgrammeVisite(0);
  for (int i = 0; i < 3000 && visite.m_nVisites < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(visite.m_nVisites, 4);
  DesenregistreGarbageInfo(&visite);
  EXPECT_FALSE(bCollecteurExiste());
}

TEST_F(Collecteur, StartedPoolIsVisitedEvery600Seconds) {
  {
    CThreadPool clPool;
    clPool.Demarre();
    ASSERT_TRUE(bCollecteurExiste());
    EXPECT_EQ(nAttenteCollecteurMs(), 600000u);
    std::vector<CThreadInfo*> apcl;
    for (int i = 0; i < 5; ++i) apcl.push_back(clPool.pPrendThread());
    for (CThreadInfo* pcl : apcl) clPool.RendThread(pcl);
    clPool.vVisite();  // by hand: the peak of 5 needed them all
    EXPECT_EQ(clPool.nGetNbThreads(), 5);
    g_nHorloge += 600;
    // The collector's thread may run the due visit first; either way it
    // runs once: nothing was busy since, so one idle worker goes.
    VisitesDuesCollecteur();
    for (int i = 0; i < 500 && nAttenteCollecteurMs() != 600000u; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(nAttenteCollecteurMs(), 600000u) << "the visit schedules the next one";
    EXPECT_EQ(clPool.nGetNbThreads(), 4);
  }
  EXPECT_FALSE(bCollecteurExiste());
}

}  // namespace
