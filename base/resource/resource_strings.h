// Resource strings: texts looked up by number and language pair through the
// host's string hook, a caller's callback and the module's own packed table,
// in that order.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"

struct stINFOMODULE;

// The language pair of a lookup: {0, 0} means the current language, which
// the locale service gives, or the module default language without one.
stLANGUE stResoutLangue(stLANGUE stLangue);

// CommandeComposante command 4: the kind (0 to 3) of a string of the module
// in the current language, or -1 when the module has no such string.
int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero);
