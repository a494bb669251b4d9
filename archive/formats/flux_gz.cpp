#include "archive/formats/flux_gz.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "archive/zip/fichier_posix.h"

namespace {

constexpr size_t kTailleTampon = 1 << 16;

bool bEcritTout(CPosixFile& cl, const unsigned char* p, size_t n) { return n == 0 || cl.bEcrit(p, n); }

}  // namespace

bool bCompresseGz(const std::string& sSource, const std::string& sCible) {
  CPosixFile clSource, clCible;
  if (!clSource.bOuvre(sSource, kAccesLecture)) return false;
  if (!clCible.bOuvre(sCible, kAccesEcriture, kCreationVide)) return false;
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<unsigned char> entree(kTailleTampon), sortie(kTailleTampon);
  bool bOk = true;
  int nFlush = Z_NO_FLUSH;
  while (bOk && nFlush != Z_FINISH) {
    size_t nLu = 0;
    if (!clSource.bLit(entree.data(), entree.size(), nLu)) {
      bOk = false;
      break;
    }
    if (nLu == 0) nFlush = Z_FINISH;
    z.next_in = entree.data();
    z.avail_in = static_cast<uInt>(nLu);
    int nRet = Z_OK;
    do {
      z.next_out = sortie.data();
      z.avail_out = static_cast<uInt>(sortie.size());
      nRet = deflate(&z, nFlush);
      bOk = nRet != Z_STREAM_ERROR && bEcritTout(clCible, sortie.data(), sortie.size() - z.avail_out);
    } while (bOk && z.avail_out == 0);
  }
  deflateEnd(&z);
  clCible.vFerme();
  if (!bOk) std::remove(sCible.c_str());
  return bOk;
}

bool bDecompresseGz(const std::string& sSource, const std::string& sCible) {
  CPosixFile clSource, clCible;
  if (!clSource.bOuvre(sSource, kAccesLecture)) return false;
  if (!clCible.bOuvre(sCible, kAccesEcriture, kCreationVide)) return false;
  z_stream z{};
  if (inflateInit2(&z, 31) != Z_OK) return false;
  std::vector<unsigned char> entree(kTailleTampon), sortie(kTailleTampon);
  bool bOk = true, bMembreFini = false, bDebut = true, bSortiePleine = false;
  for (;;) {
    size_t nLu = 0;
    // Output still held by the decoder comes out before more input is read.
    if (z.avail_in == 0 && !bSortiePleine) {
      if (!clSource.bLit(entree.data(), entree.size(), nLu)) {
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
    if (nRet != Z_OK && nRet != Z_STREAM_END && nRet != Z_BUF_ERROR) {
      bOk = false;
      break;
    }
    if (!bEcritTout(clCible, sortie.data(), sortie.size() - z.avail_out)) {
      bOk = false;
      break;
    }
    bSortiePleine = z.avail_out == 0 && nRet != Z_STREAM_END;
    if (nRet == Z_STREAM_END) bMembreFini = true;
  }
  inflateEnd(&z);
  clCible.vFerme();
  return bOk && bMembreFini && !bDebut;
}
