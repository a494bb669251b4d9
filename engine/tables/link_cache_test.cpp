#include "engine/tables/link_cache.h"

#include <gtest/gtest.h>

#include "base/string/lien_vm_test.h"
#include "engine/base/errors/engine_error.h"

namespace {

uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

CLink* Lien(const wchar_t* pszNom, const wchar_t* pszTable, const wchar_t* pszRubrique) {
  return new CLink(pszNom, pszTable, pszRubrique, false);
}

// Accents are folded by the virtual machine's locale service.
TEST(CacheLiens, NamesDifferingInCaseOrAccentsFindTheSameLink) {
  LieMachineVirtuelle();
  CLinkCache cl;
  CLink* pclLien = Lien(L"Société_Client", L"CLIENT", L"IDSOCIETE");
  cl.AjouteLien(pclLien);
  CLink* pcl = nullptr;
  for (const wchar_t* psz : {L"Société_Client", L"SOCIETE_CLIENT", L"societe_client"}) {
    EXPECT_TRUE(cl.bContientLien(psz));
    cl.ChercheLien(psz, pcl);
    EXPECT_EQ(pcl, pclLien);
  }
  // The holder kept one reference however often it got the same link.
  EXPECT_EQ(pclLien->nGetReferences(), 3);
  // An unknown name empties the holder and releases what it held.
  cl.ChercheLien(L"Autre", pcl);
  EXPECT_EQ(pcl, nullptr);
  EXPECT_EQ(pclLien->nGetReferences(), 2);
  pclLien->nRelease();
}

TEST(CacheLiens, LinksOfTheAnalysesAreBuiltOnce) {
  CLinkCache cl;
  stLIENANALYSE st;
  st.pszNom = L"Client_Commande";
  st.pszFichierLie = L"COMMANDE";
  st.pszRubriqueLiee = L"IDCLIENT";
  CLink* pclA = nullptr;
  CLink* pclB = nullptr;
  cl.GetOuCreeLien(st, pclA);
  cl.GetOuCreeLien(st, pclB);
  ASSERT_NE(pclA, nullptr);
  EXPECT_EQ(pclA, pclB);
  EXPECT_TRUE(pclA->bLectureSeule());
  EXPECT_EQ(cl.nGetNbLiens(), 1u);
  EXPECT_EQ(pclA->nGetReferences(), 3);
  pclA->nRelease();
  pclB->nRelease();
}

TEST(CacheLiens, TwoDeclaredLinksReachingTheSameItemAreRefused) {
  CLinkCache cl;
  CLink* pclPremier = Lien(L"L1", L"COMMANDE", L"IDCLIENT");
  cl.VerifieDoublon(*pclPremier);
  cl.AjouteLien(pclPremier);
  CLink* pclSecond = Lien(L"L2", L"commande", L"IdClient");
  try {
    cl.VerifieDoublon(*pclSecond);
    ADD_FAILURE() << "no 71205";
  } catch (CXError& e) {
    ASSERT_GE(e.nGetNbMessageRessource(), 1);
    EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(71205));
    EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"L1"), std::wstring::npos) << e.pszGetMessage();
  }
  CLink* pclAutre = Lien(L"L3", L"COMMANDE", L"IDPRODUIT");
  cl.VerifieDoublon(*pclAutre);
  pclSecond->nRelease();
  pclAutre->nRelease();
  pclPremier->nRelease();
}

TEST(CacheLiens, EntriesHoldTheirReferencesUntilReleased) {
  CLinkCache cl;
  CLink* pcl = Lien(L"L", L"T", L"R");
  cl.AjouteLien(pcl);
  cl.AjouteLien(pcl);
  EXPECT_EQ(cl.nGetNbLiens(), 2u);
  EXPECT_EQ(pcl->nGetReferences(), 3);
  CLinkCache clCopie;
  clCopie.CopieLiensDepuis(cl);
  EXPECT_EQ(pcl->nGetReferences(), 5);
  cl.LibereTout();
  clCopie.LibereTout();
  EXPECT_EQ(cl.nGetNbLiens(), 0u);
  EXPECT_EQ(pcl->nGetReferences(), 1);
  pcl->nRelease();
}

}  // namespace
