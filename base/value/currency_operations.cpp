#include "base/value/currency_operations.h"

namespace {

using int128 = __int128;

void Stocke(stMONNAIE& st, int128 n) {
  if (n <= kMonnaieMax && n >= kMonnaieMin) SetValeurMonnaie(st, n);
}

int128 nPas(int32_t n) {
  int128 p = 1;
  for (int32_t i = n; i < 6; ++i) p *= 10;
  return p;
}

int128 nPlancher(int128 v, int128 p) {
  int128 q = v / p;
  if (v % p != 0 && v < 0) --q;
  return q * p;
}

}  // namespace

void CYValeurAbsolue(stMONNAIE& st) {
  const int128 v = nValeurMonnaie(st);
  if (v < 0) Stocke(st, -v);
}

void CYArrondi(stMONNAIE& st, int32_t n) {
  if (n < 0 || n > 5) return;
  const int128 p = nPas(n);
  const int128 v = nValeurMonnaie(st);
  const int128 a = v < 0 ? -v : v;
  int128 r = a / p * p;
  if ((a % p) * 2 >= p) r += p;
  Stocke(st, v < 0 ? -r : r);
}

void CYArrondiSens(stMONNAIE& st, int32_t n, int32_t nSens) {
  if (n < 0 || n > 5) return;
  const int128 p = nPas(n);
  const int128 v = nValeurMonnaie(st);
  int128 r = nPlancher(v, p);
  if (nSens == kArrondiHaut && r != v) r += p;
  Stocke(st, r);
}

void CYPartieEntiere(stMONNAIE& st) { Stocke(st, nPlancher(nValeurMonnaie(st), kMicroUnitesParUnite)); }

void CYPartieDecimale(stMONNAIE& st) {
  const int128 v = nValeurMonnaie(st);
  const int128 a = v < 0 ? -v : v;
  Stocke(st, a % kMicroUnitesParUnite);
}
