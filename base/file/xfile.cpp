#include "base/file/xfile.h"

#include "base/file/disk_file.h"

namespace {
constexpr uint32_t kBlocCopie = 64 * 1024;
}  // namespace

CXFile::CXFile(IXStream* pclFlux) : m_pclFlux(pclFlux) {
  if (m_pclFlux != nullptr) m_pclFlux->nAddRef();
}

CXFile::~CXFile() {
  if (m_pclFlux != nullptr) m_pclFlux->vnRelease();
  m_pclFlux = nullptr;
  m_bCreeIci = 0;
}

bool CXFile::Ouvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
                   int32_t* pbCree) {
  if (m_pclFlux == nullptr) {
    IXStream* pclNouveau = vpclCreeFlux(pszChemin, nAcces, nVerrou, nCreation, dwOptions);
    vSurCreationFlux();
    if (pclNouveau == nullptr) return false;
    m_pclFlux = pclNouveau;
    m_pclFlux->nAddRef();
    m_bCreeIci = 1;
  }
  return m_pclFlux->vbOuvre(pszChemin, nAcces, nVerrou, nCreation, dwOptions, pbCree);
}

void CXFile::vFerme() {
  if (m_pclFlux != nullptr) m_pclFlux->vFerme();
}

bool CXFile::vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) {
  return m_pclFlux->vbRouvre(nAcces, nVerrou, nCreation, dwOptions);
}

bool CXFile::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return m_pclFlux->vbEcritA(llOffset, pDonnees, nOctets, pnEcrits);
}

bool CXFile::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return m_pclFlux->vbLitA(llOffset, pTampon, nOctets, pnLus);
}

bool CXFile::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return m_pclFlux->vbEcrit(pDonnees, nOctets, pnEcrits);
}

bool CXFile::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return m_pclFlux->vbLit(pTampon, nOctets, pnLus);
}

bool CXFile::vbPositionne(int64_t llOffset, int32_t nOrigine) { return m_pclFlux->vbPositionne(llOffset, nOrigine); }
int64_t CXFile::vllGetTaille() { return m_pclFlux->vllGetTaille(); }
int64_t CXFile::vllPositionneFin() { return m_pclFlux->vllPositionneFin(); }
bool CXFile::vbSynchronise() { return m_pclFlux->vbSynchronise(); }
bool CXFile::vbSetTaille(int64_t llValeur, int32_t nMode) { return m_pclFlux->vbSetTaille(llValeur, nMode); }
bool CXFile::vbAgranditDe(int64_t llOctets) { return m_pclFlux->vbAgranditDe(llOctets); }

bool CXFile::vbEcritFormateA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const bool b = vbEcritFormateListeA(pszFormat, args);
  va_end(args);
  return b;
}

bool CXFile::vbEcritFormateListeA(const char* pszFormat, va_list args) {
  return m_pclFlux->vbEcritFormateListeA(pszFormat, args);
}

bool CXFile::vbEcritFormateW(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const bool b = vbEcritFormateListeW(pszFormat, args);
  va_end(args);
  return b;
}

bool CXFile::vbEcritFormateListeW(const wchar_t* pszFormat, va_list args) {
  return m_pclFlux->vbEcritFormateListeW(pszFormat, args);
}

bool CXFile::vbLitLigneA(char* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) {
  return m_pclFlux->vbLitLigneA(pszDestination, nCapacite, pbTronque, dwOptions);
}

bool CXFile::vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) {
  return m_pclFlux->vbLitLigneW(pszDestination, nCapacite, pbTronque, dwOptions);
}

bool CXFile::vbCopieVers(CXFile* pclDestination, int64_t llOctets) {
  return pclDestination != nullptr && bCopieParBlocs(*this, *pclDestination, llOctets, kBlocCopie);
}

bool CXFile::vbVerrouille(int64_t llOffset, int64_t llLongueur) { return m_pclFlux->vbVerrouille(llOffset, llLongueur); }

bool CXFile::vbDeverrouille(int64_t llOffset, int64_t llLongueur) {
  return m_pclFlux->vbDeverrouille(llOffset, llLongueur);
}

bool CXFile::vbEssaieVerrou(int64_t llOffset, int64_t llLongueur) {
  return m_pclFlux->vbEssaieVerrou(llOffset, llLongueur);
}

bool CXFile::vbEssaieDeverrou(int64_t llOffset, int64_t llLongueur) {
  return m_pclFlux->vbEssaieDeverrou(llOffset, llLongueur);
}

const wchar_t* CXFile::vpszGetNom() { return m_pclFlux != nullptr ? m_pclFlux->vpszGetNom() : nullptr; }
int64_t CXFile::vllGetPosition() { return m_pclFlux != nullptr ? m_pclFlux->vllGetPosition() : -1; }
bool CXFile::vbEstOuvert() { return m_pclFlux != nullptr && m_pclFlux->vbEstOuvert(); }
CXError* CXFile::vpclGetErreur() { return m_pclFlux != nullptr ? m_pclFlux->vpclGetErreur() : nullptr; }

void CXFile::vSurCreationFlux() {
  if (m_pclFlux != nullptr) m_pclFlux->vnRelease();
  m_pclFlux = nullptr;
  m_bCreeIci = 0;
}

IXStream* CXFile::vpclCreeFlux(const wchar_t*, int32_t, int32_t, int32_t, uint32_t) { return new CDiskFile; }

CXError* CXFile::vpclGetErreurFlux() { return m_pclFlux != nullptr ? m_pclFlux->vpclGetErreurFlux() : nullptr; }

bool CXFile::vbLitLigne(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque) {
  return m_pclFlux->vbLitLigneW(pszDestination, nCapacite, pbTronque, 0);
}

int32_t CXFile::vnGetAcces() { return m_pclFlux != nullptr ? m_pclFlux->vnGetAcces() : -1; }

void CXFile::AttacheFlux(IXStream* pclFlux) {
  if (pclFlux != nullptr) pclFlux->nAddRef();
  vSurCreationFlux();
  m_pclFlux = pclFlux;
  m_bCreeIci = 0;
}
