#include "engine/analysis/item_types.h"

namespace {

// A decimal declared without digits.
constexpr uint32_t kTailleDecimalSansChiffres = 18;
// The fixed part of a secure password's record.
constexpr uint32_t kTailleMotDePasseFixe = 36;

}  // namespace

uint32_t nTailleTypeRubrique(int32_t nType, uint32_t nTailleDeclaree) {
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
