// Replays the fuzz target's seed corpus as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/compress/decompression_fuzz_entry.h"

namespace {

TEST(DecompressionCorpus, ChaqueGraineRespecteLesInvariants) {
  const std::filesystem::path dossier =
      std::filesystem::path(ZV_SOURCE_DIR) / "base/compress/fuzz_corpus/decompression";
  int nGraines = 0;
  for (const auto& fichier : std::filesystem::directory_iterator(dossier)) {
    std::ifstream flux(fichier.path(), std::ios::binary);
    const std::vector<uint8_t> octets{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(bVerifieBlocQuelconque(octets.data(), octets.size())) << fichier.path();
    ++nGraines;
  }
  EXPECT_GT(nGraines, 0);
}

}  // namespace
