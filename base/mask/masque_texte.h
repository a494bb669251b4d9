// Small text tests shared by the numeric mask's resolution and formatting.
#pragma once

#include "base/string/tstring.h"

// The text without any of the characters of pszRetires.
CTString sSansCaracteres(const wchar_t* psz, const wchar_t* pszRetires);
// A "%" that asks for × 100: neither "%%" nor "\%".
bool bPourcentMultiplie(const wchar_t* pszSection);
