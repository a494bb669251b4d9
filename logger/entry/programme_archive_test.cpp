// The archive modes run for real: a generated tree packed by ZIP and
// unpacked by UNZIP, checked with Python's zipfile and Debian's zip and
// unzip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>

#include "logger/entry/programme_fixture.h"

namespace {

using namespace programme_test;

// Relative path → content of every file below a folder.
std::map<std::string, std::string> Arbre(const fs::path& racine) {
  std::map<std::string, std::string> fichiers;
  for (const auto& e : fs::recursive_directory_iterator(racine)) {
    if (e.is_regular_file()) fichiers[fs::relative(e.path(), racine).string()] = sLitFichier(e.path());
  }
  return fichiers;
}

std::map<std::string, std::string> SansAccents(std::map<std::string, std::string> fichiers) {
  std::erase_if(fichiers, [](const auto& e) {
    return std::any_of(e.first.begin(), e.first.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  });
  return fichiers;
}

bool bOutil(const char* psz) { return system((std::string("command -v ") + psz + " >/dev/null 2>&1").c_str()) == 0; }

class ModesArchive : public CProgramme {
 protected:
  void SetUp() override {
    CProgramme::SetUp();
    m_source = m_dossier / "source";
    const std::map<std::string, std::string> contenus = {
        {"a.txt", "alpha\n"},
        {".hidden", "hidden file"},
        {"empty.bin", ""},
        {"sub/b.txt", std::string(3000, 'b') + "end"},
        {"sub/deeper/c.dat", "\x01\x02\x03 binary"},
        {"sub/.hid/d.txt", "in a hidden folder"},
        {"caf\xC3\xA9/e.txt", "accented folder"},
    };
    for (const auto& [sNom, s] : contenus) {
      fs::create_directories((m_source / sNom).parent_path());
      std::ofstream(m_source / sNom, std::ios::binary) << s;
    }
    fs::create_directories(m_source / "emptydir");
    m_attendu = contenus;
  }
  std::string sArchive() const { return (m_dossier / "a.zip").string(); }

  fs::path m_source;
  std::map<std::string, std::string> m_attendu;
};

TEST_F(ModesArchive, ZipThenUnzipGiveTheTreeBack) {
  ASSERT_EQ(nExecute({"ZIP", sArchive(), "SRC", m_source.string()}), 1) << sSortie();
  // Progress only: per mille, framed, ending at 1000.
  const std::string sProgression = sSortie();
  EXPECT_EQ(sProgression.substr(sProgression.size() - 6), "\x04" "1000\x04") << sProgression;
  EXPECT_EQ(sProgression.find('\x05'), std::string::npos) << sProgression;
  EXPECT_FALSE(fs::exists(m_source));
  const std::string sZip = sLitFichier(sArchive());
  EXPECT_NE(sZip.find(std::string("PK\x06\x06", 4)), std::string::npos);
  EXPECT_NE(sZip.find(std::string("PK\x06\x07", 4)), std::string::npos);

  // Python reads the names relative to the root and the same bytes.
  if (access(kPython, X_OK) == 0) {
    const std::string s = std::string(kPython) +
                          " -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                          "print('\\n'.join(sorted(n+'='+str(len(z.read(n))) for n in z.namelist())))\" " +
                          sArchive() + " > " + (m_dossier / "liste").string();
    ASSERT_EQ(system(s.c_str()), 0);
    std::string sAttendu;
    for (const auto& [sNom, sContenu] : m_attendu) sAttendu += sNom + "=" + std::to_string(sContenu.size()) + "\n";
    EXPECT_EQ(sLitFichier(m_dossier / "liste"), sAttendu);
  }

  const fs::path destination = m_dossier / "out";
  fs::create_directories(destination);
  ASSERT_EQ(nExecute({"UNZIP", sArchive(), "DST", destination.string() + "/"}), 1) << sSortie();
  EXPECT_EQ(sSortie(), "");
  EXPECT_EQ(Arbre(destination), m_attendu);

  if (!bOutil("unzip")) GTEST_SKIP() << "unzip is not installed";
  const fs::path parUnzip = m_dossier / "by-unzip";
  ASSERT_EQ(system(("unzip -qq " + sArchive() + " -d " + parUnzip.string()).c_str()), 0);
  // Debian's unzip shows 8-bit names in their own code page: the ASCII
  // names are compared.
  EXPECT_EQ(SansAccents(Arbre(parUnzip)), SansAccents(m_attendu));
}

TEST_F(ModesArchive, UnzipReadsWhatDebianZipMade) {
  if (!bOutil("zip")) GTEST_SKIP() << "zip is not installed";
  // Debian's zip stores 8-bit names as they are, without saying which code
  // page: only ASCII names travel unchanged.
  fs::remove_all(m_source / "caf\xC3\xA9");
  m_attendu = SansAccents(m_attendu);
  ASSERT_EQ(system(("cd " + m_source.string() + " && zip -qr " + sArchive() + " .").c_str()), 0);
  const fs::path destination = m_dossier / "out";
  fs::create_directories(destination);
  ASSERT_EQ(nExecute({"unzip", sArchive(), "dst", destination.string()}), 1) << sSortie();
  EXPECT_EQ(Arbre(destination), m_attendu);
  EXPECT_TRUE(fs::is_directory(destination / "emptydir"));
}

TEST_F(ModesArchive, TheFormatNumberChangesNothing) {
  ASSERT_EQ(nExecute({"ZIP", sArchive(), "SRC", m_source.string(), "FMT", "2"}), 1);
  fs::create_directories(m_source);
  std::ofstream(m_source / "one") << "1";
  const std::string sAutre = (m_dossier / "b.zip").string();
  ASSERT_EQ(nExecute({"ZIP", sAutre, "SRC", m_source.string(), "FMT", "1"}), 1);
  EXPECT_EQ(sSortie(), "\x04" "1000\x04");
  fs::create_directories(m_source);
  std::ofstream(m_source / "one") << "1";
  const std::string sTroisieme = (m_dossier / "c.zip").string();
  ASSERT_EQ(nExecute({"ZIP", sTroisieme, "SRC", m_source.string()}), 1);
  // Same bytes but for the dates of the entries, which follow the files'.
  EXPECT_EQ(fs::file_size(sAutre), fs::file_size(sTroisieme));
}

TEST_F(ModesArchive, AnEmptyOrMissingSourceGivesAnEmptyArchive) {
  fs::remove_all(m_source);
  fs::create_directories(m_source);
  ASSERT_EQ(nExecute({"ZIP", sArchive(), "SRC", m_source.string()}), 1);
  EXPECT_EQ(fs::file_size(sArchive()), 22u);
  EXPECT_FALSE(fs::exists(m_source));
  ASSERT_EQ(nExecute({"ZIP", sArchive(), "SRC", (m_dossier / "missing").string()}), 1);
  EXPECT_EQ(fs::file_size(sArchive()), 22u);
}

TEST_F(ModesArchive, AnArchiveInsideTheSourceFailsAndKeepsTheTree) {
  const std::string sDedans = (m_source / "sub" / "inside.zip").string();
  EXPECT_EQ(nExecute({"ZIP", sDedans, "SRC", m_source.string()}), 255);
  const std::string s = sSortie();
  EXPECT_NE(s.find(sCadre("The archive cannot be added to itself.")), std::string::npos) << s;
  EXPECT_NE(s.find("inside.zip"), std::string::npos) << s;
  fs::remove(sDedans);
  EXPECT_EQ(Arbre(m_source), m_attendu);
}

TEST_F(ModesArchive, LinksAreArchivedThroughButNeverDeletedThrough) {
  const fs::path dehors = m_dossier / "outside";
  fs::create_directories(dehors);
  std::ofstream(dehors / "kept.txt") << "outside the tree";
  fs::create_directory_symlink(dehors, m_source / "link");
  // A loop of links is entered once.
  fs::create_directory_symlink(m_source, m_source / "sub" / "loop");
  ASSERT_EQ(nExecute({"ZIP", sArchive(), "SRC", m_source.string()}), 1) << sSortie();
  EXPECT_EQ(sLitFichier(dehors / "kept.txt"), "outside the tree");
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_source)));
  const fs::path destination = m_dossier / "out";
  fs::create_directories(destination);
  ASSERT_EQ(nExecute({"UNZIP", sArchive(), "DST", destination.string()}), 1) << sSortie();
  std::map<std::string, std::string> attendu = m_attendu;
  attendu["link/kept.txt"] = "outside the tree";
  EXPECT_EQ(Arbre(destination), attendu);
}

TEST_F(ModesArchive, AnOverlongPathFailsAndKeepsTheTree) {
  fs::path profond = m_source;
  while (profond.string().size() < 300) profond /= std::string(40, 'd');
  fs::create_directories(profond);
  std::ofstream(profond / "f") << "deep";
  EXPECT_EQ(nExecute({"ZIP", sArchive(), "SRC", m_source.string()}), 255);
  EXPECT_NE(sSortie().find("is too long"), std::string::npos) << sSortie();
  EXPECT_EQ(sLitFichier(profond / "f"), "deep");
  EXPECT_EQ(sLitFichier(m_source / "a.txt"), "alpha\n");
}

TEST_F(ModesArchive, EntriesClimbingOutOfTheDestinationAreRefused) {
  if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string s = std::string(kPython) +
                        " -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1],'w'); "
                        "z.writestr('ok.txt','fine'); z.writestr('../evil.txt','out'); z.close()\" " +
                        sArchive();
  ASSERT_EQ(system(s.c_str()), 0);
  const fs::path destination = m_dossier / "out";
  fs::create_directories(destination);
  EXPECT_EQ(nExecute({"UNZIP", sArchive(), "DST", destination.string()}), 255);
  EXPECT_EQ(sSortie(), sCadre("The file is not an archive or the archive is damaged."));
  EXPECT_EQ(sLitFichier(destination / "ok.txt"), "fine");
  EXPECT_FALSE(fs::exists(m_dossier / "evil.txt"));
}

}  // namespace
