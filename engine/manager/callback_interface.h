// The callback interface that the language binding gives to the engine
// manager, and the manager's answer to "which interface is set". Until the
// engine manager object exists, the interface is kept here, where the manager
// will live; the manager sets it when the binding hands it over and clears it
// before the binding goes away.
//
// Contract: set and read from any thread (an atomic pointer); the interface
// must stay valid while it is set. Null means nobody is to be notified.
#pragma once

#include <cstdint>

class IRappelMoteur {
 public:
  // Codes of vNotifieThread.
  static constexpr int32_t kDebutThread = 3;
  static constexpr int32_t kFinThread = 4;

  // Called on an engine thread as it begins (with its start arguments) and
  // as it ends. Must not throw.
  virtual void vNotifieThread(int32_t nCode, void* pArguments) = 0;

 protected:
  ~IRappelMoteur() = default;
};

IRappelMoteur* pGetInterfaceRappel();
void SetInterfaceRappel(IRappelMoteur* pInterface);
