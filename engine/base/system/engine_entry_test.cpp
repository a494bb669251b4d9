#include "engine/base/system/engine_entry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/analysis/map_type_rubrique.h"
#include "engine/binding/transaction_utils.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/spatial/spatial_functions.h"
#include "engine/base/errors/engine_error.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"

namespace {

TEST(EntreeMoteur, InitialisationsNestAndTheLastTerminationReleases) {
  ASSERT_TRUE(bPremiereInitialisationMoteur());
  CKQManager* pclManager = pclGetMoteur().pclManager;
  ASSERT_NE(pclManager, nullptr);
  EXPECT_NE(pclGetMoteur().pclUtil, nullptr);
  EXPECT_NE(pclGetMapTypeRubrique(), nullptr);
  ASSERT_TRUE(bPremiereInitialisationMoteur());
  EXPECT_EQ(pclGetMoteur().pclManager, pclManager);
  DerniereTerminaisonMoteur();
  EXPECT_EQ(pclGetMoteur().pclManager, pclManager);
  DerniereTerminaisonMoteur();
  EXPECT_EQ(pclGetMoteur().pclManager, nullptr);
  EXPECT_EQ(pclGetMoteur().pclUtil, nullptr);
  EXPECT_EQ(pclGetMapTypeRubrique(), nullptr);
  // One termination too many changes nothing.
  DerniereTerminaisonMoteur();
  EXPECT_EQ(pclGetMoteur().nCompteInitialisation, 0);
}

TEST(EntreeMoteur, CompatibilityAnswersByKind) {
  const struct {
    int32_t nGenre;
    uint32_t nValeur;
    int64_t nReponse;
    uint32_t nSortie;  // 999: left unchanged
  } aCas[] = {{11, 1, 1, 1},  {11, 0, 0, 1},  {404, 7, 1, 1},  {401, 0, 0, 2}, {401, 3, 1, 2},
              {28, 73, 0, 74}, {28, 74, 1, 74}, {28, 90, 1, 74}, {5, 1, 0, 999}, {0, 74, 0, 999}};
  for (const auto& c : aCas) {
    uint32_t nSortie = 999;
    EXPECT_EQ(bDLLCompatible(c.nGenre, c.nValeur, &nSortie), c.nReponse) << c.nGenre << " " << c.nValeur;
    EXPECT_EQ(nSortie, c.nSortie) << c.nGenre << " " << c.nValeur;
    if (c.nGenre == 28) {
      EXPECT_EQ(pclGetMoteur().nVersionSQL, c.nValeur);
    }
  }
}

TEST(EntreeMoteur, ProxyNumbersOfTheContexts) {
  EXPECT_EQ(pServiceMoteur(71), nullptr) << "no context without an initialised engine";
  ASSERT_TRUE(bPremiereInitialisationMoteur());
  auto* pcl1 = static_cast<CContext*>(pServiceMoteur(71));
  auto* pcl2 = static_cast<CContext*>(pServiceMoteur(72));
  ASSERT_NE(pcl1, nullptr);
  ASSERT_NE(pcl2, nullptr);
  EXPECT_NE(pcl1->nGetId(), pcl2->nGetId());
  EXPECT_EQ(pclGetKQManager()->pGetContexte(pcl2->nGetId()), pcl2);
  for (int32_t n : {73, 78, 0, -1}) EXPECT_EQ(pServiceMoteur(n), nullptr) << n;
  auto* pclManager = static_cast<IKQManager*>(pServiceMoteur(76));
  ASSERT_EQ(pclManager, static_cast<IKQManager*>(pclGetKQManager()));
  EXPECT_EQ(pclManager->vnGetNumeroModule(), 7);
  // The last termination destroys the contexts still held.
  DerniereTerminaisonMoteur();
}

TEST(EntreeMoteur, ProxyNumbersOfDescriptionsAndHelpers) {
  // Each call makes a new description for the caller.
  std::unique_ptr<CTableDesc> pclTable(static_cast<CTableDesc*>(pServiceMoteur(74)));
  std::unique_ptr<CTableDesc> pclAutre(static_cast<CTableDesc*>(pServiceMoteur(74)));
  ASSERT_NE(pclTable, nullptr);
  EXPECT_NE(pclTable, pclAutre);
  auto* pclItem = static_cast<CItem*>(pServiceMoteur(75));
  ASSERT_NE(pclItem, nullptr);
  EXPECT_EQ(pclItem->nType, 0);
  delete pclItem;
  EXPECT_EQ(pServiceMoteur(77), nullptr);
  // The spatial object is the library's own: the same each time.
  auto* pclSpatial = static_cast<IKQFonctionsSpatiales*>(pServiceMoteur(711));
  ASSERT_NE(pclSpatial, nullptr);
  EXPECT_EQ(pServiceMoteur(711), pclSpatial);
  EXPECT_EQ(pclSpatial->vnGetNumeroModule(), 7);
}

TEST(EntreeMoteur, TransactionHelperCountsItsReferencesAndChecksItsGuard) {
  auto* pcl = static_cast<IKQTransactionUtils*>(pServiceMoteur(79));
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(pcl->vnGetVersion(), 1);
  EXPECT_EQ(pcl->vnGetSousVersion(), 1);
  EXPECT_EQ(pcl->vnGetNumeroModule(), 7);
  EXPECT_EQ(pcl->vnAjouteReference(), 1);
  EXPECT_EQ(pcl->vnAjouteReference(), 2);
  int nContexte = 0;
  stINFOTABLETRANSACTION st;
  st.bJournalise = true;
  // A wrong guard answers the empty result, whatever the arguments.
  EXPECT_EQ(pcl->vpCherche(&st, nullptr, &nContexte, L"Clients", CTransactionUtils::kGarde + 1), &st);
  EXPECT_EQ(st.sNomPhysique.pGetTexte(), nullptr);
  EXPECT_FALSE(st.bJournalise);
  EXPECT_EQ(pcl->vpCherche(&st, nullptr, &nContexte, L"Clients", CTransactionUtils::kGarde), &st);
  EXPECT_EQ(pcl->vnLibere(), 1);
  // The last release destroys it (the sanitizer build sees a leak or a
  // double free otherwise).
  EXPECT_EQ(pcl->vnLibere(), 0);
}

_CXErrorModule7 clVerifie(void* h, uint32_t nOfferte, uint32_t nMinimale) {
  _CXErrorModule7 copie;
  try {
    bVerifieCompatibiliteDLL(h, L"zvtest.so", 28, nOfferte, nMinimale);
  } catch (const CXError& e) {
    copie.Copie(e);
  }
  return copie;
}

TEST(EntreeMoteur, CompatibilityOfALibraryItLoads) {
  // This test program exports the engine's own check, which refuses the
  // engine's module number.
  void* hProgramme = dlopen(nullptr, RTLD_NOW);
  _CXErrorModule7 e = clVerifie(hProgramme, 74, 74);
  EXPECT_EQ(e.dwGetNumero(), 72337u);
  EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"IEZVKQ=57.2"), std::wstring::npos) << e.pszGetDetail();

  void* hSansExport = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(hSansExport, nullptr);
  e = clVerifie(hSansExport, 74, 74);
  EXPECT_EQ(e.dwGetNumero(), 72337u);
  EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"IEZVKQ=57.4"), std::wstring::npos) << e.pszGetDetail();
  dlclose(hSansExport);
}

TEST(EntreeMoteur, DriversAreNotRegisteredWithoutTheVirtualMachine) {
  int nDriver;
  EXPECT_EQ(nInitDLLParVM(&nDriver, 1), 0);
  TermDLLParVM(&nDriver);
}

}  // namespace
