// Wide paths are handed to the system in their UTF-8 form.
#pragma once

#include <string>

// The UTF-8 form of a wide text (empty for null); throws std::bad_alloc.
std::string sCheminUTF8(const wchar_t* pszChemin);
