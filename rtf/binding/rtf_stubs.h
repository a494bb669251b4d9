// What the generated argument stubs of the RTF component use: reading an
// argument through its pointer and handing a result to the call frame.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

struct stCONTEXTEAPPEL;
class CAny;
class CAny_Intern;

// A text argument points at the text pointer; a value passed by reference
// is its kernel.
inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline CAny_Intern* pArgNoyau(void* p) { return static_cast<CAny_Intern*>(p); }

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
// The virtual machine copies the result; the stub's reference goes after.
void PousseChaineW(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s);
void PousseChaineA(stCONTEXTEAPPEL* pstContexte, const CXYString<char>& s);
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& cl);
