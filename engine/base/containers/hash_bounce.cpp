#include "engine/base/containers/hash_bounce.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/hash/hash_tailles.h"
#include "engine/base/containers/engine_alloc.h"

namespace {

uint32_t nCapaciteDe(int32_t nIndice) { return kTaillesHachage[nIndice] / 2; }

uint32_t* pAlloueSeaux(uint32_t nSeaux) {
  return static_cast<uint32_t*>(pAlloueOuException(nTailleTableauOuException(sizeof(uint32_t), nSeaux)));
}

}  // namespace

CHashTableBounce::CHashTableBounce(uint32_t nTailleInitiale) {
  if (nTailleInitiale != 0) Initialise(nTailleInitiale, false);
}

CHashTableBounce::~CHashTableBounce() {
  std::free(m_pEntrees);
  std::free(m_pSeaux);
}

void CHashTableBounce::SetFonctionCompare(PFNCOMPARE pfn) { m_pfnCompare = pfn; }
void CHashTableBounce::SetFonctionHachage(PFNHACHAGE pfn) { m_pfnHachage = pfn; }
uint32_t CHashTableBounce::nGetNombre() const { return m_nNombre; }
CHashTableBounce::PFNCOMPARE CHashTableBounce::pGetFonctionCompare() const { return m_pfnCompare; }
CHashTableBounce::PFNHACHAGE CHashTableBounce::pGetFonctionHachage() const { return m_pfnHachage; }

void CHashTableBounce::ChaineLibres(uint32_t nDebut, uint32_t nFin) {
  for (uint32_t i = nDebut; i < nFin; ++i) {
    m_pEntrees[i].nPrecedent = -1;
    m_pEntrees[i].nSuivant = i + 1 < nFin ? i + 2 : 0;
  }
}

void CHashTableBounce::Initialise(uint32_t nAttendus, bool bLibereAvant) {
  if (bLibereAvant) m_nIndiceTaille = -1;
  if (nAttendus == 0) {
    std::free(m_pEntrees);
    std::free(m_pSeaux);
    m_pEntrees = nullptr;
    m_pSeaux = nullptr;
    m_nCapacite = m_nTeteLibre = m_nNombreSeaux = m_nNombre = 0;
    m_nIndiceTaille = -1;
    return;
  }
  int32_t nIndice = m_nIndiceTaille < 0 ? 0 : m_nIndiceTaille;
  while (nIndice < kIndiceTailleMax && nCapaciteDe(nIndice) < nAttendus) ++nIndice;

  const uint32_t nCapacite = nCapaciteDe(nIndice);
  auto* pEntrees =
      static_cast<STEntree*>(pAlloueOuException(nTailleTableauOuException(sizeof(STEntree), nCapacite)));
  uint32_t* pSeaux;
  try {
    pSeaux = pAlloueSeaux(kTaillesHachage[nIndice]);
  } catch (...) {
    std::free(pEntrees);
    throw;
  }
  std::free(m_pEntrees);
  std::free(m_pSeaux);
  m_pEntrees = pEntrees;
  m_pSeaux = pSeaux;
  std::memset(m_pSeaux, 0, sizeof(uint32_t) * kTaillesHachage[nIndice]);
  m_nIndiceTaille = nIndice;
  m_nCapacite = nCapacite;
  m_nNombreSeaux = kTaillesHachage[nIndice];
  m_nNombre = 0;
  ChaineLibres(0, nCapacite);
  m_nTeteLibre = 1;
}

void CHashTableBounce::Reinitialise(uint32_t nAttendus) {
  if (m_nNombre == 0) return;
  Initialise(nAttendus != 0 ? nAttendus : 7, true);
}

void CHashTableBounce::Relie(uint32_t nPlace) {
  STEntree& e = m_pEntrees[nPlace - 1];
  uint32_t& nTete = m_pSeaux[m_pfnHachage(e.nCle) % m_nNombreSeaux];
  e.nPrecedent = 0;
  e.nSuivant = nTete;
  if (nTete != 0) m_pEntrees[nTete - 1].nPrecedent = static_cast<int32_t>(nPlace);
  nTete = nPlace;
}

void CHashTableBounce::Delie(uint32_t nPlace) {
  STEntree& e = m_pEntrees[nPlace - 1];
  if (e.nPrecedent == 0)
    m_pSeaux[m_pfnHachage(e.nCle) % m_nNombreSeaux] = e.nSuivant;
  else
    m_pEntrees[e.nPrecedent - 1].nSuivant = e.nSuivant;
  if (e.nSuivant != 0) m_pEntrees[e.nSuivant - 1].nPrecedent = e.nPrecedent;
  e.nPrecedent = -1;
  e.nSuivant = m_nTeteLibre;
  m_nTeteLibre = nPlace;
  --m_nNombre;
}

void CHashTableBounce::Ajoute(uint64_t nCle, uint64_t nValeur) {
  assert(m_pfnHachage != nullptr);
  if (m_nTeteLibre == 0 && !bAgrandit()) throw std::bad_alloc();
  const uint32_t nPlace = m_nTeteLibre;
  STEntree& e = m_pEntrees[nPlace - 1];
  m_nTeteLibre = e.nSuivant;
  e.nCle = nCle;
  e.nValeur = nValeur;
  Relie(nPlace);
  ++m_nNombre;
}

bool CHashTableBounce::bChercheEntree(uint64_t nCle, uint32_t* pnPlace) const {
  if (m_nNombre == 0) return false;
  for (uint32_t n = m_pSeaux[m_pfnHachage(nCle) % m_nNombreSeaux]; n != 0; n = m_pEntrees[n - 1].nSuivant) {
    if (m_pfnCompare(m_pEntrees[n - 1].nCle, nCle) == 0) {
      if (pnPlace != nullptr) *pnPlace = n;
      return true;
    }
  }
  return false;
}

bool CHashTableBounce::bCherche(uint64_t nCle, uint64_t* pnValeur, uint64_t* pnCle) const {
  uint32_t nPlace;
  if (!bChercheEntree(nCle, &nPlace)) return false;
  if (pnValeur != nullptr) *pnValeur = m_pEntrees[nPlace - 1].nValeur;
  if (pnCle != nullptr) *pnCle = m_pEntrees[nPlace - 1].nCle;
  return true;
}

bool CHashTableBounce::bSupprime(uint64_t nCle, uint64_t* pnValeur, uint64_t* pnCle) {
  uint32_t nPlace;
  if (!bChercheEntree(nCle, &nPlace)) return false;
  if (pnValeur != nullptr) *pnValeur = m_pEntrees[nPlace - 1].nValeur;
  if (pnCle != nullptr) *pnCle = m_pEntrees[nPlace - 1].nCle;
  Delie(nPlace);
  if (m_nParcours.load() == 0 && m_nIndiceTaille > 0 && m_nNombre < kTaillesHachage[m_nIndiceTaille - 1] / 4) bReduit();
  return true;
}

bool CHashTableBounce::bEnumere(uint32_t& nPosition, bool bSupprimeCourante, uint64_t* pnValeur, uint64_t* pnCle) {
  if (nPosition == 0) ++m_nParcours;
  for (uint32_t i = nPosition; i < m_nCapacite; ++i) {
    if (m_pEntrees[i].nPrecedent == -1) continue;
    if (pnValeur != nullptr) *pnValeur = m_pEntrees[i].nValeur;
    if (pnCle != nullptr) *pnCle = m_pEntrees[i].nCle;
    nPosition = i + 1;
    // The walk counter keeps the table from shrinking, so places stay put.
    if (bSupprimeCourante) Delie(i + 1);
    return true;
  }
  nPosition = 0;
  FinEnumeration();
  return false;
}

void CHashTableBounce::FinEnumeration() {
  uint32_t n = m_nParcours.load();
  while (n != 0 && !m_nParcours.compare_exchange_weak(n, n - 1)) {
  }
}

bool CHashTableBounce::bAgrandit() {
  if (m_nIndiceTaille >= kIndiceTailleMax) return false;
  const int32_t nIndice = m_nIndiceTaille + 1;
  const uint32_t nCapacite = nCapaciteDe(nIndice);
  // The new buckets first: once the entries are reallocated nothing else can fail.
  uint32_t* pSeaux = pAlloueSeaux(kTaillesHachage[nIndice]);
  try {
    m_pEntrees = static_cast<STEntree*>(
        pRealloueOuException(m_pEntrees, nTailleTableauOuException(sizeof(STEntree), nCapacite)));
  } catch (...) {
    std::free(pSeaux);
    throw;
  }
  ChaineLibres(m_nCapacite, nCapacite);
  m_pEntrees[nCapacite - 1].nSuivant = m_nTeteLibre;
  m_nTeteLibre = m_nCapacite + 1;
  m_nCapacite = nCapacite;
  InstalleSeaux(pSeaux, nIndice);
  return true;
}

void CHashTableBounce::InstalleSeaux(uint32_t* pSeaux, int32_t nIndice) {
  std::free(m_pSeaux);
  m_pSeaux = pSeaux;
  m_nNombreSeaux = kTaillesHachage[nIndice];
  m_nIndiceTaille = nIndice;
  vnRecalculeHachage();
}

bool CHashTableBounce::bReduit() {
  // The smallest size whose capacity exceeds the count.
  int32_t nIndice = 0;
  while (nIndice < m_nIndiceTaille && nCapaciteDe(nIndice) <= m_nNombre) ++nIndice;
  if (nIndice >= m_nIndiceTaille) return false;
  // Shrinking is an optimisation: without memory for the buckets it is skipped.
  auto* pSeaux = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * kTaillesHachage[nIndice]));
  if (pSeaux == nullptr) return false;
  const uint32_t nCapacite = nCapaciteDe(nIndice);
  CompacteEntrees(nCapacite);
  // A smaller block that cannot be had leaves the larger one, which still serves.
  if (void* p = std::realloc(m_pEntrees, sizeof(STEntree) * nCapacite)) m_pEntrees = static_cast<STEntree*>(p);
  m_nCapacite = nCapacite;
  InstalleSeaux(pSeaux, nIndice);
  return true;
}

void CHashTableBounce::CompacteEntrees(uint32_t n) {
  uint32_t nLibre = 0;
  for (uint32_t nHaut = m_nCapacite; nHaut-- > n;) {
    if (m_pEntrees[nHaut].nPrecedent == -1) continue;
    while (nLibre < n && m_pEntrees[nLibre].nPrecedent != -1) ++nLibre;
    if (nLibre >= n) break;  // more used entries than places: the caller's error
    m_pEntrees[nLibre] = m_pEntrees[nHaut];
    m_pEntrees[nHaut].nPrecedent = -1;
    ++nLibre;
  }
  // Free places below n, the highest one at the head.
  m_nTeteLibre = 0;
  for (uint32_t i = 0; i < n && i < m_nCapacite; ++i) {
    if (m_pEntrees[i].nPrecedent != -1) continue;
    m_pEntrees[i].nSuivant = m_nTeteLibre;
    m_nTeteLibre = i + 1;
  }
}

uint32_t CHashTableBounce::vnRecalculeHachage() {
  if (m_pSeaux == nullptr) return m_nNombre;
  std::memset(m_pSeaux, 0, sizeof(uint32_t) * m_nNombreSeaux);
  for (uint32_t i = 0; i < m_nCapacite; ++i)
    if (m_pEntrees[i].nPrecedent != -1) Relie(i + 1);
  return m_nNombre;
}

bool CHashTableBounce::bLitValeurIndice(uint32_t nIndice, uint64_t nValeur, uint64_t* pnAncienne) {
  if (nIndice == 0 || nIndice > m_nCapacite) return false;
  if (pnAncienne != nullptr) *pnAncienne = m_pEntrees[nIndice - 1].nValeur;
  m_pEntrees[nIndice - 1].nValeur = nValeur;
  return true;
}

bool CHashTableBounce::bLitCleIndice(uint32_t nIndice, uint64_t nCle, uint64_t* pnAncienne) {
  if (nIndice == 0 || nIndice > m_nCapacite) return false;
  if (pnAncienne != nullptr) *pnAncienne = m_pEntrees[nIndice - 1].nCle;
  m_pEntrees[nIndice - 1].nCle = nCle;
  return true;
}
