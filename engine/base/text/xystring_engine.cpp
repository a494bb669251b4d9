// The engine's own string operations, and its rule for strings that cannot
// be allocated: the operation raises std::bad_alloc instead of answering
// 100, so no engine caller has to test for it.
#include <cwchar>
#include <new>
#include <string>

#include "base/string/xystring.h"

void SurManqueMemoireChaine() { throw std::bad_alloc(); }

CXYStringBase::CXYStringBase(const char* p, int32_t nOctets) {
  if (nOctets <= 0) return;
  // Beyond the longest text the codes leave the string null, as promised.
  const auto n = static_cast<size_t>(nOctets);
  if (p != nullptr) {
    nAffecteOctets(p, n, sizeof(char), 0);
  } else {
    nReserveOctets(n, sizeof(char), 0);
  }
}

template <class T>
CXYString<T> CXYString<T>::Milieu(int32_t nDebut, int32_t nNombre) const {
  CXYString<T> s;
  const int32_t nLongueurTexte = nLongueur();
  if (nDebut < 0 || nNombre == 0 || nNombre < -1 || nDebut >= nLongueurTexte) return s;
  const int32_t nReste = nLongueurTexte - nDebut;
  const int32_t n = nNombre == -1 || nNombre > nReste ? nReste : nNombre;
  try {
    if (s.nAffecte(pGetTexte() + nDebut, n) > 99) s.Vide();
  } catch (const std::bad_alloc&) {
    s.Vide();
  }
  return s;
}

template <class T>
bool CXYString<T>::bFinitPar(const T* psz) const {
  if (psz == nullptr || psz[0] == 0) return true;
  const size_t nFin = std::char_traits<T>::length(psz);
  const size_t nTexte = static_cast<size_t>(nLongueur());
  return nTexte >= nFin && std::char_traits<T>::compare(pGetTexte() + nTexte - nFin, psz, nFin) == 0;
}

template <class T>
int32_t CXYString<T>::nAjouteAvecSeparateur(const T* pszSeparateur, const T* p, int32_t n,
                                            bool bSansSeparateurSiVide) {
  const int32_t nSeparateur =
      pszSeparateur != nullptr ? static_cast<int32_t>(std::char_traits<T>::length(pszSeparateur)) : 0;
  const bool bSeparateurInutile = (bSansSeparateurSiVide && bVide()) || bFinitPar(pszSeparateur);
  if (!bSeparateurInutile) {
    if (p != nullptr) {
      if (n == 0) return 0;
      const bool bCommenceParSeparateur =
          n >= nSeparateur && std::char_traits<T>::compare(p, pszSeparateur, static_cast<size_t>(nSeparateur)) == 0;
      if (bCommenceParSeparateur) return nAjoute(p, n);
    }
    // Without a text the separator is still put, ready for what follows.
    if (nSeparateur > 0) {
      const int32_t nCode = nAjoute(pszSeparateur, nSeparateur);
      if (nCode > 99) return nCode;
    }
  }
  if (p == nullptr || n < 1) return 0;
  return nAjoute(p, n);
}

namespace {

// Appends a converted text: an empty string shares it, another takes its
// end-marker flag with its bytes.
int32_t nAjouteConverti(CXYString<char>& s, const CXYString<char>& sConverti, int32_t nCodeConversion) {
  if (nCodeConversion > 99) return nCodeConversion;
  if (sConverti.bVide()) return 0;
  if (s.bVide()) {
    s = sConverti;
    return 0;
  }
  const int32_t nCode = s.nAjoute(sConverti.pGetTexte(), sConverti.nLongueur());
  if (nCode > 99) return nCode;
  s.SetFlags((s.nGetFlags() & ~kFlagMarqueFin) | (sConverti.nGetFlags() & kFlagMarqueFin));
  return nCode;
}

}  // namespace

template <class T>
int32_t CXYString<T>::nAjouteConvertiXYW(const CXYString<wchar_t>& sSource, int32_t nPageCode) {
  CXYString<char> sConverti;
  return nAjouteConverti(*this, sConverti, sConverti.nConvertitDepuisXYW(sSource, nPageCode));
}

template <class T>
int32_t CXYString<T>::nAjouteConvertiW(const wchar_t* psz, int32_t nPageCode) {
  CXYString<char> sConverti;
  return nAjouteConverti(*this, sConverti, sConverti.nConvertitDepuisW(psz, -1, 0, 0, nPageCode));
}

template CXYString<wchar_t> CXYString<wchar_t>::Milieu(int32_t, int32_t) const;
template bool CXYString<wchar_t>::bFinitPar(const wchar_t*) const;
template int32_t CXYString<wchar_t>::nAjouteAvecSeparateur(const wchar_t*, const wchar_t*, int32_t, bool);
template int32_t CXYString<char>::nAjouteConvertiW(const wchar_t*, int32_t);
template int32_t CXYString<char>::nAjouteConvertiXYW(const CXYString<wchar_t>&, int32_t);
