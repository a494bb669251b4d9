#include "engine/manager/kq_manager_interfaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

#include "base/component/slot_position.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

namespace {

// The slots other components call, counted from 0 (nSlot counts from 1).
TEST(InterfacesManager, SlotOrder) {
  const struct {
    int nSlot, nOperation;
  } aCas[] = {
      {nSlot(&IKQManager::vnGetVersion), 0},         {nSlot(&IKQManager::vnGetNumeroModule), 2},
      {nSlot(&IKQManager::vpReserve6), 6},           {nSlot(&IKQManager::vSetInterfaceRappel), 7},
      {nSlot(&IKQManager::vpCopieContexte), 9},      {nSlot(&IKQManager::vnChargeDescriptions), 12},
      {nSlot(&IKQManager::vbTraiteActionClient), 18}, {nSlot(&IKQManager::vNotifieNation), 21},
      {nSlot(&IKQManager::vTermine), 22},            {nSlot(&IKQManager::vAnalyseURLServeur), 23},
      {nSlot(&IKQManager::vLibereChaine), 24},       {nSlot(&IKQManager::vbEstOptionActive), 26},
      {nSlot(&IKQManager::vpszPartageChaine), 27},   {nSlot(&IKQManager::vAjouteRefChainePartagee), 29},
      {nSlot(&IKQManager::vpGetProxySQL), 30},       {nSlot(&IKQManager::vLibereProxySQL), 31},
      {nSlot(&IKQManager::vSetGestionnaireAnnexe), 32}, {nSlot(&IKQManager::vSetInterfaceRappel2), 34},
      {nSlot(&IKQManager::vpCopieContexteEx), 35},   {nSlot(&IKQManager::vSetOptionOctet), 36},
      {nSlot(&IKQManager::vpGetUnicodeManager), 39}, {nSlot(&IKQManager::vbEvalueRequete), 40},
      {nSlot(&IKQForNA::vpReserveNA6), 6},           {nSlot(&IKQForNA::vpGetUnicodeManager), 7},
      {nSlot(&IKQForNA::vbEvalueRequete), 8},
  };
  for (const auto& c : aCas) EXPECT_EQ(c.nSlot - 1, c.nOperation);
}

class CGestionnaire final : public IServiceRendu {
 public:
  void vRendDirect() override { ++nLiberations; }
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vRend() override {}
  virtual ~CGestionnaire() = default;
  int nLiberations = 0;
};

TEST(InterfacesManager, AnswersOfTheTwoFaces) {
  CGestionnaire annexe1, annexe2, actions;
  {
    CKQManager clManager;
    IKQManager& cl = clManager;
    IKQForNA& clNA = clManager;
    EXPECT_EQ(cl.vnGetVersion(), 16);
    EXPECT_EQ(cl.vnGetSousVersion(), 2);
    EXPECT_EQ(clNA.vnGetNumeroModule(), 7);
    EXPECT_EQ(clNA.vpReserveNA6(), nullptr);
    cl.vSetOptionOctet(1);
    EXPECT_FALSE(cl.vbEstOptionActive());

    int nRappel = 0;
    cl.vSetInterfaceRappel2(&nRappel);
    EXPECT_EQ(clManager.pGetInterfaceRappel(), &nRappel);

    cl.vLibereChaine(nullptr);
    auto* psz = static_cast<wchar_t*>(std::malloc(4 * sizeof(wchar_t)));
    std::wcscpy(psz, L"abc");
    cl.vLibereChaine(&psz);
    EXPECT_EQ(psz, nullptr);

    // A new handler releases the one held; the manager's end the last.
    cl.vSetGestionnaireAnnexe(&annexe1);
    cl.vSetGestionnaireAnnexe(&annexe2);
    cl.vSetGestionnaireActions(&actions);
    EXPECT_EQ(annexe1.nLiberations, 1);
    EXPECT_EQ(annexe2.nLiberations, 0);

    bool bAutres = true;
    _CXErrorModule7 clErreur;
    EXPECT_FALSE(cl.vbTraiteActionClient(nullptr, nullptr, &clErreur, &bAutres));
    EXPECT_FALSE(bAutres);
    // No context to copy.
    EXPECT_EQ(cl.vpCopieContexte(nullptr, 0, &clErreur), nullptr);
    EXPECT_EQ(clErreur.dwGetNumero(), 72302u);
    EXPECT_EQ(cl.vnChargeDescriptions(nullptr, &clErreur, nullptr, 0), 1);

    // Without the SQL component an expression cannot be evaluated.
    CAny clValeur;
    EXPECT_THROW(cl.vbEvalueRequete(L"1+1", 8, &clValeur, nullptr), CXError);
  }
  EXPECT_EQ(annexe2.nLiberations, 1);
  EXPECT_EQ(actions.nLiberations, 1);
}

}  // namespace
