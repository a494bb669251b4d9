// The error of a status of the string operations, for a module: 0 clears
// the error, 1, 101, 104, 105, 106 and 107 give the module's errors 30029,
// 30025, 30030, 30024, 30028 and 30027 with the two values as the message's
// arguments (as decimal texts for 104 and 106), 100 (memory exhausted)
// records the system error 12 behind the module's memory message; any other
// status leaves the error as it was.
#pragma once

#include <cstdint>

class CXError;
struct stINFOMODULE;

void SetErreurStatutChaine(CXError& clErreur, const stINFOMODULE* pstModule, int32_t nStatut, int32_t a, int32_t b);
