// The numeric functions whose result keeps the argument's type: absolute
// value, rounding (to nearest, up, down), integer and fractional parts,
// factorial and nearest multiple, on integers, reals, currency and the
// virtual machine's decimals (typed values), and the roundings of durations
// and date-times. Each sets nErreur to the error the caller raises (0 for
// none). Decimals are worked on through the virtual machine's decimal
// object and arithmetic, which must be bound.
#pragma once

#include <cstdint>

#include "base/datetime/date_time.h"
#include "base/value/any.h"
#include "base/value/currency.h"

class IDecimalVM;

// Typed values of each kind (a decimal value holds a copy of the decimal).
CAny clEntier(int32_t n);
CAny clEntier64(int64_t n);
CAny clReel(double r);
CAny clMonnaie(const stMONNAIE& st);
CAny clDecimal(IDecimalVM* pDecimal);

// The decimal held by a typed value of type 13 (null otherwise).
IDecimalVM* pDecimalDe(CAny& cl);

CAny clValeurAbsolue(int32_t n);
CAny clValeurAbsolue(int64_t n);
CAny clValeurAbsolue(double r);
CAny clValeurAbsolue(const stMONNAIE& st);
CAny clValeurAbsolue(IDecimalVM* pDecimal);
int64_t llValeurAbsolueDuree(int64_t d);

// Negative n: 30007 and the 4-byte integer 0 (integers ignore n).
CAny clArrondi(int32_t n, int32_t nDecimales, uint32_t& nErreur);
CAny clArrondi(double r, int32_t nDecimales, uint32_t& nErreur);
CAny clArrondi(const stMONNAIE& st, int32_t nDecimales, uint32_t& nErreur);
CAny clArrondi(IDecimalVM* pDecimal, int32_t nDecimales, uint32_t& nErreur);
CAny clArrondiSens(int64_t n, int32_t nDecimales, bool bHaut, uint32_t& nErreur);
CAny clArrondiSens(double r, int32_t nDecimales, bool bHaut, uint32_t& nErreur);
CAny clArrondiSens(const stMONNAIE& st, int32_t nDecimales, bool bHaut, uint32_t& nErreur);
CAny clArrondiSens(IDecimalVM* pDecimal, int32_t nDecimales, bool bHaut, uint32_t& nErreur);

CAny clPartieEntiere(int32_t n);
CAny clPartieEntiere(double r);
CAny clPartieEntiere(const stMONNAIE& st);
CAny clPartieEntiere(IDecimalVM* pDecimal);
CAny clPartieDecimale(int32_t n);
CAny clPartieDecimale(double r);
CAny clPartieDecimale(const stMONNAIE& st);
CAny clPartieDecimale(IDecimalVM* pDecimal);

// Rounding of a duration (milliseconds) to a step: up always moves to the
// next multiple, down keeps an exact one; steps of a day or more work in
// whole days. A step of 0 or below: 30007 and the duration unchanged.
int64_t llArrondiDuree(int64_t d, int64_t nPas, bool bHaut, uint32_t& nErreur);
// Rounding of the time of day of a date-time to a step below a day (larger
// steps leave it); rounding up past midnight moves to the next day. A step
// of 0 or below: 30007 and the date-time unchanged.
CDateTime dtArrondiDateHeure(const CDateTime& dt, int64_t nPas, bool bHaut, uint32_t& nErreur);

// n! : a 4-byte integer for 0 and 1, an exact decimal up to 33, a real
// beyond (infinite from 171 on); 30023 and 0 for negative n.
CAny clFactorielle(int32_t n, uint32_t& nErreur);
// The multiple of b nearest to a (halves away from zero); b itself when it
// is 0.
CAny clPlusProcheMultiple(IDecimalVM* a, IDecimalVM* b);
