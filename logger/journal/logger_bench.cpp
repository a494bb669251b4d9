// Benchmark of the log service: the same lines of about 200 bytes sent by
// a pipe writer to kqlogger64 (framed parts through its named pipe, files
// rotated at 10 MiB and zipped) and to Apache's rotatelogs (plain lines on
// its standard input, files rotated at 10 MiB). Checks that both kept every
// line in order and prints messages per second and the ratios.
//
//   logger_bench [messages (1000000)]
//
// kqlogger64 and zvvm64.so are taken from the benchmark's own folder.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

struct stMESURE {
  double rLivraison = 0;  // seconds until the writer has sent everything
  double rTotal = 0;      // seconds until the receiver has ended
  double rProcesseur = 0;  // the receiver's processor seconds (user + system)
};

// Waits for a child: its exit status and processor time.
int nAttend(pid_t n, stMESURE& m) {
  int nStatut = 0;
  rusage st{};
  wait4(n, &nStatut, 0, &st);
  m.rProcesseur = static_cast<double>(st.ru_utime.tv_sec + st.ru_stime.tv_sec) +
                  static_cast<double>(st.ru_utime.tv_usec + st.ru_stime.tv_usec) / 1e6;
  return nStatut;
}

// FNV-1a over the lines, terminators excluded, and their count.
struct stEMPREINTE {
  uint64_t nHash = 1469598103934665603ull;
  uint64_t nLignes = 0;
  void Ajoute(const std::string& sTexte, const char* pszFin) {
    const size_t nFin = std::char_traits<char>::length(pszFin);
    size_t n = 0;
    while (n < sTexte.size()) {
      size_t m = sTexte.find(pszFin, n);
      if (m == std::string::npos) m = sTexte.size();
      for (size_t i = n; i < m; ++i) nHash = (nHash ^ static_cast<unsigned char>(sTexte[i])) * 1099511628211ull;
      nHash = (nHash ^ 0xFF) * 1099511628211ull;
      ++nLignes;
      n = m + nFin;
    }
  }
  bool operator==(const stEMPREINTE&) const = default;
};

std::string sLitFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string sLitEntreeUnique(const fs::path& chemin) {
  CPosixFile f;
  CWinZip zip;
  std::string s;
  if (!f.bOuvre(chemin.string(), kAccesLecture)) return s;
  zip.vChangeFlux(&f);
  if (zip.nOuvre(chemin.string(), false) != kZipOk || zip.nNombreEntrees() != 1 || zip.nPremiereEntree() != kZipOk ||
      zip.nOuvreEntree() != kZipOk)
    return s;
  char ab[65536];
  size_t n = 0;
  while (zip.bLitDonnees(ab, sizeof ab, n) && n > 0) s.append(ab, n);
  zip.nFermeEntree(true, false);
  return s;
}

bool bEcritTout(int n, const std::string& s) {
  for (size_t nFait = 0; nFait < s.size();) {
    const ssize_t k = ::write(n, s.data() + nFait, std::min<size_t>(65536, s.size() - nFait));
    if (k <= 0) return false;
    nFait += static_cast<size_t>(k);
  }
  return true;
}

pid_t nLance(const std::vector<std::string>& arguments, int nEntree) {
  const pid_t n = fork();
  if (n == 0) {
    if (nEntree >= 0) dup2(nEntree, 0);
    const int nNul = open("/dev/null", O_WRONLY);
    dup2(nNul, 1);
    std::vector<char*> argv;
    for (const auto& s : arguments) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return n;
}

double rDepuis(Horloge::time_point t) { return std::chrono::duration<double>(Horloge::now() - t).count(); }

void Partie(std::string& s, uint16_t nNumero, uint16_t nNombre, const char* p, uint16_t nTaille) {
  const uint16_t an[3] = {nNumero, nNombre, nTaille};
  s.append(reinterpret_cast<const char*>(an), sizeof an);
  s.append(p, nTaille);
}

}  // namespace

int main(int argc, char** argv) {
  const long nMessages = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (nMessages <= 0) return 2;
  const fs::path binaires = fs::read_symlink("/proc/self/exe").parent_path();
  if (system("command -v rotatelogs >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "rotatelogs (apache2-utils) is not installed\n");
    return 2;
  }
  char sz[] = "/tmp/zvlogbenchXXXXXX";
  if (mkdtemp(sz) == nullptr) return 2;
  const fs::path dossier = sz;
  for (const char* psz : {"kqlogger64", "zvvm64.so"}) fs::copy_file(binaires / psz, dossier / psz);
  std::ofstream(dossier / "KQConf.ini") << "[INIT]\nServerLogMaxSize=100000\n";
  fs::create_directories(dossier / "Logs");
  fs::create_directories(dossier / "rotatelogs");

  // The same lines for both: framed parts for the pipe, plain lines for
  // rotatelogs.
  std::string sParties;
  std::string sLignes;
  std::string sLigne;
  stEMPREINTE attendue;
  for (long i = 0; i < nMessages; ++i) {
    char szNumero[32];
    std::snprintf(szNumero, sizeof szNumero, "%010ld ", i);
    sLigne = szNumero;
    sLigne += "2024-01-31 23:59:59.123 [session ";
    sLigne += std::to_string(i % 97);
    sLigne += "] request served in ";
    sLigne += std::to_string((i * 7919) % 100000);
    sLigne += " us; table CUSTOMERS, index NAME, 1 record read, 0 written, cache hit";
    sLigne.resize(200, '.');
    Partie(sParties, 1, 1, sLigne.data(), static_cast<uint16_t>(sLigne.size()));
    sLignes += sLigne;
    sLignes += '\n';
  }
  attendue.Ajoute(sLignes, "\n");
  Partie(sParties, 1, 1, "END_END", 7);

  // kqlogger64 through its named pipe.
  stMESURE nous;
  {
    const pid_t n = nLance({(dossier / "kqlogger64").string()}, -1);
    const fs::path tube = dossier / "Logs" / ".logger_pipe";
    while (!fs::exists(tube)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t = Horloge::now();
    const int nTube = open(tube.c_str(), O_WRONLY);
    if (nTube < 0 || !bEcritTout(nTube, sParties)) return 1;
    close(nTube);
    nous.rLivraison = rDepuis(t);
    const int nStatut = nAttend(n, nous);
    nous.rTotal = rDepuis(t);
    if (!WIFEXITED(nStatut) || WEXITSTATUS(nStatut) != 0) {
      std::fprintf(stderr, "kqlogger64 failed\n");
      return 1;
    }
  }
  // rotatelogs through its standard input.
  stMESURE eux;
  {
    int an[2];
    if (pipe2(an, O_CLOEXEC) != 0) return 1;
    const pid_t n = nLance({"rotatelogs", "-f", "-n", "100000", (dossier / "rotatelogs" / "rl").string(), "10M"}, an[0]);
    close(an[0]);
    const auto t = Horloge::now();
    if (!bEcritTout(an[1], sLignes)) return 1;
    close(an[1]);
    eux.rLivraison = rDepuis(t);
    nAttend(n, eux);
    eux.rTotal = rDepuis(t);
  }

  // Both kept every line, in order.
  std::vector<fs::path> nosFichiers;
  for (const auto& e : fs::directory_iterator(dossier / "Logs")) nosFichiers.push_back(e.path());
  std::sort(nosFichiers.begin(), nosFichiers.end());
  // rotatelogs cuts files anywhere in a line: the files are joined first.
  std::string sNotre;
  uintmax_t llNotreTaille = 0;
  for (const auto& chemin : nosFichiers) {
    llNotreTaille += fs::file_size(chemin);
    sNotre += chemin.extension() == ".zip" ? sLitEntreeUnique(chemin) : sLitFichier(chemin);
  }
  stEMPREINTE notre;
  notre.Ajoute(sNotre, "\r\n");
  std::string sLeur;
  uintmax_t llLeurTaille = 0;
  for (long i = 0;; ++i) {
    const fs::path chemin = dossier / "rotatelogs" / (i == 0 ? std::string("rl") : "rl." + std::to_string(i));
    if (!fs::exists(chemin)) break;
    llLeurTaille += fs::file_size(chemin);
    sLeur += sLitFichier(chemin);
  }
  stEMPREINTE leur;
  leur.Ajoute(sLeur, "\n");
  fs::remove_all(dossier);
  const bool bAccord = notre == attendue && leur == attendue;
  std::printf("%ld messages of 200 bytes (%.1f MB)\n", nMessages, static_cast<double>(sLignes.size()) / 1e6);
  std::printf("%-12s %10s %10s %10s %12s %12s\n", "", "sent (s)", "done (s)", "cpu (s)", "msg/s", "files (MB)");
  auto ligne = [&](const char* psz, const stMESURE& m, uintmax_t ll) {
    std::printf("%-12s %10.3f %10.3f %10.3f %12.0f %12.1f\n", psz, m.rLivraison, m.rTotal, m.rProcesseur,
                static_cast<double>(nMessages) / m.rTotal, static_cast<double>(ll) / 1e6);
  };
  ligne("kqlogger64", nous, llNotreTaille);
  ligne("rotatelogs", eux, llLeurTaille);
  std::printf("speed ratio kqlogger64 / rotatelogs: %.2f (done), %.2f (sent), %.2f (processor)\n",
              eux.rTotal / nous.rTotal, eux.rLivraison / nous.rLivraison, eux.rProcesseur / nous.rProcesseur);
  std::printf("lines kept in order: %s (ours %llu, theirs %llu)\n", bAccord ? "agree" : "DIFFER",
              static_cast<unsigned long long>(notre.nLignes), static_cast<unsigned long long>(leur.nLignes));
  return bAccord ? 0 : 1;
}
