#include "base/component/yj_library.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/component/slot_position.h"
#include "base/component/vm_interfaces.h"

namespace {

const stERRORDEF kastErreurs[] = {{990001, 1, 990001, 3}};
const stINFOMODULE kstModule = {.pstErrorDef = kastErreurs, .nNbErrorDef = 1, .nModule = 99};

class CObjetTest : public CYJLibrary {
 public:
  CObjetTest() : CYJLibrary(&kstModule) {}
  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 99; }

  void* vpExecute(int32_t nValeur) override {
    m_pstVu = pstGetContexte();
    m_nVu = nValeur;
    if (m_bLance) throw std::runtime_error("hook");
    return &m_nVu;
  }
  void vExecuteSansResultat(int32_t a, int32_t b) override {
    m_pstVu = pstGetContexte();
    if (a != b) nSetErreur(&kstModule, 990001);
  }

  stCONTEXTEEXECUTION* m_pstVu = nullptr;
  int32_t m_nVu = 0;
  bool m_bLance = false;
};

TEST(YJLibrary, NewObjectHasNoContextNoErrorAndNoCallingThread) {
  CObjetTest objet;
  EXPECT_EQ(objet.pstGetContexte(), nullptr);
  EXPECT_EQ(objet.vpclGetErreur()->nGetNiveau(), kNiveauSansErreur);
  EXPECT_EQ(objet.vpclGetErreur()->nGetRef(), 1);
  EXPECT_EQ(objet.nGetThreadAppelant(), 0u);
  EXPECT_NE(objet.nGetExtension(), 0u);  // the creator thread
}

TEST(YJLibrary, ExtensionOnlyWithRequestOne) {
  CObjetTest objet;
  const uint64_t nCreateur = objet.nGetExtension();
  int x;
  EXPECT_FALSE(objet.vbSetExtension(2, &x));
  EXPECT_EQ(objet.nGetExtension(), nCreateur);
  EXPECT_TRUE(objet.vbSetExtension(1, &x));
  EXPECT_EQ(objet.nGetExtension(), reinterpret_cast<uint64_t>(&x));
}

TEST(YJLibrary, RunsInAGivenContextAndRestoresThePreviousOne) {
  CObjetTest objet;
  stCONTEXTEEXECUTION a{}, b{}, c{};
  c.nValeur1 = 12;
  EXPECT_EQ(objet.vpSetContexte(&a), nullptr);
  EXPECT_EQ(objet.vpSetContexte(&b), &a);
  EXPECT_NE(objet.nGetThreadAppelant(), 0u);
  EXPECT_EQ(objet.vpExecuteDansContexte(&c), &objet.m_nVu);
  EXPECT_EQ(objet.m_pstVu, &c);
  EXPECT_EQ(objet.m_nVu, 12);
  EXPECT_EQ(objet.pstGetContexte(), &b);

  objet.m_bLance = true;
  EXPECT_THROW(objet.vpExecuteDansContexte(&c), std::runtime_error);
  EXPECT_EQ(objet.pstGetContexte(), &b);
}

TEST(YJLibrary, ExecutionWithoutResultAnswersWhetherAnErrorWasSet) {
  CObjetTest objet;
  stCONTEXTEEXECUTION st{};
  st.nValeur1 = st.nValeur2 = 4;
  EXPECT_TRUE(objet.vbExecuteDansContexte(&st));
  EXPECT_EQ(objet.m_pstVu, &st);
  st.nValeur2 = 5;
  EXPECT_FALSE(objet.vbExecuteDansContexte(&st));
  EXPECT_EQ(objet.vpclGetErreur()->dwGetNumero(), 990001u);
  EXPECT_EQ(objet.vpclGetErreur()->nGetNiveau(), kNiveauErreur);
  EXPECT_EQ(objet.pstGetContexte(), nullptr);
}

TEST(YJLibrary, SlotOrderIsTheOneTheVirtualMachineCalls) {
  EXPECT_EQ(nSlot(&IYJLibrary::vnGetVersion), 1);
  EXPECT_EQ(nSlot(&IYJLibrary::vnGetSousVersion), 2);
  EXPECT_EQ(nSlot(&IYJLibrary::vnGetNumeroModule), 3);
  EXPECT_EQ(nSlot(&IYJLibrary::vnDetruit), 7);
  EXPECT_EQ(nSlot(&IYJLibrary::vpclGetErreur), 9);
  EXPECT_EQ(nSlot(&IYJLibrary::vbInitialiseLibrairie), 10);
  EXPECT_EQ(nSlot(&IYJLibrary::vTermineLibrairie), 11);
  EXPECT_EQ(nSlot(&IYJLibrary::vbSetExtension), 12);
  EXPECT_EQ(nSlot(&IYJLibrary::vpSetContexte), 13);
  EXPECT_EQ(nSlot(&IYJLibrary::vpExecuteDansContexte), 14);
  EXPECT_EQ(nSlot(&IYJLibrary::vbExecuteDansContexte), 15);
  EXPECT_EQ(nSlot(&IYJLibrary::vNotifieLibrairie), 16);
  // Slots 19 and 20 are the two destructors.
  EXPECT_EQ(nSlot(&CYJLibrary::vbInitialise), 21);
  EXPECT_EQ(nSlot(&CYJLibrary::vTermine), 22);
  EXPECT_EQ(nSlot(&CYJLibrary::vpExecute), 23);
  EXPECT_EQ(nSlot(&CYJLibrary::vExecuteSansResultat), 24);
  EXPECT_EQ(nSlot(&CYJLibrary::vNotifie), 25);
}

TEST(VMInterfaces, SlotsOfTheLocaleAndServiceRoot) {
  EXPECT_EQ(nSlot(&IInfoLocale::vnGetVersion), 2);
  EXPECT_EQ(nSlot(&IInfoLocale::vnConvertitChaine), 5);
  EXPECT_EQ(nSlot(&IInfoLocale::vnTransformeZoneA), 10);
  EXPECT_EQ(nSlot(&IInfoLocale::vnConvertitChaineA), 12);
  EXPECT_EQ(nSlot(&IInfoLocale::vnConvertitChaineEx), 16);
  EXPECT_EQ(nSlot(&IInfoLocale::vpGetInterface), 19);
  EXPECT_EQ(nSlot(&IInfoLocale::vnGetLangueCourante), 20);
  EXPECT_EQ(nSlot(&IInfoLocale::vstGetLangueCourante), 22);
  EXPECT_EQ(nSlot(&IServiceRacine::vpGetServiceVM), 7);
  EXPECT_EQ(nSlot(&IServiceRacine::vpGetLibrairieModule), 8);
  EXPECT_EQ(nSlot(&IServiceRacine::vpGetServiceComposante), 10);
}

}  // namespace
