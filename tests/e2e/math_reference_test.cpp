// The mathematics component value for value against reference
// implementations (Python's math, decimal and statistics modules, numpy,
// scipy.constants, LibreOffice Calc): each script of tests/math_reference
// drives the component through the host's batch mode and lists what
// differs. A script that misses its reference tool exits 77 and the test
// skips, naming the tool.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ReferenceMath : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceMath, AgreesValueForValue) {
  const char* pszDossier = std::getenv("ZV_BIN_DIR");
  const std::string sCommande = std::string("cd '") + ZV_SOURCE_DIR + "/tests/math_reference' && ZV_BIN_DIR='" +
                                (pszDossier != nullptr ? pszDossier : ZV_BIN_DIR) + "' /usr/bin/python3 " +
                                GetParam() + " 2>&1";
  FILE* p = popen(sCommande.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string sSortie;
  std::array<char, 4096> ac{};
  while (std::fgets(ac.data(), ac.size(), p) != nullptr) sSortie += ac.data();
  const int nStatut = pclose(p);
  ASSERT_TRUE(WIFEXITED(nStatut)) << sSortie;
  if (WEXITSTATUS(nStatut) == 77) GTEST_SKIP() << sSortie;
  EXPECT_EQ(WEXITSTATUS(nStatut), 0) << sSortie;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReferenceMath,
                         ::testing::Values("numeric.py", "matrices.py", "statistics_cmp.py", "units.py", "finance.py"),
                         [](const auto& info) {
                           std::string s = info.param;
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
