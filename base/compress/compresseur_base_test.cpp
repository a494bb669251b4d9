#include "base/compress/compresseur_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/compress/zlw_compresseur.h"

namespace {

struct CasEntete {
  const char* pszNom;
  std::vector<uint8_t> entete;
  uint64_t nDisponible;
  uint32_t nTailleBloc;
  uint32_t nTailleDecompressee;
};

TEST(CompresseurBase, TaillesDesEntetes) {
  const std::vector<CasEntete> cas = {
      {"stocké", {0, 3, 0, 0, 0}, 8, 8, 3},
      {"stocké, octets manquants", {0, 3, 0, 0, 0}, 7, kTailleInvalide, 3},
      {"stocké, taille hors 32 bits", {0, 0xFC, 0xFF, 0xFF, 0xFF}, 0x200000000, kTailleInvalide, 0xFFFFFFFC},
      {"LZW", {4, 9, 0, 0, 0, 100, 0, 0, 0, 0, 0}, 20, 20, 100},
      {"LZW, octets manquants", {4, 9, 0, 0, 0, 100, 0, 0, 0, 0, 0}, 19, kTailleInvalide, 100},
      {"type 2", {2, 9, 0, 0, 0, 100, 0, 0, 0, 0, 0}, 20, 20, 100},
      {"LZW, en-tête incomplet", {4, 9, 0, 0, 0, 100, 0}, 7, kTailleInvalide, kTailleInvalide},
      {"type inconnu", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11, kTailleInvalide, kTailleInvalide},
      {"rien", {}, 0, kTailleInvalide, kTailleInvalide},
  };
  CZLWCompresseur compresseur;
  for (const auto& c : cas) {
    EXPECT_EQ(compresseur.vnTailleBloc(c.entete.data(), c.nDisponible), c.nTailleBloc) << c.pszNom;
    EXPECT_EQ(compresseur.vnTailleDecompressee(c.entete.data(), c.nDisponible), c.nTailleDecompressee) << c.pszNom;
  }
  EXPECT_EQ(compresseur.vnTailleMaxCompressee(100), 107u);
}

}  // namespace
