#include "base/thread/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/thread/evenement.h"

namespace {

using Horloge = std::chrono::steady_clock;

TEST(Semaphore, TryAndPost) {
  CSemaphore pasCree;
  EXPECT_EQ(nAttendSemaphore(pasCree), 2);
  EXPECT_EQ(nEssaieSemaphore(pasCree), 2);
  EXPECT_EQ(nLibereSemaphore(pasCree, false), 2);
  CSemaphore semaphore;
  ASSERT_TRUE(semaphore.Cree(1));
  EXPECT_EQ(nEssaieSemaphore(semaphore), 0);
  EXPECT_EQ(nEssaieSemaphore(semaphore), 4);
  EXPECT_EQ(nLibereSemaphore(semaphore, true), 0);
  EXPECT_EQ(nAttendSemaphore(semaphore), 0);
}

TEST(Semaphore, TimedWaitAndDestruction) {
  CSemaphore semaphore;
  EXPECT_EQ(nAttendSemaphoreDelai(semaphore, 10), 2);
  ASSERT_TRUE(semaphore.Cree(1));
  EXPECT_EQ(nAttendSemaphoreDelai(semaphore, 0), 0);
  const auto debut = Horloge::now();
  EXPECT_EQ(nAttendSemaphoreDelai(semaphore, 1050), 1) << "the deadline carries into the seconds";
  EXPECT_GE(Horloge::now() - debut, std::chrono::milliseconds(1000));
  std::thread poste([&] { nLibereSemaphore(semaphore, false); });
  EXPECT_EQ(nAttendSemaphoreDelai(semaphore, kAttenteSansLimite), 0);
  poste.join();
  semaphore.Detruit();
  EXPECT_FALSE(semaphore.bEstCree());
  EXPECT_EQ(nAttendSemaphoreDelai(semaphore, 10), 2);
  EXPECT_TRUE(semaphore.Cree(0));
}

// Several producers and consumers share one semaphore: every post is taken.
TEST(Semaphore, SharedSemaphoreLosesNoPost) {
  constexpr int kProducteurs = 4;
  constexpr int kConsommateurs = 4;
  constexpr int kPostsParProducteur = 20000;
  constexpr int kTotal = kProducteurs * kPostsParProducteur;
  CSemaphore semaphore;
  ASSERT_TRUE(semaphore.Cree(0));
  std::atomic<int> nPris{0};
  std::atomic<bool> bFin{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kConsommateurs; ++i) {
    threads.emplace_back([&] {
      while (nAttendSemaphore(semaphore) == 0 && !bFin) nPris++;
    });
  }
  for (int i = 0; i < kProducteurs; ++i) {
    threads.emplace_back([&, i] {
      for (int j = 0; j < kPostsParProducteur; ++j) nLibereSemaphore(semaphore, (j + i) % 1000 == 0);
    });
  }
  const auto debut = Horloge::now();
  while (nPris < kTotal && Horloge::now() - debut < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(nPris, kTotal);
  // Release the consumers, whatever happened.
  bFin = true;
  for (int i = 0; i < kConsommateurs; ++i) nLibereSemaphore(semaphore, false);
  for (auto& t : threads) t.join();
  EXPECT_EQ(nEssaieSemaphore(semaphore), 4);
}

long nAttendEnMs(CEvenement& evenement, uint32_t nDelai, int* pnResultat) {
  const auto debut = Horloge::now();
  *pnResultat = evenement.nAttend(nDelai);
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut).count());
}

TEST(Evenement, TimeOutsAnswerOneInBoundedTime) {
  CEvenement evenement;
  ASSERT_EQ(evenement.nInit(false, false), 0);
  int n = -1;
  EXPECT_LT(nAttendEnMs(evenement, 0, &n), 50);
  EXPECT_EQ(n, 1);
  const long nMs = nAttendEnMs(evenement, 120, &n);
  EXPECT_EQ(n, 1);
  EXPECT_GE(nMs, 119);
  EXPECT_LT(nMs, 2000);
  CEvenement pasInit;
  EXPECT_EQ(pasInit.nAttend(0), 2);
}

TEST(Evenement, AutomaticResetLetsOneWaiterThroughPerSignal) {
  CEvenement evenement;
  ASSERT_EQ(evenement.nInit(false, true), 0);
  EXPECT_EQ(evenement.nAttend(0), 0);
  EXPECT_EQ(evenement.nAttend(0), 1);
  std::thread signaleur([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    evenement.Signale();
  });
  EXPECT_EQ(evenement.nAttend(kSansLimite), 0);
  signaleur.join();
  EXPECT_EQ(evenement.nAttend(0), 1);
}

TEST(Evenement, ManualResetWakesEveryWaiterAndStaysSignalled) {
  CEvenement evenement;
  ASSERT_EQ(evenement.nInit(true, false), 0);
  std::atomic<int> nReveilles{0};
  std::vector<std::thread> attentes;
  for (int i = 0; i < 3; ++i) {
    attentes.emplace_back([&] {
      if (evenement.nAttend(10000) == 0) nReveilles++;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  evenement.Signale();
  for (auto& t : attentes) t.join();
  EXPECT_EQ(nReveilles, 3);
  EXPECT_EQ(evenement.nAttend(0), 0);
}

}  // namespace
