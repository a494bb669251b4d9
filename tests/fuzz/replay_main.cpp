// Replays a fuzz target's seed corpus with the usual compiler: every file of
// the folders (or the files) given goes through the target's entry, whole and
// cut short at some sixty lengths (truncation is the commonest damage). A
// broken invariant aborts the program, which fails the test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  size_t nFichiers = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> chemins;
    if (fs::is_directory(argv[i])) {
      for (const auto& entree : fs::directory_iterator(argv[i])) chemins.push_back(entree.path());
    } else {
      chemins.emplace_back(argv[i]);
    }
    for (const auto& chemin : chemins) {
      std::ifstream flux(chemin, std::ios::binary);
      if (!flux) {
        std::fprintf(stderr, "cannot read %s\n", chemin.c_str());
        return 1;
      }
      const std::string octets{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
      const auto* p = reinterpret_cast<const uint8_t*>(octets.data());
      LLVMFuzzerTestOneInput(p, octets.size());
      for (size_t n = 0; n < octets.size(); n += 1 + octets.size() / 64) LLVMFuzzerTestOneInput(p, n);
      ++nFichiers;
    }
  }
  std::printf("%zu inputs replayed\n", nFichiers);
  return nFichiers != 0 ? 0 : 1;
}
