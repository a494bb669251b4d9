#include "engine/files/page_cache.h"

#include <atomic>

#include "engine/base/containers/hash_bounce.h"

namespace {

const CZVBlockKey* pCle(uint64_t n) { return reinterpret_cast<const CZVBlockKey*>(n); }

int nCompareCles(uint64_t a, uint64_t b) {
  const CZVBlockKey* p = pCle(a);
  const CZVBlockKey* q = pCle(b);
  return p->m_pclFichier == q->m_pclFichier && p->m_llPosition == q->m_llPosition ? 0 : 1;
}

uint32_t nReplie(uint64_t h) { return static_cast<uint32_t>((h >> 32) ^ h); }

// Index pages: the position divided by 2,048 spreads consecutive pages of one
// file over the table.
uint32_t nHacheIndex(uint64_t n) {
  const CZVBlockKey* p = pCle(n);
  return nReplie((static_cast<uint64_t>(p->m_llPosition) >> 11) + 8 * reinterpret_cast<uint64_t>(p->m_pclFichier));
}

uint32_t nHacheDonnees(uint64_t n) {
  const CZVBlockKey* p = pCle(n);
  return nReplie(24 * static_cast<uint64_t>(p->m_llPosition) + reinterpret_cast<uint64_t>(p->m_pclFichier));
}

// 2 and the odd numbers below 9 count as prime; other even numbers do not.
bool bPremier(uint32_t n) {
  if (n == 2) return true;
  if (n % 2 == 0) return false;
  if (n < 9) return true;
  for (uint32_t d = 3; static_cast<uint64_t>(d) * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

uint64_t nCle(const CZVBlockKey* p) { return reinterpret_cast<uint64_t>(p); }

}  // namespace

uint32_t CZVCacheZone::nTailleTable(uint64_t nCapacite, uint32_t nTailleMoyenne) {
  uint32_t n = static_cast<uint32_t>(nCapacite / (nTailleMoyenne == 0 ? 1 : nTailleMoyenne) / 3);
  while (!bPremier(n)) ++n;
  return n;
}

CZVCacheZone::CZVCacheZone(uint64_t nCapacite, uint32_t nTailleMoyenne, int32_t nType)
    : m_nTailleMoyenne(nTailleMoyenne), m_nType(nType), m_nCapacite(nCapacite) {
  Initialise();
}

CZVCacheZone::~CZVCacheZone() { VideTable(); }

void CZVCacheZone::VideTable() {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  if (m_pTable != nullptr) {
    uint32_t nPosition = 0;
    uint64_t nValeur = 0;
    while (m_pTable->bEnumere(nPosition, true, &nValeur)) reinterpret_cast<CZVBlock*>(nValeur)->vnRelease();
  }
  m_pTable.reset();
  m_pclPlusRecent = m_pclPlusAncien = nullptr;
  m_nUtilise = 0;
}

void CZVCacheZone::Initialise() {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  VideTable();
  if (m_nCapacite == 0) return;
  uint32_t (*pfnHache)(uint64_t) = nullptr;
  if (m_nType == 0) {
    pfnHache = nHacheIndex;
  } else if (m_nType == 1 || m_nType == 2 || m_nType == 4 || m_nType == 5) {
    pfnHache = nHacheDonnees;
  } else {
    return;
  }
  m_pTable = std::make_unique<CHashTableBounce>(nTailleTable(m_nCapacite, m_nTailleMoyenne));
  m_pTable->SetFonctionCompare(nCompareCles);
  m_pTable->SetFonctionHachage(pfnHache);
}

void CZVCacheZone::SetCapacite(uint64_t nCapacite) {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  m_nCapacite = nCapacite;
}

uint64_t CZVCacheZone::nGetOctetsUtilises() const {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  return m_nUtilise;
}

uint32_t CZVCacheZone::nGetNbBlocs() const {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  return m_pTable != nullptr ? m_pTable->nGetNombre() : 0;
}

void CZVCacheZone::InsereRecent(CZVBlock* p) {
  p->m_pclPlusAncien = m_pclPlusRecent;
  p->m_pclPlusRecent = nullptr;
  if (m_pclPlusRecent != nullptr) m_pclPlusRecent->m_pclPlusRecent = p;
  m_pclPlusRecent = p;
  if (m_pclPlusAncien == nullptr) m_pclPlusAncien = p;
}

void CZVCacheZone::Delie(CZVBlock* p) {
  if (p->m_pclPlusRecent != nullptr) {
    p->m_pclPlusRecent->m_pclPlusAncien = p->m_pclPlusAncien;
  } else {
    m_pclPlusRecent = p->m_pclPlusAncien;
  }
  if (p->m_pclPlusAncien != nullptr) {
    p->m_pclPlusAncien->m_pclPlusRecent = p->m_pclPlusRecent;
  } else {
    m_pclPlusAncien = p->m_pclPlusRecent;
  }
  p->m_pclPlusRecent = p->m_pclPlusAncien = nullptr;
}

bool CZVCacheZone::bEjecteBloc() {
  for (CZVBlock* p = m_pclPlusAncien; p != nullptr; p = p->m_pclPlusRecent) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (p->nGetRef() != 1) continue;
    if (p->m_bModifie != 0) p->vEcrit();
    m_nUtilise -= p->vnGetTaille();
    Delie(p);
    m_pTable->bSupprime(nCle(p));
    p->vnRelease();
    return true;
  }
  return false;
}

bool CZVCacheZone::bFaitPlace(uint32_t nTaille) {
  m_nUtilise += nTaille;
  while (m_nUtilise > m_nCapacite) {
    if (!bEjecteBloc()) {
      m_nUtilise -= nTaille;
      return false;
    }
  }
  return true;
}

void CZVCacheZone::Garde(CZVBlock* p) {
  const uint32_t nTaille = p->vnGetTaille();
  if (nTaille >= kTailleMaxBloc || !bFaitPlace(nTaille)) return;
  InsereRecent(p);
  m_pTable->Ajoute(nCle(p), nCle(p));
  p->nAddRef();
}

void CZVCacheZone::LitBloc(CZVCacheAccess& clProprietaire, CKQFile* pclFichier, int64_t llPosition,
                           CZVBlock** ppclBloc, uint64_t nArgument) {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  *ppclBloc = nullptr;
  CZVBlock* p = nullptr;
  uint64_t nValeur = 0;
  const CZVBlockKey cle(pclFichier, llPosition);
  if (m_pTable != nullptr && m_pTable->bCherche(nCle(&cle), &nValeur)) {
    p = reinterpret_cast<CZVBlock*>(nValeur);
    // A hit does not make the block newer: only handing it back does.
    if (p->vbARelire()) p->vLit(llPosition);
  } else {
    p = clProprietaire.vpCreeBloc(nArgument);
    p->m_pclFichier = pclFichier;
    p->m_llPosition = llPosition;
    try {
      p->vLit(llPosition);
    } catch (...) {
      p->nAddRef();
      p->vnRelease();
      throw;
    }
    if (m_pTable != nullptr) Garde(p);
  }
  p->nAddRef();
  *ppclBloc = p;
}

void CZVCacheZone::RemetBloc(CZVBlock* p) {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  if (p->m_bModifie != 0) p->vEcrit();
  if (m_pTable == nullptr) return;
  uint64_t nValeur = 0;
  if (m_pTable->bCherche(nCle(p), &nValeur)) {
    CZVBlock* pclCache = reinterpret_cast<CZVBlock*>(nValeur);
    if (pclCache == p) {
      Delie(p);
      InsereRecent(p);
      return;
    }
    // Another object under the same key: the one handed back replaces it.
    m_nUtilise -= pclCache->vnGetTaille();
    Delie(pclCache);
    m_pTable->bSupprime(nCle(pclCache));
    pclCache->vnRelease();
  }
  Garde(p);
}

void CZVCacheZone::LibereBlocsFichier(const CKQFile* pclFichier) {
  std::lock_guard<std::recursive_mutex> verrou(m_mutex);
  if (m_pTable == nullptr) return;
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  // Entries stay in place while a walk runs, so removing them as they are
  // met is safe.
  while (m_pTable->bEnumere(nPosition, false, &nValeur)) {
    CZVBlock* p = reinterpret_cast<CZVBlock*>(nValeur);
    if (p->m_pclFichier != pclFichier) continue;
    m_nUtilise -= p->vnGetTaille();
    Delie(p);
    m_pTable->bSupprime(nCle(p));
    p->vnRelease();
  }
}

CZVCache::CZVCache(uint64_t nTailleTotale, uint32_t nPourcentage, uint32_t nTailleMoyenne)
    : m_zone(nTailleTotale / 100 * nPourcentage, nTailleMoyenne, 0) {}

namespace {
std::atomic<CZVCache*> gpclCacheKQ{nullptr};
}

CZVCache* pclGetCacheKQ() { return gpclCacheKQ.load(std::memory_order_acquire); }

void CreeCacheKQ(uint64_t nTailleTotale) {
  if (pclGetCacheKQ() == nullptr) gpclCacheKQ.store(new CZVCache(nTailleTotale, 100, kTailleMoyenneBlocKQ));
}

void DetruitCacheKQ() { delete gpclCacheKQ.exchange(nullptr); }
