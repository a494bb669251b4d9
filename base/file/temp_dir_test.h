// A scratch folder for tests, removed with everything in it when the object
// goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class DossierTemporaire {
 public:
  DossierTemporaire() {
    char sz[] = "/tmp/zv_testXXXXXX";
    if (mkdtemp(sz) != nullptr) m_sChemin = sz;
  }
  ~DossierTemporaire() {
    std::error_code e;
    if (!m_sChemin.empty()) std::filesystem::remove_all(m_sChemin, e);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  // Empty when no folder could be made.
  const std::string& sChemin() const { return m_sChemin; }
  // The path of a name inside it, as an 8-bit and as a wide text.
  std::string sSous(const std::string& sNom) const { return m_sChemin + "/" + sNom; }
  std::wstring wSous(const std::string& sNom) const {
    const std::string s = sSous(sNom);
    return std::wstring(s.begin(), s.end());
  }

 private:
  std::string m_sChemin;
};
