#include "logger/systeme/services_systeme.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "logger/systeme/processus.h"

namespace fs = std::filesystem;

namespace {

// A fake machine: scripts under <root>/etc/init.d/ and, for systemd, a fake
// <root>/bin/systemctl; every call is appended to <root>/appels.
class ServicesSysteme : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvservicesXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_racine = sz;
    fs::create_directories(m_racine / "etc/init.d");
    SetRacineSysteme(m_racine.string());
    InstalleRegistreProcessus();
  }
  void TearDown() override {
    SupprimeRegistreProcessus();
    SetRacineSysteme("");
    fs::remove_all(m_racine);
  }
  void Script(const fs::path& chemin, const std::string& sCorps) {
    std::ofstream(chemin) << "#!/bin/sh\necho \"$(basename $0) $*\" >> " << (m_racine / "appels").string() << "\n"
                          << sCorps;
    fs::permissions(chemin, fs::perms::owner_all);
  }
  std::string sAppels() {
    std::ifstream f(m_racine / "appels");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  fs::path m_racine;
};

}  // namespace

TEST_F(ServicesSysteme, InitScripts) {
  Script(m_racine / "etc/init.d/KQCS-un", "# Program=\"/srv/a b/trevik64\" --x\necho bavard\nexit 0\n");
  Script(m_racine / "etc/init.d/KQCS-deux", "case $1 in status) exit 1;; esac\nexit 3\n");
  Script(m_racine / "etc/init.d/Autre", "exit 0\n");
  CListeServices liste;
  ASSERT_FALSE(CListeServices::bSystemd());
  EXPECT_EQ(liste.pRechercheService(L"absent"), nullptr);
  EXPECT_EQ(liste.pRechercheService(L"../init.d/Autre"), nullptr);
  auto pclUn = liste.pRechercheService(L"KQCS-un");
  ASSERT_NE(pclUn, nullptr);
  EXPECT_STREQ(pclUn->pszGetProgramme(), L"/srv/a b/trevik64");
  EXPECT_TRUE(pclUn->bRedemarre());  // prints, exits 0
  EXPECT_EQ(pclUn->nGetEtat(), kEtatServiceActif);
  auto pclDeux = liste.pRechercheService(L"KQCS-deux");
  EXPECT_FALSE(pclDeux->bRedemarre());  // exits 3
  EXPECT_EQ(pclDeux->nGetEtat(), kEtatServiceEchec);
  EXPECT_FALSE(pclDeux->bDemarre(L"; touch pwned"));
  // No Program= line: null, and the script is read again each time.
  EXPECT_EQ(pclDeux->pszGetProgramme(), nullptr);
  Script(m_racine / "etc/init.d/KQCS-deux", "# Program=\"/x/trevik64\"\n");
  EXPECT_STREQ(pclDeux->pszGetProgramme(), L"/x/trevik64");
  // The name reaches the script as an argument list, never through a shell.
  EXPECT_EQ(sAppels(), "KQCS-un restart\nKQCS-un status\nKQCS-deux restart\nKQCS-deux status\n"
                       "KQCS-deux start ; touch pwned\n");
  EXPECT_FALSE(fs::exists("pwned"));

  int32_t nPosition = 0;
  std::set<std::wstring> noms;
  while (auto pcl = liste.pServiceSuivantParPrefixe(nPosition, L"KQCS-")) noms.insert(pcl->sGetNom());
  EXPECT_EQ(noms, (std::set<std::wstring>{L"KQCS-un", L"KQCS-deux"}));
  EXPECT_EQ(liste.pServiceSuivantParPrefixe(nPosition, L"KQCS-"), nullptr);
}

TEST_F(ServicesSysteme, Systemd) {
  fs::create_directories(m_racine / "bin");
  Script(m_racine / "bin/systemctl", R"(case "$*" in
  "--property=Description,ExecStart,Type show KQCS-a")
    echo "Description=Server A"
    echo "ExecStart={ path=/opt/kq/trevik64 ; argv[]=/opt/kq/trevik64 --port 1 ; ignore_errors=no }"
    echo "Type=simple";;
  "--property=Description,ExecStart,Type show KQCS-b")
    echo "Description=Server B"
    echo "ExecStart={ path=/etc/init.d/kqb ; argv[]=/etc/init.d/kqb start ; }"
    echo "Type=forking";;
  "--property=Description,ExecStart,Type show "*) echo "Type=";;
  "--property=ActiveState show KQCS-a") echo "ActiveState=Activating";;
  "list-units "*) printf 'KQCS-a.service loaded active running A\nKQCS-b.service loaded active running B\nother.service x\n';;
  "restart KQCS-a") exit 0;;
  *) exit 5;;
esac
)");
  Script(m_racine / "etc/init.d/kqb", "# Program=\"/opt/b/trevik64\"\n");
  SetRacineSysteme(m_racine.string());
  CListeServices liste;
  ASSERT_TRUE(CListeServices::bSystemd());
  EXPECT_EQ(liste.pRechercheService(L"nothing"), nullptr);
  auto pclA = liste.pRechercheService(L"KQCS-a");
  ASSERT_NE(pclA, nullptr);
  EXPECT_STREQ(pclA->pszGetProgramme(), L"/opt/kq/trevik64 --port 1");
  EXPECT_EQ(pclA->sGetDescription(), L"Server A");
  EXPECT_EQ(pclA->nGetEtat(), kEtatServiceDemarrage);
  EXPECT_TRUE(pclA->bRedemarre());
  auto pclB = liste.pRechercheService(L"KQCS-b");
  ASSERT_NE(pclB, nullptr);
  EXPECT_STREQ(pclB->pszGetProgramme(), L"/opt/b/trevik64");
  EXPECT_FALSE(pclB->bRedemarre());  // a unit systemctl does not know
  EXPECT_EQ(pclB->nGetEtat(), kEtatServiceArrete);
  int32_t nPosition = 0;
  std::vector<std::wstring> noms;
  while (auto pcl = liste.pServiceSuivantParPrefixe(nPosition, L"KQCS-")) noms.push_back(pcl->sGetNom());
  EXPECT_EQ(noms, (std::vector<std::wstring>{L"KQCS-a", L"KQCS-b"}));
}
