// What components use of the drawing component's painting service
// ("MainPnt"): painters on memory surfaces, images and fonts. The interfaces
// cross library boundaries: their virtual slots, in the order given, are the
// contract.
#pragma once

#include <cstddef>
#include <cstdint>

struct tagRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct tagPOINT {
  int32_t x;
  int32_t y;
};

// A solid fill.
struct stCOULEURREMPLISSAGE {
  uint32_t nTaille = sizeof(stCOULEURREMPLISSAGE);
  uint32_t nCouleur = 0;  // 0x00BBGGRR
  int32_t nOpacite = 255;
};

// A line style: kind 0 solid, 6 none; width in pixels.
struct stSTYLETRAIT {
  int32_t nTaille = 88;
  int32_t nStyle = 0;
  int32_t nLargeur = 1;
  uint32_t nCouleur = 0;
  int32_t anReserve1[6] = {};
  double rLimiteAngle = 10.0;
  double rEchelle = 1.0;
  int32_t anReserve2[8] = {};
};
static_assert(sizeof(stSTYLETRAIT) == 88);

// The 72-byte image-export parameters.
struct stPARAMSAUVEIMAGE {
  int32_t nTaille = 72;
  int32_t nIndice = -1;
  uint32_t nCouleurCle = 0xFF00FF;
  int32_t nFormat = 2;
  int32_t nQualite = 255;
  int32_t anReserve[13] = {};
};
static_assert(sizeof(stPARAMSAUVEIMAGE) == 72);
inline void InitParamSauveImage(stPARAMSAUVEIMAGE& st) { st = stPARAMSAUVEIMAGE{}; }

class IParamImage {
 public:
  virtual void vSetMode(int32_t nMode) = 0;

 protected:
  ~IParamImage() = default;
};

class IImagePNT {
 public:
  virtual void vAddRef() = 0;
  virtual void vRelease() = 0;
  virtual bool vbCharge(const void* pOctets, size_t nOctets) = 0;
  virtual int32_t vnGetLargeur() = 0;
  virtual int32_t vnGetHauteur() = 0;
  virtual int32_t vnGetFormat(int32_t a, int32_t b) = 0;
  // Writes the image into pTampon (nTaille bytes) when it is large enough;
  // answers the bytes the saved image takes, 0 on failure.
  virtual size_t vnSauve(const stPARAMSAUVEIMAGE* pstParametres, void* pTampon, size_t nTaille) = 0;
  // A new image of that size (one reference for the caller), or null.
  virtual IImagePNT* vpRedimensionne(int32_t nLargeur, int32_t nHauteur) = 0;
  // The drawing parameters, or null when the image has none.
  virtual IParamImage* vpGetParametres() = 0;

 protected:
  ~IImagePNT() = default;
};

class IPolice {
 public:
  virtual void vAddRef() = 0;
  virtual void vRelease() = 0;

 protected:
  ~IPolice() = default;
};

class IPeintre {
 public:
  virtual void vAddRef() = 0;
  virtual void vRelease() = 0;
  virtual void vRemplitRectangle(const tagRECT& rc, const stCOULEURREMPLISSAGE& stCouleur) = 0;
  virtual void vLigne(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const stSTYLETRAIT& stTrait) = 0;
  virtual void vRectangle(const tagRECT& rc, const stSTYLETRAIT& stTrait) = 0;
  virtual void vDessineImage(IImagePNT* pImage, const tagRECT& rc) = 0;

 protected:
  ~IPeintre() = default;
};

// The main object a lookup of "MainPnt" gives; released after use.
class IMainPnt {
 public:
  // A painter on a memory surface (one reference for the caller).
  virtual IPeintre* vpCreePeintre(int32_t nLargeur, int32_t nHauteur, int32_t nGenre, int32_t nOptions) = 0;
  virtual IImagePNT* vpCreeImage(IPeintre* pSource, int32_t nOptions, int32_t nTroisieme) = 0;
  virtual IPolice* vpCreePolice() = 0;
  virtual void vLibere() = 0;

 protected:
  ~IMainPnt() = default;
};

inline constexpr int32_t kServiceMainPnt = 47;
inline constexpr int32_t kModuleDessin = 61;
