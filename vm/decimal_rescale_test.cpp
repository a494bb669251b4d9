#include "vm/decimal_rescale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const zvvm::stDECIMAL& st) {
  return std::to_string(static_cast<long long>(st.nMantisse)) + "e-" + std::to_string(st.nEchelle);
}

TEST(ReechelonneDecimal, PrecisionEtEchelle) {
  struct stCas {
    zvvm::stDECIMAL st;
    int32_t nPrecision, nEchelle;
    bool bReussi;
    const char* pszAttendu;
  };
  const stCas cas[] = {
      {{12345, 3}, 5, 2, true, "1235e-2"},     // 12.345 → 12.35, half away from zero
      {{-12345, 3}, 5, 2, true, "-1235e-2"},
      {{12344, 3}, 5, 2, true, "1234e-2"},
      {{7, 0}, 6, 3, true, "7000e-3"},         // more places: exact
      {{12345, 0}, 6, 2, false, "12345e-0"},   // 12345.00 needs 7 digits
      {{99999, 2}, 5, 2, true, "99999e-2"},    // the largest that fits
      {{999995, 3}, 5, 2, false, "999995e-3"}, // rounds up to 1000.00
      {{1, 0}, 2, 3, false, "1e-0"},           // scale above the precision
      {{1, 0}, 39, 0, false, "1e-0"},
  };
  for (const auto& c : cas) {
    zvvm::stDECIMAL st = c.st;
    EXPECT_EQ(zvvm::bReechelonneDecimal(st, c.nPrecision, c.nEchelle), c.bReussi) << c.pszAttendu;
    EXPECT_EQ(s(st), c.pszAttendu);
  }
}

}  // namespace
