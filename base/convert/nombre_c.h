// Numbers read and written in the C locale ("." as decimal point), whatever
// locale the process or the calling thread has chosen. Safe from any thread:
// nothing here changes the process locale.
#pragma once

#include <locale.h>

#include <cstddef>

// The C locale object; created once, never freed.
locale_t lcLocaleC();
// A decimal text read as a double; 0 when the text has no number.
double dLitReelC(const wchar_t* psz);
double dLitReelCA(const char* psz);
// snprintf of one double; answers its result.
int nFormateReelC(char* pszTampon, size_t nTaille, const char* pszFormat, double dValeur);
