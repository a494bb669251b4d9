// What the generated argument stubs of the archive component use: reading
// an argument through its pointer, pushing a result into the call frame,
// and the operations of the three language types' descriptors.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

struct stCONTEXTEAPPEL;
struct stVALEURZIP;
class CXError;

// Arguments: each pointer of the argument array points at the value the
// virtual machine holds. A value of any type, a progress bar and an object
// are handed on as the pointer itself.
inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline int64_t llArgEntier64(void* p) { return *static_cast<const int64_t*>(p); }
inline bool bArgBooleen(void* p) { return *static_cast<const int32_t*>(p) != 0; }
inline void* pArgOpaque(void* p) { return p; }

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n);
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n);
void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
// Pushes the counted string, which the virtual machine copies; the
// caller's reference goes with the string.
void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s);
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const stVALEURZIP& st);

// Method-form stubs and the language types' operations. They work on the
// language objects of the archive types; until those exist here, a method
// call records "not available" (code 5) in the error object it is given and
// a type creation answers null.
int64_t nStubMethodeZip(void* pObjet, void** ppArguments, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nLitProprieteZip(void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nEcritProprieteZip(void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
void* pAccedeCollectionZip(void* pObjet);
void* pCreeObjetZip();
// zipArchive objects cannot be copied: error 420157.
bool bCopieArchiveZip(void* pDestination, const void* pSource, CXError* pclErreur);
bool bCopieObjetZip(void* pDestination, const void* pSource, CXError* pclErreur);
void** ppStockeType0(void* hType);
void** ppStockeType1(void* hType);
void** ppStockeType2(void* hType);
int64_t nZeroZip();
void VideObjetZip(void* pObjet);
