#include "base/object/objet_cadre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/component/slot_position.h"
#include "base/object/interfaces_dessin.h"
#include "base/object/stand_in_vm.h"

namespace {

class CCadreTest final : public CObjetCadre {
 public:
  using CObjetCadre::CObjetCadre;
  void vNotifieModification() override { ++nNotifications; }
  int nNotifications = 0;
};

// A parent that answers another parent for the context of a copy.
class CParentTest final : public CObjetComposante {
 public:
  explicit CParentTest(IObjetBase* pclPourContexte = nullptr) : m_pclPourContexte(pclPourContexte) {}
  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override { return nullptr; }
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante*) override {}
  int32_t vnGetClasse() override { return 1; }
  IObjetBase* vpGetObjetPourContexte(stFABRIQUEVM* pclFabrique, void*) override {
    pclFabriqueRecue = pclFabrique;
    if (m_pclPourContexte != nullptr) m_pclPourContexte->vAjouteReference();
    return m_pclPourContexte;
  }
  stFABRIQUEVM* pclFabriqueRecue = nullptr;

 private:
  IObjetBase* m_pclPourContexte;
};

class Cadre : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bLieVMStandIn());
    zvvm::SetCreationsDessinRestantes(-1);
    m_nTraitsAvant = zvvm::apGetTraits().size();
    m_nCoinsAvant = zvvm::apGetCoins().size();
  }
  void TearDown() override {
    zvvm::SetCreationsDessinRestantes(-1);
    EXPECT_EQ(zvvm::apGetTraits().size(), m_nTraitsAvant);
    EXPECT_EQ(zvvm::apGetCoins().size(), m_nCoinsAvant);
  }

  // The four lines and corners of the frame created last.
  static std::vector<ILigneDessin*> apDerniersTraits() {
    std::vector<ILigneDessin*> ap = zvvm::apGetTraits();
    return {ap.end() - 4, ap.end()};
  }
  static std::vector<ICoinDessin*> apDerniersCoins() {
    std::vector<ICoinDessin*> ap = zvvm::apGetCoins();
    return {ap.end() - 4, ap.end()};
  }

  size_t m_nTraitsAvant = 0;
  size_t m_nCoinsAvant = 0;
};

TEST_F(Cadre, WithoutCreationContextKeepsItsOwnFields) {
  stCONTEXTECREATION stSansFabrique{};
  for (stCONTEXTECREATION* pst : {static_cast<stCONTEXTECREATION*>(nullptr), &stSansFabrique}) {
    auto* pcl = new CCadreTest(pst, nullptr);
    EXPECT_FALSE(pcl->bTraitsUtilisables());
    EXPECT_FALSE(pcl->bCoinsUtilisables());
    EXPECT_EQ(pcl->nGetCouleurTraits(nullptr, nullptr), 0u);
    EXPECT_EQ(pcl->rGetReelTraits(nullptr, nullptr), 0);
    EXPECT_EQ(pcl->nGetEntierTraits(nullptr, nullptr), 1);
    EXPECT_EQ(pcl->nGetMotCadre(), 15);
    EXPECT_EQ(pcl->nGetRef(), 1);
    pcl->SetCouleurTraits(nullptr, nullptr, 0x123456);
    pcl->SetReelTraits(nullptr, nullptr, 2.5);
    pcl->SetEntierTraits(nullptr, nullptr, -1);
    pcl->SetReel1Coins(3.5);
    pcl->SetReel2Coins(NAN);
    EXPECT_EQ(pcl->nNotifications, 3);
    EXPECT_EQ(pcl->nGetCouleurTraits(nullptr, nullptr), 0x123456u);
    EXPECT_EQ(pcl->rGetReelTraits(nullptr, nullptr), 2.5);
    EXPECT_EQ(pcl->nGetEntierTraits(nullptr, nullptr), -1);
    EXPECT_EQ(pcl->rGetReel1Coins(), 3.5);
    EXPECT_TRUE(std::isnan(pcl->rGetReel2Coins()));
    pcl->vLibere();
  }
}

TEST_F(Cadre, PrimarySlotOrder) {
  const int anSlots[] = {nSlot(&CObjetCadre::vNotifieModification),
                         nSlot(&CObjetCadre::vpGetTypeLangage),
                         nSlot(&CObjetCadre::vpGetObjet),
                         nSlot(&CObjetCadre::vnGetClasse),
                         nSlot(&CObjetCadre::vAjouteReference),
                         nSlot(&CObjetCadre::vLibere),
                         nSlot(&CObjetCadre::vnGetVersionObjet),
                         nSlot(&CObjetCadre::vpGetExtension),
                         nSlot(&CObjetCadre::vpAjouteReferenceIObjetBase),
                         nSlot(&CObjetCadre::vCopie),
                         nSlot(&CObjetCadre::vpReserveCadre)};
  for (int i = 0; i < static_cast<int>(std::size(anSlots)); ++i) EXPECT_EQ(anSlots[i], i + 3) << i;
  // The table the object starts with is the one those positions index.
  CObjetCadre clCadre(nullptr, nullptr);
  auto pfnClasse = reinterpret_cast<int32_t (*)(void*)>(pEntreeSlot(&clCadre, 6));
  EXPECT_EQ(pfnClasse(&clCadre), CObjetCadre::kClasse);
  auto pfnAjoute = reinterpret_cast<IObjetBase* (*)(void*)>(pEntreeSlot(&clCadre, 11));
  EXPECT_EQ(pfnAjoute(&clCadre), static_cast<IObjetBase*>(&clCadre));
  EXPECT_EQ(clCadre.nGetRef(), 2);
  clCadre.vLibere();
}

TEST(Dessin, SlotsThatTheFrameCalls) {
  const int anSlots[][2] = {{nSlot(&IObjetDessin::vpGetEtat), 7},
                            {nSlot(&ILigneDessin::vnGetEntier), 9},
                            {nSlot(&ILigneDessin::vSetEntier), 10},
                            {nSlot(&ILigneDessin::vrGetReel), 11},
                            {nSlot(&ILigneDessin::vSetReel), 12},
                            {nSlot(&ILigneDessin::vpGetCouleur), 13},
                            {nSlot(&ILigneDessin::vAttacheProprietaire), 15},
                            {nSlot(&ILigneDessin::vCopieEtat), 25},
                            {nSlot(&ICoinDessin::vrGetReel1), 9},
                            {nSlot(&ICoinDessin::vSetReel1), 10},
                            {nSlot(&ICoinDessin::vrGetReel2), 11},
                            {nSlot(&ICoinDessin::vSetReel2), 12},
                            {nSlot(&ICoinDessin::vAttacheProprietaire), 14},
                            {nSlot(&ICoinDessin::vCopieEtat), 25},
                            {nSlot(&ICouleurDessin::vnGetValeur), 23},
                            {nSlot(&ICouleurDessin::vSetValeur), 24},
                            {nSlot(&IObjetHoteVM::vLibere), 2},
                            {nSlot(&IObjetHoteVM::vpGetReponseType), 3},
                            {nSlot(&IObjetHoteVM::vpGetReponse), 4}};
  for (const auto& an : anSlots) EXPECT_EQ(an[0], an[1]);
}

TEST_F(Cadre, InterfacesAnswerForTheFrame) {
  CObjetCadre clCadre(nullptr, nullptr);
  IObjetBase* pclBase = &clCadre;
  IObjetComposante* pclComposante = &clCadre;
  EXPECT_EQ(pclBase->vnGetVersion(), 5);
  EXPECT_EQ(pclComposante->vnGetVersionInterface(), 22);
  EXPECT_EQ(pclComposante->vpGetObjet(), &clCadre);
  EXPECT_EQ(pclComposante->vpGetTypeLangage(), zvvm::pclTypeConnu("+:000:0:VM:Cadre"));
  EXPECT_EQ(clCadre.vnGetClasseObjet(), 160);
  EXPECT_EQ(clCadre.vpQueryInterfaceSimple(zvvm::pclTypeConnu("+:000:0:VM:Cadre")), &clCadre);
  pclBase->vAjouteReference();
  pclComposante->vAjouteReference();
  EXPECT_EQ(clCadre.vnAddRef(), pclComposante);
  EXPECT_EQ(clCadre.nGetRef(), 4);
  pclBase->vLibere();
  pclComposante->vLibere();
  clCadre.vLibere();
  EXPECT_EQ(clCadre.nGetRef(), 1);
}

TEST_F(Cadre, CreatedWithFourLinesAndFourCornersItOwns) {
  auto* pcl = new CCadreTest(zvvm::pstGetContexteCreation(), nullptr);
  EXPECT_TRUE(pcl->bTraitsUtilisables());
  EXPECT_TRUE(pcl->bCoinsUtilisables());
  ASSERT_EQ(zvvm::apGetTraits().size(), m_nTraitsAvant + 4);
  ASSERT_EQ(zvvm::apGetCoins().size(), m_nCoinsAvant + 4);
  for (ILigneDessin* pclTrait : apDerniersTraits()) {
    EXPECT_EQ(zvvm::pclGetProprietaire(pclTrait), static_cast<IObjetComposante*>(pcl));
  }
  for (ICoinDessin* pclCoin : apDerniersCoins()) {
    EXPECT_EQ(zvvm::pclGetProprietaire(pclCoin), static_cast<IObjetComposante*>(pcl));
  }
  pcl->vLibere();
}

TEST_F(Cadre, TypeHandlesAreAskedOnlyOnce) {
  CObjetCadre clPremier(zvvm::pstGetContexteCreation(), nullptr);
  CObjetCadre clSecond(zvvm::pstGetContexteCreation(), nullptr);
  clPremier.vpGetTypeLangage();
  clSecond.vpGetTypeLangage();
  EXPECT_TRUE(clSecond.bTraitsUtilisables());
  EXPECT_TRUE(clSecond.bCoinsUtilisables());
  EXPECT_EQ(zvvm::nNbRecherchesType("+:061:5:PNT:Trait"), 1);
  EXPECT_EQ(zvvm::nNbRecherchesType("+:061:6:PNT:Coin"), 1);
  EXPECT_EQ(zvvm::nNbRecherchesType("+:000:0:VM:Cadre"), 1);
}

TEST_F(Cadre, SettersWriteAllFourAndGettersReadTheCommonValue) {
  CCadreTest clCadre(zvvm::pstGetContexteCreation(), nullptr);
  const std::vector<ILigneDessin*> apTraits = apDerniersTraits();
  const std::vector<ICoinDessin*> apCoins = apDerniersCoins();
  clCadre.SetCouleurTraits(nullptr, nullptr, 5);
  clCadre.SetReelTraits(nullptr, nullptr, 1.5);
  clCadre.SetEntierTraits(nullptr, nullptr, 3);
  clCadre.SetReel1Coins(4.5);
  clCadre.SetReel2Coins(6.5);
  EXPECT_EQ(clCadre.nNotifications, 3);
  for (ILigneDessin* pcl : apTraits) {
    EXPECT_EQ(pcl->vpGetCouleur()->vnGetValeur(nullptr, nullptr), 5u);
    EXPECT_EQ(pcl->vrGetReel(nullptr, nullptr), 1.5);
    EXPECT_EQ(pcl->vnGetEntier(nullptr, nullptr), 3);
  }
  for (ICoinDessin* pcl : apCoins) {
    EXPECT_EQ(pcl->vrGetReel1(), 4.5);
    EXPECT_EQ(pcl->vrGetReel2(), 6.5);
  }
  EXPECT_EQ(clCadre.nGetCouleurTraits(nullptr, nullptr), 5u);
  EXPECT_EQ(clCadre.rGetReelTraits(nullptr, nullptr), 1.5);
  EXPECT_EQ(clCadre.nGetEntierTraits(nullptr, nullptr), 3);
  EXPECT_EQ(clCadre.rGetReel1Coins(), 4.5);
  EXPECT_EQ(clCadre.rGetReel2Coins(), 6.5);

  // One line or corner that differs turns the answer into the marker.
  apTraits[3]->vpGetCouleur()->vSetValeur(nullptr, nullptr, 6);
  apTraits[2]->vSetReel(nullptr, nullptr, NAN);
  apTraits[1]->vSetEntier(nullptr, nullptr, 4);
  apCoins[3]->vSetReel1(0);
  apCoins[0]->vSetReel2(0);
  EXPECT_EQ(clCadre.nGetCouleurTraits(nullptr, nullptr), 0xFBADC0DEu);
  EXPECT_EQ(clCadre.rGetReelTraits(nullptr, nullptr), -1);
  EXPECT_EQ(clCadre.nGetEntierTraits(nullptr, nullptr), -1);
  EXPECT_EQ(clCadre.rGetReel1Coins(), -1);
  EXPECT_EQ(clCadre.rGetReel2Coins(), -1);
  // Reals that are all not a number differ as well; an integer of -1 on all
  // four lines is their common value.
  clCadre.SetReelTraits(nullptr, nullptr, NAN);
  EXPECT_EQ(clCadre.rGetReelTraits(nullptr, nullptr), -1);
  clCadre.SetEntierTraits(nullptr, nullptr, -1);
  EXPECT_EQ(clCadre.nGetEntierTraits(nullptr, nullptr), -1);
}

TEST_F(Cadre, NoColourMarkerIsKeptButNotWrittenToTheLines) {
  CCadreTest clCadre(zvvm::pstGetContexteCreation(), nullptr);
  clCadre.SetCouleurTraits(nullptr, nullptr, 7);
  clCadre.SetCouleurTraits(nullptr, nullptr, CObjetCadre::kCouleursDifferentes);
  EXPECT_EQ(clCadre.nNotifications, 2);
  for (ILigneDessin* pcl : apDerniersTraits()) EXPECT_EQ(pcl->vpGetCouleur()->vnGetValeur(nullptr, nullptr), 7u);
  EXPECT_EQ(clCadre.nGetCouleurTraits(nullptr, nullptr), 7u);
}

TEST_F(Cadre, MissingSubObjectsMakeThemUnusableAndAreStillReleased) {
  // Three lines only; then four lines and two corners.
  for (int32_t nCreations : {3, 6}) {
    zvvm::SetCreationsDessinRestantes(nCreations);
    CCadreTest clCadre(zvvm::pstGetContexteCreation(), nullptr);
    EXPECT_EQ(zvvm::apGetTraits().size() + zvvm::apGetCoins().size(),
              m_nTraitsAvant + m_nCoinsAvant + static_cast<size_t>(nCreations));
    EXPECT_EQ(clCadre.bTraitsUtilisables(), nCreations >= 4);
    EXPECT_FALSE(clCadre.bCoinsUtilisables());
    clCadre.SetReel1Coins(2);
    EXPECT_EQ(clCadre.rGetReel1Coins(), 2);
  }
}

TEST_F(Cadre, CopyOfAFrameWithoutSubObjectsWritesItsValuesToTheLines) {
  CCadreTest clSource(nullptr, nullptr);
  clSource.SetCouleurTraits(nullptr, nullptr, 0x0000FF);
  clSource.SetReelTraits(nullptr, nullptr, 0.75);
  clSource.SetEntierTraits(nullptr, nullptr, 2);
  clSource.SetReel1Coins(8);
  clSource.SetReel2Coins(9);
  CCadreTest clCopie(zvvm::pstGetContexteCreation(), nullptr);
  static_cast<IObjetComposante&>(clCopie).vCopie(zvvm::pstGetContexteCreation(), nullptr, &clSource);
  EXPECT_EQ(clCopie.nNotifications, 4);
  for (ILigneDessin* pcl : apDerniersTraits()) {
    EXPECT_EQ(pcl->vpGetCouleur()->vnGetValeur(nullptr, nullptr), 0x0000FFu);
    EXPECT_EQ(pcl->vrGetReel(nullptr, nullptr), 0.75);
    EXPECT_EQ(pcl->vnGetEntier(nullptr, nullptr), 2);
  }
  for (ICoinDessin* pcl : apDerniersCoins()) {
    EXPECT_EQ(pcl->vrGetReel1(), 8);
    EXPECT_EQ(pcl->vrGetReel2(), 9);
  }
  EXPECT_EQ(clCopie.nGetMotCadre(), 15);
  static_cast<IObjetComposante&>(clCopie).vCopie(nullptr, nullptr, nullptr);
}

TEST_F(Cadre, CopyBetweenFramesWithSubObjectsCopiesTheirStates) {
  CCadreTest clSource(zvvm::pstGetContexteCreation(), nullptr);
  const std::vector<ILigneDessin*> apTraitsSource = apDerniersTraits();
  const std::vector<ICoinDessin*> apCoinsSource = apDerniersCoins();
  clSource.SetCouleurTraits(nullptr, nullptr, 5);
  apTraitsSource[3]->vpGetCouleur()->vSetValeur(nullptr, nullptr, 6);
  clSource.SetReel2Coins(3);
  apCoinsSource[0]->vSetReel1(1);
  CCadreTest clCopie(zvvm::pstGetContexteCreation(), nullptr);
  const std::vector<ILigneDessin*> apTraitsCopie = apDerniersTraits();
  clCopie.Copie(clSource, zvvm::pstGetContexteCreation(), nullptr);
  // The fields come over as they are, without notification; the lines and
  // corners take the states of their counterparts.
  EXPECT_EQ(clCopie.nNotifications, 0);
  EXPECT_EQ(apTraitsCopie[3]->vpGetCouleur()->vnGetValeur(nullptr, nullptr), 6u);
  EXPECT_EQ(clCopie.nGetCouleurTraits(nullptr, nullptr), 0xFBADC0DEu);
  EXPECT_EQ(clCopie.rGetReel2Coins(), 3);
  EXPECT_EQ(clCopie.rGetReel1Coins(), -1);
}

TEST_F(Cadre, CopyTakesTheParentForTheContextOrDropsIt) {
  auto* pclPourContexte = new CParentTest;
  auto* pclParentSource = new CParentTest(pclPourContexte);
  auto* pclAncien = new CParentTest;
  CObjetCadre clSource(nullptr, nullptr);
  CObjetCadre clCopie(nullptr, nullptr);
  IObjetBase* pcl = pclParentSource;
  clSource.vpSetParent(&pcl);
  pcl = pclAncien;
  pclAncien->vAjouteReference();
  clCopie.vpSetParent(&pcl);

  clCopie.Copie(clSource, zvvm::pstGetContexteCreation(), nullptr);
  EXPECT_EQ(pclParentSource->pclFabriqueRecue, zvvm::pstGetContexteCreation()->pclFabrique);
  EXPECT_EQ(clCopie.pclGetParent(), static_cast<IObjetBase*>(pclPourContexte));
  EXPECT_EQ(pclPourContexte->nGetRef(), 2);
  EXPECT_EQ(pclAncien->nGetRef(), 1);

  CObjetCadre clSansParent(nullptr, nullptr);
  clCopie.Copie(clSansParent, nullptr, nullptr);
  EXPECT_EQ(clCopie.pclGetParent(), nullptr);
  EXPECT_EQ(pclPourContexte->nGetRef(), 1);
  pclAncien->vLibere();
  pclPourContexte->vLibere();
}

}  // namespace
