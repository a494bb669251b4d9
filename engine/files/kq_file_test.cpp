#include "engine/files/kq_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "base/error/error_thrown_test.h"
#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "engine/files/page_cache.h"

namespace {

class KQFile : public ::testing::Test {
 protected:
  void Cree(CKQFile& f, const wchar_t* pszTexte1 = L"CLIENT", int32_t nCreation = kCreationVide) {
    f.SetType(kTypeFichierNdx);
    f.Ouvre(m_dossier.wSous("client.ndx").c_str(), pszTexte1, L"second", true, 2, 1, 0, kAccesLectureEcriture,
            kVerrouAucun, nCreation, 0);
  }
  uint8_t Octet(int64_t llPosition) {
    const int fd = open(m_dossier.sSous("client.ndx").c_str(), O_RDONLY);
    uint8_t n = 0;
    (void)!pread(fd, &n, 1, llPosition);
    close(fd);
    return n;
  }
  void Remplace(int64_t llPosition, uint8_t n) {
    const int fd = open(m_dossier.sSous("client.ndx").c_str(), O_WRONLY);
    (void)!pwrite(fd, &n, 1, llPosition);
    close(fd);
  }
  DossierTemporaire m_dossier;
};

TEST_F(KQFile, TheEngineHeaderReadsBackAndCutsLongTexts) {
  const std::wstring sLong(40, L'é');
  {
    CKQFile f;
    Cree(f, sLong.c_str());
    EXPECT_EQ(f.llGetPositionEntete(), 20);
    EXPECT_EQ(f.vllGetTaille(), 90);
  }
  EXPECT_EQ(Octet(20 + 31), 0xE9);  // code page 1252
  EXPECT_EQ(Octet(20 + 32), 0);
  EXPECT_EQ(Octet(87), 0x80);
  EXPECT_EQ(Octet(88), 2);
  EXPECT_EQ(Octet(89), 1);
  CKQFile f;
  Cree(f, L"", kCreationSiAbsent);
  EXPECT_EQ(std::wstring(f.pszGetTexte1()), sLong.substr(0, 32));
  EXPECT_EQ(std::wstring(f.pszGetTexte2()), L"second");
  EXPECT_TRUE(f.bGrandFichier());
  EXPECT_EQ(f.nGetCryptage(), 2);
  EXPECT_EQ(f.nGetCompression(), 1);
}

TEST_F(KQFile, ModeBitsAndBadSettingsAreRead) {
  {
    CKQFile f;
    Cree(f);
  }
  Remplace(87, 0x70);  // bits 6, 5 and 4: bit 5 wins
  {
    CKQFile f;
    Cree(f, L"", kCreationExistant);
    EXPECT_EQ(f.nGetMode(), kModeEntete2051);
    f.SetModeEntete(kModeEntete2052);
  }
  EXPECT_EQ(Octet(87), 0x50);
  Remplace(88, 7);
  CKQFile f;
  EXPECT_EQ(nErreurLevee([&] { Cree(f, L"", kCreationExistant); }), 70607u);
  Remplace(88, 0);
  Remplace(89, 2);
  CKQFile g;
  EXPECT_EQ(nErreurLevee([&] { Cree(g, L"", kCreationExistant); }), 70608u);
  Remplace(89, 0);
  Remplace(87, 0);
  CKQFile h;
  Cree(h, L"", kCreationExistant);
  EXPECT_EQ(nErreurLevee([&] { h.SetModeEntete(kModeEntete2051); }), 70603u);
}

class CBloc : public CZVBlock {
 public:
  void vLit(int64_t) override {}
  void vEcrit() override {}
  uint32_t vnGetTaille() override { return 100; }
};
class CAcces : public CZVCacheAccess {
 public:
  CZVBlock* vpCreeBloc(uint64_t) override { return new CBloc; }
};

TEST_F(KQFile, EmptyingLeavesFreshHeadersAndNoCachedBlock) {
  CreeCacheKQ();
  CKQFile f;
  Cree(f);
  uint8_t ab[500] = {1};
  uint32_t n = 0;
  f.vbEcritA(90, ab, sizeof ab, &n);
  f.SetProgression(40);
  EXPECT_EQ(f.nLitProgression(), 40);
  CAcces acces;
  CZVBlock* p = nullptr;
  pclGetCacheKQ()->LitBloc(acces, &f, 90, &p, 0);
  p->vnRelease();
  EXPECT_EQ(pclGetCacheKQ()->GetZone().nGetNbBlocs(), 1u);
  f.vVide();
  EXPECT_EQ(f.vllGetTaille(), 90);
  EXPECT_EQ(pclGetCacheKQ()->GetZone().nGetNbBlocs(), 0u);
  EXPECT_EQ(f.nLitProgression(), 0);
  DetruitCacheKQ();
}

TEST_F(KQFile, AskingForReadOnAReadWriteFileChangesNothing) {
  CKQFile f;
  Cree(f);
  f.ChangeModeSiBesoin(kAccesLecture, kVerrouAucun, kCreationExistant);
  EXPECT_EQ(f.nGetAccesKQ(), kAccesLectureEcriture);
  f.ChangeMode(false, kAccesLecture, kVerrouAucun, kCreationExistant, 0);
  EXPECT_EQ(f.nGetAccesKQ(), kAccesLecture);
  f.ChangeModeSiBesoin(kAccesLectureEcriture, kVerrouAucun, kCreationExistant);
  EXPECT_EQ(f.nGetAccesKQ(), kAccesLectureEcriture);
}

}  // namespace
