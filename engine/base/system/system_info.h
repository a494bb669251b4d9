// System services the engine adds to the framework's: plain joinable threads
// with their priorities, the machine's memory status, the paths of the
// running program and of loaded libraries, file dates, file names relative to
// the home folder, file times from C times and GUID equality.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <ctime>

// A joinable thread with that stack size; its id (stored in *pId when given),
// or 0 when it cannot be created.
pthread_t nCreeThread(size_t nTaillePile, void* (*pfnThread)(void*), void* pArgument, pthread_t* pId);
// The thread's priority under the normal policy; false with errno set.
bool bSetPrioriteThread(pthread_t idThread, int nPriorite);

struct STEtatMemoire {
  uint32_t nTaille;  // 40
  uint32_t nCharge;  // percent of memory and swap in use
  uint64_t nMemoireTotale;
  uint64_t nMemoireDisponible;
  uint64_t nSwapTotal;
  uint64_t nSwapDisponible;
};
// Read from /proc/meminfo (sysinfo without it, 16 MiB amounts without both)
// at most once a second; callers within the same second get the same record.
// Concurrent callers may read a record being refreshed.
void LitEtatMemoire(STEtatMemoire* pstEtat);

// The file name of a loaded library (its handle) or of the running program
// (null) into a wide buffer of nTaille characters; answers its length, 0 on failure.
int32_t nGetNomFichierModule(void* hModule, wchar_t* pszNom, int32_t nTaille);
// The running program's path as 8-bit text; false (empty text) when unknown.
bool bCheminExecutable(char* pszChemin, size_t nTaille);

// Sets the access and modification times (file times; null keeps the
// file's own, read without following a final symbolic link).
bool bSetDatesFichier(const wchar_t* pszChemin, const uint64_t* pnAcces, const uint64_t* pnModification);

// A bare file name placed in the home folder of the current user; a path
// (with "/" or "\") copied; back slashes made slashes. The result goes to a
// buffer of kTailleCheminPersonnel characters and *ppszChemin designates it.
// False, the buffer empty, when the result does not fit.
inline constexpr size_t kTailleCheminPersonnel = 261;
bool CheminDansDossierPersonnel(const wchar_t** ppszChemin, wchar_t* pszBuffer);

void FileTimeDepuisTimeT(time_t nSecondes, uint64_t* pnFileTime);
bool bGUIDEgaux(const void* pA, const void* pB);
