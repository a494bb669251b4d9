#include "engine/files/disk_file_cache.h"

#include <cstdlib>
#include <cstring>

#include "base/error/xerror.h"
#include "base/file/path.h"
#include "engine/base/engine_alloc.h"
#include "engine/base/erreur_fichier.h"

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
  const int64_t llFinFenetre = m_llDebutFenetre + m_nLongueurFenetre;
  if (m_llDebutFenetre <= llPosition && llPosition + nOctets <= llFinFenetre) {
    if (nOctets > 0) std::memcpy(pTampon, m_pBloc + (llPosition - m_llDebutFenetre), nOctets);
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
  VideFenetre();
  moteur::CDiskFile::vbPositionne(llDebut, kOrigineDebut);
  uint32_t nLus = 0;
  moteur::CDiskFile::vbLit(m_pBloc, m_nCapacite, &nLus);
  m_llDebutFenetre = llDebut;
  m_nLongueurFenetre = nLus;
  uint32_t nCopie = 0;
  if (llPosition >= llDebut && llPosition < llDebut + nLus) {
    const auto nDisponible = static_cast<uint32_t>(llDebut + nLus - llPosition);
    nCopie = nOctets < nDisponible ? nOctets : nDisponible;
    std::memcpy(pTampon, m_pBloc + (llPosition - llDebut), nCopie);
  }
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
    VideFenetre();
    throw;
  }
  // The part of the write that overlaps the window replaces the cached bytes.
  const int64_t llFinFenetre = m_llDebutFenetre + m_nLongueurFenetre;
  const int64_t llA = llDebut > m_llDebutFenetre ? llDebut : m_llDebutFenetre;
  const int64_t llFinEcrit = llDebut + nOctets;
  const int64_t llB = llFinEcrit < llFinFenetre ? llFinEcrit : llFinFenetre;
  if (llA < llB) {
    std::memcpy(m_pBloc + (llA - m_llDebutFenetre), static_cast<const uint8_t*>(pDonnees) + (llA - llDebut),
                static_cast<size_t>(llB - llA));
  }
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
  const int64_t llTaille = m_llPosition;
  if (m_llDebutFenetre < llTaille) {
    if (m_llDebutFenetre + m_nLongueurFenetre > llTaille) {
      m_nLongueurFenetre = static_cast<uint32_t>(llTaille - m_llDebutFenetre);
    }
  } else {
    m_llDebutFenetre = llTaille;
    m_nLongueurFenetre = 0;
  }
  return true;
}

void CDiskFileCache::vFerme() {
  moteur::CDiskFile::vFerme();
  VideFenetre();
  m_bDecale = false;
}

void CDiskFileCache::PrendDescripteur(::CDiskFile& clFichier) {
  m_nDescripteur = clFichier.nGetDescripteur();
  AffecteTamponChemin(m_stNom, clFichier.vpszGetNom(), -1);
  const wchar_t* pszMontre = clFichier.pszNomMontre();
  if (pszMontre != clFichier.vpszGetNom()) vbSetNomAffiche(pszMontre);
  m_nFlagsOuverture = clFichier.vnGetAcces() == -1 ? -1 : clFichier.vnGetAcces();
  VideFenetre();
  m_bDecale = false;
  vbPositionne(clFichier.vllGetPosition(), kOrigineDebut);
}

void CDiskFileCache::RendDescripteur(::CDiskFile& clFichier) {
  if (clFichier.vbEstOuvert()) clFichier.vbPositionne(m_llPosition, kOrigineDebut);
  m_nDescripteur = -1;
  m_nFlagsOuverture = -1;
  m_llPosition = 0;
  m_bDecale = false;
  VideFenetre();
}
