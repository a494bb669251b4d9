// The program's internal version: a 14-character wide field after the
// marker "VersionVI: " in the program's data, which the release build
// stamps in the executable file; an unstamped build holds twelve 'x' and
// two blanks. The comparable version is the field from its fourth
// character on.
#pragma once

#include <string>

inline constexpr int32_t kVersionMajeure = 31;
// The comparable version of an unstamped build.
inline constexpr const wchar_t* kVersionNonEstampillee = L"xxxxxxxxx  ";

// The running program's comparable version.
const wchar_t* pszGetVersionCourante();
bool bEstNonEstampillee(const std::wstring& sVersion);
// The comparable version stamped in an executable file; false when the
// file cannot be read or holds no marker.
bool bLitVersionFichier(const std::wstring& sChemin, std::wstring& sVersion);
