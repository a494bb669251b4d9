#include "engine/base/io/engine_disk_file.h"

#include <cerrno>
#include <new>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "engine/base/errors/erreur_fichier.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/file_operations.h"

namespace {
constexpr uint32_t kBlocCopieMoteur = 1024 * 1024;
}  // namespace

namespace moteur {

bool CDiskFile::bOuLeve(bool b) {
  if (!b) LeveErreurFichier(*m_pclErreur);
  return true;
}

bool CDiskFile::vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                        uint32_t dwOptions, int32_t* pbCree) {
  if (::CDiskFile::vbOuvre(pszChemin, nAcces, nVerrou, nCreation, dwOptions, pbCree)) return true;
  // The caller of a failed open may still read errno.
  const int nErrno = errno;
  _CXErrorModule7 clErreur;
  clErreur.Copie(*m_pclErreur);
  errno = nErrno;
  throw clErreur;
}

bool CDiskFile::vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) {
  vFerme();
  return vbOuvre(vpszGetNom(), nAcces, nVerrou, nCreation, dwOptions, nullptr);
}

bool CDiskFile::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bOuLeve(::CDiskFile::vbEcrit(pDonnees, nOctets, pnEcrits));
}

bool CDiskFile::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bOuLeve(::CDiskFile::vbLit(pTampon, nOctets, pnLus));
}

bool CDiskFile::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  return bOuLeve(::CDiskFile::vbPositionne(llOffset, nOrigine));
}

int64_t CDiskFile::vllGetTaille() {
  const int64_t ll = ::CDiskFile::vllGetTaille();
  bOuLeve(ll >= 0);
  return ll;
}

bool CDiskFile::vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bOuLeve(::CDiskFile::vbLitEnPosition(llOffset, pTampon, nOctets, pnLus));
}

bool CDiskFile::vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bOuLeve(::CDiskFile::vbEcritEnPosition(llOffset, pDonnees, nOctets, pnEcrits));
}

int64_t CDiskFile::vllGetTailleSansPositionner() {
  const int64_t ll = ::CDiskFile::vllGetTailleSansPositionner();
  bOuLeve(ll >= 0);
  return ll;
}

int64_t CDiskFile::vllPositionneFin() {
  const int64_t ll = ::CDiskFile::vllPositionneFin();
  bOuLeve(ll >= 0);
  return ll;
}

bool CDiskFile::vbSynchronise() { return bOuLeve(::CDiskFile::vbSynchronise()); }

bool CDiskFile::vbSetTaille(int64_t llValeur, int32_t nMode) {
  if (nMode != 0 && nMode != 1) return true;
  return bOuLeve(::CDiskFile::vbSetTaille(llValeur, nMode));
}

bool CDiskFile::vbAgranditDe(int64_t llOctets) { return bOuLeve(::CDiskFile::vbAgranditDe(llOctets)); }

bool CDiskFile::vbFixeTaille(int64_t llTaille) {
  vbSetTaille(llTaille, 0);
  if (llTaille != 0) {
    const uint8_t nZero = 0;
    vbEcritA(llTaille - 1, &nZero, 1, nullptr);
  }
  return true;
}

bool CDiskFile::vbCopieVers(IXStream* pclDestination, int64_t llOctets) {
  // Every stream operation throws on failure: false can only mean that the
  // block could not be allocated.
  if (pclDestination != nullptr && !bCopieParBlocs(*this, *pclDestination, llOctets, kBlocCopieMoteur)) {
    throw std::bad_alloc();
  }
  return true;
}

bool CDiskFile::vbSetNomAffiche(const wchar_t* pszNom) {
  if (!::CDiskFile::vbSetNomAffiche(pszNom)) throw std::bad_alloc();
  return true;
}

bool CDiskFile::vbVerrouille(int64_t llOffset, int64_t llLongueur) {
  return bOuLeve(::CDiskFile::vbVerrouille(llOffset, llLongueur));
}

bool CDiskFile::vbDeverrouille(int64_t llOffset, int64_t llLongueur) {
  return bOuLeve(::CDiskFile::vbDeverrouille(llOffset, llLongueur));
}

bool CDiskFile::vbVerrouilleFichier(bool bVerrouille, bool bExclusif) {
  if (!bVerrouille) return vbEssaieDeverrou(0, 2);
  return bOuLeve(::CDiskFile::vbVerrouilleFichier(true, bExclusif));
}

bool CDiskFile::vbCopieVersFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) {
  vbPositionne(llOffset, kOrigineDebut);
  auto* pclCopie = new CDiskFile;
  pclCopie->nAddRef();
  try {
    pclCopie->vbOuvre(pszChemin, kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr);
  } catch (...) {
    pclCopie->vnRelease();
    throw;
  }
  try {
    vbCopieVers(pclCopie, llOctets);
  } catch (...) {
    pclCopie->vFerme();
    bSupprimeFichier(pszChemin, nullptr);
    pclCopie->vnRelease();
    throw;
  }
  pclCopie->vnRelease();
  return true;
}

bool CDiskFile::vbAjouteDepuisFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) {
  vllPositionneFin();
  auto* pclSource = new CDiskFile;
  pclSource->nAddRef();
  try {
    pclSource->vbOuvre(pszChemin, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
    pclSource->vbPositionne(llOffset, kOrigineDebut);
    pclSource->vbCopieVers(this, llOctets);
  } catch (...) {
    pclSource->vnRelease();
    throw;
  }
  pclSource->vnRelease();
  return true;
}

bool CDiskFile::bSetDatesFlux(uint64_t nAcces, uint64_t nModification) {
  return bSetDatesChemin(vpszGetNom(), nAcces, nModification);
}

bool CIXZVLElement::bOuLeve(bool b) {
  if (!b) LeveErreurFichier(*m_pclErreur);
  return true;
}

bool CIXZVLElement::vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                            uint32_t dwOptions, int32_t* pbCree) {
  return bOuLeve(::CIXZVLElement::vbOuvre(pszNom, nAcces, nVerrou, nCreation, dwOptions, pbCree));
}

bool CIXZVLElement::vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) {
  return bOuLeve(::CIXZVLElement::vbRouvre(nAcces, nVerrou, nCreation, dwOptions));
}

bool CIXZVLElement::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bOuLeve(::CIXZVLElement::vbEcritA(llOffset, pDonnees, nOctets, pnEcrits));
}

bool CIXZVLElement::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bOuLeve(::CIXZVLElement::vbLitA(llOffset, pTampon, nOctets, pnLus));
}

bool CIXZVLElement::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bOuLeve(::CIXZVLElement::vbEcrit(pDonnees, nOctets, pnEcrits));
}

bool CIXZVLElement::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bOuLeve(::CIXZVLElement::vbLit(pTampon, nOctets, pnLus));
}

bool CIXZVLElement::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  return bOuLeve(::CIXZVLElement::vbPositionne(llOffset, nOrigine));
}

int64_t CIXZVLElement::vllGetTaille() {
  const int64_t ll = ::CIXZVLElement::vllGetTaille();
  bOuLeve(ll != -1);
  return ll;
}

int64_t CIXZVLElement::vllPositionneFin() {
  const int64_t ll = ::CIXZVLElement::vllPositionneFin();
  bOuLeve(ll != -1);
  return ll;
}

bool CIXZVLElement::vbSetTaille(int64_t llValeur, int32_t nMode) {
  return bOuLeve(::CIXZVLElement::vbSetTaille(llValeur, nMode));
}

bool CIXZVLElement::vbAgranditDe(int64_t llOctets) { return bOuLeve(::CIXZVLElement::vbAgranditDe(llOctets)); }

bool CIXZVLElement::vbEcritFormateListeW(const wchar_t* pszFormat, va_list args) {
  return bOuLeve(::CIXZVLElement::vbEcritFormateListeW(pszFormat, args));
}

bool CIXZVLElement::vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque,
                                uint32_t dwOptions) {
  if (::CIXZVLElement::vbLitLigneW(pszDestination, nCapacite, pbTronque, dwOptions)) return true;
  return !m_pclErreur->bEstErreur() ? false : bOuLeve(false);
}

bool CIXZVLElement::vbCopieVers(IXStream*, int64_t) { return true; }

}  // namespace moteur

bool bLitFichierCompletMoteur(CXYString<char>& sOctets, const wchar_t* pszChemin) {
  CXError clErreur(&gstInfoModule);
  if (!bLitFichierComplet(sOctets, pszChemin, &clErreur)) LeveErreurFichier(clErreur);
  return true;
}
