// Record locks of CLocks: descriptors, the lock table, the bytes of each
// level and the record-lock operations. File locks are in file_locks.cpp.
#include "engine/tables/locks.h"

#include <algorithm>
#include <cerrno>

#include "base/file/xfile.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/manager/kq_manager.h"
#include "engine/tables/lock_stop.h"

namespace {

constexpr uint32_t kInfoNom = 1;
constexpr int32_t kEssaisSansFin = 2100000000;

uint32_t nHacheVerrou(uint64_t nCle) {
  const auto* p = reinterpret_cast<const CLockDesc*>(nCle);
  return static_cast<uint32_t>(p->m_llOffset) + static_cast<uint32_t>(p->m_llTaille);
}

int nCompareVerrou(uint64_t nStocke, uint64_t nCherche) {
  const auto* s = reinterpret_cast<const CLockDesc*>(nStocke);
  const auto* k = reinterpret_cast<const CLockDesc*>(nCherche);
  if (s->m_llOffset != k->m_llOffset || s->m_llTaille != k->m_llTaille) return 1;
  const bool bContexte = s->m_nIdContexte == k->m_nIdContexte;
  const bool bNiveau = s->nEffectif() == k->nEffectif();
  switch (k->m_nModeComparaison) {
    case 1:
      return bContexte && bNiveau && s->m_pclProprietaire == k->m_pclProprietaire ? 0 : 1;
    case 2:
      return bContexte && bNiveau ? 0 : 1;
    case 3:
      return bNiveau ? 0 : 1;
    case 4:
      return bContexte ? 0 : 1;
    case 5:
      return 0;
    default:
      return 1;
  }
}

uint64_t nCle(const CLockDesc* p) { return reinterpret_cast<uint64_t>(p); }

}  // namespace

// --- descriptors and the lock table ------------------------------------------

void CLockDesc::CopieChamps(const CLockDesc& clAutre) {
  m_llOffset = clAutre.m_llOffset;
  m_llTaille = clAutre.m_llTaille;
  m_pclProprietaire = clAutre.m_pclProprietaire;
  m_nIdContexte = clAutre.m_nIdContexte;
  m_nModeComparaison = clAutre.m_nModeComparaison;
  m_nNiveau = clAutre.m_nNiveau;
}

CHashTableLocks::CHashTableLocks() : CHashTableBounce(19) {
  SetFonctionCompare(nCompareVerrou);
  SetFonctionHachage(nHacheVerrou);
}

CHashTableLocks::~CHashTableLocks() { Vide(); }

CLockDesc* CHashTableLocks::pCherche(const CLockDesc& clCle) const {
  if (nGetNombre() == 0) return nullptr;
  uint64_t nValeur = 0;
  return bCherche(nCle(&clCle), &nValeur) ? reinterpret_cast<CLockDesc*>(nValeur) : nullptr;
}

void CHashTableLocks::Stocke(CLockDesc* pclDesc) {
  pclDesc->nAddRef();
  try {
    Ajoute(nCle(pclDesc), nCle(pclDesc));
  } catch (...) {
    pclDesc->vnRelease();
    throw;
  }
}

CLockDesc* CHashTableLocks::pRetire(const CLockDesc& clCle) {
  if (nGetNombre() == 0) return nullptr;
  uint64_t nValeur = 0;
  return bSupprime(nCle(&clCle), &nValeur) ? reinterpret_cast<CLockDesc*>(nValeur) : nullptr;
}

void CHashTableLocks::Vide() {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  while (bEnumere(nPosition, true, &nValeur)) reinterpret_cast<CLockDesc*>(nValeur)->vnRelease();
}

// --- the stop flag of the running operation --------------------------------------

namespace {
thread_local const std::atomic<bool>* tl_pbArretVerrous = nullptr;
thread_local uint32_t tl_nContexteOperation = 0;
}  // namespace

const std::atomic<bool>* pbGetArretVerrous() { return tl_pbArretVerrous; }
uint32_t nGetContexteOperation() { return tl_nContexteOperation; }

CPorteeArretVerrous::CPorteeArretVerrous(const std::atomic<bool>* pbArret, uint32_t nContexte)
    : m_pbPrecedent(tl_pbArretVerrous), m_nContextePrecedent(tl_nContexteOperation) {
  tl_pbArretVerrous = pbArret;
  tl_nContexteOperation = nContexte;
}

CPorteeArretVerrous::~CPorteeArretVerrous() {
  tl_pbArretVerrous = m_pbPrecedent;
  tl_nContexteOperation = m_nContextePrecedent;
}

// --- construction, retries, bytes -----------------------------------------------

CLocks::CLocks(CXFile* pclFichier) : m_pclFichier(pclFichier) {}

CLocks::~CLocks() {
  LibereDescripteur(m_pclBlocageExclusif);
  LibereDescripteur(m_pclBlocageEcriture);
}

int32_t CLocks::nEssais() const {
  int32_t n = m_nEssais;
  if (n == -2) {
    const CKQManager* pclManager = pclGetKQManager();
    n = pclManager != nullptr ? pclManager->nGetNbEssais(0) : 50;
  }
  return n < 0 ? kEssaisSansFin : n;
}

int32_t CLocks::nT1() const { return std::min(nEssais(), 5); }

int32_t CLocks::nT2() const {
  const int32_t r = nEssais();
  if (r > 5) return 5;
  return r >= 2 ? r : 2;
}

void CLocks::Pause() {
  // A count of -1 makes a wait practically endless: the caller's stop flag
  // is what lets a program or a stopping context get out of it.
  const std::atomic<bool>* pbOperation = pbGetArretVerrous();
  if ((m_pbArret != nullptr && m_pbArret->load(std::memory_order_acquire)) ||
      (pbOperation != nullptr && pbOperation->load(std::memory_order_acquire))) {
    Leve(71311, m_clCle.m_nIdContexte, m_clCle.nEffectif(), m_clCle.m_llOffset, m_clCle.m_llTaille, EINTR);
  }
  if (m_pfnPause != nullptr) {
    m_pfnPause(m_pPauseContexte);
  } else {
    vAttenteAleatoire();
  }
}

bool CLocks::bEssaie(int64_t llDebut, int64_t llLongueur) { return m_pclFichier->vbEssaieVerrou(llDebut, llLongueur); }

bool CLocks::bLibere(int64_t llDebut, int64_t llLongueur) {
  return m_pclFichier->vbEssaieDeverrou(llDebut, llLongueur);
}

void CLocks::Leve(uint32_t nErreur, uint32_t nCtx, int32_t nNiveau, int64_t o, int64_t s, int nSysteme) {
  const wchar_t* pszNom = m_pclFichier->vpszGetNom();
  if (pszNom == nullptr) pszNom = L"";
  // The messages that name a holder read the file name and its context.
  _CXErrorModule7 e(nErreur, pszNom, static_cast<int>(nCtx));
  e.SetNiveau(2);
  e.AjouteInfo(kInfoNom, pszNom);
  e.AjouteDetailFormate(L"##(CLocks)- CtxId=<%u>, LockType=<%d>, Offset=<%d>, Size=<%d>##", nCtx, nNiveau,
                        static_cast<int32_t>(o), static_cast<int32_t>(s));
  if (nSysteme != 0) e.SetErreurSysteme(nSysteme);
  throw e;
}

// --- the bytes of each level ----------------------------------------------------

bool CLocks::bPrendPorte(int32_t& nBudget) {
  const int64_t llPorte = m_llBase + m_clCle.m_llOffset + 1;
  while (nBudget >= 2) {
    if (bEssaie(llPorte, 1)) return true;
    --nBudget;
    Pause();
  }
  return false;
}

bool CLocks::bPrendNiveau2(int64_t o, int64_t s) {
  (void)s;
  int32_t nBudget = nT2();
  if (m_nVariante == kVarianteVerrou1021) {
    if (!bPrendPorte(nBudget)) return false;
    bLibere(m_llBase + o + 1, 1);
  }
  for (; nBudget > 0; --nBudget) {
    if (bEssaie(o + 1, 1)) {
      const bool bEcriture = bEssaie(m_llBase + o + 2, 1);
      bLibere(o + 1, 1);
      if (bEcriture) return true;
    }
    Pause();
  }
  return false;
}

bool CLocks::bPrendNiveau3(int64_t o, int64_t s) {
  int32_t nBudget = nT2();
  const bool bPorte = m_nVariante == kVarianteVerrou1021;
  if (bPorte && !bPrendPorte(nBudget)) return false;
  try {
    for (; nBudget > 0; --nBudget) {
      if (bEssaie(o + 1, 1)) {
        if (bEssaie(m_llBase + o + 2, s - 1)) return true;
        bLibere(o + 1, 1);
      }
      Pause();
    }
  } catch (...) {
    if (bPorte) bLibere(m_llBase + o + 1, 1);
    throw;
  }
  if (bPorte) bLibere(m_llBase + o + 1, 1);
  return false;
}

bool CLocks::bPrendNiveau4(int64_t o, int64_t s) {
  auto it = m_mLecteurs.find(o);
  if (it != m_mLecteurs.end()) {
    ++it->second.nCompte;
    return true;
  }
  if (m_nVariante == kVarianteVerrou1021) {
    int32_t nBudget = nT2() - 1;
    bool bPorte = false;
    for (; nBudget > 0 && !bPorte; --nBudget) {
      bPorte = bEssaie(m_llBase + o + 1, 1);
      if (!bPorte) Pause();
    }
    if (!bPorte) return false;
    bLibere(m_llBase + o + 1, 1);
  }
  for (int32_t nTour = 0; nTour < 2; ++nTour) {
    for (int64_t llOctet = m_llBase + o + 3; llOctet <= m_llBase + o + s; ++llOctet) {
      if (bEssaie(llOctet, 1)) {
        m_mLecteurs.emplace(o, STLecteur{llOctet, 1});
        return true;
      }
    }
    Pause();
  }
  return false;
}

bool CLocks::bPrendNiveau6(int64_t o, int64_t s) {
  for (int32_t nBudget = nT1(); nBudget > 0;) {
    --nBudget;
    if (bEssaie(m_llBase + o + 2, s - 1)) {
      try {
        for (int32_t n = std::max(nBudget, 1); n > 0; --n) {
          if (bEssaie(o + 1, 1)) return true;
          Pause();
        }
      } catch (...) {
        bLibere(m_llBase + o + 2, s - 1);
        throw;
      }
      bLibere(m_llBase + o + 2, s - 1);
      return false;
    }
    Pause();
  }
  return false;
}

bool CLocks::bPrendNiveau(int32_t nNiveau, int64_t o, int64_t s) {
  switch (nNiveau) {
    case kNiveauEcriture:
      return bPrendNiveau2(o, s);
    case kNiveauExclusif:
    case kNiveauEcritureTemporaire:
      return bPrendNiveau3(o, s);
    case kNiveauLecture:
      return bPrendNiveau4(o, s);
    case kNiveauModification:
      return bPrendNiveau6(o, s);
    default:
      return false;
  }
}

void CLocks::LibereNiveau(int32_t nNiveau, int64_t o, int64_t s) {
  switch (nNiveau) {
    case kNiveauEcriture:
      bLibere(m_llBase + o + 2, 1);
      break;
    case kNiveauExclusif:
    case kNiveauEcritureTemporaire:
      if (m_nVariante == kVarianteVerrou1021) bLibere(m_llBase + o + 1, 1);
      [[fallthrough]];
    case kNiveauModification:
      bLibere(o + 1, 1);
      bLibere(m_llBase + o + 2, s - 1);
      break;
    case kNiveauLecture: {
      auto it = m_mLecteurs.find(o);
      if (it == m_mLecteurs.end() || --it->second.nCompte > 0) break;
      bLibere(it->second.llOctet, 1);
      m_mLecteurs.erase(it);
      break;
    }
    default:
      break;
  }
}

// --- record locks ----------------------------------------------------------------

void CLocks::RemplitCle(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, uint8_t nNiveau, uint8_t nMode) {
  m_clCle.m_pclProprietaire = pclAcces;
  m_clCle.m_nIdContexte = nCtx;
  m_clCle.m_llOffset = o;
  m_clCle.m_llTaille = s;
  m_clCle.m_nNiveau = nNiveau;
  m_clCle.m_nModeComparaison = nMode;
}

CLockDesc* CLocks::pNouveau(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, uint8_t nNiveau) const {
  auto* p = new CLockDesc;
  p->m_pclProprietaire = pclAcces;
  p->m_nIdContexte = nCtx;
  p->m_llOffset = o;
  p->m_llTaille = s;
  p->m_nNiveau = nNiveau;
  return p;
}

int32_t CLocks::nBloqueEnregistrement(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau,
                                      int32_t nSecondaire) {
  int32_t p = kNiveauAucun;
  int32_t h = kNiveauAucun;
  RemplitCle(nullptr, nCtx, o, s, 0, 4);
  if (const CLockDesc* pclAncien = m_hVerrou.pCherche(m_clCle)) {
    p = std::max<int32_t>(pclAncien->nPrimaire(), kNiveauAucun);
    h = std::max<int32_t>(pclAncien->nSecondaire(), kNiveauAucun);
  }
  if (nNiveau == kNiveauAucun) {
    if (nSecondaire == 0 || nSecondaire == h) return p;
    nNiveau = 0;
  }
  const int32_t f = nSecondaire != 0 ? nSecondaire : (h != kNiveauAucun ? h : 0);
  const int32_t L = std::max(f, nNiveau);
  bVerifieBlocageFichier(nCtx, o, s, L);
  RemplitCle(pclAcces, nCtx, o, s, static_cast<uint8_t>((f << 4) | nNiveau), 1);

  if ((m_pclBlocageEcriture != nullptr && L == kNiveauEcriture) || m_pclBlocageExclusif != nullptr) {
    // The context's own file lock covers the record: remember the level to
    // keep so that it is taken for real when the file lock ends.
    const CLockDesc clAttente(0, o, s, 5);
    if (f != 0 && m_hEnAttente.pCherche(clAttente) == nullptr) {
      CLockDesc* pclCopie = pNouveau(pclAcces, nCtx, o, s, static_cast<uint8_t>(f << 4));
      m_hEnAttente.Stocke(pclCopie);
    }
    return p;
  }
  if (bFusionneProcessus(f)) return p;

  if (m_bModification == 0) {
    const int64_t llBloc = m_llBase + m_llPositionZone;
    if (m_pclBlocageEcriture == nullptr &&
        !(m_bModificationEnregistrement != 0 && m_pclDataAccessModification == pclAcces) && m_llPositionZone >= 0) {
      // Another process's write file lock: its write byte is busy while the
      // first reader byte of the block is free.
      if (!bEssaie(llBloc + 2, 1)) {
        if (bEssaie(llBloc + 3, 1)) {
          bLibere(llBloc + 3, 1);
          Leve(71311, nCtx, L, o, s);
        }
      } else {
        bLibere(llBloc + 2, 1);
      }
    }
    if ((L != kNiveauEcriture && L != kNiveauExclusif) || !bPrendNiveau(L, o, s)) {
      Leve(71311, nCtx, L, o, s, EAGAIN);
    }
  }
  CLockDesc* pclNouveau = pNouveau(pclAcces, nCtx, o, s, m_clCle.m_nNiveau);
  try {
    m_hVerrou.Stocke(pclNouveau);
  } catch (...) {
    // Stocke has already dropped the descriptor.
    if (m_bModification == 0) LibereNiveau(L, o, s);
    throw;
  }
  return p;
}

void CLocks::ChangeNiveau(CLockDesc* pclStocke, uint8_t nNouveau) {
  // The level takes part in the hash only through the effective level of
  // the comparison, never in the hash itself: it may change in place.
  pclStocke->m_nNiveau = nNouveau;
}

bool CLocks::bFusionneProcessus(int32_t f) {
  const CLockDesc clRecherche(0, m_clCle.m_llOffset, m_clCle.m_llTaille, 5);
  CLockDesc* pclStocke = m_hVerrou.pCherche(clRecherche);
  if (pclStocke == nullptr) return false;
  if (pclStocke->m_nIdContexte == m_clCle.m_nIdContexte) {
    const uint8_t nPrimaire = m_clCle.nPrimaire();
    uint8_t nNouveau = nPrimaire;
    if (f != 1) {
      const int32_t nHaut = f != 0 ? f : pclStocke->nSecondaire();
      nNouveau = static_cast<uint8_t>((nHaut << 4) | nPrimaire);
    }
    CLockDesc clNouveau;
    clNouveau.m_nNiveau = nNouveau;
    const uint8_t nEffectif = clNouveau.nEffectif();
    if (nEffectif == pclStocke->nEffectif()) {
      ChangeNiveau(pclStocke, nNouveau);
    } else if (nEffectif != kNiveauLecture) {
      if (pclStocke->nEffectif() == kNiveauEcriture) {
        QuitteEcriture(pclStocke, nNouveau);
      } else if (pclStocke->nEffectif() == kNiveauExclusif) {
        nQuitteExclusif(pclStocke, nNouveau);
      }
    }
    return true;
  }
  if (pclStocke->nEffectif() == kNiveauEcriture && m_clCle.nEffectif() == kNiveauLecture) return false;
  Leve(71313, pclStocke->m_nIdContexte, m_clCle.nEffectif(), m_clCle.m_llOffset, m_clCle.m_llTaille);
}

void CLocks::QuitteEcriture(CLockDesc* pclStocke, uint8_t nNouveau) {
  const int64_t o = pclStocke->m_llOffset;
  const int64_t s = pclStocke->m_llTaille;
  const uint32_t nCtx = pclStocke->m_nIdContexte;
  if (m_bModification == 0) {
    int32_t nBudget = std::max(nEssais(), 100);
    const bool bPorte = m_nVariante == kVarianteVerrou1021;
    if (bPorte && !bPrendPorte(nBudget)) Leve(71309, nCtx, 3, o, s);
    bool bEntree = false;
    try {
      for (; nBudget > 0 && !bEntree; --nBudget) {
        bEntree = bEssaie(o + 1, 1);
        if (!bEntree) Pause();
      }
    } catch (...) {
      if (bPorte) bLibere(m_llBase + o + 1, 1);
      throw;
    }
    if (!bEntree) {
      if (bPorte) bLibere(m_llBase + o + 1, 1);
      Leve(71309, nCtx, 3, o, s);
    }
    // The entry byte keeps the record from other processes while the write
    // byte is traded for the whole exclusive area.
    if (!bLibere(m_llBase + o + 2, 1)) {
      bLibere(o + 1, 1);
      if (bPorte) bLibere(m_llBase + o + 1, 1);
      Leve(71309, nCtx, 3, o, s);
    }
    // Given up (or stopped): the record goes back to its write lock.
    auto Renonce = [&] {
      bool bRepris = false;
      for (int32_t n = 0; n < 10 && !bRepris; ++n) bRepris = bEssaie(m_llBase + o + 2, 1);
      bLibere(o + 1, 1);
      if (bPorte) bLibere(m_llBase + o + 1, 1);
    };
    bool bZone = false;
    try {
      for (; nBudget > 0 && !bZone; --nBudget) {
        bZone = bEssaie(m_llBase + o + 2, s - 1);
        if (!bZone) Pause();
      }
    } catch (...) {
      Renonce();
      throw;
    }
    if (!bZone) {
      Renonce();
      Leve(71309, nCtx, 3, o, s);
    }
  }
  CLockDesc clNouveau;
  clNouveau.m_nNiveau = nNouveau;
  if (clNouveau.nEffectif() == kNiveauEcritureTemporaire && clNouveau.nSecondaire() == 0) {
    // The exclusive bytes stay held for the write; the write ends them.
    CLockDesc* pclRetire = m_hVerrou.pRetire(*pclStocke);
    if (pclRetire != nullptr) pclRetire->vnRelease();
  } else {
    ChangeNiveau(pclStocke, nNouveau);
  }
}

void CLocks::nQuitteExclusif(CLockDesc* pclStocke, uint8_t nNouveau) {
  CLockDesc clNouveau;
  clNouveau.m_nNiveau = nNouveau;
  const int64_t o = pclStocke->m_llOffset;
  const int64_t s = pclStocke->m_llTaille;
  const uint32_t nCtx = pclStocke->m_nIdContexte;
  if (clNouveau.nEffectif() == kNiveauEcritureTemporaire) {
    if (clNouveau.nSecondaire() != 0) {
      // The level to keep after the write: the bytes stay, the end of the
      // write lowers the record to it.
      ChangeNiveau(pclStocke, nNouveau);
      return;
    }
    pclStocke->m_nModeComparaison = 2;
    CLockDesc* pclRetire = m_hVerrou.pRetire(*pclStocke);
    if (pclRetire != nullptr) pclRetire->vnRelease();
    return;
  }
  if (clNouveau.nEffectif() != kNiveauEcriture) return;
  if (m_pclBlocageEcriture != nullptr) {
    CLockDesc* pclRetire = pLibereNiveau(nCtx, o, s, kLibereTout);
    if (pclRetire != nullptr) {
      CLockDesc* pclHors = m_hVerrou.pRetire(*pclRetire);
      if (pclHors != nullptr) pclHors->vnRelease();
    }
    return;
  }
  if (m_pclBlocageExclusif == nullptr && m_bModification == 0) {
    // The write byte is taken before the entry byte goes, so other
    // processes never see the record free.
    if (!bLibere(m_llBase + o + 2, s - 1)) Leve(71308, nCtx, 2, o, s);
    bool bEcriture = false;
    for (int32_t n = 0; n < 102 && !bEcriture; ++n) bEcriture = bEssaie(m_llBase + o + 2, 1);
    if (!bEcriture) Leve(71308, nCtx, 2, o, s);
    if (!bLibere(o + 1, 1)) Leve(71308, nCtx, 2, o, s);
    if (m_nVariante == kVarianteVerrou1021) bLibere(m_llBase + o + 1, 1);
  }
  ChangeNiveau(pclStocke, nNouveau);
}

CLockDesc* CLocks::pLibereNiveau(uint32_t nCtx, int64_t o, int64_t s, uint32_t nDrapeaux) {
  const CLockDesc clRecherche(nCtx, o, s, 4);
  CLockDesc* pclStocke = m_hVerrou.pCherche(clRecherche);
  if (pclStocke == nullptr) return nullptr;
  if ((nDrapeaux & kLibereTout) != kLibereTout) {
    if ((nDrapeaux & kLibereBasPrimaire) != 0) {
      if (pclStocke->nSecondaire() >= 2) {
        m_clCle.CopieChamps(*pclStocke);
        m_clCle.m_nNiveau = pclStocke->nSecondaire();
        m_clCle.m_nModeComparaison = 1;
        bFusionneProcessus(1);
        if ((nDrapeaux & kLibereGardeProprietaire) == 0) pclStocke->m_pclProprietaire = nullptr;
        return nullptr;
      }
    } else if (pclStocke->nPrimaire() >= 2) {
      m_clCle.CopieChamps(*pclStocke);
      m_clCle.m_nNiveau = pclStocke->nPrimaire();
      m_clCle.m_nModeComparaison = 1;
      bFusionneProcessus(1);
      return nullptr;
    }
  }
  if ((nDrapeaux & kLibereSansRejouer) != 0 && pclStocke->nSecondaire() >= 2) {
    m_hEnAttente.Stocke(pNouveau(pclStocke->m_pclProprietaire, nCtx, o, s,
                                 static_cast<uint8_t>(pclStocke->nSecondaire() << 4)));
  }
  const uint8_t nEffectif = pclStocke->nEffectif();
  const bool bFichier = m_pclBlocageEcriture != nullptr || m_pclBlocageExclusif != nullptr || m_bModification != 0;
  if ((nEffectif == kNiveauEcriture && !bFichier) ||
      (nEffectif == kNiveauExclusif && m_pclBlocageExclusif == nullptr && m_bModification == 0)) {
    LibereNiveau(nEffectif, o, s);
  } else if (nEffectif == kNiveauLecture) {
    LibereNiveau(nEffectif, o, s);
  }
  return pclStocke;
}

CLockDesc* CLocks::pDebloqueEnregistrement(uint32_t nCtx, int64_t o, int64_t s, uint32_t nDrapeaux) {
  CLockDesc* pclStocke = pLibereNiveau(nCtx, o, s, nDrapeaux);
  if (pclStocke == nullptr) return nullptr;
  pclStocke->m_nModeComparaison = 1;
  return m_hVerrou.pRetire(*pclStocke);
}

int32_t CLocks::nBloqueTemporaire(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau, int32_t nSecondaire) {
  bVerifieBlocageFichier(nCtx, o, s, nNiveau);
  if (m_pclBlocageExclusif != nullptr || m_bModification != 0) return 0;
  RemplitCle(nullptr, nCtx, o, s, static_cast<uint8_t>(nNiveau), 1);
  if (bFusionneProcessus(nSecondaire)) return 0;
  const int32_t L = nSecondaire != 0 ? std::max(nNiveau, nSecondaire) : nNiveau;
  if (L == kNiveauLecture && m_pclBlocageEcriture != nullptr) return 0;
  if ((L != kNiveauModification && L != kNiveauEcritureTemporaire && L != kNiveauLecture) ||
      !bPrendNiveau(L, o, s)) {
    Leve(71311, nCtx, L, o, s, EAGAIN);
  }
  return 0;
}

int32_t CLocks::nDebloqueTemporaire(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau) {
  (void)nCtx;
  if (m_bModification != 0 || m_pclBlocageExclusif != nullptr) return 0;
  const CLockDesc clRecherche(0, o, s, 5);
  if (CLockDesc* pclStocke = m_hVerrou.pCherche(clRecherche)) {
    if (pclStocke->nPrimaire() == kNiveauEcritureTemporaire) {
      const uint8_t nReste = static_cast<uint8_t>(pclStocke->m_nNiveau & 0xF0);
      if ((nReste >> 4) == kNiveauEcriture) {
        nQuitteExclusif(pclStocke, nReste);
      } else {
        pclStocke->m_nNiveau = nReste;
      }
    }
    // A read of a record that another context holds for writing took a
    // reader byte of its own: it must not outlive the read.
    if (nNiveau == kNiveauLecture) LibereNiveau(kNiveauLecture, o, s);
    return 0;
  }
  if (nNiveau == kNiveauLecture && m_pclBlocageEcriture != nullptr) return 0;
  LibereNiveau(nNiveau, o, s);
  return 0;
}

bool CLocks::bEstBloque(uint32_t nCtx, int64_t o, int64_t s, bool bRapport) {
  if (m_pclBlocageEcriture != nullptr || m_pclBlocageExclusif != nullptr || m_bModification != 0) return !bRapport;
  const CLockDesc clRecherche(nCtx, o, s, 4);
  if (m_hVerrou.pCherche(clRecherche) != nullptr) return true;
  if (!bEssaie(m_llBase + o + 2, s - 1)) return true;
  if (!bEssaie(o + 1, 1)) {
    bLibere(m_llBase + o + 2, s - 1);
    return true;
  }
  bLibere(o + 1, 1);
  bLibere(m_llBase + o + 2, s - 1);
  return false;
}

bool CLocks::bEstBloqueEnAttente(uint32_t nCtx, int64_t o, int64_t s) {
  if (m_pclBlocageEcriture == nullptr && m_pclBlocageExclusif == nullptr && m_bModification == 0) {
    return bEstBloque(nCtx, o, s, true);
  }
  const CLockDesc clRecherche(nCtx, o, s, 4);
  return m_hEnAttente.pCherche(clRecherche) != nullptr;
}

int32_t CLocks::nGetNiveau(uint32_t nCtx, CDataAccess* pclProprietaire, int64_t o, int64_t s, int32_t nQuel) const {
  const CLockDesc clRecherche(nCtx, o, s, 4);
  const CLockDesc* p = m_hVerrou.pCherche(clRecherche);
  if (p == nullptr || (pclProprietaire != nullptr && p->m_pclProprietaire != pclProprietaire)) return kNiveauAucun;
  const int32_t n = nQuel == 1 ? p->nSecondaire() : nQuel == 0 ? p->nPrimaire() : p->nEffectif();
  return std::max<int32_t>(n, kNiveauAucun);
}

void CLocks::pRetireEnAttente(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s) {
  // Context and range: a pending level outlives the data access that asked it.
  (void)pclAcces;
  const CLockDesc clRecherche(nCtx, o, s, 4);
  if (CLockDesc* p = m_hEnAttente.pRetire(clRecherche)) p->vnRelease();
}
