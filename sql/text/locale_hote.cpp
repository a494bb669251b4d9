#include "sql/text/locale_hote.h"

#include <cstdlib>

#include "base/component/execution.h"
#include "base/string/text_helpers.h"

namespace {

constexpr int32_t kLocaleFrancais = 0x40C;

}  // namespace

int32_t nGetLocaleHote() {
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  return pcl != nullptr ? pcl->vnGetLocaleFormat(0) : kLocaleFrancais;
}

int32_t nConvertitChaineLocaleAlloueA(uint32_t dwFlags, char** ppszSortie, const char* pszTexte) {
  *ppszSortie = nullptr;
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  if (pcl == nullptr || pszTexte == nullptr) return 0;
  int32_t nLocale = kLocaleFrancais;
  if ((dwFlags & kLocaleCourante) != 0) {
    nLocale = pcl->vnGetLocaleCourante();
    dwFlags &= ~kLocaleCourante;
  }
  const int32_t nTaille = pcl->vnConvertitChaineA(nLocale, dwFlags, pszTexte, -1, nullptr, 0);
  if (nTaille < 0) return 0;
  // Zeroed, so the text ends even when the host writes fewer bytes.
  auto* psz = static_cast<char*>(std::calloc(static_cast<size_t>(nTaille) + 1, 1));
  if (psz == nullptr) return 0;
  *ppszSortie = psz;
  return pcl->vnConvertitChaineA(nLocale, dwFlags, pszTexte, -1, psz, nTaille);
}
