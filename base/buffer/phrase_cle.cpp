#include "base/buffer/phrase_cle.h"

#include <cstring>
#include <mutex>

#include "base/text/utf.h"

namespace {

constexpr wchar_t kPhraseCleIntegree[] = L"Tamrel engine buffer default key phrase";
static_assert(sizeof kPhraseCleIntegree / sizeof(wchar_t) == 40, "the default phrase has 39 characters");

std::mutex gMutexPhrase;
std::wstring gsPhraseCle;  // empty: the built-in phrase

}  // namespace

std::wstring sGetPhraseCleDefaut() {
  const std::lock_guard<std::mutex> verrou(gMutexPhrase);
  return gsPhraseCle.empty() ? std::wstring(kPhraseCleIntegree) : gsPhraseCle;
}

void SetPhraseCleDefaut(const wchar_t* pszPhrase) {
  const std::lock_guard<std::mutex> verrou(gMutexPhrase);
  gsPhraseCle = pszPhrase != nullptr ? pszPhrase : L"";
}

std::string sTexteCleUTF8(const wchar_t* pszCle) {
  std::wstring sPhrase;
  if (pszCle == nullptr) {
    sPhrase = sGetPhraseCleDefaut();
    pszCle = sPhrase.c_str();
  }
  const int32_t n = nTailleUTF8(pszCle, -1);
  std::string s(static_cast<size_t>(n > 0 ? n : 1), '\0');
  if (n > 0) nUTF32VersUTF8(s.data(), n, pszCle, -1);
  s.resize(std::strlen(s.c_str()));
  return s;
}
