// Helpers of the tests that run tools written elsewhere (LibreOffice,
// unrtf, Python) on files in a folder of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/cp1252.h"
#include "base/text/utf.h"

namespace interop {

namespace fs = std::filesystem;

inline bool bOutil(const char* pszChemin) { return access(pszChemin, X_OK) == 0; }

inline std::string sLit(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream os;
  os << f.rdbuf();
  return os.str();
}

inline void Ecrit(const fs::path& chemin, const std::string& s) {
  std::ofstream f(chemin, std::ios::binary);
  f << s;
}

// Runs a command; its standard output, or nothing when it fails.
inline bool bExecute(const std::string& sCommande, std::string* psSortie = nullptr) {
  FILE* f = popen((sCommande + " 2>/dev/null").c_str(), "r");
  if (f == nullptr) return false;
  std::string s;
  char ac[4096];
  for (size_t n; (n = fread(ac, 1, sizeof ac, f)) > 0;) s.append(ac, n);
  const int nCode = pclose(f);
  if (psSortie != nullptr) *psSortie = s;
  return nCode == 0;
}

inline std::string sUTF8(const std::wstring& s) {
  std::string r(s.size() * 4 + 1, '\0');
  const int32_t n = nUTF32VersUTF8(r.data(), static_cast<int32_t>(r.size()), s.data(), static_cast<int32_t>(s.size()));
  r.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return r;
}

inline std::wstring sLatin(const std::string& s) {
  std::wstring r;
  for (char c : s) r += cCP1252VersUnicode(static_cast<uint8_t>(c));
  return r;
}

// A folder of the test's own and LibreOffice run on files in it.
class CDossierOutils {
 protected:
  void CreeDossier(const std::string& sPrefixe) {
    m_dossier = fs::temp_directory_path() / (sPrefixe + "_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dossier);
    fs::create_directories(m_dossier);
  }
  void SupprimeDossier() { fs::remove_all(m_dossier); }

  // LibreOffice converts every file given into the format, in one run.
  bool bLibreOffice(const std::string& sFiltre, const std::vector<fs::path>& fichiers) {
    std::string s = "cd " + m_dossier.string() + " && HOME=" + m_dossier.string() +
                    " timeout 180 soffice -env:UserInstallation=file://" + (m_dossier / "profil").string() +
                    " --headless --norestore --convert-to " + sFiltre + " --outdir " + m_dossier.string();
    for (const fs::path& p : fichiers) s += " " + p.string();
    return bExecute(s);
  }

  fs::path m_dossier;
};

}  // namespace interop
