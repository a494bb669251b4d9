#include "base/hash/hash_base.h"

#include <cstdint>
#include <new>

CHashBase::CHashBase(uint32_t nNbSeaux) : m_nNbSeaux(nNbSeaux) {
  // Without its buckets the table stays empty: every add fails.
  if (nNbSeaux != 0) m_pSeaux = new (std::nothrow) stListe[nNbSeaux];
  if (m_pSeaux == nullptr) m_nNbSeaux = 0;
}

CHashBase::~CHashBase() {
  SupprimeTout();
  delete[] m_pSeaux;
}

void CHashBase::Vide(stListe& liste) {
  for (stNoeud* p = liste.pTete; p != nullptr;) {
    stNoeud* pSuivant = p->pSuivant;
    delete p;
    p = pSuivant;
  }
  liste.pTete = liste.pQueue = liste.pCurseur = nullptr;
  liste.nNombre = 0;
  liste.nPositionCurseur = -1;
}

void CHashBase::SupprimeTout() {
  for (uint32_t i = 0; i < m_nNbSeaux; ++i) Vide(m_pSeaux[i]);
  m_nNombre = 0;
}

uint64_t* CHashBase::pAjoute(uint64_t nCle, uint64_t nValeur) {
  if (m_nNbSeaux == 0) return nullptr;
  auto* pNoeud = new (std::nothrow) stNoeud{nullptr, nullptr, nCle, nValeur};
  if (pNoeud == nullptr) return nullptr;
  stListe& liste = *pSeau(nCle);
  // A null cursor inserts at the head.
  stNoeud* pAvant = liste.pCurseur;
  stNoeud* pApres = pAvant != nullptr ? pAvant->pSuivant : liste.pTete;
  pNoeud->pPrecedent = pAvant;
  pNoeud->pSuivant = pApres;
  (pAvant != nullptr ? pAvant->pSuivant : liste.pTete) = pNoeud;
  (pApres != nullptr ? pApres->pPrecedent : liste.pQueue) = pNoeud;
  liste.pCurseur = pNoeud;
  ++liste.nPositionCurseur;
  ++liste.nNombre;
  ++m_nNombre;
  return &pNoeud->nValeur;
}

const CHashBase::stNoeud* CHashBase::pTrouve(const stListe& liste, uint64_t nCle, int32_t* pPosition) const {
  int32_t nPosition = 0;
  for (const stNoeud* p = liste.pTete; p != nullptr; p = p->pSuivant, ++nPosition) {
    if (bEgal(p->nCle, nCle)) {
      *pPosition = nPosition;
      return p;
    }
  }
  return nullptr;
}

bool CHashBase::bChercheConst(uint64_t nCle, uint64_t* pValeur, uint64_t* pCle) const {
  if (m_nNbSeaux == 0) return false;
  int32_t nPosition;
  const stNoeud* p = pTrouve(*pSeau(nCle), nCle, &nPosition);
  if (p == nullptr) return false;
  if (pValeur != nullptr) *pValeur = p->nValeur;
  if (pCle != nullptr) *pCle = p->nCle;
  return true;
}

bool CHashBase::bCherche(uint64_t nCle, uint64_t* pValeur, uint64_t* pCle) {
  if (m_nNbSeaux == 0) return false;
  stListe& liste = *pSeau(nCle);
  int32_t nPosition;
  const stNoeud* p = pTrouve(liste, nCle, &nPosition);
  if (p == nullptr) {
    // The walk ran off the end: the cursor is back before the head.
    liste.pCurseur = nullptr;
    liste.nPositionCurseur = -1;
    return false;
  }
  liste.pCurseur = const_cast<stNoeud*>(p);
  liste.nPositionCurseur = nPosition;
  if (pValeur != nullptr) *pValeur = p->nValeur;
  if (pCle != nullptr) *pCle = p->nCle;
  return true;
}

bool CHashBase::bSupprime(uint64_t nCle) {
  if (!bCherche(nCle, nullptr, nullptr)) return false;
  stListe& liste = *pSeau(nCle);
  stNoeud* p = liste.pCurseur;
  (p->pPrecedent != nullptr ? p->pPrecedent->pSuivant : liste.pTete) = p->pSuivant;
  (p->pSuivant != nullptr ? p->pSuivant->pPrecedent : liste.pQueue) = p->pPrecedent;
  liste.pCurseur = p->pPrecedent;
  --liste.nPositionCurseur;
  --liste.nNombre;
  --m_nNombre;
  delete p;
  return true;
}

namespace {

constexpr uint32_t kGrowthFactor = 3;
constexpr uint32_t kShrinkFactor = 1;
constexpr uint32_t kMinimumBuckets = 43;

bool bEstPremier(uint64_t n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  for (uint64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

uint32_t nPremierDepuis(uint64_t n) {
  while (n < UINT32_MAX && !bEstPremier(n)) ++n;
  return n < UINT32_MAX ? static_cast<uint32_t>(n) : UINT32_MAX;
}

}  // namespace

void CHashBase::Redimensionne(uint32_t n) {
  if (n < 1 || n == m_nNbSeaux) return;
  auto* pNouveaux = new (std::nothrow) stListe[n];
  if (pNouveaux == nullptr) return;
  stListe* pAnciens = m_pSeaux;
  const uint32_t nAnciens = m_nNbSeaux;
  m_pSeaux = pNouveaux;
  m_nNbSeaux = n;
  for (uint32_t i = 0; i < nAnciens; ++i) {
    for (stNoeud* p = pAnciens[i].pTete; p != nullptr;) {
      stNoeud* pSuivant = p->pSuivant;
      stListe& liste = *pSeau(p->nCle);
      p->pSuivant = nullptr;
      p->pPrecedent = liste.pQueue;
      (liste.pQueue != nullptr ? liste.pQueue->pSuivant : liste.pTete) = p;
      liste.pQueue = p;
      ++liste.nNombre;
      p = pSuivant;
    }
  }
  delete[] pAnciens;
}

bool CHashBase::AjouteEtAgrandit(uint64_t nCle, uint64_t nValeur) {
  if (m_nNbSeaux == 0) Redimensionne(kMinimumBuckets);
  if (static_cast<uint64_t>(m_nNombre) >= static_cast<uint64_t>(kGrowthFactor) * m_nNbSeaux) {
    Redimensionne(nPremierDepuis(2 * static_cast<uint64_t>(m_nNbSeaux)));
  }
  return pAjoute(nCle, nValeur) != nullptr;
}

bool CHashBase::bSupprimeEtReduit(uint64_t nCle) {
  if (!bSupprime(nCle)) return false;
  if (m_nNombre < kShrinkFactor * m_nNbSeaux && m_nNbSeaux > kMinimumBuckets) {
    const uint32_t n = nPremierDepuis(m_nNbSeaux / 2);
    Redimensionne(n <= kMinimumBuckets ? kMinimumBuckets : n);
  }
  return true;
}

uint64_t CHashBase::pExtraitSuivant(uint32_t* pnSeau, uint64_t* pCle) {
  uint32_t i = *pnSeau;
  while (i < m_nNbSeaux && m_pSeaux[i].pTete == nullptr) ++i;
  *pnSeau = i;
  if (i >= m_nNbSeaux) return 0;
  stListe& liste = m_pSeaux[i];
  stNoeud* p = liste.pTete;
  liste.pTete = p->pSuivant;
  (liste.pTete != nullptr ? liste.pTete->pPrecedent : liste.pQueue) = nullptr;
  liste.pCurseur = nullptr;
  liste.nPositionCurseur = -1;
  --liste.nNombre;
  --m_nNombre;
  const uint64_t nValeur = p->nValeur;
  if (pCle != nullptr) *pCle = p->nCle;
  delete p;
  return nValeur;
}
