#include "engine/analysis/item_types.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "base/component/component_definition.h"
#include "base/resource/resource_strings.h"
#include "base/string/xystring.h"

namespace {

// A decimal declared without digits.
constexpr uint32_t kTailleDecimalSansChiffres = 18;
// The fewest bytes that hold 10^d - 1 with a sign bit, for d = 1 to 38.
constexpr uint8_t kanTaillesDecimal[] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 9,
                                         9, 9, 10, 10, 11, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 16, 16, 16};
constexpr uint32_t kMaxChiffresDecimal = 38;
// The fixed part of a secure password's record, and the key bits of the
// default parameter block.
constexpr uint32_t kTailleMotDePasseFixe = 36;
constexpr uint32_t kBitsMotDePasseDefaut = 256;

uint32_t nTailleDecimal(uint32_t nChiffres) {
  if (nChiffres == 0) return kTailleDecimalSansChiffres;
  return kanTaillesDecimal[std::min(nChiffres, kMaxChiffresDecimal) - 1];
}

uint32_t nTailleMotDePasse(const uint8_t* pabBloc) {
  uint32_t nBits = kBitsMotDePasseDefaut;
  if (pabBloc != nullptr) std::memcpy(&nBits, pabBloc + 12, sizeof nBits);
  return nBits / 8 + kTailleMotDePasseFixe;
}

// The internal item type and the stored value type of the item types 0 to
// 64; -1 and 0 for those without an entry. Geometries (50 to 62) are 29,
// the two object memos 30 and 31.
constexpr int8_t kanTypesInternes[] = {
    -1, -1, 1,  3,  2,  4,  6,  7,  9,  9,  1,  1,  18, 7,  1,  12, 12, 14, 13, -1, -1, -1,
    -1, 1,  5,  5,  10, 11, 17, 12, 13, -1, -1, 4,  15, 16, 8,  19, 4,  20, 21, 22, 23, 24,
    25, 26, 25, 26, 27, 28, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 30, 31};
constexpr uint8_t kanTypesValeurs[] = {
    0,  0,  18, 7,  6,   8,   11,  12,  3,   3,   18,  18,  17,  12,  18,  19,  19,  10,  29,  0,   0,   0,
    0,  18, 9,  9,  4,   5,   28,  19,  29,  0,   0,   8,   26,  27,  2,   1,   8,   110, 16,  13,  135, 136,
    154, 155, 154, 155, 19, 160, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111, 111};
static_assert(std::size(kanTypesInternes) == 65 && std::size(kanTypesValeurs) == 65);

}  // namespace

int32_t nTypeInterneRubrique(int32_t nType) { return nType >= 0 && nType <= 64 ? kanTypesInternes[nType] : -1; }

int32_t nTypeValeurRubrique(int32_t nType) { return nType >= 0 && nType <= 64 ? kanTypesValeurs[nType] : 0; }

uint32_t nTailleStockageRubrique(int32_t nType, uint32_t nTailleDeclaree, uint32_t nChiffres, uint32_t nDecimales,
                                 const uint8_t* pabBlocParametres) {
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
      return nTailleDecimal(nChiffres + nDecimales);
    case 49:
      return nTailleMotDePasse(pabBlocParametres);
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
