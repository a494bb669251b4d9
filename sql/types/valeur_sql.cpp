#include "sql/types/valeur_sql.h"

#include "base/error/result_codes.h"
#include "base/value/any.h"

int32_t nGetEntierOuDefaut(const CAny& clValeur, int32_t nDefaut) {
  // The whole type word is compared: flagged values are not read.
  if (clValeur.nGetType() == 4) return clValeur.Noyau().tLit<int32_t>();
  int32_t n = 0;
  return clValeur.nGetEntierDirect(n) == 0 ? n : nDefaut;
}

int32_t nGetEntier64Direct(const CAny& clValeur, int64_t* pnValeur) {
  const CAny_Intern& k = clValeur.Noyau();
  int32_t n32 = 0;
  int64_t n = 0;
  int32_t nCode = 0;
  if (clValeur.nGetType() == 4) {
    n = k.tLit<uint32_t>();
  } else if (clValeur.nGetType() == 9) {
    n = k.tLit<int64_t>();
  } else if (clValeur.nGetEntierDirect(n32) == 0) {
    n = n32;
  } else {
    nCode = kCodeNonDisponible;
  }
  if (pnValeur != nullptr) *pnValeur = n;
  return nCode;
}

double rGetReelConvertit(CAny& clValeur, double rDefaut) {
  constexpr uint16_t kTypeReel = 12;
  if (clValeur.nGetCode() == kTypeReel) return clValeur.Noyau().tLit<double>();
  if (clValeur.nConvertit(kTypeReel, nullptr, 1) > 99) return rDefaut;
  return clValeur.Noyau().tLit<double>();
}
