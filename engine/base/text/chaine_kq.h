// The engine's rules for the shared strings of the virtual machine: a string
// operation whose storage the memory service refuses (code 100) throws
// std::bad_alloc, which the engine's entry points turn into their
// out-of-memory error; every other code is answered as the framework does.
// The engine also converts texts between its encodings straight into shared
// strings; a conversion of a non-empty text that gives nothing answers 105.
//
// One string is used by one thread at a time, as every shared string.
#pragma once

#include <cstdint>
#include <new>

#include "base/string/xystring.h"

// The code, or std::bad_alloc for 100.
int32_t nVerifieChaineKQ(int32_t nCode);

// The shared string with the engine's allocation rule; same layout as the
// framework's, so it goes wherever a CXYString goes.
template <class T>
class CXYStringKQ : public CXYString<T> {
 public:
  CXYStringKQ() = default;
  CXYStringKQ(const T* p, int32_t n) { nAffecte(p, n); }
  explicit CXYStringKQ(const T* psz) : CXYStringKQ(psz, -1) {}

  int32_t nAffecte(const T* p, int32_t n = -1) { return nVerifieChaineKQ(CXYString<T>::nAffecte(p, n)); }
  int32_t nAjoute(const T* p, int32_t n = -1) { return nVerifieChaineKQ(CXYString<T>::nAjoute(p, n)); }
  int32_t nAjouteCaractere(T c) { return nAjoute(&c, 1); }
  int32_t nReserve(int32_t n) { return nVerifieChaineKQ(CXYString<T>::nReserve(n)); }
  int32_t nSetTaille(int32_t n) { return nVerifieChaineKQ(CXYString<T>::nSetTaille(n)); }
  // Cutting a shared text copies it; that copy is all that can fail.
  void Tronque(int32_t n) {
    CXYString<T>::Tronque(n);
    if (n >= 0 && this->nLongueur() > n) throw std::bad_alloc();
  }
  // The first n characters of the other (all for n < 0).
  void AffecteGauche(const CXYString<T>& s, int32_t n) {
    CXYString<T>::operator=(s);
    if (n >= 0) Tronque(n);
  }
  int32_t nFixeLongueur(int32_t n, T cRemplissage) {
    return nVerifieChaineKQ(CXYString<T>::nFixeLongueur(n, cRemplissage));
  }
  int32_t nConvertitDepuisW(const wchar_t* psz, int32_t n, int32_t nPageCode, uint32_t dwOptions = 0) {
    return nVerifieChaineKQ(CXYString<T>::nConvertitDepuisW(psz, n, 0, 0, nPageCode, dwOptions));
  }
  int32_t nConvertitDepuisA(const char* p, int32_t n, int32_t nPageCode, uint32_t dwOptions = 0) {
    return nVerifieChaineKQ(CXYString<T>::nConvertitDepuisA(p, n, 0, kPageCodeAucune, nPageCode, dwOptions));
  }
};

// Conversions into a shared string (n = -1: up to the terminator). Each
// answers 0, 105 when a non-empty text gives nothing (the string is then
// empty), 108 for a result too long for a string, or throws std::bad_alloc.
int32_t nChaineWDepuisUTF8(CXYString<wchar_t>& s, const char* p, int32_t n);
int32_t nChaineUTF8DepuisW(CXYString<char>& s, const wchar_t* p, int32_t n);
int32_t nChaineADepuisUTF16(CXYString<char>& s, const char16_t* p, int32_t n, int32_t nPageCode);
int32_t nChaineWDepuisUTF16(CXYString<wchar_t>& s, const char16_t* p, int32_t n);
// With the conversion flags of nWideCharToMultiByte.
int32_t nChaineADepuisW(CXYString<char>& s, const wchar_t* p, int32_t n, int32_t nPageCode, uint32_t dwFlags);
// Code page -1: the process's (the locale service's current one).
int32_t nChaineWDepuisA(CXYString<wchar_t>& s, const char* p, int32_t n, int32_t nPageCode);
// UTF-8 bytes re-encoded into a code page; a plain copy for UTF-8 itself.
int32_t nRecodeUTF8(CXYString<char>& s, const char* p, int32_t n, int32_t nPageCode);
