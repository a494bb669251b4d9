// Values of the XSD built-in types: the lexical form of a type (UTF-8)
// turned into a language value and back, by the built-in base's libxml2
// value-type code (string 1 ... base64Binary 44, anyType 45, anySimpleType
// 46), and the language type that stands for each built-in type.
//
// Dates, times and date-times keep the clock time as written: a zone offset
// is read and dropped, as the language's date-times have no zone.
// Milliseconds are rounded to the nearest; a rounding that reaches a whole
// second carries into the seconds (and on, into the day).
#pragma once

#include <cstdint>
#include <string>

#include <libxml/tree.h>

class CAny;
class CXError;

namespace zvxsd {

// libxml2 value-type codes used by name.
inline constexpr int32_t kXsdString = 1;
inline constexpr int32_t kXsdTime = 4;
inline constexpr int32_t kXsdGYearMonth = 9;
inline constexpr int32_t kXsdDate = 10;
inline constexpr int32_t kXsdDateTime = 11;
inline constexpr int32_t kXsdDuration = 12;
inline constexpr int32_t kXsdID = 23;
inline constexpr int32_t kXsdHexBinary = 43;
inline constexpr int32_t kXsdBase64Binary = 44;
inline constexpr int32_t kXsdAnyType = 45;
inline constexpr int32_t kXsdAnySimpleType = 46;

// Error numbers of value typing.
inline constexpr uint32_t kErreurSansValeur = 40068;
inline constexpr uint32_t kErreurSansEquivalent = 40069;
inline constexpr uint32_t kErreurTexteInvalide = 40070;
inline constexpr uint32_t kErreurValeurSansTexte = 40071;

// The language type code of a built-in type; 0 outside 1 to 44 and for the
// types the language has no value for.
int32_t nTypeLangage(int32_t nCodeXSD);

// The XML Schema name of a built-in type's code (null outside 1 to 46).
const char* pszNomTypePredefini(int32_t nCodeXSD);

// Whether the text is a valid lexical form of the built-in type, on the
// node (which resolves QName prefixes; may be null).
bool bTexteValidePredefini(int32_t nCodeXSD, const char* pszTexte, xmlNodePtr pNoeud);

// Text to value. An invalid text (40070) or a valid text of a type without
// language counterpart (40069) leaves the text, as a wide string, in the
// value and answers false.
bool bTexteVersValeurSimple(int32_t nCodeXSD, const char* pszTexte, xmlNodePtr pNoeud, CAny& clValeur,
                            CXError* pclErreur);

// Value to text (UTF-8), checked against the built-in type: 40071 when the
// value gives no text, 40070 when the text is not valid for the type.
bool bValeurVersTexteSimple(int32_t nCodeXSD, const CAny& clValeur, xmlNodePtr pNoeud, std::string& sTexte,
                            CXError* pclErreur);

}  // namespace zvxsd
