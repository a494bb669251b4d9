// The SQL manager and the filter manager: small factory objects that the
// database engine takes from the component (numbers 32 and 31), uses once
// and destroys. The SQL manager is also where the engine registers its host
// services object: stored once, component-wide, never replaced.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"

class CXError;
class IKQUtil;

class ISQLManager : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual int32_t vnDetruit() = 0;                          // 6
  virtual int32_t vnReserve7() { return 1; }                // 7
  virtual CXError* vpclGetErreur() = 0;                     // 8
  virtual bool vbInitialise() = 0;                          // 9
  virtual void vSetServicesHote(IKQUtil* pclServices) = 0;  // 10
  virtual void* vpclCreeFiltreADO() = 0;                    // 11
  virtual void vReserve12() {}                              // 12
  virtual ~ISQLManager() = default;
};

class ISQLFilterManager : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual int32_t vnDetruit() = 0;                                       // 6
  virtual int32_t vnReserve7() { return 1; }                             // 7
  virtual CXError* vpclGetErreur() = 0;                                  // 8
  virtual bool vbInitialise() = 0;                                       // 9
  virtual void* vpclCreeFiltre(void* pclObjetMoteur, void* pclAcces) = 0;  // 10
  virtual void* vpclCreeFiltreVide() = 0;                                // 11
  virtual void* vpclCreeFiltreSQL() = 0;                                 // 12
  virtual ~ISQLFilterManager() = default;
};

class CSQLManager final : public ISQLManager {
 public:
  int32_t vnGetVersion() override { return 2; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 28; }
  int32_t vnDetruit() override;
  CXError* vpclGetErreur() override { return nullptr; }
  bool vbInitialise() override { return true; }
  void vSetServicesHote(IKQUtil* pclServices) override;
  // Filters belong to the execution plans, which the component does not
  // build yet: none is made.
  void* vpclCreeFiltreADO() override { return nullptr; }
};

class CSQLFilterManager final : public ISQLFilterManager {
 public:
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 28; }
  int32_t vnDetruit() override;
  CXError* vpclGetErreur() override { return nullptr; }
  bool vbInitialise() override { return true; }
  void* vpclCreeFiltre(void*, void*) override { return nullptr; }
  void* vpclCreeFiltreVide() override { return nullptr; }
  void* vpclCreeFiltreSQL() override { return nullptr; }
};

// The host services object registered by the engine, null before.
IKQUtil* pclGetServicesHote();
