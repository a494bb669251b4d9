#include "engine/base/system/system_info.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/system/system_time.h"

namespace {

void* Double(void* p) {
  *static_cast<int*>(p) *= 2;
  return nullptr;
}

TEST(SystemInfo, JoinableThreadsAndPriority) {
  int n = 21;
  pthread_t id = 0;
  const pthread_t nRetour = nCreeThread(0x20000, Double, &n, &id);
  ASSERT_NE(nRetour, pthread_t{0});
  EXPECT_EQ(nRetour, id);
  EXPECT_TRUE(bSetPrioriteThread(pthread_self(), 0));
  EXPECT_FALSE(bSetPrioriteThread(pthread_self(), 99));
  pthread_join(id, nullptr);
  EXPECT_EQ(n, 42);
}

TEST(SystemInfo, MemoryStatusIsCachedWithinASecond) {
  STEtatMemoire a{};
  STEtatMemoire b{};
  time_t nAvant = 0;
  do {
    nAvant = time(nullptr);
    LitEtatMemoire(&a);
    LitEtatMemoire(&b);
  } while (time(nullptr) != nAvant);
  EXPECT_EQ(a.nTaille, 40u);
  EXPECT_GT(a.nMemoireTotale, 0u);
  EXPECT_LE(a.nCharge, 100u);
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << "the second read answers the cached record";
}

TEST(SystemInfo, ProgramAndLibraryPaths) {
  char sz[4096];
  ASSERT_TRUE(bCheminExecutable(sz, sizeof sz));
  EXPECT_NE(std::string(sz).find("engine_base_system_tests"), std::string::npos);
  char szCourt[5];
  EXPECT_TRUE(bCheminExecutable(szCourt, sizeof szCourt));
  EXPECT_EQ(std::string(szCourt), std::string(sz).substr(0, 4));

  wchar_t szW[4096];
  EXPECT_GT(nGetNomFichierModule(nullptr, szW, 4096), 0);
  EXPECT_NE(std::wstring(szW).find(L"engine_base_system_tests"), std::wstring::npos);
  void* h = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(h, nullptr);
  EXPECT_GT(nGetNomFichierModule(h, szW, 4096), 0);
  EXPECT_NE(std::wstring(szW).find(L"libm"), std::wstring::npos);
  dlclose(h);
}

TEST(SystemInfo, FileDatesKeepTheOneNotGiven) {
  char szModele[] = "/tmp/dates_XXXXXX";
  const int fd = mkstemp(szModele);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::wstring sChemin(szModele, szModele + sizeof szModele - 1);
  uint64_t nAcces = 0;
  uint64_t nModification = 0;
  FileTimeDepuisTimeT(1000000000, &nAcces);
  FileTimeDepuisTimeT(1200000000, &nModification);
  EXPECT_EQ(nAcces, 1000000000ULL * 10000000 + kFileTimeEpoqueUnix);
  ASSERT_TRUE(bSetDatesFichier(sChemin.c_str(), &nAcces, &nModification));
  const uint64_t nNouvelle = nModification + 50ULL * 10000000;
  ASSERT_TRUE(bSetDatesFichier(sChemin.c_str(), nullptr, &nNouvelle));
  struct stat stEtat {};
  ASSERT_EQ(stat(szModele, &stEtat), 0);
  EXPECT_EQ(stEtat.st_atime, 1000000000);
  EXPECT_EQ(stEtat.st_mtime, 1200000050);
  EXPECT_TRUE(bSetDatesFichier(sChemin.c_str(), nullptr, nullptr));
  unlink(szModele);
  EXPECT_FALSE(bSetDatesFichier(sChemin.c_str(), nullptr, &nNouvelle));
}

TEST(SystemInfo, HomeRelativeNames) {
  wchar_t szBuffer[kTailleCheminPersonnel];
  const wchar_t* psz = L"profil.ini";
  ASSERT_TRUE(CheminDansDossierPersonnel(&psz, szBuffer));
  EXPECT_EQ(psz, szBuffer);
  const std::string sDossier = getpwuid(getuid())->pw_dir;
  EXPECT_EQ(std::wstring(psz), std::wstring(sDossier.begin(), sDossier.end()) + L"/profil.ini");
  psz = L"a\\b\\c.ini";
  ASSERT_TRUE(CheminDansDossierPersonnel(&psz, szBuffer));
  EXPECT_STREQ(psz, L"a/b/c.ini");
  const std::wstring sLong(300, L'x');
  psz = sLong.c_str();
  EXPECT_FALSE(CheminDansDossierPersonnel(&psz, szBuffer)) << "too long for the buffer: refused, not overrun";
  EXPECT_STREQ(psz, L"");
}

TEST(SystemInfo, GUIDEquality) {
  uint8_t a[16] = {1, 2, 3};
  uint8_t b[16] = {1, 2, 3};
  EXPECT_TRUE(bGUIDEgaux(a, b));
  b[15] = 1;
  EXPECT_FALSE(bGUIDEgaux(a, b));
}

}  // namespace
