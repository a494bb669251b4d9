#include "engine/base/text/like.h"

void EchappeMotifLike(const wchar_t* pszSource, wchar_t* pszDest, unsigned int nOptions, wchar_t cQuote,
                      wchar_t cEchappement) {
  const wchar_t E = cEchappement;
  const bool bDouble = (nOptions & kLikeDoubleEchappement) != 0;
  wchar_t* d = pszDest;
  for (const wchar_t* s = pszSource; *s != 0; ++s) {
    const wchar_t c = *s;
    if (c == L'\'') {
      if (nOptions & kLikeApostrophe) *d++ = cQuote;
      *d++ = L'\'';
    } else if (c == E) {
      const wchar_t n = s[1];
      // An escaped wildcard of the source: ["E"] "E" ["E"] wildcard when it must stay escaped.
      const auto echappeJoker = [&](unsigned int nGarde, unsigned int nJoker) {
        if (nOptions & nGarde) {
          if (bDouble) *d++ = E;
          *d++ = E;
          if (nOptions & nJoker) *d++ = E;
        } else {
          *d++ = E;
        }
        *d++ = n;
        ++s;
      };
      if (n == L'_') {
        echappeJoker(kLikeSouligneEchappe, kLikeSouligne);
      } else if (n == L'%') {
        echappeJoker(kLikePourcentEchappe, kLikePourcent);
      } else if (n == E) {
        *d++ = E;
        *d++ = E;
        if ((nOptions & kLikeEchappementEchappe) && bDouble) {
          *d++ = E;
          *d++ = E;
        }
        ++s;
      } else {
        *d++ = E;
        if (bDouble) *d++ = E;
      }
    } else if (c == L'\\' && (nOptions & kLikeBackslash)) {
      *d++ = L'\\';
      *d++ = L'\\';
    } else if ((c == L'%' && (nOptions & kLikePourcent)) || (c == L'_' && (nOptions & kLikeSouligne))) {
      *d++ = E;
      *d++ = c;
    } else {
      *d++ = c;
    }
  }
  *d = 0;
}
