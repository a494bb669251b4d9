// The engine's component object: the object that every argument stub of the
// engine receives.
#pragma once

#include "base/component/yj_library.h"

class CComposanteQuarrydex : public CYJLibrary {
 public:
  explicit CComposanteQuarrydex(const stINFOMODULE* pstModule) : CYJLibrary(pstModule) {}

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 7; }

  // The one operation of the functions and members whose engine operation
  // is not built yet: error 73269 in the component's error object, false.
  bool bNonDisponible();
};
