#include "engine/base/system/engine_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/manager/callback_interface.h"

namespace {

class CRappelTest final : public IRappelMoteur {
 public:
  void vNotifieThread(int32_t nCode, void* pArguments) override {
    const std::lock_guard<std::mutex> verrou(m_mutex);
    m_aCodes.push_back(nCode);
    m_aArguments.push_back(pArguments);
  }
  std::vector<int32_t> Codes() {
    const std::lock_guard<std::mutex> verrou(m_mutex);
    return m_aCodes;
  }
  std::vector<void*> Arguments() {
    const std::lock_guard<std::mutex> verrou(m_mutex);
    return m_aArguments;
  }

 private:
  std::mutex m_mutex;
  std::vector<int32_t> m_aCodes;
  std::vector<void*> m_aArguments;
};

struct Sonde {
  std::atomic<size_t> nTaillePile{0};
  std::atomic<int> nReveils{0};
  std::atomic<int> nAttente{-1};
};

// Records its stack size, then waits to be woken until a stop is asked.
void Travail(CZVThread* pThread) {
  auto* pThreadKQ = static_cast<CZVThreadKQ*>(pThread);
  pThread->_SurDebutThread();
  auto* pSonde = static_cast<Sonde*>(pThread->pGetParametre());
  pthread_attr_t attributs;
  if (pthread_getattr_np(pthread_self(), &attributs) == 0) {
    size_t nTaille = 0;
    pthread_attr_getstacksize(&attributs, &nTaille);
    pthread_attr_destroy(&attributs);
    pSonde->nTaillePile = nTaille;
  }
  pSonde->nAttente = pThreadKQ->nAttendReveilDelai(5);
  while (pThreadKQ->nAttendFin() == 0 && !pThread->bArretDemande()) pSonde->nReveils++;
  pThread->_SurFinThread();
}

TEST(EngineThread, ReportsStartAndEndWith128KStacks) {
  CRappelTest rappel;
  SetInterfaceRappel(&rappel);
  Sonde sonde;
  {
    CZVThreadKQ thread(L"test");
    ASSERT_EQ(thread.nDemarreOuErreur(Travail, &sonde, 1, 2, true, false), 1);
    while (sonde.nAttente.load() == -1) std::this_thread::yield();
    EXPECT_EQ(thread.nArrete(true), 0);
  }
  SetInterfaceRappel(nullptr);
  EXPECT_EQ(sonde.nTaillePile.load(), CZVThreadKQ::kTaillePileMoteur);
  EXPECT_EQ(sonde.nAttente.load(), 1) << "nobody woke it within 5 ms";
  EXPECT_EQ(rappel.Codes(), (std::vector<int32_t>{IRappelMoteur::kDebutThread, IRappelMoteur::kFinThread}));
  EXPECT_EQ(rappel.Arguments(), (std::vector<void*>{&sonde, &sonde}));
}

TEST(EngineThread, NoInterfaceNothingToNotify) {
  Sonde sonde;
  CZVThreadKQ thread;
  ASSERT_EQ(thread.nDemarreOuErreur(Travail, &sonde, 1, 2, true, false), 1);
  EXPECT_EQ(thread.nArrete(true), 0);
}

// The stop sequence holds the object's lock between its two halves: the
// thread cannot finish before the caller has torn down what it shares.
TEST(EngineThread, LockedStopLetsTheCallerTearDownFirst) {
  Sonde sonde;
  CZVThreadKQ thread;
  ASSERT_EQ(thread.nDemarreOuErreur(Travail, &sonde, 1, 2, true, false), 1);
  thread.DebutArretVerrouille();
  EXPECT_TRUE(thread.bArretDemande());
  EXPECT_TRUE(thread.bEstEnCours());
  thread.FinArretVerrouille(true);
  EXPECT_FALSE(thread.bEstEnCours());
  EXPECT_EQ(thread.nAttendReveilDelai(1000), 0) << "a stop asked answers at once";

  CZVThreadKQ jamaisLance;
  jamaisLance.DebutArretVerrouille();
  jamaisLance.FinArretVerrouille(true);
}

}  // namespace
