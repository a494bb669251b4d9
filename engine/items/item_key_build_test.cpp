#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "base/value/any.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"

namespace {

CItem* pNouvelle(const wchar_t* pszNom, int32_t nType, uint32_t nTaille, int32_t nModeNull = 0) {
  return pNouvelleRubrique(pszNom, nType, nTaille, nModeNull);
}

// A composite key over the given components, the items released with it.
struct CCle {
  CCle(std::vector<CItem*> v, int32_t nModeNull, std::vector<uint16_t> vOptions = {}) : tab(std::move(v)) {
    p = pNouvelle(L"K", 28, 4, nModeNull);
    p->wOptions = CItem::kOptionComposite | CItem::kOptionCleDoublons;
    for (size_t i = 0; i < tab.size(); ++i) {
      p->vSetComposanteCle(i, tab[i], i < vOptions.size() ? vOptions[i] : CItem::kOptionCroissant);
    }
    p->CalculeTailleComposee();
  }
  ~CCle() {
    p->nRelease();
    for (CItem* c : tab) c->nRelease();
  }
  std::vector<CItem*> tab;
  CItem* p;
};

CAny TexteA(const char* psz) {
  CAny cl;
  cl.ChangeType(19);
  cl.Noyau().vSetChaineATaille(psz, static_cast<int32_t>(std::strlen(psz)));
  return cl;
}

CAny Entier(int32_t n) {
  CAny cl;
  cl.SetI4(n);
  return cl;
}

std::vector<uint8_t> Octets(std::initializer_list<int> l) { return std::vector<uint8_t>(l.begin(), l.end()); }

TEST(CleComposee, RawValueFromValues) {
  CCle k({pNouvelle(L"T", 2, 11), pNouvelle(L"N", 5, 4)}, 1);
  const CAny ab = TexteA("ab");
  const CAny cinq = Entier(5);
  const CAny* ap[] = {&ab, &cinq};
  std::vector<uint8_t> v;
  k.p->ConstruitCleComposee(ap, 2, v, false);
  EXPECT_EQ(v, Octets({0xC0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}));
  k.p->ConstruitCleComposee(ap, 1, v, false);
  EXPECT_EQ(v, Octets({0x80, 'a', 'b'}));
  k.p->ConstruitCleComposee(ap, 1, v, true);  // blank padding
  EXPECT_EQ(v.size(), 11u);
  EXPECT_EQ(v[10], ' ');

  CCle sansNull({pNouvelle(L"T", 2, 11), pNouvelle(L"N", 5, 4)}, 0);
  CAny nul;
  nul.SetNull(true);
  const CAny* apNul[] = {&nul, &cinq};
  sansNull.p->ConstruitCleComposee(apNul, 2, v, false);
  EXPECT_TRUE(v.empty());
  const CAny* apTrop[] = {&ab, &cinq, &cinq};
  try {
    k.p->ConstruitCleComposee(apTrop, 3, v, false);
    ADD_FAILURE();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 71033u);
  }
}

TEST(CleValeur, FillOptionsAndPrefixes) {
  CCle k({pNouvelle(L"A", 26, 4), pNouvelle(L"B", 26, 4)}, 1);
  const uint8_t abValeur[] = {5, 0, 0, 0};
  const uint8_t abMasque[] = {0x80};
  stValeurCle v;
  k.p->pConstruitCleValeur(v, abValeur, 4, abMasque, CItem::kRemplitCle, 0);
  ASSERT_EQ(v.nLongueur, 8u);
  EXPECT_EQ(std::vector<uint8_t>(v.pOctets, v.pOctets + 8), Octets({0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(v.pMasque[0], 0xC0);  // the filled component is present
  k.p->pConstruitCleValeur(v, abValeur, 4, abMasque, 0, 0);
  EXPECT_EQ(v.nLongueur, 4u);
  EXPECT_EQ(v.pMasque[0], 0x80);
  k.p->pConstruitCleValeur(v, abValeur, 2, abMasque, 0, 0);  // a leading part of the first
  EXPECT_EQ(v.nLongueur, 2u);
  vLibereValeurCle(v);

  CItem* s = pNouvelle(L"S", 3, 2);
  s->wOptions = CItem::kOptionCleDoublons;
  const int16_t nMoinsUn = -1;
  s->pConstruitCleValeur(v, reinterpret_cast<const uint8_t*>(&nMoinsUn), 2, nullptr, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(v.pOctets, v.pOctets + v.nLongueur), Octets({0x7F, 0xFF}));
  s->wOptions |= CItem::kOptionDecroissant;
  s->pConstruitCleValeur(v, reinterpret_cast<const uint8_t*>(&nMoinsUn), 2, nullptr, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(v.pOctets, v.pOctets + v.nLongueur), Octets({0x80, 0x00}));
  vLibereValeurCle(v);
  s->nRelease();
}

// A composite's last Unicode text given with an odd byte count: a last
// 0xFF or 0 is dropped and the last character written twice while room
// remains (the terminator unit stays 0); the value never passes the
// component's useful size.
TEST(CleValeur, OddByteOfALastUnicodeComponent) {
  CCle k({pNouvelle(L"A", 26, 4), pNouvelle(L"U", 39, 12)}, 0);  // 5 units and the terminator
  ASSERT_EQ(k.tab[1]->nStockage, 20);
  const struct {
    const char* pszNom;
    std::vector<uint8_t> texte;
    std::vector<uint8_t> attendu;
  } tab[] = {
      {"high byte", {'a', 0, 'b', 0, 0xFF}, {'a', 0, 'b', 0, 'b', 0}},
      {"low byte", {'a', 0, 0}, {'a', 0, 'a', 0}},
      {"other odd byte: as it stands", {'a', 0, 'b'}, {'a', 0, 'b'}},
      {"even", {'a', 0, 'b', 0}, {'a', 0, 'b', 0}},
      {"repeat up to the terminator", {'a', 0, 'b', 0, 'c', 0, 'd', 0, 0xFF}, {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'd', 0}},
      {"a full text is never odd", {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 0xFF}, {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0}},
  };
  for (const auto& c : tab) {
    std::vector<uint8_t> vValeur = {1, 2, 3, 4};
    vValeur.insert(vValeur.end(), c.texte.begin(), c.texte.end());
    stValeurCle v;
    k.p->pConstruitCleValeur(v, vValeur.data(), static_cast<uint32_t>(vValeur.size()), nullptr, 0, 0);
    ASSERT_GE(v.nLongueur, 4u) << c.pszNom;
    EXPECT_EQ(std::vector<uint8_t>(v.pOctets + 4, v.pOctets + v.nLongueur), c.attendu) << c.pszNom;
    vLibereValeurCle(v);
  }
}

TEST(CleValeur, UnresolvedComponentIsAnErrorNotACrash) {
  CItem* k = pNouvelle(L"K", 28, 8);
  k->wOptions = CItem::kOptionComposite;
  ASSERT_EQ(k->vbSetNomsComposantes(L"A+B", nullptr), 1);
  const uint8_t ab[8] = {};
  stValeurCle v;
  try {
    k->pConstruitCleValeur(v, ab, 8, nullptr, 0, 0);
    ADD_FAILURE();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 72326u);
  }
  vLibereValeurCle(v);
  k->nRelease();
}

TEST(CleValeur, DecodesBinaryWithItsLength) {
  CItem* b = pNouvelle(L"B", 28, 7);
  b->wOptions = CItem::kOptionCleDoublons;
  const uint8_t ab[] = {1, 2, 3, 4, 5};
  stValeurCle v;
  b->pConstruitCleValeur(v, ab, 5, nullptr, 0, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.pOctets), v.nLongueur), "0102030405");
  std::vector<uint8_t> vValeur;
  b->vDecodeCle(vValeur, v.pOctets, v.nLongueur);
  EXPECT_EQ(vValeur, Octets({5, 0, 1, 2, 3, 4, 5}));
  vLibereValeurCle(v);
  b->nRelease();
}

TEST(LongueurValeur, MeasuredAndBounded) {
  CItem* a = pNouvelle(L"A", 2, 6);  // 5 characters and the terminator
  CItem* u = pNouvelle(L"U", 39, 12);  // 5 units and the terminator
  CItem* b = pNouvelle(L"B", 28, 7);  // 5 bytes after the length
  const char szA[] = "abcdefgh";
  EXPECT_EQ(a->nLongueurValeur(szA, -1, 0), 5u);
  EXPECT_EQ(a->nLongueurValeur("ab\0", -1, 0), 2u);
  EXPECT_EQ(a->nLongueurValeur(szA, 9, 0), 5u);
  const uint16_t anU[] = {'x', 'y', 0, 0, 0, 0};
  EXPECT_EQ(u->nLongueurValeur(anU, -1, 0x20), 4u);
  const wchar_t* pszW = L"xyzxyzxyz";
  EXPECT_EQ(u->nLongueurValeur(pszW, -1, 0), 10u);
  EXPECT_EQ(u->nLongueurValeur(pszW, 40, 0x10), 20u);
  const uint8_t abB[] = {9, 0, 1, 2, 3, 4, 5};
  EXPECT_EQ(b->nLongueurValeur(abB, -1, 0), 5u);
  EXPECT_EQ(CItem::nTailleCleType(2, 10), 11u);
  EXPECT_EQ(CItem::nTailleCleType(39, 10), 12u);
  EXPECT_EQ(CItem::nTailleCleType(28, 10), 20u);
  EXPECT_EQ(CItem::nTailleCleType(41, 10), 32u);
  EXPECT_EQ(CItem::nTailleCleType(5, 4), 4u);
  for (CItem* p : {a, u, b}) p->nRelease();
}

// Keys built from random composite values (a descending integer, then an
// 8-bit text, with nulls) compare with memcmp (masks, then bytes) in the
// order of the values: nulls first, the integer falling, the text rising.
TEST(CleValeur, BuiltKeysSortAsTheirValues) {
  CCle k({pNouvelle(L"N", 5, 4), pNouvelle(L"T", 2, 5)}, 1,
         {CItem::kOptionDecroissant, CItem::kOptionCroissant});
  struct stValeur {
    bool bNull;
    int32_t n;
    std::string s;
  };
  std::mt19937 g(11);
  std::vector<stValeur> tab(300);
  for (stValeur& x : tab) {
    x = {g() % 8 == 0, static_cast<int32_t>(g() % 7) - 3, std::string(g() % 5, static_cast<char>('a' + g() % 3))};
    if (x.bNull) x.n = 0;  // a null component's raw bytes are zeros
  }
  const auto Cle = [&](const stValeur& x) {
    std::vector<uint8_t> vBrute(4 + 4, 0);
    std::memcpy(vBrute.data(), &x.n, 4);
    std::memcpy(vBrute.data() + 4, x.s.data(), x.s.size());
    const uint8_t abMasque[] = {static_cast<uint8_t>(x.bNull ? 0x40 : 0xC0)};
    stValeurCle v;
    k.p->pConstruitCleValeur(v, vBrute.data(), 8, abMasque, 0, 0);
    std::vector<uint8_t> r(v.pMasque, v.pMasque + 1);
    r.insert(r.end(), v.pOctets, v.pOctets + k.p->nTailleCle());
    vLibereValeurCle(v);
    return r;
  };
  const auto Ordre = [](const stValeur& a, const stValeur& b) {
    if (a.bNull != b.bNull) return a.bNull ? -1 : 1;
    if (!a.bNull && a.n != b.n) return a.n > b.n ? -1 : 1;
    return a.s < b.s ? -1 : a.s > b.s ? 1 : 0;
  };
  for (size_t i = 0; i + 1 < tab.size(); ++i) {
    const std::vector<uint8_t> a = Cle(tab[i]);
    const std::vector<uint8_t> b = Cle(tab[i + 1]);
    const int c = std::memcmp(a.data(), b.data(), a.size());
    ASSERT_EQ((c > 0) - (c < 0), Ordre(tab[i], tab[i + 1])) << i;
  }
}

}  // namespace
