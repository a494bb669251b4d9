// The services of the SQL component (module 28) as the virtual machine's
// lookup hands them out: each service name goes with one object number of
// the component's pQueryProxy and, for the versioned ones, a least version.
#pragma once

#include <cstdint>

#include "vm/zvvm.h"

class CXError;
class IZVInterface;

namespace zvvm {

// The object number of a service name of module 28, or -1.
int32_t nNumeroServiceSql(const wchar_t* pszService);
// Whether a lookup of module 28 may hand out object nProxy under that name
// (a null name asks by number alone). Each admitted lookup by name is
// counted.
bool bServiceSqlAdmis(int32_t nProxy, const wchar_t* pszService);
// How many lookups of module 28 under that name were admitted.
ZVVM_API int32_t nNbDemandesSql(const wchar_t* pszService);

// The object the component handed out for nProxy, or null (the object
// destroyed) when it is a versioned service below nVersion.
void* pVerifieVersionSql(void* pObjet, int32_t nProxy, int32_t nVersion);

// Loads the SQL component when needed and hands out the object of a
// service name: "RequeteManager" (30, version 2 or more), "SQLFilterManager"
// (31, 1), "SQLManager" (32, 2), "SqlSauve" (6), "SqlAnalyse" (5). Null
// when the name is unknown, the component cannot be loaded or the object's
// version is below the one asked (nVersion, at least the service's own).
ZVVM_API void* pGetServiceSql(const wchar_t* pszService, int32_t nVersion);

}  // namespace zvvm
