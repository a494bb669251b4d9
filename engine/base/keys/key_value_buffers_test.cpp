#include "engine/base/keys/key_value_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/error/xerror.h"

namespace {

TEST(ValeurCle, InlineMaskUpTo24ComponentsThenABlock) {
  stValeurCle v;
  const uint8_t ab[4] = {1, 2, 3, 4};
  vInitValeurCle(v, ab, 4, 24);
  EXPECT_EQ(v.pMasque, v.abMasque);
  EXPECT_EQ(v.bPropriete, 0);
  EXPECT_EQ(v.abMasque[2], 0xFF);
  vInitValeurCle(v, ab, 4, 25);
  EXPECT_NE(v.pMasque, v.abMasque);
  EXPECT_EQ(v.bPropriete, stValeurCle::kPossedeMasque);
  EXPECT_EQ(v.pMasque[3], 0xFF);  // a 4-byte block
  vLibereValeurCle(v);
  EXPECT_EQ(v.pMasque, nullptr);
  EXPECT_EQ(v.nLongueur, 0xFFFFFFFFu);

  // 30 components allocated: one block, the mask first.
  vAlloueValeurCle(v, 8, 30);
  EXPECT_EQ(v.pOctets, v.pMasque + 4);
  EXPECT_EQ(v.bPropriete, stValeurCle::kPossedeMasque);
  std::memset(const_cast<uint8_t*>(v.pOctets), 7, 8);
  // Duplicated: both blocks its own (the sanitizer sees every free).
  stValeurCle d;
  vDupliqueValeurCle(d, v, 30, false);
  EXPECT_EQ(d.bPropriete, stValeurCle::kPossedeMasque | stValeurCle::kPossedeDonnees);
  EXPECT_EQ(d.pOctets[7], 7);
  vLibereValeurCle(d);
  vLibereValeurCle(v);

  vInitValeurCle(v, ab, 4, 0);
  EXPECT_EQ(v.pMasque, nullptr);
  EXPECT_FALSE(bComposanteNulleCle(v, 3));
}

TEST(ValeurCle, ComponentBitsAndPadding) {
  stValeurCle v;
  const uint8_t ab[2] = {};
  vInitValeurCle(v, ab, 2, 10);
  vRemplitMasqueCle(v, true, 2);
  vSetBitComposanteCle(v, 9, false);
  EXPECT_EQ(v.pMasque[1], 0x40);
  EXPECT_TRUE(bComposanteNulleCle(v, 8));
  EXPECT_FALSE(bComposanteNulleCle(v, 9));

  const uint8_t abBon[] = {0xFF, 0xC0, 9};
  const uint8_t abMauvais[] = {0xFF, 0xE0, 9};
  vInitValeurCleDepuisBloc(v, abBon, 3, 10);
  EXPECT_EQ(v.nLongueur, 1u);
  vVerifieBourrageMasqueCle(v, 10);
  vInitValeurCleDepuisBloc(v, abMauvais, 3, 10);
  try {
    vVerifieBourrageMasqueCle(v, 10);
    ADD_FAILURE() << "padding bit accepted";
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 75001u);
  }
}

TEST(TamponValeur, PackCompareMove) {
  stValeurCle v;
  const uint8_t ab[] = {0x41, 0x42, 0x43};
  vInitValeurCle(v, ab, 3, 2);
  stTamponValeur t;
  vTamponDepuisValeurCle(t, v);
  ASSERT_EQ(t.nTaille, 4u);
  EXPECT_EQ(t.pDonnees[0], 0xFF);
  vInitValeurCle(v, ab, 2, 2);
  EXPECT_EQ(nCompareTamponValeurCle(t, v), 0);  // a prefix compares equal
  vSetBitComposanteCle(v, 0, true);
  EXPECT_GT(nCompareTamponValeurCle(t, v), 0);

  stValeurCle w;
  vInitValeurCleDepuisTampon(w, t);
  EXPECT_EQ(w.nLongueur, 3u);
  EXPECT_EQ(w.pOctets[2], 0x43);

  stTamponValeur court;
  vAlloueTamponValeur(court, 3, 2);
  vEcritTamponValeur(court, ab, t.pDonnees);
  EXPECT_FALSE(bEgalTamponValeur(t, court));
  stTamponValeur copie;
  vCopieTamponValeur(copie, t);
  EXPECT_TRUE(bEgalTamponValeur(t, copie));

  stTamponValeur d;
  vDeplaceTamponValeur(d, copie);
  EXPECT_EQ(copie.nTaille, 0xFFFFFFFFu);
  EXPECT_EQ(copie.nComposantes, 0);
  EXPECT_EQ(copie.bPropriete, 0);
  for (stTamponValeur* p : {&t, &court, &d}) vVideTamponValeur(*p);
}

TEST(ValeurCle, CompareMasksThenBytes) {
  const uint8_t a[] = {1, 2};
  const uint8_t b[] = {1, 3};
  stValeurCle va;
  stValeurCle vb;
  vInitValeurCle(va, a, 2, 1);
  vInitValeurCle(vb, b, 2, 1);
  EXPECT_LT(nCompareValeursCle(va, vb, 2), 0);
  EXPECT_EQ(nCompareValeursCle(va, vb, 1), 0);
  vSetBitComposanteCle(va, 0, true);
  EXPECT_LT(nCompareValeursCle(va, vb, 0), 0);  // null first
}

}  // namespace
