// The two ways a value operation calls the virtual machine's helpers: a
// binary operation whose raw result is adopted by the result value (null
// when an operand was), and a test that refuses null operands (103). Shared
// by the framework's operations and the engine's own.
#pragma once

#include <cstdint>

class CAny;

int32_t nOperationVM(const char* pszNom, CAny& a, CAny& b, CAny& clResultat, int32_t nOption);
int32_t nTestVM(const char* pszNom, CAny& a, CAny& b, int32_t& nResultat, int32_t nOption);
