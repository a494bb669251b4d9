// Lenient JSON reader: turns a NUL-terminated UTF-8 text into a tree of
// packed nodes taken from a caller's CPoolBlocs, or only checks the text.
// The grammar is JSON plus block and line comments between tokens, strings
// (and member names) in single quotes, and the escape \'.
//
// Node layout (little-endian, unaligned; offsets from the node's first byte):
//   0 kind (1) | 1 next sibling (8, 0 for the last) | 9 payload by kind:
//   object: first member (8); array: first element (8), element count (8);
//   null: nothing; string: pointer after the opening quote (8), byte length (4);
//   boolean: 0/1 (1); integers: the value in 1, 2, 4 or 8 bytes;
//   real: double (8), pointer to the number's text (8), its byte length (4).
// A member of an object is its value node preceded by a 12-byte key prefix:
// key pointer (8, after the opening quote) and key byte length (4).
// Strings, keys and number texts are slices of the input, escapes not decoded:
// a tree lives as long as both its pool and the input text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CPoolBlocs;
class CXError;
template <class T>
class CXYString;

enum : uint8_t {
  kJsonObject = 0,
  kJsonArray = 1,
  kJsonNull = 2,
  kJsonString = 3,
  kJsonBoolean = 4,
  kJsonInt8 = 5,
  kJsonInt16 = 6,
  kJsonInt32 = 7,
  kJsonInt64 = 8,
  kJsonUInt8 = 9,
  kJsonUInt16 = 10,
  kJsonUInt32 = 11,
  kJsonUInt64 = 12,
  kJsonReal = 13,
};

// Engine message numbers of the syntax errors; the second message of every
// error carries the line and the column.
inline constexpr uint32_t kMessagePositionJSON = 9817;

// A syntax error as the reader reports it: the kind, its message number (0 for
// a kind without message), the line (from 1) and the column (1 + the UTF-8
// characters before the fault on its line). nKind is -1 when there is none.
struct JsonSyntaxError {
  int32_t nKind = -1;
  uint32_t nMessage = 0;
  uint32_t nLine = 0;
  uint32_t nColumn = 0;
};

// Fills `error` with the kind's message number, the line and the column.
void SignaleErreurJSON(JsonSyntaxError& error, int32_t nKind, uint32_t nLine, uint32_t nColumn);

// The root node of the tree of `pszTexte`, or null with `error` filled when the
// text is not valid; nodes made before the fault stay in the pool.
const uint8_t* pAnalyseJSON(const char* pszTexte, JsonSyntaxError& error, CPoolBlocs& pool);

// The same with the error reported on an error object: level 2, the kind's
// message, then message 9817 with the line and the column.
const uint8_t* pAnalyseJSON(const char* pszTexte, CXError& clErreur, CPoolBlocs& pool);
void SignaleErreurJSON(CXError& clErreur, int32_t nKind, uint32_t nLine, uint32_t nColumn);

// The same grammar and errors without building anything.
bool bCheckJsonText(const char* pszTexte, JsonSyntaxError& error);

// Decodes the escaped UTF-8 slice of a string or key into code points; writes
// at most `nLongueur` characters to `pszSortie` and answers how many.
size_t DecodeChaineJSON(const char* pTexte, uint32_t nLongueur, wchar_t* pszSortie);

// The decoded slice, and the decoded text of a string node, as a string
// (std::bad_alloc when it cannot be made).
CXYString<wchar_t> DecodeChaineJSON(const char* pTexte, uint32_t nLongueur);
CXYString<wchar_t> sTexteNoeudJSON(const uint8_t* pNoeud);

// True when the escaped slice decodes to exactly the UTF-8 name.
bool bEgalNomJSON(const char* pTexte, uint32_t nLongueur, const char* pszNom);

// Four hexadecimal digits; a character that is not one counts as 0.
uint32_t nLitHexa4(const char* p);

// The first member of an object node whose key equals the name, or null.
const uint8_t* pMembreJSON(const uint8_t* pObjet, const char* pszNom);

// Field readers for the node layout above.
template <class T>
T JsonField(const uint8_t* pNoeud, ptrdiff_t nOffset) {
  T v;
  memcpy(&v, pNoeud + nOffset, sizeof v);
  return v;
}
inline uint8_t JsonKind(const uint8_t* pNoeud) { return pNoeud[0]; }
inline const uint8_t* JsonNext(const uint8_t* pNoeud) { return JsonField<const uint8_t*>(pNoeud, 1); }
// First member of an object or first element of an array.
inline const uint8_t* JsonFirstChild(const uint8_t* pNoeud) { return JsonField<const uint8_t*>(pNoeud, 9); }
inline uint64_t JsonArrayCount(const uint8_t* pNoeud) { return JsonField<uint64_t>(pNoeud, 17); }
// Slice of a string node's text or of a real number's text.
inline const char* JsonText(const uint8_t* pNoeud, uint32_t& nLongueur) {
  const ptrdiff_t nOffset = JsonKind(pNoeud) == kJsonReal ? 17 : 9;
  nLongueur = JsonField<uint32_t>(pNoeud, nOffset + 8);
  return JsonField<const char*>(pNoeud, nOffset);
}
inline const char* JsonMemberKey(const uint8_t* pMembre, uint32_t& nLongueur) {
  nLongueur = JsonField<uint32_t>(pMembre, -4);
  return JsonField<const char*>(pMembre, -12);
}
