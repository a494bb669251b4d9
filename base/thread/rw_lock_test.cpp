#include "base/thread/rw_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
using std::chrono::milliseconds;

long nMsDepuis(Horloge::time_point debut) {
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(Horloge::now() - debut).count());
}

// Runs f on another thread and answers its result; a deadlock ends the test
// program instead of hanging it.
template <class F>
auto DansUnAutreThread(F f) {
  auto futur = std::async(std::launch::async, f);
  if (futur.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    std::fprintf(stderr, "deadlock in the lock\n");
    std::abort();
  }
  return futur.get();
}

TEST(RWLock, ReadIsReentrantAndReleasesWhenTheLastLevelGoes) {
  CRWLock verrou;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(verrou.bVerrouilleLecture());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(verrou.bDeverrouilleLecture());
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(20); }));
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
  EXPECT_FALSE(verrou.bDeverrouilleLecture());
  EXPECT_FALSE(verrou.vbDeverrouilleEcriture());
  EXPECT_TRUE(DansUnAutreThread([&] {
    const bool b = verrou.vbVerrouilleEcriture(0);
    return b && verrou.vbDeverrouilleEcriture();
  }));
}

TEST(RWLock, WriterTimesOutWhileReadersStayAndNewReadersWaitMeanwhile) {
  CRWLock verrou;
  ASSERT_TRUE(verrou.bVerrouilleLecture());
  const auto debut = Horloge::now();
  std::atomic<long> nEntreeLecteur{-1};
  std::thread ecrivain([&] {
    EXPECT_FALSE(verrou.vbVerrouilleEcriture(1000));
    const long nMs = nMsDepuis(debut);
    EXPECT_GE(nMs, 999);
    EXPECT_LT(nMs, 5000);
  });
  // The writer waits within its time-out, however loaded the machine.
  while (!verrou.vbEcritureParAutre() && nMsDepuis(debut) < 800) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_TRUE(verrou.vbEcritureParAutre());
  std::thread lecteur([&] {
    verrou.bVerrouilleLecture();
    nEntreeLecteur = nMsDepuis(debut);
    verrou.bDeverrouilleLecture();
  });
  // The reader already in goes on without waiting.
  EXPECT_TRUE(verrou.bVerrouilleLecture());
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
  ecrivain.join();
  lecteur.join();
  // A new reader waited while the writer did, until its time-out.
  EXPECT_GE(nEntreeLecteur, 999);
  EXPECT_FALSE(verrou.vbEcritureParAutre());
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
}

TEST(RWLock, UpgradeAndBackToReading) {
  CRWLock verrou;
  ASSERT_TRUE(verrou.bVerrouilleLecture());
  // Sole reader: write access at once.
  ASSERT_TRUE(verrou.vbVerrouilleEcriture(0));
  EXPECT_FALSE(verrou.vbEcritureParAutre());
  EXPECT_TRUE(verrou.vbVerrouilleEcriture(0));
  EXPECT_FALSE(verrou.vbEcritureParAutre());
  EXPECT_TRUE(verrou.vbDeverrouilleEcriture());
  EXPECT_TRUE(verrou.vbDeverrouilleEcriture());
  // A reader again: other writers wait, other readers enter.
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(20); }));
  EXPECT_TRUE(DansUnAutreThread([&] { return verrou.bVerrouilleLecture() && verrou.bDeverrouilleLecture(); }));
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
  EXPECT_FALSE(verrou.bDeverrouilleLecture());
}

TEST(RWLock, WriterMayReadAndKeepsReadingAfterItsWrite) {
  CRWLock verrou;
  ASSERT_TRUE(verrou.vbVerrouilleEcriture(CRWLock::kSansLimiteVerrou));
  EXPECT_TRUE(verrou.bVerrouilleLecture());
  EXPECT_TRUE(verrou.vbDeverrouilleEcriture());
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(20); }));
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
  EXPECT_TRUE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(0) && verrou.vbDeverrouilleEcriture(); }));
}

TEST(RWLock, UnlimitedWriteWaitsForTheLastReader) {
  CRWLock verrou;
  ASSERT_TRUE(verrou.bVerrouilleLecture());
  std::atomic<bool> bLu{true};
  auto ecrivain = std::async(std::launch::async, [&] {
    const bool b = verrou.vbVerrouilleEcriture(CRWLock::kSansLimiteVerrou);
    const bool bApresLecteur = !bLu;
    verrou.vbDeverrouilleEcriture();
    return b && bApresLecteur;
  });
  std::this_thread::sleep_for(milliseconds(50));
  bLu = false;
  verrou.bDeverrouilleLecture();
  ASSERT_EQ(ecrivain.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(ecrivain.get());
}

// Readers, writers and upgraders at once: write access is always exclusive,
// and nothing deadlocks, even two readers upgrading together.
TEST(RWLock, ConcurrentUseKeepsWritesExclusive) {
  CRWLock verrou;
  std::atomic<int> nLecteurs{0};
  std::atomic<int> nEcrivains{0};
  std::atomic<int> nFautes{0};
  auto ecrit = [&] {
    if (nEcrivains.fetch_add(1) != 0 || nLecteurs != 0) nFautes++;
    nEcrivains--;
  };
  auto lit = [&] {
    nLecteurs++;
    if (nEcrivains != 0) nFautes++;
    nLecteurs--;
  };
  auto travail = [&](int nGraine) {
    for (int i = 0; i < 2000; ++i) {
      switch ((i + nGraine) % 4) {
        case 0:
          verrou.bVerrouilleLecture();
          verrou.bVerrouilleLecture();
          lit();
          verrou.bDeverrouilleLecture();
          verrou.bDeverrouilleLecture();
          break;
        case 1:
          verrou.vbVerrouilleEcriture(CRWLock::kSansLimiteVerrou);
          ecrit();
          verrou.vbDeverrouilleEcriture();
          break;
        case 2:
          verrou.bVerrouilleLecture();
          if (verrou.vbVerrouilleEcriture(nGraine % 2 == 0 ? CRWLock::kSansLimiteVerrou : 1)) {
            ecrit();
            verrou.vbDeverrouilleEcriture();
          }
          lit();
          verrou.bDeverrouilleLecture();
          break;
        default:
          if (verrou.vbVerrouilleEcriture(2)) {
            verrou.bVerrouilleLecture();
            ecrit();
            verrou.vbDeverrouilleEcriture();
            lit();
            verrou.bDeverrouilleLecture();
          }
      }
    }
  };
  DansUnAutreThread([&] {
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back(travail, i);
    for (auto& t : threads) t.join();
    return 0;
  });
  EXPECT_EQ(nFautes, 0);
  EXPECT_FALSE(verrou.vbEcritureParAutre());
}

TEST(RWLockRNW, WriteIsExclusiveAndNotReentrant) {
  CRWLockRNW verrou;
  ASSERT_TRUE(verrou.bVerrouilleLecture());
  // A reader cannot wait for itself to leave.
  EXPECT_FALSE(verrou.vbVerrouilleEcriture(CRWLock::kSansLimiteVerrou));
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(30); }));
  EXPECT_TRUE(verrou.bDeverrouilleLecture());
  ASSERT_TRUE(verrou.vbVerrouilleEcriture(0));
  EXPECT_FALSE(verrou.vbEcritureParAutre());
  EXPECT_FALSE(verrou.vbVerrouilleEcriture(0));
  EXPECT_FALSE(verrou.bVerrouilleLecture());
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbDeverrouilleEcriture(); }));
  EXPECT_TRUE(DansUnAutreThread([&] { return verrou.vbEcritureParAutre(); }));
  const auto debut = Horloge::now();
  EXPECT_FALSE(DansUnAutreThread([&] { return verrou.vbVerrouilleEcriture(50); }));
  EXPECT_GE(nMsDepuis(debut), 49);
  EXPECT_TRUE(verrou.vbDeverrouilleEcriture());
  EXPECT_TRUE(DansUnAutreThread([&] { return verrou.bVerrouilleLecture() && verrou.bDeverrouilleLecture(); }));
}

}  // namespace
