#include "engine/tables/table_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Another thread taking and leaving the manager lock.
std::future<void> fAutreThread(CTableManager& cl) {
  return std::async(std::launch::async, [&] {
    cl.vEntreVerrou();
    cl.vSortVerrou();
  });
}

bool bLibrePourUnAutre(CTableManager& cl) { return fAutreThread(cl).wait_for(5s) == std::future_status::ready; }

TEST(VerrouGestionnaire, NestedEntriesHoldUntilTheLastLeave) {
  CTableManager cl;
  for (int i = 0; i < 3; ++i) cl.vEntreVerrou();
  EXPECT_EQ(cl.nGetProfondeurVerrou(), 3);
  for (int i = 0; i < 2; ++i) cl.vSortVerrou();
  auto f = fAutreThread(cl);
  EXPECT_EQ(f.wait_for(100ms), std::future_status::timeout);
  cl.vSortVerrou();
  EXPECT_EQ(f.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(bLibrePourUnAutre(cl));
}

TEST(VerrouGestionnaire, ADropFreesTheLockAndRestoresItsDepth) {
  const struct {
    int nProfondeur;
    bool bLeve;
  } kCas[] = {{0, false}, {1, false}, {3, false}, {2, true}, {3, true}};
  for (const auto& c : kCas) {
    CTableManager cl;
    for (int i = 0; i < c.nProfondeur; ++i) cl.vEntreVerrou();
    bool bLibrePendant = false;
    auto fAppel = [&] {
      EXPECT_EQ(cl.nGetProfondeurVerrou(), 0);
      bLibrePendant = bLibrePourUnAutre(cl);
      if (c.bLeve) throw std::runtime_error("call");
      return 7;
    };
    if (c.bLeve) {
      EXPECT_THROW(cl.AppelSansVerrou(fAppel), std::runtime_error);
    } else {
      EXPECT_EQ(cl.AppelSansVerrou(fAppel), 7);
    }
    EXPECT_TRUE(bLibrePendant) << c.nProfondeur;
    EXPECT_EQ(cl.nGetProfondeurVerrou(), c.nProfondeur);
    auto f = fAutreThread(cl);
    if (c.nProfondeur > 0) {
      EXPECT_EQ(f.wait_for(100ms), std::future_status::timeout) << c.nProfondeur;
    }
    for (int i = 0; i < c.nProfondeur; ++i) cl.vSortVerrou();
    EXPECT_EQ(f.wait_for(5s), std::future_status::ready);
  }
}

}  // namespace
