#include "archive/binding/ajouts_zip.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/base/archive_factice.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/zip/zip_test_outils.h"

using namespace zip_test;

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(NomsSelonOptions, PartsOfThePathByOption) {
  struct stCas {
    const wchar_t* pszFichier;
    int32_t nOptions;
    int32_t nType;
    const wchar_t* pszRacine;
    const wchar_t* pszAttendu;
  };
  const stCas cas[] = {
      {L"/src/doc/a.txt", 0, kArchiveZip, nullptr, L"a.txt"},
      {L"/src/doc/a.txt", 2, kArchiveZip, nullptr, L"/src/doc/a.txt"},
      {L"/src/doc/a.txt", 1, kArchiveZip, nullptr, L"/src/doc/a.txt"},
      {L"C:\\src\\a.txt", 1, kArchiveZip, nullptr, L"/src/a.txt"},
      {L"C:\\src\\a.txt", 1, kArchiveZVZip, nullptr, L"C:/src/a.txt"},
      {L"/src/doc/a.txt", 15, kArchiveZip, nullptr, L"/src/doc/a.txt"},  // the list's default: 3
      {L"/src/doc/a.txt", 18, kArchiveZip, L"/src", L"doc/a.txt"},
      {L"/src/doc/a.txt", 18, kArchiveZip, L"/src/", L"doc/a.txt"},
      {L"/autre/a.txt", 18, kArchiveZip, L"/src", L"/autre/a.txt"},  // outside the root: whole
      {L"/src/doc/a.txt", 16, kArchiveZip, L"/src", L"a.txt"},
      {L"/src/doc/a.txt", 4 | 8 | 64, kArchiveZip, nullptr, L"a.txt"},  // other bits play no part
      {L"/src/vide/", 2, kArchiveZip, nullptr, L"/src/vide/"},
      {L"/src/vide/", 0, kArchiveZip, nullptr, L""},
  };
  for (const stCas& c : cas) {
    EXPECT_EQ(sNomSelonOptions(c.pszFichier, c.nOptions, c.nType, c.pszRacine), c.pszAttendu)
        << c.pszFichier << " " << c.nOptions;
  }
}

TEST(ListeAjouts, EachLineHandsTheArchiveItsOverallPercentage) {
  CArchiveFactice cl;
  // The stand-in archive answers 7 to the final commit.
  EXPECT_EQ(nAjouteListeFichiers(cl, L"/a\r\n\r\n/b\r\n/c\r\n", 0, nullptr, [](const wchar_t*) {}), 7);
  EXPECT_EQ(cl.m_pourcentages, (std::vector<int32_t>{33, 66, 100}));
}

class AjoutsZip : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    ASSERT_EQ(m_cl.nCree(sArchive().c_str()), 0);
    ASSERT_EQ(m_cl.nOuvre(sArchive().c_str(), 1, 0), 0);
  }
  std::wstring sArchive() const { return W(sChemin("a.zip")); }
  std::wstring Source(const std::string& sNom, const std::string& sDonnees = "x") {
    vEcritFichier(sChemin(sNom), sDonnees);
    return W(sChemin(sNom));
  }
  // The entry names of the archive as it reads back from its file.
  std::vector<std::wstring> Relues() {
    CZVWinZip cl;
    EXPECT_EQ(cl.nOuvre(sArchive().c_str(), 0, 0), 0);
    std::vector<std::wstring> noms;
    for (int32_t i = 0; i < cl.nNombreEntrees(); ++i) noms.push_back(cl.pszNomEntree(i));
    return noms;
  }
  int32_t nAjouteListe(const std::wstring& sListe, int32_t nOptions) {
    return nAjouteListeFichiers(m_cl, sListe.c_str(), nOptions, nullptr,
                                [&](const wchar_t* psz) { m_notifies.push_back(psz); });
  }

  CZVWinZip m_cl;
  std::vector<std::wstring> m_notifies;
};

TEST_F(AjoutsZip, ListLinesWithOrWithoutANameEmptyLinesSkipped) {
  const std::wstring sA = Source("src/a.txt", "aaa");
  const std::wstring sB = Source("src/b.txt", "bb");
  EXPECT_EQ(nAjouteListe(sA + L"\r\n\r\n" + sB + L"\tnom/b.txt\r\n", 0), 0);
  EXPECT_EQ(m_notifies, (std::vector<std::wstring>{sA, sB}));
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt", L"nom/b.txt"}));
}

TEST_F(AjoutsZip, FirstFailureStopsTheListUnlessAnExistingEntryIsPassedOver) {
  const std::wstring sA = Source("src/a.txt");
  const std::wstring sB = Source("src/b.txt");
  const std::wstring sC = Source("src/c.txt");
  ASSERT_EQ(nAjouteListe(sA, 0), 0);
  EXPECT_EQ(nAjouteListe(sA + L"\r\n" + sB, 0), kCodeExisteDeja);
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt"}));
  EXPECT_EQ(nAjouteListe(sA + L"\r\n" + sB, kOptionListeIgnoreExistants), 0);
  EXPECT_EQ(nAjouteListe(W(sChemin("absent.txt")) + L"\r\n" + sC, 0), kCodeAbsent);
  // What went in before the failure stays, and the directory is written.
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
}

TEST_F(AjoutsZip, DirectoryTreeNamedRelativeToItsRoot) {
  Source("src/a.txt", "a");
  Source("src/sub/b.txt", "b");
  Source("src/sub/deeper/c.txt", "c");
  std::filesystem::create_directories(sChemin("src/vide"));
  // Neither followed nor read: a link to a directory (it would loop) and a
  // pipe (reading it would block).
  ASSERT_EQ(::symlink(sChemin("src/sub").c_str(), sChemin("src/sub/boucle").c_str()), 0);
  ASSERT_EQ(::mkfifo(sChemin("src/tube").c_str(), 0600), 0);
  const std::wstring sRacine = W(sChemin("src"));
  EXPECT_EQ(nAjouteArborescence(m_cl, sRacine.c_str(), true, 18, sRacine.c_str(), nullptr), 0);
  // Files first, then the directory entries.
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt", L"sub/b.txt", L"sub/deeper/c.txt", L"vide/"}));
  EXPECT_EQ(m_cl.pszNomEntree(3), std::wstring(L"vide/"));
}

TEST_F(AjoutsZip, DirectoryAloneOrFlattenedAndAMissingOne) {
  Source("src/a.txt");
  Source("src/sub/b.txt");
  const std::wstring sRacine = W(sChemin("src"));
  EXPECT_EQ(nAjouteArborescence(m_cl, sRacine.c_str(), false, 18, sRacine.c_str(), nullptr), 0);
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt"}));
  EXPECT_EQ(nAjouteArborescence(m_cl, (sRacine + L"/sub").c_str(), true, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Relues(), (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
  EXPECT_EQ(nAjouteArborescence(m_cl, W(sChemin("absent")).c_str(), true, 2, nullptr, nullptr), kCodeAbsent);
  // The second walk of the same tree meets the names it stored.
  EXPECT_EQ(nAjouteArborescence(m_cl, sRacine.c_str(), true, 18, sRacine.c_str(), nullptr), kCodeExisteDeja);
}

}  // namespace
