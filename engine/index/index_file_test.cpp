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
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/page_cache.h"
#include "engine/files/test_description.h"
#include "engine/index/btree.h"
#include "engine/index/index_node.h"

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

// A rebuild beside a data file: the data file's texts, the description's
// roots and cipher kind, the structure version, creation under way until
// FinCreation; meanwhile nobody else may use the index.
TEST_F(FichierIndex, CreationBesideTheDataFile) {
  auto* pDesc = new CDescriptionEssai();
  CFileFic fic(pDesc);
  fic.vSetVersionStructure(7);
  fic.Ouvre(m_dossier.wSous("t.fic").c_str(), L"CLIENT", L"C2", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
            kCreationVide, 0);
  CTableDesc desc;
  desc.vSetNombres(0, 3, 0);
  desc.m_nCryptageNdx = 0;
  const std::wstring sChemin = m_dossier.wSous("t.ndx");
  {
    CFileNdx ndx(1, 1);
    ASSERT_TRUE(ndx.Cree(sChemin.c_str(), desc, fic, nullptr));
    EXPECT_EQ(ndx.nGetNbRacines(), 3u);
    EXPECT_EQ(ndx.vnGetVersionStructure(), 7u);
    EXPECT_EQ(ndx.nGetNbVerrous(), 1);
    EXPECT_STREQ(ndx.pszGetTexte1(), fic.pszGetTexte1());
    // Cut after its header: the trees start right there.
    EXPECT_EQ(ndx.vllGetTaille(), ndx.llGetPremierePosition());
    EXPECT_EQ(ndx.pGetEnteteIndex()[2], 1);
    EXPECT_EQ(ndx.pGetEnteteIndex()[4], 1);
    {
      auto p = std::make_unique<CFileNdx>(3, 1);
      EXPECT_EQ(nErreurLevee([&] {
                  p->Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
                           kCreationExistant, 0);
                }),
                71502u);
    }
    for (uint32_t i = 0; i < 3; ++i) {
      CBTree arbre;
      ndx.SetRacine(i, arbre.Cree(&ndx, 4 + i, 0, false, false));
    }
    ndx.SetProgressionCreation(60, true);
    ndx.FinCreation();
    ndx.DeverrouilleFichier(nullptr, 0, kVerrouIndexPartage);
    EXPECT_EQ(ndx.nGetNbVerrous(), 0);
  }
  CFileNdx ndx(3, 1);
  ndx.Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
  EXPECT_STREQ(ndx.pszGetTexte2(), fic.pszGetTexte2());
  EXPECT_NO_THROW(ndx.DebutAcces(kAccesIndexLecture));
  for (uint32_t i = 0; i < 3; ++i) {
    CBTree arbre;
    ASSERT_GE(ndx.nGetRacine(i), ndx.llGetPremierePosition());
    arbre.Ouvre(&ndx, ndx.nGetRacine(i), false, false, 0);
    EXPECT_EQ(arbre.nGetLongueurCle(), 4 + i);
    EXPECT_NO_THROW(arbre.Verifie());
  }
}

// Shared and exclusive file locks nest; the last release of either kind
// leaves nothing held.
TEST_F(FichierIndex, FileLocksAreCounted) {
  auto p = Ouvre(kCreationVide);
  p->VerrouilleFichier(nullptr, 0, kVerrouIndexPartage);
  p->VerrouilleFichier(nullptr, 0, kVerrouIndexExclusif);
  p->VerrouilleFichier(nullptr, 0, 5);
  EXPECT_EQ(p->nGetNbVerrous(), 2);
  p->DeverrouilleFichier(nullptr, 0, kVerrouIndexPartage);
  p->DeverrouilleFichier(nullptr, 0, kVerrouIndexPartage);
  EXPECT_EQ(p->nGetNbVerrous(), 1);
  p->DeverrouilleFichier(nullptr, 0, kVerrouIndexExclusif);
  EXPECT_EQ(p->nGetNbVerrous(), 0);
}

// A writer holding both file locks may find its own modification byte.
TEST_F(FichierIndex, AWriterHoldingBothLocksReadsItsOwnChange) {
  auto p = Ouvre(kCreationVide);
  p->DebutAcces(0);
  p->EcritRacines();
  p->VerrouilleFichier(nullptr, 0, kVerrouIndexPartage);
  p->VerrouilleFichier(nullptr, 0, kVerrouIndexExclusif);
  auto q = Ouvre(kCreationExistant);
  EXPECT_EQ(nErreurLevee([&] { q->DebutAcces(0); }), 71502u);
  q->VerrouilleFichier(nullptr, 0, kVerrouIndexPartage);
  q->VerrouilleFichier(nullptr, 0, kVerrouIndexExclusif);
  EXPECT_NO_THROW(q->DebutAcces(0));
}

// The full-text index file: one root per full-text index of the
// description, format 4, entries with weights.
TEST_F(FichierIndex, FullTextIndexFile) {
  auto* pDesc = new CDescriptionEssai();
  CFileFic fic(pDesc);
  fic.Ouvre(m_dossier.wSous("t.fic").c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
            kCreationVide, 0);
  CTableDesc desc;
  desc.vSetNombres(0, 5, 0);
  desc.vAjouteIndexTexte(std::make_shared<CFTDesc>());
  desc.vAjouteIndexTexte(std::make_shared<CFTDesc>());
  desc.m_nCryptageNdx = 0;
  CFileFTX ftx(1);
  ASSERT_TRUE(ftx.Cree(m_dossier.wSous("t.ftx").c_str(), desc, fic, nullptr));
  EXPECT_EQ(ftx.nGetNbRacines(), 2u);
  EXPECT_TRUE(ftx.vbEstTexteIntegral());
  CBTree arbre;
  ftx.SetRacine(0, arbre.Cree(&ftx, 10, 0, false, false));
  // Each entry carries an 8-byte weight beside its value.
  EXPECT_EQ(arbre.nTailleNoeud(), nTailleNoeudCalculee(false, 0, arbre.nGetCapacite(), 14, 8, 0));
  ftx.FinCreation();
  uint32_t nVersion = 0;
  const int fd = open(m_dossier.sSous("t.ftx").c_str(), O_RDONLY);
  ASSERT_EQ(pread(fd, &nVersion, 4, 90), 4);
  close(fd);
  EXPECT_EQ(nVersion, 0x00040001u);
}

}  // namespace
