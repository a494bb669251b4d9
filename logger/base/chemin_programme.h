// The running program's own path and folder (from /proc/self/exe).
#pragma once

#include <string>

// The program's full path; false when it cannot be read.
bool bCheminProgramme(std::wstring& sChemin);
// The program's folder with a final '/'; false when it cannot be read.
bool bRepertoireProgramme(std::wstring& sRepertoire);
