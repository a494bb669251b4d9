#include "archive/outils/fichiers_cache.h"

#include <cstring>
#include <new>

namespace zip {

CDiskFileCache::CDiskFileCache(uint32_t nCapacite)
    : m_nCapacite(nCapacite), m_pBloc(new (std::nothrow) uint8_t[nCapacite]) {
  if (m_pBloc == nullptr) m_nCapacite = 0;
}

CDiskFileCache::~CDiskFileCache() {
  if (m_bEmprunte) OublieDescripteur();
}

bool CDiskFileCache::bRecale() {
  if (!m_bDecale) return true;
  if (!::CDiskFile::vbPositionne(m_llPosition, kOrigineDebut)) return false;
  m_bDecale = false;
  return true;
}

bool CDiskFileCache::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  const int64_t llPosition = m_llPosition;
  if (nOctets == 0 || m_fenetre.bContient(llPosition, nOctets)) {
    if (nOctets != 0) std::memcpy(pTampon, m_pBloc.get() + (llPosition - m_fenetre.llDebut), nOctets);
    m_llPosition += nOctets;
    m_bDecale = m_bDecale || nOctets != 0;
    if (pnLus != nullptr) *pnLus = nOctets;
    return true;
  }
  if (nOctets >= m_nCapacite) return bRecale() && ::CDiskFile::vbLit(pTampon, nOctets, pnLus);

  int64_t llDebut = llPosition;
  if (!m_bAvant) {
    llDebut = llPosition + nOctets - m_nCapacite;
    if (llDebut < 0) llDebut = 0;
  }
  // The window is invalid while it is being refilled: a failure leaves it
  // empty, and the object where the caller left it.
  m_fenetre.Vide();
  uint32_t nLus = 0;
  if (!::CDiskFile::vbPositionne(llDebut, kOrigineDebut) || !::CDiskFile::vbLit(m_pBloc.get(), m_nCapacite, &nLus)) {
    m_llPosition = llPosition;
    m_bDecale = true;
    return false;
  }
  m_fenetre.llDebut = llDebut;
  m_fenetre.nLongueur = nLus;
  const uint32_t nDisponibles = m_fenetre.nDisponibles(llPosition);
  const uint32_t nCopie = nOctets < nDisponibles ? nOctets : nDisponibles;
  if (nCopie != 0) std::memcpy(pTampon, m_pBloc.get() + (llPosition - llDebut), nCopie);
  // The position follows the bytes delivered, never the bytes only cached.
  m_llPosition = llPosition + nCopie;
  m_bDecale = true;
  if (pnLus != nullptr) *pnLus = nCopie;
  if (pnLus != nullptr || nCopie == nOctets) return true;
  // An exact read the file cannot fill: the disk file's own read at the
  // requested position fails the same way, with its diagnosis.
  if (!::CDiskFile::vbPositionne(llPosition, kOrigineDebut)) return false;
  m_bDecale = false;
  return ::CDiskFile::vbLit(pTampon, nOctets, nullptr);
}

bool CDiskFileCache::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  // A negative offset is refused by the system, with its diagnosis.
  if (llOffset < 0) return ::CDiskFile::vbLitA(llOffset, pTampon, nOctets, pnLus);
  if (llOffset != m_llPosition) {
    m_llPosition = llOffset;
    m_bDecale = true;
  }
  return vbLit(pTampon, nOctets, pnLus);
}

bool CDiskFileCache::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (!bRecale()) {
    if (pnEcrits != nullptr) *pnEcrits = 0;
    return false;
  }
  const int64_t llDebut = m_llPosition;
  if (!::CDiskFile::vbEcrit(pDonnees, nOctets, pnEcrits)) {
    // Part of the bytes may have reached the file: the window cannot tell.
    m_fenetre.Vide();
    return false;
  }
  m_fenetre.Recouvre(m_pBloc.get(), llDebut, pDonnees, nOctets);
  return true;
}

bool CDiskFileCache::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  // Relative to the object's position: the descriptor's may lag behind.
  if (nOrigine == kOrigineCourant) {
    nOrigine = kOrigineDebut;
    llOffset += m_llPosition;
  }
  if (!::CDiskFile::vbPositionne(llOffset, nOrigine)) return false;
  m_bDecale = false;
  return true;
}

bool CDiskFileCache::vbSetTaille(int64_t llValeur, int32_t nMode) {
  m_bDecale = false;
  if (!::CDiskFile::vbSetTaille(llValeur, nMode)) {
    // The size may have changed before the failure.
    m_fenetre.Vide();
    return false;
  }
  m_fenetre.Coupe(m_llPosition);
  return true;
}

void CDiskFileCache::vFerme() {
  ::CDiskFile::vFerme();
  m_fenetre.Vide();
  m_bDecale = false;
}

bool CDiskFileCache::PrendDescripteur(::CDiskFile& clFichier) {
  if (m_bEmprunte) {
    OublieDescripteur();
  } else {
    vFerme();
  }
  m_fenetre.Vide();
  m_bDecale = false;
  m_bEmprunte = !vbEstOuvert();
  if (m_bEmprunte) EmprunteDescripteur(clFichier);
  return m_bEmprunte;
}

bool CDiskFileCache::RendDescripteur(::CDiskFile& clFichier) {
  const bool b = !clFichier.vbEstOuvert() || clFichier.vbPositionne(m_llPosition, kOrigineDebut);
  OublieDescripteur();
  m_bEmprunte = false;
  m_fenetre.Vide();
  m_bDecale = false;
  return b;
}

CDiskFileCacheWrite::~CDiskFileCacheWrite() {
  if (!m_bEmprunte) return;
  bVide();
  OublieDescripteur();
}

bool CDiskFileCacheWrite::PrendDescripteur(::CDiskFile& clFichier) {
  if (m_bEmprunte) {
    bTransmetFichier(*this, nullptr);
  } else {
    vFerme();
  }
  // A file of its own that could not be written out stays open with its
  // bytes: they must not go to another file.
  m_bEmprunte = !vbEstOuvert();
  if (m_bEmprunte) EmprunteDescripteur(clFichier);
  return m_bEmprunte;
}

bool bTransmetFichier(CDiskFileCacheWrite& clFichier, IXStream* pclAutre) {
  bool b = clFichier.bVide();
  if (b && pclAutre != nullptr && pclAutre->vbEstOuvert()) {
    b = pclAutre->vbPositionne(clFichier.vllGetPosition(), kOrigineDebut);
  }
  clFichier.OublieDescripteur();
  // Bytes that could not be written belong to that file only.
  clFichier.OublieEnAttente();
  clFichier.m_bEmprunte = false;
  return b;
}

}  // namespace zip
