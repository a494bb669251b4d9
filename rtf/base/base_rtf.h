// The RTF component's own additions to the base code: bounded text search,
// small text edits, single-byte decoding, size-prefixed heap blocks and the
// value operations of the table records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/object/interfaces_peintre.h"
#include "base/string/xystring.h"

struct stBordureRTF;
struct CRTFCell;
struct stLigneRTF;


// The first place where the whole searched text occurs and ends within the
// first n characters; the text itself for an empty search; null otherwise.
// n must not exceed the text's length.
const wchar_t* pszChercheTexteBorne(const wchar_t* pszTexte, const wchar_t* pszCherche, int32_t n);
// Removes every leading occurrence of the character, in place.
void SupprimeCaracteresDebut(wchar_t* pszTexte, wchar_t c);
bool bTermineParCaractere(const CXYString<wchar_t>& s, wchar_t c);
// The wide character of one byte in a code page.
wchar_t wcConvertitCaractere(char c, uint32_t dwFlags, int32_t nPageCode);

// Blocks with their size in the 32 bits before them. Flag 8 zero-fills;
// without memory, flag 4 throws the value 0xC0000017, otherwise null.
inline constexpr uint32_t kBlocExceptions = 4;
inline constexpr uint32_t kBlocZero = 8;
void* pAlloueBlocTas(void* hTas, uint32_t dwFlags, uint32_t nTaille);
bool bLibereBlocTas(void* hTas, uint32_t dwFlags, void* pBloc);

bool bRectEgaux(const tagRECT& a, const tagRECT& b);
// Width, style, spacing and colour index; never the resolved colour.
bool bMemeBordure(const stBordureRTF& a, const stBordureRTF& b);
// Copies without the borders' resolved colours and the layout colours.
void CopieDescriptionCellule(CRTFCell& clDestination, const CRTFCell& clSource);
// From the half gap to the left position, borders' resolved colours kept.
void CopieDescriptionLigne(stLigneRTF& stDestination, const stLigneRTF& stSource);
