// A program that follows long archive operations: its progress procedure is
// called while files are archived, extracted and deleted and can stop the
// operation; its error procedure decides what an extraction does after an
// entry fails; a gauge it gives follows the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file/temp_dir_test.h"
#include "vm/host/archive_calls.h"

namespace {

namespace fs = std::filesystem;
using zvhost::EcritFichier;
using zvhost::sLitFichier;
using zvhost::W;
using zvvm::ARGUMENTPROCEDURE;
using zvvm::stREPONSEPROCEDURE;

using Genre = stREPONSEPROCEDURE::EGenre;

// One call of the progress procedure: file, overall position, file percentage.
struct stAppel {
  std::wstring sFichier;
  int64_t nPosition;
  int64_t nPourcentage;
  bool operator==(const stAppel&) const = default;
};

class Suivi : public ::testing::Test, protected zvhost::CProgrammeArchive {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    m_racine = m_dossier.sChemin();
    std::string sErreur;
    ASSERT_TRUE(bDemarre(sErreur)) << sErreur;
  }

  // The program's progress procedure: records its calls and answers true
  // until nArret calls were made (never when negative).
  void DefinitSuivi(int nArret = -1) {
    Hote().DefinitProcedure(L"Suivi", [this, nArret](const std::vector<ARGUMENTPROCEDURE>& a) {
      m_appels.push_back({std::get<std::wstring>(a.at(0)), std::get<int64_t>(a.at(1)), std::get<int64_t>(a.at(2))});
      const bool bContinue = nArret < 0 || static_cast<int>(m_appels.size()) < nArret;
      return stREPONSEPROCEDURE{Genre::Booleen, bContinue ? 1 : 0, {}};
    });
  }

  // An archive of three small entries a.txt, b.txt, c.txt.
  void CreeArchiveABC() {
    ASSERT_EQ(nCree(m_racine / "abc.zip"), 0);
    for (const char* p : {"a.txt", "b.txt", "c.txt"}) {
      EcritFichier(m_racine / "src" / p, std::string("contenu de ") + p);
      ASSERT_EQ(nAjoute(m_racine / "src" / p, W(p)), 0);
    }
  }

  DossierTemporaire m_dossier;
  fs::path m_racine;
  std::vector<stAppel> m_appels;
};

TEST_F(Suivi, AddingALargeFileReportsEachChunkAndCanBeStopped) {
  const fs::path gros = m_racine / "gros.bin";
  EcritFichier(gros, std::string(600000, 'g'));  // three chunks
  ASSERT_EQ(nCree(m_racine / "a.zip"), 0);
  DefinitSuivi();
  const std::wstring sGros = W(gros.string());
  ASSERT_EQ(nAjoute(gros, L"gros.bin", {L"Suivi"}), 0) << nErreur();
  const std::vector<stAppel> attendu = {{sGros, 33, 33}, {sGros, 66, 66}, {sGros, 100, 100}};
  EXPECT_EQ(m_appels, attendu);

  // Stopped at its second chunk: the entry is abandoned, the archive whole.
  m_appels.clear();
  DefinitSuivi(2);
  EXPECT_EQ(nAjoute(gros, L"encore.bin", {L"Suivi"}), 106);
  EXPECT_EQ(m_appels.size(), 2u);
  EXPECT_EQ(nNombreEntrees(), 1);
  ASSERT_EQ(nFerme(), 0);
  ASSERT_EQ(nOuvre(m_racine / "a.zip"), 0);
  EXPECT_EQ(sListe(), L"gros.bin");
  EXPECT_EQ(nExtraitUn(L"gros.bin", m_racine / "sortie"), 0);
  EXPECT_EQ(sLitFichier(m_racine / "sortie" / "gros.bin"), std::string(600000, 'g'));
}

TEST_F(Suivi, ExtractingEveryEntryReportsEachOneAndStopsWhenAsked) {
  CreeArchiveABC();
  DefinitSuivi();
  const fs::path copie = m_racine / "copie";
  ASSERT_EQ(nExtraitTout(copie, L"", {L"Suivi"}), 0) << nErreur();
  // Each entry: one block then the end, both at 100 % of its third.
  ASSERT_EQ(m_appels.size(), 6u);
  EXPECT_EQ(m_appels[0], (stAppel{W((copie / "a.txt").string()), 33, 100}));
  EXPECT_EQ(m_appels[3].sFichier, W((copie / "b.txt").string()));
  EXPECT_EQ(m_appels[5], (stAppel{W((copie / "c.txt").string()), 100, 100}));

  // A false answer at the first report ends the extraction with 39, even
  // when an error procedure would skip.
  Hote().DefinitProcedure(L"Passe", [](const std::vector<ARGUMENTPROCEDURE>&) {
    return stREPONSEPROCEDURE{Genre::Entier, 1, {}};
  });
  m_appels.clear();
  DefinitSuivi(1);
  const fs::path arret = m_racine / "arret";
  EXPECT_EQ(nExtraitTout(arret, L"Passe", {L"Suivi"}), 39);
  EXPECT_EQ(nErreur(), 420169u);
  EXPECT_EQ(m_appels.size(), 1u);
  EXPECT_FALSE(fs::exists(arret / "b.txt"));
}

TEST_F(Suivi, UnknownProcedureIsAsNoneAndAGaugeFollowsTheWork) {
  CreeArchiveABC();
  EXPECT_EQ(nExtraitTout(m_racine / "c1", L"Absente", {L"Absente"}), 0) << nErreur();
  EXPECT_TRUE(fs::exists(m_racine / "c1" / "c.txt"));

  zvvm::CJaugeHote jauge;
  ASSERT_EQ(nExtraitTout(m_racine / "c2", L"", {L"", &jauge}), 0) << nErreur();
  EXPECT_EQ(jauge.nMinimum, 0);
  EXPECT_EQ(jauge.nMaximum, 100);
  ASSERT_FALSE(jauge.positions.empty());
  EXPECT_EQ(jauge.positions.front(), 0);
  EXPECT_EQ(jauge.positions.back(), 100);
  EXPECT_TRUE(std::is_sorted(jauge.positions.begin(), jauge.positions.end()));
  EXPECT_EQ(jauge.nFermetures, 1);
  EXPECT_EQ(Hote().nProceduresVivantes(), 0);
}

TEST_F(Suivi, ExtractingOneEntryAndDeletingAListReport) {
  CreeArchiveABC();
  DefinitSuivi();
  EXPECT_EQ(nExtraitUn(L"b.txt", m_racine / "un", {L"Suivi"}), 0);
  EXPECT_EQ(m_appels.back(), (stAppel{L"b.txt", 100, 100}));

  m_appels.clear();
  DefinitSuivi(2);
  EXPECT_EQ(nSupprimeListe(L"a.txt\r\nb.txt\r\nc.txt", {L"Suivi"}), 39);
  EXPECT_EQ(m_appels.size(), 2u);
  EXPECT_EQ(m_appels[0].sFichier, L"a.txt");
  EXPECT_EQ(sListe(), L"c.txt");
}

// The error procedure meets an entry whose destination cannot be written:
// a folder stands where b.txt goes (this fails for every user, root too).
TEST_F(Suivi, ErrorProcedureRetriesSkipsOrStops) {
  CreeArchiveABC();
  struct stCas {
    const char* pszCas;
    stREPONSEPROCEDURE stReponse;
    int64_t nResultat;
    bool bC;  // c.txt extracted
  };
  const stCas cas[] = {{"skip", {Genre::Entier, 1, {}}, 0, true},
                       {"stop", {Genre::Entier, 2, {}}, 2, false},
                       {"text", {Genre::Texte, 0, L"oui"}, 2, false}};
  for (const stCas& c : cas) {
    const fs::path dest = m_racine / c.pszCas;
    fs::create_directories(dest / "b.txt" / "dedans");
    std::vector<std::pair<int64_t, std::wstring>> demandes;
    Hote().DefinitProcedure(L"Erreur", [&](const std::vector<ARGUMENTPROCEDURE>& a) {
      demandes.emplace_back(std::get<int64_t>(a.at(0)), std::get<std::wstring>(a.at(1)));
      return c.stReponse;
    });
    EXPECT_EQ(nExtraitTout(dest, L"Erreur", {}), c.nResultat) << c.pszCas;
    EXPECT_EQ(demandes, (std::vector<std::pair<int64_t, std::wstring>>{{2, L"b.txt"}})) << c.pszCas;
    EXPECT_TRUE(fs::exists(dest / "a.txt")) << c.pszCas;
    EXPECT_EQ(fs::exists(dest / "c.txt"), c.bC) << c.pszCas;
  }

  // Retry: the procedure clears the way and asks for the same entry again.
  const fs::path dest = m_racine / "retry";
  fs::create_directories(dest / "b.txt");
  int nDemandes = 0;
  Hote().DefinitProcedure(L"Erreur", [&](const std::vector<ARGUMENTPROCEDURE>&) {
    ++nDemandes;
    fs::remove(dest / "b.txt");
    return stREPONSEPROCEDURE{Genre::Entier, 0, {}};
  });
  EXPECT_EQ(nExtraitTout(dest, L"Erreur", {}), 0) << nErreur();
  EXPECT_EQ(nDemandes, 1);
  EXPECT_EQ(sLitFichier(dest / "b.txt"), "contenu de b.txt");
}

}  // namespace
