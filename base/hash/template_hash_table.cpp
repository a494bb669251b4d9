#include "base/hash/template_hash_table.h"

// Other components let the table answer false; the engine's definition
// replaces this one when the engine is linked.
__attribute__((weak)) void SurManqueMemoireHachage() {}
