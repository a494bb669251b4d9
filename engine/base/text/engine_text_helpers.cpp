#include "engine/base/text/engine_text_helpers.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/string/text_helpers.h"
#include "base/string/tstring.h"
#include "base/text/code_page.h"
#include "base/text/cp1252.h"
#include "engine/base/text/charsets.h"
#include "engine/base/containers/engine_alloc.h"

namespace {

constexpr int32_t kLocaleComparaison = 0x400;
constexpr int32_t kPageCodeUTF8 = 65001;

// The bound locale service, null when none; kLocaleCourante in the flags is
// replaced by the service's current locale.
IInfoLocale* pclLocale(int32_t& nLocale, uint32_t& dwFlags) {
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  if (pcl != nullptr && (dwFlags & kLocaleCourante) != 0) {
    nLocale = pcl->vnGetLocaleCourante();
    dwFlags &= ~kLocaleCourante;
  }
  return pcl;
}

// One character mapped with the given locale; the C library's mapping when
// no service is bound.
wchar_t cConvertit(int32_t nLocale, uint32_t dwFlags, wchar_t c) {
  IInfoLocale* pcl = pclLocale(nLocale, dwFlags);
  if (pcl == nullptr) return nConvertitCaractereLocale(dwFlags, c);
  wchar_t aszSortie[2] = {c, 0};
  return pcl->vnConvertitChaine(nLocale, dwFlags, &c, 1, aszSortie, 2) > 0 ? aszSortie[0] : c;
}

// One byte mapped by the service's 8-bit operation; without a service, as
// a Windows-1252 character.
char cConvertitA(int32_t nLocale, uint32_t dwFlags, char c) {
  IInfoLocale* pcl = pclLocale(nLocale, dwFlags);
  if (pcl == nullptr) {
    uint8_t nOctet = 0;
    const wchar_t cMappe = nConvertitCaractereLocale(dwFlags, cCP1252VersUnicode(static_cast<uint8_t>(c)));
    return bCaractereVersCP1252(cMappe, &nOctet) ? static_cast<char>(nOctet) : c;
  }
  char aszSortie[2] = {c, 0};
  return pcl->vnConvertitChaineA(nLocale, dwFlags, &c, 1, aszSortie, 2) > 0 ? aszSortie[0] : c;
}

void ConvertitA(char* psz, uint32_t dwFlags) {
  if (psz == nullptr) return;
  for (; *psz != 0; ++psz) *psz = cConvertitA(kLocaleComparaison, dwFlags, *psz);
}

void ConvertitW(wchar_t* psz, uint32_t dwFlags) {
  if (psz == nullptr) return;
  for (; *psz != 0; ++psz) *psz = cConvertit(kLocaleComparaison, dwFlags, *psz);
}

template <class C, class EstEspace>
void SupprimeDebut(C* psz, EstEspace bEspace) {
  if (psz == nullptr) return;
  size_t nDebut = 0;
  while (psz[nDebut] != 0 && bEspace(psz[nDebut])) ++nDebut;
  if (nDebut == 0) return;
  size_t i = 0;
  do psz[i] = psz[i + nDebut];
  while (psz[i++] != 0);
}

bool bEspaceA(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool bEspaceW(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

template <class C>
int32_t nCopieEntiere(C* pszDestination, int32_t nTaille, const C* pszSource) {
  if (nTaille <= 0) return 0;
  const size_t nSource = std::char_traits<C>::length(pszSource);
  const size_t nCopies = nSource + 1 <= static_cast<size_t>(nTaille) ? nSource : static_cast<size_t>(nTaille) - 1;
  std::memcpy(pszDestination, pszSource, nCopies * sizeof(C));
  pszDestination[nCopies] = 0;
  return static_cast<int32_t>(nCopies);
}

template <class C>
int32_t nConcatene(C* pszTexte, int32_t nCapacite, const C* pszSource, int32_t nNombre) {
  const size_t nTexte = std::char_traits<C>::length(pszTexte);
  if (nCapacite <= 0 || nTexte >= static_cast<size_t>(nCapacite)) return 0;
  size_t nSource = 0;
  if (nNombre == -1) {
    nSource = std::char_traits<C>::length(pszSource);
  } else {
    while (static_cast<int64_t>(nSource) < nNombre && pszSource[nSource] != 0) ++nSource;
  }
  const size_t nCopies = std::min(nSource + 1, static_cast<size_t>(nCapacite) - nTexte) - 1;
  std::memcpy(pszTexte + nTexte, pszSource, nCopies * sizeof(C));
  pszTexte[nTexte + nCopies] = 0;
  return static_cast<int32_t>(nCopies);
}

template <class Compare>
const char* pszChercheN(const char* pszTexte, const char* pszMotif, size_t n, Compare bEgal) {
  if (pszTexte == nullptr) return nullptr;
  const size_t nMotif = std::strlen(pszMotif);
  if (nMotif == 0) return pszTexte;
  const size_t nTexte = ::strnlen(pszTexte, n);
  for (size_t i = 0; i + nMotif <= nTexte; ++i)
    if (bEgal(pszTexte + i, pszMotif, nMotif)) return pszTexte + i;
  return nullptr;
}

}  // namespace

int32_t nGetLocaleCourante() { return stGetServicesVM().pclInfoLocale->vnGetLocaleCourante(); }

void ConvertitSansCasseA(char* psz) { ConvertitA(psz, kMapSansCasse); }
void ConvertitMinusculesA(char* psz) { ConvertitA(psz, kMapMinuscules); }
void ConvertitSansCasseW(wchar_t* psz) { ConvertitW(psz, kMapSansCasse); }
void ConvertitMinusculesW(wchar_t* psz) { ConvertitW(psz, kMapMinuscules); }

void ConvertitCaractereSansCasseNiAccent(wchar_t* pcOut, wchar_t c) {
  const wchar_t cMappe = nConvertitCaractereLocale(kMapSansCasseNiAccent, c);
  if (pcOut != nullptr) *pcOut = cMappe;
}

void ConvertitCaractereLocaleA(uint32_t dwFlags, char* pcOut, char c) {
  const char cMappe = cConvertitA(0x40C, dwFlags, c);
  if (pcOut != nullptr) *pcOut = cMappe;
}

int32_t nConvertitChaineCharsetA(int nCharset, uint32_t dwFlags, char* pszDestination, int32_t nDestination,
                                 const char* pszSource, int32_t nSource) {
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  if (pcl == nullptr) return 0;
  return pcl->vnConvertitChaineA(nIdentifiantLangueDeCharset(nCharset), dwFlags, pszSource, nSource, pszDestination,
                                 nDestination);
}

void TransformeChaineCharsetA(int nCharset, const char* pSource, int32_t nSource, char* pDestination,
                              int32_t nDestination) {
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  if (pcl != nullptr)
    pcl->vnTransformeZoneA(nIdentifiantLangueDeCharset(nCharset), pSource, nSource, pDestination, nDestination);
}

int32_t nCompareChainesLocaleNull(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags) {
  if (pszA == nullptr) return pszB == nullptr ? 0 : -1;
  if (pszB == nullptr) return 1;
  return nCompareChainesLocale(pszA, pszB, dwFlags);
}

int32_t nCompareChainesLocaleTaille(uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB,
                                    int32_t nB) {
  const CTString sA(pszA, nA < 0 ? INT32_MAX : nA);
  const CTString sB(pszB, nB < 0 ? INT32_MAX : nB);
  const int32_t n = nCompareChainesLocale(sA.pszGet(), sB.pszGet(), dwFlags);
  return n == 0 ? 2 : n > 0 ? 3 : 1;
}

void SupprimeEspacesDebutA(char* psz) { SupprimeDebut(psz, bEspaceA); }
void SupprimeEspacesDebut(wchar_t* psz) { SupprimeDebut(psz, bEspaceW); }

void SupprimeEspacesA(char* psz) {
  if (psz == nullptr) return;
  size_t n = std::strlen(psz);
  while (n > 0 && bEspaceA(psz[n - 1])) --n;
  psz[n] = 0;
  SupprimeEspacesDebutA(psz);
}

void SupprimeEspaces(wchar_t* psz) {
  if (psz == nullptr) return;
  size_t n = std::wcslen(psz);
  while (n > 0 && bEspaceW(psz[n - 1])) --n;
  psz[n] = 0;
  SupprimeEspacesDebut(psz);
}

const char* pszChercheTexteNA(const char* pszTexte, const char* pszMotif, size_t n) {
  return pszChercheN(pszTexte, pszMotif, n,
                     [](const char* a, const char* b, size_t nMotif) { return std::memcmp(a, b, nMotif) == 0; });
}

const char* pszChercheTexteSansCasseNA(const char* pszTexte, const char* pszMotif, size_t n) {
  return pszChercheN(pszTexte, pszMotif, n,
                     [](const char* a, const char* b, size_t nMotif) { return ::strncasecmp(a, b, nMotif) == 0; });
}

int32_t nCopieChaineEntiereA(char* pszDestination, int32_t nTaille, const char* pszSource) {
  return nCopieEntiere(pszDestination, nTaille, pszSource);
}

int32_t nCopieChaineEntiereW(wchar_t* pszDestination, int32_t nTaille, const wchar_t* pszSource) {
  return nCopieEntiere(pszDestination, nTaille, pszSource);
}

int32_t nConcateneChaineA(char* pszTexte, int32_t nCapacite, const char* pszSource, int32_t nNombre) {
  return nConcatene(pszTexte, nCapacite, pszSource, nNombre);
}

int32_t nConcateneChaineW(wchar_t* pszTexte, int32_t nCapacite, const wchar_t* pszSource, int32_t nNombre) {
  return nConcatene(pszTexte, nCapacite, pszSource, nNombre);
}

bool bConvertitVersCodePage(const wchar_t* pszTexte, int32_t nLongueur, char** ppszSortie, int32_t* pnSortie,
                            int32_t nPageCode) {
  const int32_t n = nWideCharToMultiByte(nPageCode, 0, pszTexte, nLongueur, nullptr, 0, nullptr, nullptr);
  *ppszSortie = nullptr;
  if (n <= 0 || n == INT32_MAX) return false;
  auto* pszSortie = static_cast<char*>(pAlloueOuException(static_cast<size_t>(n) + 1));
  const int32_t m = nWideCharToMultiByte(nPageCode, 0, pszTexte, nLongueur, pszSortie, n + 1, nullptr, nullptr);
  if (m <= 0) {
    std::free(pszSortie);
    *pnSortie = 0;
    return false;
  }
  pszSortie[m] = 0;
  *ppszSortie = pszSortie;
  *pnSortie = m;
  return true;
}

bool bConvertitCodePageA(const char* pszTexte, int32_t nLongueur, int32_t nPageSource, char** ppszSortie,
                         int32_t* pnSortie, int32_t nPageCible) {
  if (nPageSource == nPageCible) {
    if (nLongueur == -1) nLongueur = static_cast<int32_t>(std::strlen(pszTexte));
    if (nLongueur < 0) return false;
    auto* pszSortie = static_cast<char*>(std::malloc(static_cast<size_t>(nLongueur) + 1));
    if (pszSortie == nullptr) return false;
    std::memcpy(pszSortie, pszTexte, static_cast<size_t>(nLongueur));
    // Callers use the length; the terminator makes the block a text too.
    pszSortie[nLongueur] = 0;
    *ppszSortie = pszSortie;
    *pnSortie = nLongueur;
    return true;
  }
  const uint32_t dwFlags = nPageSource == kPageCodeUTF8 ? 0 : 1;
  const int32_t n = nMultiByteToWideChar(nPageSource, dwFlags, pszTexte, nLongueur, nullptr, 0);
  if (n <= 0 || n == INT32_MAX) return false;
  auto* pszLarge =
      static_cast<wchar_t*>(pAlloueOuException(nTailleTableauOuException(sizeof(wchar_t), static_cast<size_t>(n) + 1)));
  const int32_t nLarges = nMultiByteToWideChar(nPageSource, dwFlags, pszTexte, nLongueur, pszLarge, n + 1);
  if (nLarges <= 0) {
    std::free(pszLarge);
    return false;
  }
  pszLarge[nLarges] = 0;
  bool bConverti = false;
  try {
    bConverti = bConvertitVersCodePage(pszLarge, nLarges, ppszSortie, pnSortie, nPageCible);
  } catch (...) {
    std::free(pszLarge);
    throw;
  }
  std::free(pszLarge);
  return bConverti;
}

bool bEstCP1252(const wchar_t* psz) {
  uint8_t nOctet = 0;
  for (; *psz != 0; ++psz)
    if (!bCaractereVersCP1252(*psz, &nOctet)) return false;
  return true;
}

wchar_t nCP1252VersCaractere(uint8_t nOctet) {
  return nOctet >= 0x80 && nOctet <= 0x9F ? cCP1252VersUnicode(nOctet) : static_cast<wchar_t>(nOctet);
}

void LibereReferenceHote(STObjetHote& stHolder) {
  if (stHolder.pclObjet != nullptr) stHolder.pclObjet->pTable->pfnLibere(stHolder.pclObjet, nullptr);
}

bool bCreeObjetHote(STObjetHote& stHolder, int32_t nNombre, int32_t nType, stHOTEOBJETS* pclHote,
                    CXError* pclErreur) {
  if (pclHote == nullptr) return false;
  if (stHolder.pclObjet != nullptr) stHolder.pclObjet->pTable->pfnLibere(stHolder.pclObjet, pclHote);
  stHolder.pclObjet = pclHote->pTable->pfn(pclHote, nType);
  if (stHolder.pclObjet == nullptr) return false;
  return stHolder.pclObjet->pTable->pfnInitialise(stHolder.pclObjet, stHolder.nTypeElement, nNombre, pclHote,
                                                  pclErreur) != 0;
}

stOBJETHOTE* DetruitObjetHote(STObjetHote& stHolder) {
  stOBJETHOTE* pcl = stHolder.pclObjet;
  if (pcl != nullptr) pcl->pTable->pfnDetruit(pcl);
  // The holder no longer designates what it gave up, so that a later
  // release through it cannot reach it.
  stHolder.pclObjet = nullptr;
  return pcl;
}

STObjetHote& CopieObjetHote(STObjetHote& stHolder, STObjetHote& stAutre) {
  stHolder.pclObjet->pTable->pfnCopie(stHolder.pclObjet, stAutre.pclObjet, 0, 0);
  return stAutre;
}
