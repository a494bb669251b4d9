#include "math/numeric/fonctions_valeurs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/component/vm_value_interfaces.h"
#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"
#include "math/base/erreurs_math.h"

namespace {

class FonctionsValeurs : public ValeursVM {
 protected:
  // A decimal value read from its text, through the machine's conversion.
  static CAny clDecimalDe(const wchar_t* psz) {
    CAny cl = clTexte(psz);
    EXPECT_EQ(cl.nConvertit(13, nullptr, 0), 0);
    return cl;
  }
  static std::wstring sTexteDe(CAny cl) {
    CXYString<wchar_t> s;
    EXPECT_LE(cl.nGetChaine(s, nullptr), 99);
    return s.pGetTexte() != nullptr ? std::wstring(s.pGetTexte()) : std::wstring();
  }
};

TEST_F(FonctionsValeurs, LesTypesSontGardes) {
  uint32_t e = 0;
  CAny d = clDecimalDe(L"-2.25");
  IDecimalVM* p = pDecimalDe(d);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(sTexteDe(clValeurAbsolue(p)), L"2.25");
  EXPECT_EQ(sTexteDe(clPartieEntiere(p)), L"-3");
  EXPECT_EQ(sTexteDe(clPartieDecimale(p)), L"0.25");
  EXPECT_EQ(sTexteDe(clArrondi(p, 1, e)), L"-2.3");
  EXPECT_EQ(sTexteDe(clArrondiSens(p, 1, true, e)), L"-2.2");
  EXPECT_EQ(sTexteDe(clArrondiSens(p, 1, false, e)), L"-2.3");
  EXPECT_EQ(clArrondi(p, 1, e).nGetCode(), 13);
  EXPECT_EQ(sTexteDe(d), L"-2.25");  // the argument is left as it was
  stMONNAIE m;
  SetValeurMonnaie(m, -2250000);
  CAny cm = clArrondi(m, 1, e);
  EXPECT_EQ(cm.nGetCode(), 10);
  EXPECT_EQ(sTexteDe(cm), L"-2.3");
  EXPECT_EQ(clArrondi(7, 3, e).nGetCode(), 8);
  EXPECT_EQ(clArrondiSens(int64_t{7}, 3, true, e).nGetCode(), 9);
  CAny r = clArrondi(2.5, 0, e);
  EXPECT_EQ(r.nGetCode(), 12);
  EXPECT_EQ(r.Noyau().tLit<double>(), 3);
}

TEST_F(FonctionsValeurs, DecimalesNegatives) {
  uint32_t e = 0;
  CAny d = clDecimalDe(L"1.5");
  stMONNAIE m{};
  for (CAny r : {clArrondi(1.5, -1, e), clArrondi(m, -1, e), clArrondi(pDecimalDe(d), -1, e),
                 clArrondiSens(1.5, -2, true, e), clArrondiSens(pDecimalDe(d), -2, false, e)}) {
    EXPECT_EQ(e, kErrDecimales);
    EXPECT_EQ(r.nGetCode(), 8);
    EXPECT_EQ(r.Noyau().tLit<int32_t>(), 0);
  }
}

TEST_F(FonctionsValeurs, Factorielle) {
  uint32_t e = 0;
  EXPECT_EQ(sTexteDe(clFactorielle(33, e)), L"8683317618811886495518194401280000000");
  EXPECT_EQ(clFactorielle(33, e).nGetCode(), 13);
  CAny r34 = clFactorielle(34, e);
  EXPECT_EQ(r34.nGetCode(), 12);
  EXPECT_DOUBLE_EQ(r34.Noyau().tLit<double>(), 2.9523279903960414e38);
  EXPECT_TRUE(std::isinf(clFactorielle(2147483647, e).Noyau().tLit<double>()));
  EXPECT_EQ(clFactorielle(1, e).Noyau().tLit<int32_t>(), 1);
  EXPECT_EQ(clFactorielle(-1, e).Noyau().tLit<int32_t>(), 0);
  EXPECT_EQ(e, kErrFactorielle);
}

TEST_F(FonctionsValeurs, PlusProcheMultiple) {
  CAny a = clDecimalDe(L"23"), b = clDecimalDe(L"7"), z = clDecimalDe(L"0");
  EXPECT_EQ(sTexteDe(clPlusProcheMultiple(pDecimalDe(a), pDecimalDe(b))), L"21");
  EXPECT_EQ(sTexteDe(clPlusProcheMultiple(pDecimalDe(a), pDecimalDe(z))), L"0");
}

TEST(ArrondisTemporels, DureesEtDatesHeures) {
  uint32_t e = 0;
  EXPECT_EQ(llArrondiDuree(10, 5, true, e), 15);
  EXPECT_EQ(llArrondiDuree(10, 5, false, e), 10);
  EXPECT_EQ(llArrondiDuree(3 * 86400000LL + 5, 2 * 86400000LL, true, e), 4 * 86400000LL);
  EXPECT_EQ(llArrondiDuree(10, 0, true, e), 10);
  EXPECT_EQ(e, kErrDecimales);
  CDateTime dt;
  dt.Init(2024, 2, 29, 23, 59, 59, 900);
  CDateTime r = dtArrondiDateHeure(dt, 1000, true, e);
  EXPECT_EQ(e, 0u);
  EXPECT_EQ(r.nGetMois(), 3);
  EXPECT_EQ(r.nGetJour(), 1);
  EXPECT_EQ(r.nGetTemps(), 0u);
  r = dtArrondiDateHeure(dt, 60000, false, e);
  EXPECT_EQ(r.nGetTemps(), (23 * 3600 + 59 * 60) * 1000u);
  r = dtArrondiDateHeure(dt, -5, false, e);
  EXPECT_EQ(e, kErrDecimales);
  EXPECT_EQ(r.nGetTemps(), dt.nGetTemps());
}

}  // namespace
