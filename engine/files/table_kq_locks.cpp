// Locks of a native table: its lock mode, the table locks and the exclusive
// lock, record locks, and the releases by data access or context. The data
// file and the index file are always locked in that order and released in
// the same order; a failure gives back what the call took.
#include <cerrno>

#include "engine/access/data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/table_kq.h"
#include "engine/index/index_file.h"
#include "engine/records/end_of_file.h"
#include "engine/tables/lock_stop.h"
#include "engine/tables/locks.h"

namespace {

// The exclusive lock of a table: a reader byte of the data file's lock
// block, which keeps every other writer of the counters out.
constexpr int32_t kNiveauExclusifTable = kNiveauLecture;

}  // namespace

void CTableKQ::Appelant(CDataAccess* pclAcces) {
  const uint32_t nCtx = nGetContexteOperation();
  if (pclFic != nullptr) pclFic->SetAppelant(pclAcces, nCtx);
  if (pclNdx != nullptr) pclNdx->SetAppelant(pclAcces, nCtx);
}

void CTableKQ::VerifieNumeroVerrou(int64_t llNumero) {
  if (llNumero < 1 || llNumero > vnNombreEmplacements()) throw CXException_EOF(llNumero);
}

int32_t CTableKQ::vnChangeModeBlocage(CDataAccess* pclAcces, int32_t nMode, int32_t nGranularite) {
  CVerrou v(*this);
  Appelant(pclAcces);
  const int32_t nAvant = nGetCode(0, nMode, nGranularite);
  try {
    if (nAvant != nMode) vDebloqueContexte(nGetContexteOperation());
    // Whole-file locks: the table's user holds its files exclusively.
    if (nAvant != nMode && nMode == kModeVerrouFichier && vbEstOuvert()) vnBloqueTable(pclAcces, kNiveauExclusif);
    for (CKQFile* p : {static_cast<CKQFile*>(pclFic), static_cast<CKQFile*>(pclNdx)}) {
      if (p == nullptr) continue;
      p->SetModeVerrou(nMode);
      p->GetLocks().SetVariante(nGranularite == kVarianteVerrou1021 ? kVarianteVerrou1021 : kVarianteVerrou1020);
      p->IncrementeCompteurChangement();
    }
  } catch (...) {
    nGetCode(0, nAvant, nGranularite);
    throw;
  }
  return nAvant;
}

int32_t CTableKQ::vnBloqueTable(CDataAccess* pclAcces, int32_t nGenre) {
  CVerrou v(*this);
  Appelant(pclAcces);
  const uint32_t nCtx = nGetContexteOperation();
  CLocks& clFic = pclFic->GetLocks();
  // A table lock replaces the caller's exclusive lock, which comes back
  // when the table lock cannot be had.
  const bool bExclusif = clFic.nGetNiveau(nCtx, nullptr, clFic.llGetZone(), clFic.llGetTailleZone(), 0) ==
                         kNiveauExclusifTable;
  if (bExclusif && nGenre != 1) vDebloqueExclusif(pclAcces);
  try {
    const int32_t nAvant = clFic.nBloqueFichier(pclAcces, nCtx, nGenre);
    if (pclNdx != nullptr && m_pDescription->bACles()) {
      try {
        pclNdx->GetLocks().nBloqueFichier(pclAcces, nCtx, nGenre);
      } catch (...) {
        if (nGenre != 1 && nAvant != nGenre) {
          if (nAvant == 0) {
            clFic.DebloqueFichier(nCtx, 1, kLibereSansRejouer);
          } else {
            clFic.nBloqueFichier(pclAcces, nCtx, nAvant);
          }
        }
        throw;
      }
    }
    return nAvant;
  } catch (...) {
    if (bExclusif && nGenre != 1) {
      try {
        vBloqueExclusif(pclAcces);
      } catch (...) {
      }
    }
    throw;
  }
}

void CTableKQ::vDebloqueTable(CDataAccess* pclAcces) {
  CVerrou v(*this);
  Appelant(pclAcces);
  const uint32_t nCtx = nGetContexteOperation();
  pclFic->GetLocks().DebloqueFichier(nCtx, 1, 0);
  if (pclNdx != nullptr && m_pDescription->bACles()) pclNdx->GetLocks().DebloqueFichier(nCtx, 1, 0);
}

void CTableKQ::vBloqueExclusif(CDataAccess* pclAcces) {
  CVerrou v(*this);
  if (nGetModeVerrou() == kModeVerrouFichier) return;
  Appelant(pclAcces);
  const uint32_t nCtx = nGetContexteOperation();
  CLocks& clFic = pclFic->GetLocks();
  const int32_t nTable = clFic.nGetBlocageFichier(nCtx);
  if (nTable != 0) vDebloqueTable(pclAcces);
  try {
    clFic.nBloqueFichierPartage(pclAcces, nCtx, kNiveauExclusifTable);
  } catch (...) {
    if (nTable != 0) {
      try {
        vnBloqueTable(pclAcces, nTable);
      } catch (...) {
      }
    }
    throw;
  }
}

void CTableKQ::vDebloqueExclusif(CDataAccess* pclAcces) {
  CVerrou v(*this);
  Appelant(pclAcces);
  pclFic->GetLocks().DebloqueFichierPartage(pclAcces, nGetContexteOperation(), kNiveauExclusifTable);
}

int32_t CTableKQ::vnBloqueEnregistrement(CDataAccess* pclAcces, int64_t llNumero, int32_t nGenre) {
  CVerrou v(*this);
  Appelant(pclAcces);
  VerifieNumeroVerrou(llNumero);
  return pclFic->BloqueEnregistrementMode(llNumero, nGenre);
}

void CTableKQ::vDebloqueEnregistrement(CDataAccess* pclAcces, int64_t llNumero) {
  CVerrou v(*this);
  Appelant(pclAcces);
  VerifieNumeroVerrou(llNumero);
  pclFic->DebloqueEnregistrement(llNumero);
}

void CTableKQ::vDebloqueAcces(CDataAccess* pclAcces, uint32_t nMode) {
  if (!vbEstOuvert()) return;
  CVerrou v(*this);
  pclFic->GetLocks().DebloqueDataAccess(pclAcces, nMode);
  if (pclNdx != nullptr && m_pDescription->bACles()) pclNdx->GetLocks().DebloqueDataAccess(pclAcces, 1);
}

void CTableKQ::vDebloqueContexte(uint32_t nCtx) {
  if (!vbEstOuvert()) return;
  CVerrou v(*this);
  pclFic->GetLocks().DebloqueContexte(nCtx);
  if (pclNdx != nullptr && m_pDescription->bACles()) pclNdx->GetLocks().DebloqueContexte(nCtx);
}
