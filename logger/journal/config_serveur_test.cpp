#include "logger/journal/config_serveur.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/error/xerror.h"

namespace {

namespace fs = std::filesystem;

class Configuration : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvlogcfgXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    m_sBase = m_dossier.wstring() + L"/";
  }
  void TearDown() override { fs::remove_all(m_dossier); }
  CConfigServeur Config(const std::string& sIni) {
    std::ofstream(m_dossier / "KQConf.ini", std::ios::binary) << "[INIT]\n" << sIni;
    CConfigServeur config;
    config.Initialise(m_dossier.wstring().c_str());
    return config;
  }

  fs::path m_dossier;
  std::wstring m_sBase;
};

TEST_F(Configuration, LogDirectoryExpandsItsMarkers) {
  const std::wstring sCourant = fs::current_path().wstring();
  struct {
    std::string sIni;
    std::wstring sAttendu;
  } const cas[] = {
      {"", m_sBase + L"Logs/"},
      {"ServerLogPath=%%EXE%%/var/log\n", m_sBase + L"var/log/"},
      {"ServerLogPath=%%COMMONAPPDATA%%applogs\n", L"/var/lib/applogs/"},
      {"ServerLogPath=logs\n", sCourant + L"/logs/"},
      {"ServerLogPath=/srv/x\\y\n", L"/srv/x/y/"},
  };
  for (const auto& c : cas) EXPECT_EQ(Config(c.sIni).LitCheminJournal(), c.sAttendu) << c.sIni;
  EXPECT_EQ(Config("").sGetFichierIni(), m_sBase + L"KQConf.ini");
}

TEST_F(Configuration, BudgetOfTheLogFiles) {
  constexpr uint64_t kMo = 1048576;
  struct {
    const char* pszIni;
    uint64_t llAttendu;
    const wchar_t* pszRefusee;
  } const cas[] = {
      {"", 3 * 20 * kMo, nullptr},
      {"ServerLogMaxSize=100\nServerLogMaxFiles=9\n", 100 * kMo, nullptr},
      {"ServerLogMaxFiles=0\nServerLogMaxFileSize=0\n", 20 * kMo, nullptr},
      {"ServerLogMaxFiles=5\nServerLogMaxFileSize=2\n", 10 * kMo, nullptr},
      {"ServerLogMaxSize=-1\n", 3 * 20 * kMo, nullptr},
      // Beyond 32 bits the budget is kept whole.
      {"ServerLogMaxSize=5000\n", 5000 * kMo, nullptr},
      // Not a positive number: refused and taken as absent, never a budget
      // of 0 that would delete every archive.
      {"ServerLogMaxSize=abc\n", 3 * 20 * kMo, L"ServerLogMaxSize"},
      {"ServerLogMaxSize=0\n", 3 * 20 * kMo, L"ServerLogMaxSize"},
      {"ServerLogMaxSize=12MB\n", 3 * 20 * kMo, L"ServerLogMaxSize"},
      {"ServerLogMaxFiles=-4\n", 20 * kMo * 3, L"ServerLogMaxFiles"},
  };
  for (const auto& c : cas) {
    std::vector<CConfigServeur::stVALEURREFUSEE> refusees;
    EXPECT_EQ(Config(c.pszIni).nLitTailleMaxJournaux(&refusees), c.llAttendu) << c.pszIni;
    if (c.pszRefusee == nullptr) {
      EXPECT_TRUE(refusees.empty()) << c.pszIni;
    } else {
      ASSERT_EQ(refusees.size(), 1u) << c.pszIni;
      EXPECT_EQ(refusees[0].sCle, c.pszRefusee);
    }
  }
}

TEST_F(Configuration, WriteAheadLogDirectory) {
  EXPECT_EQ(Config("").LitCheminWAL(), m_sBase + L"DB/__jvl/");
  EXPECT_EQ(Config("DBRootPath=/data/db\n").LitCheminWAL(), L"/data/db/__jvl/");
  EXPECT_EQ(Config("WALPath=/wal\nDBRootPath=/data/db\n").LitCheminWAL(), L"/wal/");
}

TEST_F(Configuration, ReportAfterUpdateIsWrittenAndAFailureRaises) {
  const CConfigServeur config = Config("ServerLogMaxSize=3\n");
  config.EcritRapportApresMiseAJour(L"OK:31.7");
  std::ifstream f(m_dossier / "KQConf.ini");
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(s.find("AfterUpdateReport = OK:31.7"), std::string::npos) << s;
  EXPECT_NE(s.find("ServerLogMaxSize=3"), std::string::npos) << s;

  CConfigServeur ailleurs;
  ailleurs.Initialise((m_dossier / "absent" / "dossier").wstring().c_str());
  try {
    ailleurs.EcritRapportApresMiseAJour(L"OK");
    FAIL() << "no error raised";
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 6035046u);
    EXPECT_EQ(e.nGetModule(), 603);
  }
}

}  // namespace
