#include "base/component/vm_frame.h"

namespace {

const stTABLECADREVM& Table(stCONTEXTEAPPEL* pstContexte) {
  return *reinterpret_cast<const stTABLECADREVM*>(pstContexte->pclAppel->pTable);
}

}  // namespace

bool bArgumentValeur(stCONTEXTEAPPEL* pstContexte, int32_t nArgument, CAny& clValeur, CXError* pclErreur) {
  return Table(pstContexte).pfnArgumentValeur(pstContexte->pclAppel, nArgument, pstContexte->nResultat, &clValeur,
                                              pclErreur);
}

bool bArgumentNul(stCONTEXTEAPPEL* pstContexte, int32_t nArgument) {
  return Table(pstContexte).pfnArgumentNul(pstContexte->pclAppel, nArgument, pstContexte->nResultat);
}

IPorteurValeurVM* pclArgumentPorteur(stCONTEXTEAPPEL* pstContexte, int32_t nArgument, CXError* pclErreur) {
  IPorteurValeurVM* pcl = nullptr;
  if (!Table(pstContexte).pfnArgumentPorteur(pstContexte->pclAppel, nArgument, pstContexte->nResultat, &pcl,
                                             pclErreur)) {
    return nullptr;
  }
  return pcl;
}

IPorteurResultatVM* pclPorteurResultat(stCONTEXTEAPPEL* pstContexte, int32_t nNbValeurs) {
  return Table(pstContexte).pfnPorteurResultat(pstContexte->pclAppel, pstContexte->nResultat, nNbValeurs);
}
