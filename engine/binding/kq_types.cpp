// The hooks and member accessors every engine type shares while its class
// is not built: no object is made, so reset has nothing to work on; copies
// and property accesses report error 73269.
#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "engine/binding/kq_binding.h"

namespace {

constexpr uint32_t kErreurNonDisponible = 73269;

}  // namespace

bool bCopieObjetKQ(void*, const void*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return false;
}

int64_t nDetruitObjetKQ(void*) { return 0; }

void VideObjetKQ(void*) {}

void* pCreeObjetKQ() { return nullptr; }

int64_t nLitProprieteKQ(void*, stCONTEXTEAPPEL*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return 0;
}

int64_t nEcritProprieteKQ(void*, const void*, stCONTEXTEAPPEL*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return 0;
}

void* pAccedeCollectionKQ(void*) { return nullptr; }

namespace {

void* pGeometrieKQ(void* pObjet) { return pObjet; }

}  // namespace

const stINTERFACEKQ kastInterfaceGeometrieKQ[1] = {{9, 0, &pGeometrieKQ, 0}};
