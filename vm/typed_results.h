// Results of the typed-value kind (code 31) as the stand-in collects them:
// the value's own type and its text by the stand-in's conversion rules.
#pragma once

#include "vm/zvvm.h"

namespace zvvm {

// pValeur is the address of a component's typed value (a CAny: type word at
// offset 12, value area at offset 16).
void LitValeurTypee(stRESULTAT& st, const void* pValeur);

}  // namespace zvvm
