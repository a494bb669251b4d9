#include "base/object/objet_composante.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "base/component/slot_position.h"
#include "base/object/objet_cible.h"
#include "base/object/stand_in_vm.h"

namespace {

class CTypeTest final : public ITypeLangageVM {
 public:
  explicit CTypeTest(const ITypeLangageVM* pBase = nullptr) : m_pBase(pBase) {}
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  bool vbDeriveDe(const ITypeLangageVM* p) override { return p != nullptr && p == m_pBase; }

 private:
  const ITypeLangageVM* m_pBase;
};

CTypeTest g_clTypeBase;
CTypeTest g_clTypeObjet(&g_clTypeBase);
CTypeTest g_clTypeAutre;

class CObjetTest final : public CObjetComposante {
 public:
  explicit CObjetTest(int* pnDetruits = nullptr) : m_pnDetruits(pnDetruits) {}
  ~CObjetTest() override {
    if (m_pnDetruits != nullptr) ++*m_pnDetruits;
  }
  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override { return &g_clTypeObjet; }
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante*) override {}
  int32_t vnGetClasse() override { return 77; }

 private:
  int* m_pnDetruits;
};

// A host twin that records what it is asked.
class CHoteTest final : public IObjetHoteVM {
 public:
  void vReserve1() override {}
  void vLibere() override { ++nLiberations; }
  void* vpGetReponseType() override { return &nLiberations; }
  void* vpGetReponse(void* a, void* c, void* b) override {
    apArguments[0] = a;
    apArguments[1] = c;
    apArguments[2] = b;
    return this;
  }
  void vReserve5() override {}
  bool vbQueryInterface(void** ppReponse, ITypeLangageVM* pType, void*, void*) override {
    *ppReponse = this;
    return pType == &g_clTypeAutre;
  }
  void* vpAppelle(IObjetComposante* pclObjet, ITypeLangageVM* pType, int32_t nClasse, void* a, void* b) override {
    pclAppelant = pclObjet;
    pTypeAppel = pType;
    nClasseAppel = nClasse;
    apArguments[0] = a;
    apArguments[1] = b;
    return this;
  }

  int nLiberations = 0;
  void* apArguments[3] = {};
  IObjetComposante* pclAppelant = nullptr;
  ITypeLangageVM* pTypeAppel = nullptr;
  int32_t nClasseAppel = 0;
};

void* pA = reinterpret_cast<void*>(0xA);
void* pB = reinterpret_cast<void*>(0xB);
void* pC = reinterpret_cast<void*>(0xC);

TEST(ObjetComposante, InterfacesLieOneAndTwoPointersAfterTheObject) {
  static_assert(sizeof(CObjetComposanteBase) == 5 * sizeof(void*));
  static_assert(sizeof(CObjetComposante) == 6 * sizeof(void*));
  CObjetTest clObjet;
  const auto* p = reinterpret_cast<const char*>(static_cast<CObjetComposanteBase*>(&clObjet));
  EXPECT_EQ(reinterpret_cast<const char*>(static_cast<IObjetBase*>(&clObjet)) - p, 8);
  EXPECT_EQ(reinterpret_cast<const char*>(static_cast<IObjetComposante*>(&clObjet)) - p, 16);
  // Parent, twin and count follow the three table pointers.
  int nDetruits = 0;
  auto* pclParent = new CObjetTest(&nDetruits);
  IObjetBase* pclDonne = pclParent;
  clObjet.vpSetParent(&pclDonne);
  IObjetHoteVM* pclHote = nullptr;
  CHoteTest clHote;
  clObjet.vSetObjetHote(&clHote);
  std::memcpy(&pclDonne, p + 24, sizeof pclDonne);
  std::memcpy(&pclHote, p + 32, sizeof pclHote);
  int32_t nCompte;
  std::memcpy(&nCompte, p + 40, sizeof nCompte);
  EXPECT_EQ(pclDonne, static_cast<IObjetBase*>(pclParent));
  EXPECT_EQ(pclHote, &clHote);
  EXPECT_EQ(nCompte, 1);
  IObjetBase* pclAucun = nullptr;
  clObjet.vpSetParent(&pclAucun);
  clObjet.vSetObjetHote(nullptr);
  EXPECT_EQ(nDetruits, 1);
}

TEST(ObjetComposante, PrimarySlotOrder) {
  const int anAttendus[] = {
      nSlot(&CObjetComposanteBase::vnGetVersionObjet),        nSlot(&CObjetComposanteBase::vpGetExtension),
      nSlot(&CObjetComposanteBase::vnAddRef),                 nSlot(&CObjetComposanteBase::vbEstMemeObjet),
      nSlot(&CObjetComposanteBase::vbEstMonInterface),        nSlot(&CObjetComposanteBase::vpGetObjetHote),
      nSlot(&CObjetComposanteBase::vSetObjetHote),            nSlot(&CObjetComposanteBase::vpGetIObjetComposante),
      nSlot(&CObjetComposanteBase::vReserve10),               nSlot(&CObjetComposanteBase::vpQueryInterface),
      nSlot(&CObjetComposanteBase::vpQueryInterfaceSimple),   nSlot(&CObjetComposanteBase::vnGetClasse),
      nSlot(&CObjetComposanteBase::vnGetClasseObjet),         nSlot(&CObjetComposanteBase::vpAppelleHote),
      nSlot(&CObjetComposanteBase::vpGetOuCreeObjetHote),     nSlot(&CObjetComposanteBase::vpGetOuCreeObjetHoteType),
      nSlot(&CObjetComposanteBase::vpNotifieParent),          nSlot(&CObjetComposanteBase::vpSetParent),
      nSlot(&CObjetComposante::vAjouteReference),             nSlot(&CObjetComposante::vLibere)};
  for (int i = 0; i < static_cast<int>(std::size(anAttendus)); ++i) EXPECT_EQ(anAttendus[i], i + 3) << i;
}

TEST(ObjetComposante, InterfaceSlotOrder) {
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::vAjouteReference), 1);
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::vLibere), 2);
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::vpGetInterface), 3);
  EXPECT_EQ(nSlot(&IInterfaceObjetBase::vReserve6), 6);
  EXPECT_EQ(nSlot(&IObjetBase::vnGetVersion), 7);
  EXPECT_EQ(nSlot(&IObjetBase::vnAddRef), 12);
  EXPECT_EQ(nSlot(&IObjetBase::vpGetObjetPourContexte), 17);
  EXPECT_EQ(nSlot(&IObjetBase::vpGetInterfaceSpecifique), 24);
  EXPECT_EQ(nSlot(&IObjetBase::vnReserve26), 26);
  EXPECT_EQ(nSlot(&IObjetBase::vbEstMemeObjet), 27);
  EXPECT_EQ(nSlot(&IObjetBase::vnReserve100), 100);
  const int anComposante[][2] = {
      {nSlot(&IObjetComposante::vnGetVersionInterface), 7}, {nSlot(&IObjetComposante::vpGetObjet), 8},
      {nSlot(&IObjetComposante::vpGetTypeLangage), 9},      {nSlot(&IObjetComposante::vpGetObjetHote), 10},
      {nSlot(&IObjetComposante::vSetObjetHote), 11},        {nSlot(&IObjetComposante::vpGetIObjetComposante), 12},
      {nSlot(&IObjetComposante::vReserve10), 13},           {nSlot(&IObjetComposante::vpQueryInterface), 14},
      {nSlot(&IObjetComposante::vpQueryInterfaceSimple), 15}, {nSlot(&IObjetComposante::vbEstMonInterface), 16},
      {nSlot(&IObjetComposante::vpAppelleHote), 17},        {nSlot(&IObjetComposante::vnReserve21), 21},
      {nSlot(&IObjetComposante::vCopie), 25},               {nSlot(&IObjetComposante::vpGetOuCreeObjetHote), 26},
      {nSlot(&IObjetComposante::vpGetOuCreeObjetHoteType), 27}, {nSlot(&IObjetComposante::vLibereInterface), 29},
      {nSlot(&IObjetComposante::vnReserve38), 38},          {nSlot(&IObjetComposante::vpNotifieParent), 39},
      {nSlot(&IObjetComposante::vpSetParent), 40}};
  for (const auto& an : anComposante) EXPECT_EQ(an[0], an[1]);
}

TEST(ObjetComposante, FixedAnswersOfTheInterfaces) {
  CObjetTest clObjet;
  IObjetBase* pclBase = &clObjet;
  IObjetComposante* pclComposante = &clObjet;
  EXPECT_EQ(pclBase->vnReserve4(), 1);
  EXPECT_EQ(pclBase->vnGetVersion(), 5);
  EXPECT_EQ(pclBase->vnReserve26(), 52);
  EXPECT_EQ(pclBase->vnReserve100(), 0);
  EXPECT_EQ(pclBase->vpGetObjetPourContexte(nullptr, nullptr), nullptr);
  EXPECT_EQ(pclComposante->vpGetInterface(), nullptr);
  EXPECT_EQ(pclComposante->vnGetVersionInterface(), 22);
  const int64_t anFixes[][2] = {{pclComposante->vnReserve21(), 0x80000003}, {pclComposante->vnReserve30(), 0x80000003},
                                {pclComposante->vnReserve31(), 2},          {pclComposante->vnReserve32(), 0x80000002},
                                {pclComposante->vnReserve33(), 0x8000000A}, {pclComposante->vnReserve34(), 0x8000000A},
                                {pclComposante->vnReserve35(), 0},          {pclComposante->vnReserve36(), 0x80000002},
                                {pclComposante->vnReserve38(), 0x80000002}};
  for (const auto& an : anFixes) EXPECT_EQ(an[0], an[1]);
  EXPECT_EQ(clObjet.vnGetVersionObjet(), 5);
  EXPECT_EQ(clObjet.vnGetClasseObjet(), 77);
  EXPECT_EQ(pclComposante->vpGetIObjetComposante(), pclComposante);
}

TEST(ObjetComposante, ReferencesOfAllThreeTablesShareOneCount) {
  int nDetruits = 0;
  auto* pcl = new CObjetTest(&nDetruits);
  EXPECT_EQ(pcl->nGetRef(), 1);
  EXPECT_EQ(static_cast<IObjetBase*>(pcl)->vpGetInterface(), static_cast<IObjetBase*>(pcl));
  EXPECT_EQ(pcl->vnAddRef(), static_cast<IObjetComposante*>(pcl));
  static_cast<IObjetBase*>(pcl)->vAjouteReference();
  static_cast<IObjetComposante*>(pcl)->vAjouteReference();
  EXPECT_EQ(pcl->nGetRef(), 5);
  static_cast<IObjetComposante*>(pcl)->vLibereInterface();
  static_cast<IObjetBase*>(pcl)->vLibere();
  static_cast<IObjetComposante*>(pcl)->vLibere();
  pcl->vLibere();
  EXPECT_EQ(nDetruits, 0);
  EXPECT_EQ(pcl->nGetRef(), 1);
  pcl->vLibere();
  EXPECT_EQ(nDetruits, 1);
}

TEST(ObjetComposante, SameObjectTest) {
  CObjetTest clObjet;
  CObjetTest clAutre;
  EXPECT_FALSE(clObjet.vbEstMemeObjet(nullptr));
  EXPECT_TRUE(clObjet.vbEstMemeObjet(&clObjet));
  EXPECT_TRUE(static_cast<IObjetBase&>(clObjet).vbEstMemeObjet(&clObjet));
  EXPECT_EQ(clObjet.nGetRef(), 1);
  EXPECT_FALSE(clObjet.vbEstMemeObjet(&clAutre));
  EXPECT_EQ(clAutre.nGetRef(), 1);
  EXPECT_TRUE(clObjet.vbEstMonInterface(static_cast<IObjetComposante*>(&clObjet)));
  EXPECT_FALSE(clObjet.vbEstMonInterface(static_cast<IObjetBase*>(&clObjet)));
}

TEST(ObjetComposante, QueryInterfaceByLanguageType) {
  CObjetTest clObjet;
  struct stCas {
    ITypeLangageVM* pType;
    bool bTrouve;
    bool bSimple;
  };
  const stCas kCas[] = {{&g_clTypeObjet, true, true}, {&g_clTypeBase, true, false}, {&g_clTypeAutre, false, false}};
  for (const stCas& cas : kCas) {
    void* pReponse = pA;
    EXPECT_EQ(clObjet.vpQueryInterface(&pReponse, cas.pType, nullptr, nullptr), cas.bTrouve);
    EXPECT_EQ(pReponse, cas.bTrouve ? &clObjet : nullptr);
    EXPECT_EQ(clObjet.vpQueryInterfaceSimple(cas.pType), cas.bSimple ? &clObjet : nullptr);
  }
  // A host twin answers in the object's place.
  CHoteTest clHote;
  clObjet.vSetObjetHote(&clHote);
  void* pReponse = nullptr;
  EXPECT_TRUE(clObjet.vpQueryInterface(&pReponse, &g_clTypeAutre, nullptr, nullptr));
  EXPECT_EQ(pReponse, &clHote);
  EXPECT_FALSE(clObjet.vpQueryInterface(nullptr, &g_clTypeAutre, nullptr, nullptr));
  clObjet.vSetObjetHote(nullptr);
}

TEST(ObjetComposante, ParentIsNotifiedAndReplaced) {
  int nDetruits = 0;
  CObjetTest clObjet;
  EXPECT_EQ(clObjet.vpNotifieParent(), nullptr);
  auto* pclPremier = new CObjetTest(&nDetruits);
  IObjetBase* pclDonne = pclPremier;
  EXPECT_EQ(clObjet.vpSetParent(&pclDonne), &clObjet);
  EXPECT_EQ(pclDonne, nullptr);
  EXPECT_EQ(pclPremier->nGetRef(), 1);
  EXPECT_EQ(clObjet.vpNotifieParent(), static_cast<IObjetBase*>(pclPremier));
  EXPECT_EQ(pclPremier->nGetRef(), 2);
  pclPremier->vLibere();

  auto* pclSecond = new CObjetTest(&nDetruits);
  pclDonne = pclSecond;
  EXPECT_EQ(clObjet.vpSetParent(&pclDonne), nullptr);
  EXPECT_EQ(pclDonne, nullptr);
  EXPECT_EQ(nDetruits, 1);
  EXPECT_EQ(clObjet.pclGetParent(), static_cast<IObjetBase*>(pclSecond));
  EXPECT_EQ(clObjet.vpSetParent(nullptr), nullptr);
  EXPECT_EQ(clObjet.pclGetParent(), static_cast<IObjetBase*>(pclSecond));
}

TEST(ObjetComposante, DeathReleasesTwinThenParent) {
  int nDetruits = 0;
  auto* pclParent = new CObjetTest(&nDetruits);
  CHoteTest clHote;
  {
    auto* pcl = new CObjetTest;
    IObjetBase* pclDonne = pclParent;
    pcl->vpSetParent(&pclDonne);
    pcl->vSetObjetHote(&clHote);
    EXPECT_EQ(pcl->vpGetObjetHote(), &clHote);
    pcl->vLibere();
  }
  EXPECT_EQ(clHote.nLiberations, 1);
  EXPECT_EQ(nDetruits, 1);
}

TEST(ObjetComposante, CallsGoThroughTheHostTwin) {
  CObjetTest clObjet;
  void* pReponse = pA;
  EXPECT_EQ(clObjet.vpAppelleHote(pA, pB, &pReponse), 0);
  EXPECT_EQ(pReponse, nullptr);

  CHoteTest clHote;
  clObjet.vSetObjetHote(&clHote);
  EXPECT_EQ(clObjet.vpAppelleHote(pA, pB, &pReponse), 0);
  EXPECT_EQ(pReponse, &clHote);
  EXPECT_EQ(clHote.pclAppelant, static_cast<IObjetComposante*>(&clObjet));
  EXPECT_EQ(clHote.pTypeAppel, &g_clTypeObjet);
  EXPECT_EQ(clHote.nClasseAppel, 77);
  EXPECT_EQ(clHote.apArguments[0], pA);
  EXPECT_EQ(clHote.apArguments[1], pB);

  EXPECT_EQ(clObjet.vpGetOuCreeObjetHote(pA, pB, pC), &clHote);
  EXPECT_EQ(clHote.apArguments[0], pA);
  EXPECT_EQ(clHote.apArguments[1], pC);
  EXPECT_EQ(clHote.apArguments[2], pB);
  EXPECT_EQ(clObjet.vpGetOuCreeObjetHoteType(&g_clTypeAutre), &clHote.nLiberations);
  clObjet.vSetObjetHote(nullptr);
}

TEST(ObjetComposante, HostTwinCreatedOnceThroughTheTypeRegistry) {
  ASSERT_TRUE(bLieVMStandIn(false));
  {
    CObjetTest clObjet;
    EXPECT_EQ(clObjet.vpGetOuCreeObjetHote(pA, pB, pC), nullptr);
    EXPECT_EQ(clObjet.vpGetObjetHote(), nullptr);
  }
  ASSERT_TRUE(bLieVMStandIn());
  const int32_t nAvant = zvvm::nNbObjetsHote();
  {
    CObjetTest clObjet;
    EXPECT_EQ(clObjet.vpGetOuCreeObjetHote(pA, pB, pC), static_cast<IObjetComposante*>(&clObjet));
    EXPECT_EQ(clObjet.vpGetOuCreeObjetHote(pA, pB, pC), static_cast<IObjetComposante*>(&clObjet));
    EXPECT_EQ(zvvm::nNbObjetsHote(), nAvant + 1);
    CObjetTest clAutre;
    EXPECT_EQ(clAutre.vpGetOuCreeObjetHoteType(&g_clTypeAutre), &g_clTypeAutre);
    EXPECT_EQ(zvvm::nNbObjetsHote(), nAvant + 2);
  }
  EXPECT_EQ(zvvm::nNbObjetsHote(), nAvant);
}

class CCibleTest final : public CObjetCible {
 public:
  void vAjouteReference() override {}
  void vLibere() override {}
};

TEST(ObjetCible, RelayAndAttachWithoutInnerTarget) {
  CCibleTest clCible;
  EXPECT_EQ(clCible.nRelaie(pA, pB, pC, nullptr), 1);
  clCible.Detache();
  EXPECT_EQ(static_cast<IInterfaceObjetBase&>(clCible).vpGetInterface(), nullptr);
  EXPECT_EQ(clCible.vnReserve4(), 1);
  ASSERT_TRUE(bLieVMStandIn(false));
  EXPECT_FALSE(clCible.bAttache(pA, pB, pC, nullptr));
  EXPECT_EQ(clCible.pclGetCible(), nullptr);
  ASSERT_TRUE(bLieVMStandIn());
}

TEST(ObjetCible, InnerTargetCreatedOnAttachAndReleased) {
  ASSERT_TRUE(bLieVMStandIn());
  const int32_t nAvant = zvvm::nNbCibles();
  {
    CCibleTest clCible;
    EXPECT_TRUE(clCible.bAttache(pA, pB, pC, nullptr));
    ICibleVM* pclInterne = clCible.pclGetCible();
    ASSERT_NE(pclInterne, nullptr);
    EXPECT_TRUE(clCible.bAttache(pA, pB, pC, nullptr));
    EXPECT_EQ(clCible.pclGetCible(), pclInterne);
    EXPECT_EQ(zvvm::nNbCibles(), nAvant + 1);
    EXPECT_EQ(clCible.nRelaie(pA, pB, pC, nullptr), 0);
    clCible.Detache();
    EXPECT_EQ(clCible.pclGetCible(), nullptr);
    EXPECT_EQ(zvvm::nNbCibles(), nAvant);
    EXPECT_TRUE(clCible.bAttache(pA, pB, pC, nullptr));
  }
  EXPECT_EQ(zvvm::nNbCibles(), nAvant);
}

TEST(ObjetCible, SlotsOfTheTargetInterface) {
  EXPECT_EQ(nSlot(&ICibleVM::vbAttache), 9);
  EXPECT_EQ(nSlot(&ICibleVM::vDetache), 10);
  EXPECT_EQ(nSlot(&ICibleVM::vnRelaie), 17);
  EXPECT_EQ(nSlot(&IObjetHoteVM::vbQueryInterface), 6);
  EXPECT_EQ(nSlot(&IObjetHoteVM::vpAppelle), 7);
  EXPECT_EQ(nSlot(&IRegistreTypesVM::vpCreeObjetHote), 2);
  EXPECT_EQ(nSlot(&IRegistreTypesVM::vpCreeCible), 4);
  EXPECT_EQ(nSlot(&IRegistreTypesVM::vpChercheType), 5);
  EXPECT_EQ(nSlot(&ITypeLangageVM::vbDeriveDe), 6);
}

}  // namespace
