// The log program's error module (603): its module record, its error class,
// and the raising helpers with which its jobs abort. The program's base code
// raises: a failing file, pipe or thread start leaves its operation as a
// _CXErrorModule603 carrying the diagnosis, and only the operations that
// must answer a boolean catch it.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/component/component_records.h"
#include "base/error/xerror.h"

extern stINFOMODULE gstInfoModule;

inline constexpr int32_t kModuleJournal = 603;

// Error numbers of the module's table.
inline constexpr uint32_t kErreurThread = 6030001;
inline constexpr uint32_t kErreurChargementVM = 6030002;
inline constexpr uint32_t kErreurEcritureConfig = 6035046;
inline constexpr uint32_t kErreurSauvegarde = 6034028;

ZV_CLASSE_ERREUR_MODULE(603, gstInfoModule);

// Raises an error of level 3 whose message is the numbered message of the
// program's table, formatted with its inserts.
[[noreturn]] void LeveErreur(uint32_t nMessage, ...);
// The same with the system error number attached.
[[noreturn]] void LeveErreurSysteme(int32_t nErrno, uint32_t nMessage, ...);
// Fills an error object as LeveErreurSysteme would raise it (a system error
// of 0 is left out), without raising.
void RemplitErreur(CXError& clErreur, int32_t nErrno, uint32_t nMessage, ...);
// Raises a copy of a filled error object.
[[noreturn]] void LeveCopie(CXError& clErreur);

// An allocation failure reported in an error object: cleared, level 3, the
// module's names, the detail "##MemoryException##". Nothing without one.
void SignaleErreurMemoire(CXError* pclErreur);

// The numbered message of the program's table with its inserts: a malloc'd
// text (freed by the caller), or null when no source has it. Asked of the
// virtual machine's text hook first, then of the table in the current
// language.
wchar_t* pszTexteMessageV(uint32_t nMessage, va_list args);
