#include "engine/items/item.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "base/value/any.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item_test_support.h"
#include "engine/items/item_types.h"

namespace {

// The language numbers of the item errors the setters report.
constexpr uint32_t kVerrou = 70561;  // 71005

CItem* pNouvelle(int32_t nType, uint32_t nTaille, int32_t nModeNull = 0, uint32_t nDimension = 1) {
  return pNouvelleRubrique(L"R", nType, nTaille, nModeNull, nDimension);
}

struct CTient {
  explicit CTient(CItem* q) : p(q) {}
  ~CTient() { p->nRelease(); }
  CItem* operator->() const { return p; }
  CItem* p;
};

// Every type code: storage kind, stored size for a declared 10, value
// type, external code both ways, whether null may be supported.
TEST(Rubrique, TypeCodeTable) {
  for (int32_t nType = 0; nType <= 64; ++nType) {
    SCOPED_TRACE(nType);
    CTient r(pNouvelle(nType, nTailleStockageRubrique(nType, 10), 1));
    EXPECT_EQ(r->nStockage, nTypeInterneRubrique(nType));
    EXPECT_EQ(r->wTypeValeur, nTypeValeurRubrique(nType));
    const int32_t nExterne = r->vnGetTypeExterne();
    if (nExterne != 0) {
      EXPECT_EQ(nCodeExterneType(nTypeCodeExterne(nExterne)), nExterne);
    }
    const bool bNull = r->nStockage != 28 && r->nStockage != 30 && r->nStockage != 31;
    EXPECT_EQ(r->vbSupporteNull(), bNull);
    if (r->nStockage == -1) {
      EXPECT_EQ(nExterne, 0);
    }
  }
  EXPECT_EQ(nTypeCodeExterne(19), 25);
  EXPECT_EQ(nTypeCodeExterne(12), 36);
  EXPECT_EQ(nTypeCodeExterne(26), 12);
  // Decimals: the bytes of 10^d - 1 for 1 to 38 digits, 18 without digits.
  const uint32_t kanDecimal[] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 9,
                                 9, 9, 10, 10, 11, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 16, 16, 16};
  for (uint32_t d = 1; d <= 38; ++d) EXPECT_EQ(nTailleStockageRubrique(41, 0, d, 0), kanDecimal[d - 1]) << d;
  EXPECT_EQ(nTailleStockageRubrique(41, 0, 0, 0), 18u);
  CTient dec(pNouvelle(41, 16));
  EXPECT_EQ(dec->nTailleCle(), 32u);
}

TEST(Rubrique, UsableAndKeySizes) {
  CTient u(pNouvelle(39, 102));
  EXPECT_EQ(u->vnGetTailleUtile(), 50u);
  CTient a(pNouvelle(2, 51));
  EXPECT_EQ(a->vnGetTailleUtile(), 50u);
  CTient b(pNouvelle(28, 52, 1));
  EXPECT_EQ(b->vnGetTailleUtile(), 50u);
  EXPECT_EQ(b->nTailleCle(), 100u);
  EXPECT_EQ(b->vnTailleCleAvecMasque(), 101u);
  b->wOptions = CItem::kOptionComposite;
  EXPECT_EQ(b->vnGetTailleUtile(), 52u);
}

TEST(Rubrique, NullPermission) {
  CTient t(pNouvelle(5, 4, 1, 2));
  EXPECT_FALSE(t->bNullAutorise());  // an array
  for (int32_t n : {24, 38, 46, 47}) {
    CTient r(pNouvelle(n, 8, 1));
    EXPECT_FALSE(r->bNullAutorise()) << n;
  }
  CTient k(pNouvelle(5, 4, 1));
  EXPECT_TRUE(k->bNullAutorise());
  k->wOptions = CItem::kOptionCleUnique;
  EXPECT_FALSE(k->bNullAutorise());
}

TEST(Rubrique, SetterErrors) {
  struct stCas {
    std::function<int32_t(CItem&, CXError*)> f;
    uint32_t nErreur;
  };
  // Language numbers: 71011 and 71014 are 70180, 72302 is 70501.
  const stCas kCas[] = {
      {[](CItem& c, CXError* e) { return c.vbSetDimension(0, e); }, 70180},
      {[](CItem& c, CXError* e) { return c.vbSetDimension(256, e); }, 70180},
      {[](CItem& c, CXError* e) { return c.vbSetTaille(0, e); }, 70180},
      {[](CItem& c, CXError* e) { return c.vbSetTaille(65536, e); }, 70180},
      {[](CItem& c, CXError* e) { return c.vbSetType(55, e); }, 70501},
      {[](CItem& c, CXError* e) { return c.vbSetGenreCle(2066, e); }, 70501},
      {[](CItem& c, CXError* e) { return c.vbSetSensTriConstante(1013, -1, e); }, 70501},
      {[](CItem& c, CXError* e) { return c.vbSetSensTri(1, 65536, e); }, 70180},
  };
  for (size_t i = 0; i < std::size(kCas); ++i) {
    CTient r(pNouvelle(5, 4));
    _CXErrorModule7 e;
    EXPECT_EQ(kCas[i].f(*r.p, &e), 0) << i;
    EXPECT_EQ(e.dwGetNumero(), kCas[i].nErreur) << i;
    EXPECT_EQ(r->nDimension, 1u);
    EXPECT_EQ(r->nTaille, 4u);
  }
  // Locked: every checked setter refuses and changes nothing.
  CTient r(pNouvelle(5, 4));
  r->Verrouille(true);
  const std::function<int32_t(CItem&, CXError*)> kSetters[] = {
      [](CItem& c, CXError* e) { return c.vbSetNom(L"X", e); },
      [](CItem& c, CXError* e) { return c.vbSetDimension(2, e); },
      [](CItem& c, CXError* e) { return c.vbSetTaille(8, e); },
      [](CItem& c, CXError* e) { return c.vbSetType(7, e); },
      [](CItem& c, CXError* e) { return c.vbSetCleUnique(1, e); },
      [](CItem& c, CXError* e) { return c.vbSetSensTri(0, -1, e); },
      [](CItem& c, CXError* e) { return c.vbSetNomsComposantes(L"A+B", e); },
      [](CItem& c, CXError* e) { return c.vbSetModeTexte(2071, e); },
      [](CItem& c, CXError* e) { return c.vbSetExpression(L"x", e); },
  };
  for (const auto& f : kSetters) {
    _CXErrorModule7 e;
    EXPECT_EQ(f(*r.p, &e), 0);
    EXPECT_EQ(e.dwGetNumero(), kVerrou);
  }
  EXPECT_EQ(r->pszNom, L"R");
  EXPECT_EQ(r->nType, 5);
  EXPECT_EQ(r->wOptions, 0);
}

TEST(Rubrique, KeyComponentsAndOptions) {
  CTient r(pNouvelle(5, 4));
  ASSERT_EQ(r->vbSetNomsComposantes(L"A++C", nullptr), 1);
  ASSERT_EQ(r->tabNomsComposantes.size(), 3u);
  EXPECT_EQ(r->tabNomsComposantes[1], L"");
  EXPECT_EQ(r->nNbComposantes(), 3u);

  CTient s(pNouvelle(5, 4));
  s->vbSetCleUnique(1, nullptr);
  s->vbSetSensTri(0, -1, nullptr);
  EXPECT_EQ(s->vnGetOptionsComposante(0) & CItem::kOptionDecroissant, CItem::kOptionDecroissant);
  s->vbSetGenreCle(2064, nullptr);
  EXPECT_FALSE(s->vbEstCle());
  EXPECT_TRUE(s->vbIndex2064());
  EXPECT_TRUE(s->bDecroissant());

  CTient desc(pNouvelle(5, 4));
  desc->wOptions = CItem::kOptionDecroissant;
  CTient k(pNouvelle(28, 12));
  k->wOptions = CItem::kOptionComposite;
  k->vSetComposanteCle(0, desc.p, 0);
  EXPECT_EQ(k->vnGetOptionsComposante(0), CItem::kOptionCroissant);

  // Compare modes from the collation: only the Unicode component.
  CTient a(pNouvelle(2, 11));
  CTient u(pNouvelle(39, 22));
  a->pszNomCollation = L"##BINARY##\t\t";
  u->pszNomCollation = L"##BINARY##\t\t";
  k->vSetComposanteCle(0, a.p, 0);
  k->vSetComposanteCle(1, u.p, 0);
  k->AppliqueCollation();
  EXPECT_EQ(k->vnGetOptionsComposante(0) & 3, 0);
  EXPECT_EQ(k->vnGetOptionsComposante(1) & 3, CItem::kOptionBinaire);
  EXPECT_TRUE(k->bCompositeAvecTexteUnicode());
  EXPECT_TRUE(k->CalculeTailleComposee());
  EXPECT_EQ(k->nTaille, 10u + 20u);

  // Option readers by index.
  _CXErrorModule7 e;
  EXPECT_FALSE(s->vbOptionDecroissant(2, &e));
  EXPECT_EQ(e.dwGetNumero(), 70180u);
}

TEST(Rubrique, DefaultValues) {
  CTient t(pNouvelle(5, 4, 1, 3));
  _CXErrorModule7 e;
  EXPECT_EQ(t->vpGetValeurDefaut(-1, &e), nullptr);
  EXPECT_EQ(e.dwGetNumero(), 70251u);  // 71009: an array needs an element index
  CAny v;
  v.SetI4(42);
  ASSERT_EQ(t->vbSetValeurDefautValeur(v, 3, nullptr), 1);
  const CAny* p = t->vpGetValeurDefaut(3, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nGetCode(), 8);
  ASSERT_EQ(t->vbSetValeurDefautTexte(L"Maintenant()", 2, nullptr), 1);
  EXPECT_EQ(t->vpGetValeurDefaut(2, nullptr), nullptr);
  std::wstring s;
  bool bLarge = false;
  EXPECT_TRUE(t->vbGetValeurDefautTexte(1, s, bLarge));
  EXPECT_EQ(s, L"Maintenant()");
  EXPECT_TRUE(bLarge);
  EXPECT_EQ(t->nNbValeursDefautTexte(), 1u);
  CAny n;
  n.SetNull(true);
  ASSERT_EQ(t->vbSetValeurDefautValeur(n, 1, nullptr), 1);
  EXPECT_TRUE(t->vbValeurDefautNulle());
  t->vbSetExpression(L"A+B", nullptr);
  EXPECT_EQ(t->vpGetValeurDefaut(3, nullptr), nullptr);
  EXPECT_EQ(t->vbSetDimension(2, nullptr), 1);
  EXPECT_EQ(t->nNbCellulesDefaut(), 2u);
}

TEST(Rubrique, GeneratedIdentifiers) {
  CTient u(pNouvelle(46, 16));
  for (int i = 0; i < 64; ++i) {
    uint8_t ab[16];
    u->GenereIdentifiant(ab);
    EXPECT_EQ(ab[6] >> 4, 4);
    EXPECT_EQ(ab[8] >> 6, 2);
  }
}

// The collator of a shared item is made once, whichever reader comes first.
TEST(Rubrique, CollatorMadeOnceAcrossThreads) {
  struct CCollateurNul : ICollateur {
    int32_t vnCompare(const void*, const void*, uint32_t) const override { return 0; }
  };
  struct CFabrique : IFabriqueCollateur {
    std::unique_ptr<ICollateur> vpCreeCollateur(const std::wstring&, bool) const override {
      ++nFaits;
      return std::make_unique<CCollateurNul>();
    }
    mutable std::atomic<int> nFaits{0};
  } clFabrique;
  InstalleFabriqueCollateur(&clFabrique);
  CTient t(pNouvelle(39, 22));
  t->pszNomCollation = L"FR\tFR\t";
  std::vector<std::thread> v;
  std::vector<const ICollateur*> tab(8);
  for (size_t i = 0; i < tab.size(); ++i) v.emplace_back([&, i] { tab[i] = t->pGetCollateur(); });
  for (auto& x : v) x.join();
  InstalleFabriqueCollateur(nullptr);
  EXPECT_EQ(clFabrique.nFaits.load(), 1);
  for (const ICollateur* p : tab) EXPECT_EQ(p, tab[0]);
  EXPECT_NE(tab[0], nullptr);
}

// Releases of both counts racing: the item dies once.
TEST(Rubrique, OneLifetimeForBothCounts) {
  static std::atomic<int> nMorts{0};
  struct CCompte : CItem {
    ~CCompte() override { ++nMorts; }
  };
  for (int nTour = 0; nTour < 100; ++nTour) {
    nMorts = 0;
    auto* p = new CCompte;
    for (int k = 0; k < 4; ++k) {
      p->nAddRef();
      p->nAddRefExterne();
    }
    std::vector<std::thread> v;
    for (int k = 0; k < 4; ++k) {
      v.emplace_back([p] { p->nRelease(); });
      v.emplace_back([p] { p->nReleaseExterne(); });
    }
    for (auto& x : v) x.join();
    ASSERT_EQ(nMorts.load(), 1) << nTour;
  }
}

}  // namespace
