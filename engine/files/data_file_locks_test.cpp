// The data file's locks between two processes: every record and header lock
// goes through the file's CLocks, so another engine process holding a
// record or the counters keeps this one out for the retry budget, then
// 71311.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "base/error/error_thrown_test.h"
#include "base/file/temp_dir_test.h"
#include "engine/files/data_file.h"
#include "engine/files/test_description.h"
#include "engine/records/record_kq.h"
#include "engine/tables/locks.h"

namespace {

void ComptePause(void* p) { ++*static_cast<int*>(p); }

class DataFileLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    m_f = std::make_unique<CFileFic>(new CDescriptionEssai());
    m_f->Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0);
    for (uint8_t i = 1; i <= 3; ++i) Ajoute(*m_f, i);
    m_f->GetLocks().SetPause(ComptePause, &m_nPauses);
    ASSERT_EQ(pipe(m_anPret), 0);
    ASSERT_EQ(pipe(m_anFin), 0);
  }
  void TearDown() override {
    if (m_nFils > 0) {
      (void)!write(m_anFin[1], "x", 1);
      waitpid(m_nFils, nullptr, 0);
    }
    for (int n : {m_anPret[0], m_anPret[1], m_anFin[0], m_anFin[1]}) close(n);
  }
  std::wstring Chemin() const { return m_dossier.wSous("t.fic"); }

  static void Ajoute(CFileFic& f, uint8_t n) {
    std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
    std::memset(r->vpGetAdresseEcriture(0), n, f.pclGetDescription()->vnTailleDonnees());
    f.AjouteEnregistrement(*r, 0);
  }
  void Lit(int64_t n, bool bVerrou) {
    std::unique_ptr<CRecordKQ> r(m_f->pclNouvelEnregistrement());
    m_f->LitEnregistrementNumero(n, *r, 0, bVerrou);
  }

  // Another engine process opens the file, runs fPrend and holds what it
  // took until the test ends.
  void Fils(const std::function<void(CFileFic&)>& fPrend) {
    m_nFils = fork();
    ASSERT_GE(m_nFils, 0);
    if (m_nFils == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      char c = 'n';
      try {
        CFileFic f(new CDescriptionEssai());
        f.Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant,
                0);
        f.SetAppelant(nullptr, 7);
        fPrend(f);
        c = 'o';
        (void)!write(m_anPret[1], &c, 1);
        (void)!read(m_anFin[0], &c, 1);
      } catch (const CXError& e) {
        fprintf(stderr, "child: %u %d\n", e.dwGetNumero(), e.nGetErreurSysteme());
        (void)!write(m_anPret[1], &c, 1);
      } catch (...) {
        (void)!write(m_anPret[1], &c, 1);
      }
      _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(m_anPret[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
  }

  DossierTemporaire m_dossier;
  std::unique_ptr<CFileFic> m_f;
  int m_nPauses = 0;
  int m_anPret[2] = {-1, -1};
  int m_anFin[2] = {-1, -1};
  pid_t m_nFils = -1;
};

// A read with its lock flag meets a record another process holds
// exclusively: 51 attempts with the default retry count (50), each one the
// level-4 walk of the reader bytes (two walks, a pause after each), with a
// pause between attempts; then 71311. Without the lock flag it reads.
TEST_F(DataFileLocks, ALockedRecordIsRefusedAfterTheRetryBudget) {
  Fils([](CFileFic& f) { f.BloqueEnregistrementMode(2, kNiveauExclusif); });
  EXPECT_EQ(nErreurLevee([&] { Lit(2, true); }), 71311u);
  EXPECT_EQ(m_nPauses, 51 * 2 + 50);
  EXPECT_EQ(nErreurLevee([&] { Lit(2, false); }), 0u);
  EXPECT_EQ(nErreurLevee([&] { Lit(1, true); }), 0u);
  // Nothing is left held by the refused reads.
  EXPECT_EQ(m_f->GetLocks().nGetNombreVerrous(), 0u);
}

// The lock table between processes, as the data file uses it.
TEST_F(DataFileLocks, WhatAnotherProcessHoldsKeepsThisOneOut) {
  struct Cas {
    const char* pszNom;
    std::function<void(CFileFic&)> fAutre;
    std::function<void(CFileFic&)> fIci;
    uint32_t nAttendu;
  };
  const Cas cas[] = {
      {"write-locked record, read", [](CFileFic& f) { f.BloqueEnregistrementMode(2, kNiveauEcriture); },
       [this](CFileFic&) { Lit(2, true); }, 0},
      {"write-locked record, write", [](CFileFic& f) { f.BloqueEnregistrementMode(2, kNiveauEcriture); },
       [](CFileFic& f) {
         f.BloqueEnregistrementPourEcriture(2, 1);
         f.DebloqueEnregistrementApresEcriture(2, 1, 1, 0);
       },
       71311},
      {"write-locked record, lock", [](CFileFic& f) { f.BloqueEnregistrementMode(2, kNiveauEcriture); },
       [](CFileFic& f) {
         f.BloqueEnregistrementMode(2, kNiveauEcriture);
         f.DebloqueEnregistrement(2);
       },
       71311},
      {"counters being changed, add", [](CFileFic& f) { f.BloqueEntete(kVerrouEnteteEcriture); },
       [](CFileFic& f) { Ajoute(f, 9); }, 71311},
      {"counters being changed, count", [](CFileFic& f) { f.BloqueEntete(kVerrouEnteteEcriture); },
       [](CFileFic& f) { f.nNbEnregistrementsActifs(true); }, 71311},
      {"counters being read, count", [](CFileFic& f) { f.BloqueEntete(kVerrouEnteteLecture); },
       [](CFileFic& f) { f.nNbEnregistrementsActifs(true); }, 0},
      {"counters being read, add", [](CFileFic& f) { f.BloqueEntete(kVerrouEnteteLecture); },
       [](CFileFic& f) { Ajoute(f, 9); }, 71311},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    Fils(c.fAutre);
    EXPECT_EQ(nErreurLevee([&] { c.fIci(*m_f); }), c.nAttendu);
    TearDown();
    m_nFils = -1;
    ASSERT_EQ(pipe(m_anPret), 0);
    ASSERT_EQ(pipe(m_anFin), 0);
    // Once the other process is gone, everything goes through.
    EXPECT_EQ(nErreurLevee([&] { c.fIci(*m_f); }), 0u);
    EXPECT_EQ(m_f->GetLocks().nGetNombreVerrous(), 0u);
  }
  EXPECT_EQ(m_f->nNbEnregistrementsActifs(true), 5);
}

// A write holds the record exclusively for its time and leaves it in the
// kind asked; contexts of one process meet in the lock table.
TEST_F(DataFileLocks, WriteLocksEndInTheKindAskedAndContextsMeetInTheTable) {
  m_f->SetAppelant(nullptr, 1);
  m_f->BloqueEnregistrementPourEcriture(2, 1);
  EXPECT_EQ(m_f->nEtatVerrou(2), 1);
  m_f->DebloqueEnregistrementApresEcriture(2, kNiveauEcriture, 1, 0);
  EXPECT_EQ(m_f->nEtatVerrou(2), kNiveauEcriture);
  m_f->SetAppelant(nullptr, 2);
  EXPECT_EQ(nErreurLevee([&] { m_f->BloqueEnregistrementMode(2, kNiveauEcriture); }), 71313u);
  EXPECT_EQ(nErreurLevee([&] { Lit(2, true); }), 0u);
  m_f->SetAppelant(nullptr, 1);
  m_f->BloqueEnregistrementPourEcriture(2, kNiveauEcriture);
  m_f->DebloqueEnregistrementApresEcriture(2, 1, kNiveauEcriture, 0);
  EXPECT_EQ(m_f->nEtatVerrou(2), 1);
  EXPECT_EQ(m_f->GetLocks().nGetNombreVerrous(), 0u);
}

}  // namespace
