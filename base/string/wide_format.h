// The framework's printf-style formatting of wide text, with the meaning of
// the desktop platform: in a wide format "%s" takes a wide text and "%S" an
// 8-bit text (Latin code page); "%c" a wide and "%C" an 8-bit character; the
// length letters h (8-bit) and l or w (wide) force either. Digits followed by
// "$" right after the percent sign are a 1-based argument index (then every
// conversion of the format must have one). "%n" writes nothing.
//
// The format is parsed here, conversion by conversion; the C library's wide
// printf, whose "%s" means the opposite, is never handed a format.
#pragma once

#include <cstdarg>
#include <cstdint>

// Writes at most nCapacite - 1 characters and a terminator (nothing with a
// capacity of 0) and answers the length of the whole formatted text, as
// vsnprintf does; -1 for a format that cannot be followed (mixed or
// out-of-range argument indexes, a text over 0x7FFFFEFF characters).
int32_t nFormateTexteV(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszFormat, va_list args);
int32_t nFormateTexte(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszFormat, ...);

// An upper bound of the characters that the format produces with these
// arguments, computed from the conversions without formatting; cheap, used
// to size buffers before formatting. The 8-bit form does the same over an
// 8-bit format (in which "%s" is 8-bit and "%S" wide text).
int32_t nCalculeTailleFormatW(const wchar_t* pszFormat, va_list args);
int32_t nCalculeTailleFormatA(const char* pszFormat, va_list args);
