#include "archive/zip/deflate_entier.h"

#include <libdeflate.h>

CDeflateEntier::~CDeflateEntier() {
  libdeflate_free_compressor(m_pCompresseur);
  libdeflate_free_decompressor(m_pDecompresseur);
}

bool CDeflateEntier::bPrepare(int nNiveau) {
  if (m_pCompresseur != nullptr && m_nNiveau == nNiveau) return true;
  libdeflate_free_compressor(m_pCompresseur);
  m_pCompresseur = libdeflate_alloc_compressor(nNiveau);
  m_nNiveau = m_pCompresseur != nullptr ? nNiveau : -1;
  return m_pCompresseur != nullptr;
}

size_t CDeflateEntier::nTailleMaxCompresse(size_t n) const {
  return libdeflate_deflate_compress_bound(m_pCompresseur, n);
}

size_t CDeflateEntier::nCompresse(const void* pEntree, size_t nEntree, void* pSortie, size_t nSortie) {
  if (m_pCompresseur == nullptr) return 0;
  return libdeflate_deflate_compress(m_pCompresseur, pEntree, nEntree, pSortie, nSortie);
}

bool CDeflateEntier::bDecompresse(const void* pEntree, size_t nEntree, void* pSortie, size_t nSortie) {
  if (m_pDecompresseur == nullptr) m_pDecompresseur = libdeflate_alloc_decompressor();
  if (m_pDecompresseur == nullptr) return false;
  size_t nProduits = 0;
  return libdeflate_deflate_decompress(m_pDecompresseur, pEntree, nEntree, pSortie, nSortie, &nProduits) ==
             LIBDEFLATE_SUCCESS &&
         nProduits == nSortie;
}

uint32_t CDeflateEntier::nCrc32(uint32_t nCrc, const void* p, size_t n) { return libdeflate_crc32(nCrc, p, n); }

bool CDeflateEntier::bTexte(const unsigned char* p, size_t n) {
  // Bytes 0-6, 14-25 and 28-31 make the data binary.
  constexpr uint32_t kBinaires = 0xF3FFC07Fu;
  bool bTexte = false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    if (c < 32) {
      if ((kBinaires >> c) & 1u) return false;
      bTexte = bTexte || c == 9 || c == 10 || c == 13;
    } else {
      bTexte = true;
    }
  }
  return bTexte;
}
