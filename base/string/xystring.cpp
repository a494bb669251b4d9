#include "base/string/xystring.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/component/execution.h"
#include "base/format/wide_format.h"
#include "base/text/code_page.h"
#include "base/text/cp1252.h"
#include "base/text/number_text.h"
#include "base/text/utf.h"

namespace {

constexpr size_t kTailleEntete = sizeof(stENTETECHAINE);
// Every buffer has room for a wide terminator after its capacity, as the
// memory service gives it.
constexpr size_t kPlaceTerminateur = sizeof(wchar_t);
constexpr int32_t kFlagsConversion = kFlagPageCodeConvertie | kFlagPageCode | kFlagConvertieDepuisA;

stENTETECHAINE* pEnteteDe(void* pTexte) {
  return reinterpret_cast<stENTETECHAINE*>(static_cast<char*>(pTexte) - kTailleEntete);
}

std::atomic_ref<int32_t> nRefDe(void* pTexte) { return std::atomic_ref<int32_t>(pEnteteDe(pTexte)->nRef); }

}  // namespace

// Other components answer the code; the engine's definition replaces this
// one when the engine is linked and raises std::bad_alloc instead.
__attribute__((weak)) void SurManqueMemoireChaine() {}

namespace {

int32_t nSignaleManque(int32_t nCode) {
  if (nCode == kCodeSansMemoire) SurManqueMemoireChaine();
  return nCode;
}

// Allocation through the memory service when bound, else the C heap with the
// same header (reference count 1, capacity set, the rest zero).
int32_t nAlloue(void** pp, size_t nOctets, uint32_t dwOptions) {
  if (nOctets > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  if (IServiceMemoire* pcl = stGetServicesVM().pclMemoire) {
    void* p = nullptr;
    const int32_t n = pcl->vnAlloue(&p, nOctets, dwOptions);
    if (!bSucces(n)) return nSignaleManque(n);
    if (p == nullptr) return nSignaleManque(kCodeSansMemoire);
    *pp = p;
    return 0;
  }
  auto* pBloc = static_cast<char*>(std::malloc(kTailleEntete + nOctets + kPlaceTerminateur));
  if (pBloc == nullptr) return nSignaleManque(kCodeSansMemoire);
  auto* pEntete = reinterpret_cast<stENTETECHAINE*>(pBloc);
  *pEntete = stENTETECHAINE{0, 0, 0, 1, static_cast<int32_t>(nOctets), 0};
  *pp = pBloc + kTailleEntete;
  return 0;
}

int32_t nRealloue(void** pp, size_t nOctets, uint32_t dwOptions) {
  if (nOctets > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  if (IServiceMemoire* pcl = stGetServicesVM().pclMemoire) {
    void* p = *pp;
    const int32_t n = pcl->vnRealloue(&p, nOctets, dwOptions);
    if (!bSucces(n)) return nSignaleManque(n);
    if (p == nullptr) return nSignaleManque(kCodeSansMemoire);
    *pp = p;
    return 0;
  }
  auto* pBloc = static_cast<char*>(std::realloc(pEnteteDe(*pp), kTailleEntete + nOctets + kPlaceTerminateur));
  if (pBloc == nullptr) return nSignaleManque(kCodeSansMemoire);
  reinterpret_cast<stENTETECHAINE*>(pBloc)->nCapacite = static_cast<int32_t>(nOctets);
  *pp = pBloc + kTailleEntete;
  return 0;
}

void LibereTampon(void* p) {
  if (IServiceMemoire* pcl = stGetServicesVM().pclMemoire) {
    pcl->vLibere(p);
  } else {
    std::free(pEnteteDe(p));
  }
}

template <class T>
size_t nLong(const T* p) {
  return p != nullptr ? std::char_traits<T>::length(p) : 0;
}

template <class T>
T tMarqueFin() {
  return static_cast<T>(-1);  // 0xFF or 0xFFFFFFFF
}

template <class T>
int64_t nCherche(const T* pTexte, int64_t nTexte, const T* pMotif, int64_t nMotif, int64_t nDebut) {
  if (nMotif <= 0 || nDebut < 0) return -1;
  for (int64_t i = nDebut; i + nMotif <= nTexte; ++i) {
    if (pTexte[i] == pMotif[0] && std::char_traits<T>::compare(pTexte + i, pMotif, static_cast<size_t>(nMotif)) == 0) {
      return i;
    }
  }
  return -1;
}

}  // namespace

// ---- CXYStringBase ------------------------------------------------------

CXYStringBase::CXYStringBase(const CXYStringBase& s) { Partage(s); }

void CXYStringBase::Partage(const CXYStringBase& s) {
  m_pTexte = s.m_pTexte;
  if (m_pTexte != nullptr) nRefDe(m_pTexte).fetch_add(1, std::memory_order_relaxed);
}

void CXYStringBase::Libere() {
  void* p = m_pTexte;
  if (p == nullptr) return;
  m_pTexte = nullptr;
  if (nRefDe(p).fetch_sub(1, std::memory_order_acq_rel) == 1) LibereTampon(p);
}

bool CXYStringBase::bPartage() const {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return nRefDe(m_pTexte).load(std::memory_order_acquire) >= 2;
}

int32_t CXYStringBase::nGetRef() const {
  return m_pTexte != nullptr ? nRefDe(m_pTexte).load(std::memory_order_acquire) : 0;
}

void CXYStringBase::SetFlags(int32_t nFlags) {
  if (m_pTexte != nullptr) pEntete()->nFlags = nFlags;
}

void CXYStringBase::EcritLongueur(int32_t nOctets) {
  if (m_pTexte != nullptr) pEntete()->nLongueur = nOctets;
}

void CXYStringBase::_RazInfoConversion() {
  if (m_pTexte == nullptr) return;
  stENTETECHAINE* p = pEntete();
  if (p->nFlags & kFlagConvertieDepuisA) p->nPageCodeAvant = 0;
  p->nPageCode = 0;
  p->nFlags &= ~kFlagsConversion;
}

int32_t CXYStringBase::nCompare(const CXYStringBase& a, const CXYStringBase& b) {
  return nCompareN(a, b, INT64_MAX);
}

int32_t CXYStringBase::nCompareN(const CXYStringBase& a, const CXYStringBase& b, int64_t n) {
  int64_t nA = a.nGetLongueurOctets(), nB = b.nGetLongueurOctets();
  if (nA > n) nA = n;
  if (nB > n) nB = n;
  const int64_t nCommun = nA < nB ? nA : nB;
  if (nCommun > 0) {
    const int nOrdre = std::memcmp(a.m_pTexte, b.m_pTexte, static_cast<size_t>(nCommun));
    if (nOrdre != 0) return nOrdre < 0 ? -1 : 1;
  }
  return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

int32_t CXYStringBase::nPrepare(size_t nOctets, size_t nGarde, bool bGardeFlags, uint32_t dwOptions) {
  if (nOctets > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  if (m_pTexte != nullptr && !bPartage()) {
    if (static_cast<size_t>(pEntete()->nCapacite) < nOctets) {
      const int32_t n = nRealloue(&m_pTexte, nOctets, dwOptions);
      if (!bSucces(n)) return n;
    }
    if (bGardeFlags) {
      _RazInfoConversion();
    } else {
      *pEntete() = stENTETECHAINE{0, 0, 0, pEntete()->nRef, pEntete()->nCapacite, pEntete()->nLongueur};
    }
    return 0;
  }
  void* p = nullptr;
  const int32_t n = nAlloue(&p, nOctets, dwOptions);
  if (!bSucces(n)) return n;
  if (m_pTexte != nullptr) {
    if (nGarde > 0) std::memcpy(p, m_pTexte, nGarde);
    if (bGardeFlags) pEnteteDe(p)->nFlags = pEntete()->nFlags & ~kFlagsConversion;
    Libere();
  }
  m_pTexte = p;
  return 0;
}

void CXYStringBase::Termine(size_t nOctets, size_t nTerminateur) {
  if (nOctets == 0) {
    Libere();
    return;
  }
  pEntete()->nLongueur = static_cast<int32_t>(nOctets);
  std::memset(static_cast<char*>(m_pTexte) + nOctets, 0, nTerminateur);
}

int32_t CXYStringBase::nAffecteOctets(const void* p, size_t nOctets, size_t nTerminateur, uint32_t dwOptions) {
  if (p == nullptr || nOctets == 0) {
    Libere();
    return 0;
  }
  if (nOctets > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  // A source inside an unshared buffer is no longer than its text, so the
  // buffer is not moved before the copy. A source inside a shared buffer
  // needs a share of its own while it is read: the other holders may
  // release theirs meanwhile.
  const char* pDebut = static_cast<const char*>(m_pTexte);
  const bool bInterne = pDebut != nullptr && static_cast<const char*>(p) >= pDebut &&
                        static_cast<const char*>(p) <= pDebut + pEntete()->nLongueur;
  CXYStringBase sSource;
  if (bInterne && bPartage()) sSource.Partage(*this);
  const int32_t n = nPrepare(nOctets, 0, false, dwOptions);
  if (!bSucces(n)) return n;
  std::memmove(m_pTexte, p, nOctets);
  Termine(nOctets, nTerminateur);
  return 0;
}

int32_t CXYStringBase::nAjouteOctets(const void* p, size_t nOctets, size_t nTerminateur) {
  if (p == nullptr || nOctets == 0) return 0;
  if (m_pTexte == nullptr) return nAffecteOctets(p, nOctets, nTerminateur, 0);
  const auto nAvant = static_cast<size_t>(pEntete()->nLongueur);
  if (nAvant + nOctets > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  // The source may be this string's own text, which a reallocation or a copy
  // moves; the kept text is at the same offset afterwards.
  const char* pDebut = static_cast<const char*>(m_pTexte);
  const char* pSource = static_cast<const char*>(p);
  const bool bInterne = pSource >= pDebut && pSource <= pDebut + nAvant;
  const size_t nDecalage = bInterne ? static_cast<size_t>(pSource - pDebut) : 0;
  // An unshared buffer that must grow takes half as much again as it had,
  // so a text built by many appends costs a logarithmic number of
  // reallocations, not one per append.
  size_t nCapacite = nAvant + nOctets;
  const auto nActuelle = static_cast<size_t>(pEntete()->nCapacite);
  if (nActuelle < nCapacite && !bPartage()) {
    nCapacite = std::min(std::max(nCapacite, nActuelle + nActuelle / 2), static_cast<size_t>(kTailleMaxChaine));
  }
  const int32_t n = nPrepare(nCapacite, nAvant, true, 0);
  if (!bSucces(n)) return n;
  if (bInterne) pSource = static_cast<const char*>(m_pTexte) + nDecalage;
  std::memmove(static_cast<char*>(m_pTexte) + nAvant, pSource, nOctets);
  Termine(nAvant + nOctets, nTerminateur);
  return 0;
}

int32_t CXYStringBase::nReserveOctets(size_t nOctets, size_t nTerminateur, uint32_t dwOptions) {
  if (m_pTexte == nullptr) {
    if (nOctets == 0) return 0;
    const int32_t n = nPrepare(nOctets, 0, false, dwOptions);
    if (!bSucces(n)) return n;
    pEntete()->nLongueur = 0;
    std::memset(m_pTexte, 0, nTerminateur);
    return 0;
  }
  if (!bPartage()) return nPrepare(nOctets, 0, true, dwOptions);  // grows when needed, length kept
  if (nOctets == 0) {
    Libere();
    return 0;
  }
  const size_t nAvant = static_cast<size_t>(pEntete()->nLongueur);
  const size_t nGarde = nAvant < nOctets ? nAvant : nOctets;
  const int32_t n = nPrepare(nOctets, nGarde, true, dwOptions);
  if (!bSucces(n)) return n;
  pEntete()->nLongueur = static_cast<int32_t>(nGarde);
  std::memset(static_cast<char*>(m_pTexte) + nGarde, 0, nTerminateur);
  return 0;
}

void CXYStringBase::Coupe(size_t nOctets, size_t nTerminateur) {
  if (m_pTexte == nullptr || nOctets >= static_cast<size_t>(pEntete()->nLongueur)) return;
  if (nOctets == 0) {
    Libere();
    return;
  }
  if (bPartage()) {
    void* p = nullptr;
    if (!bSucces(nAlloue(&p, nOctets, 0))) return;
    std::memcpy(p, m_pTexte, nOctets);
    pEnteteDe(p)->nFlags = pEntete()->nFlags & ~(kFlagsConversion | kFlagMarqueFin);
    Libere();
    m_pTexte = p;
  } else {
    _RazInfoConversion();
    pEntete()->nFlags &= ~kFlagMarqueFin;
  }
  Termine(nOctets, nTerminateur);
}

int32_t CXYStringBase::nRepeteOctets(const void* pElement, size_t nTaille, size_t nNombre, size_t nTerminateur) {
  Libere();
  if (pElement == nullptr || nTaille == 0 || nNombre == 0) return 0;
  if (nNombre > static_cast<size_t>(kTailleMaxChaine) / nTaille) return kCodeTropLong;
  const int32_t n = nPrepare(nTaille * nNombre, 0, false, 0);
  if (!bSucces(n)) return n;
  for (size_t i = 0; i < nNombre; ++i) std::memcpy(static_cast<char*>(m_pTexte) + i * nTaille, pElement, nTaille);
  Termine(nTaille * nNombre, nTerminateur);
  return 0;
}

// ---- CXYString<T> -------------------------------------------------------

template <class T>
CXYString<T>::CXYString(const T* psz) {
  nAffecte(psz, -1);
}

template <class T>
CXYString<T>::CXYString(const T* p, int32_t n) {
  nAffecte(p, n);
}

template <class T>
CXYString<T>& CXYString<T>::operator=(const CXYString& s) {
  if (s.m_pTexte != m_pTexte) {
    Libere();
    Partage(s);
  }
  return *this;
}

template <class T>
CXYString<T>& CXYString<T>::operator=(CXYString&& s) noexcept {
  if (&s != this) {
    Libere();
    m_pTexte = s.m_pTexte;
    s.m_pTexte = nullptr;
  }
  return *this;
}

template <class T>
CXYString<T>& CXYString<T>::operator=(const T* psz) {
  nAffecte(psz, -1);
  return *this;
}

template <class T>
CXYString<T>& CXYString<T>::operator+=(const T* psz) {
  nAjoute(psz, -1);
  return *this;
}

template <class T>
const T* CXYString<T>::pszGet() const {
  static const T kVide[1] = {0};
  return m_pTexte != nullptr ? static_cast<const T*>(m_pTexte) : kVide;
}

template <class T>
int32_t CXYString<T>::nAffecte(const T* p, int32_t n, uint32_t dwOptions) {
  const size_t nCaracteres = n < 0 ? nLong(p) : static_cast<size_t>(n);
  return nAffecteOctets(p, nCaracteres * sizeof(T), sizeof(T), dwOptions);
}

template <class T>
int32_t CXYString<T>::nAjoute(const T* p, int32_t n) {
  const size_t nCaracteres = n < 0 ? nLong(p) : static_cast<size_t>(n);
  return nAjouteOctets(p, nCaracteres * sizeof(T), sizeof(T));
}

template <class T>
int32_t CXYString<T>::nConcateneV(int32_t nNombre, va_list args) {
  if (nNombre <= 0) {
    Libere();
    return 0;
  }
  // Lengths measured once into a stack array; beyond its size they are
  // measured again while copying.
  constexpr int32_t kMesures = 32;
  size_t anLongueurs[kMesures];
  va_list argsMesure;
  va_copy(argsMesure, args);
  size_t nTotal = 0;
  for (int32_t i = 0; i < nNombre; ++i) {
    const size_t n = nLong(va_arg(argsMesure, const T*));
    if (i < kMesures) anLongueurs[i] = n;
    nTotal += n;
    if (nTotal * sizeof(T) > static_cast<size_t>(kTailleMaxChaine)) {
      va_end(argsMesure);
      return kCodeTropLong;
    }
  }
  va_end(argsMesure);
  if (nTotal == 0) {
    Libere();
    return 0;
  }
  // Built in a new buffer: a text may be this string's own.
  CXYString<T> sResultat;
  const int32_t nCode = sResultat.nPrepare(nTotal * sizeof(T), 0, false, 0);
  if (!bSucces(nCode)) return nCode;
  T* pDestination = sResultat.pGetTampon();
  for (int32_t i = 0; i < nNombre; ++i) {
    const T* p = va_arg(args, const T*);
    const size_t n = i < kMesures ? anLongueurs[i] : nLong(p);
    if (n != 0) std::memcpy(pDestination, p, n * sizeof(T));
    pDestination += n;
  }
  sResultat.Termine(nTotal * sizeof(T), sizeof(T));
  *this = static_cast<CXYString<T>&&>(sResultat);
  return 0;
}

template <class T>
int32_t CXYString<T>::nConcatene(int32_t nNombre, ...) {
  va_list args;
  va_start(args, nNombre);
  const int32_t n = nConcateneV(nNombre, args);
  va_end(args);
  return n;
}

template <class T>
int32_t CXYString<T>::nAjoutePlusieurs(int32_t nNombre, ...) {
  va_list args;
  va_start(args, nNombre);
  int32_t nCode;
  if (m_pTexte == nullptr) {
    nCode = nConcateneV(nNombre, args);
  } else {
    // A text that points into this string's own buffer must survive the
    // growth: a share of the old buffer is then kept until the end.
    const T* pDebut = pGetTexte();
    const T* pFin = pDebut + nLongueur();
    bool bInterne = false;
    va_list argsMesure;
    va_copy(argsMesure, args);
    size_t nTotal = static_cast<size_t>(nLongueur());
    for (int32_t i = 0; i < nNombre; ++i) {
      const T* p = va_arg(argsMesure, const T*);
      bInterne = bInterne || (p >= pDebut && p <= pFin);
      nTotal += nLong(p);
    }
    va_end(argsMesure);
    CXYString<T> sAvant;
    if (bInterne) sAvant = *this;
    nCode = nTotal * sizeof(T) > static_cast<size_t>(kTailleMaxChaine) ? kCodeTropLong : nReserve(static_cast<int32_t>(nTotal));
    if (bSucces(nCode)) {
      for (int32_t i = 0; i < nNombre && bSucces(nCode); ++i) nCode = nAjoute(va_arg(args, const T*), -1);
    }
  }
  va_end(args);
  return nCode;
}

template <class T>
void CXYString<T>::AffecteGauche(const CXYString& s, int32_t n) {
  *this = s;
  if (n >= 0) Tronque(n);
}

template <class T>
int32_t CXYString<T>::nReserve(int32_t n, uint32_t dwOptions) {
  if (n < 0) return 0;
  if (static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)) > kTailleMaxChaine) return kCodeTropLong;
  return nReserveOctets(static_cast<size_t>(n) * sizeof(T), sizeof(T), dwOptions);
}

template <class T>
int32_t CXYString<T>::nSetTaille(int32_t n, uint32_t dwOptions) {
  if (n <= 0) {
    Libere();
    return 0;
  }
  const int32_t nCode = nReserve(n, dwOptions);
  if (!bSucces(nCode)) return nCode;
  Termine(static_cast<size_t>(n) * sizeof(T), sizeof(T));
  return 0;
}

template <class T>
void CXYString<T>::Tronque(int32_t n) {
  if (n < 0) return;
  Coupe(static_cast<size_t>(n) * sizeof(T), sizeof(T));
}

template <class T>
int32_t CXYString<T>::nFixeLongueur(int32_t n, T cRemplissage) {
  const int32_t nAvant = nLongueur();
  if (n <= nAvant) {
    Tronque(n);
    return 0;
  }
  const int32_t nCode = nReserve(n);
  if (!bSucces(nCode)) return nCode;
  T* p = pGetTampon();
  for (int32_t i = nAvant; i < n; ++i) p[i] = cRemplissage;
  Termine(static_cast<size_t>(n) * sizeof(T), sizeof(T));
  return 0;
}

template <class T>
void CXYString<T>::Elague(T c) {
  const int32_t n = nLongueur();
  const T* p = pGetTexte();
  int32_t nDebut = 0, nFin = n;
  while (nDebut < nFin && p[nDebut] == c) ++nDebut;
  while (nFin > nDebut && p[nFin - 1] == c) --nFin;
  if (nDebut == 0 && nFin == n) return;
  if (nDebut == 0) {
    Tronque(nFin);
    return;
  }
  if (nFin == nDebut) {
    Libere();
    return;
  }
  if (!bPartage()) {
    std::memmove(m_pTexte, p + nDebut, static_cast<size_t>(nFin - nDebut) * sizeof(T));
    _RazInfoConversion();
    pEntete()->nFlags &= ~kFlagMarqueFin;
    Termine(static_cast<size_t>(nFin - nDebut) * sizeof(T), sizeof(T));
    return;
  }
  CXYString<T> sMilieu(p + nDebut, nFin - nDebut);
  if (!sMilieu.bVide()) *this = static_cast<CXYString<T>&&>(sMilieu);
}

template <class T>
int32_t CXYString<T>::Remplace(int32_t nDebut, int32_t nNombre, const T* p, int32_t n) {
  const int32_t nAvant = nLongueur();
  if (nDebut < 0 || nDebut >= nAvant) return 0;
  if (nNombre < 0) nNombre = 0;
  if (nNombre > nAvant - nDebut) nNombre = nAvant - nDebut;
  const size_t nInsere = p == nullptr ? 0 : (n < 0 ? nLong(p) : static_cast<size_t>(n));
  const size_t nApres = static_cast<size_t>(nAvant - nNombre) + nInsere;
  if (nApres * sizeof(T) > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
  if (nApres == 0) {
    Libere();
    return 0;
  }
  // Built in a new buffer: the inserted text may be this string's own.
  CXYString<T> sResultat;
  const int32_t nCode = sResultat.nPrepare(nApres * sizeof(T), 0, false, 0);
  if (!bSucces(nCode)) return nCode;
  T* pDestination = sResultat.pGetTampon();
  const T* pSource = pGetTexte();
  std::memcpy(pDestination, pSource, static_cast<size_t>(nDebut) * sizeof(T));
  if (nInsere != 0) std::memcpy(pDestination + nDebut, p, nInsere * sizeof(T));
  std::memcpy(pDestination + nDebut + nInsere, pSource + nDebut + nNombre,
              static_cast<size_t>(nAvant - nDebut - nNombre) * sizeof(T));
  sResultat.Termine(nApres * sizeof(T), sizeof(T));
  *this = static_cast<CXYString<T>&&>(sResultat);
  return 0;
}

template <class T>
int32_t CXYString<T>::nRemplaceTout(const T* pMotif, int32_t nMotif, const T* pRemplacement, int32_t nRemplacement,
                                    int32_t nDebut) {
  const int64_t nM = nMotif < 0 ? static_cast<int64_t>(nLong(pMotif)) : nMotif;
  const int64_t nR = pRemplacement == nullptr ? 0 : (nRemplacement < 0 ? static_cast<int64_t>(nLong(pRemplacement)) : nRemplacement);
  const int64_t nTexte = nLongueur();
  const T* pTexte = pGetTexte();
  if (nM == 0 || pMotif == nullptr || nTexte == 0) return 0;
  int64_t nOccurrences = 0;
  for (int64_t i = nCherche(pTexte, nTexte, pMotif, nM, nDebut); i >= 0; i = nCherche(pTexte, nTexte, pMotif, nM, i + nM)) {
    ++nOccurrences;
  }
  if (nOccurrences == 0) return 0;
  const int64_t nApres = nTexte + nOccurrences * (nR - nM);
  if (nApres * static_cast<int64_t>(sizeof(T)) > kTailleMaxChaine) return kCodeTropLong;
  if (nApres == 0) {
    Libere();
    return 0;
  }
  CXYString<T> sResultat;
  const int32_t nCode = sResultat.nPrepare(static_cast<size_t>(nApres) * sizeof(T), 0, false, 0);
  if (!bSucces(nCode)) return nCode;
  T* pDestination = sResultat.pGetTampon();
  int64_t nLu = 0;
  for (int64_t i = nCherche(pTexte, nTexte, pMotif, nM, nDebut); i >= 0; i = nCherche(pTexte, nTexte, pMotif, nM, i + nM)) {
    std::memcpy(pDestination, pTexte + nLu, static_cast<size_t>(i - nLu) * sizeof(T));
    pDestination += i - nLu;
    if (nR != 0) std::memcpy(pDestination, pRemplacement, static_cast<size_t>(nR) * sizeof(T));
    pDestination += nR;
    nLu = i + nM;
  }
  std::memcpy(pDestination, pTexte + nLu, static_cast<size_t>(nTexte - nLu) * sizeof(T));
  sResultat.Termine(static_cast<size_t>(nApres) * sizeof(T), sizeof(T));
  *this = static_cast<CXYString<T>&&>(sResultat);
  return 0;
}

template <class T>
int32_t CXYString<T>::nChercheTexte(const T* psz, int32_t nDebut) const {
  return static_cast<int32_t>(nCherche(pGetTexte(), nLongueur(), psz, static_cast<int64_t>(nLong(psz)), nDebut));
}

// Formats at character nDebut of a new buffer that keeps the text before it;
// the estimate sizes the buffer, which grows by doubling if it was short.
template <class T>
int32_t CXYString<T>::nFormateDepuis(size_t nDebut, const T* pszFormat, va_list args) {
  int64_t nPlace;
  if constexpr (std::is_same_v<T, wchar_t>) {
    nPlace = static_cast<int64_t>(nCalculeTailleFormatW(pszFormat, args)) + 1;
  } else {
    va_list argsMesure;
    va_copy(argsMesure, args);
    nPlace = static_cast<int64_t>(std::vsnprintf(nullptr, 0, pszFormat, argsMesure)) + 1;
    va_end(argsMesure);
    if (nPlace <= 0) return kCodeTropLong;
  }
  CXYString<T> sResultat;
  for (;;) {
    const int64_t nOctets = (static_cast<int64_t>(nDebut) + nPlace) * static_cast<int64_t>(sizeof(T));
    if (nOctets > kTailleMaxChaine) return kCodeTropLong;
    const int32_t nCode = sResultat.nPrepare(static_cast<size_t>(nOctets), 0, false, 0);
    if (!bSucces(nCode)) return nCode;
    T* p = sResultat.pGetTampon();
    if (nDebut != 0) std::memcpy(p, pGetTexte(), nDebut * sizeof(T));
    va_list argsCopie;
    va_copy(argsCopie, args);
    int64_t n;
    if constexpr (std::is_same_v<T, wchar_t>) {
      n = nFormateTexteV(p + nDebut, static_cast<size_t>(nPlace), pszFormat, argsCopie);
      if (n < 0 && errno == ERANGE) n = nPlace;  // short estimate: grow
    } else {
      n = std::vsnprintf(p + nDebut, static_cast<size_t>(nPlace), pszFormat, argsCopie);
    }
    va_end(argsCopie);
    if (n < 0) return kCodeTropLong;
    if (n < nPlace) {
      sResultat.Termine((nDebut + static_cast<size_t>(n)) * sizeof(T), sizeof(T));
      *this = static_cast<CXYString<T>&&>(sResultat);
      return 0;
    }
    nPlace = std::max<int64_t>(nPlace * 2, n + 1);
  }
}

template <class T>
int32_t CXYString<T>::nFormateV(const T* pszFormat, va_list args) {
  return nFormateDepuis(0, pszFormat, args);
}

template <class T>
int32_t CXYString<T>::nFormate(const T* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nFormateDepuis(0, pszFormat, args);
  va_end(args);
  return n;
}

template <class T>
int32_t CXYString<T>::nAjouteFormateV(const T* pszFormat, va_list args) {
  return nFormateDepuis(static_cast<size_t>(nLongueur()), pszFormat, args);
}

template <class T>
int32_t CXYString<T>::nAjouteFormate(const T* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nAjouteFormateV(pszFormat, args);
  va_end(args);
  return n;
}

template <class T>
int32_t CXYString<T>::nPrintf(const T* pszFormat, ...) {
  // Only the width the operation is for has it; the other answers 105.
  if constexpr (std::is_same_v<T, char>) {
    va_list args;
    va_start(args, pszFormat);
    const int32_t n = nFormateDepuis(0, pszFormat, args);
    va_end(args);
    return n;
  } else {
    return kCodeNonDisponible;
  }
}

template <class T>
int32_t CXYString<T>::nAjouteEntier(int32_t nValeur, int32_t nBase) {
  T sz[40];
  if constexpr (std::is_same_v<T, wchar_t>) {
    pszItoW(nValeur, sz, nBase);
  } else {
    pszItoA(nValeur, sz, nBase);
  }
  return nAjoute(sz, -1);
}

// ---- Conversions ----------------------------------------------------------

template <class T>
int32_t CXYString<T>::nConvertitDepuisW(const wchar_t* psz, int32_t n, int32_t nExtra, char cDefaut,
                                        int32_t nPageCode, uint32_t dwOptions, bool* pbDefautUtilise) {
  // Only the width the operation is for has it; the other answers 105.
  if constexpr (std::is_same_v<T, char>) {
    Libere();
    if (pbDefautUtilise != nullptr) *pbDefautUtilise = false;
    if (psz == nullptr || n == 0) return 0;
    if (n < 0) n = static_cast<int32_t>(std::wcslen(psz));
    if (n == 0) return 0;
    const char szDefaut[2] = {cDefaut, 0};
    const char* pszDefaut = cDefaut != 0 ? szDefaut : nullptr;
    const int64_t nOctets = nWideCharToMultiByteEx(nPageCode, 0, psz, n, nullptr, 0, pszDefaut, nullptr);
    if (nOctets <= 0) return 0;
    const int64_t nTaille = nOctets + (nExtra > 0 ? nExtra : 0);
    if (nTaille > kTailleMaxChaine) return kCodeTropLong;
    const int32_t nCode = nPrepare(static_cast<size_t>(nTaille), 0, false, dwOptions);
    if (!bSucces(nCode)) return nCode;
    const int32_t nEcrits = nWideCharToMultiByteEx(nPageCode, 0, psz, n, static_cast<char*>(m_pTexte),
                                                   static_cast<int32_t>(nOctets), pszDefaut, pbDefautUtilise);
    Termine(static_cast<size_t>(nEcrits), sizeof(T));
    if (m_pTexte != nullptr) {
      pEntete()->nPageCode = nPageCode;
      pEntete()->nFlags |= kFlagPageCodeConvertie;
    }
    return 0;
  } else {
    return kCodeNonDisponible;
  }
}

template <class T>
int32_t CXYString<T>::nConvertitDepuisA(const char* p, int32_t n, int32_t nExtra, int32_t nPageCodeAvant,
                                        int32_t nPageCode, uint32_t dwOptions) {
  // Only the width the operation is for has it; the other answers 105.
  if constexpr (std::is_same_v<T, wchar_t>) {
    Libere();
    if (p == nullptr || n == 0) return 0;
    if (n < 0) n = static_cast<int32_t>(std::strlen(p));
    if (n == 0) return 0;
    const bool bLatin = nPageCode == 1252 && dwOptions == 0;
    const int64_t nCaracteres =
        bLatin ? n : nMultiByteToWideCharEx(nPageCode, dwOptions, p, n, nullptr, 0);
    if (nCaracteres <= 0) return 0;
    const int64_t nTaille = (nCaracteres + (nExtra > 0 ? nExtra : 0)) * static_cast<int64_t>(sizeof(wchar_t));
    if (nTaille > kTailleMaxChaine) return kCodeTropLong;
    const int32_t nCode = nPrepare(static_cast<size_t>(nTaille), 0, false, 0);
    if (!bSucces(nCode)) return nCode;
    auto* pDestination = static_cast<wchar_t*>(m_pTexte);
    const int32_t nEcrits =
        bLatin ? nCP1252VersUnicode(p, n, pDestination, static_cast<int32_t>(nCaracteres))
               : nMultiByteToWideCharEx(nPageCode, dwOptions, p, n, pDestination, static_cast<int32_t>(nCaracteres));
    Termine(static_cast<size_t>(nEcrits) * sizeof(wchar_t), sizeof(wchar_t));
    if (m_pTexte != nullptr && nPageCodeAvant != kPageCodeAucune && nPageCodeAvant != nPageCode) {
      pEntete()->nPageCode = nPageCode;
      pEntete()->nPageCodeAvant = nPageCodeAvant;
      pEntete()->nFlags |= kFlagConvertieDepuisA;
    }
    return 0;
  } else {
    return kCodeNonDisponible;
  }
}

namespace {

// The marks that a conversion carries from its source to its result, each
// an assignment of the whole flags word.
void ReporteMarques(CXYStringBase& sResultat, int32_t nFlagsSource) {
  if (nFlagsSource & kFlagMarque02) sResultat.SetFlags(kFlagMarque02);
  if (nFlagsSource & kFlagMarque20) sResultat.SetFlags(kFlagMarque20);
}

template <class T>
bool bPorteMarqueFin(const CXYString<T>& s, int32_t nPageCode) {
  return nPageCode != kPageCodeUTF8 && (s.nGetFlags() & kFlagMarqueFin) != 0 && s.nLongueur() > 0 &&
         s.pGetTexte()[s.nLongueur() - 1] == tMarqueFin<T>();
}

}  // namespace

template <class T>
int32_t CXYString<T>::nConvertitDepuisXYW(const CXYString<wchar_t>& s, int32_t nPageCode, char cDefaut,
                                          uint32_t dwOptions, bool* pbDefautUtilise) {
  // Only the width the operation is for has it; the other answers 105.
  if constexpr (std::is_same_v<T, char>) {
    const CXYString<wchar_t> sSource(s);  // keeps the source alive if it is shared with nothing else
    int32_t nCode;
    if (bPorteMarqueFin(sSource, nPageCode)) {
      // The text without its marker, then the 8-bit marker.
      nCode = nConvertitDepuisW(sSource.pGetTexte(), sSource.nLongueur() - 1, 1, cDefaut, nPageCode, dwOptions,
                                pbDefautUtilise);
      if (bSucces(nCode)) {
        const char cMarque = tMarqueFin<char>();
        nCode = nAjoute(&cMarque, 1);
        SetFlags(kFlagMarqueFin);
      }
    } else {
      nCode = nConvertitDepuisW(sSource.pGetTexte(), sSource.nLongueur(), 0, cDefaut, nPageCode, dwOptions,
                                pbDefautUtilise);
    }
    if (bSucces(nCode)) ReporteMarques(*this, sSource.nGetFlags());
    return nCode;
  } else {
    return kCodeNonDisponible;
  }
}

template <class T>
int32_t CXYString<T>::nConvertitDepuisXYA(const CXYString<char>& s, int32_t nPageCode, uint32_t dwOptions) {
  // Only the width the operation is for has it; the other answers 105.
  if constexpr (std::is_same_v<T, wchar_t>) {
    const CXYString<char> sSource(s);
    const int32_t nPageCodeAvant =
        (sSource.nGetFlags() & (kFlagPageCodeConvertie | kFlagPageCode)) ? sSource.nGetPageCode() : kPageCodeAucune;
    int32_t nCode;
    if (bPorteMarqueFin(sSource, nPageCode)) {
      nCode = nConvertitDepuisA(sSource.pGetTexte(), sSource.nLongueur() - 1, 1, nPageCodeAvant, nPageCode, dwOptions);
      if (bSucces(nCode)) {
        const wchar_t cMarque = tMarqueFin<wchar_t>();
        nCode = nAjoute(&cMarque, 1);
        SetFlags(kFlagMarqueFin);
      }
    } else {
      nCode = nConvertitDepuisA(sSource.pGetTexte(), sSource.nLongueur(), 0, nPageCodeAvant, nPageCode, dwOptions);
    }
    if (bSucces(nCode)) ReporteMarques(*this, sSource.nGetFlags());
    return nCode;
  } else {
    return kCodeNonDisponible;
  }
}

template class CXYString<char>;
template class CXYString<wchar_t>;

CXYString<char> sUTF8DepuisTexteW(const wchar_t* psz) {
  CXYString<char> s;
  s.nConvertitDepuisW(psz, -1, 0, 0, kPageCodeUTF8);
  return s;
}

int32_t nUTF8DepuisTexteWN(CXYString<char>& sResultat, const wchar_t* psz, int32_t n) {
  return sResultat.nConvertitDepuisW(psz, n, 0, 0, kPageCodeUTF8);
}

CXYString<char> sUTF8DepuisChaineW(const CXYString<wchar_t>& s) {
  CXYString<char> sResultat;
  sResultat.nConvertitDepuisXYW(s, kPageCodeUTF8);
  return sResultat;
}

CXYString<wchar_t> sChaineUnicodeDepuisUTF8(const char* psz) { return sChaineUnicodeDepuisUTF8N(psz, -1); }

CXYString<wchar_t> sChaineUnicodeDepuisUTF8N(const char* p, int32_t n) {
  CXYString<wchar_t> s;
  s.nConvertitDepuisA(p, n, 0, kPageCodeAucune, kPageCodeUTF8);
  return s;
}

CXYString<wchar_t> sChaineUnicodeDepuisChaineUTF8(const CXYString<char>& s) {
  CXYString<wchar_t> sResultat;
  sResultat.nConvertitDepuisXYA(s, kPageCodeUTF8);
  return sResultat;
}

CXYString<wchar_t> sChaineUnicodeDepuisA(const char* p, int32_t n, int32_t nPageCode) {
  if (nPageCode == -1) {
    IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
    nPageCode = pcl != nullptr ? pcl->vnGetPageDeCodeCourante() : 1252;
  }
  CXYString<wchar_t> s;
  s.nConvertitDepuisA(p, n, 0, kPageCodeAucune, nPageCode);
  return s;
}
