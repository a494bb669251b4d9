#include "math/base/garde_module.h"

#include "base/component/execution.h"

namespace {

void* g_hLibrairie = nullptr;
bool g_bInitialise = false;

}  // namespace

bool bInitialiseModule(void* hLibrairie) {
  if (g_bInitialise) return true;
  g_hLibrairie = hLibrairie;
  g_bInitialise = true;
  return true;
}

bool TermineModule() {
  if (!g_bInitialise) return true;
  g_bInitialise = false;
  g_hLibrairie = nullptr;
  CBaseExecutionDLL::Detruit();
  return true;
}

void* hGetLibrairieModule() { return g_hLibrairie; }
