#include "logger/systeme/processus.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cwchar>

#include "base/error/xerror.h"
#include "logger/base/module_603.h"

namespace {

int nDescripteursOuverts() {
  int n = 0;
  for (int i = 0; i < 1024; ++i) {
    if (fcntl(i, F_GETFD) != -1) ++n;
  }
  return n;
}

class Processus : public ::testing::Test {
 protected:
  void SetUp() override { InstalleRegistreProcessus(); }
  void TearDown() override { SupprimeRegistreProcessus(); }
};

}  // namespace

TEST_F(Processus, ArgumentsReachTheChildUnchanged) {
  CLanceProcessus cl;
  const wchar_t* apsz[] = {L"-c", L"printf '%s|' \"$@\"; printf err >&2; exit 3", L"x", L"a b", L"", L"é"};
  ASSERT_TRUE(cl.bLanceAvecArguments(L"/bin/sh", 6, apsz, nullptr));
  std::string s;
  int32_t nCode = -1;
  ASSERT_TRUE(cl.bLitSortieEtAttend(&s, &nCode));
  // Standard and error output share the pipe by default.
  EXPECT_EQ(s, "a b||\xC3\xA9|err");
  EXPECT_EQ(nCode, 3);
  EXPECT_FALSE(cl.bAttendFin(nullptr));
}

TEST_F(Processus, EmptyListAndCommandLine) {
  CLanceProcessus cl;
  ASSERT_TRUE(cl.bLanceAvecArguments(L"/bin/echo", -4, nullptr, nullptr));
  std::string s;
  ASSERT_TRUE(cl.bLitSortieEtAttend(&s, nullptr));
  EXPECT_EQ(s, "\n");
  EXPECT_EQ(asDecoupeLigneCommande(L" a  \"b c\" d\"e f\"g "), (std::vector<std::wstring>{L"a", L"b c", L"de fg"}));
  std::wstring sLongue;
  for (int i = 0; i < 60; ++i) sLongue += L"a ";
  EXPECT_EQ(asDecoupeLigneCommande(sLongue.c_str()).size(), 49u);
  CLanceProcessus clLigne;
  ASSERT_TRUE(clLigne.bLance(L"/bin/echo", L"un \"deux trois\"", nullptr));
  s.clear();
  ASSERT_TRUE(clLigne.bLitSortieEtAttend(&s, nullptr));
  EXPECT_EQ(s, "un deux trois\n");
}

TEST_F(Processus, KilledChildAndChildReapedByTheRegistry) {
  CLanceProcessus cl;
  const wchar_t* apsz[] = {L"-c", L"kill -9 $$"};
  ASSERT_TRUE(cl.bLanceAvecArguments(L"/bin/sh", 2, apsz, nullptr));
  int32_t nCode = 0;
  ASSERT_TRUE(cl.bLitSortieEtAttend(nullptr, &nCode));
  EXPECT_EQ(nCode, 128 + 9);

  CLanceProcessus clRapide;
  const wchar_t* apszSortie[] = {L"-c", L"exit 7"};
  ASSERT_TRUE(clRapide.bLanceAvecArguments(L"/bin/sh", 2, apszSortie, nullptr));
  // The handler reaps it meanwhile; its status is still known.
  for (int i = 0; i < 200 && !bProcessusTermine(clRapide.nGetPid(), nullptr); ++i) usleep(5000);
  EXPECT_TRUE(bProcessusTermine(clRapide.nGetPid(), nullptr));
  ASSERT_TRUE(clRapide.bAttendFin(&nCode));
  EXPECT_EQ(nCode, 7);
}

TEST_F(Processus, ProgramsThatCannotRun) {
  const int nAvant = nDescripteursOuverts();
  struct {
    const wchar_t* pszProgramme;
    const wchar_t* pszCode;
  } const cas[] = {{L"/tmp", L"LP924"}, {L"/nonexistent/prog", L"LP917"}, {L"/etc/hostname", L"LP908"}};
  for (const auto& c : cas) {
    if (geteuid() == 0 && std::wcscmp(c.pszCode, L"LP908") == 0) continue;  // root may run anything
    CLanceProcessus cl;
    _CXErrorModule603 clErreur;
    EXPECT_FALSE(cl.bLanceAvecArguments(c.pszProgramme, 0, nullptr, &clErreur)) << c.pszProgramme;
    EXPECT_EQ(clErreur.nGetNiveau(), 3);
    EXPECT_NE(std::wstring(clErreur.pszGetMessage()).find(c.pszProgramme), std::wstring::npos);
    EXPECT_STREQ(clErreur.pszGetDetail(), c.pszCode);
    EXPECT_NE(clErreur.nGetErreurSysteme(), 0);
  }
  // No pipe was made.
  EXPECT_EQ(nDescripteursOuverts(), nAvant);
}

TEST_F(Processus, DestroyingForgetsWithoutWaiting) {
  const int nAvant = nDescripteursOuverts();
  pid_t nPid;
  {
    CLanceProcessus cl;
    const wchar_t* apsz[] = {L"1"};
    ASSERT_TRUE(cl.bLanceAvecArguments(L"/bin/sleep", 1, apsz, nullptr));
    nPid = cl.nGetPid();
  }
  EXPECT_EQ(nDescripteursOuverts(), nAvant);
  EXPECT_FALSE(bProcessusTermine(nPid, nullptr));
  int nStatut = 0;
  EXPECT_EQ(waitpid(nPid, &nStatut, 0), nPid);
}
