// A loopback HTTP server over a folder for the tests (Python's http.server
// on 127.0.0.1), stopped with its owner and by itself after the given time.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace essai {

inline constexpr const char* kPythonServeur = "/usr/bin/python3";

class CServeurHTTP {
 public:
  explicit CServeurHTTP(const std::filesystem::path& dossier, int nSecondes = 60) {
    if (access(kPythonServeur, X_OK) != 0 || access("/usr/bin/timeout", X_OK) != 0) return;
    m_nPort = nPortLibre();
    m_nPid = fork();
    if (m_nPid == 0) {
      const int n = open("/dev/null", O_WRONLY);
      dup2(n, 1);
      dup2(n, 2);
      const std::string sPort = std::to_string(m_nPort);
      const std::string sDuree = std::to_string(nSecondes);
      execl("/usr/bin/timeout", "timeout", sDuree.c_str(), kPythonServeur, "-m", "http.server", "--bind", "127.0.0.1",
            "--directory", dossier.c_str(), sPort.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 400 && !bPret(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~CServeurHTTP() {
    if (m_nPid <= 0) return;
    kill(m_nPid, SIGTERM);
    waitpid(m_nPid, nullptr, 0);
  }
  CServeurHTTP(const CServeurHTTP&) = delete;
  CServeurHTTP& operator=(const CServeurHTTP&) = delete;

  bool bPret() const {
    if (m_nPort == 0) return false;
    const int n = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in st = stAdresse(m_nPort);
    const bool b = connect(n, reinterpret_cast<const sockaddr*>(&st), sizeof st) == 0;
    close(n);
    return b;
  }
  std::string sURL() const { return "http://127.0.0.1:" + std::to_string(m_nPort) + "/"; }

 private:
  static sockaddr_in stAdresse(int nPort) {
    sockaddr_in st{};
    st.sin_family = AF_INET;
    st.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    st.sin_port = htons(static_cast<uint16_t>(nPort));
    return st;
  }
  static int nPortLibre() {
    const int n = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in st = stAdresse(0);
    bind(n, reinterpret_cast<sockaddr*>(&st), sizeof st);
    socklen_t nTaille = sizeof st;
    getsockname(n, reinterpret_cast<sockaddr*>(&st), &nTaille);
    close(n);
    return ntohs(st.sin_port);
  }

  int m_nPort = 0;
  pid_t m_nPid = -1;
};

}  // namespace essai
