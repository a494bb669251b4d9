// The program run for real, as a test fixture: copied with the stand-in
// virtual machine into a folder of its own and started as a process whose
// standard output goes to a file.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace programme_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const char* kPython = "/usr/bin/python3";

inline fs::path DossierBinaires() {
  const char* psz = std::getenv("ZV_BIN_DIR");
  return psz != nullptr ? psz : ZV_BIN_DIR;
}

inline std::string sLitFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class CProgramme : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvlogprogXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    fs::copy_file(DossierBinaires() / "kqlogger64", m_dossier / "kqlogger64");
    fs::copy_file(DossierBinaires() / "zvvm64.so", m_dossier / "zvvm64.so");
  }
  void TearDown() override {
    if (m_nPid > 0) {
      kill(m_nPid, SIGKILL);
      waitpid(m_nPid, nullptr, 0);
    }
    fs::remove_all(m_dossier);
  }
  // Starts the program; its standard output goes to a file (with an
  // extension: an update installation moves the files without one).
  void Lance(const std::vector<std::string>& arguments) {
    m_nPid = fork();
    ASSERT_GE(m_nPid, 0);
    if (m_nPid == 0) {
      const int n = open((m_dossier / "sortie.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(n, 1);
      std::vector<std::string> args{(m_dossier / "kqlogger64").string()};
      args.insert(args.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (auto& s : args) argv.push_back(s.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  // Its exit status, waited for at most the given time (-1: still running,
  // then killed).
  int nAttend(std::chrono::seconds duree = 60s) {
    const auto fin = std::chrono::steady_clock::now() + duree;
    while (std::chrono::steady_clock::now() < fin) {
      int nStatut = 0;
      if (waitpid(m_nPid, &nStatut, WNOHANG) == m_nPid) {
        m_nPid = 0;
        return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : 128 + WTERMSIG(nStatut);
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }
  int nExecute(const std::vector<std::string>& arguments) {
    Lance(arguments);
    return nAttend();
  }
  std::string sSortie() const { return sLitFichier(m_dossier / "sortie.txt"); }
  static std::string sCadre(const std::string& s) { return "\x05" + s + "\x05"; }

  fs::path m_dossier;
  pid_t m_nPid = 0;
};

}  // namespace programme_test
