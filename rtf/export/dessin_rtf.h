// Drawing support of the RTF component: the drawing component's painting
// service asked for each use, and the drawing information of a destination,
// which keeps the painter it was given or the one it made on first use.
#pragma once

#include <cstdint>

#include "base/object/interfaces_peintre.h"

class CXError;

// Message added to the caller's error when the painting service is missing.
inline constexpr uint32_t kMessageSansDessin = 6195;

// The service's new empty image (one reference), or null.
IImagePNT* piCreeImageVide(CXError* pclErreur);
// A new painter on a surface of that size (one reference), or null.
IPeintre* piCreePeintreTaille(int32_t nLargeur, int32_t nHauteur, int32_t nFormat, int32_t nOptions,
                              CXError* pclErreur);

class CInfoDessin {
 public:
  // With a painter: it is used (one reference held); else one is made.
  explicit CInfoDessin(IPeintre* pPeintre = nullptr, int32_t nLargeur = 1, int32_t nHauteur = 1);
  ~CInfoDessin();
  CInfoDessin(const CInfoDessin&) = delete;
  CInfoDessin& operator=(const CInfoDessin&) = delete;

  // The painter given, else the one made before, else one made now and
  // kept; null when the service is missing. Not a new reference.
  IPeintre* pGetPeintre(CXError* pclErreur);

 private:
  IPeintre* m_pPeintre;
  bool m_bCree = false;
  int32_t m_nLargeur;
  int32_t m_nHauteur;
};

// A run of glyphs handed to a painter; the arrays belong to the caller.
struct CDescGlyphe {
  int32_t nTaille = 64;
  const uint16_t* pGlyphes = nullptr;
  const void* pReserve = nullptr;
  const int32_t* pAvances = nullptr;
  int32_t nGlyphes = 0;
  const wchar_t* pszSource = nullptr;
  int32_t nLongueurSource = 0;
  uint32_t nCouleur = 0;
};
