// A program using tar, compressed tar and RAR archives through the archive
// component, every call through its stubs as the virtual machine makes it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/formats/rar4_fabrique_test.h"
#include "base/value/any.h"
#include "vm/host/archive_calls.h"

namespace {

namespace fs = std::filesystem;
using zvhost::Arbre;
using zvhost::EcritArbreGenere;
using zvhost::EcritFichier;
using zvhost::sLitFichier;
using zvhost::W;

constexpr int32_t kSupprime = 23;
constexpr int32_t kMotDePasse = 28;
constexpr int32_t kNiveau = 29;
constexpr int32_t kDecoupe = 8;
constexpr int32_t kRenomme = 4;
constexpr int32_t kAjoute = 1;
constexpr int32_t kExtraitUn = 11;
constexpr int32_t kFerme = 13;
constexpr int32_t kNombreFichiers = 18;
constexpr int32_t kNombreVolumes = 19;
constexpr int32_t kOptionMemoire = 32;

class ProgrammeTarRar : public ::testing::Test, protected zvhost::CProgrammeArchive {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvtarXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    std::string sErreur;
    ASSERT_TRUE(bDemarre(sErreur)) << sErreur;
  }
  void TearDown() override { fs::remove_all(m_dossier); }

  // The bytes an extraction into memory gives.
  std::string sMemoire(const std::wstring& sNom) {
    const wchar_t* pszNom = sNom.c_str();
    int32_t nOption = kOptionMemoire;
    return Appel(kExtraitUn, 4, {&pszNom, &nOption}).sOctets;
  }
  int64_t nAppelTexte(int32_t nFonction, int nSurcharge, const std::wstring& s) {
    const wchar_t* psz = s.c_str();
    return nAppel(nFonction, nSurcharge, {&psz});
  }

  fs::path m_dossier;
};

TEST_F(ProgrammeTarRar, TarAndCompressedTarTakeATreeAListAndAValueAndComeBackWhole) {
  const fs::path source = m_dossier / "source";
  const std::map<std::string, std::string> arbre = EcritArbreGenere(source);
  EcritFichier(m_dossier / "l1.txt", "premier");
  EcritFichier(m_dossier / "l2.txt", "second");
  for (const char* pszNom : {"t.tar", "t.tar.gz"}) {
    SCOPED_TRACE(pszNom);
    const fs::path archive = m_dossier / pszNom;
    ASSERT_EQ(nCree(archive), 0) << nErreur();
    ASSERT_EQ(nAjouteRepertoire(source, source), 0) << nErreur();
    ASSERT_EQ(nAjouteListe(W((m_dossier / "l1.txt").string()) + L"\r\n" + W((m_dossier / "l2.txt").string()), {}), 0)
        << nErreur();
    constexpr uint16_t kTypeBinaire = 28;
    CAny clValeur;
    clValeur.ChangeType(kTypeBinaire);
    clValeur.Noyau().vSetDonneeTaille("\x01\x00valeur", 8);
    const wchar_t* pszValeur = L"valeur.bin";
    int32_t nOption = kOptionMemoire;
    ASSERT_EQ(nAppel(kAjoute, 7, {&clValeur, &nOption, &pszValeur}), 0) << nErreur();

    // What tar does not do answers 34 and changes nothing.
    EXPECT_EQ(nAppelTexte(kSupprime, 0, L"l1.txt"), 34);
    EXPECT_EQ(nAppelTexte(kMotDePasse, 0, L"secret"), 34);
    int32_t nNiveau = 3;
    EXPECT_EQ(nAppel(kNiveau, 0, {&nNiveau}), 34);
    const std::wstring sCible = W((m_dossier / "v" / "s.tar").string());
    const wchar_t* pszCible = sCible.c_str();
    int64_t llTaille = 307200;
    EXPECT_EQ(nAppel(kDecoupe, 1, {&pszCible, &llTaille}), 34);

    const std::wstring sAncien = L"l2.txt", sNouveau = L"renomme.txt";
    const wchar_t* pszAncien = sAncien.c_str();
    const wchar_t* pszNouveau = sNouveau.c_str();
    ASSERT_EQ(nAppel(kRenomme, 1, {&pszAncien, &pszNouveau}), 0) << nErreur();
    ASSERT_EQ(nFerme(), 0);

    // Reopened by another run of the program: listed and read back.
    ASSERT_EQ(nOuvre(archive), 0) << nErreur();
    const std::wstring sListe = this->sListe();
    EXPECT_NE(sListe.find(L"renomme.txt"), std::wstring::npos);
    EXPECT_EQ(sListe.find(L"l2.txt"), std::wstring::npos);
    EXPECT_EQ(sMemoire(L"valeur.bin"), std::string("\x01\x00valeur", 8));
    EXPECT_EQ(nExtraitUn(L"l1.txt", m_dossier / "un"), 0) << nErreur();
    EXPECT_EQ(sLitFichier(m_dossier / "un" / "l1.txt"), "premier");
    const fs::path copie = m_dossier / (std::string("copie_") + pszNom);
    ASSERT_EQ(nExtraitTout(copie), 0) << nErreur();
    std::map<std::string, std::string> attendu = arbre;
    attendu["l1.txt"] = "premier";
    attendu["renomme.txt"] = "second";
    attendu["valeur.bin"] = std::string("\x01\x00valeur", 8);
    EXPECT_EQ(Arbre(copie), attendu);
    ASSERT_EQ(nFerme(), 0);
  }
  // Other tools read both as they are.
  if (std::system("command -v tar >/dev/null 2>&1") != 0) {
    ADD_FAILURE() << "tar is missing";
  } else {
    EXPECT_EQ(std::system(("tar -tf " + (m_dossier / "t.tar").string() + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("tar -tzf " + (m_dossier / "t.tar.gz").string() + " >/dev/null").c_str()), 0);
  }
}

TEST_F(ProgrammeTarRar, ClosingACompressedTarMovesTheGaugeOverItsCompression) {
  const fs::path archive = m_dossier / "g.tar.gz";
  EcritFichier(m_dossier / "gros.bin", std::string(3000000, 'g'));
  ASSERT_EQ(nCree(archive), 0);
  ASSERT_EQ(nAjoute(m_dossier / "gros.bin", L"gros.bin"), 0);
  zvvm::CJaugeHote jauge;
  IJaugeExec* pclJauge = &jauge;
  ASSERT_EQ(nAppel(kFerme, 1, {pclJauge}), 0) << nErreur();
  ASSERT_FALSE(jauge.positions.empty());
  EXPECT_EQ(jauge.positions.back(), 100);
  EXPECT_TRUE(std::is_sorted(jauge.positions.begin(), jauge.positions.end()));
  EXPECT_GT(jauge.positions.size(), 2u);
  ASSERT_EQ(nOuvre(archive), 0);
  EXPECT_EQ(sMemoire(L"gros.bin"), std::string(3000000, 'g'));
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(ProgrammeTarRar, RarArchivesAreListedExtractedAndCounted) {
  const std::vector<rar_test::stFichier> fichiers = {
      {"a.txt", "alpha"}, {"doc", "", true}, {"doc\\b.bin", std::string(90000, 'b')}, {"c.txt", "gamma"}};
  const std::vector<std::string> volumes = rar_test::Volumes(fichiers, 40000);
  ASSERT_EQ(volumes.size(), 3u);
  const std::vector<std::string> noms = {"r.rar", "r.r00", "r.r01"};
  for (size_t i = 0; i < noms.size(); ++i) EcritFichier(m_dossier / noms[i], volumes[i]);

  ASSERT_EQ(nOuvre(m_dossier / "r.rar"), 0) << nErreur();
  EXPECT_EQ(sListe(), L"a.txt\r\ndoc/\r\ndoc/b.bin\r\nc.txt");
  EXPECT_EQ(nAppel(kNombreVolumes, 0), 3);
  EXPECT_EQ(nAppel(kNombreFichiers, 0), 3);
  EXPECT_EQ(sMemoire(L"doc/b.bin"), std::string(90000, 'b'));
  EXPECT_EQ(nExtraitUn(L"c.txt", m_dossier / "un"), 0) << nErreur();
  EXPECT_EQ(sLitFichier(m_dossier / "un" / "c.txt"), "gamma");
  ASSERT_EQ(nExtraitTout(m_dossier / "tout"), 0) << nErreur();
  EXPECT_EQ(Arbre(m_dossier / "tout"),
            (std::map<std::string, std::string>{
                {"a.txt", "alpha"}, {"doc/b.bin", std::string(90000, 'b')}, {"c.txt", "gamma"}}));
  // Read only: a change answers 31, and so does creating one.
  EXPECT_EQ(nAppelTexte(kSupprime, 0, L"a.txt"), 31);
  ASSERT_EQ(nFerme(), 0);
  EcritFichier(m_dossier / "existe.rar", "garde");
  EXPECT_EQ(nCree(m_dossier / "existe.rar"), 31);
  EXPECT_EQ(sLitFichier(m_dossier / "existe.rar"), "garde");
}

}  // namespace
