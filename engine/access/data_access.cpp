#include "engine/access/data_access.h"

#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kSource = 7;
constexpr uint32_t kErreurRubriqueInconnue = 71036;
constexpr uint32_t kErreurNonDisponible = 73269;

}  // namespace

IZVInterface* CDataAccess::vpGetRubrique(const wchar_t* pszRubrique) {
  vLeveErreurKQ(kSource, 1, kErreurRubriqueInconnue, pszRubrique != nullptr ? pszRubrique : L"", vpszGetNom());
}

void CDataAccess::vLitRubriqueConflit(CAny&, const wchar_t* pszRubrique, int32_t, int32_t) {
  vLeveErreurKQ(kSource, 4, kErreurRubriqueInconnue, pszRubrique != nullptr ? pszRubrique : L"", vpszGetNom());
}

void CDataAccess::vSetPropriete(const wchar_t*, int32_t, int32_t, const CAny&) {
  vLeveErreurKQ(kSource, 5, kErreurNonDisponible);
}

void CDataAccess::vGetPropriete(const wchar_t*, int32_t, int32_t, CAny&) {
  vLeveErreurKQ(kSource, 6, kErreurNonDisponible);
}
