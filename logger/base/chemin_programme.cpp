#include "logger/base/chemin_programme.h"

#include <limits.h>
#include <unistd.h>

#include "archive/zip/pages_code.h"

bool bCheminProgramme(std::wstring& sChemin) {
  char sz[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", sz, sizeof sz - 1);
  if (n <= 0) return false;
  sz[n] = 0;
  sChemin = sDepuisUtf8(sz, static_cast<size_t>(n));
  return !sChemin.empty();
}

bool bRepertoireProgramme(std::wstring& sRepertoire) {
  std::wstring sChemin;
  if (!bCheminProgramme(sChemin)) return false;
  sRepertoire = sChemin.substr(0, sChemin.rfind(L'/') + 1);
  return !sRepertoire.empty();
}
