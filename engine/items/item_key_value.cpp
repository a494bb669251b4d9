// The raw key value of a value searched on an item: the bytes that the key
// builder turns into index bytes, with the null map of the components.
#include <string>

#include "base/component/vm_value_interfaces.h"
#include "base/value/any.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/key_values.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 13;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeTexteA = 19;
constexpr uint16_t kTypeTexteW = 16;
constexpr uint16_t kTypeDecimal = 13;
constexpr uint32_t kInfoNomAcces = 6;
constexpr uint32_t kInfoNomRubrique = 7;

// The bytes of a value: a text without terminator, a decimal's exchange
// form, a number's own bytes.
std::string sOctetsValeur(CAny& v) {
  if (v.nGetCode() == kTypeDecimal) {
    std::string s(kTailleFormeDecimal, '\0');
    if (v.Noyau().vnCopieDonnee(s.data()) > 99) s.clear();
    return s;
  }
  const void* p = nullptr;
  size_t n = 0;
  if (v.Noyau().vnGetAdresseDonnee(p) <= 99 && v.Noyau().vnGetTailleDonneeSansZero(n) <= 99 && p != nullptr) {
    return std::string(static_cast<const char*>(p), n);
  }
  size_t nTaille = 0;
  v.Noyau().vnGetTailleValeur(nTaille);
  if (nTaille > kTailleZoneValeur) nTaille = kTailleZoneValeur;
  return std::string(reinterpret_cast<const char*>(v.Noyau().pGetZone()), nTaille);
}

}  // namespace

void CItem::ConvertitValeurCle(stValeurCle& v, const CAny& clValeur, const CDataAccess* pclAcces,
                               bool bSansConvertisseur, bool bBlancs) const {
  const wchar_t* pszAcces = pclAcces != nullptr ? pclAcces->pszGetNom() : L"";
  CAny clCopie = clValeur;
  const bool bNull = clCopie.bNull();
  if (wTypeValeur == kTypeBinaire && !bNull) {
    const uint8_t n = clCopie.nGetCode();
    if (n != 18 && n != 19 && n != kTypeBinaire) {
      _CXErrorModule7 e(vbCleComposee() ? 71049 : 71001, pszAcces, pszNom.c_str());
      AjouteLigneErreurInterne(e, kSource, 1);
      e.AjouteInfo(kInfoNomAcces, pszAcces);
      e.AjouteInfo(kInfoNomRubrique, pszNom.c_str());
      throw e;
    }
  }
  uint32_t nLongueurFixe = 0;
  if (bNull) {
    vPrepareValeurPourRubrique(pclAcces, *this, clCopie, true);
  } else if ((nStockage == 1 && clCopie.nGetCode() == kTypeTexteA) ||
             (nStockage == 20 && clCopie.nGetCode() == kTypeTexteW)) {
    // Texts of the item's own kind are taken as they are.
  } else if (nStockage == 28) {
    if (clCopie.nGetCode() == 18 || clCopie.nGetCode() == kTypeTexteA) clCopie.nConvertit(kTypeTexteW, nullptr, 0);
    if (clCopie.nGetCode() != kTypeTexteW && clCopie.nGetCode() != 110) {
      vPrepareValeurPourRubrique(pclAcces, *this, clCopie, false);
    }
  } else {
    vPrepareValeurPourRubrique(pclAcces, *this, clCopie, bSansConvertisseur);
    if (nStockage == 24) nLongueurFixe = nTaille;
    if (nStockage == 22 && clCopie.nGetCode() == kTypeDecimal && nParametre1 >= 0 && nParametre2 >= 0) {
      IDecimalVM* pDecimal = nullptr;
      if (clCopie.Noyau().vnGetValeur(&pDecimal) <= 99 && pDecimal != nullptr &&
          pDecimal->nReechelonne(nParametre1 + nParametre2, nParametre2) != 0) {
        LeveErreurConversionRubrique(pclAcces, *this, clValeur, 2);
      }
    }
  }
  std::string s = bNull ? std::string() : sOctetsValeur(clCopie);
  if (nLongueurFixe != 0) s.resize(nLongueurFixe, '\0');
  // Text fixes: a blank-padded empty text searches one blank; an empty
  // Unicode text takes the length of one character.
  if (nStockage == 1 && bBlancs && s.empty()) s.push_back(' ');
  uint32_t nLongueur = static_cast<uint32_t>(s.size());
  if (nStockage == 20 && !bNull && nLongueur == 0) {
    s.assign(4, '\0');
    nLongueur = 4;
  }
  const uint16_t nComposantes = static_cast<uint16_t>(vbCleComposee() ? nNbComposantes() : 1);
  vLibereValeurCle(v);
  vAlloueValeurCle(v, nLongueur, vbSupporteNull() ? nComposantes : 0);
  if (nLongueur > 0) vEcritDonneesCle(v, s.data(), nLongueur, 0);
  v.nLongueur = nLongueur;
  if (vbSupporteNull()) {
    for (uint16_t i = 0; i < nComposantes; ++i) vSetBitComposanteCle(v, i, bNull);
  }
}
