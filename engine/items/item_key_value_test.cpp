#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/component/vm_value_interfaces.h"
#include "base/error/error_thrown_test.h"
#include "base/value/value_test_vm.h"
#include "engine/base/keys/key_value_buffers.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"

namespace {

CAny Texte(const wchar_t* psz) {
  CAny cl;
  cl.ChangeType(16);
  cl.Noyau().vSetChaineW(psz);
  return cl;
}

CAny Texte8(const char* psz) {
  CAny cl;
  cl.ChangeType(19);
  cl.Noyau().vSetChaineA(psz);
  return cl;
}

std::string sOctets(const stValeurCle& v) {
  return std::string(reinterpret_cast<const char*>(v.pOctets), v.nLongueur);
}

class ValeurCleRecherche : public ValeursVM {};

TEST_F(ValeurCleRecherche, RawKeyValuesOfSearchedValues) {
  struct stCas {
    const char* pszNom;
    int32_t nType;
    uint32_t nTaille;
    CAny (*pfnValeur)();
    bool bBlancs;
    std::string sAttendu;
  };
  const stCas cas[] = {
      {"8-bit text as it is", 2, 11, [] { return Texte8("ab"); }, false, "ab"},
      {"wide text into an 8-bit item", 2, 11, [] { return Texte(L"ab"); }, false, "ab"},
      {"empty text, blank padding", 2, 11, [] { return Texte8(""); }, true, " "},
      {"integer from text", 5, 4, [] { return Texte(L"5"); }, false, std::string("\x05\0\0\0", 4)},
      {"empty Unicode text: one character", 39, 22, [] { return Texte(L""); }, false, std::string(4, '\0')},
  };
  for (const auto& c : cas) {
    CItem* p = pNouvelleRubrique(L"R", c.nType, c.nTaille);
    stValeurCle v;
    p->ConvertitValeurCle(v, c.pfnValeur(), nullptr, false, c.bBlancs);
    EXPECT_EQ(sOctets(v), c.sAttendu) << c.pszNom;
    vLibereValeurCle(v);
    p->nRelease();
  }
}

TEST_F(ValeurCleRecherche, DecimalsNullsAndRefusals) {
  // A decimal takes the item's digits: 12.345 at two decimals is 1235.
  CItem* pDecimal = pNouvelleRubrique(L"Prix", 41, 3);
  pDecimal->nParametre1 = 3;
  pDecimal->nParametre2 = 2;
  CAny clDecimal = Texte(L"12.345");
  ASSERT_EQ(clDecimal.nConvertit(13, nullptr, 0), 0);
  stValeurCle v;
  pDecimal->ConvertitValeurCle(v, clDecimal, nullptr, false);
  ASSERT_EQ(v.nLongueur, kTailleFormeDecimal);
  int64_t nMantisse = 0;
  std::memcpy(&nMantisse, v.pOctets, sizeof nMantisse);
  EXPECT_EQ(nMantisse, 1235);
  EXPECT_EQ(v.pOctets[16], 2);
  CAny clTrop = Texte(L"12345");
  ASSERT_EQ(clTrop.nConvertit(13, nullptr, 0), 0);
  EXPECT_EQ(nErreurLevee([&] { pDecimal->ConvertitValeurCle(v, clTrop, nullptr, false); }), 71002u);
  vLibereValeurCle(v);
  pDecimal->nRelease();

  // A null value on an item holding null: its null bit is clear.
  CItem* pNull = pNouvelleRubrique(L"Ville", 2, 11, 1);
  CAny clNull = Texte(L"x");
  clNull.SetNull(true);
  pNull->ConvertitValeurCle(v, clNull, nullptr, false);
  EXPECT_TRUE(bComposanteNulleCle(v, 0));
  pNull->ConvertitValeurCle(v, Texte(L"Lyon"), nullptr, false);
  EXPECT_FALSE(bComposanteNulleCle(v, 0));
  vLibereValeurCle(v);
  pNull->nRelease();

  // Binary items take texts and binary values only.
  CItem* pBinaire = pNouvelleRubrique(L"Bin", 28, 10);
  EXPECT_EQ(nErreurLevee([&] { pBinaire->ConvertitValeurCle(v, Texte(L"1"), nullptr, false); }), 71001u);
  pBinaire->wOptions = CItem::kOptionComposite | CItem::kOptionCle2062;
  EXPECT_EQ(nErreurLevee([&] { pBinaire->ConvertitValeurCle(v, Texte(L"1"), nullptr, false); }), 71049u);
  pBinaire->ConvertitValeurCle(v, Texte8("ab"), nullptr, false);
  EXPECT_EQ(sOctets(v), "ab");
  vLibereValeurCle(v);
  pBinaire->nRelease();
}

}  // namespace
