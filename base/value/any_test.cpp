#include "base/value/any.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"

namespace {

template <class T>
T tOctets(const CAny& cl, size_t nOffset) {
  T t;
  std::memcpy(&t, reinterpret_cast<const unsigned char*>(&cl) + nOffset, sizeof t);
  return t;
}

CAny clEntier(int32_t n, uint16_t nType = 8) {
  CAny cl;
  cl.ChangeType(nType);
  cl.Noyau().vSetDonnee(&n);
  return cl;
}

TEST(Any, LayoutSharedWithTheVirtualMachine) {
  CAny cl;
  EXPECT_EQ(tOctets<uint32_t>(cl, 0), 0u);
  EXPECT_EQ(tOctets<uint16_t>(cl, 12), 0);
  const stTABLEINTERN* pstVide = tOctets<const stTABLEINTERN*>(cl, 4);

  cl.ChangeType(8);
  const int32_t n = 0x11223344;
  cl.Noyau().vSetDonnee(&n);
  EXPECT_EQ(tOctets<uint32_t>(cl, 0), 0u);
  EXPECT_EQ(tOctets<const stTABLEINTERN*>(cl, 4), cl.Noyau().pstGetTable());
  EXPECT_NE(tOctets<const stTABLEINTERN*>(cl, 4), pstVide);
  EXPECT_EQ(tOctets<uint16_t>(cl, 12), 8);
  EXPECT_EQ(tOctets<int32_t>(cl, 16), 0x11223344);

  // The virtual machine's way in: the table read at offset 4, called with
  // the kernel's address, offset 4 too.
  auto* pNoyau = reinterpret_cast<CAny_Intern*>(reinterpret_cast<unsigned char*>(&cl) + 4);
  EXPECT_EQ(pNoyau, &cl.Noyau());
  size_t nTaille = 0;
  EXPECT_EQ(tOctets<const stTABLEINTERN*>(cl, 4)->vnGetTailleDonnee(*pNoyau, nTaille), 0);
  EXPECT_EQ(nTaille, 4u);

  // A copy of the value goes through its table.
  CAny clCopie(cl);
  EXPECT_EQ(tOctets<int32_t>(clCopie, 16), 0x11223344);
  EXPECT_EQ(tOctets<const stTABLEINTERN*>(clCopie, 4), cl.Noyau().pstGetTable());
}

TEST(Any, KernelOperationsKeepTheirSlots) {
  constexpr size_t kSlot = sizeof(void*);
  EXPECT_EQ(offsetof(stTABLEINTERN, DestructeurSecond), 1 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vnCopieVers), 2 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vnGetValeur), 5 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vSetDonnee), 9 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vnGetChaineW), 12 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vbPositif), 14 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vnIncremente), 17 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vSetChaineA), 19 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vSetDonneeTailleOption), 27 * kSlot);
  EXPECT_EQ(offsetof(stTABLEINTERN, vLibereChaine), 30 * kSlot);
  EXPECT_EQ(sizeof(stTABLEINTERN), 31 * kSlot);
}

TEST(Any, FactoryStoresTheBareCodeOfItsClass) {
  struct stCAS {
    uint16_t nDemande;
    uint16_t nStocke;
  };
  const stCAS astCas[] = {{8, 8},     {15, 9},    {148, 148}, {149, 149}, {20, 0},   {200, 0}, {0, 0},
                          {0x108, 8}, {0x40C, 12}, {141, 141}, {31, 0},    {160, 160}, {13, 13}, {155, 155}};
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nDemande);
    EXPECT_EQ(cl.nGetType(), st.nStocke) << st.nDemande;
    if (st.nStocke == 0) {
      EXPECT_EQ(cl.Noyau().pstGetTable(), CAny().Noyau().pstGetTable()) << st.nDemande;
    }
  }
}

TEST(Any, ChangeTypeToTheSameWordKeepsThePayload) {
  CAny cl = clEntier(42);
  cl.ChangeType(8);
  int32_t n = 0;
  EXPECT_EQ(cl.nGetEntierDirect(n), 0);
  EXPECT_EQ(n, 42);
  // A null I4 is not yet an I4 for the factory: its payload is made anew.
  cl.SetNull(true);
  EXPECT_EQ(cl.nGetType(), 0x108);
  cl.ChangeType(8);
  EXPECT_EQ(cl.nGetType(), 8);
  EXPECT_EQ(cl.nGetEntierDirect(n), 0);
  EXPECT_EQ(n, 0);
}

TEST(Any, CopyCarriesTheNullFlags) {
  CAny cl = clEntier(7);
  cl.SetNull(true);
  CAny clCopie;
  clCopie = cl;
  EXPECT_EQ(clCopie.nGetType(), 0x108);
  EXPECT_EQ(clCopie.Noyau().tLit<int32_t>(), 7);

  // The empty value only hands its flags over.
  CAny clVide;
  clVide.Noyau().SetType(kTypeNullParDefaut);
  CAny clCible = clEntier(5);
  clVide.Noyau().vnCopieVers(clCible);
  EXPECT_EQ(clCible.nGetType(), 8 | kTypeNullParDefaut);
  EXPECT_EQ(clCible.Noyau().tLit<int32_t>(), 5);

  // Assignment keeps the reserved word; self-assignment changes nothing.
  std::memset(static_cast<void*>(&clCible), 0x5A, 4);
  clCible = cl;
  EXPECT_EQ(tOctets<uint32_t>(clCible, 0), 0x5A5A5A5Au);
  const CAny& clMeme = clCible;
  clCible = clMeme;
  EXPECT_EQ(clCible.nGetType(), 0x108);
  CAny clConstruite(clCible);
  EXPECT_EQ(tOctets<uint32_t>(clConstruite, 0), 0u);
}

TEST(Any, EmptyValueHasNoPayload) {
  CAny cl;
  size_t n = 99;
  EXPECT_EQ(cl.Noyau().vnGetTailleValeur(n), kCodeValeurVide);
  EXPECT_EQ(n, 0u);
  const void* p = &n;
  EXPECT_EQ(cl.Noyau().vnGetAdresseDonnee(p), kCodeValeurVide);
  EXPECT_EQ(p, nullptr);
  const wchar_t* psz = L"x";
  EXPECT_EQ(cl.Noyau().vnGetChaineW(psz), kCodeNonDisponible);
  EXPECT_EQ(psz, nullptr);
  EXPECT_EQ(cl.Noyau().vnIncremente(), kCodeNonDisponible);
  EXPECT_TRUE(cl.Noyau().vbPositif());
  cl.Noyau().vSetChaineW(L"ignored");
  EXPECT_EQ(cl.nGetType(), 0);
}

TEST(Any, DirectReadersReadTheWholeTypeWord) {
  struct stCAS {
    uint16_t nType;
    int32_t nBrut;
    int32_t nCode;
    int32_t nAttendu;
  };
  const stCAS astCas[] = {
      {1, 1, 0, 1},      {8, -5, 0, -5},     {2, 0xFF, 0, 255},        {3, 0xFFFF, 0, 65535},
      {6, 0x80, 0, -128}, {7, 0x8000, 0, -32768}, {4, 7, kCodeNonDisponible, 0}, {5, 7, kCodeNonDisponible, 0},
  };
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nType);
    cl.Noyau().Ecrit(st.nBrut);
    int32_t n = 12345;
    EXPECT_EQ(cl.nGetEntierDirect(n), st.nCode) << st.nType;
    EXPECT_EQ(n, st.nAttendu) << st.nType;
  }
  CAny cl = clEntier(3);
  cl.SetNull(true);
  int32_t n = 1;
  EXPECT_EQ(cl.nGetEntierDirect(n), kCodeNonDisponible);
  EXPECT_EQ(n, 0);

  CAny clReel;
  clReel.ChangeType(11);
  clReel.Noyau().Ecrit(1.5f);
  double r = 0;
  EXPECT_EQ(clReel.nGetReelDirect(r), 0);
  EXPECT_EQ(r, 1.5);
  EXPECT_EQ(cl.nGetReelDirect(r), kCodeNonDisponible);
  EXPECT_EQ(r, 0.0);
}

uint32_t nDjb(const void* p, size_t n, uint32_t nCode) {
  uint32_t h = 5381;
  for (size_t i = 0; i < n; ++i) h = h * 33 + static_cast<const unsigned char*>(p)[i];
  return h + nCode * 33;
}

TEST_F(ValeursVM, HashOfTheData) {
  CAny cl = clEntier(0x01020304);
  const int32_t n = 0x01020304;
  EXPECT_EQ(cl.nCalculeHachage(), nDjb(&n, 4, 8));

  CAny clTexte;
  clTexte.ChangeType(19);
  EXPECT_EQ(clTexte.nCalculeHachage(), 19u);
  const std::string sLong(300, 'a');
  clTexte.Noyau().vSetChaineA(sLong.c_str());
  EXPECT_EQ(clTexte.nCalculeHachage(), nDjb(sLong.data(), 261, 19));
  CAny clAutre;
  clAutre.ChangeType(19);
  clAutre.Noyau().vSetChaineA((sLong.substr(0, 261) + "bbb").c_str());
  EXPECT_EQ(clAutre.nCalculeHachage(), clTexte.nCalculeHachage());

  CAny clVide;
  EXPECT_EQ(clVide.nCalculeHachage(), 0u);
  // A decimal hashes its digits.
  CAny clDecimal;
  clDecimal.ChangeType(13);
  unsigned char abForme[18] = {};
  EXPECT_EQ(clDecimal.nCalculeHachage(), nDjb(abForme, 18, 13));
}

}  // namespace
