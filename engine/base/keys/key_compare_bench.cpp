// Benchmark of key comparison: sorts a million random composite keys (a
// 32-bit integer, an 8-byte text, a 64-bit integer, with a null mask) and
// prints the comparisons per second; then encodes the same components from
// their stored values and prints the keys encoded per second.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/base/keys/key_compare.h"
#include "engine/base/keys/key_encode.h"
#include "engine/items/item.h"

int main(int argc, char** argv) {
  const size_t nCles = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  CItem entier, texte, grand;
  entier.nStockage = 4;
  entier.nTaille = 4;
  texte.nStockage = 2;
  texte.nTaille = 8;
  grand.nStockage = 9;
  grand.nTaille = 8;
  CItem cle;
  cle.wOptions = CItem::kOptionComposite;
  cle.dwProprietes = CItem::kProprieteNull;
  cle.tabComposantes = {{&entier, 0}, {&texte, CItem::kOptionDecroissant}, {&grand, 0}};
  const uint32_t nMasque = cle.nTailleMasqueNullCle();
  const uint32_t nTaille = 4 + 8 + 8;
  const uint32_t nImage = nMasque + nTaille;

  std::mt19937_64 alea(42);
  std::vector<uint8_t> images(nCles * nImage);
  for (uint8_t& o : images) o = static_cast<uint8_t>(alea() % 4 == 0 ? 0 : alea());
  std::vector<uint32_t> ordre(nCles);
  for (uint32_t i = 0; i < nCles; ++i) ordre[i] = i;

  uint64_t nComparaisons = 0;
  const auto debut = std::chrono::steady_clock::now();
  std::sort(ordre.begin(), ordre.end(), [&](uint32_t a, uint32_t b) {
    ++nComparaisons;
    return nCompareCleComposee(cle, &images[a * nImage], &images[b * nImage], nTaille) < 0;
  });
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf("%zu keys, %llu comparisons in %.3f s: %.1f million comparisons per second\n", nCles,
              static_cast<unsigned long long>(nComparaisons), s, nComparaisons / s / 1e6);

  // Stored values (little-endian integers, text) become the key bytes.
  std::vector<uint8_t> cles(nCles * nTaille);
  const auto debutEncodage = std::chrono::steady_clock::now();
  for (size_t i = 0; i < nCles; ++i) {
    const uint8_t* pValeur = &images[i * nImage + nMasque];
    uint8_t* pCle = &cles[i * nTaille];
    nEncodeComposanteCle(pCle, 4, pValeur, 4, 4, 0, 0, 0);
    nEncodeComposanteCle(pCle + 4, 8, pValeur + 4, 8, 1, 0, 0, 0);
    ComplementeCle(pCle + 4, 8);
    nEncodeComposanteCle(pCle + 12, 8, pValeur + 12, 8, 11, 0, 0, 0);
  }
  const double sEncodage = std::chrono::duration<double>(std::chrono::steady_clock::now() - debutEncodage).count();
  std::printf("%zu keys encoded in %.3f s: %.1f million keys encoded per second (check byte %u)\n", nCles,
              sEncodage, nCles / sEncodage / 1e6, static_cast<unsigned>(cles[nCles * nTaille / 2]));
  return 0;
}
