// A program using zip archives through the archive component, as the
// virtual machine runs it: every call goes through the component's stubs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "vm/host/archive_calls.h"

namespace {

namespace fs = std::filesystem;
using zvhost::Arbre;
using zvhost::EcritArbreGenere;
using zvhost::EcritFichier;
using zvhost::sLitFichier;
using zvhost::W;

// The program: one archive name, calls by function number and overload.
class Programme : public ::testing::Test, protected zvhost::CProgrammeArchive {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvprogXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    std::string sErreur;
    ASSERT_TRUE(bDemarre(sErreur)) << sErreur;
  }
  void TearDown() override { fs::remove_all(m_dossier); }

  fs::path m_dossier;
};

TEST_F(Programme, ArchivesATreeListsExtractsAndChangesIt) {
  const fs::path source = m_dossier / "source";
  const std::map<std::string, std::string> attendu = EcritArbreGenere(source);
  ASSERT_EQ(Arbre(source), attendu);

  const fs::path archive = m_dossier / "arbre.zip";
  ASSERT_EQ(nCree(archive), 0) << nErreur();
  for (const auto& [sRelatif, s] : attendu) ASSERT_EQ(nAjoute(source / sRelatif, W(sRelatif)), 0) << sRelatif;
  EXPECT_EQ(nAppel(18, 0), 5);
  ASSERT_EQ(nFerme(), 0);

  // Another program run opens it and lists it.
  ASSERT_EQ(nOuvre(archive), 0) << nErreur();
  std::wstring sAttendue;
  for (const auto& [sRelatif, s] : attendu) sAttendue += (sAttendue.empty() ? L"" : L"\r\n") + W(sRelatif);
  EXPECT_EQ(sListe(), sAttendue);
  const fs::path copie = m_dossier / "copie";
  ASSERT_EQ(nExtraitTout(copie), 0) << nErreur();
  EXPECT_EQ(Arbre(copie), attendu);

  // Add, delete, rename; then read it all back again.
  EcritFichier(m_dossier / "nouveau.txt", "nouveau");
  EXPECT_EQ(nAjoute(m_dossier / "nouveau.txt", L"ajouts\\nouveau.txt"), 0);
  EXPECT_EQ(nAjoute(m_dossier / "nouveau.txt", L"ajouts/nouveau.txt"), 7);
  EXPECT_EQ(nErreur(), 420107u);
  const std::wstring sSupprime = L"doc/rapport.txt";
  const wchar_t* pszSupprime = sSupprime.c_str();
  EXPECT_EQ(nAppel(23, 0, {&pszSupprime}), 0);
  const std::wstring sAncien = L"lisezmoi.txt", sNouveau = L"LISEZMOI.md";
  const wchar_t* pszAncien = sAncien.c_str();
  const wchar_t* pszNouveau = sNouveau.c_str();
  EXPECT_EQ(nAppel(4, 1, {&pszAncien, &pszNouveau}), 0);
  EXPECT_EQ(nAppel(4, 1, {&pszAncien, &pszNouveau}), 1);
  ASSERT_EQ(nFerme(), 0);
  if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("unzip -tq " + archive.string() + " >/dev/null").c_str()), 0);
  }

  ASSERT_EQ(nOuvre(archive), 0);
  std::map<std::string, std::string> apres = attendu;
  apres.erase("doc/rapport.txt");
  apres["LISEZMOI.md"] = apres["lisezmoi.txt"];
  apres.erase("lisezmoi.txt");
  apres["ajouts/nouveau.txt"] = "nouveau";
  const fs::path copie2 = m_dossier / "copie2";
  ASSERT_EQ(nExtraitTout(copie2), 0);
  EXPECT_EQ(Arbre(copie2), apres);
  // One entry into a folder of its own: its stored folders come along.
  EXPECT_EQ(nExtraitUn(L"doc/images/photo.bin", m_dossier / "une"), 0);
  EXPECT_EQ(sLitFichier(m_dossier / "une/doc/images/photo.bin"), attendu.at("doc/images/photo.bin"));
  EXPECT_EQ(nExtraitUn(L"absente", m_dossier / "une"), 1);
  ASSERT_EQ(nFerme(), 0);
  EXPECT_EQ(nFerme(), 105);
}

TEST_F(Programme, ExtractsWithAPassword) {
  const fs::path archive = m_dossier / "secret.zip";
  EcritFichier(m_dossier / "clair.txt", "tout le monde");
  EcritFichier(m_dossier / "secret.txt", "le code est 1234");
  ASSERT_EQ(nCree(archive), 0);
  ASSERT_EQ(nAjoute(m_dossier / "clair.txt", L"clair.txt"), 0);
  ASSERT_EQ(nMotDePasse(L"sésame"), 0);
  ASSERT_EQ(nAjoute(m_dossier / "secret.txt", L"secret.txt"), 0);
  ASSERT_EQ(nFerme(), 0);

  ASSERT_EQ(nOuvre(archive), 0);
  int32_t nIndice = 2;
  const std::wstring sInfo = Appel(15, 1, {&nIndice}).sTexte;
  EXPECT_EQ(sInfo.substr(0, 11), L"secret.txt\t");
  EXPECT_EQ(sInfo.back(), L'+');
  const fs::path sortie = m_dossier / "sortie";
  EXPECT_EQ(nExtraitUn(L"secret.txt", sortie), 21);
  EXPECT_EQ(nErreur(), 420133u);
  EXPECT_FALSE(fs::exists(sortie / "secret.txt"));
  // One wrong password in 256 passes the format's check byte and fails on
  // the CRC instead.
  int64_t nCode = 0;
  for (const wchar_t* psz : {L"faux", L"mauvais", L"autre", L"encore"}) {
    EXPECT_EQ(nMotDePasse(psz), 0);
    nCode = nExtraitTout(sortie);
    if (nCode == 21) break;
    EXPECT_EQ(nCode, 30);
  }
  EXPECT_EQ(nCode, 21);
  EXPECT_EQ(nMotDePasse(L"sésame"), 0);
  EXPECT_EQ(nExtraitTout(sortie), 0);
  EXPECT_EQ(sLitFichier(sortie / "secret.txt"), "le code est 1234");
  EXPECT_EQ(sLitFichier(sortie / "clair.txt"), "tout le monde");
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, EntriesThatClimbOutAreNeverWrittenOutside) {
  const fs::path archive = m_dossier / "piege.zip";
  EcritFichier(m_dossier / "charge.txt", "charge");
  ASSERT_EQ(nCree(archive), 0);
  ASSERT_EQ(nAjoute(m_dossier / "charge.txt", L"../../evade.txt"), 0);
  ASSERT_EQ(nAjoute(m_dossier / "charge.txt", L"bon.txt"), 0);
  ASSERT_EQ(nFerme(), 0);
  ASSERT_EQ(nOuvre(archive), 0);
  const fs::path sortie = m_dossier / "a/b/sortie";
  EXPECT_EQ(nExtraitTout(sortie), 3);
  EXPECT_EQ(nErreur(), 420103u);
  EXPECT_FALSE(fs::exists(m_dossier / "a/evade.txt"));
  EXPECT_FALSE(fs::exists(m_dossier / "evade.txt"));
  EXPECT_EQ(nExtraitUn(L"../../evade.txt", sortie), 3);
  EXPECT_FALSE(fs::exists(m_dossier / "a/evade.txt"));
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, OpeningAndCreatingFailuresAreReported) {
  // Without option 2 a missing file is not created; by default it is.
  const std::wstring sAbsente = W((m_dossier / "absente.zip").string());
  const wchar_t* pszAbsente = sAbsente.c_str();
  int32_t nOptions = 1;
  EXPECT_EQ(nAppel(21, 1, {&pszAbsente, &nOptions}), 1);
  EXPECT_FALSE(fs::exists(m_dossier / "absente.zip"));
  EXPECT_EQ(nOuvre(m_dossier / "absente.zip"), 0);
  EXPECT_EQ(nAppel(18, 0), 0);
  EXPECT_EQ(nFerme(), 0);
  EXPECT_TRUE(fs::exists(m_dossier / "absente.zip"));
  EcritFichier(m_dossier / "pas_un_zip.zip", "bonjour");
  EXPECT_EQ(nOuvre(m_dossier / "pas_un_zip.zip"), 3);
  EXPECT_EQ(nErreur(), 420103u);
  ASSERT_EQ(nCree(m_dossier / "x.zip"), 0);
  EXPECT_EQ(nCree(m_dossier / "y.zip"), 104);
  EXPECT_EQ(nErreur(), 420142u);
  EXPECT_EQ(nFerme(), 0);
  EXPECT_EQ(nCree(m_dossier / "y.rar"), 31);
}

}  // namespace
