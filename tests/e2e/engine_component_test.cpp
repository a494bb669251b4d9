// The engine's component object through the stand-in: a call finds the
// running program's session context through the host execution context,
// and a failing context operation reaches the program as the component's
// error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "vm/engine_host.h"
#include "vm/zvvm.h"

namespace {

class ComposanteMoteur : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclObjet, nullptr);
  }
  void TearDown() override {
    if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
  }
  std::unique_ptr<zvvm::CComposante> m_p;
  IYJLibrary* m_pclObjet = nullptr;
  zvvm::CHoteProgramme m_clProgramme;
  zvvm::CHoteMoteur m_clHote{m_clProgramme};
};

TEST_F(ComposanteMoteur, Versions) {
  EXPECT_EQ(m_pclObjet->vnGetVersion(), 8);
  EXPECT_EQ(m_pclObjet->vnGetSousVersion(), 2);
  EXPECT_EQ(m_pclObjet->vnGetNumeroModule(), 7);
}

TEST_F(ComposanteMoteur, StateVariableOfAChannel) {
  stCONTEXTEEXECUTION* pst = m_clProgramme.pstGetContexte();
  pst->nValeur1 = 3;
  // No session context for this program: null, and the error as it was.
  EXPECT_EQ(m_pclObjet->vpExecuteDansContexte(pst), nullptr);
  EXPECT_FALSE(m_pclObjet->vpclGetErreur()->bEstErreur());
  // With one, the context's failure becomes the component's error.
  void* pContexte = m_p->stGetExports().pfnQueryProxy(71);
  ASSERT_NE(pContexte, nullptr);
  m_clHote.SetContexteMoteur(pContexte);
  EXPECT_EQ(m_pclObjet->vpExecuteDansContexte(pst), nullptr);
  const CXError& e = *m_pclObjet->vpclGetErreur();
  EXPECT_TRUE(e.bEstErreur());
  ASSERT_GE(e.nGetNbMessageRessource(), 1);
  EXPECT_EQ(e.dwGetMessageRessource(0), 73269u - 69900u);
  // The host context goes back to the one the object had.
  EXPECT_EQ(m_pclObjet->vpSetContexte(nullptr), nullptr);
}

}  // namespace
