// Random text that reads like words of a Latin-looking language, for the
// anonymisation masks. The same word count and seed always give the same
// text: the masks rely on it to anonymise reproducibly.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

// The minimal standard generator: x ← 16807 x mod (2^31 − 1).
class CGenerateurStandardMinimal {
 public:
  // Starts from the seed modulo 2^31 − 1 (1 when that is 0).
  explicit CGenerateurStandardMinimal(int64_t nGraine);
  uint32_t nSuivant();
  // A real in [0, 1) made of two successive outputs.
  double dUniforme();

 private:
  uint32_t m_nEtat;
};

// nMots words of 2 to 11 lower-case letters separated by single spaces; the
// empty string for a count of 0 or less. Throws std::bad_alloc when the
// string cannot be allocated.
CXYString<wchar_t> sTexteAleatoire(int32_t nMots, int64_t nGraine);
