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

// A resource string into a caller's buffer of nCapacite characters: the
// host's hook first, then the module's table. Answers the characters
// written; a text cut to the buffer answers nCapacite − 1 (terminated); 0
// when not found. An answer of the hook above nCapacite is the size needed.
int32_t nChargeChaineRessourceTampon(const stINFOMODULE& stModule, uint32_t nNumero, wchar_t* pszTampon,
                                     int32_t nCapacite, stLANGUE stLangue);

// CommandeComposante command 4: the kind (0 to 3) of a string of the module
// in the current language, or -1 when the module has no such string.
int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero);
