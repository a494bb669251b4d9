// Test aid: binds the stand-in virtual machine's services, as a start of the
// component would; without the type registry when asked.
#pragma once

#include "base/component/execution.h"
#include "vm/zvvm.h"

inline bool bLieVMStandIn(bool bAvecRegistre = true) {
  zvvm::SetServiceAbsent(9, !bAvecRegistre);
  return bLieServicesVM(zvvm::hGetLibrairieVM(), nullptr);
}
