#include "vm/decimal_operations.h"

#include <gtest/gtest.h>

namespace {

using zvvm::stDECIMAL;

// Mantissa and scale of a result, as text for readable failures.
std::string s(const stDECIMAL& st) {
  std::string r = std::to_string(static_cast<long long>(st.nMantisse));
  return r + "e-" + std::to_string(st.nEchelle);
}

TEST(OperationsDecimales, ArrondisEtParties) {
  struct stCas {
    stDECIMAL st;
    int32_t n;
    const char *pszArrondi, *pszBas, *pszHaut;
  };
  const stCas cas[] = {
      {{25, 1}, 0, "3e-0", "2e-0", "3e-0"},
      {{-25, 1}, 0, "-3e-0", "-3e-0", "-2e-0"},
      {{123456, 5}, 2, "123e-2", "123e-2", "124e-2"},
      {{-123456, 5}, 2, "-123e-2", "-124e-2", "-123e-2"},
      {{1235, 3}, 2, "124e-2", "123e-2", "124e-2"},
      {{7, 0}, 3, "7e-0", "7e-0", "7e-0"},  // fewer places than asked: unchanged
  };
  for (const auto& c : cas) {
    EXPECT_EQ(s(zvvm::stArrondiDecimal(c.st, c.n)), c.pszArrondi);
    EXPECT_EQ(s(zvvm::stArrondiSensDecimal(c.st, c.n, zvvm::kSensDecimalBas)), c.pszBas);
    EXPECT_EQ(s(zvvm::stArrondiSensDecimal(c.st, c.n, zvvm::kSensDecimalHaut)), c.pszHaut);
  }
  EXPECT_EQ(s(zvvm::stPartieEntiereDecimal({-225, 2})), "-3e-0");
  EXPECT_EQ(s(zvvm::stPartieDecimaleDecimal({-225, 2})), "25e-2");
  EXPECT_EQ(s(zvvm::stValeurAbsolueDecimal({-225, 2})), "225e-2");
}

}  // namespace
