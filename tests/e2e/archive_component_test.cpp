// The archive component as the virtual machine sees it: its description
// record and tables, its shared implementation object, a language call from
// stub to error of module 42, and the host tool's description.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>

#include "archive/binding/interface_ostrl_zip.h"
#include "archive/binding/zip_binding.h"
#include "archive/services/services_zip.h"
#include "base/array/simple_buffer.h"
#include "base/component/yj_library.h"
#include "vm/zvvm.h"

namespace {

class Archives : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvzip64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    ASSERT_NE(m_pst, nullptr);
  }

  int64_t nInfo(int32_t nType, int64_t nIndice = 0) { return m_p->stGetExports().pfnInfo(nType, nIndice); }
  const stDESCFONCTION& Fonction(int32_t nNumero) {
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      if (m_pst->pstFonctions[i].nNumero == nNumero) return m_pst->pstFonctions[i];
    }
    ADD_FAILURE() << "no function " << nNumero;
    return m_pst->pstFonctions[0];
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
};

TEST_F(Archives, DescriptionRecordKinds) {
  struct stCas {
    int32_t nType;
    int64_t nValeur;
  };
  const stCas cas[] = {{0, 18}, {1, 42}, {2, 88}, {3, 1}, {14, 37}, {16, 0}, {18, 3}, {20, 3},
                       {22, 38}, {24, 0}, {26, 0}, {29, 4313}, {32, 2}, {6, 0}};
  for (const stCas& c : cas) EXPECT_EQ(nInfo(c.nType), c.nValeur) << "kind " << c.nType;
  EXPECT_EQ(nInfo(33), reinterpret_cast<int64_t>(m_pst));
  EXPECT_EQ(nInfo(21), reinterpret_cast<int64_t>(m_pst->pstFonctions));
  for (int32_t nType : {5, 15, 23, 25}) EXPECT_EQ(nInfo(nType), 0) << nType;

  const auto* pb = reinterpret_cast<const uint8_t*>(m_pst);
  uint64_t nVersion;
  std::memcpy(&nVersion, pb + 0xb0, sizeof nVersion);
  EXPECT_EQ(nVersion, 18u);
  EXPECT_EQ(m_pst->nNbFonctionsSupplementaires, 12);
  const auto* pbBloc = reinterpret_cast<const uint8_t*>(nInfo(28));
  ASSERT_NE(pbBloc, nullptr);
  EXPECT_EQ(pbBloc[0], 5);
  EXPECT_EQ(pbBloc[1], 0);
}

TEST_F(Archives, FunctionDescriptorsAndOverloads) {
  for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
    const stDESCFONCTION& f = m_pst->pstFonctions[i];
    EXPECT_EQ(f.nIndice, i);
    EXPECT_EQ(f.nModule, 42);
    ASSERT_GT(f.nNbSurcharges, 0);
    for (int s = 0; s < f.nNbSurcharges; ++s) EXPECT_NE(f.pstSurcharges[s].pfnStub, nullptr) << f.nNumero;
  }
  EXPECT_EQ(Fonction(21).pstSurcharges, Fonction(32).pstSurcharges);
  EXPECT_EQ(Fonction(21).pstSurcharges, Fonction(33).pstSurcharges);
  const uint64_t nDrapeaux7 = Fonction(7).nAttribut1 | uint64_t{Fonction(7).nAttribut2} << 32;
  EXPECT_EQ(nDrapeaux7, 0x49081c303a400u);
  EXPECT_EQ(Fonction(48).nNbSurcharges, 1);  // no method form
  EXPECT_EQ(Fonction(48).pstSurcharges[0].nNbArguments, 0u);
  // Function 1 ends with its method forms, the object forms first; the third
  // one is (object, file object, progress).
  const stDESCFONCTION& f1 = Fonction(1);
  int nPremiereMethode = 0;
  while ((f1.pstSurcharges[nPremiereMethode].nNbArguments & kFormeMethode) == 0) ++nPremiereMethode;
  const stSURCHARGE& stDerniere = f1.pstSurcharges[nPremiereMethode + 2];
  EXPECT_EQ(stDerniere.nNbArguments, 3u | kFormeMethode);
  const uint8_t kSignature[] = {8, 0, 0, 0, 0x6f, 0, 1, 0, 0x6f, 0, 2, 0, 0x7b, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(stDerniere.pSignature, kSignature, sizeof kSignature), 0);

  const auto* pstSansStub = m_pst->pstFonctionsSupplementaires;
  for (int32_t i = 0; i < 12; ++i) {
    const stDESCFONCTION& f = pstSansStub[i];
    EXPECT_EQ(f.nNbSurcharges, 1);
    EXPECT_EQ(f.pstSurcharges[0].pfnStub, nullptr);
    EXPECT_EQ(f.nAttribut1 | f.nAttribut2, 0u);
    EXPECT_EQ(f.nIndice, f.nNumero < 44 ? 0x21 : 0x23) << f.nNumero;
  }
  EXPECT_EQ(pstSansStub[2].nNumero, 36);
  EXPECT_EQ(pstSansStub[2].pstSurcharges[0].pSignature[0], 1);  // boolean result
}

TEST_F(Archives, TypesConstantsAndMethods) {
  const auto* ppstTypes = reinterpret_cast<const stDESCTYPEZIP* const*>(nInfo(17));
  const auto* ppszTypes = reinterpret_cast<const char* const*>(nInfo(19));
  ASSERT_NE(ppstTypes, nullptr);
  EXPECT_STREQ(ppszTypes[1], "+:042:1:ZIP:zipFichierArchivé");
  EXPECT_EQ(ppszTypes[3], nullptr);
  EXPECT_EQ(ppstTypes[3], nullptr);
  const stDESCTYPEZIP& stArchive = *ppstTypes[0];
  EXPECT_EQ(stArchive.nElement, 88);
  EXPECT_EQ(stArchive.nAttribut, 0x8061000010u);
  EXPECT_EQ(stArchive.pszEnregistrement, ppszTypes[0]);
  ASSERT_EQ(stArchive.nNbMethodes, 31u);
  // Method 95 is function 44, method 119 function 30.
  EXPECT_EQ(m_pst->pstFonctions[stArchive.ppstMethodes[95 - 89]->nIndiceFonction].nNumero, 44);
  EXPECT_EQ(m_pst->pstFonctions[stArchive.ppstMethodes[119 - 89]->nIndiceFonction].nNumero, 30);
  EXPECT_EQ(stArchive.nNbProprietes, 7u);
  EXPECT_EQ(stArchive.pstProprietes[0].nType, 0x290084u);
  EXPECT_EQ(stArchive.pstProprietes[1].pfnEcrit, nullptr);  // read-only
  EXPECT_EQ(stArchive.nNbCollections, 1u);
  EXPECT_EQ(stArchive.pstCollections[0].nTypeElement, 0x2006fu);
  EXPECT_EQ(ppstTypes[1]->pstProprietes[1].nIdentifiantNom, stArchive.pstProprietes[4].nIdentifiantNom);
  EXPECT_EQ(ppstTypes[2]->nAttribut, 0x48085e3002410u);
  EXPECT_EQ(ppstTypes[2]->nNbProprietes, 11u);
  EXPECT_EQ(ppstTypes[2]->pstProprietes[10].nFin, 0x202u);
  // zipArchive objects are not copied.
  CXError clErreur(nullptr);
  EXPECT_FALSE(stArchive.pfnCopie(nullptr, nullptr, &clErreur));
  EXPECT_EQ(clErreur.dwGetNumero(), 420157u);

  const auto* pstConstantes = reinterpret_cast<const stDESCCONSTANTEZIP*>(nInfo(13));
  EXPECT_EQ(pstConstantes[0].nElement, 51);
  EXPECT_EQ(pstConstantes[36].nValeur, 128);
  EXPECT_EQ(pstConstantes[36].nSecondMot, 0x48085u);
  EXPECT_EQ(pstConstantes[2].nType, 0x3000418u);
  EXPECT_EQ(pstConstantes[17].nType, 0x3000011u);
}

TEST_F(Archives, SharedImplementationObjectFollowsInitialisedObjects) {
  auto pfnProxy = m_p->stGetExports().pfnQueryProxy;
  EXPECT_EQ(pfnProxy(1), nullptr);
  auto* pclA = static_cast<IYJLibrary*>(pfnProxy(60));
  auto* pclB = static_cast<IYJLibrary*>(pfnProxy(60));
  EXPECT_EQ(pclA->vpQueryInterface(1), nullptr);
  ASSERT_TRUE(pclA->vbInitialiseLibrairie());
  ASSERT_TRUE(pclB->vbInitialiseLibrairie());
  auto* pclOstrl = static_cast<IOstrlZip*>(pfnProxy(1));
  ASSERT_NE(pclOstrl, nullptr);
  EXPECT_EQ(pclA->vpQueryInterface(1), pclOstrl);
  // The zip functions by slot: an archive created, given an entry, listed
  // and closed.
  EXPECT_EQ(pclOstrl->vnGetVersion(), 10);
  EXPECT_EQ(pclOstrl->vnGetSousVersion(), 3);
  EXPECT_EQ(pclOstrl->vnGetNumeroModule(), 42);
  char szDossier[] = "/tmp/zvslotXXXXXX";
  ASSERT_NE(mkdtemp(szDossier), nullptr);
  const std::string sArchive = std::string(szDossier) + "/s.zip";
  const std::wstring wArchive(sArchive.begin(), sArchive.end());
  ASSERT_EQ(pclOstrl->ezipCree(L"slots", wArchive.c_str(), 0), 0);
  CSimpleBuffer clTampon("octets", 6);
  ASSERT_EQ(pclOstrl->ezipAjouteMemoire(L"slots", &clTampon, nullptr, true, L"m.bin", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(pclOstrl->ezipNbFichier(L"slots"), 1);
  CXYString<wchar_t> sListe;
  ASSERT_EQ(pclOstrl->ezipListeFichier(L"slots", sListe), 0);
  EXPECT_STREQ(sListe.pszGet(), L"m.bin");
  CSimpleBuffer clLu;
  ASSERT_EQ(pclOstrl->ezipExtraitFichierMemoire(nullptr, L"slots", L"m.bin", &clLu, nullptr, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(clLu.pGetDonnees()), clLu.nGetTaille()), "octets");
  EXPECT_TRUE(pclOstrl->ezipExiste(L"slots"));
  EXPECT_EQ(pclOstrl->ezipFerme(L"slots"), 0);
  EXPECT_EQ(pclOstrl->ezipFerme(L"slots"), 105);
  EXPECT_EQ(pclOstrl->ezipDerniereErreur(L"slots"), 105);
  std::filesystem::remove_all(szDossier);
  EXPECT_EQ(pclA->vpQueryInterface(2), nullptr);
  pclA->vnDetruit();
  EXPECT_EQ(pfnProxy(1), pclOstrl);  // survives the first destruction
  pclB->vnDetruit();
  // The component no longer hands it out; the references taken above keep
  // it alive until they go.
  EXPECT_EQ(pfnProxy(1), nullptr);
  EXPECT_EQ(pclOstrl->vnRelease(), 2);
  EXPECT_EQ(pclOstrl->vnRelease(), 1);
  EXPECT_EQ(pclOstrl->vnRelease(), 0);
}

TEST(ArchivesAlarme, HandlerInterruptsCallsAndLeavesWithTheLibrary) {
  struct sigaction stAvant {};
  sigaction(SIGALRM, nullptr, &stAvant);
  {
    std::string sErreur;
    auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvzip64.so", sErreur);
    ASSERT_NE(p, nullptr) << sErreur;
    ASSERT_EQ(p->stGetExports().pfnInit(p->hGetLibrairie()), 1);
    struct sigaction st {};
    sigaction(SIGALRM, nullptr, &st);
    EXPECT_NE(st.sa_handler, SIG_DFL);
    EXPECT_EQ(st.sa_flags & SA_RESTART, 0);
    p->stGetExports().pfnTerm();
  }
  struct sigaction stApres {};
  sigaction(SIGALRM, nullptr, &stApres);
  EXPECT_EQ(stApres.sa_handler, stAvant.sa_handler);
}

TEST_F(Archives, ServicesForOtherComponents) {
  auto pfnProxy = m_p->stGetExports().pfnQueryProxy;
  auto* pclMain = static_cast<IMainZip*>(pfnProxy(3));
  ASSERT_NE(pclMain, nullptr);
  EXPECT_EQ(pclMain->vnGetVersion(), 2);
  EXPECT_EQ(pclMain->vnGetNumeroModule(), 42);
  IProxyZLib* pclProxy = pclMain->vpclNouveauProxyZLib();
  z_stream st{};
  EXPECT_EQ(pclProxy->vnInflateInit2(&st, -15, ZLIB_VERSION, sizeof st), Z_OK);
  EXPECT_EQ(pclProxy->vnInflateEnd(&st), Z_OK);
  EXPECT_EQ(pclProxy->vnRelease(), 0);
  EXPECT_EQ(pclMain->vnRelease(), 0);
  auto* pclFichier = static_cast<IArchiveFile*>(pfnProxy(2));
  ASSERT_NE(pclFichier, nullptr);
  EXPECT_EQ(pclFichier->vnGetVersion(), 9);
  EXPECT_EQ(pclFichier->vnTypeArchive(), -1);
  EXPECT_EQ(pclFichier->vnRelease(), 0);
}

TEST_F(Archives, LanguageCallRaisesModule42Errors) {
  auto* pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
  ASSERT_TRUE(pclObjet->vbInitialiseLibrairie());
  zvvm::SetLangueLocale(9);
  // Function 18 on an archive that is not open: error 420141 and 0.
  const wchar_t* pszNom = L"absente";
  void* apArguments[] = {&pszNom};
  zvvm::stRESULTAT r = zvvm::stAppelleStub(Fonction(18).pstSurcharges[0].pfnStub, pclObjet, apArguments);
  EXPECT_EQ(r.nTypeCode, 8u);
  EXPECT_EQ(r.nEntier, 0);
  EXPECT_EQ(pclObjet->vpclGetErreur()->dwGetNumero(), 420141u);
  EXPECT_STREQ(pclObjet->vpclGetErreur()->pszGetNomModule(), L"zvzip64.so");

  // Function 17 describes a code, with its own table of texts.
  int32_t nCode = 104;
  void* apCode[] = {&nCode};
  r = zvvm::stAppelleStub(Fonction(17).pstSurcharges[0].pfnStub, pclObjet, apCode);
  EXPECT_EQ(r.nTypeCode, 0x79u);
  EXPECT_EQ(r.sTexte, L"An archive of that name is already open.");
  nCode = 20;
  EXPECT_EQ(zvvm::stAppelleStub(Fonction(17).pstSurcharges[0].pfnStub, pclObjet, apCode).sTexte, L"");

  // Function 30 answers a boolean.
  r = zvvm::stAppelleStub(Fonction(30).pstSurcharges[0].pfnStub, pclObjet, apArguments);
  EXPECT_EQ(r.nTypeCode, 1u);
  EXPECT_EQ(r.nEntier, 0);
  pclObjet->vnDetruit();
}

std::string sSortie(const std::string& sCommande) {
  std::string s;
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return s;
  char tampon[4096];
  while (std::fgets(tampon, sizeof tampon, f) != nullptr) s += tampon;
  pclose(f);
  return s;
}

TEST(HoteArchives, DescribesTheArchiveComponent) {
  const std::string sHote = zvvm::sDossierComposantes() + "/zvhost";
  const std::string s = sSortie(sHote + " describe zvzip64.so");
  EXPECT_NE(s.find("module             42 (ZVZIP)"), std::string::npos) << s.substr(0, 400);
  EXPECT_NE(s.find("functions          38"), std::string::npos);
  EXPECT_NE(s.find("constants          37"), std::string::npos);
  EXPECT_NE(s.find("function 9: (0x7A) -> 0x1 method (0x1006F) -> 0x1"), std::string::npos);
  EXPECT_EQ(sSortie(sHote + " call zvzip64.so 17 105"), "No archive of that name is open.\n");
}

}  // namespace
