// Value operations that only the database engine has: binary values turned
// into date-times, typed reads with a default, the value as a double and the
// tests that know about null values. Conversions and tests go through the
// virtual machine's helpers like every other value operation.
#include <cstring>
#include <new>

#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/any_vm_calls.h"
#include "base/value/stored_string.h"

namespace {

constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeChaineA = 19;
constexpr size_t kTailleDateHeure = 8;

template <class T>
T tOuDefaut(const CAny& cl, uint16_t nType, T tDefaut) {
  return cl.nGetType() == nType ? cl.Noyau().tLit<T>() : tDefaut;
}

int32_t nBinaireVers(CAny& cl, uint16_t nType) {
  if (cl.nGetCode() != kTypeBinaire) return kCodeFormeInvalide;
  CChaineStockee<char> s;
  cl.Noyau().vnGetValeur(&s);
  if (s.pGetTexte() == nullptr || s.nGetLongueurOctets() != static_cast<int32_t>(kTailleDateHeure)) {
    return kCodeFormeInvalide;
  }
  cl.Noyau().Detruit();
  cl.Noyau().SetType(0);
  cl.ChangeType(nType);
  std::memcpy(cl.Noyau().pGetZone(), s.pGetTexte(), kTailleDateHeure);
  return 0;
}

}  // namespace

int32_t CAny::nBinaireVersDateHeure() { return nBinaireVers(*this, 26); }
int32_t CAny::nBinaireVersDuree() { return nBinaireVers(*this, 27); }

int32_t CAny::nRendChaineUnique() {
  const uint16_t nType = nGetType();
  const bool bLarge = nType == 16 || nType == 148 || nType == 149;
  if (!bLarge && nType != kTypeChaineA) return 0;
  if (pTexteStocke(m_clNoyau.pGetZone()) == nullptr) return 0;
  if (bLarge) {
    CChaineStockee<wchar_t> s = CChaineStockee<wchar_t>::Prend(m_clNoyau.pGetZone());
    const int32_t nCode = s.nReserve(s.nLongueur());
    s.Depose(m_clNoyau.pGetZone());
    return nCode;
  }
  CChaineStockee<char> s = CChaineStockee<char>::Prend(m_clNoyau.pGetZone());
  const int32_t nCode = s.nReserve(s.nLongueur());
  s.Depose(m_clNoyau.pGetZone());
  return nCode;
}

int32_t CAny::nGetChaineAConvertie(const char** ppsz, const stCONVERSION* pstConversion) {
  const char* psz = nullptr;
  if (m_clNoyau.vnGetChaineA(psz) <= 99) {
    if (ppsz != nullptr) *ppsz = psz;
    return 0;
  }
  if (nGetCode() == kTypeChaineA) return 0;
  const int32_t nCode = nConvertit(kTypeChaineA, pstConversion, 1);
  if (nCode > 99) return nCode;
  if (ppsz != nullptr) m_clNoyau.vnGetChaineA(*ppsz);
  return 0;
}

int32_t CAny::nGetI4OuDefaut(int32_t n) const { return tOuDefaut(*this, 8, n); }
uint32_t CAny::nGetUI4OuDefaut(uint32_t n) const { return tOuDefaut(*this, 4, n); }
int64_t CAny::nGetI8OuDefaut(int64_t n) const { return tOuDefaut(*this, 9, n); }
uint64_t CAny::nGetUI8OuDefaut(uint64_t n) const { return tOuDefaut(*this, 5, n); }
float CAny::rGetR4OuDefaut(float r) const { return tOuDefaut(*this, 11, r); }
double CAny::rGetR8OuDefaut(double r) const { return tOuDefaut(*this, 12, r); }

double CAny::rGetReel(double rDefaut) const {
  const CAny_Intern& k = m_clNoyau;
  switch (nGetType()) {
    case 2: return k.tLit<uint8_t>();
    case 3: return k.tLit<uint16_t>();
    case 4: return k.tLit<uint32_t>();
    case 5: return static_cast<double>(k.tLit<uint64_t>());
    case 6: return k.tLit<int8_t>();
    case 7: return k.tLit<int16_t>();
    case 8: return k.tLit<int32_t>();
    case 9: return static_cast<double>(k.tLit<int64_t>());
    case 11: return k.tLit<float>();
    case 12: return k.tLit<double>();
    default: {
      CAny clCopie(*this);
      if (clCopie.nConvertit(12, nullptr, 0) > 99 || clCopie.nGetCode() != 12) return rDefaut;
      return clCopie.Noyau().tLit<double>();
    }
  }
}

int32_t CAny::nDifference(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  if (bNull() || clSecond.bNull()) return kCodeOperandeNull;
  int32_t nEgal = 0;
  const int32_t nCode = nEgalite(clSecond, nEgal, nOption);
  nResultat = nEgal != 0 ? 0 : 1;
  return nCode;
}

int32_t CAny::nEgaliteAvecNull(CAny& clSecond, bool& bResultat, int32_t nOption) {
  if (bNull() || clSecond.bNull()) {
    bResultat = bNull() && clSecond.bNull();
    return 0;
  }
  int32_t nEgal = 0;
  const int32_t nCode = nEgalite(clSecond, nEgal, nOption);
  bResultat = nEgal != 0;
  return nCode;
}

int32_t CAny::nMultiplie(CAny& clSecond, CAny& clResultat, int32_t nOption) {
  return nOperationVM("nMultiplicationEx", *this, clSecond, clResultat, nOption);
}

int32_t CAny::nInferieur(CAny& clSecond, int32_t& nResultat, int32_t nOption) {
  return nTestVM("nInferieurEx", *this, clSecond, nResultat, nOption);
}

namespace {

// The setters' common end: the payload handed to the new type's kernel,
// and the value no longer null.
void SetNonNull(CAny& cl, uint16_t nType, const void* pDonnee) {
  cl.ChangeType(nType);
  cl.Noyau().vSetDonnee(pDonnee);
  cl.Noyau().SetType(static_cast<uint16_t>(cl.Noyau().nGetType() & ~kDrapeauxNull));
}

}  // namespace

void CAny::SetI4(int32_t nValeur) { SetNonNull(*this, 8, &nValeur); }

void CAny::SetBIN(const CXYString<char>& sOctets) { SetNonNull(*this, kTypeBinaire, &sOctets); }

void CAny::SetRIDO(IZVInterface* pclObjet) { SetNonNull(*this, 111, pclObjet); }

// The engine does not go on with a value it could not fill.
void SurManqueMemoireTexteEnregistrement() { throw std::bad_alloc(); }
