// The checks of base URLs, package DATA values and archive entry names
// over any text: whatever they accept names nothing outside its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "archive/zip/pages_code.h"
#include "logger/miseajour/info_miseajour.h"

namespace {

bool bRemonte(const std::wstring& s) {
  size_t nDebut = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == L'/' || s[i] == L'\\') {
      if (s.compare(nDebut, i - nDebut, L"..") == 0) return true;
      nDebut = i + 1;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
  const std::wstring s = sDepuisUtf8(reinterpret_cast<const char*>(p), n);
  const std::wstring sURL = sNormaliseURLBase(s);
  if (!s.empty() && (sURL.empty() || sURL.back() != L'/')) std::abort();
  if (bNomPackageAdmis(s) && (s.find(L'/') != std::wstring::npos || s.find(L"..") != std::wstring::npos)) std::abort();
  std::wstring sNom;
  std::wstring sSignature;
  if (bURLPackageAbsolue(s, sNom, sSignature) && (sNom.empty() || sNom.find(L'/') != std::wstring::npos)) std::abort();
  if (bNomEntreeAdmis(s) && (s[0] == L'/' || s[0] == L'\\' || bRemonte(s))) std::abort();
  return 0;
}
