#include "logger/journal/fichier_journal.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"
#include "base/error/xerror.h"

namespace {

namespace fs = std::filesystem;

std::string sLitFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The entries of an archive with their contents, read with the zip engine.
std::map<std::wstring, std::string> Archive(const fs::path& chemin) {
  std::map<std::wstring, std::string> entrees;
  CPosixFile f;
  EXPECT_TRUE(f.bOuvre(chemin.string(), kAccesLecture));
  CWinZip zip;
  zip.vChangeFlux(&f);
  EXPECT_EQ(zip.nOuvre(chemin.string(), false), kZipOk) << chemin;
  for (int i = 0; i < zip.nNombreEntrees(); ++i) {
    const std::wstring sNom = zip.Entree(i).sNom;
    EXPECT_EQ(zip.nChercheNom(sNom, true), kZipOk);
    EXPECT_EQ(zip.nOuvreEntree(), kZipOk);
    std::string s;
    char ab[4096];
    size_t n = 0;
    while (zip.bLitDonnees(ab, sizeof ab, n) && n > 0) s.append(ab, n);
    zip.nFermeEntree(true, false);
    entrees[sNom] = s;
  }
  return entrees;
}

class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvlogfjXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
  }
  void TearDown() override { fs::remove_all(m_dossier); }
  void Initialise(const std::string& sIni = "") {
    std::ofstream(m_dossier / "KQConf.ini") << "[INIT]\n" << sIni;
    m_journal.Initialise(m_dossier.wstring().c_str(), nullptr);
  }
  fs::path Logs() const { return m_dossier / "Logs"; }
  std::set<std::string> Fichiers() const {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(Logs())) noms.insert(e.path().filename().string());
    return noms;
  }

  fs::path m_dossier;
  CFichierJournal m_journal;
};

TEST_F(Journal, StartsANewFileNamedAfterTheUtcTime) {
  Initialise();
  const std::wstring sNom = fs::path(m_journal.sGetCourant()).filename().wstring();
  ASSERT_EQ(sNom.size(), std::wstring(L"kqlog_v2.1_20240131235959.log").size()) << sNom;
  EXPECT_EQ(sNom.substr(0, 11), L"kqlog_v2.1_");
  EXPECT_EQ(m_journal.llGetOctets(), 0);
  m_journal.EcritMessage("one");
  m_journal.EcritMessage("two\r\n");
  m_journal.EcritMessage("three\n");
  m_journal.EcritMessage("");
  EXPECT_EQ(sLitFichier(m_journal.sGetCourant()), "one\r\ntwo\r\nthree\n\r\n\r\n");
}

TEST_F(Journal, AppendsToTheNewestLogAndArchivesEveryLogAtTheNextRotation) {
  fs::create_directories(Logs());
  for (const char* psz : {"20240101000000", "20240301000000", "20240201000000"})
    std::ofstream(Logs() / (std::string("kqlog_v2.1_") + psz + ".log")) << psz << "\r\n";
  Initialise();
  EXPECT_EQ(fs::path(m_journal.sGetCourant()).filename(), "kqlog_v2.1_20240301000000.log");
  EXPECT_EQ(m_journal.llGetOctets(), 16);
  m_journal.EcritMessage("more");
  m_journal.Bascule();
  m_journal.AttendArchivage();
  const std::set<std::string> fichiers = Fichiers();
  for (const char* psz : {"20240101000000", "20240301000000", "20240201000000"}) {
    const std::string sLog = std::string("kqlog_v2.1_") + psz + ".log";
    EXPECT_EQ(fichiers.count(sLog), 0u) << sLog;
    const auto entrees = Archive(Logs() / (std::string("kqlog_v2.1_") + psz + ".zip"));
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_EQ(entrees.begin()->first, fs::path(sLog).wstring());
    EXPECT_EQ(entrees.begin()->second, std::string(psz) + "\r\n" + (psz[5] == '3' ? "more\r\n" : ""));
  }
  EXPECT_EQ(fichiers.size(), 4u);
}

TEST_F(Journal, RotatesWhenAMessageWouldPassTheThreshold) {
  Initialise();
  m_journal.SetSeuil(20);
  m_journal.SetBudget(UINT64_MAX);
  const std::wstring sPremier = m_journal.sGetCourant();
  m_journal.EcritMessage("0123456789");   // 12 bytes
  m_journal.EcritMessage("abcdef");       // 8 more: exactly 20, fits
  EXPECT_EQ(m_journal.sGetCourant(), sPremier);
  m_journal.EcritMessage("");             // one line end more: rotates first
  EXPECT_NE(m_journal.sGetCourant(), sPremier);
  EXPECT_EQ(m_journal.llGetOctets(), 2);
  // Longer than the threshold: rotates, then is written whole.
  const std::wstring sDeuxieme = m_journal.sGetCourant();
  m_journal.EcritMessage(std::string(50, 'L'));
  EXPECT_NE(m_journal.sGetCourant(), sDeuxieme);
  EXPECT_EQ(sLitFichier(m_journal.sGetCourant()), std::string(50, 'L') + "\r\n");
  m_journal.AttendArchivage();
  // Rotations within one second got distinct names: no archive was
  // overwritten, every line is somewhere.
  std::string sTout;
  for (const auto& e : fs::directory_iterator(Logs())) {
    if (e.path().extension() == ".zip") {
      for (const auto& [sNom, s] : Archive(e.path())) sTout += s;
    } else {
      sTout += sLitFichier(e.path());
    }
  }
  EXPECT_EQ(sTout.size(), 12u + 8u + 2u + 52u);
  EXPECT_EQ(Fichiers().size(), 3u);
}

TEST_F(Journal, TheBudgetDeletesTheOldestFiles) {
  Initialise();
  m_journal.SetSeuil(1000);
  m_journal.SetBudget(0);
  for (int i = 0; i < 5; ++i) m_journal.EcritMessage(std::string(600, static_cast<char>('a' + i)));
  m_journal.AttendArchivage();
  // Every old log and archive went; only the file being written remains.
  EXPECT_EQ(Fichiers(), std::set<std::string>{fs::path(m_journal.sGetCourant()).filename().string()});
  EXPECT_EQ(sLitFichier(m_journal.sGetCourant()), std::string(600, 'e') + "\r\n");
}

TEST_F(Journal, AnUnwritableLogDirectoryRaises) {
  std::ofstream(m_dossier / "file") << "x";
  try {
    Initialise("ServerLogPath=" + (m_dossier / "file" / "logs").string() + "\n");
    FAIL() << "no error raised";
  } catch (const CXError& e) {
    EXPECT_EQ(e.nGetModule(), 603);
    EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"kqlog_v2.1_"), std::wstring::npos) << e.pszGetMessage();
  }
}

}  // namespace
