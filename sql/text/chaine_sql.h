// The SQL component's code-page conversions of 8-bit strings, on top of the
// framework's (CXYString::nConvertitDepuisW, nConvertitDepuisXYW,
// nConvertitDepuisXYA). In this component a string that cannot get its
// memory throws std::bad_alloc rather than answering 100.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

// s becomes the nOctets bytes of p (code page nPageSource) in code page
// nPageCible; the status of the first failing step (105 when a non-empty
// text converts to nothing).
int32_t nConvertitCodePage(CXYString<char>& s, const char* p, int32_t nOctets, int32_t nPageSource,
                           int32_t nPageCible);
// s becomes the UTF-8 form of a NUL-terminated text of code page nPageCode
// (copied as it is when that is UTF-8); the marks of the wide form carried.
CXYString<char>& AffecteUTF8(CXYString<char>& s, const char* psz, int32_t nPageCode);
