#include "base/sort/indexed_sort.h"

namespace {

// Ranges shorter than this are sorted by insertion.
constexpr int64_t kSeuilInsertion = 8;

// The smaller part of every split is sorted first, so the stack never holds
// more pending ranges than the binary logarithm of the count: 64 covers any
// 64-bit count.
constexpr int kProfondeurPile = 64;

struct Plage {
  int64_t nBas;
  int64_t nHaut;  // exclusive
};

void TriInsertion(void* pContexte, int64_t nBas, int64_t nHaut, PFNCOMPAREPOSITIONS pfnCompare,
                  PFNECHANGEPOSITIONS pfnEchange) {
  for (int64_t k = nBas + 1; k < nHaut; ++k) {
    for (int64_t m = k; m > nBas && pfnCompare(pContexte, m - 1, m) > 0; --m) {
      pfnEchange(pContexte, m - 1, m);
    }
  }
}

}  // namespace

void TriIndexe(void* pContexte, int64_t nNombre, PFNCOMPAREPOSITIONS pfnCompare, PFNECHANGEPOSITIONS pfnEchange) {
  if (nNombre < 2) return;
  Plage pile[kProfondeurPile];
  int nPile = 0;
  Plage plage{0, nNombre};
  for (;;) {
    while (plage.nHaut - plage.nBas >= kSeuilInsertion) {
      const int64_t nBas = plage.nBas;
      const int64_t nHaut = plage.nHaut;
      // The middle element becomes the pivot; putting the larger of it and the
      // last element last gives both scans below a sentinel.
      pfnEchange(pContexte, nBas + (nHaut - nBas) / 2, nBas);
      if (pfnCompare(pContexte, nBas, nHaut - 1) > 0) pfnEchange(pContexte, nBas, nHaut - 1);
      int64_t i = nBas + 1;
      int64_t j = nHaut - 2;
      for (;;) {
        while (pfnCompare(pContexte, i, nBas) < 0) ++i;
        while (pfnCompare(pContexte, j, nBas) > 0) --j;
        if (i > j) break;
        pfnEchange(pContexte, i, j);
        ++i;
        --j;
      }
      pfnEchange(pContexte, nBas, j);
      const Plage gauche{nBas, j};
      const Plage droite{i, nHaut};
      const bool bGauchePlusGrande = gauche.nHaut - gauche.nBas > droite.nHaut - droite.nBas;
      pile[nPile++] = bGauchePlusGrande ? gauche : droite;
      plage = bGauchePlusGrande ? droite : gauche;
    }
    TriInsertion(pContexte, plage.nBas, plage.nHaut, pfnCompare, pfnEchange);
    if (nPile == 0) return;
    plage = pile[--nPile];
  }
}
