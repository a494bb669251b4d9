// The external codes of item types (the numbers the language and the
// native-access drivers use) and the storage kinds that can hold a null.
// Storage kinds, stored sizes and value types come from the analysis's
// type rules. Safe from any thread.
#pragma once

#include <cstdint>

inline constexpr int32_t kCodeExterneMax = 54;

// External code of a type (0 for types without one), and the type of an
// external code, -1 beyond the codes the language knows. An external code
// shared by two types gives the type whose code it is.
int32_t nCodeExterneType(int32_t nType);
int32_t nTypeCodeExterne(int32_t nCodeExterne);
// Storage kinds that can hold no null: secure passwords and object memos.
bool bNullPossible(int32_t nStockage);
