#include "engine/base/io/disk_file_cache.h"

#include <cstdlib>
#include <cstring>

#include "base/error/xerror.h"
#include "engine/base/containers/engine_alloc.h"
#include "engine/base/errors/erreur_fichier.h"

namespace {
constexpr uint32_t kMessageLecture = 28003;
}  // namespace

CDiskFileCache::CDiskFileCache(uint32_t nCapacite)
    : m_nCapacite(nCapacite), m_pBloc(static_cast<uint8_t*>(pAlloueOuException(nCapacite))) {}

CDiskFileCache::~CDiskFileCache() { std::free(m_pBloc); }

void CDiskFileCache::Recale() {
  if (!m_bDecale) return;
  moteur::CDiskFile::vbPositionne(m_llPosition, kOrigineDebut);
  m_bDecale = false;
}

bool CDiskFileCache::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  if (nOctets == 0) {
    if (pnLus != nullptr) *pnLus = 0;
    return true;
  }
  const int64_t llPosition = m_llPosition;
  if (m_fenetre.bContient(llPosition, nOctets)) {
    if (nOctets > 0) std::memcpy(pTampon, m_pBloc + (llPosition - m_fenetre.llDebut), nOctets);
    m_llPosition += nOctets;
    m_bDecale = true;
    if (pnLus != nullptr) *pnLus = nOctets;
    return true;
  }
  if (nOctets >= m_nCapacite) {
    Recale();
    return moteur::CDiskFile::vbLit(pTampon, nOctets, pnLus);
  }
  int64_t llDebut = llPosition;
  if (!m_bAvant) {
    llDebut = llPosition + nOctets - m_nCapacite;
    if (llDebut < 0) llDebut = 0;
  }
  // The window is invalid while it is being refilled: a failure leaves it empty.
  m_fenetre.Vide();
  moteur::CDiskFile::vbPositionne(llDebut, kOrigineDebut);
  uint32_t nLus = 0;
  moteur::CDiskFile::vbLit(m_pBloc, m_nCapacite, &nLus);
  m_fenetre.llDebut = llDebut;
  m_fenetre.nLongueur = nLus;
  const uint32_t nDisponibles = m_fenetre.nDisponibles(llPosition);
  const uint32_t nCopie = nOctets < nDisponibles ? nOctets : nDisponibles;
  if (nCopie != 0) std::memcpy(pTampon, m_pBloc + (llPosition - llDebut), nCopie);
  // The position follows the bytes delivered, never the bytes only cached.
  m_llPosition = llPosition + nCopie;
  m_bDecale = true;
  if (pnLus != nullptr) *pnLus = nCopie;
  if (pnLus != nullptr || nCopie == nOctets) return true;
  // An exact read that the file cannot fill is an error, as for the disk file.
  PrepareErreurFichier(*m_pclErreur, 0);
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-bExact=<%d>##", 1);
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-A lire=<%u>, lu=<%u>##", nOctets, nCopie);
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-Offset=<%llu>##", static_cast<unsigned long long>(llPosition));
  AjouteMessageFichier(*m_pclErreur, kMessageLecture, pszNomMontre());
  LeveErreurFichier(*m_pclErreur);
}

bool CDiskFileCache::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  // A negative offset is refused by the system, with its diagnosis.
  if (llOffset < 0) return moteur::CDiskFile::vbLitA(llOffset, pTampon, nOctets, pnLus);
  if (llOffset != m_llPosition) {
    m_llPosition = llOffset;
    m_bDecale = true;
  }
  return vbLit(pTampon, nOctets, pnLus);
}

bool CDiskFileCache::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  Recale();
  const int64_t llDebut = m_llPosition;
  try {
    moteur::CDiskFile::vbEcrit(pDonnees, nOctets, pnEcrits);
  } catch (...) {
    // Part of the bytes may have reached the file: the window cannot tell.
    m_fenetre.Vide();
    throw;
  }
  m_fenetre.Recouvre(m_pBloc, llDebut, pDonnees, nOctets);
  return true;
}

bool CDiskFileCache::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  // Relative to the object's position: the descriptor's may lag behind.
  if (nOrigine == kOrigineCourant) {
    nOrigine = kOrigineDebut;
    llOffset += m_llPosition;
  }
  moteur::CDiskFile::vbPositionne(llOffset, nOrigine);
  m_bDecale = false;
  return true;
}

bool CDiskFileCache::vbSetTaille(int64_t llValeur, int32_t nMode) {
  if (nMode != 0 && nMode != 1) return true;
  moteur::CDiskFile::vbSetTaille(llValeur, nMode);
  m_fenetre.Coupe(m_llPosition);
  return true;
}

void CDiskFileCache::vFerme() {
  moteur::CDiskFile::vFerme();
  m_fenetre.Vide();
  m_bDecale = false;
}

void CDiskFileCache::PrendDescripteur(::CDiskFile& clFichier) {
  EmprunteDescripteur(clFichier);
  m_fenetre.Vide();
  m_bDecale = false;
  vbPositionne(clFichier.vllGetPosition(), kOrigineDebut);
}

void CDiskFileCache::RendDescripteur(::CDiskFile& clFichier) {
  if (clFichier.vbEstOuvert()) clFichier.vbPositionne(m_llPosition, kOrigineDebut);
  OublieDescripteur();
  m_bDecale = false;
  m_fenetre.Vide();
}
