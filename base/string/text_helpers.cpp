#include "base/string/text_helpers.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/component/execution.h"
#include "base/text/cp1252.h"

namespace {

constexpr int32_t kLocaleFrancais = 0x40C;
constexpr int32_t kLocaleComparaison = 0x400;

IInfoLocale* pclLocale() { return stGetServicesVM().pclInfoLocale; }

wchar_t cConvertitSansService(uint32_t dwFlags, wchar_t c) {
  if (dwFlags & kMapMinuscules) return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (dwFlags & kMapSansCasse) return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return c;
}

int32_t nCompareSansService(uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB, int32_t nB) {
  for (int32_t i = 0; i < nA && i < nB; ++i) {
    const wchar_t a = cConvertitSansService(dwFlags, pszA[i]);
    const wchar_t b = cConvertitSansService(dwFlags, pszB[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

int32_t nCompare(const wchar_t* pszA, int32_t nA, const wchar_t* pszB, int32_t nB, uint32_t dwFlags) {
  static const wchar_t kVide[1] = {0};
  if (pszA == nullptr) pszA = kVide, nA = 0;
  if (pszB == nullptr) pszB = kVide, nB = 0;
  if (nA < 0) nA = static_cast<int32_t>(std::wcslen(pszA));
  if (nB < 0) nB = static_cast<int32_t>(std::wcslen(pszB));
  IInfoLocale* pcl = pclLocale();
  if (pcl == nullptr) return nCompareSansService(dwFlags & ~kLocaleCourante, pszA, nA, pszB, nB);
  if (dwFlags & kLocaleCourante) return pcl->vnCompareChainesCourante(dwFlags & ~kLocaleCourante, pszA, nA, pszB, nB);
  return pcl->vnCompareChaines(kLocaleComparaison, dwFlags, pszA, nA, pszB, nB);
}

// A Latin 8-bit text widened on the stack, or on the heap when long.
class CTexteElargi {
 public:
  explicit CTexteElargi(const char* psz) {
    const size_t n = psz != nullptr ? std::strlen(psz) : 0;
    m_p = n < sizeof m_aLocal / sizeof m_aLocal[0] ? m_aLocal
                                                   : static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
    if (m_p == nullptr) return;
    for (size_t i = 0; i < n; ++i) m_p[i] = cCP1252VersUnicode(static_cast<uint8_t>(psz[i]));
    m_p[n] = 0;
  }
  ~CTexteElargi() {
    if (m_p != m_aLocal) std::free(m_p);
  }
  CTexteElargi(const CTexteElargi&) = delete;
  CTexteElargi& operator=(const CTexteElargi&) = delete;
  const wchar_t* psz() const { return m_p; }

 private:
  wchar_t m_aLocal[256];
  wchar_t* m_p;
};

template <class C>
size_t nLongueur(const C* psz) {
  size_t n = 0;
  while (psz[n] != 0) ++n;
  return n;
}

template <class C>
int32_t nCopieChaine(C* pszDestination, int32_t nCapacite, const C* pszSource, int32_t n) {
  if (pszDestination == nullptr || nCapacite <= 0) return 0;
  int32_t i = 0;
  if (pszSource != nullptr) {
    while (i < nCapacite - 1 && (n < 0 || i < n) && pszSource[i] != 0) {
      pszDestination[i] = pszSource[i];
      ++i;
    }
  }
  pszDestination[i] = 0;
  return i;
}

template <class C>
C* pszDupliqueN(const C* psz, size_t n) {
  if (psz == nullptr) return nullptr;
  size_t nLong = 0;
  while (nLong < n && psz[nLong] != 0) ++nLong;
  auto* p = static_cast<C*>(std::malloc((nLong + 1) * sizeof(C)));
  if (p == nullptr) return nullptr;
  std::memcpy(p, psz, nLong * sizeof(C));
  p[nLong] = 0;
  return p;
}

bool bEspace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
bool bEspace(char c) { return std::iswspace(static_cast<wint_t>(static_cast<unsigned char>(c))) != 0; }

template <class C>
void SupprimeEspaces(C* psz) {
  if (psz == nullptr) return;
  size_t n = nLongueur(psz);
  while (n > 0 && bEspace(psz[n - 1])) --n;
  psz[n] = 0;
}

template <class C>
void Complete(C* psz, int32_t nTaille, C c) {
  if (psz == nullptr || nTaille <= 0) return;
  int32_t n = 0;
  while (n < nTaille - 1 && psz[n] != 0) ++n;
  while (n < nTaille - 1) psz[n++] = c;
  psz[n] = 0;
}

template <class C>
void SupprimeAuxBouts(C* psz, C c) {
  if (psz == nullptr || c == 0) return;
  size_t n = nLongueur(psz);
  while (n > 0 && psz[n - 1] == c) --n;
  psz[n] = 0;
  size_t nDebut = 0;
  while (nDebut < n && psz[nDebut] == c) ++nDebut;
  if (nDebut > 0) std::memmove(psz, psz + nDebut, (n - nDebut + 1) * sizeof(C));
}

template <class C>
const C* pszChercheInverse(const C* psz, int32_t nDebut, C c) {
  if (psz == nullptr || nDebut < 0) return nullptr;
  // The start may not lie past the terminator.
  for (int32_t i = 0; i < nDebut; ++i) {
    if (psz[i] == 0) {
      nDebut = i;
      break;
    }
  }
  for (int32_t i = nDebut; i >= 0; --i) {
    if (psz[i] == c) return psz + i;
  }
  return nullptr;
}

template <class C>
bool bRTF(const C* psz) {
  if (psz == nullptr) return false;
  const char* kDebut = "{\\rtf";
  for (int i = 0; i < 5; ++i) {
    C c = psz[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<C>(c - 'A' + 'a');
    if (c != static_cast<C>(kDebut[i])) return false;
  }
  return psz[5] == '1' || psz[5] == '{';
}

int nHex(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// One pass for both counting (null destination) and writing, so that the
// two always agree.
int32_t nDecode(const wchar_t* psz, wchar_t* pszDestination) {
  static const wchar_t kEuro[] = L"%26%238364%3B";
  constexpr size_t kLongueurEuro = 13;
  int32_t n = 0;
  auto fnEcrit = [&](wchar_t c) {
    if (pszDestination != nullptr) pszDestination[n] = c;
    ++n;
  };
  if (psz != nullptr) {
    for (size_t i = 0; psz[i] != 0;) {
      const wchar_t c = psz[i];
      if (c == L'%' && std::wcsncmp(psz + i, kEuro, kLongueurEuro) == 0) {
        fnEcrit(0x20AC);
        i += kLongueurEuro;
      } else if (c == L'+') {
        fnEcrit(L' ');
        ++i;
      } else if (c != L'%') {
        fnEcrit(c);
        ++i;
      } else if (psz[i + 1] == 0 || psz[i + 2] == 0) {
        break;  // a cut-off escape ends the text
      } else if (psz[i + 1] == L'%') {
        ++i;  // repeated percent signs before an escape are skipped
      } else if (nHex(psz[i + 1]) >= 0 && nHex(psz[i + 2]) >= 0) {
        fnEcrit(static_cast<wchar_t>(nHex(psz[i + 1]) * 16 + nHex(psz[i + 2])));
        i += 3;
      } else {
        fnEcrit(c);  // not an escape: the percent sign stays
        ++i;
      }
    }
  }
  if (pszDestination != nullptr) pszDestination[n] = 0;
  return n;
}

}  // namespace

int32_t nCompareChainesLocale(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags) {
  return nCompare(pszA, -1, pszB, -1, dwFlags);
}

int32_t nCompareChainesLocaleSansCasse(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags) {
  return nCompare(pszA, -1, pszB, -1, dwFlags | kMapSansCasse);
}

int32_t nCompareChainesLocaleN(const wchar_t* pszA, const wchar_t* pszB, int32_t n, uint32_t dwFlags) {
  if (n < 0) n = 0;
  const auto nA = pszA != nullptr ? static_cast<int32_t>(::wcsnlen(pszA, static_cast<size_t>(n))) : 0;
  const auto nB = pszB != nullptr ? static_cast<int32_t>(::wcsnlen(pszB, static_cast<size_t>(n))) : 0;
  return nCompare(pszA, nA, pszB, nB, dwFlags);
}

int32_t nCompareChainesLocaleA(const char* pszA, const char* pszB, uint32_t dwFlags) {
  const CTexteElargi a(pszA), b(pszB);
  return nCompare(a.psz(), -1, b.psz(), -1, dwFlags);
}

int32_t nCompareChainesLocaleSansCasseA(const char* pszA, const char* pszB, uint32_t dwFlags) {
  return nCompareChainesLocaleA(pszA, pszB, dwFlags | kMapSansCasse);
}

int32_t nConvertitChaineLocaleW(uint32_t dwFlags, wchar_t* pszDestination, int32_t nTaille, const wchar_t* pszSource,
                                int32_t nSource) {
  if (pszSource == nullptr) return 0;
  if (nSource < 0) nSource = static_cast<int32_t>(std::wcslen(pszSource));
  if (pszDestination == nullptr) nTaille = 0;
  IInfoLocale* pcl = pclLocale();
  if (pcl == nullptr) {
    if (nTaille == 0) return nSource;
    const int32_t n = nSource < nTaille ? nSource : nTaille;
    for (int32_t i = 0; i < n; ++i) pszDestination[i] = cConvertitSansService(dwFlags, pszSource[i]);
    return n;
  }
  const int32_t nLocale = (dwFlags & kLocaleCourante) ? pcl->vnGetLocaleCourante() : kLocaleFrancais;
  return pcl->vnConvertitChaine(nLocale, dwFlags & ~kLocaleCourante, pszSource, nSource, pszDestination, nTaille);
}

wchar_t nConvertitCaractereLocale(uint32_t dwFlags, wchar_t c) {
  wchar_t cConverti = c;
  return nConvertitChaineLocaleW(dwFlags, &cConverti, 1, &c, 1) == 1 ? cConverti : c;
}

const wchar_t* pszChercheTexteSansCasse(const wchar_t* pszTexte, const wchar_t* pszMotif) {
  if (pszTexte == nullptr || pszMotif == nullptr) return nullptr;
  const size_t nMotif = std::wcslen(pszMotif);
  if (nMotif == 0) return pszTexte;
  const size_t nTexte = std::wcslen(pszTexte);
  if (nMotif > nTexte) return nullptr;
  // Both sides mapped once (one call each), then searched plainly.
  wchar_t* pTexte = static_cast<wchar_t*>(std::malloc((nTexte + nMotif + 2) * sizeof(wchar_t)));
  if (pTexte == nullptr) return nullptr;
  wchar_t* pMotif = pTexte + nTexte + 1;
  const wchar_t* pTrouve = nullptr;
  // A mapping that changes lengths cannot be traced back; it finds nothing.
  if (nConvertitChaineLocaleW(kMapSansCasse, pTexte, static_cast<int32_t>(nTexte), pszTexte,
                              static_cast<int32_t>(nTexte)) == static_cast<int32_t>(nTexte) &&
      nConvertitChaineLocaleW(kMapSansCasse, pMotif, static_cast<int32_t>(nMotif), pszMotif,
                              static_cast<int32_t>(nMotif)) == static_cast<int32_t>(nMotif)) {
    pTexte[nTexte] = 0;
    pMotif[nMotif] = 0;
    const wchar_t* p = std::wcsstr(pTexte, pMotif);
    if (p != nullptr) pTrouve = pszTexte + (p - pTexte);
  }
  std::free(pTexte);
  return pTrouve;
}

int32_t nCopieChaineW(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszSource, int32_t n) {
  return nCopieChaine(pszDestination, nCapacite, pszSource, n);
}
int32_t nCopieChaineA(char* pszDestination, int32_t nCapacite, const char* pszSource, int32_t n) {
  return nCopieChaine(pszDestination, nCapacite, pszSource, n);
}

wchar_t* pwszDuplique(const wchar_t* psz) { return pszDupliqueN(psz, SIZE_MAX); }
char* pszDuplique(const char* psz) { return pszDupliqueN(psz, SIZE_MAX); }
wchar_t* pszDupliqueNW(const wchar_t* psz, int32_t n) { return pszDupliqueN(psz, n < 0 ? 0 : static_cast<size_t>(n)); }
char* pszDupliqueNA(const char* psz, int32_t n) { return pszDupliqueN(psz, n < 0 ? 0 : static_cast<size_t>(n)); }

void SupprimeEspacesFin(wchar_t* psz) { SupprimeEspaces(psz); }
void SupprimeEspacesFinA(char* psz) { SupprimeEspaces(psz); }
void CompleteChaine(wchar_t* psz, int32_t nTaille, wchar_t c) { Complete(psz, nTaille, c); }
void CompleteChaineA(char* psz, int32_t nTaille, char c) { Complete(psz, nTaille, c); }
void SupprimeCaractereAuxBouts(wchar_t* psz, wchar_t c) { SupprimeAuxBouts(psz, c); }
void SupprimeCaractereAuxBoutsA(char* psz, char c) { SupprimeAuxBouts(psz, c); }
const wchar_t* pszChercheCaractereInverse(const wchar_t* psz, int32_t nDebut, wchar_t c) {
  return pszChercheInverse(psz, nDebut, c);
}
const char* pszChercheCaractereInverseA(const char* psz, int32_t nDebut, char c) {
  return pszChercheInverse(psz, nDebut, c);
}
bool bEstRTF(const wchar_t* psz) { return bRTF(psz); }
bool bEstRTFA(const char* psz) { return bRTF(psz); }

int32_t nLongueurDecodeeURL(const wchar_t* psz) { return nDecode(psz, nullptr); }
int32_t nDecodeURL(const wchar_t* psz, wchar_t* pszDestination) { return nDecode(psz, pszDestination); }
