#include "engine/descriptions/table_desc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "engine/base/errors/engine_error.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"

namespace {

// A new item held by the test until the description takes it.
struct stRubrique {
  const wchar_t* pszNom;
  int32_t nType;
  uint32_t nTaille;
  uint32_t nPosition = 0;
  uint16_t wOptions = 0;
};

CItem* pRubrique(const stRubrique& st) {
  auto* p = new CItem;
  stDescriptionRubrique d;
  d.pszNom = st.pszNom;
  d.nType = st.nType;
  d.nTaille = st.nTaille;
  d.nPosition = st.nPosition;
  p->CItemDecrit(d);
  p->wOptions = st.wOptions;
  return p;
}

// The description, released at the end of the test.
struct CDesc {
  CDesc() : p(new CTableDesc) {
    p->nAddRef();
    p->vSetNom(L"CLIENT");
  }
  ~CDesc() { p->nRelease(); }
  CTableDesc* operator->() const { return p; }
  CTableDesc& operator*() const { return *p; }
  // Adds through the given way; the description takes its own reference.
  CItem* Ajoute(const stRubrique& st, int nFacon) {
    CItem* c = pRubrique(st);
    c->nAddRef();
    if (nFacon == 0) p->nAjouteRubrique(c, true, false);
    if (nFacon == 1) p->vAjouteRubriqueCumul(c);
    if (nFacon == 2) p->vInsereRubrique(c);
    c->nRelease();
    return c;
  }
  CTableDesc* p;
};

TEST(TableDesc, NamesExtensionsAndDirectories) {
  CDesc d;
  EXPECT_STREQ(d->pszSetExtension(L"fic"), L".fic");
  EXPECT_STREQ(d->pszSetExtension(L".dat"), L".dat");
  d->pszSetExtension(L"");
  EXPECT_STREQ(d->pszGetExtension(), L".fic");
  d->vSetCodeCourt(L"ABCD");
  EXPECT_EQ(d->pszGetCodeCourt(), L"AB");

  d->vSetRepertoire(L" <MAIN_KQ_DIR>/clients ");
  d->vSetRepJournal(L"<MAIN_KQ_DIR>/j");
  d->vSetRepertoireBase(L"/srv/data");
  EXPECT_EQ(d->pszGetRepertoire(), L"/srv/data/clients");
  EXPECT_EQ(d->pszGetRepJournal(), L"/srv/data/j");  // re-resolved by the base setter
  d->vSetRepertoireBase(L"/srv/data/");
  EXPECT_EQ(d->pszGetRepertoire(), L"/srv/data/clients");
  d->vSetRepertoireBase(L"");
  EXPECT_EQ(d->pszGetRepertoireBase(), L".");

  d->vSetRepSauvegardeJournal(L"D:\\data", true);
  EXPECT_EQ(d->pszGetRepSauvegardeJournal(), L"D:\\data\\__JNLBackup");
  d->vSetRepSauvegardeJournal(L"", true);
  EXPECT_EQ(d->pszGetRepSauvegardeJournal(), L".\\__JNLBackup");

  d->vSetNomCourant(L"ALIAS");
  EXPECT_EQ(d->pszGetNom(), L"ALIAS");
  EXPECT_EQ(d->pszGetNomLogique(), L"CLIENT");
}

TEST(TableDesc, RecordBufferSizeByKind) {
  CDesc d;
  for (int i = 0; i < 9; ++i) {
    const std::wstring s = L"R" + std::to_wstring(i);
    d.Ajoute({s.c_str(), 5, 4, static_cast<uint32_t>(4 * i)}, 0);
  }
  d->vCalculePositions();
  EXPECT_EQ(d->nGetTailleEnregistrement(), 36u);
  EXPECT_EQ(d->nTailleBufferEnregistrement(), 36u + 8 + 2);
  CDesc vide;
  EXPECT_EQ(vide->nTailleBufferEnregistrement(), 8u);
  vide->m_nGenre = 3;
  EXPECT_EQ(vide->nTailleBufferEnregistrement(), 0u);
}

// Items at offsets 0 (4 bytes), 10 (2 bytes) and 4 (4 bytes): the general
// add keeps the largest end, the cumulative add sums.
TEST(TableDesc, GeneralAndCumulativeAdds) {
  const stRubrique kRubriques[] = {{L"A", 5, 4, 0}, {L"B", 3, 2, 10}, {L"C", 5, 4, 4}};
  for (int nFacon : {0, 1}) {
    CDesc d;
    for (const stRubrique& st : kRubriques) d.Ajoute(st, nFacon);
    EXPECT_EQ(d->nGetTailleEnregistrement(), nFacon == 0 ? 12u : 10u);
    EXPECT_EQ(d->nGetNbValeurs(), 3u);
    EXPECT_EQ(d->nGetNbRubriques(), 3u);
  }
  CDesc d;
  CItem* pTableau = d.Ajoute({L"T", 7, 8}, 0);
  pTableau->nDimension = 3;
  d->vCalculePositions();
  EXPECT_EQ(d->nGetTailleEnregistrement(), 24u);
  EXPECT_EQ(d->nGetNbValeurs(), 3u);
  // A composite key takes no room but is a key.
  d.Ajoute({L"K", 28, 10, 24, CItem::kOptionComposite | CItem::kOptionCleDoublons}, 0);
  EXPECT_EQ(d->nGetTailleEnregistrement(), 24u);
  EXPECT_EQ(d->nGetNbCles(), 1u);
}

TEST(TableDesc, InsertionKeepsCompositeKeysLast) {
  CDesc d;
  d.Ajoute({L"A", 5, 4}, 2);
  CItem* k = d.Ajoute({L"K", 28, 6, 0, CItem::kOptionComposite | CItem::kOptionCleDoublons}, 2);
  CItem* b = d.Ajoute({L"B", 3, 2}, 2);
  ASSERT_EQ(d->pGetRubrique(1), b);
  ASSERT_EQ(d->pGetRubrique(2), k);
  EXPECT_EQ(b->nPosition, 4u);
  EXPECT_EQ(k->nPosition, 6u);  // after A, shifted by B's size
  EXPECT_EQ(k->nNumero, 2);
  EXPECT_EQ(k->nNumeroCle, 0);
  EXPECT_EQ(d->nGetTailleEnregistrement(), 6u);

  CDesc seule;
  CItem* k2 = seule.Ajoute({L"K", 28, 6, 0, CItem::kOptionComposite | CItem::kOptionCleDoublons}, 2);
  CItem* a = seule.Ajoute({L"A", 5, 4}, 2);
  EXPECT_EQ(seule->pGetRubrique(0), a);
  EXPECT_EQ(seule->pGetRubrique(1), k2);
}

TEST(TableDesc, InsertionRefusals) {
  CDesc d;
  d.Ajoute({L"Nom", 2, 10}, 2);
  d.Ajoute({L"Id", 24, 8}, 2);
  struct stCas {
    stRubrique st;
    bool bNullInterdit;
    uint32_t nErreur;
  };
  const stCas kCas[] = {
      {{L"NOM", 5, 4}, false, 72110},                        // case ignored
      {{L"Id2", 38, 4}, false, 72111},                      // a second automatic identifier
      {{L"U", 5, 4, 0, CItem::kOptionCleUnique}, false, 72142},  // unique without bit 28
  };
  for (const stCas& c : kCas) {
    CItem* p = pRubrique(c.st);
    p->nAddRef();
    if (c.bNullInterdit) p->vbSetNullInterdit(1);
    EXPECT_EQ(nErreurLevee([&] { d->vInsereRubrique(p); }), c.nErreur);
    p->nRelease();
  }
  CItem* u = pRubrique({L"U", 5, 4, 0, CItem::kOptionCleUnique});
  u->vbSetNullInterdit(1);
  u->nAddRef();
  d->vInsereRubrique(u);
  CItem* v = pRubrique({L"V", 5, 4, 0, CItem::kOptionCleUnique});
  v->vbSetNullInterdit(1);
  v->nAddRef();
  EXPECT_EQ(nErreurLevee([&] { d->vInsereRubrique(v); }), 72141u);
  EXPECT_EQ(nErreurLevee([&] { d->vVerifieNouvelleRubrique(*v); }), 72141u);
  EXPECT_EQ(d->nGetNbRubriques(), 3u);  // the refused ones left nothing behind
  v->nRelease();
  u->nRelease();
  EXPECT_EQ(nErreurLevee([&] { d->pChercheRubriqueOuErreur(L"absent"); }), 71036u);
  EXPECT_NE(d->pChercheRubrique(L"NOM"), nullptr);
  d->vAjouteAlias(L"Surnom", L"Nom");
  EXPECT_EQ(d->pChercheRubrique(L"surnom"), d->pChercheRubrique(L"Nom"));
}

TEST(TableDesc, DefaultKey) {
  CDesc d;
  d.Ajoute({L"M", 15, 8, 0, CItem::kOptionCleUnique}, 0);  // a memo key never wins
  d.Ajoute({L"G8", 25, 8, 8, CItem::kOptionCleUnique}, 0);
  CItem* g4 = d.Ajoute({L"G4", 5, 4, 16, CItem::kOptionCleDoublons}, 0);
  EXPECT_EQ(d->pGetCleDefaut(), g4);
  CItem* t47 = d.Ajoute({L"U47", 47, 32, 20}, 0);
  CItem* t46 = d.Ajoute({L"U46", 46, 16, 52}, 0);
  EXPECT_EQ(d->pGetCleDefaut(), t46);
  (void)t47;
  CDesc vide;
  EXPECT_EQ(vide->pGetCleDefaut(), nullptr);
}

TEST(TableDesc, VectorIndexNumbering) {
  CDesc d;
  d.Ajoute({L"A", 5, 4}, 2);
  CItem* v1 = d.Ajoute({L"V1", 5, 4, 0, CItem::kOptionIndex2065}, 2);
  d.Ajoute({L"B", 5, 4}, 2);
  CItem* v3 = d.Ajoute({L"V3", 5, 4, 0, CItem::kOptionIndex2065}, 2);
  for (const wchar_t* psz : {L"S1", L"S2"}) {
    auto p = std::make_shared<CIndexSemanticDesc>();
    p->Initialise();
    p->sNom = psz;
    d->vAjouteIndexSemantique(p, true);
  }
  EXPECT_EQ(v1->nNumeroIndex2065, 0);
  EXPECT_EQ(v3->nNumeroIndex2065, 1);
  EXPECT_EQ(d->pChercheRubrique(L"S1_interne")->nNumeroIndex2065, 2);
  EXPECT_EQ(d->pChercheRubrique(L"S2_interne")->nNumeroIndex2065, 3);
  EXPECT_EQ(d->nGetNbIndexVecteurs(), 4u);
  EXPECT_EQ(d->nGetNbRubriquesVisibles(), 4u);  // the index items are internal
  const CItem* pInterne = d->pChercheRubrique(L"S2_interne");
  EXPECT_EQ(d->pChercheIndexSemantiqueDeRubrique(*pInterne), d->pChercheIndexSemantique(L"s2"));
  auto pDouble = std::make_shared<CIndexSemanticDesc>();
  pDouble->Initialise();
  pDouble->sNom = L"s1";
  EXPECT_EQ(nErreurLevee([&] { d->vVerifieNouvelIndexSemantique(*pDouble); }), 72152u);
}

TEST(TableDesc, MemoIndexesAndBoundedWalks) {
  CDesc d;
  d.Ajoute({L"A", 5, 4}, 0);
  d.Ajoute({L"M1", 15, 8, 4}, 0);
  d.Ajoute({L"M2", 18, 8, 12}, 0);
  EXPECT_EQ(d->nIndiceMemo(0), 0u);
  EXPECT_EQ(d->nIndiceMemo(2), 1u);
  EXPECT_EQ(d->nIndiceRubriqueDuMemo(1), 2u);
  // A header that announced more than it holds: the walks stop at the lists.
  d->vSetNombres(50, 9, 7);
  EXPECT_EQ(d->pGetCle(0), nullptr);
  EXPECT_EQ(d->pGetCle(8), nullptr);
  EXPECT_EQ(d->pGetCleRef(3), nullptr);
  EXPECT_EQ(d->pGetMemo(5), nullptr);
  EXPECT_EQ(d->pGetRubrique(40), nullptr);
  EXPECT_EQ(d->pGetRubriqueVisible(10), nullptr);
  EXPECT_EQ(d->nGetNbRubriquesVisibles(), 3u);
  d->vFinalise(false, false, true);
  EXPECT_EQ(d->nGetNbRubriques(), 3u);
  EXPECT_EQ(d->nGetNbMemos(), 2u);
}

TEST(TableDesc, LayoutEndPast4GiBIsRefused) {
  CDesc d;
  CItem* p = pRubrique({L"A", 28, 65535, 0xFFFFFF00u});
  p->nDimension = 255;
  p->nAddRef();
  EXPECT_EQ(nErreurLevee([&] { d->nAjouteRubrique(p, true, false); }), 72326u);
  EXPECT_EQ(d->nGetNbRubriques(), 0u);
  p->nRelease();
}

TEST(TableDescPreparation, ReordersAndNumbers) {
  CDesc d;
  d.Ajoute({L"A", 5, 4}, 1);
  d.Ajoute({L"K", 28, 6, 0, CItem::kOptionComposite | CItem::kOptionCleDoublons}, 1);
  d.Ajoute({L"B", 5, 4}, 1);
  CItem* c = d.Ajoute({L"C", 5, 4}, 1);
  c->pszExpression = L"A+B";  // calculated, not stored
  d.Ajoute({L"S", 5, 4, 0, CItem::kOptionIndex2064 | CItem::kOptionIndex2065 | CItem::kOptionCleUnique}, 1);
  d->m_nOptionC = 1;
  d->vFinalise(true, true, true);
  const wchar_t* kOrdre[] = {L"A", L"B", L"S", L"C", L"K"};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(d->pGetRubrique(i)->pszNom, kOrdre[i]) << i;
    EXPECT_EQ(d->pGetRubrique(i)->nNumero, static_cast<int32_t>(i));
  }
  EXPECT_EQ(d->pGetRubrique(2)->nPosition, 8u);
  EXPECT_EQ(d->nGetTailleEnregistrement(), 12u);
  EXPECT_EQ(d->nGetNbRubriques200(), 1u);
  EXPECT_EQ(d->nGetNbRubriquesIndexees(), 0u);  // spatial wins over vector
  EXPECT_EQ(d->nGetNbCles(), 2u);
  EXPECT_TRUE(d->pGetRubrique(0)->bJournal);
  EXPECT_FALSE(d->pGetRubrique(4)->bJournal);
  EXPECT_EQ(d->pszGetNomPhysique(), L"CLIENT");
  EXPECT_STREQ(d->pszGetExtension(), L".fic");
  EXPECT_EQ(d->pszGetRepertoire(), L"./");
  // Twice gives the same.
  d->vFinalise(true, true, true);
  EXPECT_EQ(d->pGetRubrique(2)->nPosition, 8u);
  EXPECT_EQ(d->nGetNbCles(), 2u);
}

TEST(TableDescPreparation, InternalItemAndCollations) {
  CDesc d;
  d.Ajoute({L"A", 5, 4}, 2);
  d->vFinalise(true, true, true);
  EXPECT_EQ(d->pChercheRubrique(L"___INTERNAL___"), nullptr);
  d->m_dwOptions |= CTableDesc::kOptionInterne;
  d->vFinalise(true, true, true);
  ASSERT_NE(d->pChercheRubrique(L"___INTERNAL___"), nullptr);
  EXPECT_NE(d->m_dwOptions & CTableDesc::kOptionAES, 0u);
  EXPECT_EQ(d->nGetNbRubriquesVisibles(), 1u);

  CItem* t = d.Ajoute({L"T", 39, 42}, 2);
  t->pszCollationDecrite = L"##CREATION##\t##CREATION##\t##CREATION##";
  d->vResoutCollationsCreation(nullptr, nullptr, 10);
  EXPECT_EQ(t->pszNomCollation, L"ES\tES\t");
  EXPECT_EQ(nErreurLevee([&] { d->vResoutCollationsContexte(L""); }), 71046u);
  d->vResoutCollationsContexte(L"FR\tFR\t");
  EXPECT_EQ(t->pszNomCollation, L"FR\tFR\t");
}

TEST(TableDescPreparation, CreationChecks) {
  struct stCas {
    int32_t an[3];
    bool bOption28;
    uint32_t nErreur;
  };
  const stCas kCas[] = {{{4, 4, 3}, false, 72137}, {{6, 6, 6}, false, 72138}, {{3, 0, 1}, false, 0},
                        {{5, 5, 5}, true, 0}};
  for (const stCas& c : kCas) {
    CDesc d;
    d->m_nCryptageFic = c.an[0];
    d->m_nCryptageNdx = c.an[1];
    d->m_nCryptageMmo = c.an[2];
    if (c.bOption28) d->m_dwOptions |= CTableDesc::kOptionAES;
    EXPECT_EQ(nErreurLevee([&] { d->vVerifieCreation(L"f"); }), c.nErreur);
  }
  CDesc sansNom;
  sansNom->vSetNom(nullptr);
  EXPECT_EQ(nErreurLevee([&] { sansNom->vVerifieCreation(L"f"); }), 72121u);
}

// Engine and interface holders release on many threads at once: the
// description dies exactly once, on the last release of either count.
TEST(TableDescLifetime, RacingLastReleasesDeleteOnce) {
  static std::atomic<int> nDetruits{0};
  struct CItemCompte : CItem {
    ~CItemCompte() { ++nDetruits; }
  };
  for (int nTour = 0; nTour < 100; ++nTour) {
    nDetruits = 0;
    auto* d = new CTableDesc;
    auto* i = new CItemCompte;
    i->nAddRef();
    d->nAjouteRubrique(i, true, false);
    i->nRelease();
    constexpr int kHolders = 8;
    for (int k = 0; k < kHolders; ++k) {
      d->nAddRef();
      d->nAddRefInterface();
      i->nAddRefExterne();
    }
    std::vector<std::thread> t;
    for (int k = 0; k < kHolders; ++k) {
      t.emplace_back([&] {
        d->nReleaseInterface();
        i->nReleaseExterne();
        d->nRelease();
      });
    }
    for (auto& x : t) x.join();
    ASSERT_EQ(nDetruits.load(), 1) << nTour;
  }
  auto* d = new CTableDesc;
  EXPECT_EQ(d->nRelease(), 0);  // a count already at 0 stays 0, nothing freed
  d->nAddRefInterface();
  d->nAddRef();
  EXPECT_EQ(d->nRelease(), 0);  // the interface holder keeps it
  EXPECT_EQ(d->nGetRefInterface(), 1);
  d->nReleaseInterface();
}

TEST(TableDesc, ReadOnlyLocksItems) {
  CDesc d;
  CItem* a = d.Ajoute({L"A", 5, 4}, 2);
  EXPECT_FALSE(d->bSetLectureSeule(true));
  _CXErrorModule7 e;
  EXPECT_EQ(a->vbSetNom(L"B", &e), 0);
  EXPECT_EQ(e.dwGetNumero(), 70561u);  // 71005 as the language numbers it
  EXPECT_TRUE(d->bSetLectureSeule(false));
  EXPECT_EQ(a->vbSetNom(L"B", nullptr), 1);
}

}  // namespace
