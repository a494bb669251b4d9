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
inline double rArgReel(void* p) { return *static_cast<const double*>(p); }

// Results of the other kinds, each pushed with its type code: nothing
// (procedures, and results the method stores itself), a system integer, a
// real, an empty value of any type, then the pointer kinds: reference-counted
// wide strings (string, name of kind 0x82), 8-bit ones (buffer, binary
// value), a memo, an object's language-object part, an array. The boolean
// forms push what a failed operation leaves: 0, the empty value, the empty
// string, null.
void PousseRien(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseEntierSysteme(stCONTEXTEAPPEL* pstContexte, int64_t n);
void PousseReel(stCONTEXTEAPPEL* pstContexte, double r);
void PousseValeurVide(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseChaine(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseNom(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseTampon(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseBinaire(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseMemo(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseObjet(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseTableau(stCONTEXTEAPPEL* pstContexte, bool b);
