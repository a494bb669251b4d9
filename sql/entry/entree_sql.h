// The SQL component's entry: its compatibility check, its first
// initialisation and last termination, and the service objects that the
// database engine takes from pQueryProxy.
#pragma once

#include <cstdint>

// pQueryProxy's objects: 6 the statement saver, 30 the request manager, 31
// the filter manager, 32 the SQL manager; a new object each call, owned by
// the caller; null for any other number.
void* pServiceSql(int32_t nNumero);
bool bPremiereInitialisationSql();
void DerniereTerminaisonSql();

// Whether this component serves a caller of that kind and interface
// version; the version it works with is written to *pnVersionRequise.
extern "C" __attribute__((visibility("default"))) int64_t bDLLCompatible(int32_t nAppelant, uint32_t nVersion,
                                                                         uint32_t* pnVersionRequise);
