// Benchmark of the archive modes: ZIP mode against Debian's `zip -r -6` on
// the same generated tree, and UNZIP mode against `unzip` on the same
// archive. Checks that every unpacked tree equals the generated one and
// prints wall and processor times and their ratios.
//
//   zip_mode_bench [megabytes (200)]
//
// kqlogger64 and zvvm64.so are taken from the benchmark's own folder.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct stMESURE {
  double rMur = 0;
  double rProcesseur = 0;
  int nStatut = -1;
};

// Runs a program (no shell) in a folder, its output discarded.
stMESURE Mesure(const std::vector<std::string>& arguments, const fs::path& dossier) {
  stMESURE m;
  const auto t = std::chrono::steady_clock::now();
  const pid_t n = fork();
  if (n == 0) {
    if (chdir(dossier.c_str()) != 0) _exit(126);
    const int nNul = open("/dev/null", O_WRONLY);
    dup2(nNul, 1);
    std::vector<char*> argv;
    for (const auto& s : arguments) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int nStatut = 0;
  rusage st{};
  wait4(n, &nStatut, 0, &st);
  m.rMur = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  m.rProcesseur = static_cast<double>(st.ru_utime.tv_sec + st.ru_stime.tv_sec) +
                  static_cast<double>(st.ru_utime.tv_usec + st.ru_stime.tv_usec) / 1e6;
  m.nStatut = WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
  return m;
}

// A tree of text-like and random files, the same for a seed, written at
// every root given; answers relative path → content hash.
std::map<std::string, uint64_t> Genere(const std::vector<fs::path>& racines, uint64_t llOctets) {
  std::mt19937_64 alea(20240131);
  static const char* const kMots[] = {"record", "index", "table", "customer", "order", "2024", "value", "key",
                                      "journal", "server", "backup", "the", "of", "and", "\n"};
  std::map<std::string, uint64_t> empreintes;
  uint64_t llFait = 0;
  for (int i = 0; llFait < llOctets; ++i) {
    const std::string sNom = "d" + std::to_string(i % 17) + "/s" + std::to_string(i % 5) + "/f" + std::to_string(i) +
                             (i % 4 == 0 ? ".bin" : ".txt");
    const size_t nTaille = static_cast<size_t>(alea() % (i % 50 == 0 ? 8000000 : 300000));
    std::string s;
    s.reserve(nTaille);
    if (i % 4 == 0) {
      while (s.size() < nTaille) s.push_back(static_cast<char>(alea()));
    } else {
      while (s.size() < nTaille) {
        s += kMots[alea() % 15];
        s += ' ';
      }
      s.resize(nTaille);
    }
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    empreintes[sNom] = h;
    for (const auto& racine : racines) {
      fs::create_directories((racine / sNom).parent_path());
      std::ofstream(racine / sNom, std::ios::binary).write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    llFait += nTaille;
  }
  return empreintes;
}

std::map<std::string, uint64_t> Empreintes(const fs::path& racine) {
  std::map<std::string, uint64_t> empreintes;
  for (const auto& e : fs::recursive_directory_iterator(racine)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    uint64_t h = 1469598103934665603ull;
    char ab[65536];
    while (f.read(ab, sizeof ab) || f.gcount() > 0) {
      for (std::streamsize i = 0; i < f.gcount(); ++i) h = (h ^ static_cast<unsigned char>(ab[i])) * 1099511628211ull;
    }
    empreintes[fs::relative(e.path(), racine).string()] = h;
  }
  return empreintes;
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t llMega = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
  if (system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "zip and unzip are not installed\n");
    return 2;
  }
  const fs::path binaires = fs::read_symlink("/proc/self/exe").parent_path();
  char sz[] = "/tmp/zvzipmodeXXXXXX";
  if (mkdtemp(sz) == nullptr) return 2;
  const fs::path d = sz;
  for (const char* psz : {"kqlogger64", "zvvm64.so"}) fs::copy_file(binaires / psz, d / psz);
  const std::string sProgramme = (d / "kqlogger64").string();
  const auto attendu = Genere({d / "src1", d / "src2"}, llMega * 1000000);

  const stMESURE nousZip = Mesure({sProgramme, "ZIP", (d / "ours.zip").string(), "SRC", (d / "src1").string()}, d);
  const stMESURE euxZip = Mesure({"zip", "-r", "-6", "-q", (d / "theirs.zip").string(), "."}, d / "src2");
  fs::create_directories(d / "u1");
  fs::create_directories(d / "u2");
  const stMESURE nousUnzip = Mesure({sProgramme, "UNZIP", (d / "theirs.zip").string(), "DST", (d / "u1").string()}, d);
  const stMESURE euxUnzip = Mesure({"unzip", "-q", (d / "theirs.zip").string(), "-d", (d / "u2").string()}, d);
  // Our archive, unpacked by Debian's unzip, gives the tree back too.
  const stMESURE verification = Mesure({"unzip", "-q", (d / "ours.zip").string(), "-d", (d / "u3").string()}, d);

  const bool bAccord = nousZip.nStatut == 1 && nousUnzip.nStatut == 1 && euxZip.nStatut == 0 &&
                       euxUnzip.nStatut == 0 && verification.nStatut == 0 && Empreintes(d / "u1") == attendu &&
                       Empreintes(d / "u2") == attendu && Empreintes(d / "u3") == attendu;
  const double rNotre = static_cast<double>(fs::file_size(d / "ours.zip")) / 1e6;
  const double rLeur = static_cast<double>(fs::file_size(d / "theirs.zip")) / 1e6;
  fs::remove_all(d);

  std::printf("%zu files, %llu MB\n", attendu.size(), static_cast<unsigned long long>(llMega));
  std::printf("%-18s %10s %10s %12s\n", "", "wall (s)", "cpu (s)", "archive (MB)");
  std::printf("%-18s %10.3f %10.3f %12.1f\n", "ZIP mode", nousZip.rMur, nousZip.rProcesseur, rNotre);
  std::printf("%-18s %10.3f %10.3f %12.1f\n", "zip -r -6", euxZip.rMur, euxZip.rProcesseur, rLeur);
  std::printf("%-18s %10.3f %10.3f\n", "UNZIP mode", nousUnzip.rMur, nousUnzip.rProcesseur);
  std::printf("%-18s %10.3f %10.3f\n", "unzip", euxUnzip.rMur, euxUnzip.rProcesseur);
  std::printf("speed ratio ZIP / zip: %.2f (wall), %.2f (cpu)\n", euxZip.rMur / nousZip.rMur,
              euxZip.rProcesseur / nousZip.rProcesseur);
  std::printf("speed ratio UNZIP / unzip: %.2f (wall), %.2f (cpu)\n", euxUnzip.rMur / nousUnzip.rMur,
              euxUnzip.rProcesseur / nousUnzip.rProcesseur);
  std::printf("unpacked trees equal the source: %s\n", bAccord ? "agree" : "DIFFER");
  return bAccord ? 0 : 1;
}
