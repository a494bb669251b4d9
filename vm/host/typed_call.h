// Calls of a component's functions with typed arguments, as a program
// makes them, for the host's "call" and "batch" commands and the tests.
//
// An argument is written "<kind>:<value>": i (32-bit integer), l (64-bit),
// u (unsigned 64-bit), r (real), b (boolean), t (text, UTF-8), c (currency),
// d (decimal), dur (duration in milliseconds), dt (date-time as the digits
// YYYYMMDDHHMMSSmmm) and v:<kind>:<value> (a typed value of kind i, l, r or
// c); a bare integer is an i. The overload whose argument codes match the
// kinds is called. A result line reads "<error>\t<kind>\t<value>": the
// number of the error the call raised (0 for none), the result's kind (-, B,
// I, L, R, S, dur, dt, or V<type code> for a typed value) and its value
// (reals with 17 significant digits, typed values in the stand-in's text).
//
// Used from one thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class IYJLibrary;
struct stINFOCOMPOSANTE;

namespace zvhost {

// The words of a line: separated by spaces, a word in double quotes may hold
// spaces ("t:\"mile per hour\"" or "\"t:mile per hour\"").
std::vector<std::string> MotsDeLigne(const std::string& sLigne);

// Calls the function (a synonym calls the function it stands for); false
// with the reason when it has no matching overload or an argument cannot be
// read. With nSurcharge, that overload (from 0) is called whatever the
// arguments' kinds, the declared arguments not given reading as zero.
bool bAppelleFonction(const stINFOCOMPOSANTE& stDescription, IYJLibrary& clObjet, int32_t nFonction,
                      const std::vector<std::string>& arguments, std::string& sResultat, int32_t nSurcharge = -1);

// "<function>" or "<function>/<overload>": the numbers (overload -1 when
// not given).
std::pair<int32_t, int32_t> FonctionEtSurcharge(const std::string& s);

// One call a line ("<function>[/<overload>] <arguments…>", '#' lines and blank lines
// skipped) from the input, one result line each to the output; a line that
// cannot be called gives "!\t<reason>". Answers the number of such lines.
int32_t nTraiteLot(const stINFOCOMPOSANTE& stDescription, IYJLibrary& clObjet, std::FILE* pEntree, std::FILE* pSortie);

}  // namespace zvhost
