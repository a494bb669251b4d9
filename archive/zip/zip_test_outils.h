// Helpers shared by the zip tests: a scratch folder, whole-file reads and
// writes, running outside tools, and archives written and read through the
// engine.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"

namespace zip_test {

inline std::string sLitFichier(const std::string& sChemin) {
  std::ifstream f(sChemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void vEcritFichier(const std::string& sChemin, const std::string& sDonnees) {
  std::filesystem::create_directories(std::filesystem::path(sChemin).parent_path());
  std::ofstream f(sChemin, std::ios::binary | std::ios::trunc);
  f.write(sDonnees.data(), static_cast<std::streamsize>(sDonnees.size()));
}

// Exit status of a shell command (its output is discarded).
inline int nLance(const std::string& sCommande) {
  const int n = std::system((sCommande + " >/dev/null 2>&1").c_str());
  return WIFEXITED(n) ? WEXITSTATUS(n) : -1;
}

inline std::string sSortie(const std::string& sCommande) {
  std::string s;
  if (FILE* p = popen(sCommande.c_str(), "r")) {
    char tampon[4096];
    size_t n = 0;
    while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) s.append(tampon, n);
    pclose(p);
  }
  return s;
}

inline bool bOutil(const std::string& sNom) { return nLance("command -v " + sNom) == 0; }

// A tool the install script installs, checked in the middle of a test: its
// absence fails the test rather than letting the check pass unseen.
inline bool bOutilRequis(const std::string& sNom) {
  const bool b = bOutil(sNom);
  if (!b) ADD_FAILURE() << sNom << " is missing (scripts/install-deps.sh installs it)";
  return b;
}

// Pseudo-random bytes that deflate cannot shrink much, reproducible.
inline std::string sAleatoire(size_t n, uint32_t nGraine) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    nGraine = nGraine * 1103515245u + 12345u;
    s[i] = static_cast<char>(nGraine >> 16);
  }
  return s;
}

struct stContenu {
  std::wstring sNom;
  std::string sDonnees;
  bool bRepertoire = false;
};

class CDossierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvziptestXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_sDossier = sz;
  }
  void TearDown() override { std::filesystem::remove_all(m_sDossier); }
  std::string sChemin(const std::string& sNom) const { return m_sDossier + "/" + sNom; }

  std::string m_sDossier;
};

// Writes an archive of the given entries through the engine.
struct stOptionsEcriture {
  bool bUtf8 = true;
  bool bZip64 = false;
  std::wstring sMotDePasse;
  int nNiveau = 6;
};

inline int nEcritArchive(const std::string& sChemin, const std::vector<stContenu>& contenu,
                         const stOptionsEcriture& options = {}) {
  CPosixFile fichier;
  if (!fichier.bOuvre(sChemin, kAccesLectureEcriture, kCreationVide)) return -1;
  CWinZip zip;
  zip.vChangeFlux(&fichier);
  if (int n = zip.nOuvre(sChemin, true)) return n;
  zip.vChangeNomsUTF8(options.bUtf8);
  zip.vChangeZip64(options.bZip64);
  zip.vChangeNiveau(options.nNiveau);
  if (!options.sMotDePasse.empty()) zip.bChangeMotDePasse(options.sMotDePasse.c_str());
  for (const stContenu& c : contenu) {
    if (c.bRepertoire) {
      if (int n = zip.nAjouteRepertoire("", c.sNom)) return n;
      continue;
    }
    if (int n = zip.nDebutAjout("", c.sNom, c.sDonnees.size())) return n;
    if (!zip.bEcritDonnees(c.sDonnees.data(), c.sDonnees.size())) return -2;
    if (int n = zip.nFermeEntree(false, true)) return n;
  }
  return zip.nEcritRepertoire(false, false);
}

// Reads the current entry whole; the engine code of the first failure.
inline int nLitCourante(CWinZip& zip, std::string& sDonnees) {
  sDonnees.clear();
  if (int n = zip.nOuvreEntree()) return n;
  const uint64_t llTaille = zip.pEntreeCourante()->llTailleOrigine;
  std::string tampon(65536, '\0');
  while (sDonnees.size() < llTaille) {
    size_t nLu = 0;
    if (!zip.bLitDonnees(tampon.data(), tampon.size(), nLu) || nLu == 0) {
      zip.nFermeEntree(true, false);
      return kZipErreurES;
    }
    sDonnees.append(tampon.data(), nLu);
  }
  return zip.nFermeEntree(true, false);
}

// Opens an archive for reading with the engine.
struct stLecture {
  CPosixFile fichier;
  CWinZip zip;
  int nOuvre(const std::string& sChemin, bool bEcriture = false) {
    if (!fichier.bOuvre(sChemin, bEcriture ? kAccesLectureEcriture : kAccesLecture)) return -1;
    zip.vChangeFlux(&fichier);
    return zip.nOuvre(sChemin, false);
  }
};

}  // namespace zip_test
