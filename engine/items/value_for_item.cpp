#include "engine/items/value_for_item.h"

#include <new>

#include "base/value/any.h"
#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kSource = 60;
constexpr uint32_t kErreurNonDisponible = 72321;

// The value type of the item types whose values convert without their
// item's description; 0 for the others.
uint16_t nTypeValeurSimple(int32_t nType) {
  switch (nType) {
    case 3: return 7;
    case 4: return 6;
    case 5: case 33: case 38: return 8;
    case 6: return 11;
    case 7: case 13: return 12;
    case 8: case 9: return 3;
    case 24: case 25: return 9;
    case 26: return 4;
    case 27: return 5;
    case 36: return 2;
    case 37: return 1;
    default: return 0;
  }
}

[[noreturn]] void RefuseConversion(uint32_t nPoint, int32_t nType) {
  _CXErrorModule7 clErreur(kErreurNonDisponible);
  clErreur.AjouteDetailFormate(L"Conversion of a value for an item of type %d", nType);
  AjouteLigneErreurInterne(clErreur, kSource, nPoint);
  throw clErreur;
}

}  // namespace

void ConvertitValeurPourRubrique(CAny& clValeur, const CAny& clSource, int32_t nType, uint32_t, int32_t, int32_t,
                                 int32_t) {
  const uint16_t nTypeValeur = nTypeValeurSimple(nType);
  if (nTypeValeur == 0) RefuseConversion(1, nType);
  CAny clResultat;
  if (clSource.bNull()) {
    clResultat.ChangeType(nTypeValeur);
    clResultat.SetNull(true);
  } else {
    clResultat = clSource;
    const int32_t nCode = clResultat.nConvertit(nTypeValeur, nullptr, 0);
    if (nCode == kCodeSansMemoire) throw std::bad_alloc();
    if (nCode > 99) RefuseConversion(2, nType);
  }
  clValeur = clResultat;
}
