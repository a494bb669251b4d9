// The engine's description tables, as the virtual machine reads them through
// InfoComposante: the generic function descriptors and overload records
// (component_records.h), generated from kq_binding.txt by tools/kqbinding.py.
#pragma once

#include <cstdint>

#include "base/component/component_records.h"

extern const stDESCFONCTION gastFonctionsKQ[];
extern const int32_t gnNbFonctionsKQ;
