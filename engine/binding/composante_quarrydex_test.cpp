// The component object through the stand-in's program host: the lookup of
// the running program's context, the default results without one, the
// copy of the context's error, and its end.
#include "engine/binding/composante_quarrydex.h"

#include <gtest/gtest.h>

#include <string>

#include "base/component/component_definition.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_entry.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"
#include "vm/engine_host.h"

namespace {

uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

class ComposanteQuarrydex : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bPremiereInitialisationMoteur());
    m_pcl = new CComposanteQuarrydex(&gstInfoModule);
    m_pcl->vpSetContexte(m_clProgramme.pstGetContexte());
  }
  void TearDown() override {
    m_pcl->vnDetruit();
    DerniereTerminaisonMoteur();
  }
  // A session context of the program, driven by the component object.
  CContext* pclContexte() {
    CContext* pcl = pclGetKQManager()->pCreeContexte();
    pcl->SetComposante(m_pcl);
    m_clHote.SetContexteMoteur(pcl);
    return pcl;
  }
  zvvm::CHoteProgramme m_clProgramme;
  zvvm::CHoteMoteur m_clHote{m_clProgramme};
  CComposanteQuarrydex* m_pcl = nullptr;
};

TEST_F(ComposanteQuarrydex, Versions) {
  EXPECT_EQ(m_pcl->vnGetVersion(), 8);
  EXPECT_EQ(m_pcl->vnGetSousVersion(), 2);
  EXPECT_EQ(m_pcl->vnGetNumeroModule(), 7);
}

TEST_F(ComposanteQuarrydex, WithoutAContextTheDefaultAndTheErrorLeftAlone) {
  m_pcl->nSetErreur(&gstInfoModule, 73269);
  bool bAppele = false;
  EXPECT_EQ(m_pcl->Appelle(1031, [&](CContext&, bool&) {
    bAppele = true;
    return 5;
  }),
            1031);
  EXPECT_FALSE(m_pcl->bAppelle([&](CContext&) { return bAppele = true; }));
  EXPECT_FALSE(bAppele);
  EXPECT_EQ(m_pcl->vpExecute(3), nullptr);
  EXPECT_EQ(m_pcl->vpclGetErreur()->dwGetMessageRessource(0), nMessage(73269));
  // Nor without a host at all.
  m_pcl->vpSetContexte(nullptr);
  EXPECT_EQ(m_pcl->pclGetContexte(), nullptr);
  EXPECT_EQ(m_pcl->pszGetElementCourant(nullptr), nullptr);
  EXPECT_EQ(m_pcl->nGetLigneCourante(nullptr), 0);
}

TEST_F(ComposanteQuarrydex, AFailedOperationBringsTheContextsError) {
  CContext* pclCtx = pclContexte();
  EXPECT_TRUE(m_pcl->bAppelle([](CContext& cl) { return cl.bOperation(L"", [] {}); }));
  EXPECT_FALSE(m_pcl->vpclGetErreur()->bEstErreur());
  EXPECT_FALSE(m_pcl->bAppelle([](CContext& cl) { return cl.bOperation(L"", [] { vLeveErreurKQ(4, 1, 72117); }); }));
  const CXError& e = *m_pcl->vpclGetErreur();
  EXPECT_TRUE(e.bEstErreur());
  EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(72117));
  EXPECT_STREQ(pclCtx->clGetErreur().pszGetNomModule(), e.pszGetNomModule());
  // An out value keeps what the operation left.
  EXPECT_EQ(m_pcl->Appelle(-1, [](CContext&, bool& b) {
    b = true;
    return 12;
  }),
            12);
  pclCtx->nRelease();
}

TEST_F(ComposanteQuarrydex, AFailureWithoutAContextErrorLeavesTheComponentsError) {
  CContext* pclCtx = pclContexte();
  m_pcl->nSetErreur(&gstInfoModule, 73269);
  EXPECT_EQ(m_pcl->Appelle(7, [](CContext&, bool& b) {
    b = false;
    return 1;
  }),
            7);
  EXPECT_EQ(m_pcl->vpclGetErreur()->dwGetMessageRessource(0), nMessage(73269));
  pclCtx->nRelease();
}

TEST_F(ComposanteQuarrydex, StateVariablesOfAChannelFailUntilTheyExist) {
  CContext* pclCtx = pclContexte();
  EXPECT_EQ(m_pcl->vpExecute(3), nullptr);
  EXPECT_EQ(m_pcl->vpclGetErreur()->dwGetMessageRessource(0), nMessage(73269));
  m_pcl->vExecuteSansResultat(3, 0);
  pclCtx->nRelease();
}

TEST_F(ComposanteQuarrydex, WhereTheProgramStands) {
  CContext* pclCtx = pclContexte();
  m_clHote.SetPosition(L"PROC_Saisie", 42);
  EXPECT_STREQ(m_pcl->pszGetElementCourant(nullptr), L"PROC_Saisie");
  EXPECT_EQ(m_pcl->nGetLigneCourante(nullptr), 42);
  // An unchecked duplicate names that procedure in the error of the next
  // operation.
  EXPECT_FALSE(pclCtx->bOperation(L"T", [] { throw _CXErrorModule7(70907, L"T", L"K", 1LL); }));
  m_clHote.SetPosition(L"PROC_Autre", 7);
  EXPECT_FALSE(pclCtx->bOperation(L"T", [] {}));
  EXPECT_EQ(pclCtx->sGetProcedureErreur(), L"'PROC_Saisie' ");
  EXPECT_NE(std::wstring(pclCtx->clGetErreur().pszGetMessage()).find(L"PROC_Saisie"), std::wstring::npos)
      << pclCtx->clGetErreur().pszGetMessage();
  pclCtx->nRelease();
}

TEST_F(ComposanteQuarrydex, TheEndLeavesItsContexts) {
  CContext* pclA = pclContexte();
  CContext* pclB = pclGetKQManager()->pCreeContexte();
  CComposanteQuarrydex clAutre(&gstInfoModule);
  pclB->SetComposante(&clAutre);
  m_pcl->nSetErreur(&gstInfoModule, 73269);
  m_pcl->vTermineLibrairie();
  EXPECT_EQ(pclA->pclGetComposante(), nullptr);
  EXPECT_EQ(pclB->pclGetComposante(), &clAutre);
  EXPECT_FALSE(m_pcl->vpclGetErreur()->bEstErreur());
  pclA->nRelease();
  pclB->nRelease();
}

}  // namespace
