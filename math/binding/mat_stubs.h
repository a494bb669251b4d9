// What the generated argument stubs of the mathematics component use:
// reading an argument through its pointer (the frame holds one pointer per
// argument, pointing at the value in its representation), and handing a
// result to the virtual machine with its type code.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/datetime/date_time.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/currency.h"

struct stCONTEXTEAPPEL;
struct stSANSRESULTAT;
class IDecimalVM;

inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline int64_t llArgEntier64(void* p) { return *static_cast<const int64_t*>(p); }
inline uint64_t nArgNonSigne64(void* p) { return *static_cast<const uint64_t*>(p); }
inline double rArgReel(void* p) { return *static_cast<const double*>(p); }
inline stMONNAIE stArgMonnaie(void* p) { return stLitMonnaie(p); }
inline IDecimalVM* pArgDecimal(void* p) { return *static_cast<IDecimalVM* const*>(p); }
inline CAny& clArgValeur(void* p) { return *static_cast<CAny*>(p); }
inline CDateTime dtArgDateHeure(void* p) {
  CDateTime dt;
  std::memcpy(&dt, p, sizeof dt);
  return dt;
}

void PousseRien(stCONTEXTEAPPEL* pstContexte, stSANSRESULTAT);
void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n);
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n);
void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
void PousseReel(stCONTEXTEAPPEL* pstContexte, double r);
void PousseDuree(stCONTEXTEAPPEL* pstContexte, int64_t d);
void PousseDateHeure(stCONTEXTEAPPEL* pstContexte, const CDateTime& dt);
// The virtual machine copies the string and the value; the caller's
// reference goes with them.
void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s);
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& cl);
