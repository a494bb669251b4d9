#include "base/resource/resource_table.h"

#include <algorithm>

namespace {

constexpr size_t kOctetsIgnores = 4;
constexpr size_t kTailleEntete = kOctetsIgnores + 1 + 2;
constexpr uint8_t kMasqueType = 0x03;
constexpr uint8_t kDrapeauUTF16 = 0x40;

size_t nBloc(int32_t nLangue) {
  switch (nLangue) {
    case kLangueFrancais: return 0;
    case kLangueEspagnol: return 1;
    default: return 2;
  }
}

}  // namespace

bool bChercheChaineTable(const stTABLECHAINES& stTable, stCHAINERESSOURCE* pstChaine) {
  const uint32_t nNumero = pstChaine->nNumero;
  const stLIGNECHAINE* pstFin = stTable.pstLignes + stTable.nLignes;
  const stLIGNECHAINE* pst = std::lower_bound(stTable.pstLignes, pstFin, nNumero,
                                              [](const stLIGNECHAINE& l, uint32_t n) { return l.nNumero < n; });
  if (pst == pstFin || pst->nNumero != nNumero) return false;

  const stLANGUE stLangue = pstChaine->stLangue;
  const size_t nBlocLangue = nBloc(stLangue.nLangue);
  const size_t nVariante = stLangue.nSousLangue == 2 ? 0 : 1;
  const size_t nDecalage = pst->anDecalages[2 * nBlocLangue + nVariante];
  const uint8_t* pBloc = stTable.apBlocs[nBlocLangue];
  const size_t nTaille = stTable.anTaillesBlocs[nBlocLangue];
  // The table is generated, but a damaged entry must not be read past.
  if (pBloc == nullptr || nDecalage > nTaille || nTaille - nDecalage < kTailleEntete) return false;
  const uint8_t* p = pBloc + nDecalage;
  const uint8_t nDrapeaux = p[kOctetsIgnores];
  const size_t nOctets = p[kOctetsIgnores + 1] | (p[kOctetsIgnores + 2] << 8);
  if (nTaille - nDecalage - kTailleEntete < nOctets) return false;

  pstChaine->pTexte = p + kTailleEntete;
  pstChaine->nLongueur = static_cast<int32_t>(nOctets);
  pstChaine->nEncodage = (nDrapeaux & kDrapeauUTF16) != 0 ? 2 : 1;
  pstChaine->nType = nDrapeaux & kMasqueType;
  return true;
}
