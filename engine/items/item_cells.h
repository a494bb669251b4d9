// A default-value cell of an item: a language value, or the text of an
// expression (the flag bit). Only the item's own files include this.
#pragma once

#include <cstdint>

#include "base/value/any.h"

struct stCelluleDefaut {
  static constexpr uint8_t kDrapeauExpression = 0x01;
  CAny clValeur;
  uint8_t bDrapeaux = 0;
};
