// File locks of CLocks, the bulk releases and the re-taking of the bytes
// after the file was reopened.
#include <cerrno>

#include "engine/tables/locks.h"

#include "base/error/xerror.h"

void CLocks::LibereDescripteur(CLockDesc*& pclDesc) {
  if (pclDesc != nullptr) pclDesc->vnRelease();
  pclDesc = nullptr;
}

int32_t CLocks::nGetBlocageFichier(uint32_t nCtx) const {
  if (m_pclBlocageEcriture != nullptr && m_pclBlocageEcriture->m_nIdContexte == nCtx) return 2;
  if (m_pclBlocageExclusif != nullptr && m_pclBlocageExclusif->m_nIdContexte == nCtx) return 3;
  return 0;
}

bool CLocks::bVerifieBlocageFichier(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau) {
  if (m_bModification != 0 && m_pclBlocageExclusif == nullptr && m_pclBlocageEcriture == nullptr) return true;
  if (m_pclBlocageExclusif != nullptr) {
    if (m_pclBlocageExclusif->m_nIdContexte != nCtx) Leve(71301, m_pclBlocageExclusif->m_nIdContexte, nNiveau, o, s);
    return true;
  }
  if (m_pclBlocageEcriture != nullptr) {
    if (m_pclBlocageEcriture->m_nIdContexte != nCtx) Leve(71302, m_pclBlocageEcriture->m_nIdContexte, nNiveau, o, s);
    return true;
  }
  const CLockDesc clRecherche(nCtx, o, s, 4);
  const CLockDesc* p = m_hVerrou.pCherche(clRecherche);
  if (p != nullptr && p->nPrimaire() == kNiveauLecture) Leve(71311, nCtx, nNiveau, o, s);
  return false;
}

bool CLocks::bPrendAvecEssais(int64_t llDebut, int64_t llLongueur, int32_t nEssais) {
  for (int32_t n = 0; n < nEssais; ++n) {
    if (bEssaie(llDebut, llLongueur)) return true;
    Pause();
  }
  return false;
}

bool CLocks::bPrendOuRends(int64_t llDebut, int64_t llLongueur, int64_t llTenuDebut, int64_t llTenuLongueur) {
  try {
    return bPrendAvecEssais(llDebut, llLongueur, nT1());
  } catch (...) {
    bLibere(llTenuDebut, llTenuLongueur);
    throw;
  }
}

void CLocks::PrendBlocEcriture(uint32_t nCtx, int32_t nNiveau) {
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  m_clCle.m_nIdContexte = nCtx;
  m_clCle.m_nNiveau = static_cast<uint8_t>(nNiveau);
  if (!bPrendAvecEssais(Z + B + N + 1, Z - B - N, nT1())) {
    const bool bExclusif = !bEssaie(0, 1);
    if (!bExclusif) bLibere(0, 1);
    Leve(bExclusif ? 71304 : 71310, nCtx, nNiveau, B, N, EAGAIN);
  }
  if (!bPrendOuRends(Z + B + 2, 1, Z + B + N + 1, Z - B - N)) {
    bLibere(Z + B + N + 1, Z - B - N);
    // A write file lock of another process: its write byte without the
    // reader byte that a shared file lock would also show.
    const bool bEcriture = bEssaie(Z + B + 3, 1);
    if (bEcriture) bLibere(Z + B + 3, 1);
    Leve(bEcriture ? 71305 : 71310, nCtx, nNiveau, B, N, EAGAIN);
  }
}

void CLocks::EtapesW(uint32_t nCtx) {
  PrendBlocEcriture(nCtx, kNiveauEcriture);
  bLibere(m_llBase + m_llPositionZone + m_llTailleZone + 1, m_llBase - m_llPositionZone - m_llTailleZone);
}

void CLocks::EtapesX(uint32_t nCtx) {
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  PrendBlocEcriture(nCtx, kNiveauExclusif);
  bool bDebut = false;
  try {
    bDebut = bPrendAvecEssais(0, Z + B + 1, nT1());
  } catch (...) {
    bLibere(Z + B + 2, 1);
    bLibere(Z + B + N + 1, Z - B - N);
    throw;
  }
  if (!bDebut) {
    bLibere(Z + B + 2, 1);
    bLibere(Z + B + N + 1, Z - B - N);
    Leve(71310, nCtx, 3, B, N, EAGAIN);
  }
}

void CLocks::LibereExclusif() {
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  if (!bLibere(Z + B + N + 1, Z - B - N)) Leve(71312, m_clCle.m_nIdContexte, 3, B, N, errno);
  bLibere(Z + B + 2, 1);
  bLibere(0, Z + B + 1);
}

void CLocks::ChangeFichierSurPlace(CDataAccess* pclAcces, uint32_t nCtx, int32_t nType) {
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  if ((nType == 2 && m_pclBlocageEcriture != nullptr) || (nType == 3 && m_pclBlocageExclusif != nullptr) ||
      (nType == 6 && m_bModification != 0)) {
    return;
  }
  if (m_pclBlocageEcriture != nullptr) {
    // Raised with the write byte kept, so the file stays locked throughout.
    if (m_bModification == 0) {
      if (!bPrendAvecEssais(Z + B + N + 1, Z - B - N, nT1())) Leve(71307, nCtx, 3, B, N, EAGAIN);
      if (!bPrendOuRends(0, Z + B + 1, Z + B + N + 1, Z - B - N)) {
        bLibere(Z + B + N + 1, Z - B - N);
        Leve(71307, nCtx, 3, B, N, EAGAIN);
      }
    }
    CLockDesc* p = m_pclBlocageEcriture;
    m_pclBlocageEcriture = nullptr;
    p->m_nNiveau = kNiveauExclusif;
    p->m_llOffset = 0;
    p->m_llTaille = 2 * Z + 1;
    p->m_pclProprietaire = pclAcces;
    m_pclBlocageExclusif = p;
    return;
  }
  if (m_pclBlocageExclusif != nullptr) {
    if (m_bModification == 0) {
      if (!bLibere(Z + B + N + 1, Z - B - N)) Leve(71306, nCtx, 2, B, N, errno);
      if (!bLibere(0, Z + B + 1)) {
        const int nSysteme = errno;
        bPrendAvecEssais(Z + B + N + 1, Z - B - N, nT1());
        Leve(71306, nCtx, 2, B, N, nSysteme);
      }
    }
    CLockDesc* p = m_pclBlocageExclusif;
    m_pclBlocageExclusif = nullptr;
    p->m_nNiveau = kNiveauEcriture;
    p->m_llOffset = Z + B + 1;
    p->m_llTaille = N;
    p->m_pclProprietaire = pclAcces;
    m_pclBlocageEcriture = p;
    return;
  }
  if (nType == 2) {
    m_pclBlocageEcriture = pNouveau(pclAcces, nCtx, Z + B + 1, N, kNiveauEcriture);
    m_pclBlocageEcriture->nAddRef();
  } else if (nType == 3) {
    m_pclBlocageExclusif = pNouveau(pclAcces, nCtx, 0, 2 * Z + 1, kNiveauExclusif);
    m_pclBlocageExclusif->nAddRef();
  }
}

int32_t CLocks::nBloqueFichier(CDataAccess* pclAcces, uint32_t nCtx, int32_t nType) {
  const int32_t nAvant = nGetBlocageFichier(nCtx);
  if (nType == 1) return nAvant;
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  const int64_t o = nType == 2 ? Z + B + 1 : 0;
  const int64_t s = nType == 2 ? N : 2 * Z + 1;
  RemplitCle(pclAcces, nCtx, o, s, static_cast<uint8_t>(nType == 2 ? 2 : 3), 1);
  if (bVerifieBlocageFichier(nCtx, o, s, nType)) {
    ChangeFichierSurPlace(pclAcces, nCtx, nType);
    return nAvant;
  }
  // Shared file locks of other processes hold reader bytes of the block.
  m_clCle.m_nNiveau = kNiveauLecture;
  const int32_t nEssaisMax = nEssais() + 1;
  bool bLibre = false;
  for (int32_t n = 0; n < nEssaisMax && !bLibre; ++n) {
    if (n > 0) Pause();
    bLibre = bEssaie(Z + B + 3, N - 2);
  }
  if (!bLibre) Leve(71311, nCtx, 4, B, N, EAGAIN);
  bLibere(Z + B + 3, N - 2);

  if (nType == 2) {
    EtapesW(nCtx);
    CLockDesc* p = pNouveau(pclAcces, nCtx, Z + B + 1, N, kNiveauEcriture);
    p->nAddRef();
    m_pclBlocageEcriture = p;
  } else if (nType == 3) {
    EtapesX(nCtx);
    m_bModification = 0;
    CLockDesc* p = pNouveau(pclAcces, nCtx, 0, 2 * Z + 1, kNiveauExclusif);
    p->nAddRef();
    m_pclBlocageExclusif = p;
  } else if (nType == 6) {
    EtapesX(nCtx);
    m_bModification = 1;
  }
  return nAvant;
}

void CLocks::RejoueEnAttente() {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  while (m_hEnAttente.nGetNombre() != 0 && m_hEnAttente.bEnumere(nPosition, true, &nValeur)) {
    auto* p = reinterpret_cast<CLockDesc*>(nValeur);
    try {
      nBloqueEnregistrement(p->m_pclProprietaire, p->m_nIdContexte, p->m_llOffset, p->m_llTaille, kNiveauAucun,
                            p->nSecondaire());
    } catch (const CXError&) {
      // A pending level that cannot be had now is dropped, as a record lock
      // that failed would be.
    }
    p->vnRelease();
  }
  m_hEnAttente.FinEnumeration();
}

void CLocks::DebloqueFichier(uint32_t nCtx, int32_t nType, uint32_t nDrapeaux) {
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  if (nType == 6) {
    if (m_bModification != 0) {
      LibereExclusif();
      m_bModification = 0;
    }
  } else if (nType == 1) {
    if (m_pclBlocageExclusif != nullptr && m_pclBlocageExclusif->m_nIdContexte == nCtx) {
      if (m_bModification == 0) LibereExclusif();
      LibereDescripteur(m_pclBlocageExclusif);
    } else if (m_pclBlocageEcriture != nullptr && m_pclBlocageEcriture->m_nIdContexte == nCtx) {
      if (m_bModification == 0 && !bLibere(m_llBase + B + 2, 1)) Leve(71312, nCtx, 2, B, N, errno);
      LibereDescripteur(m_pclBlocageEcriture);
    }
  }
  if ((nDrapeaux & kLibereSansRejouer) == 0) RejoueEnAttente();
}

bool CLocks::STSelection::bChoisit(const CLockDesc* p) const {
  return pclAcces != nullptr ? p->m_pclProprietaire == pclAcces : p->m_nIdContexte == nCtx;
}

void CLocks::DebloqueSelection(const STSelection& stChoix, uint32_t nDrapeaux) {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  // Collected first: releasing a level may change the table under a walk.
  CHashTableLocks hChoisis;
  while (m_hVerrou.bEnumere(nPosition, false, &nValeur)) {
    auto* p = reinterpret_cast<CLockDesc*>(nValeur);
    if (stChoix.bChoisit(p)) hChoisis.Stocke(p);
  }
  nPosition = 0;
  while (hChoisis.bEnumere(nPosition, false, &nValeur)) {
    auto* p = reinterpret_cast<CLockDesc*>(nValeur);
    if (CLockDesc* pclRetire = pDebloqueEnregistrement(p->m_nIdContexte, p->m_llOffset, p->m_llTaille, nDrapeaux)) {
      pclRetire->vnRelease();
    }
  }
}

void CLocks::OublieSelection(const STSelection& stChoix) {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  while (m_hVerrou.bEnumere(nPosition, false, &nValeur)) {
    auto* p = reinterpret_cast<CLockDesc*>(nValeur);
    if (!stChoix.bChoisit(p)) continue;
    m_hVerrou.FinEnumeration();
    if (CLockDesc* pclRetire = m_hVerrou.pRetire(*p)) pclRetire->vnRelease();
    nPosition = 0;
  }
  if (m_pclBlocageExclusif != nullptr && stChoix.bChoisit(m_pclBlocageExclusif)) {
    LibereDescripteur(m_pclBlocageExclusif);
  }
  if (m_pclBlocageEcriture != nullptr && stChoix.bChoisit(m_pclBlocageEcriture)) {
    LibereDescripteur(m_pclBlocageEcriture);
  }
}

void CLocks::DebloqueContexte(uint32_t nCtx) {
  const STSelection stChoix{nCtx, nullptr};
  if (m_bModification != 0) {
    OublieSelection(stChoix);
    return;
  }
  DebloqueSelection(stChoix, kLibereTout);
  if (m_pclBlocageExclusif != nullptr && stChoix.bChoisit(m_pclBlocageExclusif)) DebloqueFichier(nCtx, 1, 0);
  if (m_pclBlocageEcriture != nullptr && stChoix.bChoisit(m_pclBlocageEcriture)) DebloqueFichier(nCtx, 1, 0);
}

void CLocks::DebloqueDataAccess(CDataAccess* pclProprietaire, uint32_t nDrapeaux) {
  const STSelection stChoix{0, pclProprietaire};
  if (m_bModification != 0) {
    OublieSelection(stChoix);
    return;
  }
  DebloqueSelection(stChoix, nDrapeaux);
  if (m_pclBlocageExclusif != nullptr && stChoix.bChoisit(m_pclBlocageExclusif)) {
    DebloqueFichier(m_pclBlocageExclusif->m_nIdContexte, 1, nDrapeaux);
  }
  if (m_pclBlocageEcriture != nullptr && stChoix.bChoisit(m_pclBlocageEcriture)) {
    DebloqueFichier(m_pclBlocageEcriture->m_nIdContexte, 1, nDrapeaux);
  }
}

void CLocks::OublieContexte(uint32_t nCtx) { OublieSelection(STSelection{nCtx, nullptr}); }

void CLocks::OublieDataAccess(CDataAccess* pclProprietaire) { OublieSelection(STSelection{0, pclProprietaire}); }

void CLocks::Reinitialise() {
  m_hVerrou.Vide();
  m_mLecteurs.clear();
  LibereDescripteur(m_pclBlocageExclusif);
  LibereDescripteur(m_pclBlocageEcriture);
  m_bModification = 0;
  m_bModificationEnregistrement = 0;
  m_pclDataAccessModification = nullptr;
}

void CLocks::ReprendVerrous(uint32_t nCtx) {
  if (m_bModification != 0) {
    EtapesX(nCtx);
  } else if (m_pclBlocageEcriture != nullptr) {
    EtapesW(m_pclBlocageEcriture->m_nIdContexte);
  } else if (m_pclBlocageExclusif != nullptr) {
    EtapesX(m_pclBlocageExclusif->m_nIdContexte);
  }
  if (m_bModification != 0 && m_pclBlocageEcriture == nullptr && m_pclBlocageExclusif == nullptr) return;
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  while (m_hVerrou.bEnumere(nPosition, false, &nValeur)) {
    auto* p = reinterpret_cast<CLockDesc*>(nValeur);
    m_clCle.CopieChamps(*p);
    const uint8_t n = p->nEffectif();
    if (n == kNiveauEcriture || n == kNiveauExclusif || n == kNiveauLecture) {
      try {
        bPrendNiveau(n, p->m_llOffset, p->m_llTaille);
      } catch (const CXError&) {
        // Results are not checked: a stop ends only this range's attempts.
      }
    }
  }
}

int32_t CLocks::nBloqueFichierPartage(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau) {
  const int64_t Z = m_llBase;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  const CLockDesc clRecherche(nCtx, B, N, 4);
  if (const CLockDesc* p = m_hVerrou.pCherche(clRecherche)) {
    if (p->nPrimaire() > kNiveauAucun) return p->nPrimaire();
  }
  if (nGetBlocageFichier(nCtx) != 0) return kNiveauAucun;
  // Another process's write file lock: its write byte without a reader byte.
  if (bEssaie(Z + B + 2, 1)) {
    bLibere(Z + B + 2, 1);
  } else if (bEssaie(Z + B + 3, 1)) {
    bLibere(Z + B + 3, 1);
    Leve(71310, nCtx, kNiveauLecture, B, N);
  }
  if (!bEssaie(0, 1)) Leve(71310, nCtx, kNiveauLecture, B, N, EAGAIN);
  bLibere(0, 1);
  RemplitCle(pclAcces, nCtx, B, N, static_cast<uint8_t>(nNiveau), 1);
  // Contexts of this process share the reader byte (counted), so two of
  // them may hold the shared lock together.
  if (!bPrendNiveau4(B, N)) Leve(71311, nCtx, kNiveauLecture, B, N, EAGAIN);
  try {
    m_hVerrou.Stocke(pNouveau(pclAcces, nCtx, B, N, static_cast<uint8_t>(nNiveau)));
  } catch (...) {
    LibereNiveau(kNiveauLecture, B, N);
    throw;
  }
  return kNiveauAucun;
}

void CLocks::DebloqueFichierPartage(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau) {
  (void)pclAcces;
  CLockDesc clRecherche(nCtx, m_llPositionZone, m_llTailleZone, 2);
  clRecherche.m_nNiveau = static_cast<uint8_t>(nNiveau);
  if (CLockDesc* p = m_hVerrou.pRetire(clRecherche)) {
    p->vnRelease();
    LibereNiveau(kNiveauLecture, m_llPositionZone, m_llTailleZone);
  }
}

int32_t CLocks::nBloqueModification(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau) {
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  if (!bVerifieBlocageFichier(nCtx, B, N, nNiveau)) {
    nBloqueTemporaire(nCtx, B, N, nNiveau, 0);
    // A count, not a flag: a change (6) may nest inside a read (4).
    ++m_bModificationEnregistrement;
    m_pclDataAccessModification = pclAcces;
    return 1;
  }
  // The context's own write file lock keeps other processes away from the
  // records, not from the counters: the block itself is taken.
  if (m_bModification == 0 && nNiveau == kNiveauModification && nGetBlocageFichier(nCtx) == 2) {
    return bPrendAvecEssais(B, N, nT1()) ? 1 : 0;
  }
  return 0;
}

void CLocks::DebloqueModification(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau) {
  (void)pclAcces;
  const int64_t B = m_llPositionZone;
  const int64_t N = m_llTailleZone;
  if (m_bModificationEnregistrement != 0) {
    nDebloqueTemporaire(nCtx, B, N, nNiveau);
    if (--m_bModificationEnregistrement == 0) m_pclDataAccessModification = nullptr;
    return;
  }
  if (m_bModification == 0 && nNiveau == kNiveauModification && nGetBlocageFichier(nCtx) == 2) bLibere(B, N);
}
