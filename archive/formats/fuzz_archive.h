// What the archive fuzz targets share: the input written to a file of its
// own, and every entry of an opened archive read back into memory.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/base/zvzip_base.h"
#include "base/array/simple_buffer.h"

// The bytes in a new temporary file made from the model (its last
// nSuffixe characters kept, as mkstemps does); "" when it cannot be written
// whole (then nothing is left behind).
inline std::string sFichierFuzz(const uint8_t* pDonnees, size_t nTaille, std::string sModele, int nSuffixe) {
  const int nDescripteur = ::mkstemps(sModele.data(), nSuffixe);
  if (nDescripteur < 0) return "";
  size_t nEcrits = 0;
  while (nEcrits < nTaille) {
    const ssize_t n = ::write(nDescripteur, pDonnees + nEcrits, nTaille - nEcrits);
    if (n <= 0) break;
    nEcrits += static_cast<size_t>(n);
  }
  ::close(nDescripteur);
  if (nEcrits == nTaille) return sModele;
  ::unlink(sModele.c_str());
  return "";
}

// Entries claiming more than a fuzz input could give are skipped: the
// reader would fail on them anyway, after a large buffer.
inline void LitEntreesFuzz(CZVZipBase& cl) {
  for (int32_t i = 0; i < cl.nNombreEntrees(); ++i) {
    if (cl.nTailleEntree(i) > (uint64_t{1} << 24)) continue;
    CSimpleBuffer clTampon;
    const std::wstring sNom = cl.pszNomEntree(i);
    cl.nExtraitFichierMemoire(sNom.c_str(), clTampon, nullptr, nullptr, nullptr);
  }
}
