// Texts of the older XML interface (documents opened under a name): how the
// language's strings become UTF-8 for a tree and come back, in the running
// program's string mode, and the plain-text helpers of the interface
// (escaping, element extraction, the name rule).
//
// A program with 8-bit strings (modes 1 and 2) gets 8-bit strings in the
// document's declared encoding; any other program gets wide strings.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "xml/component/xml_stubs.h"

class CAny;
class CXError;

// The running program's string mode (3 when the virtual machine tells none)
// and the host's current character set (0 when it tells none).
int32_t nModeChainesProgramme();
int32_t nJeuCaracteresHote();


// The UTF-8 of a language value for the tree; false for an empty or missing
// value (no text). bHuitBits tells that the value was 8-bit text taken in an
// 8-bit mode (the name rule then is the ASCII one).
bool bValeurVersUTF8(const CAny* pclValeur, int32_t nMode, xmlDocPtr pDocument, std::string& sUTF8,
                     bool& bHuitBits);
// UTF-8 text of the tree as the program's string: wide in Unicode mode and
// for documents declaring UTF-16LE; else the bytes in the document's
// declared encoding (UTF-8 when it declares none).
stTEXTEPROGRAMME stTexteProgramme(const char* pszUTF8, int32_t nMode, xmlDocPtr pDocument);

// Bytes of an encoding to UTF-8 and back through libxml2's encoding
// handlers; false for an encoding libxml2 does not know or bytes it cannot
// decode. Characters the target cannot hold become character references.
bool bDecodeVersUTF8(const char* pOctets, size_t nOctets, const char* pszCodage, std::string& sUTF8);
bool bEncodeDepuisUTF8(const char* pUTF8, size_t nOctets, const char* pszCodage, std::string& sOctets);

// The five special characters as entity references, and back (the fixed
// pairs of the interface, "&amp;" restored last so nothing decodes twice).
std::wstring sEchappeTexteXML(const std::wstring& sTexte);
std::wstring sDesechappeTexteXML(const std::wstring& sTexte);

// The name rule of the interface: not empty, none of the characters space,
// tab, CR, LF, "<", ">", "&", "'", backslash, double quote, and, with every
// ":" read as "_", equal to its XML-name form (the ASCII form when
// bAscii).
std::string sFormeNomXML(const std::string& sNom, bool bAscii);
bool bNomAncienValide(const std::string& sNom, bool bAscii);

// Option of sExtraitElement: compare in upper case.
inline constexpr int32_t kExtraitMajuscules = 16;
// The content of the n-th element of that tag in plain text (nesting not
// considered); error 40005 and an empty text for an occurrence below 1.
std::wstring sExtraitElement(const std::wstring& sTexte, const std::wstring& sBalise, int32_t nOccurrence,
                             int32_t nOptions, CXError* pclErreur);
