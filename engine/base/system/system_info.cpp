#include "engine/base/system/system_info.h"

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/system/system_time.h"
#include "base/text/utf.h"

namespace {

constexpr uint64_t kTicksParSeconde = 10000000;
constexpr uint64_t kMemoireParDefaut = 0x1000000;

// The target of /proc/self/exe; empty when it cannot be read.
std::string CheminProgramme() {
  std::string s(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", s.data(), s.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < s.size()) {
      s.resize(static_cast<size_t>(n));
      return s;
    }
    s.resize(s.size() * 2);
  }
}

std::string TexteUTF8(const wchar_t* psz) {
  const int32_t n = nTailleUTF8(psz, -1);
  std::string s(static_cast<size_t>(n > 0 ? n : 1), '\0');
  if (n > 0) nUTF32VersUTF8(s.data(), n, psz, -1);
  s.resize(std::strlen(s.c_str()));
  return s;
}

time_t nSecondesDeFileTime(uint64_t nFileTime) {
  return static_cast<time_t>((static_cast<int64_t>(nFileTime) - static_cast<int64_t>(kFileTimeEpoqueUnix)) /
                             static_cast<int64_t>(kTicksParSeconde));
}

bool bLitMeminfo(STEtatMemoire& stEtat) {
  FILE* pFichier = std::fopen("/proc/meminfo", "re");
  if (pFichier == nullptr) return false;
  char szLigne[256];
  unsigned long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  while (std::fgets(szLigne, sizeof szLigne, pFichier) != nullptr) {
    if (std::sscanf(szLigne, "Mem: %lu %lu %lu %lu %lu %lu", &a, &b, &c, &d, &e, &f) == 6) {
      stEtat.nMemoireTotale += a;
      stEtat.nMemoireDisponible += c + e + f;
    } else if (std::sscanf(szLigne, "Swap: %lu %lu %lu", &a, &b, &c) == 3) {
      stEtat.nSwapTotal += a;
      stEtat.nSwapDisponible += c;
    } else if (std::sscanf(szLigne, "MemTotal: %lu", &a) == 1) {
      stEtat.nMemoireTotale = a * 1024ULL;
    } else if (std::sscanf(szLigne, "MemFree: %lu", &a) == 1) {
      stEtat.nMemoireDisponible = a * 1024ULL;
    } else if (std::sscanf(szLigne, "SwapTotal: %lu", &a) == 1) {
      stEtat.nSwapTotal = a * 1024ULL;
    } else if (std::sscanf(szLigne, "SwapFree: %lu", &a) == 1) {
      stEtat.nSwapDisponible = a * 1024ULL;
    } else if (std::sscanf(szLigne, "Buffers: %lu", &a) == 1 || std::sscanf(szLigne, "Cached: %lu", &a) == 1) {
      stEtat.nMemoireDisponible += a * 1024ULL;
    }
  }
  std::fclose(pFichier);
  return true;
}

}  // namespace

pthread_t nCreeThread(size_t nTaillePile, void* (*pfnThread)(void*), void* pArgument, pthread_t* pId) {
  pthread_attr_t attributs;
  if (pthread_attr_init(&attributs) != 0) return 0;
  pthread_t id = 0;
  int nErreur = pthread_attr_setstacksize(&attributs, nTaillePile);
  if (nErreur == 0) nErreur = pthread_create(&id, &attributs, pfnThread, pArgument);
  pthread_attr_destroy(&attributs);
  if (nErreur != 0) return 0;
  if (pId != nullptr) *pId = id;
  return id;
}

bool bSetPrioriteThread(pthread_t idThread, int nPriorite) {
  sched_param parametres{};
  parametres.sched_priority = nPriorite;
  const int nErreur = pthread_setschedparam(idThread, SCHED_OTHER, &parametres);
  if (nErreur == 0) return true;
  errno = nErreur;
  return false;
}

void LitEtatMemoire(STEtatMemoire* pstEtat) {
  static STEtatMemoire stCache{};
  static time_t nSecondeCache = -1;
  const time_t nMaintenant = time(nullptr);
  if (nMaintenant == nSecondeCache) {
    *pstEtat = stCache;
    return;
  }
  STEtatMemoire stEtat{};
  stEtat.nTaille = sizeof(STEtatMemoire);
  if (bLitMeminfo(stEtat)) {
    const uint64_t nTotal = stEtat.nMemoireTotale + stEtat.nSwapTotal;
    const uint64_t nDisponible = stEtat.nMemoireDisponible + stEtat.nSwapDisponible;
    if (stEtat.nMemoireTotale != 0 && nTotal >= 100 && nDisponible <= nTotal)
      stEtat.nCharge = static_cast<uint32_t>((nTotal - nDisponible) / (nTotal / 100));
  } else {
    struct sysinfo stInfo {};
    if (sysinfo(&stInfo) == 0) {
      stEtat.nMemoireTotale = static_cast<uint64_t>(stInfo.totalram) * stInfo.mem_unit;
      stEtat.nMemoireDisponible = static_cast<uint64_t>(stInfo.freeram) * stInfo.mem_unit;
      stEtat.nSwapTotal = static_cast<uint64_t>(stInfo.totalswap) * stInfo.mem_unit;
      stEtat.nSwapDisponible = static_cast<uint64_t>(stInfo.freeswap) * stInfo.mem_unit;
    } else {
      stEtat.nMemoireTotale = stEtat.nMemoireDisponible = kMemoireParDefaut;
      stEtat.nSwapTotal = stEtat.nSwapDisponible = kMemoireParDefaut;
    }
  }
  stCache = stEtat;
  nSecondeCache = nMaintenant;
  *pstEtat = stEtat;
}

int32_t nGetNomFichierModule(void* hModule, wchar_t* pszNom, int32_t nTaille) {
  if (pszNom == nullptr || nTaille <= 0) return 0;
  pszNom[0] = 0;
  std::string sChemin;
  if (hModule != nullptr) {
    link_map* pLien = nullptr;
    if (dlinfo(hModule, RTLD_DI_LINKMAP, &pLien) != 0 || pLien == nullptr || pLien->l_name == nullptr) return 0;
    sChemin = pLien->l_name;
  } else {
    sChemin = CheminProgramme();
  }
  if (sChemin.empty()) return 0;
  const int32_t n = nUTF8VersUTF32(pszNom, nTaille - 1, sChemin.data(), static_cast<int32_t>(sChemin.size()));
  pszNom[n > 0 ? n : 0] = 0;
  return n > 0 ? n : 0;
}

bool bCheminExecutable(char* pszChemin, size_t nTaille) {
  if (pszChemin == nullptr || nTaille == 0) return false;
  const std::string sChemin = CheminProgramme();
  const size_t n = std::min(sChemin.size(), nTaille - 1);
  std::memcpy(pszChemin, sChemin.data(), n);
  pszChemin[n] = 0;
  return !sChemin.empty();
}

bool bSetDatesFichier(const wchar_t* pszChemin, const uint64_t* pnAcces, const uint64_t* pnModification) {
  if (pnAcces == nullptr && pnModification == nullptr) return true;
  const std::string sChemin = TexteUTF8(pszChemin);
  utimbuf stDates{};
  if (pnAcces == nullptr || pnModification == nullptr) {
    struct stat stEtat {};
    if (lstat(sChemin.c_str(), &stEtat) != 0) return false;
    stDates.actime = stEtat.st_atime;
    stDates.modtime = stEtat.st_mtime;
  }
  if (pnAcces != nullptr) stDates.actime = nSecondesDeFileTime(*pnAcces);
  if (pnModification != nullptr) stDates.modtime = nSecondesDeFileTime(*pnModification);
  return utime(sChemin.c_str(), &stDates) == 0;
}

bool CheminDansDossierPersonnel(const wchar_t** ppszChemin, wchar_t* pszBuffer) {
  const wchar_t* pszSource = *ppszChemin;
  std::wstring sResultat;
  if (std::wcschr(pszSource, L'/') != nullptr || std::wcschr(pszSource, L'\\') != nullptr) {
    sResultat = pszSource;
  } else {
    const passwd* pstUtilisateur = getpwuid(getuid());
    if (pstUtilisateur != nullptr && pstUtilisateur->pw_dir != nullptr) {
      const int32_t n = nTailleUTF32DepuisUTF8(pstUtilisateur->pw_dir, -1);
      std::wstring sDossier(static_cast<size_t>(n > 0 ? n : 1), L'\0');
      if (n > 0) nUTF8VersUTF32(sDossier.data(), n, pstUtilisateur->pw_dir, -1);
      sResultat = sDossier.c_str();
    }
    sResultat += L'/';
    sResultat += pszSource;
  }
  *ppszChemin = pszBuffer;
  if (sResultat.size() >= kTailleCheminPersonnel) {
    pszBuffer[0] = 0;
    return false;
  }
  for (wchar_t& c : sResultat)
    if (c == L'\\') c = L'/';
  std::wmemcpy(pszBuffer, sResultat.c_str(), sResultat.size() + 1);
  return true;
}

void FileTimeDepuisTimeT(time_t nSecondes, uint64_t* pnFileTime) {
  *pnFileTime = static_cast<uint64_t>(nSecondes) * kTicksParSeconde + kFileTimeEpoqueUnix;
}

bool bGUIDEgaux(const void* pA, const void* pB) { return std::memcmp(pA, pB, 16) == 0; }
