#include "engine/base/keys/key_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <string>
#include <memory>
#include <vector>

#include "engine/items/item.h"

namespace {

// Compares UTF-16 little-endian units ignoring case, and counts its calls.
class CCollateurSansCasse : public ICollateur {
 public:
  int32_t vnCompare(const void* pA, const void* pB, uint32_t nUnites) const override {
    ++nAppels;
    const auto* a = static_cast<const uint8_t*>(pA);
    const auto* b = static_cast<const uint8_t*>(pB);
    for (uint32_t i = 0; i < nUnites; ++i) {
      const auto ca = std::towlower(static_cast<wint_t>(a[2 * i] | a[2 * i + 1] << 8));
      const auto cb = std::towlower(static_cast<wint_t>(b[2 * i] | b[2 * i + 1] << 8));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
  }
  mutable int nAppels = 0;
};

// The test's own collator, lent to an item without handing it over.
std::shared_ptr<const ICollateur> Emprunte(const ICollateur* p) {
  return std::shared_ptr<const ICollateur>(p, [](const ICollateur*) {});
}

std::vector<uint8_t> U16(const std::string& s) {
  std::vector<uint8_t> v;
  for (char c : s) {
    v.push_back(static_cast<uint8_t>(c));
    v.push_back(0);
  }
  return v;
}

int32_t Signe(int32_t n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

TEST(NullMask, Bits) {
  uint8_t ab[2] = {0, 0};
  EXPECT_TRUE(bToutesComposantesNulles(ab, 0));
  EXPECT_TRUE(bToutesComposantesNulles(ab, 16));
  MarqueComposanteNulle(ab, true, 0, false);
  EXPECT_EQ(ab[0], 0x80);
  EXPECT_FALSE(bToutesComposantesNulles(ab, 1));
  MarqueComposanteNulle(ab, true, 9, false);
  EXPECT_EQ(ab[1], 0x40);
  EXPECT_FALSE(bComposanteNulle(ab, 9));
  EXPECT_TRUE(bComposanteNulle(ab, 8));
  MarqueComposanteNulle(ab, true, 0, true);
  MarqueComposanteNulle(ab, false, 1, false);
  EXPECT_EQ(ab[0], 0);
}

class CleComposee : public ::testing::Test {
 protected:
  void SetUp() override {
    entier.nTaille = 2;
    texte.nStockage = 20;
    texte.nTaille = 4;
    texte.vSetCollateur(Emprunte(&collateur));
  }
  CItem Cle(uint32_t nOptions, std::vector<stCOMPOSANTE> v) {
    CItem c;
    c.dwProprietes = nOptions;
    c.wOptions = CItem::kOptionComposite;
    c.tabComposantes = std::move(v);
    return c;
  }
  CCollateurSansCasse collateur;
  CItem entier;
  CItem texte;
};

TEST_F(CleComposee, NullsInModeZeroSortFirst) {
  const CItem c = Cle(CItem::kProprieteNull, {{&entier, 0}, {&entier, 0}});
  const uint8_t abNull[] = {0x00, 0x00, 0xFF, 0xFF};
  const uint8_t abValeur[] = {0x00, 0x00, 0x00, 0x00};
  const uint8_t m1 = 0x40;  // first component null, second present
  const uint8_t m2 = 0xC0;
  EXPECT_LT(nCompareCleAvecNulls(c, &m1, abNull, &m2, abValeur, 4, 1, false), 0);
  EXPECT_GT(nCompareCleAvecNulls(c, &m2, abValeur, &m1, abNull, 4, 1, false), 0);
  EXPECT_GT(nCompareCleAvecNulls(c, &m1, abNull, &m2, abValeur, 4, -1, false), 0);
  // A byte difference before the first differing null bit wins.
  const uint8_t abA[] = {0x01, 0x00, 0x00, 0x00};
  const uint8_t abB[] = {0x02, 0x00, 0x00, 0x00};
  const uint8_t mA = 0x80;  // second null
  const uint8_t mB = 0xC0;
  EXPECT_LT(nCompareCleAvecNulls(c, &mA, abA, &mB, abB, 4, 1, false), 0);
  EXPECT_GT(nCompareCleAvecNulls(c, &mA, abB, &mB, abA, 4, 1, false), 0);
  // Equal bits: bytes decide.
  EXPECT_EQ(Signe(nCompareCleAvecNulls(c, &mB, abA, &mB, abB, 4, 1, false)), -1);
  // Without a null mask the key compares bytes only.
  const CItem sans = Cle(0, {{&entier, 0}, {&entier, 0}});
  EXPECT_EQ(Signe(nCompareCleAvecNulls(sans, &m1, abNull, &m2, abValeur, 4, 1, false)), 1);
}

TEST_F(CleComposee, NullModeTwoWithDescendingComponents) {
  const CItem c = Cle(CItem::kProprieteNullMode2, {{&entier, CItem::kOptionDecroissant}});
  const uint8_t ab[] = {0, 0};
  const uint8_t mNull = 0x00;
  const uint8_t mValeur = 0x80;
  // Component descending, key ascending: the mode flag decides for a first null.
  EXPECT_EQ(nCompareCleAvecNulls(c, &mNull, ab, &mValeur, ab, 2, 1, true), 1);
  EXPECT_EQ(nCompareCleAvecNulls(c, &mNull, ab, &mValeur, ab, 2, 1, false), -1);
  EXPECT_EQ(nCompareCleAvecNulls(c, &mValeur, ab, &mNull, ab, 2, 1, true), -1);
  EXPECT_EQ(nCompareCleAvecNulls(c, &mValeur, ab, &mNull, ab, 2, 1, false), 1);
  EXPECT_TRUE(bSensComposanteInverse(c, 0, true));
  EXPECT_FALSE(bSensComposanteInverse(c, 0, false));
  EXPECT_TRUE(bSensComposanteInverse(c, 5, true));  // beyond the components: component 0
  EXPECT_FALSE(bSensComposanteInverse(c, -1, true));
  const CItem c1 = Cle(CItem::kProprieteNull, {{&entier, CItem::kOptionDecroissant}});
  EXPECT_FALSE(bSensComposanteInverse(c1, 0, true));
}

TEST_F(CleComposee, SimpleKeyNullBit) {
  CItem c;
  c.dwProprietes = CItem::kProprieteNull;
  c.nTaille = 2;
  const uint8_t ab1[] = {9, 9};
  const uint8_t ab2[] = {0, 0};
  const uint8_t mNull = 0x00;
  const uint8_t mValeur = 0x80;
  EXPECT_EQ(nCompareCleAvecNulls(c, &mNull, ab1, &mValeur, ab2, 2, 1, false), -1);
  EXPECT_EQ(nCompareCleAvecNulls(c, &mValeur, ab2, &mNull, ab1, 2, -1, false), -1);
  EXPECT_EQ(c.nTailleMasqueNullCle(), 1u);
}

TEST_F(CleComposee, WholeImagesWithCollatedComponent) {
  const CItem c = Cle(CItem::kProprieteNull, {{&texte, 0}, {&entier, 0}});
  ASSERT_TRUE(c.bCompositeAvecTexteNormalise());
  auto Image = [](uint8_t m, const std::string& s, uint8_t b) {
    std::vector<uint8_t> v{m};
    const std::vector<uint8_t> t = U16(s);
    v.insert(v.end(), t.begin(), t.end());
    v.push_back(0);
    v.push_back(b);
    return v;
  };
  const std::vector<uint8_t> a = Image(0xC0, "ab", 1);
  const std::vector<uint8_t> b = Image(0xC0, "AB", 2);
  EXPECT_EQ(Signe(nCompareCleComposee(c, a.data(), b.data(), 7)), -1);  // text equal by collation, then bytes
  EXPECT_EQ(nCompareCleComposee(c, a.data(), b.data(), 5), 0);
  const std::vector<uint8_t> n = Image(0x40, "zz", 0);
  EXPECT_EQ(nCompareCleComposee(c, n.data(), a.data(), 7), -1);
  EXPECT_EQ(nCompareCleComposee(c, a.data(), n.data(), 7), 1);

  const stValeurCle va{a.data() + 1, a.data(), 2, 6};
  const stValeurCle vb{b.data() + 1, b.data(), 2, 6};
  EXPECT_EQ(Signe(nCompareComposantes(c, va, vb)), -1);
  EXPECT_EQ(Signe(nCompareValeursCle(c, va, vb)), -1);
  const stValeurCle vn{n.data() + 1, n.data(), 2, 6};
  EXPECT_EQ(nCompareComposantes(c, vn, va), -1);
}

TEST_F(CleComposee, ValuesOfASimpleTextOrByteItem) {
  CItem t = texte;
  const std::vector<uint8_t> a = U16("abc");
  const std::vector<uint8_t> b = U16("ABD");
  const stValeurCle va{a.data(), nullptr, 0, 6};
  const stValeurCle vb{b.data(), nullptr, 0, 6};
  EXPECT_EQ(Signe(nCompareValeursCle(t, va, vb)), -1);
  EXPECT_EQ(nCompareValeursCle(t, {a.data(), nullptr, 0, 4}, {b.data(), nullptr, 0, 4}), 0);
  // Equal over the shorter: the shorter first, whichever comes first.
  EXPECT_EQ(Signe(nCompareValeursCle(t, {a.data(), nullptr, 0, 4}, vb)), -1);
  EXPECT_EQ(Signe(nCompareValeursCle(t, vb, {a.data(), nullptr, 0, 4})), 1);
  t.wOptions |= CItem::kOptionDecroissant;
  EXPECT_EQ(Signe(nCompareValeursCle(t, va, vb)), 1);

  CItem e;
  e.nTaille = 2;
  e.wOptions = CItem::kOptionDecroissant;
  const uint8_t x[] = {1, 0};
  const uint8_t y[] = {2, 0};
  const stValeurCle vx{x, nullptr, 0, 2};
  const stValeurCle vy{y, nullptr, 0, 2};
  EXPECT_EQ(Signe(nCompareValeursCle(e, vx, vy)), 1);
  EXPECT_EQ(Signe(nCompareValeursCleCroissant(e, vx, vy)), -1);
}

TEST(TexteCollation, PrefixAndSizes) {
  CCollateurSansCasse c;
  std::vector<uint8_t> a{7};
  std::vector<uint8_t> b{7};
  const std::vector<uint8_t> ta = U16("abc");
  const std::vector<uint8_t> tb = U16("ABx");
  a.insert(a.end(), ta.begin(), ta.end());
  b.insert(b.end(), tb.begin(), tb.end());
  EXPECT_EQ(nCompareTexteCollation(c, false, a.data(), b.data(), 1, 7, 1), 0);  // a 1-byte first size with equal prefixes
  EXPECT_EQ(nCompareTexteCollation(c, false, a.data(), b.data(), 5, 5, 1), 0);
  EXPECT_EQ(Signe(nCompareTexteCollation(c, false, a.data(), b.data(), 7, 7, 1)), -1);
  EXPECT_EQ(Signe(nCompareTexteCollation(c, true, a.data(), b.data(), 7, 7, 1)), 1);
  // Equal common part: the shorter first, never reading past either text.
  EXPECT_EQ(Signe(nCompareTexteCollation(c, false, a.data(), b.data(), 7, 5, 1)), 1);
  EXPECT_EQ(Signe(nCompareTexteCollation(c, false, b.data(), a.data(), 5, 7, 1)), -1);
  b[0] = 8;
  EXPECT_EQ(Signe(nCompareTexteCollation(c, true, a.data(), b.data(), 7, 7, 1)), -1);
}

// Keys of unequal lengths, each in a buffer of exactly its size (so that a
// read past either end is caught under the address sanitizer): the
// comparison is antisymmetric and a total order.
TEST(OrdreValeursCle, TotalOrderOverKeysOfUnequalLengths) {
  std::mt19937 g(7);
  CCollateurSansCasse clCollateur;
  CItem octets;
  octets.nStockage = 10;
  CItem texte;
  texte.nStockage = 20;
  texte.vSetCollateur(Emprunte(&clCollateur));
  for (const CItem* pCle : {&octets, &texte}) {
    std::vector<std::vector<uint8_t>> cles(120);
    for (auto& v : cles) {
      v.resize(2 * (g() % 5));
      for (size_t i = 0; i < v.size(); i += 2) v[i] = static_cast<uint8_t>("aAbB"[g() % 4]);
    }
    const auto Valeur = [](const std::vector<uint8_t>& v) {
      return stValeurCle{v.data(), nullptr, 0, static_cast<uint32_t>(v.size())};
    };
    const auto Compare = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
      return Signe(nCompareValeursCle(*pCle, Valeur(a), Valeur(b)));
    };
    for (const auto& a : cles) {
      for (const auto& b : cles) ASSERT_EQ(Compare(a, b), -Compare(b, a));
    }
    std::sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) { return Compare(a, b) < 0; });
    for (size_t i = 0; i < cles.size(); ++i) {
      for (size_t j = i + 1; j < cles.size(); ++j) ASSERT_LE(Compare(cles[i], cles[j]), 0) << i << " " << j;
    }
  }
}

}  // namespace
