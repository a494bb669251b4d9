#include "vm/decimal_sort_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using zvvm::stDECIMAL;

// Values of every sign and scale: the forms sort as the values, and equal
// values of different scales give one form.
TEST(FormeTriableDecimale, MemcmpOrderIsValueOrder) {
  std::mt19937_64 g(5);
  std::vector<stDECIMAL> tab = {{0, 0}, {0, 7}, {1, 0}, {10, 1}, {-1, 0}, {-10, 1}, {5, 1}, {-5, 1}};
  __int128 nMax = 0;
  for (int i = 0; i < 38; ++i) nMax = nMax * 10 + 9;
  tab.push_back({nMax, 0});
  tab.push_back({-nMax, 0});
  tab.push_back({nMax, 28});
  tab.push_back({-nMax, 28});
  for (int i = 0; i < 400; ++i) {
    const auto m = static_cast<__int128>(static_cast<int64_t>(g())) * static_cast<int64_t>(g() % 1000000);
    tab.push_back({m, static_cast<int32_t>(g() % 29)});
  }
  // The peer compares in long double; pairs too close for it are skipped.
  const auto Forme = [](const stDECIMAL& st) {
    std::vector<uint8_t> v(32);
    zvvm::EcritFormeTriableDecimal(st, v.data());
    return v;
  };
  const auto Valeur = [](const stDECIMAL& st) {
    long double r = static_cast<long double>(st.nMantisse);
    for (int i = 0; i < st.nEchelle; ++i) r /= 10;
    return r;
  };
  for (size_t i = 0; i < tab.size(); ++i) {
    for (size_t j = 0; j < tab.size(); j += 7) {
      const long double a = Valeur(tab[i]);
      const long double b = Valeur(tab[j]);
      if (a != b && std::fabs(a - b) < std::fabs(a) * 1e-15L) continue;  // too close for the peer
      const int c = std::memcmp(Forme(tab[i]).data(), Forme(tab[j]).data(), 32);
      EXPECT_EQ((c > 0) - (c < 0), (a > b) - (a < b)) << i << " " << j;
    }
  }
  EXPECT_EQ(Forme({1, 0}), Forme({10, 1}));
  EXPECT_EQ(Forme({0, 0}), Forme({0, 9}));
}

}  // namespace
