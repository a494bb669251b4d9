// The mathematics component as the virtual machine sees it: its description
// record, its component object, and language calls through the generated
// stubs with typed arguments, as the host's batch mode makes them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/component/yj_library.h"
#include "math/binding/mat_binding.h"
#include "vm/host/typed_call.h"
#include "vm/zvvm.h"

namespace {

class Mathematiques : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvmat64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    ASSERT_NE(m_pst, nullptr);
    m_pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclObjet, nullptr);
  }
  void TearDown() override {
    if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
  }

  int64_t nInfo(int32_t nType, int64_t nIndice = 0) { return m_p->stGetExports().pfnInfo(nType, nIndice); }
  // The result line of one call ("<error>\t<kind>\t<value>").
  std::string sAppel(const std::string& sLigne) {
    const auto mots = zvhost::MotsDeLigne(sLigne);
    std::string s;
    EXPECT_TRUE(zvhost::bAppelleFonction(*m_pst, *m_pclObjet, std::stoi(mots[0]),
                                         std::vector<std::string>(mots.begin() + 1, mots.end()), s))
        << sLigne << ": " << s;
    return s;
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclObjet = nullptr;
};

TEST_F(Mathematiques, EnregistrementDeDescription) {
  const std::pair<int32_t, int64_t> cas[] = {{0, 18}, {1, 3}, {2, 83}, {3, 1}, {14, 7}, {22, 76},
                                             {29, 2453}, {32, 2}, {34, 0}, {16, 0}, {24, 0}};
  for (const auto& [nType, nValeur] : cas) EXPECT_EQ(nInfo(nType), nValeur) << "kind " << nType;
  EXPECT_EQ(nInfo(33), reinterpret_cast<int64_t>(m_pst));
  EXPECT_STREQ(m_pst->pszTagModule, L"ZVMAT");
  // Descriptors 69 and 70 carry the identifiers 30 and 51 and the overload
  // records of 31 and 52.
  const stDESCFONCTION* f = m_pst->pstFonctions;
  EXPECT_EQ(f[68].nNumero, 69);
  EXPECT_EQ(f[68].nIndice, 30);
  EXPECT_EQ(f[68].pstSurcharges, f[30].pstSurcharges);
  EXPECT_EQ(f[69].nIndice, 51);
  EXPECT_EQ(f[69].pstSurcharges, f[51].pstSurcharges);
  EXPECT_EQ(f[0].nModule, 3);
  EXPECT_EQ(f[2].nNbSurcharges, 8);
  const auto* pc = static_cast<const stDESCCONSTANTEMATH*>(m_pst->pConstantes);
  EXPECT_EQ(pc[0].nNumero, 77);
  EXPECT_EQ(*pc[0].prValeur, 3.141592653589793);
  EXPECT_EQ(pc[6].nIdentifiant, 3163);
  EXPECT_EQ(pc[6].nValeur, 2);
}

TEST_F(Mathematiques, ObjetDeComposante) {
  EXPECT_EQ(m_pclObjet->vnGetVersion(), 8);
  EXPECT_EQ(m_pclObjet->vnGetSousVersion(), 2);
  EXPECT_EQ(m_pclObjet->vnGetNumeroModule(), 3);
  EXPECT_EQ(m_p->stGetExports().pfnQueryProxy(61), nullptr);
  EXPECT_EQ(sAppel("23 t:A"), "0\tB\t1");
  EXPECT_EQ(sAppel("23 t:B"), "0\tB\t1");
  m_pclObjet->vTermineLibrairie();  // every matrix goes
  EXPECT_EQ(sAppel("40 t:A"), "0\tB\t0");
  EXPECT_EQ(sAppel("40 t:B"), "0\tB\t0");
  EXPECT_EQ(nInfo(22), 76);
}

TEST_F(Mathematiques, MatricesNommees) {
  EXPECT_EQ(sAppel("23 t:M"), "0\tB\t1");
  for (const char* psz : {"27 t:M r:4 i:1 i:1", "27 t:M r:7 i:1 i:2", "27 t:M r:2 i:2 i:1", "27 t:M r:6 i:2 i:2"}) {
    EXPECT_EQ(sAppel(psz), "0\tB\t1");
  }
  EXPECT_EQ(sAppel("36 t:M"), "0\tR\t10");
  EXPECT_EQ(sAppel("38 t:M t:Inv"), "0\tB\t1");
  EXPECT_EQ(sAppel("41 t:Inv i:1 t:.1f"), "0\tS\t0.6\t-0.7");
  EXPECT_EQ(sAppel("42 t:Inv i:2"), "0\tS\t-0.700000\t0.400000");
  EXPECT_EQ(sAppel("31 t:M"), "0\tI\t2");
  EXPECT_EQ(sAppel("69 t:M"), "0\tI\t2");  // the second entry of 31
  EXPECT_EQ(sAppel("28 t:M i:3 i:1"), "30009\tR\t-1");
  EXPECT_EQ(sAppel("28 t:Nulle i:1 i:1"), "30010\tR\t-1");
  EXPECT_EQ(sAppel("41 t:M i:1 t:g"), "30015\tS\t");
  EXPECT_EQ(sAppel("52 r:0 r:-100 i:10 r:5 i:0"), sAppel("70 r:0 r:-100 i:10 r:5 i:0"));
  EXPECT_EQ(sAppel("54 t:M i:2"), "0\tR\t13");
  EXPECT_EQ(sAppel("65"), "0\tI\t0");
  EXPECT_EQ(sAppel("54 t:Nulle"), "0\tR\t0");
  EXPECT_EQ(sAppel("65"), "0\tI\t5");
}

TEST_F(Mathematiques, ValeursTypees) {
  EXPECT_EQ(sAppel("1 i:-5"), "0\tV8\t5");
  EXPECT_EQ(sAppel("1 dur:-5"), "0\tdur\t5");
  EXPECT_EQ(sAppel("3 c:2.345 i:2"), "0\tV10\t2.35");
  EXPECT_EQ(sAppel("72 d:-2.345 i:2"), "0\tV13\t-2.35");
  EXPECT_EQ(sAppel("73 i:33"), "0\tV13\t8683317618811886495518194401280000000");
  EXPECT_EQ(sAppel("76 d:23 d:7"), "0\tV13\t21");
  EXPECT_EQ(sAppel("67 v:r:100 \"t:°C\" \"t:°F\""), "0\tV12\t212");
  EXPECT_EQ(sAppel("67 v:i:1 t:metre t:kilogram"), "30019\tV0\t");
  EXPECT_EQ(sAppel("71 dt:20240229235959900 dur:1000"), "0\tdt\t20240301000000000");
  EXPECT_EQ(sAppel("21 l:2147483648"), "0\tL\t-32768");
  EXPECT_EQ(sAppel("21 l:1 i:3"), "30022\tL\t0");
  EXPECT_EQ(sAppel("8 r:0"), "30003\tR\t-inf");
}

}  // namespace
