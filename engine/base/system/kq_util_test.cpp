#include "engine/base/system/kq_util.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/component/slot_position.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"
#include "engine/base/system/engine_entry.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/manager/kq_manager.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/descriptions/table_desc.h"

namespace {

class KQUtil : public ValeursVM {
 protected:
  void SetUp() override {
    ValeursVM::SetUp();
    ASSERT_TRUE(bPremiereInitialisationMoteur());
    pclUtil = pclGetMoteur().pclUtil;
    ASSERT_NE(pclUtil, nullptr);
  }
  void TearDown() override { DerniereTerminaisonMoteur(); }

  CKQUtil* pclUtil = nullptr;
};

TEST(KQUtilSlots, OrderIsTheOneTheSQLComponentCalls) {
  // Slots are counted from 0 by the SQL component, from 1 by nSlot.
  EXPECT_EQ(nSlot(&IKQUtil::nTailleRubriqueType), 1);
  EXPECT_EQ(nSlot(&IKQUtil::vConvertitPourRubrique), 2);
  EXPECT_EQ(nSlot(&IKQUtil::nCombineOptions), 3);
  EXPECT_EQ(nSlot(&IKQUtil::vCopieTableauObjets), 4);
  EXPECT_EQ(nSlot(&IKQUtil::nEnregistreObjetAvecId), 5);
  EXPECT_EQ(nSlot(&IKQUtil::pGetObjetServeurVM), 6);
  EXPECT_EQ(nSlot(&IKQUtil::pGetReserve), 7);
  EXPECT_EQ(nSlot(&IKQUtil::nAppelServeurVM), 8);
  EXPECT_EQ(nSlot(&IKQUtil::nEtatServeurVM), 9);
  EXPECT_EQ(nSlot(&IKQUtil::bDisponible), 10);
  EXPECT_EQ(nSlot(&IKQUtil::Identite), 11);
  EXPECT_EQ(nSlot(&IKQUtil::pGetGestionnaireUnicode), 12);
  EXPECT_EQ(nSlot(&IKQUtil::pGetManager), 13);
  EXPECT_EQ(nSlot(&IKQUtil::pCreeRubrique), 14);
  EXPECT_EQ(nSlot(&IKQUtil::pCreeTableDesc), 15);
  EXPECT_EQ(nSlot(&IKQUtil::LibereIdentifiant), 16);
  EXPECT_EQ(nSlot(&IKQUtil::LibereChaine), 17);
  EXPECT_EQ(nSlot(&IKQUtil::pCreeIndexSemanticDesc), 18);
}

TEST_F(KQUtil, PlainAnswers) {
  EXPECT_EQ(pclUtil->nCombineOptions(0x101, 0x0F0), 0x1F1u);
  EXPECT_EQ(pclUtil->pGetReserve(), nullptr);
  EXPECT_EQ(pclUtil->bDisponible(), 1);
  int a, b;
  const stPAIREKQ st = pclUtil->Identite(&a, &b);
  EXPECT_EQ(st.a, &a);
  EXPECT_EQ(st.b, &b);
  EXPECT_EQ(pclUtil->pGetManager(), pclGetKQManager());
}

TEST_F(KQUtil, ItemSizesUseTheLowSixteenBitsOfTheDeclaredSize) {
  const struct {
    int32_t nType;
    uint32_t nTaille;
    uint32_t nAttendu;
  } aCas[] = {{2, 10, 11},   {2, 0x1000A, 11}, {39, 10, 22}, {28, 5, 7}, {43, 6, 6}, {37, 9, 1}, {17, 0, 10},
              {34, 0, 8},    {44, 0, 16},      {47, 0, 32},  {55, 0, 8}, {62, 0, 8}, {0, 5, 0},  {20, 5, 0},
              {99, 5, 0},    {-1, 5, 0}};
  for (const auto& c : aCas) {
    EXPECT_EQ(pclUtil->nTailleRubriqueType(c.nType, c.nTaille, 0, nullptr), c.nAttendu) << c.nType;
  }
}

TEST_F(KQUtil, ValuesAreConvertedForTheItemOrRefused) {
  CAny clValeur;
  pclUtil->vConvertitPourRubrique(clValeur, clTexte(L"42"), 5, 4, 0);
  EXPECT_EQ(clValeur.nGetType(), 8);
  EXPECT_EQ(clValeur.nGetI4OuDefaut(0), 42);

  CAny clNull = clDe<int32_t>(8, 7);
  clNull.SetNull(true);
  pclUtil->vConvertitPourRubrique(clValeur, clNull, 7, 8, 0);
  EXPECT_EQ(clValeur.nGetType(), 12 | kTypeNull);

  // Texts, memos and objects need their item's description: refused, the
  // value left as it was.
  clValeur = clDe<int32_t>(8, 3);
  for (int32_t nType : {2, 15, 41, 50, 99}) {
    try {
      pclUtil->vConvertitPourRubrique(clValeur, clTexte(L"x"), nType, 10, 0);
      ADD_FAILURE() << nType;
    } catch (const CXError& e) {
      EXPECT_EQ(e.dwGetNumero(), 72321u) << nType;
    }
    EXPECT_EQ(clValeur.nGetI4OuDefaut(0), 3);
  }
}

class Objet final : public IObjetCopiable {
 public:
  IObjetCopiable* vpCopie(CMapObjetsCopies& map, void*, uint32_t) override {
    auto p = std::make_unique<Objet>();
    map[this] = p.get();
    apCopies.push_back(std::move(p));
    return apCopies.back().get();
  }
  void vCompteCopie() override { ++nComptes; }
  int nComptes = 0;
  std::vector<std::unique_ptr<Objet>> apCopies;
};

TEST_F(KQUtil, ObjectArraysAreCopiedThroughTheMap) {
  Objet a, b, dejaCopie;
  CMapObjetsCopies map{{&b, &dejaCopie}};
  const CTableauObjets tabSource{&a, &b, nullptr, &a};
  CTableauObjets tabCible{&b};
  pclUtil->vCopieTableauObjets(tabCible, tabSource, map, nullptr, 0, true);
  ASSERT_EQ(tabCible.size(), 4u);
  ASSERT_EQ(a.apCopies.size(), 1u);  // the second reference finds the first copy in the map
  EXPECT_EQ(tabCible[0], a.apCopies[0].get());
  EXPECT_EQ(tabCible[1], &dejaCopie);
  EXPECT_EQ(tabCible[2], nullptr);
  EXPECT_EQ(tabCible[3], tabCible[0]);
  EXPECT_EQ(a.apCopies[0]->nComptes, 2);
  EXPECT_EQ(dejaCopie.nComptes, 1);

  pclUtil->vCopieTableauObjets(tabCible, tabSource, map, nullptr, 0, false);
  EXPECT_EQ(dejaCopie.nComptes, 1);
}

TEST_F(KQUtil, IdentifiersAreRegisteredAndGivenBack) {
  int nObjet = 0;
  const uint32_t nId = pclUtil->nEnregistreObjetAvecId(&nObjet, 5);
  ASSERT_NE(nId, 0u);
  EXPECT_EQ(pclGetKQManager()->pGetObjetAvecId(nId, 5), &nObjet);
  pclUtil->LibereIdentifiant(0);
  EXPECT_EQ(pclGetKQManager()->pGetObjetAvecId(nId, 5), &nObjet);
  pclUtil->LibereIdentifiant(nId);
  EXPECT_THROW(pclGetKQManager()->pGetObjetAvecId(nId, 5), CXError);
}

TEST_F(KQUtil, NewDescriptionsAreEmptyAndOwnedByTheCaller) {
  std::unique_ptr<CItem> pItem(pclUtil->pCreeRubrique());
  EXPECT_EQ(pItem->nStockage, -1);
  EXPECT_TRUE(pItem->tabComposantes.empty());
  std::unique_ptr<CTableDesc> pDesc(pclUtil->pCreeTableDesc());
  EXPECT_EQ(pDesc->nGetNumeroBit(*pItem), -1);
  std::unique_ptr<CIndexSemanticDesc> pIndex(pclUtil->pCreeIndexSemanticDesc());
  EXPECT_TRUE(pIndex->sNom.bVide());
  EXPECT_EQ(pIndex->abIdentifiant[15], 0);
}

TEST_F(KQUtil, StringsAreReleased) {
  CXYString<wchar_t> s(L"texte");
  const CXYString<wchar_t> sPartage = s;
  pclUtil->LibereChaine(&s);
  EXPECT_EQ(s.pGetTexte(), nullptr);
  EXPECT_STREQ(sPartage.pszGet(), L"texte");
  pclUtil->LibereChaine(nullptr);
}

TEST_F(KQUtil, ServicesThatCannotBeHadFailCleanly) {
  // The stand-in virtual machine offers neither the server side nor the
  // Unicode manager. The error reaches the caller in the language's numbering.
  _CXErrorModule7 clAttendue(72321);
  nNormaliseErreurKQ(clAttendue);
  _CXErrorModule7 clErreur;
  EXPECT_EQ(pclUtil->pGetObjetServeurVM(&clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), clAttendue.dwGetNumero());
  _CXErrorModule7 clErreur2;
  EXPECT_EQ(pclUtil->nAppelServeurVM(&clErreur2), 0);
  EXPECT_EQ(clErreur2.dwGetNumero(), clAttendue.dwGetNumero());
  EXPECT_EQ(pclUtil->nAppelServeurVM(nullptr), 0);
  EXPECT_EQ(pclUtil->nEtatServeurVM(), 0);
  EXPECT_EQ(pclUtil->pGetGestionnaireUnicode(), nullptr);
}

TEST(KQUtilSansMoteur, NoIdentifierWithoutAnEngineManager) {
  CKQUtil clUtil;
  int n = 0;
  EXPECT_EQ(clUtil.nEnregistreObjetAvecId(&n, 1), 0u);
  clUtil.LibereIdentifiant(12);
  _CXErrorModule7 clErreur;
  EXPECT_EQ(clUtil.pGetObjetServeurVM(&clErreur), nullptr);
  EXPECT_TRUE(clErreur.bEstErreur());
}

}  // namespace
