#include "engine/base/keys/key_values.h"

#include <cstring>
#include <limits>
#include <new>

#include "base/datetime/date_time.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/component/vm_value_interfaces.h"
#include "base/value/currency.h"
#include "engine/access/data_access.h"
#include "engine/analysis/item_types.h"
#include "engine/base/system/engine_utilities_services.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/items/item_converter.h"

namespace {

// Raise sites of this unit.
constexpr uint32_t kSource = 57;
constexpr uint32_t kPointConversion = 5;
constexpr uint32_t kPointDescription = 6;

// A value that an item cannot take.
constexpr uint32_t kErreurConversion = 71002;
constexpr uint32_t kErreurInterne = 72326;

constexpr uint16_t kTypeUI4 = 4;
constexpr uint16_t kTypeUI8 = 5;
constexpr uint16_t kTypeChaineW = 16;
constexpr uint16_t kTypeDateHeure = 26;
constexpr int32_t kCodeConversionEchec = 2;

// The largest date-time: 9999-12-31 23:59:59.999.
constexpr uint8_t kJourMax = 31;
constexpr uint8_t kMoisMax = 12;
constexpr uint16_t kAnneeMax = 9999;

template <class T>
void EcritBorne(CAny_Intern& k, bool bMaximum) {
  k.Ecrit<T>(bMaximum ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest());
}

void EffaceDrapeauxNull(CAny& clValeur) {
  CAny_Intern& k = clValeur.Noyau();
  k.SetType(static_cast<uint16_t>(k.nGetType() & ~kDrapeauxNull));
}

void MetBorne(CAny& clValeur, bool bMaximum) {
  CAny_Intern& k = clValeur.Noyau();
  switch (clValeur.nGetCode()) {
    case 1: k.Ecrit<int32_t>(bMaximum ? 1 : 0); break;
    case 2: EcritBorne<uint8_t>(k, bMaximum); break;
    case 3: EcritBorne<uint16_t>(k, bMaximum); break;
    case 4: EcritBorne<uint32_t>(k, bMaximum); break;
    case 5: EcritBorne<uint64_t>(k, bMaximum); break;
    case 6: EcritBorne<int8_t>(k, bMaximum); break;
    case 7: EcritBorne<int16_t>(k, bMaximum); break;
    case 8: EcritBorne<int32_t>(k, bMaximum); break;
    case 9: EcritBorne<int64_t>(k, bMaximum); break;
    case 10: {
      stMONNAIE st;
      SetValeurMonnaie(st, bMaximum ? kMonnaieMax : kMonnaieMin);
      EcritMonnaie(st, k.pGetZone());
      break;
    }
    // The extremes are the largest finite reals: an infinity would not
    // survive the conversions that keys go through.
    case 11: EcritBorne<float>(k, bMaximum); break;
    case 12: EcritBorne<double>(k, bMaximum); break;
    case 13: {
      auto* pDecimal = k.tLit<IDecimalVM*>();
      if (pDecimal == nullptr) return;
      bMaximum ? pDecimal->MetMaximum() : pDecimal->MetMinimum();
      break;
    }
    default: return;
  }
  EffaceDrapeauxNull(clValeur);
}

bool bTypeABornes(uint16_t nType) {
  const uint8_t nCode = static_cast<uint8_t>(nType & kMasqueCodeType);
  return nCode >= 1 && nCode <= 13;
}

// A fixed-size number of the type, not null.
template <class T>
void MetNombre(CAny& clValeur, uint16_t nType, T tValeur) {
  clValeur.ChangeType(nType);
  clValeur.Noyau().Ecrit<T>(tValeur);
  EffaceDrapeauxNull(clValeur);
}

// The one character of a text value of one character: an 8-bit text (18,
// 19) or a wide text (16, 110). False for any other value.
bool bCaractereUnique(CAny& clValeur, uint32_t& nCaractere, bool& bLarge) {
  const uint8_t nCode = clValeur.nGetCode();
  bLarge = nCode == 16 || nCode == 110;
  if (!bLarge && nCode != 18 && nCode != 19) return false;
  CAny_Intern& k = clValeur.Noyau();
  int32_t nLongueur = 0;
  if (!bCodeSucces(k.vnGetLongueur(nLongueur)) || nLongueur != 1) return false;
  const void* p = nullptr;
  if (!bCodeSucces(k.vnGetAdresseDonnee(p)) || p == nullptr) return false;
  if (bLarge) {
    wchar_t c;
    std::memcpy(&c, p, sizeof c);
    nCaractere = static_cast<uint32_t>(c);
  } else {
    nCaractere = *static_cast<const unsigned char*>(p);
  }
  return true;
}

// The item's type name in messages: the name of the item type of its
// language type, then its converter's name for the object references.
void NomTypeRubrique(CXYString<wchar_t>& sSortie, const CItem& clRubrique) {
  constexpr int32_t kTypeReferenceObjet = 42;
  constexpr int32_t kTypeReferenceObjetTaille = 43;
  const int32_t nTypeRubrique = nTypeRubriqueDeTypeAny(clRubrique.wTypeValeur & kMasqueCodeType);
  pszNomTypeRubrique(sSortie, nTypeRubrique);
  if ((nTypeRubrique == kTypeReferenceObjet || nTypeRubrique == kTypeReferenceObjetTaille) &&
      clRubrique.pConvertisseur != nullptr &&
      !bSucces(sSortie.nAjoutePlusieurs(2, L" ", clRubrique.pConvertisseur->vpszGetNom()))) {
    throw std::bad_alloc();
  }
}

// clValeur is the value as it was given: a failed conversion leaves it so.
[[noreturn]] void LeveErreurConversion(const CDataAccess* pclAcces, const CItem& clRubrique, const CAny& clValeur,
                                       int32_t nCode) {
  CXYString<wchar_t> sTypeValeur;
  CXYString<wchar_t> sTypeRubrique;
  NomTypeValeur(sTypeValeur, clValeur);
  NomTypeRubrique(sTypeRubrique, clRubrique);
  _CXErrorModule7 clErreur(kErreurConversion, pclAcces != nullptr ? pclAcces->pszGetNom() : L"",
                           clRubrique.pszNom.c_str(), sTypeValeur.pszGet(), sTypeRubrique.pszGet());
  clErreur.AjouteDetailFormate(L"Conversion %d: type %u to type %u", nCode,
                               static_cast<uint32_t>(clValeur.nGetCode()),
                               static_cast<uint32_t>(clRubrique.wTypeValeur));
  AjouteLigneErreurInterne(clErreur, kSource, kPointConversion);
  throw clErreur;
}

// Storage kinds 23 and 24: the item's converter gives the stored form.
void ConvertitParConvertisseur(const CDataAccess* pclAcces, const CItem& clRubrique, CAny& clValeur) {
  const IConvertisseurRubrique* pclConvertisseur = clRubrique.pConvertisseur;
  if (pclConvertisseur == nullptr || clRubrique.nTaille > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    vLeveErreurKQ(kSource, kPointDescription, kErreurInterne);
  }
  _CXErrorModule7 clErreur;
  bool bConverti = false;
  if (clRubrique.nStockage == 23) {
    uint32_t n = 0;
    bConverti = pclConvertisseur->vbConvertit(clValeur, &n, sizeof n, clErreur);
    if (bConverti) MetNombre(clValeur, kTypeUI4, n);
  } else if (clRubrique.nTaille <= sizeof(uint64_t)) {
    uint64_t n = 0;
    bConverti = pclConvertisseur->vbConvertit(clValeur, &n, sizeof n, clErreur);
    if (bConverti) vMetValeurUI8(clValeur, n);
  } else {
    CXYString<char> sOctets;
    if (!bCodeSucces(sOctets.nSetTaille(static_cast<int32_t>(clRubrique.nTaille)))) throw std::bad_alloc();
    bConverti = pclConvertisseur->vbConvertit(clValeur, sOctets.pGetTampon(), clRubrique.nTaille, clErreur);
    if (bConverti) clValeur.SetBIN(sOctets);
  }
  if (bConverti) return;
  // A converter that refuses without saying why still refuses.
  if (!clErreur.bEstErreur()) LeveErreurConversion(pclAcces, clRubrique, clValeur, kCodeConversionEchec);
  vLeveErreurDepuisErreur(clErreur, true);
}

}  // namespace

void vMetValeurMinimum(CAny& clValeur) { MetBorne(clValeur, false); }

void vMetValeurMaximum(CAny& clValeur) { MetBorne(clValeur, true); }

void vMetValeurUI8(CAny& clValeur, uint64_t nValeur) { MetNombre(clValeur, kTypeUI8, nValeur); }

void vMetValeurDateHeure(CAny& clValeur, const CDateTime& clDateHeure) {
  MetNombre(clValeur, kTypeDateHeure, clDateHeure);
}

int32_t nConvertitPourType(CAny& clValeur, uint16_t nType, int32_t nOption) {
  const auto bBinaire = [](uint32_t nCode) { return nCode == 28 || nCode == 29; };
  if (bBinaire(nType & kMasqueCodeType) && bBinaire(clValeur.nGetCode())) return 0;
  return clValeur.nConvertit(nType, nullptr, nOption);
}

void LeveErreurConversionRubrique(const CDataAccess* pclAcces, const CItem& clRubrique, const CAny& clValeur,
                                  int32_t nCode) {
  LeveErreurConversion(pclAcces, clRubrique, clValeur, nCode);
}

void vPrepareValeurPourRubrique(const CDataAccess* pclAcces, const CItem& clRubrique, CAny& clValeur,
                                bool bGarderTel) {
  const auto nType = static_cast<uint16_t>(clRubrique.wTypeValeur);
  if (clValeur.bNull()) {
    clValeur.ChangeType(kTypeChaineW);
    clValeur.ChangeType(nType);
    clValeur.SetNull(true);
    return;
  }
  if (clRubrique.nStockage == 23 || clRubrique.nStockage == 24) {
    if (!bGarderTel) ConvertitParConvertisseur(pclAcces, clRubrique, clValeur);
    return;
  }
  uint32_t nCaractere = 0;
  bool bLarge = false;
  if (bCaractereUnique(clValeur, nCaractere, bLarge)) {
    const uint32_t nCaractereMax = bLarge ? 0xFFFFFFFFu : 0xFFu;
    if (clRubrique.bAccepteBornes() && (nCaractere == 0 || nCaractere == nCaractereMax)) {
      // The bound is set directly: the marker text itself is no number that
      // a conversion could read. Types without bounds keep what their
      // conversion makes of the marker.
      if (!bTypeABornes(nType)) nConvertitPourType(clValeur, nType, 0);
      if (clValeur.nGetCode() != (nType & kMasqueCodeType)) clValeur.ChangeType(nType);
      MetBorne(clValeur, nCaractere != 0);
      return;
    }
    if (clRubrique.nStockage == 15 && nCaractere == (bLarge ? 0xFFFFu : 0xFFu)) {
      CDateTime clMax;
      clMax.m_nJour = kJourMax;
      clMax.m_nMois = kMoisMax;
      clMax.m_nAnnee = kAnneeMax;
      clMax.m_nTemps = kMillisecondesParJour - 1;
      vMetValeurDateHeure(clValeur, clMax);
      return;
    }
  }
  const int32_t nCode = nConvertitPourType(clValeur, nType, 0);
  if (nCode >= kCodeConversionEchec) LeveErreurConversion(pclAcces, clRubrique, clValeur, nCode);
}
