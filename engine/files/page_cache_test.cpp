#include "engine/files/page_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/file/temp_dir_test.h"
#include "engine/files/kq_file.h"

namespace {

// A block of a chosen size whose content is one byte read from a real file,
// with a write stamp (the byte after it) telling whether another writer
// changed it since it was loaded.
class CBlocEssai : public CZVBlock {
 public:
  CBlocEssai(uint32_t nTaille, const std::string* psChemin) : m_nTaille(nTaille), m_psChemin(psChemin) {}
  void vLit(int64_t llPosition) override {
    ++m_nLectures;
    if (m_psChemin == nullptr) return;
    const int fd = open(m_psChemin->c_str(), O_RDONLY);
    uint8_t ab[2] = {};
    (void)!pread(fd, ab, 2, llPosition);
    close(fd);
    m_nValeur = ab[0];
    m_nTampon = ab[1];
  }
  void vEcrit() override {
    ++m_nEcritures;
    m_bModifie = 0;
  }
  uint32_t vnGetTaille() override { return m_nTaille; }
  bool vbARelire() override {
    if (m_psChemin == nullptr) return false;
    const int fd = open(m_psChemin->c_str(), O_RDONLY);
    uint8_t n = 0;
    (void)!pread(fd, &n, 1, m_llPosition + 1);
    close(fd);
    return n != m_nTampon;
  }
  uint32_t m_nTaille;
  const std::string* m_psChemin;
  int m_nLectures = 0;
  int m_nEcritures = 0;
  uint8_t m_nValeur = 0;
  uint8_t m_nTampon = 0;
};

class CProprietaire : public CZVCacheAccess {
 public:
  CZVBlock* vpCreeBloc(uint64_t nArgument) override {
    return new CBlocEssai(static_cast<uint32_t>(nArgument), m_psChemin);
  }
  const std::string* m_psChemin = nullptr;
};

CKQFile* Fichier(uintptr_t n) { return reinterpret_cast<CKQFile*>(n); }

struct Tenu {
  CZVBlock* p;
  explicit Tenu(CZVBlock* q) : p(q) {}
  ~Tenu() { p->vnRelease(); }
};

TEST(PageCache, TableSizeIsTheFirstPrimeOfAThirdOfTheBlocks) {
  EXPECT_EQ(CZVCacheZone::nTailleTable(3145700, 4000), 263u);
  CZVCache cache(kTailleCacheKQ, 100, 4000);
  EXPECT_EQ(cache.GetZone().nGetCapacite(), 3145700u);
}

TEST(PageCache, BlocksOf65000BytesOrMoreAreNeverCached) {
  CZVCacheZone zone(1000000, 4000, 0);
  CProprietaire o;
  for (uint32_t nTaille : {64999u, 65000u}) {
    CZVBlock* p = nullptr;
    zone.LitBloc(o, Fichier(8), nTaille, &p, nTaille);
    zone.RemetBloc(p);
    p->vnRelease();
  }
  EXPECT_EQ(zone.nGetNbBlocs(), 1u);
  EXPECT_EQ(zone.nGetOctetsUtilises(), 64999u);
}

TEST(PageCache, WhenEveryBlockIsHeldANewBlockComesUncached) {
  CZVCacheZone zone(3000, 4000, 0);
  CProprietaire o;
  CZVBlock *a = nullptr, *b = nullptr, *c = nullptr;
  zone.LitBloc(o, Fichier(8), 0, &a, 1000);
  zone.LitBloc(o, Fichier(8), 4096, &b, 1000);
  zone.LitBloc(o, Fichier(8), 8192, &c, 1000);
  EXPECT_EQ(zone.nGetOctetsUtilises(), 3000u);
  CZVBlock* d = nullptr;
  zone.LitBloc(o, Fichier(8), 12288, &d, 1000);
  EXPECT_EQ(d->nGetRef(), 1);  // the caller's only
  EXPECT_EQ(zone.nGetOctetsUtilises(), 3000u);
  EXPECT_EQ(zone.nGetNbBlocs(), 3u);
  d->vnRelease();
  // Once one is let go it can be evicted for a new one.
  b->vnRelease();
  CZVBlock* e = nullptr;
  zone.LitBloc(o, Fichier(8), 16384, &e, 1000);
  EXPECT_EQ(e->nGetRef(), 2);
  for (CZVBlock* p : {a, c, e}) p->vnRelease();
}

TEST(PageCache, AReadHitDoesNotMakeABlockNewerOnlyHandingItBackDoes) {
  CZVCacheZone zone(2000, 4000, 0);
  CProprietaire o;
  auto Prend = [&](int64_t llPosition) {
    CZVBlock* p = nullptr;
    zone.LitBloc(o, Fichier(8), llPosition, &p, 1000);
    return p;
  };
  CZVBlock* a = Prend(0);
  a->vnRelease();
  CZVBlock* b = Prend(4096);
  zone.RemetBloc(b);
  b->vnRelease();
  // A is read again but never handed back: it stays the oldest.
  a = Prend(0);
  a->vnRelease();
  CZVBlock* c = Prend(8192);
  c->vnRelease();
  CZVBlock* p = Prend(4096);
  EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nLectures, 1) << "b was evicted";
  p->vnRelease();
  p = Prend(0);
  EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nLectures, 1) << "a should have been the one evicted";
  p->vnRelease();
}

TEST(PageCache, HandingBackAnotherObjectReplacesTheCachedOneAndDirtyBlocksAreWritten) {
  CZVCacheZone zone(100000, 4000, 0);
  CProprietaire o;
  CZVBlock* a = nullptr;
  zone.LitBloc(o, Fichier(8), 0, &a, 1000);
  auto* autre = new CBlocEssai(1500, nullptr);
  autre->m_pclFichier = Fichier(8);
  autre->m_llPosition = 0;
  autre->m_bModifie = 1;
  autre->nAddRef();
  zone.RemetBloc(autre);
  EXPECT_EQ(autre->m_nEcritures, 1);
  EXPECT_EQ(zone.nGetOctetsUtilises(), 1500u);
  CZVBlock* p = nullptr;
  zone.LitBloc(o, Fichier(8), 0, &p, 1000);
  EXPECT_EQ(p, autre);
  p->vnRelease();
  autre->vnRelease();
  a->vnRelease();
}

TEST(PageCache, DroppingAFileKeepsTheOtherFilesBlocks) {
  CZVCacheZone zone(100000, 4000, 0);
  CProprietaire o;
  for (int i = 0; i < 5; ++i) {
    for (uintptr_t f : {8u, 16u}) {
      CZVBlock* p = nullptr;
      zone.LitBloc(o, Fichier(f), i * 4096, &p, f == 8 ? 100 : 300);
      p->vnRelease();
    }
  }
  zone.LibereBlocsFichier(Fichier(8));
  EXPECT_EQ(zone.nGetOctetsUtilises(), 5u * 300u);
  EXPECT_EQ(zone.nGetNbBlocs(), 5u);
}

TEST(PageCache, WithoutCapacityEveryReadLoadsAFreshBlock) {
  CZVCacheZone zone(0, 4000, 0);
  CProprietaire o;
  for (int i = 0; i < 2; ++i) {
    CZVBlock* p = nullptr;
    zone.LitBloc(o, Fichier(8), 0, &p, 100);
    EXPECT_EQ(p->nGetRef(), 1);
    EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nLectures, 1);
    zone.RemetBloc(p);
    p->vnRelease();
  }
  EXPECT_EQ(zone.nGetNbBlocs(), 0u);
}

// A block that another process wrote since it was cached says so and is
// read again.
TEST(PageCache, AStaleBlockIsReadAgainAfterAnotherProcessWrote) {
  DossierTemporaire dossier;
  const std::string sChemin = dossier.sSous("blocs.ndx");
  {
    const int fd = open(sChemin.c_str(), O_RDWR | O_CREAT, 0600);
    const uint8_t ab[2] = {7, 1};
    ASSERT_EQ(pwrite(fd, ab, 2, 4096), 2);
    close(fd);
  }
  CZVCacheZone zone(100000, 4000, 0);
  CProprietaire o;
  o.m_psChemin = &sChemin;
  CZVBlock* p = nullptr;
  zone.LitBloc(o, Fichier(8), 4096, &p, 100);
  EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nValeur, 7);
  p->vnRelease();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = open(sChemin.c_str(), O_RDWR);
    const uint8_t ab[2] = {9, 2};
    _exit(pwrite(fd, ab, 2, 4096) == 2 ? 0 : 1);
  }
  int nStatut = 0;
  waitpid(pid, &nStatut, 0);
  ASSERT_EQ(WEXITSTATUS(nStatut), 0);
  zone.LitBloc(o, Fichier(8), 4096, &p, 100);
  EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nValeur, 9);
  EXPECT_EQ(static_cast<CBlocEssai*>(p)->m_nLectures, 2);
  p->vnRelease();
}

}  // namespace
