#include "sql/commands/sql_manager.h"

namespace {

IKQUtil* g_pclServicesHote = nullptr;

}  // namespace

int32_t CSQLManager::vnDetruit() {
  delete this;
  return 0;
}

void CSQLManager::vSetServicesHote(IKQUtil* pclServices) {
  if (g_pclServicesHote == nullptr) g_pclServicesHote = pclServices;
}

int32_t CSQLFilterManager::vnDetruit() {
  delete this;
  return 0;
}

IKQUtil* pclGetServicesHote() { return g_pclServicesHote; }
