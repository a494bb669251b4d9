#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "engine/access/test_data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"

namespace {

// A composite key over named components of a description holding them.
struct stComposite {
  stComposite(std::initializer_list<CItem*> composantes, std::vector<std::wstring> noms)
      : pclDesc(pDescriptionEssai(composantes)), pclCle(pNouvelleRubrique(L"Cle", 28, 0)) {
    pclCle->tabNomsComposantes = std::move(noms);
  }
  ~stComposite() {
    pclCle->nRelease();
    pclDesc->nRelease();
  }
  CTableDesc* pclDesc;
  CItem* pclCle;
};

TEST(CompletionRubrique, CompositeKeys) {
  {
    stComposite c({pNouvelleRubrique(L"Nom", 2, 11), pNouvelleRubrique(L"Ville", 39, 22)}, {L"Nom", L"Ville"});
    c.pclCle->CompleteDansTable(*c.pclDesc, false);
    EXPECT_EQ(c.pclCle->nTaille, 30u);
    EXPECT_EQ(c.pclCle->nStockage, 17);
    EXPECT_TRUE(c.pclCle->vbCleComposee());
    EXPECT_NE(c.pclCle->wOptions & CItem::kOptionCroissant, 0);
    ASSERT_EQ(c.pclCle->nNbComposantes(), 2u);
    EXPECT_NE(c.pclCle->vnGetOptionsComposante(1) & CItem::kOptionCroissant, 0);
    // Removing a component takes its width off.
    EXPECT_TRUE(c.pclCle->bRetireComposante(c.pclDesc->pGetRubrique(0)));
    EXPECT_EQ(c.pclCle->nTaille, 20u);
    EXPECT_FALSE(c.pclCle->bRetireComposante(c.pclDesc->pGetRubrique(0)));
  }
  {
    // The second component is a memo: refused when that name is reached.
    stComposite c({pNouvelleRubrique(L"Nom", 2, 11), pNouvelleRubrique(L"Note", 15, 8)}, {L"Nom", L"Note"});
    EXPECT_EQ(nErreurLevee([&] { c.pclCle->CompleteDansTable(*c.pclDesc, false); }), 71022u);
  }
  {
    // A missing name: refused, or with a tolerant description the last
    // entry of the component array goes, not the missing one.
    stComposite c({pNouvelleRubrique(L"Nom", 2, 11), pNouvelleRubrique(L"Ville", 2, 11)}, {L"Nom", L"Ville", L"Pays"});
    EXPECT_EQ(nErreurLevee([&] { c.pclCle->CompleteDansTable(*c.pclDesc, false); }), 71036u);
    stComposite t({pNouvelleRubrique(L"Nom", 2, 11), pNouvelleRubrique(L"Ville", 2, 11)}, {L"Nom", L"Ville", L"Pays"});
    stREGLESTABLE st;
    st.bTolerant = true;
    t.pclCle->CompleteDansTable(*t.pclDesc, false, st);
    EXPECT_EQ(t.pclCle->nNbComposantes(), 1u);
  }
}

TEST(CompletionRubrique, DefaultsOfSimpleItems) {
  struct stCas {
    const char* pszNom;
    int32_t nType;
    uint32_t nTaille;
    uint16_t wOptions;
    uint32_t nTailleAttendue;
    uint16_t wOptionsAttendues;
  };
  const stCas cas[] = {
      // Times keep whole pairs of digits (5 → 6, above 9 → 9, none → 4),
      // stored as texts with their terminator.
      {"time of 5 digits", 11, 5, 0, 7, 0},
      {"time of 12 digits", 11, 12, 0, 10, 0},
      {"time of 0 digits", 11, 0, 0, 5, 0},
      {"key without direction", 5, 4, CItem::kOptionCleDoublons, 4, CItem::kOptionCleDoublons | CItem::kOptionCroissant},
      {"automatic identifier", 24, 8, 0, 8, CItem::kOptionCleDoublons},
  };
  CTableDesc* pclDesc = pDescriptionEssai({});
  for (const auto& c : cas) {
    CItem* p = pNouvelleRubrique(L"R", c.nType, c.nTaille);
    p->wOptions = c.wOptions;
    p->CompleteDansTable(*pclDesc, false);
    EXPECT_EQ(p->nTaille, c.nTailleAttendue) << c.pszNom;
    EXPECT_EQ(p->wOptions & ~CItem::kOptionCroissant, c.wOptionsAttendues & ~CItem::kOptionCroissant) << c.pszNom;
    if (c.wOptionsAttendues & CItem::kOptionCroissant) {
      EXPECT_NE(p->wOptions & CItem::kOptionCroissant, 0);
    }
    p->nRelease();
  }
  // A decimal without digits: 32 integer digits, 6 decimals, key size 32.
  CItem* pDecimal = pNouvelleRubrique(L"Prix", 41, 0);
  pDecimal->CompleteDansTable(*pclDesc, false);
  EXPECT_EQ(pDecimal->nParametre1, 32);
  EXPECT_EQ(pDecimal->nParametre2, 6);
  EXPECT_EQ(pDecimal->vnTailleCle(), 32u);
  pDecimal->nRelease();
  // Null support follows the description, except for secure passwords.
  stREGLESTABLE st;
  st.nModeNull = 1;
  CItem* pTexte = pNouvelleRubrique(L"Ville", 2, 11);
  pTexte->CompleteDansTable(*pclDesc, false, st);
  EXPECT_TRUE(pTexte->vbSupporteNull());
  CItem* pMotDePasse = pNouvelleRubrique(L"Secret", 49, 68);
  pMotDePasse->CompleteDansTable(*pclDesc, false, st);
  EXPECT_FALSE(pMotDePasse->vbSupporteNull());
  pTexte->nRelease();
  pMotDePasse->nRelease();
  pclDesc->nRelease();
}

TEST(ValidationRubrique, Checks) {
  struct stCas {
    const char* pszNom;
    void (*pfnPrepare)(CItem&);
    uint32_t nErreur;
  };
  const stCas cas[] = {
      {"plain text", [](CItem&) {}, 0},
      {"no name", [](CItem& r) { r.pszNom.clear(); }, 71034},
      {"key array", [](CItem& r) { r.wOptions = CItem::kOptionCleDoublons; r.nDimension = 3; }, 71015},
      {"memo array", [](CItem& r) { r.SetType(15); r.nDimension = 2; }, 71021},
      {"identifier array", [](CItem& r) { r.SetType(24); r.nDimension = 2; }, 71018},
      {"identifier as a 2062 key", [](CItem& r) { r.SetType(24); r.wOptions = CItem::kOptionCle2062; }, 71019},
      {"null default on a unique key",
       [](CItem& r) { r.wOptions = CItem::kOptionCleUnique; r.bEtat |= CItem::kEtatDefautNull; }, 71048},
      {"empty text", [](CItem& r) { r.nTaille = 0; }, 71014},
      {"geometry index on a text", [](CItem& r) { r.wOptions = CItem::kOptionIndex2064; }, 71091},
      {"calculated item skips the size checks", [](CItem& r) { r.nTaille = 0; r.pszExpression = L"A+B"; }, 0},
      {"password without null support",
       [](CItem& r) { r.SetType(49); r.dwProprietes |= CItem::kProprieteNullInterdit; }, 71075},
  };
  for (const auto& c : cas) {
    CItem* p = pNouvelleRubrique(L"R", 2, 11);
    c.pfnPrepare(*p);
    EXPECT_EQ(nErreurLevee([&] { p->ValideDescription(nullptr); }), c.nErreur) << c.pszNom;
    p->nRelease();
  }
}

TEST(ValidationRubrique, UnicodeWithoutCollationWarns) {
  class CRecepteur final : public IRecepteurAvertissements {
   public:
    void vAvertit(const CXError& e) override { avertissements.push_back(e.dwGetNumero()); }
    std::vector<uint32_t> avertissements;
  } clRecepteur;
  CItem* p = pNouvelleRubrique(L"Ville", 39, 22);
  EXPECT_EQ(nErreurLevee([&] { p->ValideDescription(&clRecepteur); }), 0u);
  EXPECT_EQ(clRecepteur.avertissements, std::vector<uint32_t>{73716});
  p->nRelease();
}

}  // namespace
