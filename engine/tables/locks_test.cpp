#include "engine/tables/locks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "base/error/error_thrown_test.h"
#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "base/file/xfile.h"
#include "base/stream/stream_modes.h"

namespace {

constexpr int64_t Z32 = 0x7FFFFFFFll;
constexpr int64_t Z64 = 0x3FFFFFFFFFFFFFFFll;

// Records the byte ranges held; ranges in m_sAutres behave as held by
// another process.
class FichierTrace : public CXFile {
 public:
  bool vbEssaieVerrou(int64_t llDebut, int64_t llLongueur) override {
    for (const auto& [d, l] : m_sAutres) {
      if (llDebut < d + l && d < llDebut + llLongueur) return false;
    }
    ++m_mTenus[{llDebut, llLongueur}];
    return true;
  }
  bool vbEssaieDeverrou(int64_t llDebut, int64_t llLongueur) override {
    auto it = m_mTenus.find({llDebut, llLongueur});
    if (it != m_mTenus.end() && --it->second == 0) m_mTenus.erase(it);
    return true;
  }
  const wchar_t* vpszGetNom() override { return L"trace.fic"; }

  std::map<std::pair<int64_t, int64_t>, int> m_mTenus;
  std::map<int64_t, int64_t> m_sAutres;
};

void SansPause(void*) {}

void ComptePause(void* p) { ++*static_cast<int*>(p); }

using Plages = std::map<std::pair<int64_t, int64_t>, int>;

TEST(CLocks, BytesOfEachRecordLevel) {
  struct Cas {
    int64_t Z;
    uint32_t nVariante;
    int32_t nNiveau;
    Plages attendu;
  };
  const Cas cas[] = {
      {Z32, kVarianteVerrou1020, 2, {{{Z32 + 1002, 1}, 1}}},
      {Z32, kVarianteVerrou1021, 2, {{{Z32 + 1002, 1}, 1}}},
      {Z32, kVarianteVerrou1020, 3, {{{1001, 1}, 1}, {{Z32 + 1002, 39}, 1}}},
      {Z32, kVarianteVerrou1021, 3, {{{1001, 1}, 1}, {{Z32 + 1001, 1}, 1}, {{Z32 + 1002, 39}, 1}}},
      {Z64, kVarianteVerrou1020, 3, {{{1001, 1}, 1}, {{Z64 + 1002, 39}, 1}}},
  };
  for (const Cas& c : cas) {
    FichierTrace f;
    CLocks l(&f);
    l.SetBase(c.Z == Z64);
    l.SetVariante(c.nVariante);
    l.SetPause(SansPause, nullptr);
    EXPECT_EQ(l.nBloqueEnregistrement(nullptr, 1, 1000, 40, c.nNiveau, 0), 1);
    EXPECT_EQ(f.m_mTenus, c.attendu) << c.nVariante << " level " << c.nNiveau;
    CLockDesc* p = l.pDebloqueEnregistrement(1, 1000, 40, kLibereTout);
    ASSERT_NE(p, nullptr);
    p->vnRelease();
    EXPECT_TRUE(f.m_mTenus.empty()) << c.nVariante << " level " << c.nNiveau;
    EXPECT_EQ(l.nGetNombreVerrous(), 0u);
  }
}

TEST(CLocks, ReadTakesTheFirstFreeReaderByteAndFreesOnlyItsOwn) {
  FichierTrace f;
  CLocks l(&f);
  l.SetPause(SansPause, nullptr);
  f.m_sAutres[Z32 + 1003] = 1;  // another process reads the record
  l.nBloqueTemporaire(1, 1000, 40, kNiveauLecture, 0);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + 1004, 1}, 1}}));
  l.nDebloqueTemporaire(1, 1000, 40, kNiveauLecture);
  EXPECT_TRUE(f.m_mTenus.empty());
  // Every reader byte taken: refused after the second walk.
  f.m_sAutres[Z32 + 1003] = 38;
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueTemporaire(1, 1000, 40, kNiveauLecture, 0); }), 71311u);
}

TEST(CLocks, LevelOneWithoutSecondaryChangesNothing) {
  FichierTrace f;
  CLocks l(&f);
  EXPECT_EQ(l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauAucun, 0), 1);
  EXPECT_EQ(l.nGetNombreVerrous(), 0u);
  EXPECT_TRUE(f.m_mTenus.empty());
}

TEST(CLocks, LoweringExclusiveToWriteKeepsTheRecordHeld) {
  FichierTrace f;
  CLocks l(&f);
  l.SetPause(SansPause, nullptr);
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, 0);
  EXPECT_EQ(l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0), kNiveauExclusif);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + 1002, 1}, 1}}));
  EXPECT_EQ(l.nGetNiveau(1, nullptr, 1000, 40, 2), kNiveauEcriture);
  // And raised again.
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, 0);
  EXPECT_EQ(f.m_mTenus, (Plages{{{1001, 1}, 1}, {{Z32 + 1002, 39}, 1}}));
}

TEST(CLocks, TemporaryWriteOfAnExclusiveRecord) {
  // Without a secondary level the write ends the lock; with secondary 2
  // the record stays locked at level 2 afterwards.
  for (int32_t nSecondaire : {0, 2}) {
    FichierTrace f;
    CLocks l(&f);
    l.SetPause(SansPause, nullptr);
    l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, nSecondaire);
    l.nBloqueTemporaire(1, 1000, 40, kNiveauEcritureTemporaire, 0);
    l.nDebloqueTemporaire(1, 1000, 40, kNiveauEcritureTemporaire);
    if (nSecondaire == 0) {
      EXPECT_EQ(l.nGetNombreVerrous(), 0u);
      EXPECT_TRUE(f.m_mTenus.empty());
    } else {
      EXPECT_EQ(l.nGetNiveau(1, nullptr, 1000, 40, 2), kNiveauEcriture);
      EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + 1002, 1}, 1}}));
    }
  }
}

TEST(CLocks, RetryCountOneStillMakesTwoAttempts) {
  FichierTrace f;
  CLocks l(&f);
  int nPauses = 0;
  l.SetPause(ComptePause, &nPauses);
  l.SetNbEssais(1);
  f.m_sAutres[1001] = 1;
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, 0); }), 71311u);
  EXPECT_EQ(nPauses, 2);
  EXPECT_TRUE(f.m_mTenus.empty());
  EXPECT_EQ(l.nGetNombreVerrous(), 0u);
}

TEST(CLocks, TwoContextsOfOneProcessMeetInTheLockTable) {
  FichierTrace f;
  CLocks l(&f);
  l.SetPause(SansPause, nullptr);
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0);
  for (int32_t nNiveau : {kNiveauEcriture, kNiveauExclusif}) {
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueEnregistrement(nullptr, 2, 1000, 40, nNiveau, 0); }), 71313u) << nNiveau;
  }
  // A read of a record another context holds for writing goes through.
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueTemporaire(2, 1000, 40, kNiveauLecture, 0); }), 0u);
  l.nDebloqueTemporaire(2, 1000, 40, kNiveauLecture);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + 1002, 1}, 1}}));  // the reader byte went back
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, 0);
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueTemporaire(2, 1000, 40, kNiveauLecture, 0); }), 71313u);
  l.DebloqueContexte(1);
  EXPECT_TRUE(f.m_mTenus.empty());
  EXPECT_EQ(l.nBloqueEnregistrement(nullptr, 2, 1000, 40, kNiveauEcriture, 0), 1);
}

constexpr int64_t B = 14;
constexpr int64_t N = 44;

TEST(CLocks, BytesOfEachFileLock) {
  struct Cas {
    int32_t nType;
    Plages attendu;
    int32_t nBlocage;
  };
  const Plages exclusif = {{{Z32 + B + 2, 1}, 1}, {{Z32 + B + N + 1, Z32 - B - N}, 1}, {{0, Z32 + B + 1}, 1}};
  const Cas cas[] = {
      {2, {{{Z32 + B + 2, 1}, 1}}, 2},
      {3, exclusif, 3},
      {6, exclusif, 0},
  };
  for (const Cas& c : cas) {
    FichierTrace f;
    CLocks l(&f);
    l.SetZone(B, N);
    EXPECT_EQ(l.nBloqueFichier(nullptr, 1, c.nType), 0);
    EXPECT_EQ(f.m_mTenus, c.attendu) << c.nType;
    EXPECT_EQ(l.nGetBlocageFichier(1), c.nBlocage);
    EXPECT_EQ(l.nBloqueFichier(nullptr, 1, 1), c.nBlocage);
    l.DebloqueFichier(1, c.nType == 6 ? 6 : 1, 0);
    EXPECT_TRUE(f.m_mTenus.empty()) << c.nType;
  }
}

TEST(CLocks, RaisingAWriteFileLockNeverLetsGoOfTheWriteByte) {
  FichierTrace f;
  CLocks l(&f);
  l.SetZone(B, N);
  l.nBloqueFichier(nullptr, 1, 2);
  EXPECT_EQ(l.nBloqueFichier(nullptr, 1, 3), 2);
  EXPECT_EQ(f.m_mTenus[std::make_pair(Z32 + B + 2, int64_t{1})], 1);
  EXPECT_EQ(l.nGetBlocageFichier(1), 3);
  EXPECT_EQ(l.nBloqueFichier(nullptr, 1, 2), 3);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + B + 2, 1}, 1}}));
}

TEST(CLocks, OtherContextsAgainstAFileLock) {
  struct Cas {
    int32_t nType;
    uint32_t nAttendu;
  };
  for (const Cas c : {Cas{2, 71302u}, Cas{3, 71301u}}) {
    FichierTrace f;
    CLocks l(&f);
    l.SetZone(B, N);
    l.nBloqueFichier(nullptr, 1, c.nType);
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueEnregistrement(nullptr, 2, 1000, 40, kNiveauEcriture, 0); }), c.nAttendu);
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueFichier(nullptr, 2, 2); }), c.nAttendu);
  }
}

TEST(CLocks, ModificationLockOnlyRecordsFileLocksOfContexts) {
  FichierTrace f;
  CLocks l(&f);
  l.SetZone(B, N);
  l.nBloqueFichier(nullptr, 1, 6);
  const Plages avant = f.m_mTenus;
  l.nBloqueFichier(nullptr, 2, 2);
  EXPECT_EQ(l.nGetBlocageFichier(2), 2);
  EXPECT_EQ(f.m_mTenus, avant);
  l.DebloqueFichier(2, 1, 0);
  EXPECT_EQ(f.m_mTenus, avant);
  l.DebloqueFichier(1, 6, 0);
  EXPECT_TRUE(f.m_mTenus.empty());
}

TEST(CLocks, RecordLockUnderOwnExclusiveFileLockIsTakenWhenItEnds) {
  FichierTrace f;
  CLocks l(&f);
  l.SetZone(B, N);
  l.nBloqueFichier(nullptr, 1, 3);
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauAucun, kNiveauEcriture);
  EXPECT_EQ(l.nGetNombreEnAttente(), 1u);
  EXPECT_TRUE(l.bEstBloqueEnAttente(1, 1000, 40));
  l.Reinitialise();  // a close keeps what is pending
  f.m_mTenus.clear();
  EXPECT_EQ(l.nGetNombreEnAttente(), 1u);
  l.nBloqueFichier(nullptr, 1, 3);
  l.DebloqueFichier(1, 1, 0);
  EXPECT_EQ(l.nGetNombreEnAttente(), 0u);
  EXPECT_EQ(l.nGetNiveau(1, nullptr, 1000, 40, 2), kNiveauEcriture);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + 1002, 1}, 1}}));
}

TEST(CLocks, ReprendVerrousTakesTheBytesAgain) {
  FichierTrace f;
  CLocks l(&f);
  l.SetZone(B, N);
  l.nBloqueFichier(nullptr, 1, 2);
  l.DebloqueFichier(1, 1, 0);
  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauExclusif, 0);
  const Plages avant = f.m_mTenus;
  f.m_mTenus.clear();  // the file was closed and opened again
  l.ReprendVerrous(1);
  EXPECT_EQ(f.m_mTenus, avant);
}

TEST(CLocks, BulkReleaseByContextOrDataAccess) {
  auto* pA = reinterpret_cast<CDataAccess*>(0x10);
  auto* pB = reinterpret_cast<CDataAccess*>(0x20);
  struct Cas {
    const char* pszNom;
    std::function<void(CLocks&)> f;
    Plages reste;  // bytes still held
    uint32_t nReste;
  };
  const Cas cas[] = {
      {"context 1", [](CLocks& l) { l.DebloqueContexte(1); }, {{{Z32 + 3002, 1}, 1}}, 1},
      {"data access A", [&](CLocks& l) { l.DebloqueDataAccess(pA, kLibereTout); }, {{{Z32 + 2002, 1}, 1}}, 1},
      {"forget context 1", [](CLocks& l) { l.OublieContexte(1); }, {{{Z32 + 1002, 1}, 1}, {{Z32 + 2002, 1}, 1},
                                                                   {{Z32 + 3002, 1}, 1}}, 1},
  };
  for (const Cas& c : cas) {
    FichierTrace f;
    CLocks l(&f);
    l.SetPause(SansPause, nullptr);
    l.nBloqueEnregistrement(pA, 1, 1000, 40, kNiveauEcriture, 0);
    l.nBloqueEnregistrement(pB, 1, 2000, 40, kNiveauEcriture, 0);
    l.nBloqueEnregistrement(pA, 2, 3000, 40, kNiveauEcriture, 0);
    c.f(l);
    EXPECT_EQ(f.m_mTenus, c.reste) << c.pszNom;
    EXPECT_EQ(l.nGetNombreVerrous(), c.nReste) << c.pszNom;
  }
}

TEST(CLocks, ContextsShareTheSharedFileLock) {
  FichierTrace f;
  CLocks l(&f);
  l.SetZone(B, N);
  l.SetPause(SansPause, nullptr);
  EXPECT_EQ(l.nBloqueFichierPartage(nullptr, 1, kNiveauLecture), kNiveauAucun);
  EXPECT_EQ(l.nBloqueFichierPartage(nullptr, 2, kNiveauLecture), kNiveauAucun);
  EXPECT_EQ(l.nBloqueFichierPartage(nullptr, 1, kNiveauLecture), kNiveauLecture);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + B + 3, 1}, 1}}));
  l.DebloqueFichierPartage(nullptr, 1, kNiveauLecture);
  EXPECT_EQ(f.m_mTenus, (Plages{{{Z32 + B + 3, 1}, 1}}));  // context 2 still reads
  l.DebloqueFichierPartage(nullptr, 2, kNiveauLecture);
  EXPECT_TRUE(f.m_mTenus.empty());
  EXPECT_EQ(l.nGetNombreVerrous(), 0u);
}

// --- two processes ----------------------------------------------------------

class DeuxProcessus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    ASSERT_TRUE(m_f.Ouvre(m_dossier.wSous("t.fic").c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0,
                          nullptr));
    ASSERT_EQ(pipe(m_anPret), 0);
    ASSERT_EQ(pipe(m_anFin), 0);
  }
  void TearDown() override {
    if (m_nFils > 0) {
      (void)!write(m_anFin[1], "x", 1);
      int nStatut = 0;
      waitpid(m_nFils, &nStatut, 0);
    }
    for (int n : {m_anPret[0], m_anPret[1], m_anFin[0], m_anFin[1]}) close(n);
  }
  // A child with its own open of the file runs fPrend, then holds its
  // locks until the test ends.
  void Fils(const std::function<void(CLocks&)>& fPrend) {
    m_nFils = fork();
    ASSERT_GE(m_nFils, 0);
    if (m_nFils == 0) {
      CXFile f;
      char c = 'n';
      if (f.Ouvre(m_dossier.wSous("t.fic").c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0,
                  nullptr)) {
        CLocks l(&f);
        l.SetZone(B, N);
        l.SetPause(SansPause, nullptr);
        c = nErreurLevee([&] { fPrend(l); }) == 0 ? 'o' : 'n';
      }
      (void)!write(m_anPret[1], &c, 1);
      (void)!read(m_anFin[0], &c, 1);
      _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(m_anPret[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
  }

  DossierTemporaire m_dossier;
  CXFile m_f;
  int m_anPret[2] = {-1, -1};
  int m_anFin[2] = {-1, -1};
  pid_t m_nFils = -1;
};

TEST_F(DeuxProcessus, LockedRecordIsRefusedAfterTheRetryBudget) {
  Fils([](CLocks& l) { l.nBloqueEnregistrement(nullptr, 7, 1000, 40, kNiveauExclusif, 0); });
  CLocks l(&m_f);
  l.SetZone(B, N);
  int nPauses = 0;
  l.SetPause(ComptePause, &nPauses);
  l.SetNbEssais(50);
  int nSysteme = 0;
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0); }, &nSysteme), 71311u);
  EXPECT_EQ(nPauses, 5);  // a record waits at most five attempts
  EXPECT_EQ(l.nGetNombreVerrous(), 0u);
  EXPECT_TRUE(l.bEstBloque(1, 1000, 40, true));
  EXPECT_FALSE(l.bEstBloque(1, 2000, 40, true));
  // Another record is free.
  EXPECT_EQ(l.nBloqueEnregistrement(nullptr, 1, 2000, 40, kNiveauExclusif, 0), 1);
}

TEST_F(DeuxProcessus, FileLockWaitsFiftyOneAttemptsForSharedLocks) {
  // The child's shared lock on the file: a reader byte of the lock block.
  Fils([](CLocks& l) { l.nBloqueFichierPartage(nullptr, 7, kNiveauLecture); });
  CLocks l(&m_f);
  l.SetZone(B, N);
  int nPauses = 0;
  l.SetPause(ComptePause, &nPauses);
  l.SetNbEssais(50);
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueFichier(nullptr, 1, 2); }), 71311u);
  EXPECT_EQ(nPauses, 50);  // 51 attempts, a pause between each two
  EXPECT_EQ(l.nGetBlocageFichier(1), 0);
}

TEST_F(DeuxProcessus, FileLocksOfAnotherProcess) {
  struct Cas {
    int32_t nTypeFils;
    uint32_t nFichier;      // a write file lock asked here
    uint32_t nEnregistrement;  // a record lock asked here
    uint32_t nLecture;      // a read of a record
  };
  const Cas cas[] = {{2, 71305u, 71311u, 0u}, {3, 71304u, 71311u, 71311u}};
  // A shared file lock is refused with 71310 under either file lock.
  for (const Cas& c : cas) {
    Fils([&](CLocks& l) { l.nBloqueFichier(nullptr, 7, c.nTypeFils); });
    CLocks l(&m_f);
    l.SetZone(B, N);
    l.SetPause(SansPause, nullptr);
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueFichier(nullptr, 1, 2); }), c.nFichier) << c.nTypeFils;
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0); }),
              c.nEnregistrement)
        << c.nTypeFils;
    EXPECT_EQ(nErreurLevee([&] {
                l.nBloqueTemporaire(1, 1000, 40, kNiveauLecture, 0);
                l.nDebloqueTemporaire(1, 1000, 40, kNiveauLecture);
              }),
              c.nLecture)
        << c.nTypeFils;
    EXPECT_EQ(nErreurLevee([&] { l.nBloqueFichierPartage(nullptr, 1, kNiveauLecture); }), 71310u) << c.nTypeFils;
    EXPECT_EQ(l.nGetNombreVerrous(), 0u);
    TearDown();
    m_nFils = -1;
    SetUp();
  }
}

TEST_F(DeuxProcessus, AnotherProgramsProcessLocksStopTheEngine) {
  struct Cas {
    int64_t llDebut;  // the byte another program locks with lockf
    int32_t nNiveau;
    uint32_t nAttendu;
  };
  const Cas cas[] = {
      {1001, kNiveauEcriture, 71311u},       {1001, kNiveauExclusif, 71311u},
      {Z32 + 1002, kNiveauEcriture, 71311u}, {Z32 + 1002, kNiveauLecture, 0u},
      {Z32 + 1003, kNiveauExclusif, 71311u}, {Z32 + 1003, kNiveauLecture, 0u},
  };
  for (const Cas& c : cas) {
    const std::string sCommande = "python3 -c \"import fcntl,os,sys,time; f=open('" + m_dossier.sSous("t.fic") +
                                  "','r+b'); fcntl.lockf(f, fcntl.LOCK_EX, 1, " + std::to_string(c.llDebut) +
                                  "); print(os.getpid(), flush=True); time.sleep(60)\"";
    FILE* pTube = popen(sCommande.c_str(), "r");
    ASSERT_NE(pTube, nullptr);
    int nPid = 0;
    ASSERT_EQ(fscanf(pTube, "%d", &nPid), 1);
    CLocks l(&m_f);
    l.SetPause(SansPause, nullptr);
    EXPECT_EQ(nErreurLevee([&] {
                if (c.nNiveau == kNiveauLecture) {
                  l.nBloqueTemporaire(1, 1000, 40, kNiveauLecture, 0);
                  l.nDebloqueTemporaire(1, 1000, 40, kNiveauLecture);
                } else {
                  l.nBloqueEnregistrement(nullptr, 1, 1000, 40, c.nNiveau, 0);
                }
              }),
              c.nAttendu)
        << c.llDebut << " level " << c.nNiveau;
    kill(nPid, SIGTERM);
    pclose(pTube);
  }
}

// --- stopping a wait ----------------------------------------------------------

struct Arret {
  std::atomic<bool> b{false};
  int nPauses = 0;
};

void PauseQuiArrete(void* p) {
  auto* a = static_cast<Arret*>(p);
  if (++a->nPauses == 3) a->b = true;
}

TEST_F(DeuxProcessus, EveryWaitHonoursTheStopFlag) {
  Fils([](CLocks& l) {
    l.nBloqueFichierPartage(nullptr, 7, kNiveauLecture);
    l.nBloqueEnregistrement(nullptr, 7, 1000, 40, kNiveauExclusif, 0);
  });
  struct Cas {
    const char* pszNom;
    std::function<void(CLocks&)> f;
  };
  const Cas cas[] = {
      {"file lock", [](CLocks& l) { l.nBloqueFichier(nullptr, 1, 2); }},
      {"record lock", [](CLocks& l) { l.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0); }},
      {"modification", [](CLocks& l) { l.nBloqueTemporaire(1, 1000, 40, kNiveauModification, 0); }},
  };
  for (const Cas& c : cas) {
    CLocks l(&m_f);
    l.SetZone(B, N);
    l.SetNbEssais(-1);
    Arret a;
    l.SetPause(PauseQuiArrete, &a);
    l.SetArret(&a.b);
    int nSysteme = 0;
    EXPECT_EQ(nErreurLevee([&] { c.f(l); }, &nSysteme), 71311u) << c.pszNom;
    EXPECT_LE(a.nPauses, 3) << c.pszNom;
    EXPECT_EQ(l.nGetNombreVerrous(), 0u);
  }
}

TEST_F(DeuxProcessus, EndlessWaitEndsWhenAnotherThreadStopsIt) {
  Fils([](CLocks& l) { l.nBloqueFichierPartage(nullptr, 7, kNiveauLecture); });
  CLocks l(&m_f);
  l.SetZone(B, N);
  l.SetNbEssais(-1);  // real random pauses
  std::atomic<bool> bArret{false};
  l.SetArret(&bArret);
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    bArret = true;
  });
  int nSysteme = 0;
  EXPECT_EQ(nErreurLevee([&] { l.nBloqueFichier(nullptr, 1, 2); }, &nSysteme), 71311u);
  EXPECT_EQ(nSysteme, EINTR);
  t.join();
}

}  // namespace
