#include "archive/formats/flux_gz.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "archive/zip/fichier_posix.h"

namespace {

constexpr size_t kTailleTampon = 1 << 16;

bool bSortie(const FEcritGz& fEcrit, const std::vector<unsigned char>& v, const z_stream& z) {
  const size_t n = v.size() - z.avail_out;
  return n == 0 || fEcrit(v.data(), n);
}

template <class F>
bool bFichiers(const std::string& sSource, const std::string& sCible, F fTravail,
               const FProgressionGz& fProgression = {}) {
  CPosixFile clSource, clCible;
  if (!clSource.bOuvre(sSource, kAccesLecture)) return false;
  if (!clCible.bOuvre(sCible, kAccesEcriture, kCreationVide)) return false;
  const int64_t llTotal = fProgression ? clSource.llTaille() : 0;
  uint64_t llLu = 0;
  return fTravail(
      [&](void* p, size_t n, size_t& nLu) {
        if (!clSource.bLit(p, n, nLu)) return false;
        llLu += nLu;
        if (fProgression && llTotal > 0) fProgression(llLu, static_cast<uint64_t>(llTotal));
        return true;
      },
      [&](const void* p, size_t n) { return clCible.bEcrit(p, n); });
}

}  // namespace

bool bCodeGz(const FLitGz& fLit, const FEcritGz& fEcrit) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<unsigned char> entree(kTailleTampon), sortie(kTailleTampon);
  bool bOk = true;
  int nFlush = Z_NO_FLUSH;
  while (bOk && nFlush != Z_FINISH) {
    size_t nLu = 0;
    if (!fLit(entree.data(), entree.size(), nLu)) {
      bOk = false;
      break;
    }
    if (nLu == 0) nFlush = Z_FINISH;
    z.next_in = entree.data();
    z.avail_in = static_cast<uInt>(nLu);
    do {
      z.next_out = sortie.data();
      z.avail_out = static_cast<uInt>(sortie.size());
      bOk = deflate(&z, nFlush) != Z_STREAM_ERROR && bSortie(fEcrit, sortie, z);
    } while (bOk && z.avail_out == 0);
  }
  deflateEnd(&z);
  return bOk;
}

bool bDecodeGz(const FLitGz& fLit, const FEcritGz& fEcrit) {
  z_stream z{};
  if (inflateInit2(&z, 31) != Z_OK) return false;
  std::vector<unsigned char> entree(kTailleTampon), sortie(kTailleTampon);
  bool bOk = true, bMembreFini = false, bDebut = true, bSortiePleine = false;
  for (;;) {
    // Output still held by the decoder comes out before more input is read.
    if (z.avail_in == 0 && !bSortiePleine) {
      size_t nLu = 0;
      if (!fLit(entree.data(), entree.size(), nLu)) {
        bOk = false;
        break;
      }
      if (nLu == 0) break;
      z.next_in = entree.data();
      z.avail_in = static_cast<uInt>(nLu);
    }
    if (bMembreFini) {
      // Another member follows the last one's end.
      inflateReset(&z);
      bMembreFini = false;
    }
    bDebut = false;
    z.next_out = sortie.data();
    z.avail_out = static_cast<uInt>(sortie.size());
    const int nRet = inflate(&z, Z_NO_FLUSH);
    if ((nRet != Z_OK && nRet != Z_STREAM_END && nRet != Z_BUF_ERROR) || !bSortie(fEcrit, sortie, z)) {
      bOk = false;
      break;
    }
    bSortiePleine = z.avail_out == 0 && nRet != Z_STREAM_END;
    if (nRet == Z_STREAM_END) bMembreFini = true;
  }
  inflateEnd(&z);
  return bOk && bMembreFini && !bDebut;
}

bool bCompresseGz(const std::string& sSource, const std::string& sCible, const FProgressionGz& fProgression) {
  const bool b = bFichiers(sSource, sCible, bCodeGz, fProgression);
  if (!b) std::remove(sCible.c_str());
  return b;
}

bool bDecompresseGz(const std::string& sSource, const std::string& sCible) {
  return bFichiers(sSource, sCible, bDecodeGz);
}
