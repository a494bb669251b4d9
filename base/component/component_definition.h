// What one component supplies to the framework's exports: its records and the
// few hooks by which it differs from every other component. Each component
// defines exactly one `gstDefinitionComposante`.
#pragma once

#include <cstdint>

struct stINFOMODULE;
struct stPROXY;
class CYJLibrary;
class CBaseExecutionDLL;

struct stDEFINITIONCOMPOSANTE {
  stINFOMODULE* pstModule{};
  // pQueryProxy(60): a new component object, owned by the caller.
  CYJLibrary* (*pfnCreeComposante)(){};
  // pQueryProxy(other numbers): the service object of that number, or null.
  void* (*pfnService)(int32_t nNumero){};
  // Execution(3985): the component's execution object.
  CBaseExecutionDLL* (*pfnCreeExecution)(){};
  // The component's own steps of the first bExternalInitLibrary and of the
  // last ExternalTermLibrary; either may be null.
  bool (*pfnPremiereInitialisation)(){};
  void (*pfnDerniereTerminaison)(){};
  // The two tables that DeclareProxy hands out (null and 0 in most components).
  const stPROXY* pstProxys1{};
  uint16_t nNbProxys1{};
  const stPROXY* pstProxys2{};
  uint16_t nNbProxys2{};
};

// Defined by each component, read by the exports compiled into it.
extern const stDEFINITIONCOMPOSANTE gstDefinitionComposante;

// The component's module record: each component fills its identity (error
// table, number, file name, version, string lookup, resources); the exports
// compiled into the component add their own addresses at load.
extern stINFOMODULE gstInfoModule;
