// What the engine's component entry does differently from other components:
// its execution object, its proxy declarations and the compatibility check
// between the engine and the libraries that work with it.
#pragma once

#include <cstdint>

#include "base/component/execution.h"

struct stPROXY;

inline constexpr int32_t kModuleMoteur = 7;

class CExecutionKQ : public CBaseExecutionDLL {
 public:
  // Resolves the foreign language types the engine needs once the type
  // registry can answer; false when one is missing.
  bool vbSurEvenement4963(void*, void*, void*, void*) override;

  static void* pGetTypePosition();
};

// The two tables of proxy declarations that DeclareProxy hands out.
extern const stPROXY gastProxysMoteur[7];
extern const stPROXY gastProxysMoteur2[1];

// Version of the SQL component given by its last compatibility check.
uint32_t nGetVersionComposanteSQL();

extern "C" __attribute__((visibility("default"))) int64_t bDLLCompatible(int32_t nModule, uint32_t nVersion,
                                                                        uint32_t* pnVersionRequise);
