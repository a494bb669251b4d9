#include "archive/binding/volumes_zip.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "archive/base/zvzip_base.h"
#include "archive/outils/chemins.h"
#include "archive/zip/pages_code.h"

namespace {

constexpr int32_t kCodeDeplacement = 2;

bool bExiste(const std::wstring& s) {
  std::error_code ec;
  return std::filesystem::exists(sVersUtf8(s), ec);
}

}  // namespace

std::wstring sExtensionFichierVolume(CZVZipBase& cl, int32_t nVolume) {
  std::wstring s = cl.pszExtensionVolume(nVolume);
  // The volume files of zip archives carry their extensions in lower case.
  if (cl.nTypeArchive() == kArchiveZip) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return s;
}

std::wstring sFichierTemporaire(const wchar_t* pszPrefixe) {
  std::error_code ec;
  const std::filesystem::path repertoire = std::filesystem::temp_directory_path(ec);
  if (ec) return L"";
  std::string sModele = (repertoire / (sVersUtf8(pszPrefixe) + "XXXXXX")).string();
  const int nDescripteur = ::mkstemp(sModele.data());
  if (nDescripteur < 0) return L"";
  ::close(nDescripteur);
  return sDepuisUtf8(sModele.data(), sModele.size());
}

bool bDeplaceFichier(const std::wstring& sSource, const std::wstring& sCible) {
  const std::string sDe = sVersUtf8(sSource);
  const std::string sVers = sVersUtf8(sCible);
  if (std::rename(sDe.c_str(), sVers.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  return bCopieFichierVers(sCible.c_str(), sSource.c_str(), 0, -1) && ::unlink(sDe.c_str()) == 0;
}

int32_t nDeplaceVolumes(CZVZipBase& cl, const std::wstring& sSource, const std::wstring& sCible) {
  const std::wstring sBaseSource = sSansExtension(sSource);
  const std::wstring sBaseCible = sSansExtension(sCible);
  if (!bDeplaceFichier(sBaseSource + sExtensionFichierVolume(cl, 0), sBaseCible + sExtensionFichierVolume(cl, 0))) {
    return kCodeDeplacement;
  }
  for (int32_t i = 1;; ++i) {
    const std::wstring sVolume = sBaseSource + sExtensionFichierVolume(cl, i);
    if (!bExiste(sVolume)) return 0;
    if (!bDeplaceFichier(sVolume, sBaseCible + sExtensionFichierVolume(cl, i))) return kCodeDeplacement;
  }
}
