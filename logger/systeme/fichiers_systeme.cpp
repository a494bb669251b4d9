#include "logger/systeme/fichiers_systeme.h"

#include <ftw.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "archive/zip/pages_code.h"
#include "logger/base/module_603.h"

namespace {

constexpr uint32_t kMessageRenommage = 28124;
constexpr uint32_t kMessageSuppressionRepertoire = 28127;

thread_local int g_nErrno = 0;
thread_local std::string* g_psEchec = nullptr;

int nSupprimeEntree(const char* psz, const struct stat*, int nType, struct FTW*) {
  const int n = nType == FTW_DP ? ::rmdir(psz) : ::unlink(psz);
  if (n != 0) {
    g_nErrno = errno;
    *g_psEchec = psz;
    return 1;
  }
  return 0;
}

}  // namespace

bool bRemplaceFichier(const std::wstring& sDestination, const std::wstring& sSource, CXError* pclErreur) {
  const std::string sDst = sVersUtf8(sDestination);
  const std::string sSrc = sVersUtf8(sSource);
  ::unlink(sDst.c_str());
  if (::rename(sSrc.c_str(), sDst.c_str()) == 0) return true;
  if (pclErreur != nullptr) {
    pclErreur->Efface();
    RemplitErreur(*pclErreur, errno, kMessageRenommage, sDestination.c_str(), sSource.c_str());
  }
  return false;
}

bool bSupprimeRepertoireComplet(const std::wstring& sRepertoire, CXError* pclErreur) {
  std::string sEchec;
  g_psEchec = &sEchec;
  const int n = ::nftw(sVersUtf8(sRepertoire).c_str(), &nSupprimeEntree, 16, FTW_DEPTH | FTW_PHYS);
  g_psEchec = nullptr;
  if (n == 0) return true;
  if (pclErreur != nullptr) {
    pclErreur->Efface();
    const std::wstring s = sEchec.empty() ? sRepertoire : sDepuisUtf8(sEchec.data(), sEchec.size());
    RemplitErreur(*pclErreur, sEchec.empty() ? errno : g_nErrno, kMessageSuppressionRepertoire, s.c_str());
  }
  return false;
}
