// For the tests: binds the stand-in virtual machine's services (locale,
// memory) as the start of the execution life cycle does. Once bound, they
// stay bound for the rest of the test program.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/execution.h"

inline void LieMachineVirtuelle() {
  if (stGetServicesVM().pclMemoire != nullptr) return;
  const char* pszDossier = std::getenv("ZV_BIN_DIR");
  const std::string sChemin = std::string(pszDossier != nullptr ? pszDossier : ZV_BIN_DIR) + "/zvvm64.so";
  void* h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  ASSERT_TRUE(bLieServicesVM(h, nullptr));
  ASSERT_NE(stGetServicesVM().pclMemoire, nullptr);
}
