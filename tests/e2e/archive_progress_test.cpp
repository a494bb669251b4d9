// A program that follows long archive operations: its progress procedure is
// called while files are archived, extracted and deleted and can stop the
// operation; its error procedure decides what an extraction does after an
// entry fails; a gauge it gives follows the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file/temp_dir_test.h"
#include "base/value/any.h"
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

  // The entry names after the archive was closed and opened again: what
  // its file holds.
  std::wstring sListeRelue() {
    EXPECT_EQ(nFerme(), 0);
    EXPECT_EQ(nOuvre(m_archive), 0);
    return sListe();
  }

  DossierTemporaire m_dossier;
  fs::path m_racine;
  fs::path m_archive;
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

TEST_F(Suivi, DirectoryAddAsksTheFilterForEachFileAndAnUnknownFilterAddsNothing) {
  const fs::path src = m_racine / "src";
  for (const char* p : {"a.txt", "b.log", "sub/c.txt"}) EcritFichier(src / p, p);
  m_archive = m_racine / "filtre.zip";
  ASSERT_EQ(nCree(m_archive), 0);
  std::vector<std::wstring> demandes;
  Hote().DefinitProcedure(L"Filtre", [&](const std::vector<ARGUMENTPROCEDURE>& a) {
    const std::wstring sChemin = std::get<std::wstring>(a.at(0));
    demandes.push_back(sChemin);
    return stREPONSEPROCEDURE{Genre::Booleen, sChemin.ends_with(L".txt") ? 1 : 0, {}};
  });
  DefinitSuivi();
  ASSERT_EQ(nAjouteRepertoire(src, L"Filtre", {L"Suivi"}), 0) << nErreur();
  const std::wstring sSrc = W(src.string()) + L"/";
  EXPECT_EQ(demandes, (std::vector<std::wstring>{sSrc + L"a.txt", sSrc + L"b.log", sSrc + L"sub/c.txt"}));
  // The three files counted first share the gauge; the refused one keeps
  // its share.
  EXPECT_EQ(m_appels, (std::vector<stAppel>{{sSrc + L"a.txt", 33, 100}, {sSrc + L"sub/c.txt", 66, 100}}));
  EXPECT_EQ(sListeRelue(), L"a.txt\r\nsub/c.txt");

  // A filter the program does not define: nothing added, no error; a
  // missing directory is still reported.
  EcritFichier(m_racine / "autre" / "d.txt", "d");
  EXPECT_EQ(nAjouteRepertoire(m_racine / "autre", L"Absent", {L"Suivi"}), 0);
  EXPECT_EQ(nErreur(), 0u);
  EXPECT_EQ(nAjouteRepertoire(m_racine / "nulle-part", L"Absent", {}), 1);
  EXPECT_EQ(sListeRelue(), L"a.txt\r\nsub/c.txt");
  EXPECT_EQ(Hote().nProceduresVivantes(), 0);
}

// A stopped add gives 106: the file under way is abandoned, those before it
// stay and the archive's directory is written.
TEST_F(Suivi, DirectoryAndListAddsReportEachFileAndStopWhenAsked) {
  const fs::path src = m_racine / "src";
  for (const char* p : {"a.txt", "b.txt", "c.txt"}) EcritFichier(src / p, std::string("contenu de ") + p);
  m_archive = m_racine / "arret.zip";
  ASSERT_EQ(nCree(m_archive), 0);
  DefinitSuivi(2);
  EXPECT_EQ(nAjouteRepertoire(src, L"", {L"Suivi"}), 106);
  EXPECT_EQ(nErreur(), 420140u);
  EXPECT_EQ(m_appels.size(), 2u);
  EXPECT_EQ(sListeRelue(), L"a.txt");

  // The list's non-empty lines share the gauge.
  const fs::path autres = m_racine / "autres";
  for (const char* p : {"d.txt", "e.txt", "f.txt"}) EcritFichier(autres / p, p);
  const std::wstring sD = W((autres / "d.txt").string());
  const std::wstring sE = W((autres / "e.txt").string());
  const std::wstring sF = W((autres / "f.txt").string());
  m_appels.clear();
  DefinitSuivi();
  ASSERT_EQ(nAjouteListe(sD + L"\r\n\r\n" + sE + L"\r\n" + sF, {L"Suivi"}), 0) << nErreur();
  EXPECT_EQ(m_appels, (std::vector<stAppel>{{sD, 33, 100}, {sE, 66, 100}, {sF, 100, 100}}));
  ASSERT_EQ(nSupprimeListe(L"d.txt\r\ne.txt\r\nf.txt", {}), 0);

  m_appels.clear();
  DefinitSuivi(2);
  EXPECT_EQ(nAjouteListe(sD + L"\r\n" + sE + L"\r\n" + sF, {L"Suivi"}), 106);
  EXPECT_EQ(m_appels.size(), 2u);
  EXPECT_EQ(sListeRelue(), L"a.txt\r\nd.txt");
  EXPECT_EQ(nExtraitTout(m_racine / "copie"), 0) << nErreur();
  EXPECT_EQ(sLitFichier(m_racine / "copie" / "a.txt"), "contenu de a.txt");
  EXPECT_EQ(sLitFichier(m_racine / "copie" / "d.txt"), "d.txt");

  // A gauge given instead follows the list to its end and is closed.
  zvvm::CJaugeHote jauge;
  ASSERT_EQ(nAjouteListe(sE + L"\r\n" + sF, {L"", &jauge}), 0) << nErreur();
  ASSERT_FALSE(jauge.positions.empty());
  EXPECT_EQ(jauge.positions.back(), 100);
  EXPECT_EQ(jauge.nFermetures, 1);
}

TEST_F(Suivi, MemoryAddReportsItsEntry) {
  ASSERT_EQ(nCree(m_racine / "memoire.zip"), 0);
  DefinitSuivi();
  constexpr uint16_t kTypeBinaire = 28;
  CAny clValeur;
  clValeur.ChangeType(kTypeBinaire);
  clValeur.Noyau().vSetDonneeTaille("octets", 6);
  int32_t nOption = 32;
  const wchar_t* pszNom = L"m/octets.bin";
  const wchar_t* pszSuivi = L"Suivi";
  EXPECT_EQ(nAppel(1, 8, {&clValeur, &nOption, &pszNom, &pszSuivi}), 0) << nErreur();
  EXPECT_EQ(m_appels, (std::vector<stAppel>{{L"m/octets.bin", 100, 100}}));

  DefinitSuivi(0);
  const wchar_t* pszAutre = L"m/arrete.bin";
  EXPECT_EQ(nAppel(1, 8, {&clValeur, &nOption, &pszAutre, &pszSuivi}), 106);
  EXPECT_EQ(sListe(), L"m/octets.bin");
}

// The selection's first procedure is its error procedure, the second its
// progress procedure.
TEST_F(Suivi, SelectionExtractionReportsAndAsksItsErrorProcedure) {
  m_archive = m_racine / "selection.zip";
  ASSERT_EQ(nCree(m_archive), 0);
  for (const char* p : {"doc/a.txt", "autre.txt", "doc/b.txt"}) {
    EcritFichier(m_racine / "src" / p, p);
    ASSERT_EQ(nAjoute(m_racine / "src" / p, W(p)), 0);
  }
  std::vector<std::pair<int64_t, std::wstring>> demandes;
  Hote().DefinitProcedure(L"Erreur", [&](const std::vector<ARGUMENTPROCEDURE>& a) {
    demandes.emplace_back(std::get<int64_t>(a.at(0)), std::get<std::wstring>(a.at(1)));
    return stREPONSEPROCEDURE{Genre::Entier, 1, {}};
  });
  DefinitSuivi();
  const fs::path dest = m_racine / "sortie";
  fs::create_directories(dest / "doc" / "a.txt" / "dedans");
  ASSERT_EQ(nExtraitSelection(L"doc", dest, L"Erreur", {L"Suivi"}), 0) << nErreur();
  EXPECT_EQ(demandes, (std::vector<std::pair<int64_t, std::wstring>>{{2, L"doc/a.txt"}}));
  EXPECT_EQ(sLitFichier(dest / "doc" / "b.txt"), "doc/b.txt");
  EXPECT_FALSE(fs::exists(dest / "autre.txt"));
  ASSERT_FALSE(m_appels.empty());
  EXPECT_EQ(m_appels.back().sFichier, W((dest / "doc" / "b.txt").string()));
  EXPECT_EQ(m_appels.back().nPourcentage, 100);

  // Stopped at its first report: 39, and the error procedure is not asked.
  demandes.clear();
  m_appels.clear();
  DefinitSuivi(1);
  const fs::path arret = m_racine / "arret";
  EXPECT_EQ(nExtraitSelection(L"doc", arret, L"Erreur", {L"Suivi"}), 39);
  EXPECT_EQ(m_appels.size(), 1u);
  EXPECT_TRUE(demandes.empty());
  EXPECT_FALSE(fs::exists(arret / "doc" / "b.txt"));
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

// An entry whose stored bytes were damaged cannot be read: the error
// procedure is asked for it, and skipping it takes the others out whole.
TEST_F(Suivi, ErrorProcedureIsAskedForADamagedEntry) {
  CreeArchiveABC();
  ASSERT_EQ(nFerme(), 0);
  const fs::path archive = m_racine / "abc.zip";
  std::string sOctets = sLitFichier(archive);
  // The local header of b.txt: signature, 26 bytes, then name and extra.
  const size_t nNom = sOctets.find("b.txt");
  ASSERT_NE(nNom, std::string::npos);
  const size_t nEntete = nNom - 30;
  ASSERT_EQ(sOctets.compare(nEntete, 4, "PK\x03\x04"), 0);
  const auto nExtra = static_cast<size_t>(static_cast<unsigned char>(sOctets[nEntete + 28]) |
                                          static_cast<unsigned char>(sOctets[nEntete + 29]) << 8);
  sOctets[nNom + 5 + nExtra] ^= 0x5A;
  EcritFichier(archive, sOctets);

  ASSERT_EQ(nOuvre(archive), 0);
  std::vector<std::pair<int64_t, std::wstring>> demandes;
  Hote().DefinitProcedure(L"Erreur", [&](const std::vector<ARGUMENTPROCEDURE>& a) {
    demandes.emplace_back(std::get<int64_t>(a.at(0)), std::get<std::wstring>(a.at(1)));
    return stREPONSEPROCEDURE{Genre::Entier, 1, {}};
  });
  const fs::path dest = m_racine / "abime";
  EXPECT_EQ(nExtraitTout(dest, L"Erreur", {}), 0) << nErreur();
  ASSERT_EQ(demandes.size(), 1u);
  EXPECT_NE(demandes[0].first, 0);
  EXPECT_EQ(demandes[0].second, L"b.txt");
  EXPECT_EQ(sLitFichier(dest / "a.txt"), "contenu de a.txt");
  EXPECT_EQ(sLitFichier(dest / "c.txt"), "contenu de c.txt");
}

}  // namespace
