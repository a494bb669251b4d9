// The SQL component's error module: its definition table and the table of
// SQL conditions (both generated from sql_errors.txt), its module record and
// its error class. Error numbers of the component are the module number
// times 1,000,000 plus a sequence number.
#pragma once

#include <cstdint>

#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;
// (severity, message resource) of each SQL condition; severity 0 is a
// warning, 1 stops the analysis.
extern const uint32_t ganConditions[141][2];
inline constexpr int32_t kNbConditions = 141;

inline constexpr int32_t kModuleSql = 28;

// The component's error class; thrown by value, so it copies.
class _CXErrorModule28 : public CXError {
 public:
  _CXErrorModule28() : CXError(&gstInfoModule) {}
  _CXErrorModule28(CXError& clAutre, bool bTransfere) : CXError(gstInfoModule.nModule, clAutre, bTransfere) {}
  _CXErrorModule28(const _CXErrorModule28& clAutre) : CXError(&gstInfoModule) { _Copie(clAutre); }
  _CXErrorModule28& operator=(const _CXErrorModule28& clAutre) {
    Copie(clAutre);
    return *this;
  }
  void Copie(const CXError& clAutre) override { CXError::Copie(clAutre); }
};

// Numbers of the module's errors that the component raises.
inline constexpr uint32_t kErreurRequeteSql = 28000002;
inline constexpr uint32_t kErreurComparateur = 28000012;
inline constexpr uint32_t kErreurCalcul = 28000006;
inline constexpr uint32_t kErreurNonDisponible = 28000005;
inline constexpr uint32_t kErreurRequeteNonSelect = 28000030;
inline constexpr uint32_t kErreurExpression = 56000002;
