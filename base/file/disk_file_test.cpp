#include "base/file/disk_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/file/temp_dir_test.h"

stINFOMODULE gstInfoModule = {.nModule = 96, .pszNomFichier = L"file_tests"};

namespace {

// A fresh directory per test, removed afterwards.
class FichierTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_dossier.sChemin().empty()); }
  std::wstring sChemin(const char* pszNom) const { return m_dossier.wSous(pszNom); }
  DossierTemporaire m_dossier;
};

struct Fichier {
  CDiskFile* p;
  explicit Fichier(CDiskFile* pcl = new CDiskFile) : p(pcl) { p->nAddRef(); }
  ~Fichier() { p->vnRelease(); }
  CDiskFile* operator->() const { return p; }
};

bool bAMessage(CXError& cl, uint32_t nMessage) {
  for (int32_t i = 0; i < cl.nGetNbMessageRessource(); ++i) {
    if (cl.dwGetMessageRessource(i) == nMessage) return true;
  }
  return false;
}

std::string sContenu(const std::wstring& sChemin) {
  CXYString<char> s;
  EXPECT_TRUE(bLitFichierComplet(s, sChemin.c_str(), nullptr));
  return s.bVide() ? std::string() : std::string(s.pGetTexte(), static_cast<size_t>(s.nLongueur()));
}

TEST_F(FichierTest, CreationWhenAbsentTellsWhetherItCreated) {
  const std::wstring s = sChemin("a.fic");
  Fichier f;
  int32_t bCree = -1;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationSiAbsent, 0, &bCree));
  EXPECT_EQ(bCree, 1);
  f->vFerme();
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationSiAbsent, 0, &bCree));
  EXPECT_EQ(bCree, 0);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(f->vnGetAcces(), kAccesLectureEcriture);
  f->vFerme();
  EXPECT_EQ(f->vnGetAcces(), -1);
  EXPECT_FALSE(f->vbOuvre(sChemin("absent").c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  CXError& e = *f->vpclGetErreur();
  EXPECT_EQ(e.nGetErreurSysteme(), ENOENT);
  EXPECT_TRUE(bAMessage(e, 28139));
  uint64_t nInfo = 0;
  ASSERT_TRUE(e.bGetInfo(1, &nInfo));
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(nInfo)), sChemin("absent"));
}

TEST_F(FichierTest, ShortExactReadIsAnError) {
  const std::wstring s = sChemin("b.fic");
  ASSERT_TRUE(bEcritFichierComplet(std::string(100, 'x').data(), 100, s.c_str(), nullptr));
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
  char a[100];
  uint32_t n = 0;
  ASSERT_TRUE(f->vbLitA(60, a, 100, &n));
  EXPECT_EQ(n, 40u);
  ASSERT_TRUE(f->vbPositionne(60, kOrigineDebut));
  EXPECT_FALSE(f->vbLit(a, 100, nullptr));
  CXError& e = *f->vpclGetErreur();
  EXPECT_EQ(e.nGetErreurSysteme(), 0);
  EXPECT_TRUE(bAMessage(e, 28003));
  EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"##(IXStream)-A lire=<100>, lu=<40>##"), std::wstring::npos);
  EXPECT_EQ(f->vllGetPosition(), 100);
  EXPECT_TRUE(f->vbLit(a, 10, &n));  // at the end: a success of 0 bytes
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(f->vpclGetErreur()->bEstErreur());
}

TEST_F(FichierTest, SizeChangesFromTheStartOrTheEnd) {
  const std::wstring s = sChemin("c.fic");
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationVide, 0, nullptr));
  ASSERT_TRUE(f->vbEcrit(std::string(50, 'y').data(), 50, nullptr));
  EXPECT_TRUE(f->vbSetTaille(0, 1));
  EXPECT_EQ(f->vllGetTaille(), 50);
  EXPECT_TRUE(f->vbSetTaille(-10, 1));
  EXPECT_EQ(f->vllGetTaille(), 40);
  EXPECT_EQ(f->vllGetPosition(), 40);
  EXPECT_FALSE(f->vbSetTaille(5, 3));
  EXPECT_TRUE(f->vbAgranditDe(5));
  EXPECT_EQ(f->vllGetTaille(), 45);
  EXPECT_TRUE(f->vbFixeTaille(70));
  EXPECT_EQ(f->vllGetTaille(), 70);
  EXPECT_FALSE(f->vbFixeTaille(0));
  EXPECT_EQ(f->vllGetTaille(), 0);
}

// A child process holds a lock of the given type on the file until the
// parent closes the pipe.
class Detenteur {
 public:
  Detenteur(const std::wstring& sChemin, int32_t nVerrou) {
    int aTube[2], aPret[2];
    EXPECT_EQ(pipe(aTube), 0);
    EXPECT_EQ(pipe(aPret), 0);
    m_nPid = fork();
    if (m_nPid == 0) {
      close(aTube[1]);
      auto* p = new CDiskFile;
      const bool b = p->vbOuvre(sChemin.c_str(), kAccesLectureEcriture, nVerrou, kCreationExistant, 0, nullptr);
      char c = b ? 'o' : 'n';
      (void)!write(aPret[1], &c, 1);
      (void)!read(aTube[0], &c, 1);
      _exit(b ? 0 : 1);
    }
    close(aTube[0]);
    close(aPret[1]);
    m_nTube = aTube[1];
    char c = 0;
    EXPECT_EQ(read(aPret[0], &c, 1), 1);
    EXPECT_EQ(c, 'o');
    close(aPret[0]);
  }
  ~Detenteur() {
    close(m_nTube);
    int nStatut = 0;
    waitpid(m_nPid, &nStatut, 0);
    EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
  }

 private:
  pid_t m_nPid;
  int m_nTube;
};

TEST_F(FichierTest, LocksOfAnotherProcessAreSeen) {
  const std::wstring s = sChemin("d.fic");
  ASSERT_TRUE(bEcritFichierComplet("precieux", 8, s.c_str(), nullptr));
  {
    Detenteur clAutre(s, kVerrouExclusif);
    Fichier f;
    EXPECT_FALSE(f->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
    EXPECT_EQ(static_cast<uint32_t>(f->vpclGetErreur()->nGetErreurSysteme()), kErrnoVerrouille);
    EXPECT_TRUE(bAMessage(*f->vpclGetErreur(), 28139));
    EXPECT_FALSE(f->vbEstOuvert());
    // Emptying a file that another process holds must leave it whole.
    EXPECT_FALSE(f->vbOuvre(s.c_str(), kAccesEcriture, kVerrouExclusif, kCreationVide, 0, nullptr));
    EXPECT_TRUE(bAMessage(*f->vpclGetErreur(), 28140));
    // Without a lock of its own the file opens, and the ranges tell.
    ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
    EXPECT_FALSE(f->vbEssaieVerrou(0, 4));
    EXPECT_EQ(static_cast<uint32_t>(errno), kErrnoVerrouille);
    EXPECT_FALSE(f->vbVerrouille(2, 3));
    EXPECT_TRUE(bAMessage(*f->vpclGetErreur(), 28145));
  }
  EXPECT_EQ(sContenu(s), "precieux");
  {
    Detenteur clAutre(s, kVerrouPartage);
    Fichier f;
    EXPECT_TRUE(f->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
    EXPECT_FALSE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0, nullptr));
  }
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationVide, 0, nullptr));
  EXPECT_EQ(f->vllGetTaille(), 0);
}

// Runs f in a child process; its exit status.
template <class F>
int nDansUnEnfant(F f) {
  const pid_t nPid = fork();
  if (nPid == 0) _exit(f());
  int nStatut = 0;
  waitpid(nPid, &nStatut, 0);
  return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
}

// Whether another process may lock the range: 1 granted, 0 refused, 2 error.
int nAutreProcessusVerrouille(const std::wstring& s, int64_t llOffset, int64_t llLongueur) {
  return nDansUnEnfant([&] {
    auto* p = new CDiskFile;
    if (!p->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr)) return 2;
    if (p->vbEssaieVerrou(llOffset, llLongueur)) return 1;
    return static_cast<uint32_t>(errno) == kErrnoVerrouille ? 0 : 2;
  });
}

TEST_F(FichierTest, LockSurvivesAnotherOpenAndCloseOfTheFile) {
  const std::wstring s = sChemin("v.fic");
  ASSERT_TRUE(bEcritFichierComplet("0123456789abcdef", 16, s.c_str(), nullptr));
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(f->vbVerrouille(4, 4));
  {
    // A probe of the same file, opened and closed while the lock is held.
    Fichier g;
    ASSERT_TRUE(g->vbOuvre(s.c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
    char a[4];
    EXPECT_TRUE(g->vbLitA(0, a, 4, nullptr));
    g->vFerme();
  }
  EXPECT_EQ(nAutreProcessusVerrouille(s, 4, 4), 0);
  EXPECT_EQ(nAutreProcessusVerrouille(s, 6, 1), 0);
  EXPECT_EQ(nAutreProcessusVerrouille(s, 8, 4), 1);
  ASSERT_TRUE(f->vbDeverrouille(4, 4));
  EXPECT_EQ(nAutreProcessusVerrouille(s, 4, 4), 1);
}

TEST_F(FichierTest, TwoOpensInOneProcessExcludeEachOther) {
  const std::wstring s = sChemin("w.fic");
  ASSERT_TRUE(bEcritFichierComplet("0123456789abcdef", 16, s.c_str(), nullptr));
  Fichier f, g;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(g->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(f->vbVerrouille(0, 4));
  EXPECT_FALSE(g->vbEssaieVerrou(2, 4));
  EXPECT_EQ(static_cast<uint32_t>(errno), kErrnoVerrouille);
  EXPECT_FALSE(g->vbVerrouille(0, 1));
  EXPECT_TRUE(bAMessage(*g->vpclGetErreur(), 28145));
  EXPECT_TRUE(g->vbEssaieVerrou(4, 4));
  // The holder locks again over its own range (and the other's is refused).
  EXPECT_TRUE(f->vbEssaieVerrou(0, 2));
  EXPECT_FALSE(f->vbEssaieVerrou(4, 1));
  ASSERT_TRUE(f->vbDeverrouille(0, 4));
  EXPECT_TRUE(g->vbEssaieVerrou(0, 4));
  g->vFerme();
  f->vFerme();

  // Whole-file locks taken at opening, and a reopening of the holder.
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0, nullptr));
  EXPECT_FALSE(g->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
  EXPECT_TRUE(bAMessage(*g->vpclGetErreur(), 28139));
  EXPECT_TRUE(f->vbRouvre(kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0));
  EXPECT_FALSE(g->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
  f->vFerme();
  EXPECT_TRUE(g->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
  EXPECT_TRUE(f->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
}

// Another program's locks are process-owned (Python's fcntl.lockf): they and
// ours refuse each other.
TEST_F(FichierTest, LocksMeetThoseOfAnotherProgram) {
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::wstring s = sChemin("p.fic");
  const std::string s8 = m_dossier.sSous("p.fic");
  const std::string sFin = m_dossier.sSous("fin");
  ASSERT_TRUE(bEcritFichierComplet("0123456789abcdef", 16, s.c_str(), nullptr));
  {
    // Python holds bytes 0 to 3 until the end marker appears (10 s at most).
    const std::string sScript =
        "import fcntl, os, sys, time\n"
        "f = open('" + s8 + "', 'r+b')\n"
        "fcntl.lockf(f, fcntl.LOCK_EX, 4, 0)\n"
        "print('held', flush=True)\n"
        "end = time.time() + 10\n"
        "while not os.path.exists('" + sFin + "') and time.time() < end:\n"
        "    time.sleep(0.01)\n";
    const std::string sCommande = "/usr/bin/python3 -c \"" + sScript + "\"";
    FILE* pTube = popen(sCommande.c_str(), "r");
    ASSERT_NE(pTube, nullptr);
    char sz[16] = {};
    ASSERT_NE(fgets(sz, sizeof sz, pTube), nullptr);
    EXPECT_STREQ(sz, "held\n");
    Fichier f;
    ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
    EXPECT_FALSE(f->vbEssaieVerrou(3, 2));
    EXPECT_TRUE(f->vbEssaieVerrou(4, 4));
    Fichier g;
    EXPECT_FALSE(g->vbOuvre(s.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr));
    ASSERT_TRUE(bEcritFichierComplet("", 0, std::wstring(sFin.begin(), sFin.end()).c_str(), nullptr));
    EXPECT_EQ(pclose(pTube), 0);
  }
  // We hold bytes 8 to 11; Python is refused there (exit 3), granted elsewhere.
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(f->vbVerrouille(8, 4));
  auto nPython = [&](int nDebut) {
    const std::string sCommande =
        "/usr/bin/python3 -c \"import fcntl, sys\nf = open('" + s8 +
        "', 'r+b')\ntry:\n    fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB, 2, " + std::to_string(nDebut) +
        ")\nexcept OSError:\n    sys.exit(3)\n\"";
    const int nStatut = std::system(sCommande.c_str());
    return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
  };
  EXPECT_EQ(nPython(10), 3);
  EXPECT_EQ(nPython(7), 3);
  EXPECT_EQ(nPython(12), 0);
  ASSERT_TRUE(f->vbDeverrouille(8, 4));
  EXPECT_EQ(nPython(10), 0);
}

TEST_F(FichierTest, FullDiskIsAnErrorNotAShortSuccess) {
  const std::wstring s = sChemin("e.fic");
  const pid_t nPid = fork();
  if (nPid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit st{100, 100};
    setrlimit(RLIMIT_FSIZE, &st);
    auto* p = new CDiskFile;
    if (!p->vbOuvre(s.c_str(), kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr)) _exit(2);
    uint32_t n = 0;
    const std::string sDonnees(150, 'z');
    if (p->vbEcrit(sDonnees.data(), 150, &n)) _exit(3);
    if (n != 100 || p->vllGetPosition() != 100) _exit(4);
    if (p->vpclGetErreur()->nGetErreurSysteme() != EFBIG) _exit(5);
    auto* pc = new CDiskFileCacheWrite(0);
    if (!pc->vbOuvre(s.c_str(), kAccesEcriture, kVerrouAucun, kCreationSiAbsent, 0, nullptr)) _exit(6);
    if (!pc->vbEcritA(90, sDonnees.data(), 10, nullptr)) _exit(7);
    if (pc->vbEcrit(sDonnees.data(), 1, nullptr)) _exit(8);
    _exit(0);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(nPid, &nStatut, 0), nPid);
  ASSERT_TRUE(WIFEXITED(nStatut));
  EXPECT_EQ(WEXITSTATUS(nStatut), 0);
}

TEST_F(FichierTest, WriteCacheKeepsOrderAndOffsets) {
  const std::wstring s = sChemin("f.fic");
  Fichier f(new CDiskFileCacheWrite(1));
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationVide, 0, nullptr));
  ASSERT_TRUE(f->vbEcrit("0123456789", 10, nullptr));
  EXPECT_EQ(f->vllGetPosition(), 10);
  EXPECT_EQ(f->vllGetTaille(), 10);
  ASSERT_TRUE(f->vbEcrit("abc", 3, nullptr));
  ASSERT_TRUE(f->vbEcritA(2, "XY", 2, nullptr));
  const std::string sGrand(20000, 'g');
  ASSERT_TRUE(f->vbEcritA(13, sGrand.data(), 20000, nullptr));
  f->vFerme();
  EXPECT_EQ(sContenu(s), "01XY456789abc" + sGrand);
}

// The stream position is the descriptor's offset: a transfer at an offset
// that moved either would make the next transfer at the position land
// elsewhere; the write cache's pending bytes must reach the file first.
TEST_F(FichierTest, TransfersAtAnOffsetLeaveThePositionAlone) {
  const std::wstring s = sChemin("o.fic");
  Fichier f(new CDiskFileCacheWrite(1));
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationVide, 0, nullptr));
  ASSERT_TRUE(f->vbEcrit("0123456789", 10, nullptr));
  EXPECT_EQ(f->vllGetTailleSansPositionner(), 10);
  char a[8] = {};
  uint32_t n = 0;
  ASSERT_TRUE(f->vbLitEnPosition(7, a, 8, &n));
  EXPECT_EQ(std::string(a, n), "789");
  ASSERT_TRUE(f->vbEcritEnPosition(12, "Z", 1, &n));
  EXPECT_EQ(f->vllGetPosition(), 10);
  ASSERT_TRUE(f->vbEcrit("ab", 2, nullptr));
  EXPECT_FALSE(f->vbLitEnPosition(11, a, 8, nullptr));
  EXPECT_NE(std::wstring(f->vpclGetErreur()->pszGetDetail()).find(L"lu=<2>##"), std::wstring::npos);
  f->vFerme();
  EXPECT_EQ(sContenu(s), "0123456789abZ");
}

TEST_F(FichierTest, CopiesIntoAndAppendsFromOtherFiles) {
  const std::wstring s = sChemin("g.fic");
  std::string sDonnees(200000, 0);
  for (size_t i = 0; i < sDonnees.size(); ++i) sDonnees[i] = static_cast<char>(i * 31 + i / 7);
  ASSERT_TRUE(bEcritFichierComplet(sDonnees.data(), static_cast<uint32_t>(sDonnees.size()), s.c_str(), nullptr));
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(s.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(f->vbCopieVersFichier(sChemin("h.fic").c_str(), 1000, 150000));
  EXPECT_EQ(sContenu(sChemin("h.fic")), sDonnees.substr(1000, 150000));
  ASSERT_TRUE(f->vbAjouteDepuisFichier(sChemin("h.fic").c_str(), 10, 20));
  EXPECT_EQ(sContenu(s), sDonnees + sDonnees.substr(1010, 20));
  EXPECT_FALSE(f->vbAjouteDepuisFichier(sChemin("absent").c_str(), 0, 1));
}

TEST_F(FichierTest, FailedCloseStillMarksTheFileClosed) {
  Fichier f;
  ASSERT_TRUE(f->vbOuvre(sChemin("i.fic").c_str(), kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  // The descriptor is closed behind the object's back: its close fails.
  ASSERT_EQ(close(f->nGetDescripteur()), 0);
  f->vFerme();
  EXPECT_FALSE(f->vbEstOuvert());
  EXPECT_EQ(f->vpclGetErreur()->nGetErreurSysteme(), EBADF);
  f->vFerme();  // nothing left to close
}

TEST_F(FichierTest, DisplayNameReplacesThePathInMessages) {
  Fichier f;
  ASSERT_TRUE(f->vbSetNomAffiche(L"Clients"));
  EXPECT_FALSE(f->vbOuvre(sChemin("x/y").c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  uint64_t nInfo = 0;
  ASSERT_TRUE(f->vpclGetErreur()->bGetInfo(1, &nInfo));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(nInfo), L"Clients");
  EXPECT_EQ(std::wstring(f->vpszGetNom()), sChemin("x/y"));
}

TEST_F(FichierTest, DirectoriesAreCreatedLevelByLevel) {
  const std::wstring s = sChemin("a/b/c");
  CXError e(&gstInfoModule);
  EXPECT_TRUE(bCreeRepertoireComplet(s.c_str(), &e));
  EXPECT_TRUE(bEstRepertoire(s.c_str()));
  ASSERT_TRUE(bEcritFichierComplet("x", 1, sChemin("plat").c_str(), nullptr));
  EXPECT_FALSE(bCreeRepertoireComplet(sChemin("plat/sous").c_str(), &e));
  EXPECT_EQ(e.nGetErreurSysteme(), EEXIST);
  EXPECT_TRUE(bAMessage(e, 28126));
  EXPECT_TRUE(bSupprimeFichier(sChemin("plat").c_str(), &e));
  EXPECT_FALSE(bSupprimeFichier(sChemin("plat").c_str(), &e));
  EXPECT_TRUE(bAMessage(e, 28123));
  wchar_t sz[261];
  ASSERT_TRUE(bGetRepertoireTemporaire(sz, nullptr));
  EXPECT_EQ(sz[std::wcslen(sz) - 1], L'/');
}

}  // namespace
