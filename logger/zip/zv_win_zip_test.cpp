#include "logger/zip/zv_win_zip.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ZipJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvlogzipXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    m_sArchive = (m_dossier / "a.zip").wstring();
    std::ofstream(m_dossier / "f.txt") << "some text, some text, some text\n";
  }
  void TearDown() override { fs::remove_all(m_dossier); }
  std::wstring Chemin(const char* psz) const { return (m_dossier / psz).wstring(); }
  // The archive passes Debian's unzip test, when unzip is installed.
  void VerifieAvecUnzip() {
    if (system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
    const std::string s = "unzip -tqq '" + (m_dossier / "a.zip").string() + "' >/dev/null 2>&1";
    EXPECT_EQ(system(s.c_str()), 0);
  }

  fs::path m_dossier;
  std::wstring m_sArchive;
};

TEST_F(ZipJournal, AddsFilesAndStreamedEntriesIntoACompleteArchive) {
  CZVWinZip zip;
  ASSERT_EQ(zip.vnCree(m_sArchive.c_str()), 0u);
  ASSERT_EQ(zip.vnOuvre(m_sArchive.c_str(), 1, 0), 0u);
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("f.txt").c_str(), L"/dir\\f.txt", 0, 1, 0), 0u);
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("f.txt").c_str(), L"dir/f.txt", 0, 1, 0), CZVWinZip::kExisteDeja);
  EXPECT_EQ(zip.vnAjouteFichier(m_sArchive.c_str(), L"self", 0, 1, 0), CZVWinZip::kElleMeme);
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("missing").c_str(), L"missing", 0, 1, 0), CZVWinZip::kAbsent);
  EXPECT_EQ(zip.nEcritEntree("x", 1), CZVWinZip::kCreation);
  ASSERT_EQ(zip.nDebutEntree(L"stream.bin"), 0u);
  const std::string sMorceau(100000, 's');
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zip.nEcritEntree(sMorceau.data(), sMorceau.size()), 0u);
  EXPECT_EQ(zip.nFinEntree(L"stream.bin"), 0u);
  EXPECT_EQ(zip.nDebutEntree(L"stream.bin"), CZVWinZip::kExisteDeja);
  ASSERT_EQ(zip.nDebutEntree(L"empty"), 0u);
  EXPECT_EQ(zip.nFinEntree(L"empty"), 0u);
  EXPECT_EQ(zip.vnSetNiveauCompression(10), CZVWinZip::kNiveau);
  int32_t nNiveau = 0;
  zip.vnGetNiveauCompression(&nNiveau);
  EXPECT_EQ(nNiveau, 6);
  zip.Ferme();
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("f.txt").c_str(), L"late", 0, 1, 0), CZVWinZip::kFermee);

  ASSERT_EQ(zip.vnOuvre(m_sArchive.c_str(), 0, 0), 0u);
  ASSERT_EQ(zip.nNombreEntrees(), 3);
  EXPECT_EQ(zip.sNomEntree(0), L"dir/f.txt");
  EXPECT_EQ(zip.sNomEntree(1), L"stream.bin");
  EXPECT_EQ(zip.sNomEntree(2), L"empty");
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("f.txt").c_str(), L"other", 0, 1, 0), CZVWinZip::kLectureSeule);
  zip.Ferme();
  VerifieAvecUnzip();
}

TEST_F(ZipJournal, OpeningWhatIsNotAnArchiveFails) {
  CZVWinZip zip;
  EXPECT_EQ(zip.vnOuvre(Chemin("missing.zip").c_str(), 1, 0), CZVWinZip::kAbsent);
  EXPECT_EQ(zip.vnOuvre(Chemin("f.txt").c_str(), 1, 0), CZVWinZip::kIllisible);
  EXPECT_EQ(zip.nGetResultat(), CZVWinZip::kIllisible);
  EXPECT_EQ(zip.vnCree(Chemin("no/such/dir.zip").c_str()), CZVWinZip::kCreation);
}

TEST_F(ZipJournal, Zip64EndRecordsWhenAsked) {
  CZVWinZip zip;
  ASSERT_EQ(zip.vnCree(m_sArchive.c_str()), 0u);
  ASSERT_EQ(zip.vnOuvre(m_sArchive.c_str(), 1, 0), 0u);
  EXPECT_EQ(zip.vnSetModeZip64(1), 0);
  EXPECT_EQ(zip.vnAjouteFichier(Chemin("f.txt").c_str(), L"f.txt", 0, 1, 0), 0u);
  zip.Ferme();
  std::ifstream f(m_dossier / "a.zip", std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(s.find(std::string("PK\x06\x06", 4)), std::string::npos);
  EXPECT_NE(s.find(std::string("PK\x06\x07", 4)), std::string::npos);
  VerifieAvecUnzip();
}

}  // namespace
