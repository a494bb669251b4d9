// A program using zip archives through the archive component, as the
// virtual machine runs it: every call goes through the component's stubs.
// Every built function is also checked with its defaults, on an open
// archive, on a missing entry and on a name no archive is open under.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/value/any.h"
#include "vm/host/archive_calls.h"

namespace {

namespace fs = std::filesystem;
using zvhost::Arbre;
using zvhost::EcritArbreGenere;
using zvhost::EcritFichier;
using zvhost::sLitFichier;
using zvhost::W;

constexpr uint32_t kNonOuverte = 420141;

// Another tool's test of an archive; that tool missing fails the check
// rather than letting it pass unseen.
::testing::AssertionResult bUnzipTeste(const fs::path& archive) {
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
    return ::testing::AssertionFailure() << "unzip is missing (scripts/install-deps.sh installs it)";
  }
  if (std::system(("unzip -tq " + archive.string() + " >/dev/null").c_str()) != 0) {
    return ::testing::AssertionFailure() << "unzip -t finds faults in " << archive;
  }
  return ::testing::AssertionSuccess();
}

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

  // A new archive holding a.txt (4 bytes) and dir/b.txt (2 bytes), open.
  void CreeArchive() {
    EcritFichier(m_dossier / "a.txt", "aaaa");
    EcritFichier(m_dossier / "b.txt", "bb");
    fs::remove(m_dossier / "t.zip");
    ASSERT_EQ(nCree(m_dossier / "t.zip"), 0);
    ASSERT_EQ(nAjoute(m_dossier / "a.txt", L"a.txt"), 0);
    ASSERT_EQ(nAjoute(m_dossier / "b.txt", L"dir/b.txt"), 0);
  }
  std::wstring Chemin(const std::string& sNom) const { return W((m_dossier / sNom).string()); }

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
  EXPECT_TRUE(bUnzipTeste(archive));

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
  // Refused with its own code, not taken for a damaged archive.
  EXPECT_EQ(nExtraitTout(sortie), 42);
  EXPECT_EQ(nErreur(), 420172u);
  EXPECT_FALSE(fs::exists(m_dossier / "a/evade.txt"));
  EXPECT_FALSE(fs::exists(m_dossier / "evade.txt"));
  EXPECT_EQ(nExtraitUn(L"../../evade.txt", sortie), 42);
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

// Expected text results: exact, or a prefix when the text ends with "*".
bool bTexteAttendu(const std::wstring& s, const wchar_t* pszAttendu) {
  const std::wstring sAttendu = pszAttendu;
  if (!sAttendu.empty() && sAttendu.back() == L'*') return s.rfind(sAttendu.substr(0, sAttendu.size() - 1), 0) == 0;
  return s == sAttendu;
}

TEST_F(Programme, EveryFunctionAgainstATableOfCases) {
  const std::wstring sDestination = Chemin("sortie"), sSource = Chemin("a.txt"), sRepertoire = Chemin("arbre");
  const std::wstring sListe = Chemin("a.txt") + L"\tlistee.txt", sListeAbsente = Chemin("absent.txt");
  const std::wstring sAutre = Chemin("autre.zip"), sExe = Chemin("auto.exe"), sDernierAjout = Chemin("b.txt");
  EcritFichier(m_dossier / "arbre/c.txt", "c");
  const wchar_t *pszA = L"a.txt", *pszB = L"dir/b.txt", *pszNomB = L"b.txt", *pszAbsente = L"absente.txt",
                *pszDir = L"dir", *pszNouveau = L"c.txt", *pszMotDePasse = L"x", *pszNoms = L"a.txt\r\ndir/b.txt";
  const wchar_t *pszDestination = sDestination.c_str(), *pszSource = sSource.c_str(),
                *pszRepertoire = sRepertoire.c_str(), *pszListe = sListe.c_str(),
                *pszListeAbsente = sListeAbsente.c_str(), *pszAutre = sAutre.c_str(), *pszExe = sExe.c_str();
  int32_t n2 = 2, n9 = 9;
  struct stCas {
    int32_t nFonction;
    int nSurcharge;
    std::vector<void*> arguments;
    // On the open archive: an integer result, or a text when pszTexte is
    // given; the error raised (0: none).
    int64_t nResultat;
    const wchar_t* pszTexte;
    uint32_t nErreur;
    // Under a name no archive is open under.
    int64_t nInconnue;
    uint32_t nErreurInconnue;
  };
  const stCas cas[] = {
      {1, 0, {&pszSource}, 0, nullptr, 0, 105, kNonOuverte},  // mode 2 by default
      {1, 0, {&pszListeAbsente}, 1, nullptr, 420101, 105, kNonOuverte},
      {2, 0, {&pszListe}, 0, nullptr, 0, 105, kNonOuverte},  // options 15
      {2, 0, {&pszListeAbsente}, 1, nullptr, 420101, 105, kNonOuverte},
      {3, 0, {&pszRepertoire}, 0, nullptr, 0, 105, kNonOuverte},  // recursive, mode 2
      {3, 0, {&pszListeAbsente}, 1, nullptr, 420101, 105, kNonOuverte},
      {4, 1, {&pszA, &pszNouveau}, 0, nullptr, 0, 105, kNonOuverte},
      {4, 1, {&pszAbsente, &pszNouveau}, 1, nullptr, 420101, 105, kNonOuverte},
      {5, 0, {&pszB}, 2, nullptr, 0, -1, kNonOuverte},
      {5, 0, {&pszNomB}, -1, nullptr, 0, -1, kNonOuverte},  // exact by default; none found is no error
      {6, 0, {&pszAutre}, 104, nullptr, 420142, 0, 0},
      {7, 0, {&pszExe}, 5, nullptr, 420105, 105, kNonOuverte},
      {9, 0, {}, 0, nullptr, 0, 0, kNonOuverte},
      {10, 0, {&n2}, 0, L"dir/b.txt", 0, 0, kNonOuverte},  // the whole name
      {10, 0, {&n9}, 0, L"", 0, 0, kNonOuverte},
      {11, 1, {&pszA, &pszDestination}, 0, nullptr, 0, 105, kNonOuverte},
      {11, 1, {&pszAbsente, &pszDestination}, 1, nullptr, 420101, 105, kNonOuverte},
      {12, 5, {&pszDestination}, 0, nullptr, 0, 105, kNonOuverte},
      {13, 0, {}, 0, nullptr, 0, 105, kNonOuverte},
      {14, 0, {}, 0, sDernierAjout.c_str(), 0, 0, kNonOuverte},  // the last file added
      {15, 0, {&pszA}, 0, L"a.txt\t4\t*", 0, 0, kNonOuverte},
      {15, 0, {&pszAbsente}, 0, L"", 420101, 0, kNonOuverte},
      {16, 0, {}, 0, L"a.txt\r\ndir/b.txt", 0, 0, kNonOuverte},
      {18, 0, {}, 2, nullptr, 0, 0, kNonOuverte},
      {19, 0, {}, 1, nullptr, 0, 0, kNonOuverte},
      {21, 0, {&pszAutre}, 104, nullptr, 420142, 0, 0},
      {23, 0, {&pszA}, 0, nullptr, 0, 105, kNonOuverte},
      {23, 0, {&pszAbsente}, 5, nullptr, 420105, 105, kNonOuverte},
      {24, 0, {&pszNoms}, 0, nullptr, 0, 105, kNonOuverte},
      {24, 0, {&pszAbsente}, 4, nullptr, 420104, 105, kNonOuverte},
      {25, 0, {}, 0, nullptr, 0, 105, kNonOuverte},
      {26, 0, {}, 6, nullptr, 0, 0, kNonOuverte},  // original sizes
      {27, 0, {&pszA}, 4, nullptr, 0, -1, kNonOuverte},
      {27, 0, {&pszAbsente}, -1, nullptr, 420101, -1, kNonOuverte},
      {28, 0, {&pszMotDePasse}, 0, nullptr, 0, 105, kNonOuverte},
      {29, 0, {&n9}, 0, nullptr, 0, 105, kNonOuverte},
      {30, 0, {}, 1, nullptr, 0, 0, 0},
      {31, 5, {&pszNoms, &pszDestination}, 0, nullptr, 0, 105, kNonOuverte},
      {31, 5, {&pszAbsente, &pszDestination}, 1, nullptr, 420101, 105, kNonOuverte},
      {32, 0, {&pszAutre}, 104, nullptr, 420142, 0, 0},
      {44, 1, {&pszDir, &pszDestination}, 0, nullptr, 0, 105, kNonOuverte},
      {45, 0, {}, 0, L"", 0, 0, kNonOuverte},
      {49, 0, {}, 0, nullptr, 0, 105, kNonOuverte},
      {50, 0, {}, 0, nullptr, 0, 105, kNonOuverte},
  };
  for (const stCas& c : cas) {
    const std::string sCas = "function " + std::to_string(c.nFonction) + " overload " + std::to_string(c.nSurcharge);
    CreeArchive();
    const zvvm::stRESULTAT st = Appel(c.nFonction, c.nSurcharge, c.arguments);
    if (c.pszTexte != nullptr) {
      EXPECT_TRUE(bTexteAttendu(st.sTexte, c.pszTexte)) << sCas << ": " << std::string(st.sTexte.begin(), st.sTexte.end());
    } else {
      EXPECT_EQ(st.nEntier, c.nResultat) << sCas;
    }
    EXPECT_EQ(nErreur(), c.nErreur) << sCas;
    nFerme();

    SetNom(L"inconnue");
    const zvvm::stRESULTAT stInconnue = Appel(c.nFonction, c.nSurcharge, c.arguments);
    if (c.pszTexte != nullptr) {
      EXPECT_EQ(stInconnue.sTexte, L"") << sCas;
    } else {
      EXPECT_EQ(stInconnue.nEntier, c.nInconnue) << sCas;
    }
    EXPECT_EQ(nErreur(), c.nErreurInconnue) << sCas;
    nFerme();  // what a creation or opening under that name left open
    SetNom(L"prog");
    fs::remove_all(m_dossier / "sortie");
    fs::remove(m_dossier / "autre.zip");
  }
}

TEST_F(Programme, MemoryAdditionTakesTheBytesOfTheValue) {
  CreeArchive();
  constexpr uint16_t kTypeBinaire = 28;
  CAny clValeur;
  clValeur.ChangeType(kTypeBinaire);
  clValeur.Noyau().vSetDonneeTaille("\x01\x00\x02octets", 9);
  const wchar_t* pszNom = L"memoire/m.bin";
  int32_t nOption = 32;
  EXPECT_EQ(nAppel(1, 7, {&clValeur, &nOption, &pszNom}), 0) << nErreur();
  int32_t nAutre = 0;
  EXPECT_EQ(nAppel(1, 7, {&clValeur, &nAutre, &pszNom}), 111);
  EXPECT_EQ(nErreur(), 420155u);
  ASSERT_EQ(nFerme(), 0);
  ASSERT_EQ(nOuvre(m_dossier / "t.zip"), 0);
  const fs::path sortie = m_dossier / "sortie";
  EXPECT_EQ(nExtraitUn(L"memoire/m.bin", sortie), 0);
  EXPECT_EQ(sLitFichier(sortie / "memoire/m.bin"), std::string("\x01\x00\x02octets", 9));
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, ATreeAndAListGoInABatchHoldsOffOtherChangesASelectionComesOut) {
  const fs::path source = m_dossier / "source";
  const std::map<std::string, std::string> arbre = EcritArbreGenere(source);
  fs::create_directories(source / "vide");
  const fs::path archive = m_dossier / "arbre.zip";
  ASSERT_EQ(nCree(archive), 0);
  ASSERT_EQ(nAjouteRepertoire(source, source), 0) << nErreur();
  EcritFichier(m_dossier / "x.txt", "x");
  EcritFichier(m_dossier / "y.txt", "yy");
  ASSERT_EQ(nAjouteListe(Chemin("x.txt") + L"\tliste/x.txt\r\n" + Chemin("y.txt") + L"\tliste/y.txt"), 0);
  EXPECT_EQ(nAjouteListe(Chemin("x.txt") + L"\tliste/x.txt"), 7);
  EXPECT_EQ(nErreur(), 420107u);

  // Inside a batch single additions go in; deletions, lists and a second
  // batch are refused; queries answer nothing and report the batch.
  ASSERT_EQ(nAppel(49, 0), 0);
  EXPECT_EQ(nAppel(49, 0), 40);
  EXPECT_EQ(nErreur(), 420170u);
  EXPECT_EQ(nAjoute(m_dossier / "x.txt", L"lot/x.txt"), 0);
  EXPECT_EQ(nSupprime(L"lisezmoi.txt"), 40);
  EXPECT_EQ(nAjouteListe(Chemin("y.txt") + L"\tlot/y.txt"), 40);
  EXPECT_EQ(nAppel(18, 0), 0);
  EXPECT_EQ(nErreur(), 420170u);
  EXPECT_EQ(nAppel(50, 0), 0);
  EXPECT_EQ(nAppel(18, 0), static_cast<int64_t>(arbre.size()) + 3);
  ASSERT_EQ(nFerme(), 0);
  EXPECT_TRUE(bUnzipTeste(archive));

  ASSERT_EQ(nOuvre(archive), 0);
  EXPECT_EQ(nNombreEntrees(), static_cast<int64_t>(arbre.size()) + 3);
  // Folders without a file of their own are entries too.
  const std::wstring sNoms = sListe();
  for (const wchar_t* psz : {L"\r\nvide/", L"\r\ncode/a/"}) EXPECT_NE(sNoms.find(psz), std::wstring::npos);
  const fs::path tout = m_dossier / "tout";
  ASSERT_EQ(nExtraitTout(tout), 0);
  std::map<std::string, std::string> attendu = arbre;
  attendu["liste/x.txt"] = "x";
  attendu["liste/y.txt"] = "yy";
  attendu["lot/x.txt"] = "x";
  EXPECT_EQ(Arbre(tout), attendu);
  EXPECT_TRUE(fs::is_directory(tout / "vide"));

  const fs::path selection = m_dossier / "selection";
  ASSERT_EQ(nExtraitSelection(L"doc", selection), 0);
  std::map<std::string, std::string> sousDoc;
  for (const auto& [sNom, s] : arbre) {
    if (sNom.rfind("doc/", 0) == 0) sousDoc[sNom] = s;
  }
  EXPECT_EQ(Arbre(selection), sousDoc);
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, PasswordsSearchOpeningThatCreatesAndVolumeSizesGiveTheirCodes) {
  // Opening a missing archive creates it without the creation's options: a
  // text is compressed.
  const fs::path neuve = m_dossier / "neuve.zip";
  ASSERT_EQ(nOuvre(neuve), 0);
  std::string sTexte;
  for (int i = 0; sTexte.size() < 100000; ++i) sTexte += "ligne " + std::to_string(i % 50) + "\n";
  sTexte.resize(100000);
  EcritFichier(m_dossier / "texte.txt", sTexte);
  ASSERT_EQ(nAjoute(m_dossier / "texte.txt", L"texte.txt"), 0);
  ASSERT_EQ(nFerme(), 0);
  EXPECT_LT(fs::file_size(neuve), 10000u);

  CreeArchive();
  struct stCas {
    std::wstring sMotDePasse;
    int64_t nCode;
    uint32_t nErreur;
  };
  const std::wstring s255(255, L'm');
  const stCas cas[] = {{s255, 0, 0},
                       {std::wstring(256, L'm'), 21, 420133},
                       {std::wstring(L"a") + static_cast<wchar_t>(-5) + L"b", 21, 420133},
                       {L"", 0, 0}};
  for (const stCas& c : cas) {
    const wchar_t* psz = c.sMotDePasse.c_str();
    EXPECT_EQ(nAppel(28, 0, {&psz}), c.nCode) << c.sMotDePasse.size();
    EXPECT_EQ(nErreur(), c.nErreur) << c.sMotDePasse.size();
  }
  // A refused password leaves the one before it in use.
  const wchar_t* psz255 = s255.c_str();
  ASSERT_EQ(nAppel(28, 0, {&psz255}), 0);
  const std::wstring sRefuse(300, L'x');
  const wchar_t* pszRefuse = sRefuse.c_str();
  ASSERT_EQ(nAppel(28, 0, {&pszRefuse}), 21);
  ASSERT_EQ(nAjoute(m_dossier / "a.txt", L"protege.txt"), 0);
  ASSERT_EQ(nFerme(), 0);
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
    ADD_FAILURE() << "unzip is missing (scripts/install-deps.sh installs it)";
  } else {
    const std::string sCommande = "unzip -p -P " + std::string(255, 'm') + " " + (m_dossier / "t.zip").string() +
                                  " protege.txt > " + (m_dossier / "lu.txt").string() + " 2>/dev/null";
    EXPECT_EQ(std::system(sCommande.c_str()), 0);
    EXPECT_EQ(sLitFichier(m_dossier / "lu.txt"), "aaaa");
  }

  // Search: case ignored, a first number of 0 is 1, none found is -1
  // without an error.
  ASSERT_EQ(nOuvre(m_dossier / "t.zip"), 0);
  struct stRecherche {
    std::wstring sTexte;
    int32_t bExact;
    int32_t nDebut;
    int64_t nTrouve;
  };
  const stRecherche recherches[] = {{L"B.TXT", 0, 1, 2}, {L"DIR/B.TXT", 1, 0, 2}, {L"TXT", 0, 0, 1},
                                    {L"TXT", 0, 2, 2},   {L"TXT", 0, 4, -1},    {L"zzz", 0, 1, -1}};
  for (const stRecherche& r : recherches) {
    const wchar_t* psz = r.sTexte.c_str();
    EXPECT_EQ(nAppel(5, 2, {&psz, const_cast<int32_t*>(&r.bExact), const_cast<int32_t*>(&r.nDebut)}), r.nTrouve)
        << std::string(r.sTexte.begin(), r.sTexte.end()) << " " << r.nDebut;
    EXPECT_EQ(nErreur(), 0u);
  }

  // Volume counts: 2^32 bytes and more do not fit the records.
  int64_t llTaille = int64_t{1} << 32;
  EXPECT_EQ(nAppel(20, 1, {&llTaille}), 0);
  EXPECT_EQ(nErreur(), 420151u);
  llTaille = 307200;
  EXPECT_EQ(nAppel(20, 1, {&llTaille}), 1);
  EXPECT_EQ(nErreur(), 0u);
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, AFolderOfSeventyThousandFilesInOneCall) {
  const fs::path source = m_dossier / "beaucoup";
  constexpr int kNombre = 70000;
  for (int i = 0; i < kNombre; ++i) {
    const fs::path f = source / ("d" + std::to_string(i / 1000)) / ("f" + std::to_string(i));
    if (i % 1000 == 0) fs::create_directories(f.parent_path());
    std::FILE* p = std::fopen(f.c_str(), "wb");
    ASSERT_NE(p, nullptr);
    std::fputs(std::to_string(i).c_str(), p);
    std::fclose(p);
  }
  const fs::path archive = m_dossier / "beaucoup.zip";
  ASSERT_EQ(nCree(archive), 0);
  ASSERT_EQ(nAjouteRepertoire(source, m_dossier), 0) << nErreur();
  ASSERT_EQ(nFerme(), 0);
  EXPECT_TRUE(bUnzipTeste(archive));
  const std::string sCommande = "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]);"
                                " n=[i for i in z.infolist() if not i.is_dir()];"
                                " sys.exit(0 if len(n)==70000 and z.testzip() is None else 1)\" " +
                                archive.string();
  EXPECT_EQ(std::system(sCommande.c_str()), 0);
  ASSERT_EQ(nOuvre(archive), 0);
  EXPECT_EQ(nNombreEntrees(), kNombre);  // folders holding files are no entries of their own
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, OwnFormatArchiveOfATreeWithProtectedEntries) {
  const fs::path source = m_dossier / "source";
  const std::map<std::string, std::string> attendu = EcritArbreGenere(source);
  // An extension no other kind claims gives the own format.
  const fs::path archive = m_dossier / "x.zvz";
  ASSERT_EQ(nCree(archive), 0) << nErreur();
  for (const auto& [sRelatif, s] : attendu) ASSERT_EQ(nAjoute(source / sRelatif, W(sRelatif)), 0) << sRelatif;
  const std::wstring sMotDePasse = L"secret";
  const wchar_t* pszMotDePasse = sMotDePasse.c_str();
  ASSERT_EQ(nAppel(28, 0, {&pszMotDePasse}), 0);
  EcritFichier(m_dossier / "prive.txt", "prive");
  ASSERT_EQ(nAjoute(m_dossier / "prive.txt", L"prive.txt"), 0);
  ASSERT_EQ(nFerme(), 0);
  EXPECT_EQ(sLitFichier(archive).substr(0, 8), std::string("ZVZIP10\0", 8));

  ASSERT_EQ(nOuvre(archive), 0) << nErreur();
  EXPECT_EQ(nNombreEntrees(), static_cast<int64_t>(attendu.size()) + 1);
  // Without the password the protected entry is refused; the others come.
  EXPECT_EQ(nExtraitUn(L"prive.txt", m_dossier / "p1"), 21);
  EXPECT_EQ(nErreur(), 420133u);
  const std::wstring sPremier = W(attendu.begin()->first);
  ASSERT_EQ(nExtraitUn(sPremier, m_dossier / "p1"), 0);
  ASSERT_EQ(nAppel(28, 0, {&pszMotDePasse}), 0);
  ASSERT_EQ(nExtraitUn(L"prive.txt", m_dossier / "p2"), 0);
  EXPECT_EQ(sLitFichier(m_dossier / "p2" / "prive.txt"), "prive");
  ASSERT_EQ(nFerme(), 0);

  ASSERT_EQ(nOuvre(archive), 0);
  const std::wstring sSupprime = L"prive.txt";
  const wchar_t* pszSupprime = sSupprime.c_str();
  EXPECT_EQ(nAppel(23, 0, {&pszSupprime}), 0);
  const fs::path copie = m_dossier / "copie";
  ASSERT_EQ(nExtraitTout(copie), 0) << nErreur();
  EXPECT_EQ(Arbre(copie), attendu);
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, OwnFormatArchiveSplitAndRebuilt) {
  const fs::path source = m_dossier / "source";
  std::map<std::string, std::string> attendu = EcritArbreGenere(source);
  // Enough data for three volumes of the smallest size.
  for (int i = 0; i < 3; ++i) {
    std::string s(250000, '\0');
    uint32_t n = 77u + static_cast<uint32_t>(i);
    for (char& c : s) c = static_cast<char>((n = n * 1103515245u + 12345u) >> 16);
    attendu["gros" + std::to_string(i) + ".bin"] = s;
    EcritFichier(source / ("gros" + std::to_string(i) + ".bin"), s);
  }
  const fs::path archive = m_dossier / "x.zvz";
  ASSERT_EQ(nCree(archive), 0);
  for (const auto& [sRelatif, s] : attendu) ASSERT_EQ(nAjoute(source / sRelatif, W(sRelatif)), 0) << sRelatif;
  const std::wstring sCible = W((m_dossier / "v" / "s.zvz").string());
  const wchar_t* pszCible = sCible.c_str();
  int64_t llTaille = 307200;
  ASSERT_EQ(nAppel(8, 1, {&pszCible, &llTaille}), 0) << nErreur();
  ASSERT_EQ(nFerme(), 0);
  EXPECT_TRUE(fs::exists(m_dossier / "v" / "s.002"));

  ASSERT_EQ(nOuvre(m_dossier / "v" / "s.zvz"), 0) << nErreur();
  EXPECT_EQ(nAppel(9, 0), 1);
  EXPECT_EQ(nAppel(19, 0), 3);

  // A volume gone: the program's procedure is asked with the message; it
  // gives up (4), then puts the volume back and asks to retry.
  fs::rename(m_dossier / "v" / "s.002", m_dossier / "ailleurs");
  std::vector<std::wstring> questions;
  bool bRemet = false;
  Hote().DefinitProcedure(L"Volume", [&](const std::vector<zvvm::ARGUMENTPROCEDURE>& a) {
    questions.push_back(std::get<std::wstring>(a.at(0)));
    if (bRemet) fs::rename(m_dossier / "ailleurs", m_dossier / "v" / "s.002");
    return zvvm::stREPONSEPROCEDURE{zvvm::stREPONSEPROCEDURE::EGenre::Entier, bRemet ? 1 : 0, {}};
  });
  const std::wstring sDestination = W((m_dossier / "parts").string());
  const wchar_t* pszDestination = sDestination.c_str();
  const std::wstring sProcedure = L"Volume";
  const wchar_t* pszProcedure = sProcedure.c_str();
  EXPECT_EQ(nAppel(12, 6, {&pszDestination, &pszProcedure}), 4);
  EXPECT_EQ(nErreur(), 420104u);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find(L"s.002"), std::wstring::npos) << std::string(questions[0].begin(), questions[0].end());
  // Extracting one entry asks the language's own question (on the console
  // here, whose ended input gives up).
  ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
  ::testing::internal::CaptureStderr();
  int nAbandons = 0;
  for (const auto& [sRelatif, s] : attendu) nAbandons += nExtraitUn(W(sRelatif), m_dossier / "une") == 4;
  const std::string sConsole = ::testing::internal::GetCapturedStderr();
  EXPECT_GT(nAbandons, 0);
  EXPECT_NE(sConsole.find("Tamrel \xC2\xA9 Dravik"), std::string::npos) << sConsole;
  EXPECT_NE(sConsole.find("s.002"), std::string::npos) << sConsole;
  bRemet = true;
  fs::remove_all(m_dossier / "parts");
  EXPECT_EQ(nAppel(12, 6, {&pszDestination, &pszProcedure}), 0) << nErreur();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Arbre(m_dossier / "parts"), attendu);
  const std::wstring sJoint = W((m_dossier / "joint.zvz").string());
  const wchar_t* pszJoint = sJoint.c_str();
  ASSERT_EQ(nAppel(22, 0, {&pszJoint}), 0) << nErreur();
  ASSERT_EQ(nFerme(), 0);
  ASSERT_EQ(nOuvre(m_dossier / "joint.zvz"), 0);
  EXPECT_EQ(nAppel(9, 0), 0);
  ASSERT_EQ(nExtraitTout(m_dossier / "copie"), 0) << nErreur();
  EXPECT_EQ(Arbre(m_dossier / "copie"), attendu);
  ASSERT_EQ(nFerme(), 0);
}

TEST_F(Programme, SelfExtractingAnswersFiveAndLeavesNoMessageFileBehind) {
  // The message file goes in the temporary folder: one of this test's own.
  const fs::path temporaire = m_dossier / "tmp";
  fs::create_directories(temporaire);
  const char* pszAvant = std::getenv("TMPDIR");
  const std::string sAvant = pszAvant != nullptr ? pszAvant : "";
  ASSERT_EQ(setenv("TMPDIR", temporaire.c_str(), 1), 0);
  CreeArchive();
  const std::wstring sExe = Chemin("auto.bin");
  const wchar_t* pszExe = sExe.c_str();
  int32_t nOption = 0;
  const std::wstring sTitre = L"titre";
  const wchar_t* pszTitre = sTitre.c_str();
  const std::wstring sVide;
  const wchar_t* pszVide = sVide.c_str();
  EXPECT_EQ(nAppel(7, 3, {&pszExe, &nOption, &pszTitre, &pszVide}), 5);
  EXPECT_EQ(nErreur(), 420105u);
  EXPECT_TRUE(fs::is_empty(temporaire));
  // During a batch: 40, nothing made.
  ASSERT_EQ(nAppel(49, 0), 0);
  EXPECT_EQ(nAppel(7, 3, {&pszExe, &nOption, &pszTitre, &pszVide}), 40);
  ASSERT_EQ(nAppel(50, 0), 0);
  EXPECT_FALSE(fs::exists(m_dossier / "auto.bin"));
  ASSERT_EQ(nFerme(), 0);
  if (sAvant.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", sAvant.c_str(), 1);
  }
}

}  // namespace
