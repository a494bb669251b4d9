#include "engine/analysis/item_types.h"

#include <cstdlib>
#include <new>

#include "base/component/component_definition.h"
#include "base/resource/resource_strings.h"
#include "base/string/xystring.h"

namespace {

// A decimal declared without digits.
constexpr uint32_t kTailleDecimalSansChiffres = 18;
// The fixed part of a secure password's record.
constexpr uint32_t kTailleMotDePasseFixe = 36;

}  // namespace

uint32_t nTailleStockageRubrique(int32_t nType, uint32_t nTailleDeclaree) {
  switch (nType) {
    case 2:
    case 11:
    case 23:
      return nTailleDeclaree + 1;  // 8-bit text and its terminator
    case 28:
      return nTailleDeclaree + 2;  // binary after its 16-bit length
    case 39:
      return 2 * nTailleDeclaree + 2;  // 16-bit units and their terminator
    case 43:
      return nTailleDeclaree;
    case 4:
    case 12:
    case 36:
    case 37:
      return 1;
    case 3:
    case 8:
    case 9:
      return 2;
    case 5:
    case 6:
    case 26:
    case 33:
    case 38:
    case 42:
      return 4;
    case 10:
      return 7;
    case 14:
      return 9;
    case 17:
      return 10;
    case 7:
    case 13:
    case 15:
    case 16:
    case 18:
    case 24:
    case 25:
    case 27:
    case 29:
    case 30:
    case 34:
    case 35:
    case 40:
    case 48:
      return 8;
    case 44:
    case 46:
      return 16;
    case 45:
    case 47:
      return 32;
    case 41:
      return kTailleDecimalSansChiffres;
    case 49:
      return kTailleMotDePasseFixe;
    default:
      // Geometries and object memos hold an 8-byte memo reference.
      return nType >= 50 && nType <= 64 ? 8 : 0;
  }
}

int32_t nTypeRubriqueGeometrie(int32_t nGenreGeometrie) {
  static constexpr int32_t kanTypes[12] = {51, 53, 55, 57, 59, 61, 50, 52, 54, 56, 58, 60};
  return nGenreGeometrie >= 0 && nGenreGeometrie < 12 ? kanTypes[nGenreGeometrie] : 50;
}

int32_t nTypeRubriqueDeTypeAny(int32_t nTypeValeur) {
  switch (nTypeValeur) {
    case 0: return 0;
    case 1: return 37;
    case 2: return 36;
    case 3: return 9;
    case 4: return 26;
    case 5: return 27;
    case 6: return 4;
    case 7: return 3;
    case 9: return 25;
    case 10: return 17;
    case 11: return 6;
    case 12: return 7;
    case 13: return 41;
    case 16:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79:
    case 110:
      return 39;
    case 17: return 12;
    case 18:
    case 19:
    case 21:
    case 22:
    case 23:
      return 2;
    case 24:
    case 128:
      return 14;
    case 25:
    case 129:
      return 11;
    case 26: return 34;
    case 27: return 35;
    case 28: return 28;
    case 29: return 30;
    case 135: return 42;
    case 136: return 43;
    case 154: return 44;
    case 155: return 45;
    case 160: return 49;
    default: return 5;
  }
}

namespace {

// The message that names each item type, 0 for a type without a name.
constexpr uint32_t kanMessagesNoms[] = {
    0,     0,     28097, 28107, 28050, 28051, 28073, 28074, 28047, 28099,  //  0-9
    28045, 28049, 28109, 28075, 28046, 28108, 28057, 28065, 28058, 0,      // 10-19
    0,     0,     0,     28054, 28053, 28052, 28100, 28101, 28043, 28064,  // 20-29
    28059, 0,     0,     28048, 28105, 28106, 28098, 28110, 28404, 25564,  // 30-39
    25549, 25550, 25909, 25910, 25972, 25973, 25974, 25975, 25979, 26016,  // 40-49
    26035, 26036, 26037, 26038, 26039, 26040, 26041, 26042, 26043, 26044,  // 50-59
    26045, 26046, 26047, 26067, 26068,                                     // 60-64
};
constexpr int32_t kNbTypesNommes = sizeof kanMessagesNoms / sizeof kanMessagesNoms[0];

}  // namespace

const wchar_t* pszNomTypeRubrique(CXYString<wchar_t>& sSortie, int32_t nTypeRubrique) {
  const uint32_t nMessage = nTypeRubrique >= 0 && nTypeRubrique < kNbTypesNommes ? kanMessagesNoms[nTypeRubrique] : 0;
  wchar_t* pszNom = nMessage != 0 ? pszChargeChaineRessource(gstInfoModule, nMessage, nullptr, {0, 0}, nullptr)
                                  : nullptr;
  const int32_t nResultat = sSortie.nAffecte(pszNom != nullptr ? pszNom : L"");
  std::free(pszNom);
  if (!bSucces(nResultat)) throw std::bad_alloc();
  return sSortie.pszGet();
}
