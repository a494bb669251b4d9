// The differential backup run for real, on parts that a Python script
// writes from the record tables of the write-ahead log and checks in the
// archive afterwards (logger/sauvegarde/parties_wal.py).
#include <gtest/gtest.h>

#include <string>

#include "logger/entry/programme_fixture.h"

namespace {

using namespace programme_test;

class Sauvegarde : public CProgramme {
 protected:
  void SetUp() override {
    CProgramme::SetUp();
    if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
    fs::create_directories(m_dossier / "wal");
    fs::create_directories(m_dossier / "desc");
    std::ofstream(m_dossier / "KQConf.ini") << "[INIT]\nWALPath=" << (m_dossier / "wal").string() << "\n";
  }
  void Description(const std::string& s) {
    std::ofstream(m_dossier / "desc" / "diff.ini") << "[KQ-Backup-Diff]\n" << s;
  }
  int nScript(const std::string& sArguments) {
    const std::string s = std::string(kPython) + " " + ZV_SOURCE_DIR + "/logger/sauvegarde/parties_wal.py " +
                          sArguments + " > " + (m_dossier / "script.out").string() + " 2>&1";
    return system(s.c_str());
  }
  std::string Description() const { return (m_dossier / "desc" / "diff.ini").string(); }
  fs::path Archive() const { return m_dossier / "desc" / "backup.jvb"; }
  std::string Attendu() const { return (m_dossier / "expected.json").string(); }
};

TEST_F(Sauvegarde, KeepsAndConvertsTheRecordsOfTheSourceFiles) {
  ASSERT_EQ(nScript("make " + (m_dossier / "wal").string() + " " + Attendu() + " 5 1 2 3 8"), 0)
      << sLitFichier(m_dossier / "script.out");
  Description("Source=Base;-Base\\Old\nLogStart=5\nLogEnd=8\n");
  ASSERT_EQ(nExecute({"DIFF-BACKUP", Description()}), 0) << sSortie();
  // Progress only: one '+' per thousandth.
  EXPECT_EQ(sSortie(), std::string(1000, '+'));
  EXPECT_EQ(nScript("verify " + Archive().string() + " " + Attendu() + " diff.ini"), 0)
      << sLitFichier(m_dossier / "script.out");
}

TEST_F(Sauvegarde, AnEmptyRangeGivesTheDescriptionAlone) {
  ASSERT_EQ(nScript("make " + (m_dossier / "wal").string() + " " + Attendu() + " 5"), 0);
  Description("Source=*\nLogStart=9\nLogEnd=3\n");
  ASSERT_EQ(nExecute({"diff-backup", Description()}), 0) << sSortie();
  EXPECT_EQ(sSortie(), "");
  EXPECT_EQ(nScript("verify " + Archive().string() + " " + Attendu() + " diff.ini"), 0)
      << sLitFichier(m_dossier / "script.out");
}

TEST_F(Sauvegarde, FailuresAreFramedAndLeaveNoArchive) {
  ASSERT_EQ(nScript("make " + (m_dossier / "wal").string() + " " + Attendu() + " 1 2 3"), 0);
  struct {
    std::string sDescription;
    std::string sAttendu;
  } const cas[] = {
      // A part missing from the range: its file error, before any is read.
      {"Source=*\nLogStart=1\nLogEnd=3000000000000\n", "part_3.jvl"},
      {"LogStart=1\nLogEnd=2\n", "The job could not be started."},
      {"Source=*\nLogStart=1\n", "The job could not be started."},
  };
  for (const auto& c : cas) {
    Description(c.sDescription);
    EXPECT_EQ(nExecute({"DIFF-BACKUP", Description()}), 255) << c.sDescription;
    const std::string s = sSortie();
    EXPECT_EQ(s.back(), '\x05') << s;
    EXPECT_NE(s.find(c.sAttendu), std::string::npos) << s;
    EXPECT_FALSE(fs::exists(Archive())) << c.sDescription;
  }
  // A damaged part: the archive is deleted.
  std::ofstream(m_dossier / "wal" / "part_2.jvl", std::ios::app) << "garbage of a record";
  Description("Source=*\nLogStart=1\nLogEnd=2\n");
  EXPECT_EQ(nExecute({"DIFF-BACKUP", Description()}), 255);
  EXPECT_NE(sSortie().find(sCadre("The write-ahead-log part <part_2.jvl> is damaged.")), std::string::npos)
      << sSortie();
  EXPECT_FALSE(fs::exists(Archive()));
  // No description at all; the path as the last argument.
  EXPECT_EQ(nExecute({"DIFF-BACKUP", (m_dossier / "none.ini").string()}), 255);
  EXPECT_NE(sSortie().find("does not exist"), std::string::npos) << sSortie();
  EXPECT_EQ(nExecute({"DIFF-BACKUP"}), 255);
  EXPECT_EQ(sSortie(), sCadre("The backup description <> does not exist."));
}

}  // namespace
