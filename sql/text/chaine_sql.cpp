#include "sql/text/chaine_sql.h"

#include <cstring>
#include <new>

#include "base/error/result_codes.h"

// Strings of this component report running out of memory as the standard
// exception: the entry points turn it into their out-of-memory error.
void SurManqueMemoireChaine() { throw std::bad_alloc(); }

int32_t nConvertitCodePage(CXYString<char>& s, const char* p, int32_t nOctets, int32_t nPageSource,
                           int32_t nPageCible) {
  CXYString<wchar_t> sLarge;
  int32_t nCode = sLarge.nConvertitDepuisA(p, nOctets, 0, kPageCodeAucune, nPageSource);
  if (nCode == 0) nCode = s.nConvertitDepuisW(sLarge.pGetTexte(), sLarge.nLongueur(), 0, 0, nPageCible);
  if (nCode != 0) return nCode;
  // The converters answer an empty text for input they cannot take.
  const bool bSourceVide = p == nullptr || nOctets == 0 || (nOctets < 0 && *p == 0);
  return s.nLongueur() == 0 && !bSourceVide ? kCodeNonDisponible : 0;
}

CXYString<char>& AffecteUTF8(CXYString<char>& s, const char* psz, int32_t nPageCode) {
  if (nPageCode == kPageCodeUTF8) {
    s.nAffecte(psz);
    return s;
  }
  CXYString<wchar_t> sLarge;
  sLarge.nConvertitDepuisA(psz, -1, 0, kPageCodeAucune, nPageCode);
  s.nConvertitDepuisXYW(sLarge, kPageCodeUTF8);
  return s;
}
