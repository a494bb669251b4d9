// Fuzz entry of the block decompressors (LZW and old blocks): the bytes read
// as a block never decompress to anything but their announced size or a
// failure, and the bytes compressed as data always come back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/compress/vieux_bloc_compresseur.h"
#include "base/compress/zlw_compresseur.h"

namespace {

// Answers false when an invariant breaks; memory errors are left to the
// sanitizers, which see exact-sized buffers.
// nType: the compressed block type the compressor reads besides stored ones.
template <class TCompresseur>
bool bVerifieBlocQuelconque(const uint8_t* pDonnees, size_t nTaille, uint8_t nType) {
  // Larger announced sizes are only checked against a short output.
  constexpr uint32_t kSortieMax = 1u << 20;
  TCompresseur compresseur;

  const uint32_t nAnnonce = compresseur.vnTailleDecompressee(pDonnees, nTaille);
  const bool bTypeConnu = nTaille != 0 && (pDonnees[0] == kTypeBlocStocke || pDonnees[0] == nType);
  if (nAnnonce != kTailleInvalide && nAnnonce <= kSortieMax) {
    const std::unique_ptr<uint8_t[]> pSortie(new uint8_t[nAnnonce]);
    const uint32_t n = CCompresseurBase::nDecompresseBloc(compresseur, pDonnees, nTaille, pSortie.get(), nAnnonce);
    if (n != nAnnonce && n != kTailleInvalide && !(n == 0 && !bTypeConnu)) return false;
  }
  if (nAnnonce != kTailleInvalide && nAnnonce != 0) {
    const uint32_t nCapacite = std::min(nAnnonce / 2, kSortieMax);
    const std::unique_ptr<uint8_t[]> pSortie(new uint8_t[nCapacite]);
    const uint32_t n = CCompresseurBase::nDecompresseBloc(compresseur, pDonnees, nTaille, pSortie.get(), nCapacite);
    if (n != 0 && n != kTailleInvalide) return false;
  }

  std::vector<uint8_t> bloc(compresseur.vnTailleMaxCompressee(nTaille));
  const uint32_t nBloc = CCompresseurBase::nCompresseBloc(compresseur, pDonnees, nTaille, bloc.data(), bloc.size());
  if (nBloc == kTailleInvalide || nBloc > bloc.size()) return false;
  if (compresseur.vnTailleBloc(bloc.data(), nBloc) != nBloc) return false;
  if (compresseur.vnTailleDecompressee(bloc.data(), nBloc) != nTaille) return false;
  std::vector<uint8_t> retour(nTaille);
  if (CCompresseurBase::nDecompresseBloc(compresseur, bloc.data(), nBloc, retour.data(), retour.size()) != nTaille) {
    return false;
  }
  return nTaille == 0 || std::memcmp(retour.data(), pDonnees, nTaille) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (!bVerifieBlocQuelconque<CZLWCompresseur>(pDonnees, nTaille, kTypeBlocLZW)) __builtin_trap();
  if (!bVerifieBlocQuelconque<CVieuxBlocCompresseur>(pDonnees, nTaille, kTypeBlocCompresseAutre)) __builtin_trap();
  return 0;
}
