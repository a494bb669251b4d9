#include "logger/miseajour/version_programme.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "archive/zip/pages_code.h"

// Writable data, so that no reader is folded at build time: the stamp is
// written into the executable file after the build.
extern "C" {
__attribute__((used)) wchar_t gszVersionVI[] = L"VersionVI: xxxxxxxxxxxx  ";
}

namespace {

constexpr size_t kTailleMarqueur = 11;  // "VersionVI: "
constexpr size_t kTailleChamp = 14;
constexpr size_t kDebutComparable = 3;

}  // namespace

const wchar_t* pszGetVersionCourante() { return gszVersionVI + kTailleMarqueur + kDebutComparable; }

bool bEstNonEstampillee(const std::wstring& sVersion) { return sVersion == kVersionNonEstampillee; }

bool bLitVersionFichier(const std::wstring& sChemin, std::wstring& sVersion) {
  std::ifstream f(sVersUtf8(sChemin), std::ios::binary);
  if (!f) return false;
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string sMarqueur;
  for (const char* p = "VersionVI: "; *p != 0; ++p) {
    const char ab[4] = {*p, 0, 0, 0};
    sMarqueur.append(ab, 4);
  }
  const size_t n = s.find(sMarqueur);
  if (n == std::string::npos || n + (kTailleMarqueur + kTailleChamp) * 4 > s.size()) return false;
  sVersion.clear();
  for (size_t i = kDebutComparable; i < kTailleChamp; ++i) {
    uint32_t c;
    std::memcpy(&c, s.data() + n + (kTailleMarqueur + i) * 4, 4);
    sVersion += static_cast<wchar_t>(c);
  }
  return true;
}
