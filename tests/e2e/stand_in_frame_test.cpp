// What a component's method asks of the running call's frame through the
// stand-in: an argument as a language value, whether the program passed the
// null value, an argument as a reference-counted holder, and the holder of a
// multiple result.
#include <gtest/gtest.h>

#include "base/component/vm_frame.h"
#include "base/value/any.h"
#include "vm/zvvm.h"

namespace {

void SetEntier(CAny& cl, int32_t n) {
  cl.ChangeType(8);
  cl.Noyau().vSetDonnee(&n);
}

int32_t nEntier(const CAny& cl) {
  int32_t n = -1;
  return cl.nGetEntierDirect(n) == 0 ? n : -1;
}

// What the stub below saw of its frame.
struct stVU {
  int32_t nMot = -1;
  bool bValeur2 = false;
  int32_t nValeur2 = 0;
  bool bValeurHorsAppel = true;
  bool bValeurZero = true;
  bool bNul1 = true;
  bool bNul3 = false;
  bool bNulHorsAppel = true;
  int32_t nValeurPorteur = 0;
  int32_t nPorteursAvantLiberation = 0;
  bool bStocke0 = false, bStocke1 = false, bStockeAuDela = true;
} g_vu;

// A method as a component writes one, reading its further arguments itself.
int64_t StubQuiLitSonCadre(stCONTEXTEAPPEL* pstContexte, CYJLibrary*, void**) {
  stVU& vu = g_vu;
  vu.nMot = pstContexte->nResultat;
  CAny clValeur;
  vu.bValeur2 = bArgumentValeur(pstContexte, 2, clValeur, nullptr);
  vu.nValeur2 = nEntier(clValeur);
  vu.bValeurHorsAppel = bArgumentValeur(pstContexte, 4, clValeur, nullptr);
  vu.bValeurZero = bArgumentValeur(pstContexte, 0, clValeur, nullptr);
  vu.bNul1 = bArgumentNul(pstContexte, 1);
  vu.bNul3 = bArgumentNul(pstContexte, 3);
  vu.bNulHorsAppel = bArgumentNul(pstContexte, 9);
  if (IPorteurValeurVM* pcl = pclArgumentPorteur(pstContexte, 1, nullptr)) {
    vu.nValeurPorteur = nEntier(*pcl->vpGetValeur());
    pcl->vAjouteReference();
    pcl->vLibere();
    vu.nPorteursAvantLiberation = zvvm::nNbPorteursValeurVivants();
    pcl->vLibere();
  }
  if (IPorteurResultatVM* pcl = pclPorteurResultat(pstContexte, 2)) {
    const int32_t n = 7;
    const int64_t ll = int64_t{1} << 40;
    vu.bStocke0 = pcl->vbStocke(0, &n, 8);
    vu.bStocke1 = pcl->vbStocke(1, &ll, 9);
    vu.bStockeAuDela = pcl->vbStocke(2, &n, 8);
  }
  return 0;
}

TEST(CadreAppel, MethodReadsItsArgumentsAndFillsAMultipleResult) {
  CAny cl1, cl2, cl3;
  SetEntier(cl1, 11);
  SetEntier(cl2, 22);
  const std::vector<zvvm::stARGUMENTCADRE> arguments = {{&cl1, false}, {&cl2, false}, {&cl3, true}};
  g_vu = {};
  const int32_t nAvant = zvvm::nNbPorteursValeurVivants();
  const zvvm::stRESULTAT r = zvvm::stAppelleStubCadre(&StubQuiLitSonCadre, nullptr, nullptr, arguments);
  EXPECT_EQ(g_vu.nMot & 0xFFFF, 3);
  EXPECT_TRUE(g_vu.bValeur2);
  EXPECT_EQ(g_vu.nValeur2, 22);
  EXPECT_FALSE(g_vu.bValeurHorsAppel);
  EXPECT_FALSE(g_vu.bValeurZero);
  EXPECT_FALSE(g_vu.bNul1);
  EXPECT_TRUE(g_vu.bNul3);
  EXPECT_FALSE(g_vu.bNulHorsAppel);
  EXPECT_EQ(g_vu.nValeurPorteur, 11);
  EXPECT_EQ(g_vu.nPorteursAvantLiberation, nAvant + 1);
  EXPECT_EQ(zvvm::nNbPorteursValeurVivants(), nAvant);
  EXPECT_TRUE(g_vu.bStocke0);
  EXPECT_TRUE(g_vu.bStocke1);
  EXPECT_FALSE(g_vu.bStockeAuDela);
  ASSERT_EQ(r.multiples.size(), 2u);
  EXPECT_EQ(r.multiples[0].nTypeCode, 8u);
  EXPECT_EQ(r.multiples[0].nEntier, 7);
  EXPECT_EQ(r.multiples[1].nTypeCode, 9u);
  EXPECT_EQ(r.multiples[1].nEntier, int64_t{1} << 40);
}

// A call without frame arguments has none to give.
TEST(CadreAppel, CallWithoutFrameArgumentsGivesNone) {
  g_vu = {};
  void* apArguments[1] = {};
  zvvm::stAppelleStub(&StubQuiLitSonCadre, nullptr, apArguments);
  EXPECT_EQ(g_vu.nMot, 0);
  EXPECT_FALSE(g_vu.bValeur2);
  EXPECT_FALSE(g_vu.bNul3);
  EXPECT_EQ(g_vu.nValeurPorteur, 0);
}

}  // namespace
