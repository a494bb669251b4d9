// Wide printf-style formatting with the desktop meaning of the text
// conversions: in a wide format "%s" takes a wide text and "%S" an 8-bit text
// (Latin code page); "%c" a wide and "%C" an 8-bit character; the length
// letters h (8-bit) and l or w (wide) force either. Digits followed by "$"
// right after the percent sign are a 1-based argument index (then every
// conversion of the format must have one). "%n" writes nothing.
//
// The format is parsed here, conversion by conversion; the C library's wide
// printf, whose "%s" means the opposite, is never handed a format. Every
// write is bounded by the size the caller gives (in characters, terminator
// included).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Formats into `pszBuffer` of `nTaille` characters. Answers the length written,
// or -1 when the text did not fit (errno ERANGE; the buffer then holds the
// text cut at nTaille - 1 characters) or the format cannot be followed (errno
// EINVAL: indexed and ordered arguments mixed, an index out of range).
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

// Formats into a buffer allocated with malloc (release it with free), sized
// by the estimate below. `*ppszBuffer` may hold a previous malloc'ed buffer,
// which is reused or released. Answers the length, or -1 with *ppszBuffer null
// when the text cannot be formatted or memory runs out.
int nFormateTexteAlloue(wchar_t** ppszBuffer, const wchar_t* pszFormat, va_list args);

// An upper bound of the characters that the format produces with these
// arguments, computed from the conversions without formatting; cheap, used
// to size buffers before formatting. The 8-bit form does the same over an
// 8-bit format (in which "%s" is 8-bit and "%S" wide text).
int32_t nCalculeTailleFormatW(const wchar_t* pszFormat, va_list args);
int32_t nCalculeTailleFormatA(const char* pszFormat, va_list args);
