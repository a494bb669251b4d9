// The model component's execution object.
#pragma once

#include "base/component/execution.h"

class CDLLExecutionModel : public CBaseExecutionDLL {
 public:
  // Resolves the foreign language types the models use; false when one is
  // missing from the type registry.
  bool vbSurEvenement4963(void*, void*, void*, void*) override;

  // Type handles resolved at that point, null before.
  static void* pGetTypeCadre();
  static void* pGetTypeCouleur();
  static void* pGetTypePosition();
};
