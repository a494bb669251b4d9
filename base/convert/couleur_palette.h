// Colour values that may designate an entry of a palette. The value holds one
// reference to its palette object; the palette and its entries belong to the
// style model that uses them. A value is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/convert/couleur.h"

struct STCouleurPalette;

// An entry of a palette: released by the asker after use.
class IEntreePalette {
 public:
  virtual void vAjouteReference() = 0;
  virtual void vLibere() = 0;
  // The entry's colour as it applies to the asking value.
  virtual uint32_t* vpdwCouleur(const STCouleurPalette& stDemandeur) = 0;
  virtual uint32_t vdwCouleur(const STCouleurPalette& stDemandeur) = 0;

 protected:
  ~IEntreePalette() = default;
};

class IPaletteCouleurs {
 public:
  virtual void vAjouteReference() = 0;
  virtual void vLibere() = 0;
  // A new reference to the entry, or null when the palette has none there.
  virtual IEntreePalette* vpGetEntree(int64_t nIndex) = 0;

 protected:
  ~IPaletteCouleurs() = default;
};

struct STCouleurPalette {
  STCouleurPalette() = default;
  STCouleurPalette(const STCouleurPalette&) = delete;
  STCouleurPalette& operator=(const STCouleurPalette&) = delete;
  ~STCouleurPalette();

  IPaletteCouleurs* pPalette = nullptr;
  uint32_t dwCouleur = kSansCouleur;
  int64_t nIndexPalette = -1;  // -1: a direct colour
  int32_t nOptions = -1;       // copied with the value, never compared or written
  int32_t nOpacite = 100;      // percent
};

// Direct colour, no palette, options -1, opacity 100 (a palette held before
// is released).
void InitCouleurCSS(STCouleurPalette& st, uint32_t dwCouleur);
void InitCopieCouleurPalette(STCouleurPalette& st, const STCouleurPalette& stAutre);
void CopieCouleurPalette(STCouleurPalette& st, const STCouleurPalette& stAutre);
void SetPaletteCouleur(STCouleurPalette& st, IPaletteCouleurs* pPalette);
// Index and options -1; opacity and palette kept.
void SetCouleurDirecte(STCouleurPalette& st, uint32_t dwCouleur);
inline bool bCouleurDirecte(const STCouleurPalette& st) { return st.nIndexPalette == -1; }
// The palette entry's colour when there is one, else the direct colour.
uint32_t* pdwGetCouleurPalette(STCouleurPalette& st);
uint32_t dwGetValeurCouleurPalette(const STCouleurPalette& st);
// Same index and opacity, and with index -1 the same direct colour.
bool bCouleurPaletteEgale(const STCouleurPalette& st, const STCouleurPalette& stAutre);
inline bool bCouleurPaletteDifferente(const STCouleurPalette& st, const STCouleurPalette& stAutre) {
  return !bCouleurPaletteEgale(st, stAutre);
}

// The serialised form, little-endian: version (1), effective colour, palette
// index (64-bit), then the opacity when the version is not 0.
inline constexpr size_t kTailleCouleurPalette = 20;
void EcritCouleurPalette(const STCouleurPalette& st, uint8_t (&abOctets)[kTailleCouleurPalette]);
// Answers the bytes read, 0 when the bytes present do not hold a whole value
// (the value then unchanged). Palette and options are not touched; a version
// 0 value gets opacity 100.
size_t nLitCouleurPalette(STCouleurPalette& st, const uint8_t* pOctets, size_t nTaille);
// The same inside a sized block of a serialisation buffer; the read moves to
// the block's end, false when the block does not hold a value.
class CZVBuffer;
bool EcritCouleurPalette(const STCouleurPalette& st, CZVBuffer& clBuffer);
bool LitCouleurPalette(STCouleurPalette& st, CZVBuffer& clBuffer);
