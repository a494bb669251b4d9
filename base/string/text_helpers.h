// Helpers on NUL-terminated wide texts (8-bit forms end in A): comparisons and
// mappings through the virtual machine's locale service, bounded copies,
// trimming, RTF detection and percent-decoding.
//
// Locale calls use locale 0x40C (0x400 for comparisons) unless the flags
// carry kLocaleCourante, which selects the service's current locale and is
// removed before the call. Without a bound locale service the helpers fall
// back on the C library's case mapping (no accent removal).
#pragma once

#include <cstdint>

inline constexpr uint32_t kLocaleCourante = 0x10000000;
// Mapping flags.
inline constexpr uint32_t kMapSansCasse = 1;
inline constexpr uint32_t kMapSansCasseNiAccent = 3;
inline constexpr uint32_t kMapMinuscules = 0x100;

// 0 when equal, else the sign of the order.
int32_t nCompareChainesLocale(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags);
int32_t nCompareChainesLocaleSansCasse(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags);
int32_t nCompareChainesLocaleN(const wchar_t* pszA, const wchar_t* pszB, int32_t n, uint32_t dwFlags);
// 8-bit texts in the Latin code page.
int32_t nCompareChainesLocaleA(const char* pszA, const char* pszB, uint32_t dwFlags);
int32_t nCompareChainesLocaleSansCasseA(const char* pszA, const char* pszB, uint32_t dwFlags);
// Maps nSource characters (-1: NUL-terminated) into nTaille characters;
// answers the characters written, or needed when nTaille is 0.
int32_t nConvertitChaineLocaleW(uint32_t dwFlags, wchar_t* pszDestination, int32_t nTaille, const wchar_t* pszSource,
                                int32_t nSource);
wchar_t nConvertitCaractereLocale(uint32_t dwFlags, wchar_t c);
// First occurrence of the pattern, case folded on both sides; null when absent.
const wchar_t* pszChercheTexteSansCasse(const wchar_t* pszTexte, const wchar_t* pszMotif);

// Copies at most n characters (-1: all) and always terminates within the
// capacity; answers the characters copied.
int32_t nCopieChaineW(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszSource, int32_t n);
int32_t nCopieChaineA(char* pszDestination, int32_t nCapacite, const char* pszSource, int32_t n);
// malloc'd copies (the N forms of at most n units, terminated); null for a
// null text or when out of memory.
wchar_t* pwszDuplique(const wchar_t* psz);
char* pszDuplique(const char* psz);
wchar_t* pszDupliqueNW(const wchar_t* psz, int32_t n);
char* pszDupliqueNA(const char* psz, int32_t n);

void SupprimeEspacesFin(wchar_t* psz);
void SupprimeEspacesFinA(char* psz);
// Pads with c up to nTaille - 1 characters and terminates.
void CompleteChaine(wchar_t* psz, int32_t nTaille, wchar_t c);
void CompleteChaineA(char* psz, int32_t nTaille, char c);
// Removes c at the end, then at the start.
void SupprimeCaractereAuxBouts(wchar_t* psz, wchar_t c);
void SupprimeCaractereAuxBoutsA(char* psz, char c);
// Last occurrence of c at or before position nDebut; null when absent.
const wchar_t* pszChercheCaractereInverse(const wchar_t* psz, int32_t nDebut, wchar_t c);
const char* pszChercheCaractereInverseA(const char* psz, int32_t nDebut, char c);
bool bEstRTF(const wchar_t* psz);
bool bEstRTFA(const char* psz);

// Percent-decoding: "+" is a space, "%" and two hexadecimal digits the
// character of that value, the entity %26%238364%3B the euro sign. The
// destination needs nLongueurDecodeeURL + 1 characters (terminated).
int32_t nLongueurDecodeeURL(const wchar_t* psz);
int32_t nDecodeURL(const wchar_t* psz, wchar_t* pszDestination);
