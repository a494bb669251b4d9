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

#include "engine/access/test_data_access.h"
#include "engine/base/errors/engine_error.h"

namespace {

TEST(AccesGestionnaire, OpenAccessesByNameAndTheCurrentOne) {
  CTableManager cl;
  bool bDetruitA = false, bDetruitB = false;
  auto* pclA = new CAccesEssai(L"CLIENT", &bDetruitA);
  cl.AjouteDataAccess(pclA);
  EXPECT_EQ(cl.pChercheDataAccess(L"client"), pclA);
  EXPECT_EQ(cl.pChercheDataAccess(L"COMMANDE"), nullptr);
  EXPECT_EQ(cl.pChercheDataAccess(L""), nullptr);
  EXPECT_THROW(cl.pGetDataAccessCourant(), CXError);
  EXPECT_THROW(cl.pGetOuOuvreDataAccess(L"", 1), CXError);
  EXPECT_THROW(cl.pGetOuOuvreDataAccess(L"COMMANDE", 1), CXError);
  cl.vNoteAccesCourant(pclA);
  EXPECT_EQ(cl.pGetDataAccessCourant(), pclA);
  // Entering another access under the same name replaces and releases the
  // first, which stops being current.
  auto* pclB = new CAccesEssai(L"Client", &bDetruitB);
  cl.AjouteDataAccess(pclB);
  EXPECT_TRUE(bDetruitA);
  EXPECT_EQ(cl.pGetDataAccessCourantSansErreur(), nullptr);
  EXPECT_EQ(cl.nGetNbDataAccess(), 1u);
  cl.vArreteTache(false);
  cl.vFermeTout();
  EXPECT_TRUE(bDetruitB);
  EXPECT_EQ(cl.nGetNbDataAccess(), 0u);
}

// A data access's last release may call back into the manager from
// another thread (its background work): it happens with the lock dropped.
TEST(AccesGestionnaire, TheLastReleaseRunsWithoutTheManagerLock) {
  CTableManager cl;
  bool bLibre = false;
  struct CAccesTemoin : CAccesEssai {
    CAccesTemoin(CTableManager& clGestionnaire, bool& b) : CAccesEssai(L"T"), m_cl(clGestionnaire), m_b(b) {}
    ~CAccesTemoin() override { m_b = bLibrePourUnAutre(m_cl); }
    CTableManager& m_cl;
    bool& m_b;
  };
  cl.AjouteDataAccess(new CAccesTemoin(cl, bLibre));
  cl.vEntreVerrou();
  cl.vEntreVerrou();
  EXPECT_TRUE(cl.bFermeDataAccess(L"t"));
  EXPECT_TRUE(bLibre);
  EXPECT_EQ(cl.nGetProfondeurVerrou(), 2);
  cl.vSortVerrou();
  cl.vSortVerrou();
  EXPECT_FALSE(cl.bFermeDataAccess(L"t"));
}

}  // namespace

#include "base/error/error_thrown_test.h"

namespace {

// Background work that stops after being asked a given number of times
// (never with -1).
struct CTravailEssai : ITravailFond {
  explicit CTravailEssai(int32_t n) : nAvantArret(n) {}
  bool vbArreteTravail() override {
    if (nAvantArret < 0) return true;
    return nAvantArret-- > 0;
  }
  int32_t nAvantArret;
};

// Closing waits for background work, but not without end.
TEST(AccesGestionnaire, ClosingWaitsForBackgroundWorkWithinALimit) {
  CTableManager cl;
  cl.SetDelaiAttente(200ms);
  CTravailEssai clQuiFinit(5);
  cl.vAjouteTableAccess(&clQuiFinit);
  EXPECT_EQ(nErreurLevee([&] { cl.vFermeTout(); }), 0u);
  EXPECT_EQ(clQuiFinit.nAvantArret, -1);
  CTravailEssai clSansFin(-1);
  cl.vAjouteTableAccess(&clSansFin);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(nErreurLevee([&] { cl.vFermeTout(); }), 72323u);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
  EXPECT_EQ(nErreurLevee([&] { cl.nAttendTableAccess(L""); }), 72323u);
  cl.vRetireTableAccess(&clSansFin);
  cl.vRetireTableAccess(&clQuiFinit);
  EXPECT_EQ(nErreurLevee([&] { cl.vFermeTout(); }), 0u);
}

}  // namespace
