// The machine's JSON value type ("+:000:16:VM:JSON") in the stand-in: a
// factory of values, reached through the service root.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vm/zvvm.h"

namespace zvvm {

// The factory for its service number and name on module 0; nothing for
// another request.
std::optional<void*> pServiceJSON(int32_t nService, int32_t nModule, const wchar_t* pszNom);

}  // namespace zvvm

class IZVInterface;

namespace zvvm {

// A new empty value with the caller's reference, as a program's
// declaration makes one; the values alive.
ZVVM_API IZVInterface* piCreeValeurJSON();
ZVVM_API int32_t nNbValeursJSONVivantes();
// The compact JSON text of a value of the type, as the machine writes it;
// false for a value JSON cannot hold.
ZVVM_API bool bTexteJSON(IZVInterface* piValeur, std::string& sTexte);

}  // namespace zvvm
