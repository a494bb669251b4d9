#include "engine/manager/copy_warnings.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/error/xerror.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"

namespace {

// A sink that records the warnings it gets.
class CPuits : public IAvertissementsCopie {
 public:
  int32_t vnVeutAvertissements(void*) override { return nVeut; }
  void vAvertit(CXError* pcl) override { avertissements.push_back(pcl->dwGetNumero()); }
  uint32_t vnDrapeaux() override { return nDrapeaux; }
  int32_t nVeut = 1;
  uint32_t nDrapeaux = 0;
  std::vector<uint32_t> avertissements;
};

TEST(AvertissementsCopie, HundredCopiesInTenSecondsWarnOnce) {
  int64_t nSeconde = 1000;
  CAvertissementsCopie cl([&] { return nSeconde; });
  CPuits puits;
  const auto nbContextes = [] { return 1; };
  for (int i = 0; i < 99; ++i) {
    nSeconde = 1000 + i / 10;  // within ten seconds
    cl.Verifie(&puits, nullptr, nbContextes);
  }
  EXPECT_TRUE(puits.avertissements.empty());
  cl.Verifie(&puits, nullptr, nbContextes);
  EXPECT_EQ(puits.avertissements, std::vector<uint32_t>{73720});
  // Given once: neither warning comes again.
  for (int i = 0; i < 200; ++i) cl.Verifie(&puits, nullptr, [] { return 60; });
  EXPECT_EQ(puits.avertissements.size(), 1u);
}

TEST(AvertissementsCopie, OldSecondsLeaveTheWindow) {
  int64_t nSeconde = 0;
  CAvertissementsCopie cl([&] { return nSeconde; });
  CPuits puits;
  for (int nTour = 0; nTour < 3; ++nTour) {
    nSeconde = 10 * nTour;  // each round ten seconds after the last
    for (int i = 0; i < 99; ++i) cl.Verifie(&puits, nullptr, [] { return 1; });
  }
  EXPECT_TRUE(puits.avertissements.empty());
}

TEST(AvertissementsCopie, ManyContextsWarnOnceAndOnlyWhenWanted) {
  CAvertissementsCopie cl([] { return int64_t{5}; });
  CPuits puits;
  puits.nVeut = 0x100;  // only the low byte counts
  cl.Verifie(&puits, nullptr, [] { return 50; });
  EXPECT_TRUE(puits.avertissements.empty());
  cl.Verifie(nullptr, nullptr, [] { return 50; });
  puits.nVeut = 1;
  cl.Verifie(&puits, nullptr, [] { return 49; });
  EXPECT_TRUE(puits.avertissements.empty());
  cl.Verifie(&puits, nullptr, [] { return 50; });
  cl.Verifie(&puits, nullptr, [] { return 80; });
  EXPECT_EQ(puits.avertissements, std::vector<uint32_t>{73721});
}

TEST(AvertissementsCopie, NativeCopyWarnsOnceWhenAskedFor) {
  CAvertissementsCopie cl([] { return int64_t{0}; });
  CPuits puits;
  cl.VerifieCopieNative(&puits, false);
  EXPECT_TRUE(puits.avertissements.empty()) << "flag bit 0 not set";
  puits.nDrapeaux = 1;
  cl.VerifieCopieNative(&puits, true);
  EXPECT_TRUE(puits.avertissements.empty()) << "the native layer says it can";
  cl.VerifieCopieNative(&puits, false);
  cl.VerifieCopieNative(&puits, false);
  EXPECT_EQ(puits.avertissements, std::vector<uint32_t>{73722});
}

TEST(CopiesContexte, CopyIsANewRegisteredContext) {
  CKQManager clManager;
  CContext* pclSource = clManager.pCreeContexte();
  CPuits puits;
  CXError clErreur(&gstInfoModule);
  CContext* pclCopie = clManager.pCopieContexte(pclSource, 0x20, &puits, nullptr, &clErreur);
  ASSERT_NE(pclCopie, nullptr);
  EXPECT_NE(pclCopie->nGetId(), pclSource->nGetId());
  EXPECT_EQ(clManager.pGetContexte(pclCopie->nGetId()), pclCopie);
  EXPECT_EQ(clManager.nGetNbContextes(), 2);
  EXPECT_FALSE(clErreur.bEstErreur());
  EXPECT_TRUE(puits.avertissements.empty());
  // Through the manager's interface, without sink.
  auto* pclAutre = static_cast<CContext*>(static_cast<IKQManager&>(clManager).vpCopieContexte(pclSource, 0, &clErreur));
  ASSERT_NE(pclAutre, nullptr);
  EXPECT_GT(pclAutre->nGetId(), pclCopie->nGetId());
  const uint32_t nIdCopie = pclCopie->nGetId();
  EXPECT_EQ(pclCopie->nRelease(), 0);
  EXPECT_EQ(clManager.pGetContexte(nIdCopie), nullptr);
  EXPECT_EQ(clManager.nGetNbContextes(), 2);
  // A null source is refused with no context made.
  EXPECT_EQ(clManager.pCopieContexte(nullptr, 0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(clManager.nGetNbContextes(), 2);
}

}  // namespace
