#include "engine/index/index_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "base/digest/octets.h"
#include "base/error/error_thrown_test.h"
#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "base/stream/stream_modes.h"
#include "engine/files/page_cache.h"

namespace {

class FichierIndex : public ::testing::Test {
 protected:
  void SetUp() override { CreeCacheKQ(); }
  void TearDown() override { DetruitCacheKQ(); }
  std::unique_ptr<CFileNdx> Ouvre(int32_t nCreation, uint16_t nRacines = 2) {
    auto p = std::make_unique<CFileNdx>(nRacines, 1);
    p->Ouvre(m_dossier.wSous("t.ndx").c_str(), L"T", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
             nCreation, 0);
    return p;
  }
  void Cree() {
    auto p = Ouvre(kCreationVide);
    p->SetRacine(1, 1234);
    p->EcritRacines();
  }
  template <class T>
  void Pose(int64_t llPosition, T t) {
    const int fd = open(m_dossier.sSous("t.ndx").c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, &t, sizeof t, llPosition), static_cast<ssize_t>(sizeof t));
    close(fd);
  }
  DossierTemporaire m_dossier;
};

TEST_F(FichierIndex, HeaderAndRootTableReadBack) {
  Cree();
  auto p = Ouvre(kCreationExistant);
  EXPECT_EQ(p->nGetRacine(0), -1);
  EXPECT_EQ(p->nGetRacine(1), 1234);
  // The version word of format selector 1.
  uint32_t nVersion = 0;
  const int fd = open(m_dossier.sSous("t.ndx").c_str(), O_RDONLY);
  ASSERT_EQ(pread(fd, &nVersion, 4, 90), 4);
  close(fd);
  EXPECT_EQ(nVersion, 0x00050001u);
}

TEST_F(FichierIndex, VersionWordOutsideFourToSixIsRefused) {
  for (const uint32_t nVersion : {0x00070001u, 0x00030001u}) {
    Cree();
    Pose<uint32_t>(90, nVersion);
    EXPECT_EQ(nErreurLevee([&] { Ouvre(kCreationExistant); }), 71501u);
  }
  for (const uint32_t nVersion : {0x00040001u, 0x00060001u}) {
    Cree();
    Pose<uint32_t>(90, nVersion);
    EXPECT_EQ(nErreurLevee([&] { Ouvre(kCreationExistant); }), 0u);
  }
}

TEST_F(FichierIndex, DamagedHeaderOrRootTableIsRefused) {
  struct stCas {
    const char* pszNom;
    int64_t llPosition;
    uint8_t n;
  };
  // Header bytes from 94; the root-table checksum at 94 + 15.
  for (const stCas& c : {stCas{"header checksum", 94 + 20, 0x5A}, stCas{"root table checksum", 94 + 15, 1},
                         stCas{"number of roots", 94 + 13, 3}, stCas{"creation under way", 94 + 2, 40}}) {
    SCOPED_TRACE(c.pszNom);
    Cree();
    Pose<uint8_t>(c.llPosition, c.n);
    EXPECT_EQ(nErreurLevee([&] { Ouvre(kCreationExistant)->DebutAcces(kAccesIndexLecture); }), 71502u);
  }
}

TEST_F(FichierIndex, NestedWriteAccessesCommitOnceAndOnlyAfterAChange) {
  Cree();
  auto p = Ouvre(kCreationExistant);
  const uint32_t nAvant = p->nGetCompteurModification();
  p->DebutAcces(0);
  p->FinAcces(0);
  EXPECT_EQ(p->nGetCompteurModification(), nAvant);
  p->DebutAcces(0);
  p->DebutAcces(0);
  p->SetModifie();
  p->FinAcces(0);
  EXPECT_EQ(p->nGetCompteurModification(), nAvant);
  p->FinAcces(0);
  EXPECT_EQ(p->nGetCompteurModification(), nAvant + 1);
  // A new access reads and checks the committed header.
  EXPECT_NO_THROW(p->DebutAcces(kAccesIndexLecture));
}

TEST_F(FichierIndex, EachCommitAppendsTheRootTable) {
  Cree();
  auto p = Ouvre(kCreationExistant);
  const int64_t llTaille = p->vllGetTaille();
  p->EcritRacines();
  EXPECT_EQ(p->vllGetTaille(), llTaille + 16);
  EXPECT_EQ(tLitOctets<int64_t>(p->pGetEnteteIndex() + 17), llTaille);
}

TEST_F(FichierIndex, CreationProgressIsCutAndAnInterruptedCreationRefused) {
  {
    auto p = Ouvre(kCreationVide);
    p->EcritRacines();
    p->SetProgressionCreation(150, true);
    EXPECT_EQ(p->pGetEnteteIndex()[2], 100);
  }
  EXPECT_EQ(nErreurLevee([&] { Ouvre(kCreationExistant); }), 71502u);
}

TEST_F(FichierIndex, ACrashedWriterIsDetected) {
  {
    auto p = Ouvre(kCreationVide);
    p->DebutAcces(0);
    p->EcritRacines();
    // Never ended: the byte stays 1 on disk.
  }
  EXPECT_EQ(nErreurLevee([&] { Ouvre(kCreationExistant)->DebutAcces(0); }), 71502u);
}

}  // namespace
