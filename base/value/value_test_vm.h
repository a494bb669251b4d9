// For the value tests: binds the stand-in virtual machine's services and its
// value helpers, as loading a component does. They stay bound for the rest
// of the test program.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/vm_helpers.h"
#include "base/string/lien_vm_test.h"

inline void LieValeursVM() {
  LieMachineVirtuelle();
  if (stGetHelpersVM().pfnConversion != nullptr) return;
  const char* pszDossier = std::getenv("ZV_BIN_DIR");
  const std::string sChemin = std::string(pszDossier != nullptr ? pszDossier : ZV_BIN_DIR) + "/zvvm64.so";
  void* h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(zvcomposante::bLieConversions(h, 2, 2), 1);
  ASSERT_EQ(zvcomposante::bLieCalculs(h, 2, 2), 1);
}

class ValeursVM : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LieValeursVM()); }
};
