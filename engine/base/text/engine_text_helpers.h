// Text helpers the engine adds to the base ones: case mappings in place
// through the virtual machine's locale service, comparisons that accept null
// texts or count lengths, trimming and bounded searches of 8-bit and wide
// texts, whole-or-cut copies and bounded concatenations, conversions of
// texts between code pages into new blocks, and the holder of an object made
// by a host. They keep no state; the locale
// service is shared by every thread. 8-bit texts without a code page of their
// own are taken as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>

class CXError;
struct stHOTEOBJETS;
struct stOBJETHOTE;

int32_t nGetLocaleCourante();

// In place, character by character: case folded, or lowered.
void ConvertitSansCasseA(char* psz);
void ConvertitMinusculesA(char* psz);
void ConvertitSansCasseW(wchar_t* psz);
void ConvertitMinusculesW(wchar_t* psz);
// pcOut (optional) receives the mapped character.
void ConvertitCaractereSansCasseNiAccent(wchar_t* pcOut, wchar_t c);
void ConvertitCaractereLocaleA(uint32_t dwFlags, char* pcOut, char c);
// 8-bit mapping (flags as above) for the language of a character set;
// answers the bytes written (0 without a locale service).
int32_t nConvertitChaineCharsetA(int nCharset, uint32_t dwFlags, char* pszDestination, int32_t nDestination,
                                 const char* pszSource, int32_t nSource);
// The locale's ordering form of an 8-bit area, for the language of a
// character set; the two areas may be the same (the engine transforms key
// areas in place). Nothing happens without a locale service.
void TransformeChaineCharsetA(int nCharset, const char* pSource, int32_t nSource, char* pDestination,
                              int32_t nDestination);

// A null text orders before any other; otherwise nCompareChainesLocale.
int32_t nCompareChainesLocaleNull(const wchar_t* pszA, const wchar_t* pszB, uint32_t dwFlags);
// 1 less, 2 equal, 3 greater (lengths of -1: up to the NUL).
int32_t nCompareChainesLocaleTaille(uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB, int32_t nB);

// White space removed in place (a null text is left alone).
void SupprimeEspacesDebutA(char* psz);
void SupprimeEspacesDebut(wchar_t* psz);
void SupprimeEspacesA(char* psz);
void SupprimeEspaces(wchar_t* psz);
// The first occurrence of the pattern lying wholly within the first n bytes
// of the text; the text for an empty pattern; null otherwise.
const char* pszChercheTexteNA(const char* pszTexte, const char* pszMotif, size_t n);
const char* pszChercheTexteSansCasseNA(const char* pszTexte, const char* pszMotif, size_t n);

// The whole source when it fits in nTaille units with its terminator (answers
// its length), else nTaille - 1 units and a terminator (answers that count);
// nothing for nTaille <= 0 (answers 0).
int32_t nCopieChaineEntiereA(char* pszDestination, int32_t nTaille, const char* pszSource);
int32_t nCopieChaineEntiereW(wchar_t* pszDestination, int32_t nTaille, const wchar_t* pszSource);
// Appends at most nNombre units of the source (-1: all) to the text within
// nCapacite units, terminator included; answers the units appended.
int32_t nConcateneChaineA(char* pszTexte, int32_t nCapacite, const char* pszSource, int32_t nNombre);
int32_t nConcateneChaineW(wchar_t* pszTexte, int32_t nCapacite, const wchar_t* pszSource, int32_t nNombre);

// A new terminated block (engine allocator; the caller frees it with free)
// holding the text in the code page, and its byte count. False, with
// *ppszSortie null, when the text does not convert.
bool bConvertitVersCodePage(const wchar_t* pszTexte, int32_t nLongueur, char** ppszSortie, int32_t* pnSortie,
                            int32_t nPageCode);
// An 8-bit text (-1: up to the NUL) from one code page to another, into a
// new terminated block. The outputs are untouched when the answer is false.
bool bConvertitCodePageA(const char* pszTexte, int32_t nLongueur, int32_t nPageSource, char** ppszSortie,
                         int32_t* pnSortie, int32_t nPageCible);
// Every character has a Windows-1252 byte (true for an empty text).
bool bEstCP1252(const wchar_t* psz);
wchar_t nCP1252VersCaractere(uint8_t nOctet);

// Holder of an object made by a host (a language array for one), with the
// element type given to the object when it is made.
struct STObjetHote {
  stOBJETHOTE* pclObjet = nullptr;
  uint16_t nTypeElement = 0;
};
// Drops the held object's reference; the pointer is kept.
void LibereReferenceHote(STObjetHote& stHolder);
// Drops any held object (telling the host), asks the host for a new object
// of the kind and initialises it with the element type and count; false,
// with the holder empty, when the host makes none, or when the object
// refuses its initialisation (it is then still held). False at once
// without a host.
bool bCreeObjetHote(STObjetHote& stHolder, int32_t nNombre, int32_t nType, stHOTEOBJETS* pclHote,
                    CXError* pclErreur);
// Destroys the held object and answers the pointer it had, the holder then
// empty; null when none is held.
stOBJETHOTE* DetruitObjetHote(STObjetHote& stHolder);
// Copies the other holder's object into the held one (an object must be
// held); answers the other holder.
STObjetHote& CopieObjetHote(STObjetHote& stHolder, STObjetHote& stAutre);
