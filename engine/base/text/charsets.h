// Windows character sets (values of the LOGFONT character-set field) by
// language: the engine chooses with them the code page of each text of a
// list of texts per language.
#pragma once

#include <cstdint>

// Character set of a language number from 16 to 65; 0 for any other number.
int nCharsetDeLangue(int nLangue);

// Language identifier of a character set; 0 for a set without one.
int nIdentifiantLangueDeCharset(int nCharset);

// Name of the system converter of a code page, from the framework's code-page
// records (pGetDescCodePage: 0 is the ANSI record, 1 and 437 the OEM one);
// the default record's for a code page the table does not know.
const char* pszNomConvertisseurCodePage(int32_t nPageCode);
