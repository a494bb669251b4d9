#include "engine/base/containers/containers.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/containers/engine_alloc.h"

void STTableauBrut::Initialise(size_t nTaille, uint32_t n) {
  pDonnees = nullptr;
  nNombre = 0;
  nCapacite = 0;
  if (n == 0) return;
  pDonnees = pAlloueOuException(nTailleTableauOuException(nTaille, n));
  nNombre = nCapacite = n;
}

void STTableauBrut::Redimensionne(size_t nTaille, uint32_t n, bool bRemplitZero) {
  if (n == nNombre) return;
  if (n == 0) {
    Libere();
    return;
  }
  if (n > nCapacite) {
    uint64_t nNouvelle = static_cast<uint64_t>(nCapacite) + nCapacite / 2;
    if (nNouvelle < n) nNouvelle = n;
    if (nNouvelle > UINT32_MAX) nNouvelle = UINT32_MAX;
    pDonnees = pRealloueOuException(pDonnees, nTailleTableauOuException(nTaille, nNouvelle));
    nCapacite = static_cast<uint32_t>(nNouvelle);
  } else if (n < nNombre) {
    pDonnees = pRealloueOuException(pDonnees, nTaille * n);
    nCapacite = n;
  }
  if (bRemplitZero && n > nNombre)
    std::memset(static_cast<char*>(pDonnees) + nTaille * nNombre, 0, nTaille * (n - nNombre));
  nNombre = n;
}

void STTableauBrut::Libere() {
  std::free(pDonnees);
  pDonnees = nullptr;
  nNombre = 0;
  nCapacite = 0;
}

void STTableauBrut::Supprime(size_t nTaille, uint32_t nIndice) {
  assert(nIndice < nNombre);
  if (nNombre == 1) {
    Libere();
    return;
  }
  char* p = static_cast<char*>(pDonnees) + nTaille * nIndice;
  std::memmove(p, p + nTaille, nTaille * (nNombre - nIndice - 1));
  --nNombre;
}

namespace {

// Elements start on a 16-byte boundary, like those of a malloc block.
constexpr size_t kEnteteBloc = (sizeof(STFileNoeuds::STBloc) + 15) & ~size_t{15};
constexpr size_t kOctetsPremierBloc = 512;
constexpr size_t kOctetsBlocMax = 64 * 1024;

char* pElements(STFileNoeuds::STBloc* pBloc) { return reinterpret_cast<char*>(pBloc) + kEnteteBloc; }

uint32_t nElementsPour(size_t nOctets, size_t nTaille) {
  const size_t n = nTaille == 0 ? nOctets : nOctets / nTaille;
  return static_cast<uint32_t>(n < 1 ? 1 : n);
}

}  // namespace

void* STFileNoeuds::pEnfile(const void* pElement) {
  const size_t nTaille = static_cast<size_t>(nTailleElement);
  if (pQueue == nullptr || pQueue->nFin == pQueue->nCapacite) {
    uint32_t nCapacite = nElementsPour(kOctetsPremierBloc, nTaille);
    if (pQueue != nullptr) {
      const uint32_t nMax = nElementsPour(kOctetsBlocMax, nTaille);
      const uint32_t nPrecedente = pQueue->nCapacite;
      nCapacite = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{nPrecedente} * 2, std::max(nMax, nPrecedente)));
    }
    const size_t nOctets = nTailleTableauOuException(nTaille, nCapacite);
    if (nOctets > SIZE_MAX - kEnteteBloc) throw std::bad_alloc();
    auto* pBloc = static_cast<STBloc*>(pAlloueOuException(kEnteteBloc + nOctets));
    *pBloc = {nullptr, 0, 0, nCapacite};
    if (pQueue == nullptr)
      pTete = pBloc;
    else
      pQueue->pSuivant = pBloc;
    pQueue = pBloc;
  }
  std::memcpy(pElements(pQueue) + nTaille * pQueue->nFin++, pElement, nTaille);
  ++nNombre;
  return pElements(pTete) + nTaille * pTete->nDebut;
}

bool STFileNoeuds::bDefile(void* pDestination) {
  if (nNombre == 0) return false;
  const size_t nTaille = static_cast<size_t>(nTailleElement);
  std::memcpy(pDestination, pElements(pTete) + nTaille * pTete->nDebut++, nTaille);
  --nNombre;
  if (pTete->nDebut == pTete->nFin) {
    if (pTete == pQueue) {
      // The last block stays for the next elements: a queue that is filled
      // and drained in turn does not allocate each time.
      pTete->nDebut = pTete->nFin = 0;
    } else {
      STBloc* pSuivant = pTete->pSuivant;
      std::free(pTete);
      pTete = pSuivant;
    }
  }
  return true;
}

void STFileNoeuds::LibereFile() {
  while (pTete != nullptr) {
    STBloc* pSuivant = pTete->pSuivant;
    std::free(pTete);
    pTete = pSuivant;
  }
  pQueue = nullptr;
  nNombre = 0;
}
