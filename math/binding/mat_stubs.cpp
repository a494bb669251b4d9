#include "math/binding/mat_stubs.h"

#include "base/component/component_library.h"
#include "base/component/vm_interfaces.h"
#include "math/binding/composante_math.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeEntier = 8;
constexpr uint32_t kTypeEntier64 = 9;
constexpr uint32_t kTypeReel = 12;
constexpr uint32_t kTypeDateHeure = 26;
constexpr uint32_t kTypeDuree = 27;
constexpr uint32_t kTypeValeur = 31;

}  // namespace

void PousseRien(stCONTEXTEAPPEL*, stSANSRESULTAT) {}
void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kTypeEntier); }
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n) { StockeResultat(pstContexte, &n, kTypeEntier64); }
void PousseReel(stCONTEXTEAPPEL* pstContexte, double r) { StockeResultat(pstContexte, &r, kTypeReel); }
void PousseDuree(stCONTEXTEAPPEL* pstContexte, int64_t d) { StockeResultat(pstContexte, &d, kTypeDuree); }

void PousseDateHeure(stCONTEXTEAPPEL* pstContexte, const CDateTime& dt) {
  StockeResultat(pstContexte, &dt, kTypeDateHeure);
}

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s) {
  const wchar_t* pszTexte = s.pGetTexte();
  StockeResultat(pstContexte, &pszTexte, kTypeCodeChaine);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& cl) { StockeResultat(pstContexte, &cl, kTypeValeur); }
