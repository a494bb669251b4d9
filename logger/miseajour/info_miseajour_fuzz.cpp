// The update-information reader and the choice of versions over any JSON
// text.
#include <cstddef>
#include <cstdint>

#include "logger/miseajour/info_miseajour.h"
#include "logger/miseajour/json_essai.h"
#include "logger/miseajour/version_programme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  IElementJSON* pi = json_essai::piAnalyse(std::string(reinterpret_cast<const char*>(p), n));
  if (pi == nullptr) return 0;
  std::vector<VersionDesc_Reader> aVersions;
  if (bLitInfoMiseAJour(pi, aVersions)) {
    for (const wchar_t* psz : {kVersionNonEstampillee, L"31.0.100.10"}) {
      const stCRITERES st{31, psz, false, {}, nullptr};
      pstChoisitVersion(aVersions, st);
      apDernieresParMajeure(aVersions, st);
    }
  }
  pi->Release();
  return 0;
}
