#include "engine/binding/spatial_types.h"

namespace {

stTYPESPATIAL g_astTypes[kNbTypesSpatiaux] = {};

bool bGenreValide(int32_t nGenre) { return nGenre >= 0 && nGenre < kNbTypesSpatiaux; }

}  // namespace

void EnregistreTypeSpatial(int32_t nGenre, ITypeLangageVM* pType, const wchar_t* pszNom) {
  if (bGenreValide(nGenre)) g_astTypes[nGenre] = {pType, pType != nullptr ? pszNom : nullptr};
}

stTYPESPATIAL stGetTypeSpatial(int32_t nGenre) {
  return bGenreValide(nGenre) ? g_astTypes[nGenre] : stTYPESPATIAL{nullptr, nullptr};
}
