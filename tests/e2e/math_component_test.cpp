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

// Every error the functions raise, with the value they still answer.
TEST_F(Mathematiques, ErreursEtValeurs) {
  for (const char* psz : {"23 t:M", "25 t:M r:1 i:2 i:2", "23 t:R3", "25 t:R3 r:1 i:3 i:1", "23 t:S",
                          "27 t:S r:1 i:1 i:1", "27 t:S r:2 i:1 i:2", "27 t:S r:2 i:2 i:1", "27 t:S r:4 i:2 i:2"}) {
    sAppel(psz);
  }
  const std::pair<const char*, const char*> cas[] = {
      {"12 r:90", "30001\tR\t-1"},
      {"13 r:0", "30002\tR\t-1"},
      {"8 r:0", "30003\tR\t-inf"},
      {"6 r:-8 r:0.5", "30004\tR\t-1"},
      {"7 r:-16 r:70000", "30004\tR\t-1"},
      {"2 r:1000", "30005\tR\t-1"},
      {"6 r:10 r:-400", "30005\tR\t-1"},
      {"7 r:8 r:0", "30006\tR\t-1"},
      {"3 r:1.5 i:-1", "30007\tV8\t0"},
      {"71 dur:10 dur:0", "30007\tdur\t10"},
      {"41 t:M i:9", "30008\tS\t"},
      {"28 t:M i:0 i:1", "30009\tR\t-1"},
      {"30 t:Nulle", "30010\tI\t-1"},
      {"32 t:M t:R3 t:P", "30011\tB\t0"},
      {"36 t:R3", "30011\tR\t-1"},
      {"38 t:S t:T", "0\tB\t0"},
      {"39 t:S", "0\tI\t30012"},
      {"41 t:M i:1 t:g", "30015\tS\t"},
      {"41 t:M i:1 t:.-5f", "30015\tS\t"},
      {"25 t:M r:1 i:0 i:2", "30016\tB\t0"},
      {"67 v:c:500000000000000000 t:m \"t:US foot\"", "30017\tV0\t"},
      {"67 v:r:1 t:furlong t:m", "30018\tV0\t"},
      {"67 v:r:1 t:m t:kg", "30019\tV0\t"},
      {"27 t:M r:5 i:2 i:-3", "30021\tB\t0"},
      {"22 l:5 i:3", "30022\tL\t0"},
      {"73 i:-1", "30023\tV8\t0"},
      {"75 u:4294967296", "30031\tI\t0"},
      {"75 u:9223372036854775808", "30031\tI\t0"},
  };
  for (const auto& [pszAppel, pszAttendu] : cas) EXPECT_EQ(sAppel(pszAppel), pszAttendu) << pszAppel;
}

// The last-error codes of the statistics (65) and financial (43) functions
// after each kind of failure.
TEST_F(Mathematiques, CodesStatistiquesEtFinanciers) {
  for (const char* psz : {"23 t:Vide", "23 t:Un", "27 t:Un r:3 i:1 i:1", "23 t:Z", "27 t:Z r:2 i:2 i:1"}) sAppel(psz);
  const std::pair<const char*, const char*> statistiques[] = {
      {"54 t:Vide", "1"}, {"58 t:Un", "2"}, {"57 t:Z i:1", "3"}, {"57 t:Z i:2", "4"}, {"54 t:Nulle", "5"},
      {"57 t:Z", "0"}};
  for (const auto& [pszAppel, pszCode] : statistiques) {
    EXPECT_EQ(sAppel(pszAppel).substr(0, 2), "0\t") << pszAppel;
    EXPECT_EQ(sAppel("65"), std::string("0\tI\t") + pszCode) << pszAppel;
  }
  const std::pair<const char*, const char*> financiers[] = {
      {"45 r:1 r:0 r:0", "1"},
      {"50 r:5 t:Vide", "2"},
      {"53 r:1000 i:0 r:0", "3"},
      {"47 r:1000 r:1 i:13 r:12", "4"},
      {"49 t:T i:3", "5"},
      {"46 r:12", "6"},
      {"48 r:-100 r:-150 r:1000", "7"},
      {"44 r:0 r:1 r:5", "8"},
      {"50 r:5 t:Nulle", "9"},
      {"52 r:1e308 r:0 i:1 r:100 i:0", "10"},
      {"53 r:1000 i:1 r:1e-300", "11"},
      {"48 r:-100 r:10 r:1000", "12"},
      {"44 r:10000 r:1000 r:5 i:7 i:12", "14"},
      {"44 r:10000 r:1000 r:5 i:1 i:13", "15"},
      {"53 r:1000 i:12 r:1", "0"},
  };
  for (const auto& [pszAppel, pszCode] : financiers) {
    EXPECT_EQ(sAppel(pszAppel).substr(0, 2), "0\t") << pszAppel;
    EXPECT_EQ(sAppel("43"), std::string("0\tI\t") + pszCode) << pszAppel;
  }
}

// Each overload that lacks trailing arguments answers as the full overload
// with the defaults.
TEST_F(Mathematiques, ValeursParDefaut) {
  for (const char* psz : {"23 t:M", "25 t:M r:3 i:3 i:3", "27 t:M r:5 i:2 i:1", "27 t:M r:-2 i:1 i:3"}) sAppel(psz);
  const std::pair<const char*, const char*> cas[] = {
      {"3 r:2.5", "3 r:2.5 i:0"},
      {"3 c:2.5", "3 c:2.5 i:0"},
      {"7 r:16", "7 r:16 r:2"},
      {"21 l:305419896", "21 l:305419896 i:2"},
      {"22 l:305419896", "22 l:305419896 i:2"},
      {"36 t:M i:7", "36 t:M"},
      {"38 t:M t:I1 i:7", "38 t:M t:I2"},
      {"41 t:M i:1", "41 t:M i:1 t:f"},
      {"42 t:M i:3", "42 t:M i:3 t:f"},
      {"44 r:10000 r:1000 r:5", "44 r:10000 r:1000 r:5 i:1 i:1"},
      {"44 r:10000 r:1000 r:5 i:2", "44 r:10000 r:1000 r:5 i:2 i:1"},
      {"46 r:12", "46 r:12 r:0 r:1"},
      {"46 r:12 r:-88.85", "46 r:12 r:-88.85 r:1"},
      {"47", "47 r:0 r:1 i:1 r:1 r:0"},
      {"47 r:1000 r:1 i:3 r:12", "47 r:1000 r:1 i:3 r:12 r:0"},
      {"48", "48 r:0 r:1 r:1"},
      {"48 r:-90 r:1", "48 r:-90 r:1 r:1"},
      {"50 r:5 t:M", "50 r:5 t:M i:1 i:1"},
      {"51", "51 r:0 r:0 i:1 r:1 i:1"},
      {"51 r:100 r:5 i:10", "51 r:100 r:5 i:10 r:1 i:1"},
      {"52", "52 r:0 r:0 i:1 r:1 i:1"},
      {"52 r:100 r:5 i:10 r:3", "52 r:100 r:5 i:10 r:3 i:1"},
      {"53", "53 r:0 i:1 r:1"},
      {"53 r:1000 i:12", "53 r:1000 i:12 r:1"},
      {"54 t:M", "54 t:M i:1 i:1"},
      {"55 t:M i:3", "55 t:M i:3 i:1"},
      {"57 t:M", "57 t:M i:0 i:1 i:1"},
      {"58 t:M", "58 t:M i:1 i:1"},
      {"63 t:M", "63 t:M i:1 i:2 i:1"},
      {"64 t:M", "64 t:M i:1 i:2 i:1"},
      {"71 r:1.234", "71 r:1.234 i:0"},
      {"72 d:1.234", "72 d:1.234 i:0"},
  };
  for (const auto& [pszCourt, pszComplet] : cas) EXPECT_EQ(sAppel(pszCourt), sAppel(pszComplet)) << pszCourt;
  EXPECT_EQ(sAppel("49 t:T i:2"), "0\tB\t1");  // rate 1, one period
  EXPECT_EQ(sAppel("30 t:T"), "0\tI\t1");
}

}  // namespace
