#include "engine/binding/composante_quarrydex.h"

#include "base/component/component_definition.h"

namespace {

constexpr uint32_t kErreurNonDisponible = 73269;

}  // namespace

bool CComposanteQuarrydex::bNonDisponible() {
  nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return false;
}
