// The numeric functions of the mathematics component on reals and integers:
// power, root, exponential, logarithms, trigonometry in degrees, rounding of
// reals, bit operations, parts of integers and narrowing. Each answers its
// value and sets nErreur to the error the caller raises (0 for none); a
// function that sets an error still answers the value the caller hands on.
#pragma once

#include <cstdint>

inline constexpr double kPi = 3.141592653589793;
// The number of decimals of a real rounding is cut to this.
inline constexpr int32_t kDecimalesReellesMax = 10;

double rExponentielle(double x, uint32_t& nErreur);
double rPuissance(double x, double y, uint32_t& nErreur);
// The k-th root (k a real); an even or non-integer k of a negative x has no
// real root.
double rRacine(double x, double k, uint32_t& nErreur);
double rLogarithme(double x, uint32_t& nErreur);
double rLogarithme10(double x, uint32_t& nErreur);
double rCosinus(double x);
double rSinus(double x);
double rTangente(double x, uint32_t& nErreur);
double rCotangente(double x, uint32_t& nErreur);
double rArcSinus(double x);
double rArcCosinus(double x);
double rArcTangente(double x);
double rArcTangente2(double y, double x);

// Rounding of a real to n decimals (n >= 0, at most 10 taken), halves away
// from zero on x × 10^n exactly; x itself when that product is 2^52 or more
// in magnitude (it has no fractional part left).
double rArrondiReel(double x, int32_t n);
// Rounding up (bHaut) or down of the shortest decimal form of x to n
// decimals (at most 10), so that 1.1 rounded up to 2 decimals stays 1.1.
double rArrondiSensReel(double x, int32_t n, bool bHaut);
double rPartieEntiereReel(double x);
double rPartieDecimaleReel(double x);

// Parts of a 64-bit value: size 1, 2 or 4 bytes (30022 otherwise, 0).
int64_t llPartieHaute(int64_t v, int32_t nTaille, uint32_t& nErreur);
int64_t llPartieBasse(int64_t v, int32_t nTaille, uint32_t& nErreur);
int32_t nAssembleMots(int32_t nHaut, int32_t nBas);
// The low 32 bits; 30031 when v is 2^32 or more.
int32_t nReduit32(uint64_t v, uint32_t& nErreur);
