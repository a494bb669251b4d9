#include "rtf/binding/rtf_stubs.h"

#include "base/component/component_library.h"
#include "base/value/any.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeChaineA = 19;
constexpr uint32_t kTypeValeur = 31;
constexpr uint32_t kTypeChaineW = 130;

}  // namespace

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseChaineW(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s) {
  const wchar_t* psz = s.pGetTexte();
  StockeResultat(pstContexte, &psz, kTypeChaineW);
}

void PousseChaineA(stCONTEXTEAPPEL* pstContexte, const CXYString<char>& s) {
  const char* psz = s.pGetTexte();
  StockeResultat(pstContexte, &psz, kTypeChaineA);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& cl) { StockeResultat(pstContexte, &cl, kTypeValeur); }
