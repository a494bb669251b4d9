// HTML text operations around the HTML reader and writers: escaping plain
// 8-bit text as HTML, decoding character references, and the HTML colour
// names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The HTML form of one 8-bit character, NUL-terminated, in a buffer of at
// least 9 bytes; line breaks give "<br />" when bSaut is set.
const char* sCaractereEnHtml(char c, bool bSaut, char* pszSortie);
// Appends the HTML form of a whole text: runs of spaces alternate "&nbsp;"
// and spaces, CR LF makes one break.
void EchappeTexteHtml(std::string& sSortie, std::string_view sTexte);

// Replaces the character references of a text by their characters. With
// nPageCode 65001 a decoded character is written as its UTF-8 bytes read in
// the host's code page; with nPageCodeEntites 65001 the two raw characters of
// the table (U+0097, U+00A0) are kept. Decimal references that have no digits
// stay as they are; a value past U+10FFFF gives U+FFFD; only a ";" or a space
// after the digits is consumed.
bool bDecodeEntitesHtml(std::wstring& sTexte, int32_t nPageCode, int32_t nPageCodeEntites);

// 0x00BBGGRR of an HTML colour name (any case), -1 when unknown.
int32_t nCouleurDepuisNomHtml(std::wstring_view sNom);
