#include "engine/base/system/engine_thread.h"

#include <cerrno>

#include "base/thread/poll_backoff.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/callback_interface.h"

namespace {
constexpr uint32_t kErreurInterne = 72326;
}  // namespace

void CZVThreadKQ::vSurDebut() {
  if (IRappelMoteur* pRappel = pGetInterfaceRappel())
    pRappel->vNotifieThread(IRappelMoteur::kDebutThread, pGetParametre());
}

void CZVThreadKQ::vSurFin() {
  if (IRappelMoteur* pRappel = pGetInterfaceRappel())
    pRappel->vNotifieThread(IRappelMoteur::kFinThread, pGetParametre());
}

int CZVThreadKQ::nDemarreOuErreur(PFNTHREAD pfnThread, void* pParametre, uint32_t nSource, uint32_t nPoint,
                                  bool bAttendre, bool bEnPause) {
  switch (nDemarre(pfnThread, pParametre, bAttendre, bEnPause)) {
    case 1:
      return 1;
    case 2:
      return 0;
    default: {
      const int nErrno = errno;
      _CXErrorModule7 clErreur(kErreurInterne);
      clErreur.SetErreurSysteme(nErrno);
      AjouteLigneErreurInterne(clErreur, nSource, nPoint);
      throw clErreur;
    }
  }
}

void CZVThreadKQ::DebutArretVerrouille() {
  m_mutex.lock();
  PollBackoff attente;
  while ((m_nEtat & (kEnCours | kArret)) == 0) {
    m_mutex.unlock();
    attente.Attends();
    m_mutex.lock();
  }
  if (_bEstEnPause()) {
    nLibereSemaphore(m_semPause, false);
    m_nEtat &= ~(kPause | kDemarrage);
  }
  m_nEtat = (m_nEtat & ~kPause) | kArret;
}

void CZVThreadKQ::FinArretVerrouille(bool bAttendre) {
  m_mutex.unlock();
  nLibereSemaphore(m_semReveil, true);
  if (bAttendre) AttendFin();
}

int CZVThreadKQ::nAttendReveilDelai(uint32_t nDelaiMs) {
  if (bArretDemande()) return 0;
  return nAttendSemaphoreDelai(m_semReveil, nDelaiMs);
}
