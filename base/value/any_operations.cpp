// Conversions, arithmetic and comparisons of values by the virtual machine's
// rules: its helpers work on raw value areas; these operations hand them the
// values' areas and fit the raw results back into values. A value changes
// only once its helper has succeeded; a value without its binding answers
// 105 (the operation is not available).
#include <cstring>
#include <cwchar>
#include <string>

#include "base/component/vm_helpers.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/any_kernel.h"
#include "base/value/any_vm_calls.h"
#include "base/value/stored_string.h"

namespace {

constexpr uint16_t kTypeChaineW = 16;
constexpr uint16_t kTypeChaineA = 19;

bool bEchec(int32_t nCode) { return nCode > 99; }

// A raw value area, released by FinConversion when it holds a conversion's
// result that nobody took over.
class CResultatConversion {
 public:
  CResultatConversion() = default;
  CResultatConversion(const CResultatConversion&) = delete;
  CResultatConversion& operator=(const CResultatConversion&) = delete;
  ~CResultatConversion() {
    if (m_bALiberer && stGetHelpersVM().pfnFinConversion != nullptr) {
      stGetHelpersVM().pfnFinConversion(m_abBrute, m_nType);
    }
  }
  int32_t nConvertit(const CAny& cl, uint16_t nType, int32_t nOption, const stCONVERSION* pst) {
    const pfnCONVERSION pfn = stGetHelpersVM().pfnConversion;
    if (pfn == nullptr) return kCodeNonDisponible;
    const int32_t nCode = pfn(cl.Noyau().pGetZone(), cl.nGetCode(), m_abBrute, nType, nOption, pst);
    if (!bEchec(nCode)) {
      m_bALiberer = true;
      m_nType = nType;
    }
    return nCode;
  }
  unsigned char* pGet() { return m_abBrute; }
  // The result now belongs to the caller.
  void Abandonne() { m_bALiberer = false; }

 private:
  alignas(8) unsigned char m_abBrute[kTailleZoneValeur] = {};
  bool m_bALiberer = false;
  uint16_t m_nType = 0;
};

template <class T>
struct stTRAITSCHAINE;
template <>
struct stTRAITSCHAINE<wchar_t> {
  static bool bChaineComptee(uint16_t n) { return n == 16 || n == 148 || n == 149; }
  static int32_t nTexte(CAny_Intern& k, const wchar_t*& psz) { return k.vnGetChaineW(psz); }
  static constexpr uint16_t kType = kTypeChaineW;
};
template <>
struct stTRAITSCHAINE<char> {
  static bool bChaineComptee(uint16_t n) { return n == kTypeChaineA; }
  static int32_t nTexte(CAny_Intern& k, const char*& psz) { return k.vnGetChaineA(psz); }
  static constexpr uint16_t kType = kTypeChaineA;
};

// The value as a counted string of T, the value itself unchanged.
template <class T>
int32_t nGetChaineDe(CAny& cl, CXYString<T>& s, const stCONVERSION* pst) {
  using Traits = stTRAITSCHAINE<T>;
  if (Traits::bChaineComptee(cl.nGetType())) return cl.Noyau().vnGetValeur(&s);
  const T* psz = nullptr;
  if (!bEchec(Traits::nTexte(cl.Noyau(), psz)) && psz != nullptr) {
    const size_t n = std::char_traits<T>::length(psz);
    if (n * sizeof(T) > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
    return s.nAffecte(psz, static_cast<int32_t>(n));
  }
  CResultatConversion clResultat;
  const int32_t nCode = clResultat.nConvertit(cl, Traits::kType, 0, pst);
  if (bEchec(nCode)) return nCode;
  // The converted string's own reference goes to the caller.
  CChaineStockee<T> sConvertie = CChaineStockee<T>::Prend(clResultat.pGet());
  clResultat.Abandonne();
  s = std::move(sConvertie);
  return nCode;
}

}  // namespace

int32_t CAny::nConvertit(uint16_t nType, const stCONVERSION* pstConversion, int32_t nOption) {
  if (nGetCode() == nType) return 0;
  CResultatConversion clResultat;
  const int32_t nCode = clResultat.nConvertit(*this, nType, nOption, pstConversion);
  if (bEchec(nCode)) return nCode;
  // Built aside, so that a failed copy leaves this value as it was.
  CAny clNouvelle;
  clNouvelle.ChangeType(nType);
  const int32_t nCodeCopie =
      stChoisitClasse(nType).pstClasse->nSetDepuisBrute(clNouvelle.m_clNoyau, clResultat.pGet());
  if (bEchec(nCodeCopie)) return nCodeCopie;
  const uint16_t nDrapeaux = nGetType() & kDrapeauxNull;
  PrendNoyau(clNouvelle);
  m_clNoyau.SetType(static_cast<uint16_t>(m_clNoyau.nGetType() | nDrapeaux));
  return 0;
}

int32_t CAny::nGetChaineWConvertie(const wchar_t** ppsz, const stCONVERSION* pstConversion) {
  // The caller's pointer is written only with a text.
  const wchar_t* psz = nullptr;
  if (!bEchec(m_clNoyau.vnGetChaineW(psz))) {
    if (ppsz != nullptr) *ppsz = psz;
    return 0;
  }
  if (nGetCode() == kTypeChaineW) return 0;
  CResultatConversion clResultat;
  const int32_t nCode = clResultat.nConvertit(*this, kTypeChaineW, 1, pstConversion);
  if (bEchec(nCode)) return nCode;
  CAny clNouvelle;
  clNouvelle.ChangeType(kTypeChaineW);
  clNouvelle.m_clNoyau.vSetDonnee(clResultat.pGet());
  const uint16_t nDrapeaux = nGetType() & kDrapeauxNull;
  PrendNoyau(clNouvelle);
  m_clNoyau.SetType(static_cast<uint16_t>(kTypeChaineW | nDrapeaux));
  if (ppsz != nullptr) m_clNoyau.vnGetChaineW(*ppsz);
  return 0;
}

int32_t CAny::nGetChaine(CXYString<wchar_t>& s, const stCONVERSION* pstConversion) {
  return nGetChaineDe(*this, s, pstConversion);
}

int32_t CAny::nGetChaineA(CXYString<char>& s, const stCONVERSION* pstConversion) {
  return nGetChaineDe(*this, s, pstConversion);
}

// Whatever the current type, its payload is released first, so that a raw
// value of the same type does not overwrite a reference still held.
void CAny::AdopteValeurBrute(uint16_t nType, const void* pBrute) {
  m_clNoyau.Detruit();
  m_clNoyau.SetTable(&kstTableBase);
  m_clNoyau.SetType(0);
  ChangeType(nType, true);
  std::memcpy(m_clNoyau.pGetZone(), pBrute, kTailleZoneValeur);
}

int32_t nOperationVM(const char* pszNom, CAny& a, CAny& b, CAny& clResultat, int32_t nOption) {
  const auto pfn = pfnGetOperation(pszNom);
  if (pfn == nullptr) return kCodeNonDisponible;
  alignas(8) unsigned char abBrute[kTailleZoneValeur] = {};
  uint16_t nTypeResultat = 0;
  const int32_t nCode =
      pfn(a.Noyau().pGetZone(), a.nGetCode(), b.Noyau().pGetZone(), b.nGetCode(), abBrute, &nTypeResultat, nOption, 0);
  if (bEchec(nCode)) return nCode;
  // Read before the result is written: it may be one of the operands.
  const bool bNull = a.bNull() || b.bNull();
  clResultat.AdopteValeurBrute(nTypeResultat, abBrute);
  if (bNull) clResultat.SetNull(true);
  return nCode;
}

int32_t nTestVM(const char* pszNom, CAny& a, CAny& b, int32_t& nResultat, int32_t nOption) {
  if (a.bNull() || b.bNull()) return kCodeOperandeNull;
  const auto pfn = pfnGetTest(pszNom);
  if (pfn == nullptr) return kCodeNonDisponible;
  return pfn(a.Noyau().pGetZone(), a.nGetType(), b.Noyau().pGetZone(), b.nGetType(), &nResultat, nOption, 0);
}

int32_t CAny::nAdditionne(CAny& clSecond, CAny& clResultat, int32_t nOption) {
  return nOperationVM("nAdditionEx", *this, clSecond, clResultat, nOption);
}

int32_t CAny::nSoustrait(CAny& clSecond, CAny& clResultat, int32_t nOption) {
  return nOperationVM("nSoustractionEx", *this, clSecond, clResultat, nOption);
}

int32_t CAny::nDivise(CAny& clSecond, CAny& clResultat, int32_t nOption) {
  return nOperationVM("nDivisionEx", *this, clSecond, clResultat, nOption);
}

// The sum is adopted as the helper made it: its payload (a string, a
// decimal) passes to this value instead of being copied and left behind.
int32_t CAny::nAjouteValeur(CAny& clSecond) {
  const bool bEtaitNull = bNull() || clSecond.bNull();
  const int32_t nCode = nOperationVM("nAdditionEx", *this, clSecond, *this, 0);
  if (bEchec(nCode)) return nCode;
  m_clNoyau.SetType(static_cast<uint16_t>((m_clNoyau.nGetType() & ~kDrapeauxNull) | (bEtaitNull ? kTypeNull : 0)));
  return nCode;
}

int32_t CAny::nCompare(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  return nTestVM("nComparaisonEx", *this, clSecond, nResultat, nOption);
}

int32_t CAny::nSoupleEgal(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  return nTestVM("nSoupleEgalEx", *this, clSecond, nResultat, nOption);
}

int32_t CAny::nEgalite(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  return nTestVM("nEgaliteEx", *this, clSecond, nResultat, nOption);
}

int32_t CAny::nSuperieur(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  return nTestVM("nSuperieurEx", *this, clSecond, nResultat, nOption);
}
