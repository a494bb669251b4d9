#include "engine/items/item_types.h"

#include <array>
#include <iterator>

namespace {

constexpr int32_t kTypeMax = 64;

// External codes of the item types 0 to 64; 0 for types without one. The
// geometries (50 to 62) take 40 to 52.
constexpr int8_t kanExternes[] = {0,  0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 26, 13, 14, 15, 16,
                                  17, 18, 0,  0,  0,  0,  21, 1,  19, 22, 20, 23, 15, 18, 0,  0,  8,
                                  24, 25, 12, 27, 28, 29, 30, 31, 32, 33, 34, 36, 35, 37, 38, 39, 40,
                                  41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
static_assert(std::size(kanExternes) == kTypeMax + 1);

// The reverse map, built once from the table; a code shared by two types
// keeps the type whose code it is.
constexpr std::array<int8_t, kCodeExterneMax + 1> Inverse() {
  std::array<int8_t, kCodeExterneMax + 1> t{};
  for (int32_t n = kTypeMax; n >= 2; --n) {
    const int8_t e = kanExternes[n];
    if (e != 0 && t[e] != e) t[e] = static_cast<int8_t>(n);
  }
  return t;
}

constexpr std::array<int8_t, kCodeExterneMax + 1> kanInverse = Inverse();

}  // namespace

int32_t nCodeExterneType(int32_t nType) { return nType >= 0 && nType <= kTypeMax ? kanExternes[nType] : 0; }

int32_t nTypeCodeExterne(int32_t nCodeExterne) {
  if (nCodeExterne < 0 || nCodeExterne > kCodeExterneMax) return -1;
  return kanInverse[nCodeExterne];
}

bool bNullPossible(int32_t nStockage) { return nStockage != 28 && nStockage != 30 && nStockage != 31; }
