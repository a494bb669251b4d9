// Wide printf-style formatting with the desktop meaning of the text
// conversions: "%s" takes a wide text, "%S" and "%hs" an 8-bit text, "%ls" a
// wide text. Every other conversion, flag, width, precision and length keeps
// the C library's meaning. Every write is bounded by the size the caller
// gives (in characters, terminating 0 included); there is no unsized form that
// trusts a buffer to be large enough.
#pragma once

#include <cstdarg>
#include <cstddef>

// Formats into `pszBuffer` of `nTaille` characters. Answers the length written,
// or -1 when the text did not fit (errno ERANGE; the buffer then holds the
// text cut at nTaille - 1 characters) or a conversion failed (errno EILSEQ for
// an 8-bit text not valid in the current locale, else EINVAL).
int nFormateTexteV(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, va_list args);
int nFormateTexteN(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, ...);

// The forms without a size take an array so that the size comes from its type.
template <size_t N>
int nFormateTexte(wchar_t (&pszBuffer)[N], const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int nLongueur = nFormateTexteV(pszBuffer, N, pszFormat, args);
  va_end(args);
  return nLongueur;
}
template <size_t N>
int nFormateTexteVSansTaille(wchar_t (&pszBuffer)[N], const wchar_t* pszFormat, va_list args) {
  return nFormateTexteV(pszBuffer, N, pszFormat, args);
}

// Formats into a buffer allocated with malloc (release it with free) that
// grows by doubling until the text fits. `*ppszBuffer` may hold a previous
// malloc'ed buffer, which is reused or released. Answers the length, or -1
// with *ppszBuffer null when the text cannot be formatted or memory runs out.
// When an 8-bit text is not valid in the current locale the format itself is
// copied instead and its length answered.
int nFormateTexteAlloue(wchar_t** ppszBuffer, const wchar_t* pszFormat, va_list args);
