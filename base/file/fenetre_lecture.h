// The read window of a file cache: the file's bytes from llDebut on,
// nLongueur of them, held in a block of the cache. The helpers keep the
// window true to the file after this object's own writes and size changes.
#pragma once

#include <cstdint>
#include <cstring>

struct FenetreLecture {
  int64_t llDebut = 0;
  uint32_t nLongueur = 0;

  bool bContient(int64_t llPosition, uint32_t nOctets) const {
    return llDebut <= llPosition && llPosition + nOctets <= llDebut + nLongueur;
  }
  // Bytes of the window from llPosition on (0 outside it).
  uint32_t nDisponibles(int64_t llPosition) const {
    if (llPosition < llDebut || llPosition >= llDebut + nLongueur) return 0;
    return static_cast<uint32_t>(llDebut + nLongueur - llPosition);
  }
  void Vide() {
    llDebut = 0;
    nLongueur = 0;
  }
  // Nothing cached, at llPosition.
  void VideA(int64_t llPosition) {
    llDebut = llPosition;
    nLongueur = 0;
  }
  // The part of nOctets bytes written at llPosition that the window holds
  // replaces the cached bytes.
  void Recouvre(uint8_t* pBloc, int64_t llPosition, const void* pDonnees, uint32_t nOctets) const {
    const int64_t llFin = llDebut + nLongueur;
    const int64_t llA = llPosition > llDebut ? llPosition : llDebut;
    const int64_t llFinEcrit = llPosition + nOctets;
    const int64_t llB = llFinEcrit < llFin ? llFinEcrit : llFin;
    if (llA < llB) {
      std::memcpy(pBloc + (llA - llDebut), static_cast<const uint8_t*>(pDonnees) + (llA - llPosition),
                  static_cast<size_t>(llB - llA));
    }
  }
  // The file now ends at llTaille: the window is cut there, or emptied and
  // moved there when it lay beyond.
  void Coupe(int64_t llTaille) {
    if (llDebut < llTaille) {
      if (llDebut + nLongueur > llTaille) nLongueur = static_cast<uint32_t>(llTaille - llDebut);
    } else {
      VideA(llTaille);
    }
  }
};
