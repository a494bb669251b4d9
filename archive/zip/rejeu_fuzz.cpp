// Replays the seed archives kept in the repository through the fuzz target,
// so that an ordinary build runs the same entry point as the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille);

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  int nNombre = 0;
  for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream f(e.path(), std::ios::binary);
    const std::vector<uint8_t> octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(octets.data(), octets.size());
    // Every prefix too: truncated archives are the commonest damage.
    for (size_t n = 0; n < octets.size(); n += 1 + octets.size() / 64) LLVMFuzzerTestOneInput(octets.data(), n);
    ++nNombre;
  }
  std::printf("replayed %d seed archives\n", nNombre);
  return nNombre > 0 ? 0 : 1;
}
