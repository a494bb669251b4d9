#include "archive/binding/composante_zip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "archive/base/archive_factice.h"
#include "archive/binding/execution_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/formats/zv_tar.h"
#include "archive/binding/zip_binding.h"
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/slot_position.h"
#include "base/error/xerror.h"

extern const stERRORDEF gstErrorDef[];

namespace {

TEST(ErreursZip, ResultCodesMapToModule42Errors) {
  struct stCas {
    int32_t nCode;
    uint32_t nErreur;
  };
  const stCas cas[] = {{0, 0},          {1, 420101},    {12, 420112},   {13, 420129},   {15, 420149},
                       {17, 420147},    {20, 420137},   {26, 420145},   {28, 420143},   {29, 0},
                       {30, 420154},    {31, 420156},   {39, 420169},   {40, 420170},   {41, 420171},   {42, 420172},   {43, 0},
                       {99, 0},         {100, 420113},  {104, 420142},  {105, 420141},  {108, 420151},
                       {110, 420153},   {111, 420155},  {112, 0},       {999, 0},       {1000, 420119},
                       {1001, 420138},  {1002, 0},      {-1, 0}};
  for (const stCas& c : cas) EXPECT_EQ(nErreurDeCode(c.nCode), c.nErreur) << "code " << c.nCode;
}

TEST(ErreursZip, MessageTextsOfCodesDifferFromTheErrorsRaised) {
  struct stCas {
    int32_t nCode;
    uint32_t nTexte;
  };
  const stCas cas[] = {{1, 28598},  {15, 3718},   {20, 0},      {29, 5172},   {40, 11928}, {104, 28607},
                       {105, 28608}, {108, 28617}, {109, 28617}, {110, 5231}, {111, 28617}, {1000, 28617},
                       {1001, 28617}, {0, 28617}};
  for (const stCas& c : cas) EXPECT_EQ(nTexteDeCode(c.nCode), c.nTexte) << "code " << c.nCode;
}

TEST(ErreursZip, ErrorTableOfModule42) {
  ASSERT_EQ(gstInfoModule.nNbErrorDef, 76);
  EXPECT_EQ(gstInfoModule.nModule, 42);
  const stERRORDEF& stPremiere = gstErrorDef[0];
  EXPECT_EQ(stPremiere.nErreur, 420001u);
  EXPECT_EQ(stPremiere.nEquivalent, 0u);
  const stERRORDEF* pst = nullptr;
  for (int64_t i = 0; i < gstInfoModule.nNbErrorDef; ++i) {
    if (gstErrorDef[i].nErreur == 420164) pst = &gstErrorDef[i];
  }
  ASSERT_NE(pst, nullptr);
  EXPECT_EQ(pst->nMessage, 8057u);
  EXPECT_EQ(pst->nNiveau, 2u | 1u << 16);  // level 2, flags 1
}

TEST(ModesZip, StorageModeGivenAsText) {
  struct stCas {
    const wchar_t* psz;
    int32_t nMode;
    bool bChemin;
  };
  const stCas cas[] = {{L"0", 0, false}, {L"1", 1, false}, {L"2", 2, false}, {L"3", 18, true},
                       {L"12", 18, true}, {L"sub/dir", 18, true}, {L"", 18, true}};
  for (const stCas& c : cas) {
    const stMODESTOCKAGE st(c.psz);
    EXPECT_EQ(st.nMode, c.nMode) << c.psz;
    EXPECT_EQ(st.pszChemin != nullptr, c.bChemin) << c.psz;
  }
  EXPECT_EQ(stMODESTOCKAGE(2).nMode, 2);
}

TEST(ModesZip, UnicodeHostStoresNewNamesInUtf8) {
  EXPECT_EQ(nOptionsNouvelleArchive(0, kModeTexteUnicode), kOptionNomsUTF8);
  EXPECT_EQ(nOptionsNouvelleArchive(kOptionSansUTF8Auto, kModeTexteUnicode), kOptionSansUTF8Auto);
  EXPECT_EQ(nOptionsNouvelleArchive(1, 0), 1);
}

TEST(RessourcesZip, SelfExtractorsByNumberAndKind) {
  uint32_t nTaille = 0;
  const auto* pb = static_cast<const uint8_t*>(
      zvcomposante::pChargeRessource(&gstInfoModule, 11946, L"RT_ZVAUTOEX", &nTaille));
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(nTaille, 203073u);
  EXPECT_EQ(std::memcmp(pb, "PK\3\4", 4), 0);
  EXPECT_EQ(std::memcmp(pb + 30, "ZvAutoEx.exe", 12), 0);
  EXPECT_EQ(std::memcmp(pb + nTaille - 22, "PK\5\6", 4), 0);
  ASSERT_NE(zvcomposante::pChargeRessource(&gstInfoModule, 8166, L"RT_ZVAUTOEX", &nTaille), nullptr);
  EXPECT_EQ(nTaille, 189028u);
  EXPECT_EQ(zvcomposante::pChargeRessource(&gstInfoModule, 11947, L"RT_ZVAUTOEX", &nTaille), nullptr);
}

// A component object whose host works in Unicode, with the shared table.
class ComposanteZip : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcl = std::make_unique<CComposanteZip>();
    ASSERT_TRUE(m_pcl->vbInitialise());
    COstrlZip* pclOstrl = CComposanteZip::pclGetOstrl();
    ASSERT_NE(pclOstrl, nullptr);
    auto pArchive = std::make_unique<CArchiveFactice>();
    m_pclArchive = pArchive.get();
    m_pclArchive->Ajoute(L"a.txt", 4);
    m_pclArchive->Ajoute(L"dir/", 0);
    m_pclArchive->Ajoute(L"dir/b.TXT", 6);
    ASSERT_EQ(pclOstrl->nAjouteArchive(L"arc", std::move(pArchive)), 0);
    pclOstrl->vnRelease();
  }
  void TearDown() override {
    if (m_pclArchive != nullptr) m_pcl->nFerme(L"arc", nullptr);
    m_pcl.reset();
    EXPECT_EQ(CComposanteZip::pclGetOstrl(), nullptr);
  }
  CXError& Erreur() { return *m_pcl->vpclGetErreur(); }

  std::unique_ptr<CComposanteZip> m_pcl;
  CArchiveFactice* m_pclArchive = nullptr;
};

TEST_F(ComposanteZip, CommonTailRaisesErrorsWithTheSystemError) {
  EXPECT_EQ(m_pcl->nTermine(29), 29);
  EXPECT_EQ(m_pcl->nTermine(43), 43);
  EXPECT_FALSE(Erreur().bEstErreur());
  errno = ENOENT;
  EXPECT_EQ(m_pcl->nTermine(1000), 1000);
  EXPECT_EQ(Erreur().dwGetNumero(), 420119u);
  EXPECT_EQ(Erreur().nGetErreurSysteme(), ENOENT);
  // Added behind what the error holds, without clearing it.
  m_pcl->nTermine(1001);
  EXPECT_EQ(Erreur().dwGetNumero(), 420138u);
  EXPECT_EQ(Erreur().nGetNbMessageRessource(), 2);
}

TEST_F(ComposanteZip, ADestinationFolderThatCannotBeMadeIsNamedInTheError) {
  char sz[] = "/tmp/zvdossierXXXXXX";
  ASSERT_NE(mkdtemp(sz), nullptr);
  const std::string sDossier = sz;
  std::fclose(std::fopen((sDossier + "/fichier").c_str(), "w"));
  // Below a regular file no folder can be made.
  const std::wstring sDestination = std::wstring(sDossier.begin(), sDossier.end()) + L"/fichier/sous";
  EXPECT_EQ(m_pcl->vExtraitFichier(L"arc", L"dir/b.TXT", sDestination.c_str(), nullptr, nullptr).nCode, 2);
  EXPECT_EQ(Erreur().dwGetNumero(), 420102u);
  EXPECT_EQ(Erreur().nGetNbMessageRessource(), 2);
  EXPECT_NE(std::wstring(Erreur().pszGetMessage()).find(L"dir/b.TXT"), std::wstring::npos) << Erreur().pszGetMessage();
  std::filesystem::remove_all(sDossier);
}

TEST_F(ComposanteZip, OperationsOnTheArchiveOfAName) {
  EXPECT_TRUE(m_pcl->bEstOuverte(L"arc"));
  EXPECT_FALSE(m_pcl->bEstOuverte(L"ARC"));
  EXPECT_EQ(m_pcl->nNbFichier(L"arc"), 2);
  EXPECT_EQ(m_pcl->sListeFichier(L"arc").pszGet(), std::wstring(L"a.txt\r\ndir/\r\ndir/b.TXT"));
  // Case ignored, contained or equal; 0 starts at the first entry; past the
  // count or without a match, -1 and no error.
  struct stCas {
    const wchar_t* pszTexte;
    bool bExact;
    int32_t nDebut;
    int32_t nTrouve;
  };
  const stCas cas[] = {{L"B.txt", false, 1, 3}, {L"b.TXT", false, 0, 3}, {L"DIR/B.txt", true, 1, 3},
                       {L"B.txt", true, 1, -1}, {L"A", false, 0, 1},       {L"A", false, 2, -1},
                       {L"txt", false, 2, 3},   {L"txt", false, 4, -1},    {L"txt", false, 99, -1}};
  for (const stCas& c : cas) {
    EXPECT_EQ(m_pcl->nChercheFichier(L"arc", c.pszTexte, c.bExact, c.nDebut), c.nTrouve)
        << std::wstring(c.pszTexte).size() << " " << c.bExact << " " << c.nDebut;
  }
  EXPECT_FALSE(Erreur().bEstErreur());
  EXPECT_EQ(m_pcl->llTailleFichier(L"arc", L"DIR/B.TXT", false), 6);
  EXPECT_EQ(m_pcl->llTailleFichierIndice(L"arc", 1, true), 2);
  EXPECT_EQ(m_pcl->llTailleTotale(L"arc", false), 4);
  EXPECT_EQ(std::wstring(m_pcl->sNomEntree(L"arc", 3, 15).pszGet()), L"dir/b.TXT");
  EXPECT_EQ(std::wstring(m_pcl->sChangeFiltre(L"arc", L"*.txt").pszGet()), L"");
  EXPECT_EQ(std::wstring(m_pcl->sChangeFiltre(L"arc", L"").pszGet()), L"*.txt");
  EXPECT_FALSE(Erreur().bEstErreur());
  EXPECT_EQ(m_pcl->llTailleFichierIndice(L"arc", 9, false), -1);
  EXPECT_EQ(Erreur().dwGetNumero(), 420101u);
  EXPECT_EQ(m_pcl->nSupprimeFichierIndice(L"arc", 1), 0);
  EXPECT_EQ(m_pclArchive->m_appels.back(), L"supprime a.txt");
}

TEST_F(ComposanteZip, UnknownAndBusyNames) {
  EXPECT_EQ(m_pcl->nNbFichier(L"autre"), 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 420141u);
  EXPECT_EQ(m_pcl->nSupprimeTout(L"autre"), kCodeNonOuverte);
  EXPECT_EQ(m_pcl->nCree(L"arc", L"/tmp/x.zip", 0), kCodeNomUtilise);
  EXPECT_EQ(Erreur().dwGetNumero(), 420142u);
  EXPECT_EQ(m_pcl->nOuvre(L"arc", L"/tmp/x.zip", 3), kCodeNomUtilise);
  EXPECT_EQ(m_pcl->nCree(L"neuve", L"", 0), kCodeCheminInvalide);
  EXPECT_EQ(m_pcl->nCree(L"neuve", L"/tmp/x.RAR", 0), kCodeCreationImpossible);
}

TEST_F(ComposanteZip, EmptyFileNameIsReportedAndTheCallStillMade) {
  EXPECT_EQ(m_pcl->nAjouteFichier(L"arc", L"", 2, nullptr, nullptr), 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 420123u);
  EXPECT_EQ(m_pclArchive->m_appels.back(), L"ajoute  ecrit");
  m_pcl->nAjouteFichier(L"autre", L"", 2, nullptr, nullptr);
  EXPECT_EQ(Erreur().dwGetNumero(), 420141u);
  EXPECT_EQ(Erreur().nGetNbMessageRessource(), 2);
}

TEST_F(ComposanteZip, MemoryAdditionNeedsOption32) {
  EXPECT_EQ(m_pcl->nAjouteMemoire(L"arc", nullptr, 0, L"e", nullptr, nullptr), kCodeArgumentRefuse);
  EXPECT_EQ(Erreur().dwGetNumero(), 420155u);
  EXPECT_TRUE(m_pclArchive->m_appels.empty());
}

TEST_F(ComposanteZip, BatchesAndTheBatchCheckOfValueOperations) {
  EXPECT_EQ(m_pcl->nDebutLot(L"arc"), 0);
  // Queries answer nothing and report the batch; other operations but the
  // single additions and the end are refused.
  EXPECT_EQ(m_pcl->nNbFichier(L"arc"), 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 420170u);
  Erreur().Efface();
  EXPECT_EQ(m_pcl->nDebutLot(L"arc"), kCodeLotOuvert);
  EXPECT_EQ(m_pcl->nSupprimeFichier(L"arc", L"a.txt"), kCodeLotOuvert);
  EXPECT_EQ(m_pcl->nExtraitSelection(L"arc", L"dir", L"/tmp", 0, nullptr, nullptr, nullptr), kCodeLotOuvert);
  EXPECT_EQ(Erreur().dwGetNumero(), 420170u);
  EXPECT_EQ(m_pcl->nAjouteFichier(L"arc", L"f", 0, nullptr, nullptr), 0);
  EXPECT_TRUE(m_pcl->bEstOuverte(L"arc"));
  EXPECT_EQ(m_pcl->nFinLot(L"arc"), 7);
  EXPECT_EQ(m_pclArchive->m_appels, (std::vector<std::wstring>{L"debut", L"ajoute f", L"apres", L"fin"}));
  EXPECT_EQ(m_pcl->nFinLot(L"arc"), 0);
  // Closing inside a batch reports it and closes all the same.
  EXPECT_EQ(m_pcl->nDebutLot(L"arc"), 0);
  EXPECT_EQ(m_pcl->nFerme(L"arc", nullptr), kCodeLotOuvert);
  m_pclArchive = nullptr;
  EXPECT_FALSE(m_pcl->bEstOuverte(L"arc"));
}

TEST_F(ComposanteZip, ReservedNameSilencesTheHint) {
  const std::string sChemin = ::testing::TempDir() + "zv_sans_conseil.zip";
  const std::wstring wChemin(sChemin.begin(), sChemin.end());
  for (const wchar_t* pszNom : {L"_DVK_ZipFlag_", L"autre"}) {
    ASSERT_EQ(m_pcl->nCree(pszNom, wChemin.c_str(), 0), 0);
    COstrlZip* pclOstrl = CComposanteZip::pclGetOstrl();
    bool bSilence = false;
    pclOstrl->nSurArchive(pszNom, [&](CZVZipBase& cl) {
      bSilence = cl.bConseilDonne();
      return 0;
    });
    pclOstrl->vnRelease();
    EXPECT_EQ(bSilence, std::wstring(pszNom) == L"_DVK_ZipFlag_");
    EXPECT_EQ(m_pcl->nFerme(pszNom, nullptr), 0);
  }
  std::remove(sChemin.c_str());
}

TEST_F(ComposanteZip, SharedObjectThroughRequestOne) {
  EXPECT_EQ(nSlot(&IYJLibrary::vpQueryInterface), 8);
  void* p = m_pcl->vpQueryInterface(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m_pcl->vpQueryInterface(3), nullptr);
  CComposanteZip clAutre;
  ASSERT_TRUE(clAutre.vbInitialise());
  EXPECT_EQ(clAutre.vpQueryInterface(1), p);
  static_cast<COstrlZip*>(p)->vnRelease();
  static_cast<COstrlZip*>(p)->vnRelease();
}

TEST_F(ComposanteZip, ClosingRemovesTheName) {
  EXPECT_EQ(m_pcl->nFerme(L"arc", nullptr), 0);
  m_pclArchive = nullptr;
  EXPECT_FALSE(m_pcl->bEstOuverte(L"arc"));
  EXPECT_EQ(m_pcl->nFerme(L"arc", nullptr), kCodeNonOuverte);
}

}  // namespace

namespace {

TEST_F(ComposanteZip, ACompressedTarThatCannotBeWrittenBackFailsItsClose) {
  COstrlZip* pclOstrl = CComposanteZip::pclGetOstrl();
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("tgz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  for (const bool bEfface : {false, true}) {
    auto pclTar = std::make_unique<CZVTar>(true);
    const std::wstring sChemin = (dossier / "t.tar.gz").wstring();
    ASSERT_EQ(pclTar->nCree(sChemin.c_str()), 0);
    ASSERT_EQ(pclTar->nAjouteBuffer("abc", 3, L"a", 0, true, nullptr), 0);
    ASSERT_EQ(pclOstrl->nAjouteArchive(L"tgz", std::move(pclTar)), 0);
    // Its folder gone, nothing can be written beside the archive.
    if (bEfface) std::filesystem::remove_all(dossier);
    EXPECT_EQ(pclOstrl->nFerme(L"tgz"), bEfface ? 5 : 0);
  }
  pclOstrl->vnRelease();
}

TEST_F(ComposanteZip, ArchivesStillOpenGoWithTheLastReference) {
  m_pclArchive = nullptr;  // left open: the shared object's end destroys it
}

TEST_F(ComposanteZip, CallsOnDifferentArchivesRunSideBySide) {
  COstrlZip* pclOstrl = CComposanteZip::pclGetOstrl();
  ASSERT_EQ(pclOstrl->nAjouteArchive(L"autre", std::make_unique<CArchiveFactice>()), 0);
  std::atomic<bool> bDansA{false};
  std::atomic<bool> bLibere{false};
  std::thread clLong([&] {
    pclOstrl->nSurArchive(L"arc", [&](CZVZipBase&) {
      bDansA = true;
      while (!bLibere) std::this_thread::yield();
      return 0;
    });
  });
  while (!bDansA) std::this_thread::yield();
  // The other archive answers while "arc" is busy.
  EXPECT_EQ(m_pcl->nSupprimeTout(L"autre"), 0);
  bLibere = true;
  clLong.join();
  EXPECT_EQ(pclOstrl->nFerme(L"autre"), 0);
  pclOstrl->vnRelease();
}

}  // namespace


namespace {

class RapportArchives : public IRapportArchives {
 public:
  void vRapporte(void*, int32_t nType, int64_t, const wchar_t* pszNom) override {
    m_noms.push_back(std::to_wstring(nType) + L":" + pszNom);
  }
  std::vector<std::wstring> m_noms;
};

TEST_F(ComposanteZip, Event5238ReportsTheOpenArchives) {
  RapportArchives clRapport;
  CExecutionZip clExecution;
  EXPECT_TRUE(clExecution.vbSurEvenement5238(&clRapport, nullptr, nullptr, nullptr));
  EXPECT_EQ(clRapport.m_noms, (std::vector<std::wstring>{L"20:arc"}));
}

}  // namespace
