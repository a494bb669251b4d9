// Escaping of a search text so that it can stand inside a LIKE pattern.
#pragma once

// Options of EchappeMotifLike.
enum : unsigned int {
  kLikeApostrophe = 0x01,          // a quote gets the quote escape in front
  kLikeBackslash = 0x02,           // a backslash (other than the escape character) is doubled
  kLikeDoubleEchappement = 0x04,   // an escape character gets a second one
  kLikePourcent = 0x08,            // "%" gets the escape character in front
  kLikeSouligne = 0x10,            // "_" gets the escape character in front
  kLikePourcentEchappe = 0x20,     // an escaped "%" of the source stays escaped
  kLikeSouligneEchappe = 0x40,     // an escaped "_" of the source stays escaped
  kLikeEchappementEchappe = 0x80,  // an escaped escape character stays escaped
  kLikeToutes = 0xFF,
};

// Copies the NUL-terminated source into the destination, escaped for a LIKE
// pattern, and terminates it. The destination holds at least twice the
// source's length plus one character. The language binding calls it with
// kLikeToutes and a backslash for both the quote escape and the escape
// character, then wraps the result in " like '%" and "%'".
void EchappeMotifLike(const wchar_t* pszSource, wchar_t* pszDest, unsigned int nOptions, wchar_t cQuote,
                      wchar_t cEchappement);
