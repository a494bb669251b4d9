// What the engine's generated argument stubs use: reading an argument
// through its pointer (the frame holds one pointer per argument, pointing at
// the value in its representation), and handing a result to the virtual
// machine with its type code.
#pragma once

#include <cstdint>

struct stCONTEXTEAPPEL;

inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline int64_t llArgEntier64(void* p) { return *static_cast<const int64_t*>(p); }
inline bool bArgBooleen(void* p) { return *static_cast<const int32_t*>(p) != 0; }
inline void* pArgValeur(void* p) { return p; }

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n);
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n);
