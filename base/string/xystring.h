// Reference-counted strings shared with the virtual machine: CXYString<wchar_t>
// (32-bit characters) and CXYString<char> (8-bit text in a code page, or
// UTF-8). A value is one pointer to the first character, null for the empty
// string; a header of six 32-bit words lies just before the text and a
// terminator follows it. Buffers come from the virtual machine's memory
// service once it is bound, from the C heap (same layout) before.
//
// Contract: copies share the buffer and count references with atomic
// operations; every change first makes the buffer unshared (copy on write),
// tested after a full fence, so two threads each holding a share never both
// change one buffer in place. One value is used by one thread at a time.
// Changing operations answer 0 (success; up to 99 counts as success), 108 for
// a text beyond 0x7FFFFEFF bytes, or the memory service's failure code (100:
// out of memory); on failure the string keeps its value, except where the
// operation releases it first (conversions).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/error/result_codes.h"

struct stENTETECHAINE {
  int32_t nPageCodeAvant;  // with kFlagConvertieDepuisA: the code page before the conversion
  int32_t nPageCode;
  int32_t nFlags;
  int32_t nRef;
  int32_t nCapacite;  // usable bytes, set by the allocator
  int32_t nLongueur;  // bytes of text in use
};
static_assert(sizeof(stENTETECHAINE) == 24);

inline constexpr int32_t kFlagMarqueFin = 0x01;  // the last unit is the binary end marker
inline constexpr int32_t kFlagMarque02 = 0x02;
inline constexpr int32_t kFlagPageCodeConvertie = 0x04;  // 8-bit text converted from wide text
inline constexpr int32_t kFlagPageCode = 0x08;
inline constexpr int32_t kFlagConvertieDepuisA = 0x10;  // wide text converted from 8-bit text
inline constexpr int32_t kFlagMarque20 = 0x20;

inline constexpr int64_t kTailleMaxChaine = 0x7FFFFEFF;
inline constexpr int32_t kPageCodeAucune = -1;
inline constexpr int32_t kPageCodeUTF8 = 65001;

inline bool bSucces(int32_t nCode) { return nCode <= 99; }

// Byte-level operations common to both widths. The width-specific class
// passes the size of its terminator.
class CXYStringBase {
 public:
  CXYStringBase() = default;
  CXYStringBase(const CXYStringBase& s);
  CXYStringBase(CXYStringBase&& s) noexcept : m_pTexte(s.m_pTexte) { s.m_pTexte = nullptr; }
  // The database engine's build (defined in the engine): n bytes copied
  // from p and terminated or, without p, an empty text with room for n
  // bytes; null for n <= 0 or beyond the longest text.
  CXYStringBase(const char* p, int32_t nOctets);
  ~CXYStringBase() { Libere(); }

  // Byte-wise comparison over the common length, then the shorter first;
  // null counts as empty. The N form compares at most n bytes.
  static int32_t nCompare(const CXYStringBase& a, const CXYStringBase& b);
  static int32_t nCompareN(const CXYStringBase& a, const CXYStringBase& b, int64_t n);

  int32_t nGetPageCode() const { return m_pTexte != nullptr ? pEntete()->nPageCode : 0; }
  int32_t nGetPageCodeAvant() const { return m_pTexte != nullptr ? pEntete()->nPageCodeAvant : 0; }
  int32_t nGetFlags() const { return m_pTexte != nullptr ? pEntete()->nFlags : 0; }
  int32_t nGetRef() const;
  int32_t nGetCapaciteOctets() const { return m_pTexte != nullptr ? pEntete()->nCapacite : 0; }
  int32_t nGetLongueurOctets() const { return m_pTexte != nullptr ? pEntete()->nLongueur : 0; }
  // The flags word, for the owner of an unshared buffer.
  void SetFlags(int32_t nFlags);
  // Writes the length field only.
  void EcritLongueur(int32_t nOctets);
  // Forgets the recorded conversion (code pages and flags 0x04, 0x08, 0x10).
  void _RazInfoConversion();

 protected:
  stENTETECHAINE* pEntete() const {
    return reinterpret_cast<stENTETECHAINE*>(static_cast<char*>(m_pTexte) - sizeof(stENTETECHAINE));
  }
  bool bPartage() const;
  void Libere();
  void Partage(const CXYStringBase& s);

  // A new unshared buffer of nOctets holding nGarde bytes of the current
  // text (or, unshared already, the same one grown when needed). bGardeFlags
  // keeps the flags word (the conversion record cleared either way). The
  // length is not set.
  int32_t nPrepare(size_t nOctets, size_t nGarde, bool bGardeFlags, uint32_t dwOptions);
  // Sets the length and writes the terminator; 0 bytes releases.
  void Termine(size_t nOctets, size_t nTerminateur);

  int32_t nAffecteOctets(const void* p, size_t nOctets, size_t nTerminateur, uint32_t dwOptions);
  int32_t nAjouteOctets(const void* p, size_t nOctets, size_t nTerminateur);
  int32_t nReserveOctets(size_t nOctets, size_t nTerminateur, uint32_t dwOptions);
  // Keeps the first n bytes; clears the binary end mark.
  void Coupe(size_t nOctets, size_t nTerminateur);
  int32_t nRepeteOctets(const void* pElement, size_t nTaille, size_t nNombre, size_t nTerminateur);

  void* m_pTexte = nullptr;
};

template <class T>
class CXYString : public CXYStringBase {
  static_assert(std::is_same_v<T, char> || std::is_same_v<T, wchar_t>);

 public:
  CXYString() = default;
  CXYString(const T* psz);  // NOLINT: converts like the texts it stands for
  CXYString(const T* p, int32_t n);
  CXYString(const CXYString& s) = default;
  CXYString(CXYString&& s) noexcept = default;
  CXYString& operator=(const CXYString& s);
  CXYString& operator=(CXYString&& s) noexcept;
  CXYString& operator=(const T* psz);
  CXYString& operator+=(const T* psz);

  const T* pszGet() const;
  // The text pointer itself, null for the empty string.
  const T* pGetTexte() const { return static_cast<const T*>(m_pTexte); }
  // For in-place writing after nReserve / nSetTaille.
  T* pGetTampon() { return static_cast<T*>(m_pTexte); }
  int32_t nLongueur() const { return nGetLongueurOctets() / static_cast<int32_t>(sizeof(T)); }
  bool bVide() const { return nLongueur() == 0; }
  void Vide() { Libere(); }

  // n characters (-1: up to the terminator) of p; null or empty releases.
  int32_t nAffecte(const T* p, int32_t n = -1, uint32_t dwOptions = 0);
  int32_t nInitialise(const T* p, int32_t n, uint32_t dwOptions = 0) { return nAffecte(p, n, dwOptions); }
  int32_t nAjoute(const T* p, int32_t n = -1);
  // The texts appended in order (null ones skipped); the first code of 100
  // or more stops it and is answered, earlier appends staying.
  int32_t nAjoute3(const T* p1, const T* p2 = nullptr, const T* p3 = nullptr) {
    const T* ap[] = {p1, p2, p3};
    for (const T* p : ap) {
      if (p == nullptr) continue;
      if (const int32_t n = nAjoute(p); n >= 100) return n;
    }
    return 0;
  }
  // Appends nNombre NUL-terminated texts with one growth.
  int32_t nAjoutePlusieurs(int32_t nNombre, ...);
  // The concatenation of nNombre texts, in one allocation.
  int32_t nConcatene(int32_t nNombre, ...);
  int32_t nConcateneV(int32_t nNombre, va_list args);
  // Shares the other string, keeping at most its first n characters.
  void AffecteGauche(const CXYString& s, int32_t n);
  // Unshared, room for at least n characters.
  int32_t nReserve(int32_t n, uint32_t dwOptions = 0);
  // nReserve, then the length is n (new characters undefined).
  int32_t nSetTaille(int32_t n, uint32_t dwOptions = 0);
  void Tronque(int32_t n);
  void SetLongueur(int32_t n) { Tronque(n); }
  int32_t nFixeLongueur(int32_t n, T cRemplissage);
  int32_t nRepete(const void* pElement, int32_t nTaille, int32_t nNombre) {
    return nRepeteOctets(pElement, static_cast<size_t>(nTaille < 0 ? 0 : nTaille),
                         static_cast<size_t>(nNombre < 0 ? 0 : nNombre), sizeof(T));
  }
  void Elague(T c);
  // Replaces nNombre characters from nDebut by n characters of p.
  int32_t Remplace(int32_t nDebut, int32_t nNombre, const T* p, int32_t n = -1);
  int32_t nRemplaceTout(const T* pMotif, int32_t nMotif, const T* pRemplacement, int32_t nRemplacement,
                        int32_t nDebut = 0);
  void RemplaceTout(const T* pszMotif, const T* pszRemplacement, int32_t nDebut = 0) {
    nRemplaceTout(pszMotif, -1, pszRemplacement, -1, nDebut);
  }
  int32_t nChercheTexte(const T* psz, int32_t nDebut = 0) const;

  // Formatting: wide strings use the framework's wide formatter (with its
  // desktop meaning of %s and %S), 8-bit strings the C library's.
  int32_t nFormate(const T* pszFormat, ...);
  int32_t nFormateV(const T* pszFormat, va_list args);
  int32_t nAjouteFormate(const T* pszFormat, ...);
  int32_t nAjouteFormateV(const T* pszFormat, va_list args);
  int32_t nPrintf(const T* pszFormat, ...);
  int32_t nAjouteEntier(int32_t nValeur, int32_t nBase = 10);

  // Operations of the database engine's build (defined in the engine, for
  // wide strings except the two conversions, which are for 8-bit strings).
  // nNombre characters from nDebut (-1 or past the end: up to the end); the
  // empty string for a start outside the text or when memory runs out.
  CXYString Milieu(int32_t nDebut, int32_t nNombre) const;
  // True for a null or empty text.
  bool bFinitPar(const T* psz) const;
  // Appends n characters of p with one separator between the string and
  // them (none doubled, none before the text when bSansSeparateurSiVide and
  // the string is empty).
  int32_t nAjouteAvecSeparateur(const T* pszSeparateur, const T* p, int32_t n, bool bSansSeparateurSiVide);
  int32_t nAjouteConvertiW(const wchar_t* psz, int32_t nPageCode);
  int32_t nAjouteConvertiXYW(const CXYString<wchar_t>& s, int32_t nPageCode);

  // Conversions: each releases the previous content first; an empty source
  // gives the empty string.
  int32_t nConvertitDepuisW(const wchar_t* psz, int32_t n, int32_t nExtra, char cDefaut, int32_t nPageCode,
                            uint32_t dwOptions = 0, bool* pbDefautUtilise = nullptr);
  int32_t nConvertitDepuisXYW(const CXYString<wchar_t>& s, int32_t nPageCode, char cDefaut = 0,
                              uint32_t dwOptions = 0, bool* pbDefautUtilise = nullptr);
  int32_t nConvertitDepuisA(const char* p, int32_t n, int32_t nExtra, int32_t nPageCodeAvant, int32_t nPageCode,
                            uint32_t dwOptions = 0);
  int32_t nConvertitDepuisXYA(const CXYString<char>& s, int32_t nPageCode, uint32_t dwOptions = 0);

 private:
  int32_t nFormateDepuis(size_t nDebut, const T* pszFormat, va_list args);
};

extern template class CXYString<char>;
extern template class CXYString<wchar_t>;

// Called when a string's memory cannot be had (code 100). Other components
// then answer the code; the engine defines its own, which raises
// std::bad_alloc (its entry points report it as running out of memory).
void SurManqueMemoireChaine();

// Appends the text of a signed 32-bit value in the radix (2 to 36).
inline int32_t nAjouteEntier(CXYString<wchar_t>& s, int32_t nValeur, int32_t nBase) {
  return s.nAjouteEntier(nValeur, nBase);
}

// UTF-8 forms of wide text, and back.
CXYString<char> sUTF8DepuisTexteW(const wchar_t* psz);
int32_t nUTF8DepuisTexteWN(CXYString<char>& sResultat, const wchar_t* psz, int32_t n);
CXYString<char> sUTF8DepuisChaineW(const CXYString<wchar_t>& s);
CXYString<wchar_t> sChaineUnicodeDepuisUTF8(const char* psz);
CXYString<wchar_t> sChaineUnicodeDepuisUTF8N(const char* p, int32_t n);
CXYString<wchar_t> sChaineUnicodeDepuisChaineUTF8(const CXYString<char>& s);
// nPageCode -1: the locale service's current code page (1252 without one).
CXYString<wchar_t> sChaineUnicodeDepuisA(const char* p, int32_t n, int32_t nPageCode);
