#include "engine/base/io/disk_file_cache.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "engine/base/errors/erreur_fichier.h"
#include "base/file/temp_dir_test.h"

namespace {

class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    m_sChemin = sChemin("t.fic");
    m_sDonnees.resize(10000);
    for (size_t i = 0; i < m_sDonnees.size(); ++i) m_sDonnees[i] = static_cast<char>(i * 13 + i / 251);
    ASSERT_TRUE(bEcritFichierComplet(m_sDonnees.data(), 10000, m_sChemin.c_str(), nullptr));
  }
  std::wstring sChemin(const char* pszNom) const { return m_dossier.wSous(pszNom); }
  std::string sContenu() const {
    CXYString<char> s;
    bLitFichierCompletMoteur(s, m_sChemin.c_str());
    return std::string(s.pGetTexte(), static_cast<size_t>(s.nLongueur()));
  }
  DossierTemporaire m_dossier;
  std::wstring m_sChemin;
  std::string m_sDonnees;
};

struct Cache {
  CDiskFileCache* p;
  explicit Cache(uint32_t n) : p(new CDiskFileCache(n)) { p->nAddRef(); }
  ~Cache() { p->vnRelease(); }
  CDiskFileCache* operator->() const { return p; }
};

TEST_F(CacheTest, ForwardWindowServesTheNextReadsFromMemory) {
  Cache c(4096);
  c->vbOuvre(m_sChemin.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr);
  char a[10];
  c->vbLitA(100, a, 10, nullptr);
  EXPECT_EQ(c->llGetDebutFenetre(), 100);
  EXPECT_EQ(c->nGetLongueurFenetre(), 4096u);
  c->vbLitA(110, a, 10, nullptr);
  EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(110, 10));
  EXPECT_EQ(c->vllGetPosition(), 120);
  // Served from memory: the descriptor was not even positioned.
  EXPECT_EQ(lseek(c->nGetDescripteur(), 0, SEEK_CUR), 4196);
  c->vbLitA(3000, a, 10, nullptr);
  c->vbLitA(150, a, 10, nullptr);
  EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(150, 10));
  EXPECT_EQ(lseek(c->nGetDescripteur(), 0, SEEK_CUR), 4196);
  c->vbPositionne(120, kOrigineDebut);
  EXPECT_EQ(c->llGetDebutFenetre(), 100);
  // A large read goes to the file from the position, not from where the
  // descriptor was left by the refill.
  std::string sGrand(5000, 0);
  c->vbLit(sGrand.data(), 5000, nullptr);
  EXPECT_EQ(sGrand, m_sDonnees.substr(120, 5000));
  c->vbPositionne(-20, kOrigineCourant);
  c->vbLit(a, 10, nullptr);
  EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(5100, 10));
}

TEST_F(CacheTest, BackwardWindowEndsAtTheRequest) {
  Cache c(4096);
  c->vbOuvre(m_sChemin.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr);
  c->SetAvant(false);
  char a[10];
  c->vbLitA(5000, a, 10, nullptr);
  EXPECT_EQ(c->llGetDebutFenetre(), 914);
  EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(5000, 10));
  EXPECT_EQ(c->vllGetPosition(), 5010);
}

TEST_F(CacheTest, ShortReadsAtTheEnd) {
  Cache c(4096);
  c->vbOuvre(m_sChemin.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr);
  char a[100];
  uint32_t n = 0;
  c->vbLitA(9960, a, 100, &n);
  EXPECT_EQ(n, 40u);
  EXPECT_EQ(c->vllGetPosition(), 10000);
  try {
    c->vbLitA(9960, a, 100, nullptr);
    FAIL() << "short exact read";
  } catch (CXError& e) {
    EXPECT_EQ(e.dwGetMessageRessource(0), 28003u);
  }
}

TEST_F(CacheTest, WritesThroughTheCacheReadBackExactly) {
  std::string sModele = m_sDonnees;
  {
    Cache c(4096);
    c->vbOuvre(m_sChemin.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0, nullptr);
    std::mt19937 clAlea(7);
    for (int i = 0; i < 2000; ++i) {
      const uint32_t nOffset = clAlea() % 12000;
      const uint32_t n = 1 + clAlea() % (i % 50 == 0 ? 6000 : 300);
      if (clAlea() % 3 == 0) {
        std::string s(n, static_cast<char>('a' + i % 26));
        c->vbEcritA(nOffset, s.data(), n, nullptr);
        if (sModele.size() < nOffset + n) sModele.resize(nOffset + n, 0);
        sModele.replace(nOffset, n, s);
      } else {
        std::string s(n, 0);
        uint32_t nLus = 0;
        c->vbLitA(nOffset, s.data(), n, &nLus);
        const size_t nAttendu = nOffset >= sModele.size() ? 0 : std::min<size_t>(n, sModele.size() - nOffset);
        ASSERT_EQ(nLus, nAttendu) << i;
        if (nLus > 0) {
          ASSERT_EQ(s.substr(0, nLus), sModele.substr(nOffset, nLus)) << i;
        }
      }
    }
    c->vbSetTaille(3000, 0);
    sModele.resize(3000);
    c->vFerme();
  }
  EXPECT_EQ(sContenu(), sModele);
}

TEST_F(CacheTest, CuttingBelowTheWindowEmptiesIt) {
  Cache c(4096);
  c->vbOuvre(m_sChemin.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0, nullptr);
  char a[10];
  c->vbLitA(5000, a, 10, nullptr);
  c->vbSetTaille(6000, 0);
  EXPECT_EQ(c->nGetLongueurFenetre(), 1000u);
  c->vbSetTaille(4000, 0);
  EXPECT_EQ(c->nGetLongueurFenetre(), 0u);
  uint32_t n = 0;
  c->vbLitA(5000, a, 10, &n);
  EXPECT_EQ(n, 0u);
}

TEST_F(CacheTest, BorrowedDescriptorIsGivenBack) {
  auto* pclFichier = new moteur::CDiskFile;
  pclFichier->nAddRef();
  pclFichier->vbOuvre(m_sChemin.c_str(), kAccesLecture, kVerrouPartage, kCreationExistant, 0, nullptr);
  pclFichier->vbPositionne(300, kOrigineDebut);
  {
    Cache c(1024);
    c->PrendDescripteur(*pclFichier);
    EXPECT_EQ(c->vllGetPosition(), 300);
    char a[10];
    c->vbLit(a, 10, nullptr);
    EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(300, 10));
    c->RendDescripteur(*pclFichier);
  }
  EXPECT_TRUE(pclFichier->vbEstOuvert());
  EXPECT_EQ(pclFichier->vllGetPosition(), 310);
  char a[10];
  pclFichier->vbLit(a, 10, nullptr);
  EXPECT_EQ(std::string(a, 10), m_sDonnees.substr(310, 10));
  pclFichier->vnRelease();
}

// A borrowed descriptor is the owner's open of the file: the locks it takes
// are the owner's, and giving it back keeps the owner's lock.
TEST_F(CacheTest, BorrowedDescriptorSharesTheOwnersLocks) {
  auto* pclFichier = new moteur::CDiskFile;
  pclFichier->nAddRef();
  ASSERT_TRUE(pclFichier->vbOuvre(m_sChemin.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0,
                                  nullptr));
  {
    Cache c(1024);
    c->PrendDescripteur(*pclFichier);
    EXPECT_TRUE(c->vbEssaieVerrou(100, 10));
    EXPECT_TRUE(c->vbEssaieDeverrou(100, 10));
    c->RendDescripteur(*pclFichier);
  }
  auto* pclAutre = new ::CDiskFile;
  pclAutre->nAddRef();
  ASSERT_TRUE(pclAutre->vbOuvre(m_sChemin.c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  EXPECT_FALSE(pclAutre->vbEssaieVerrou(0, 1));
  pclFichier->vFerme();
  EXPECT_TRUE(pclAutre->vbEssaieVerrou(0, 1));
  pclAutre->vnRelease();
  pclFichier->vnRelease();
}

TEST_F(CacheTest, FailuresThrowTheFilledError) {
  auto* p = new moteur::CDiskFile;
  p->nAddRef();
  try {
    p->vbOuvre(sChemin("absent").c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
    FAIL() << "open of a missing file";
  } catch (CXError& e) {
    EXPECT_EQ(e.nGetErreurSysteme(), ENOENT);
    EXPECT_EQ(e.dwGetMessageRessource(0), 28139u);
    EXPECT_EQ(errno, ENOENT);
  }
  p->vnRelease();
  // A full disk throws from the write that cannot finish.
  const pid_t nPid = fork();
  if (nPid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit st{20000, 20000};
    setrlimit(RLIMIT_FSIZE, &st);
    auto* pc = new CDiskFileCache(4096);
    try {
      pc->vbOuvre(m_sChemin.c_str(), kAccesLectureEcriture, kVerrouExclusif, kCreationExistant, 0, nullptr);
      const std::string s(15000, 'w');
      pc->vbEcritA(9000, s.data(), 15000, nullptr);
    } catch (CXError& e) {
      _exit(e.nGetErreurSysteme() == EFBIG ? 0 : 2);
    }
    _exit(1);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(nPid, &nStatut, 0), nPid);
  EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
}

}  // namespace
