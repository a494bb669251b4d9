#include "engine/base/keys/small_operations.h"

#include <cstring>

#include "base/datetime/date_time.h"
#include "base/value/any.h"
#include "engine/descriptions/table_desc.h"

namespace {

constexpr uint16_t kTypeDateHeure = 26;
constexpr int64_t kMsHeure = 3600000;
constexpr int64_t kMsMinute = 60000;
constexpr int64_t kMsSeconde = 1000;

}  // namespace

void AjouteUnitePrefixeDateHeure(CDateTime& dt, int32_t nPrecision) {
  const CDateTime dtAvant = dt;
  switch (nPrecision) {
    case 1: dt.bAjouteAnnees(1000); break;
    case 2: dt.bAjouteAnnees(100); break;
    case 3: dt.bAjouteAnnees(10); break;
    case 4: dt.bAjouteAnnees(1); break;
    case 5:
      dt.bAjouteMois(10);
      if (dt.nGetAnnee() != dtAvant.nGetAnnee()) dt.bSetMois(1);
      break;
    case 6: dt.bAjouteMois(1); break;
    case 7:
      dt.bAjouteJours(10);
      if (dt.nGetMois() != dtAvant.nGetMois()) dt.bSetJour(1);
      break;
    case 8: dt.bAjouteJours(1); break;
    case 9:
      dt.bAjouteMillisecondes(10 * kMsHeure);
      if (dt.dwGetDateCompacte() != dtAvant.dwGetDateCompacte()) dt.bSetHeure(0);
      break;
    case 10: dt.bAjouteMillisecondes(kMsHeure); break;
    case 11: dt.bAjouteMillisecondes(10 * kMsMinute); break;
    case 12: dt.bAjouteMillisecondes(kMsMinute); break;
    case 13: dt.bAjouteMillisecondes(10 * kMsSeconde); break;
    case 14: dt.bAjouteMillisecondes(kMsSeconde); break;
    case 15: dt.bAjouteMillisecondes(100); break;
    case 16: dt.bAjouteMillisecondes(10); break;
    case 17: dt.bAjouteMillisecondes(1); break;
    default: break;
  }
}

void ProchaineDateHeurePrefixe(const CAny& clSource, CAny& clCible) {
  if (&clCible != &clSource) clCible = clSource;
  int32_t nPrecision = 0;
  clCible.Noyau().vnGetLongueur(nPrecision);
  if (clCible.nConvertit(kTypeDateHeure, nullptr, 0) > 99 || clCible.nGetCode() != kTypeDateHeure) return;
  CDateTime dt;
  std::memcpy(static_cast<CDateTimeBase*>(&dt), clCible.Noyau().pGetZone(), sizeof(CDateTimeBase));
  AjouteUnitePrefixeDateHeure(dt, nPrecision);
  std::memcpy(clCible.Noyau().pGetZone(), static_cast<const CDateTimeBase*>(&dt), sizeof(CDateTimeBase));
}

int32_t nGenreGeometrieRubrique(int32_t nTypeRubrique) {
  // Types 50 to 61 alternate between the two families of spatial items:
  // even codes are kinds 6 to 11, odd codes kinds 0 to 5.
  if (nTypeRubrique < 50 || nTypeRubrique > 61) return kGenreNonSpatial;
  const int32_t nRang = (nTypeRubrique - 50) / 2;
  return (nTypeRubrique % 2 == 0) ? 6 + nRang : nRang;
}

bool bBitRubrique(const uint8_t* pBits, const CTableDesc& clDesc, const CItem& clItem) {
  const int32_t nNumero = clDesc.nGetNumeroBit(clItem);
  const auto n = static_cast<uint32_t>(nNumero < 0 ? 0 : nNumero);
  return ((pBits[n / 8] >> (7 - n % 8)) & 1) != 0;
}
