#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/base/archive_factice.h"
#include "archive/base/rappel_erreur_zip.h"

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Answers the planned replies in turn (stop once they run out) and records
// what it was asked.
class CRappelPlanifie : public CRappelErreurZip {
 public:
  explicit CRappelPlanifie(std::vector<int32_t> reponses) : m_reponses(std::move(reponses)) {}
  int32_t nDemande(int32_t nCode, const wchar_t* pszNom) override {
    m_questions.push_back(std::to_wstring(nCode) + L" " + pszNom);
    if (m_reponses.empty()) return kRappelArrete;
    const int32_t n = m_reponses.front();
    m_reponses.erase(m_reponses.begin());
    return n;
  }
  std::vector<int32_t> m_reponses;
  std::vector<std::wstring> m_questions;
};

class Boucles : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvboucleXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_sDossier = sz;
    m_sAncien = fs::current_path();
    fs::create_directory(m_sDossier + "/courant");
    fs::current_path(m_sDossier + "/courant");
  }
  void TearDown() override {
    fs::current_path(m_sAncien);
    fs::remove_all(m_sDossier);
  }
  std::wstring sDossier(const std::string& s = "") const { return W(m_sDossier + s); }
  bool bEstRepertoire(const std::string& s) const { return fs::is_directory(m_sDossier + s); }

  std::string m_sDossier;
  fs::path m_sAncien;
  CArchiveFactice m_cl;
};

TEST_F(Boucles, DirectoryModeWithAndWithoutAPrefixToCut) {
  m_cl.Ajoute(L"dir/sub/a.txt", 3);
  m_cl.Ajoute(L"b.txt", 3);
  const std::wstring sSortie = sDossier("/out");
  EXPECT_EQ(m_cl.nExtraitTout(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0x40, nullptr, nullptr), 0);
  EXPECT_EQ(m_cl.m_extractions,
            (std::vector<std::wstring>{L"dir/sub/a.txt -> " + sSortie + L"/dir/sub/a.txt 32832",
                                       L"b.txt -> " + sSortie + L"/b.txt 32832"}));
  EXPECT_TRUE(bEstRepertoire("/out/dir/sub"));
  m_cl.m_extractions.clear();
  const std::wstring sAvecPrefixe = sSortie + L"\tDIR/";
  EXPECT_EQ(m_cl.nExtraitListe(sAvecPrefixe.c_str(), L"dir/sub/a.txt", nullptr, nullptr, 0, nullptr, 0, nullptr,
                               nullptr),
            0);
  EXPECT_EQ(m_cl.m_extractions, (std::vector<std::wstring>{L"dir/sub/a.txt -> " + sSortie + L"/sub/a.txt 0"}));
  // An empty destination is the current directory; a tab in first position
  // belongs to the directory's name.
  m_cl.m_extractions.clear();
  EXPECT_EQ(m_cl.nExtraitListe(L"", L"b.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m_cl.m_extractions.back(), L"b.txt -> " + sDossier("/courant/b.txt") + L" 0");
  EXPECT_EQ(m_cl.nExtraitListe(L"\tx", L"b.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(fs::is_directory(m_sDossier + "/courant/\tx"));
}

TEST_F(Boucles, FlagModeDestinations) {
  m_cl.Ajoute(L"dir/a.txt", 3);
  struct stCas {
    uint32_t nDrapeaux;
    std::string sAttendu;
    bool bRepertoireCree;
  };
  const stCas cas[] = {{0, "/courant/a.txt", false},
                       {0x40, "/courant/a.txt", false},
                       {0x02, "/courant/dir/a.txt", true},
                       {0x01, "/courant/dir/a.txt", true}};
  for (const stCas& c : cas) {
    fs::remove_all(m_sDossier + "/courant/dir");
    m_cl.m_extractions.clear();
    EXPECT_EQ(m_cl.nExtraitToutSelonOptions(c.nDrapeaux, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(m_cl.m_extractions.front(),
              L"dir/a.txt -> " + sDossier(c.sAttendu) + L" " + std::to_wstring(c.nDrapeaux))
        << c.nDrapeaux;
    EXPECT_EQ(bEstRepertoire("/courant/dir"), c.bRepertoireCree) << c.nDrapeaux;
  }
}

TEST_F(Boucles, SelectionUnderAnArchiveDirectory) {
  m_cl.Ajoute(L"doc/a.txt", 1);
  m_cl.Ajoute(L"DOC/sous/b.txt", 1);
  m_cl.Ajoute(L"docs/c.txt", 1);
  m_cl.Ajoute(L"d.txt", 1);
  const std::wstring sSortie = sDossier("/out");
  // Case ignored, as the catalogue's lookups; "docs" is not under "doc".
  EXPECT_EQ(m_cl.nExtraitSelection(L"\\doc", sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr,
                                   false),
            0);
  EXPECT_EQ(m_cl.m_extractions,
            (std::vector<std::wstring>{L"doc/a.txt -> " + sSortie + L"/doc/a.txt 32768",
                                       L"DOC/sous/b.txt -> " + sSortie + L"/DOC/sous/b.txt 32768"}));
  EXPECT_FALSE(bEstRepertoire("/out/docs"));
  m_cl.m_extractions.clear();
  EXPECT_EQ(m_cl.nExtraitSelection(L"docs/", nullptr, nullptr, nullptr, 0, nullptr, 0x02, nullptr, nullptr, true), 0);
  EXPECT_EQ(m_cl.m_extractions,
            (std::vector<std::wstring>{L"docs/c.txt -> " + sDossier("/courant/docs/c.txt") + L" 32770"}));
  m_cl.m_extractions.clear();
  EXPECT_EQ(m_cl.nExtraitSelection(L"", sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, false), 0);
  EXPECT_EQ(m_cl.m_extractions.size(), 4u);
}

TEST_F(Boucles, StoredNamesNeverLeaveTheDestination) {
  m_cl.Ajoute(L"/etc/absolu.txt", 3);
  m_cl.Ajoute(L"C:\\lecteur.txt", 3);
  const std::wstring sSortie = sDossier("/out");
  EXPECT_EQ(m_cl.nExtraitTout(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m_cl.m_extractions,
            (std::vector<std::wstring>{L"/etc/absolu.txt -> " + sSortie + L"/etc/absolu.txt 32768",
                                       L"C:\\lecteur.txt -> " + sSortie + L"/lecteur.txt 32768"}));
  // A name that climbs out is refused; the flag mode confines it too.
  CArchiveFactice clMalveillante;
  clMalveillante.Ajoute(L"a/../../evade.txt", 3);
  EXPECT_EQ(clMalveillante.nExtraitTout(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr),
            kCodeNomHorsDestination);
  EXPECT_EQ(clMalveillante.nExtraitToutSelonOptions(0x01, nullptr, 0, nullptr, nullptr), kCodeNomHorsDestination);
  EXPECT_EQ(clMalveillante.nExtraitDansRepertoire(L"a/../../evade.txt", sSortie.c_str(), 0, nullptr, nullptr,
                                                  nullptr),
            kCodeNomHorsDestination);
  EXPECT_TRUE(clMalveillante.m_extractions.empty());
  // A link below the destination is not followed, even one that was there.
  fs::create_directories(m_sDossier + "/out2");
  fs::create_directories(m_sDossier + "/ailleurs");
  fs::create_directory_symlink(m_sDossier + "/ailleurs", m_sDossier + "/out2/lien");
  CArchiveFactice clLien;
  clLien.Ajoute(L"lien/sous/x.txt", 3);
  const std::wstring sSortie2 = sDossier("/out2");
  EXPECT_EQ(clLien.nExtraitTout(sSortie2.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 2);
  EXPECT_FALSE(fs::exists(m_sDossier + "/ailleurs/sous"));
}

TEST_F(Boucles, ErrorCallbackRetriesSkipsOrStops) {
  for (const wchar_t* psz : {L"a", L"b", L"c"}) m_cl.Ajoute(psz, 1);
  const std::wstring sSortie = sDossier("/out");
  // Without a call-back the first failure ends the loop with its code.
  m_cl.m_resultats = {0, 5};
  EXPECT_EQ(m_cl.nExtraitTout(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 5);
  EXPECT_EQ(m_cl.m_extractions.size(), 2u);
  // 0 retries the same entry, 1 goes on, 2 stops.
  m_cl.m_extractions.clear();
  m_cl.m_resultats = {5, 0, 6, 7};
  CRappelPlanifie rappel({0, 1, 2});
  EXPECT_EQ(m_cl.nExtraitTout(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, &rappel, nullptr), 7);
  EXPECT_EQ(rappel.m_questions, (std::vector<std::wstring>{L"5 a", L"6 b", L"7 c"}));
  EXPECT_EQ(m_cl.m_extractions.size(), 4u);
  // The options loop answers the last error field on a stop.
  m_cl.m_resultats = {9};
  m_cl.SetDerniereErreur(4);
  EXPECT_EQ(m_cl.nExtraitToutSelonOptions(0, nullptr, 0, nullptr, nullptr), 4);
}

TEST_F(Boucles, ListsMasksAndTheLoopFlag) {
  CArchiveFactice clVide;
  EXPECT_EQ(clVide.nExtraitTout(L"/nulle/part", nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  m_cl.Ajoute(L"d/a.txt", 1);
  m_cl.Ajoute(L"e/b.log", 1);
  const std::wstring sSortie = sDossier("/out");
  EXPECT_EQ(m_cl.nExtraitListe(sSortie.c_str(), L"d/a.txt\r\ne/b.log", nullptr, nullptr, 0, nullptr, 0, nullptr,
                               nullptr),
            0);
  EXPECT_EQ(m_cl.m_extractions.size(), 2u);
  std::wstring sAncien;
  m_cl.pszChangeFiltre(sAncien, L"*.txt");
  m_cl.m_extractions.clear();
  fs::remove_all(m_sDossier + "/out");
  EXPECT_EQ(m_cl.nExtraitToutFiltre(sSortie.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m_cl.m_extractions.size(), 1u);
  EXPECT_FALSE(bEstRepertoire("/out/e"));
  // Loops do not count as single extractions; the flag comes back.
  EXPECT_EQ(m_cl.nGetExtractionsUnitaires(), 0);
  m_cl.nExtraitDansRepertoire(L"d/a.txt", sSortie.c_str(), 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_cl.nGetExtractionsUnitaires(), 1);
}

}  // namespace
