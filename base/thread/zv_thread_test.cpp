#include "base/thread/zv_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

long nMsDepuis(Horloge::time_point debut) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut).count());
}

// What the test thread functions share with the test.
struct Sonde {
  std::atomic<int> nDebuts{0};
  std::atomic<int> nReveils{0};
  std::atomic<bool> bIgnoreArret{false};
  std::atomic<bool> bFini{false};
};

Sonde* Param(CZVThread* p) { return static_cast<Sonde*>(p->pGetParametre()); }

// Waits for work on the wake-up semaphore until a stop is requested.
void AttendTravail(CZVThread* pThread) {
  pThread->_SurDebutThread();
  Param(pThread)->nDebuts++;
  while (!pThread->bArretDemande()) {
    nAttendSemaphore(pThread->GetSemaphoreReveil());
    Param(pThread)->nReveils++;
  }
  pThread->_SurFinThread();
}

// Runs until told to stop, pausing where asked.
void BouclePausable(CZVThread* pThread) {
  pThread->_SurDebutThread();
  Param(pThread)->nDebuts++;
  while (!pThread->bArretDemande() || Param(pThread)->bIgnoreArret) {
    pThread->PointDePause();
    Param(pThread)->nReveils++;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Param(pThread)->bFini = true;
  pThread->_SurFinThread();
}

void Lance(CZVThread* pThread) {
  pThread->_SurDebutThread();
  throw std::runtime_error("échec");
}

void LanceAvantDebut(CZVThread*) { throw 42; }

void QuitteLeThread(CZVThread* pThread) {
  pThread->_SurDebutThread();
  pthread_exit(nullptr);
}

TEST(ZVThread, StopWithoutWaitingWakesAThreadWaitingForWork) {
  Sonde sonde;
  CZVThread thread(L"travail");
  EXPECT_STREQ(thread.pszGetNom(), L"travail");
  ASSERT_EQ(thread.nDemarre(AttendTravail, &sonde, true, false), 1);
  EXPECT_TRUE(thread.bEstEnCours());
  EXPECT_NE(thread.GetIdThread(), pthread_t{});
  // Already running: no second thread.
  EXPECT_EQ(thread.nDemarre(AttendTravail, &sonde, true, false), 1);
  EXPECT_EQ(thread.nArrete(false), 0);
  EXPECT_TRUE(thread.AttendFin());
  EXPECT_FALSE(thread.bEstEnCours());
  EXPECT_EQ(sonde.nDebuts, 1);
  EXPECT_GE(sonde.nReveils, 1);
  EXPECT_EQ(thread.GetIdThread(), pthread_t{});
  // A stopped object starts again.
  ASSERT_EQ(thread.nDemarre(AttendTravail, &sonde, true, false), 1);
  EXPECT_EQ(thread.nArrete(true), 0);
  EXPECT_EQ(sonde.nDebuts, 2);
}

TEST(ZVThread, PauseParksTheThreadAndStopReleasesIt) {
  Sonde sonde;
  CZVThread thread;
  ASSERT_EQ(thread.nDemarre(BouclePausable, &sonde, true, true), 1);
  // Started paused: the first pause point holds it.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(sonde.nReveils, 0);
  thread.Reprend();
  while (sonde.nReveils == 0) std::this_thread::yield();
  thread.DemandePause();
  // A thread just past its pause point goes round once more, then parks.
  const int nAvant = sonde.nReveils;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_LE(sonde.nReveils, nAvant + 1);
  const auto debut = Horloge::now();
  EXPECT_EQ(thread.nArrete(true), 0);
  EXPECT_LT(nMsDepuis(debut), 5000);
  EXPECT_TRUE(sonde.bFini);
}

TEST(ZVThread, StopTimeOutAnswersOneAndTheDestructorStillWaits) {
  Sonde sonde;
  sonde.bIgnoreArret = true;
  auto* pThread = new CZVThread(L"têtu");
  pThread->SetDelaiArret(200);
  ASSERT_EQ(pThread->nDemarre(BouclePausable, &sonde, true, false), 1);
  auto debut = Horloge::now();
  EXPECT_FALSE(pThread->AttendFin());
  const long nMs = nMsDepuis(debut);
  EXPECT_GE(nMs, 200);
  EXPECT_LT(nMs, 2000);
  debut = Horloge::now();
  EXPECT_EQ(pThread->nArrete(true), 1);
  EXPECT_LT(nMsDepuis(debut), 2000);
  // The thread gives up in a while: the destructor must wait for it, because
  // the thread still uses the object's mutex.
  std::thread relache([&sonde] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sonde.bIgnoreArret = false;
  });
  delete pThread;
  EXPECT_TRUE(sonde.bFini);
  relache.join();
}

TEST(ZVThread, AnExceptionMarksTheThreadStopped) {
  Sonde sonde;
  CZVThread thread;
  EXPECT_EQ(thread.nDemarre(Lance, &sonde, false, false), 1);
  const auto debut = Horloge::now();
  while (thread.bEstEnCours() || !thread.bArretDemande()) {
    ASSERT_LT(nMsDepuis(debut), 5000);
    std::this_thread::yield();
  }
  // Thrown before it ever ran: a waiting start answers 2.
  EXPECT_EQ(thread.nDemarre(LanceAvantDebut, &sonde, true, false), 2);
  EXPECT_FALSE(thread.bEstEnCours());
  // Ending the system thread from inside also leaves the object stopped.
  EXPECT_NE(thread.nDemarre(QuitteLeThread, &sonde, true, false), 0);
  EXPECT_TRUE(thread.AttendFin());
  EXPECT_FALSE(thread.bEstEnCours());
}

}  // namespace
