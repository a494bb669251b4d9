// Element of the engine's list of texts with a 32-bit value: a text and its
// value, copied together.
#pragma once

#include <cstdint>

#include "base/string/tstring.h"

struct CTStringPL {
  CTString sTexte;
  int32_t nValeur;

  explicit CTStringPL(int32_t n) : nValeur(n) {}
  // The other's text with a new value.
  CTStringPL(const CTStringPL& clAutre, int32_t n) : sTexte(clAutre.sTexte), nValeur(n) {}
  CTStringPL(const CTStringPL& clAutre) = default;
  CTStringPL& operator=(const CTStringPL& clAutre) = default;
};
