// Message formatting with numbered inserts: "%1" … "%99" take the arguments
// in that order, each optionally followed by a conversion between "!" marks
// ("%2!d!", "%1!-10s!"; "s" when absent, with the wide meaning of the wide
// formatter); "%%" is a percent sign. Any other "%" is kept as it stands.
#pragma once

#include <cstdarg>
#include <cstdint>

// Options of nFormateMessageSysteme.
inline constexpr uint32_t kFormateMessageAlloue = 0x100;  // allocate the output
inline constexpr uint32_t kFormateMessageTexte = 0x400;   // the format is the given text
inline constexpr uint32_t kFormateMessageErrno = 0x1000;  // the format is the text of errno

// Formats a message. With kFormateMessageAlloue, `pBuffer` is a wchar_t**
// that receives a malloc'ed text of at least nTaille characters (release it
// with free; null on failure); otherwise it is a wchar_t* to nTaille
// characters, which the whole text must fit. Insert arguments are
// read from `args` by the conversion their insert gives; an argument no insert
// names is read as a 64-bit integer or pointer. Answers the formatted length,
// 0 on failure (errno EINVAL for a bad format or options, ENOMEM, ERANGE when
// the caller's buffer is too small).
int nFormateMessageSysteme(uint32_t nOptions, const wchar_t* pszFormat, uint32_t nIgnore1, uint32_t nIgnore2,
                           void* pBuffer, uint32_t nTaille, va_list args);
