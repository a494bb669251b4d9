// For the value tests: binds the stand-in virtual machine's services and its
// value helpers, as loading a component does. They stay bound for the rest
// of the test program.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/vm_helpers.h"
#include "base/component/vm_interfaces.h"
#include "base/string/lien_vm_test.h"
#include "base/value/any.h"

// The stand-in's library, loaded already by LieMachineVirtuelle.
inline void* hMachineVirtuelle() {
  const char* pszDossier = std::getenv("ZV_BIN_DIR");
  const std::string sChemin = std::string(pszDossier != nullptr ? pszDossier : ZV_BIN_DIR) + "/zvvm64.so";
  void* h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h != nullptr) dlclose(h);  // the binding's own handle keeps it loaded
  return h;
}

inline void LieValeursVM() {
  LieMachineVirtuelle();
  if (stGetHelpersVM().pfnConversion != nullptr) return;
  void* h = hMachineVirtuelle();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(zvcomposante::bLieConversions(h, 2, 2), 1);
  ASSERT_EQ(zvcomposante::bLieCalculs(h, 2, 2), 1);
}

// The stand-in's memory service refuses the next n allocations.
inline void RefuseAllocationsVM(int32_t n) {
  auto pfn = reinterpret_cast<void (*)(int32_t)>(dlsym(hMachineVirtuelle(), "zvvm_RefuseAllocations"));
  ASSERT_NE(pfn, nullptr);
  pfn(n);
}

// The stand-in's type registry takes the object for one of the registration
// string's type (null forgets the object).
inline void AssocieTypeObjetVM(const void* pclObjet, const char* pszEnregistrement) {
  auto pfn = reinterpret_cast<void (*)(const void*, const char*)>(dlsym(hMachineVirtuelle(), "zvvm_AssocieTypeObjet"));
  ASSERT_NE(pfn, nullptr);
  pfn(pclObjet, pszEnregistrement);
}

// A language object counting its references.
class CObjetCompteVM final : public IZVInterface {
 public:
  int32_t vnAddRef() override { return ++m_nRef; }
  int32_t vnRelease() override { return --m_nRef; }
  int32_t m_nRef = 1;
};

class ValeursVM : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LieValeursVM()); }
};

// A value of the type holding the bytes of t.
template <class T>
CAny clDe(uint16_t nType, T t) {
  CAny cl;
  cl.ChangeType(nType);
  cl.Noyau().vSetDonneeTaille(&t, sizeof t);
  return cl;
}

// A text value (wide text by default).
inline CAny clTexte(const wchar_t* psz, uint16_t nType = 16) {
  CAny cl;
  cl.ChangeType(nType);
  cl.Noyau().vSetChaineW(psz);
  return cl;
}
