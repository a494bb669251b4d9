// Font description of the language's drawing and document functions, and its
// conversion to and from the desktop LOGFONT record.
#pragma once

#include <cstdint>

#include "base/object/zv_unknown.h"

inline constexpr int32_t kLongueurNomPolice = 32;  // characters, terminator included

// Style bits.
inline constexpr int32_t kPoliceSouligne = 2;
inline constexpr int32_t kPoliceItalique = 4;
inline constexpr int32_t kPoliceGras = 8;
inline constexpr int32_t kPoliceBarre = 16;

// The desktop LOGFONT layout with 32-bit wide characters.
struct stLOGFONT {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  wchar_t lfFaceName[kLongueurNomPolice];
};

class CDescPolice : public CZVUnknown {
 public:
  CDescPolice();

  // At most 31 characters are kept.
  void SetNom(const wchar_t* pszNom);
  // Every field but the record size.
  void Copie(const CDescPolice& clAutre);
  // The height in device units at nResolution dots per inch.
  void VersLOGFONT(stLOGFONT& stLog, int32_t nResolution) const;
  void DepuisLOGFONT(const stLOGFONT& stLog, int32_t nResolution, bool bRazCouleur);

  wchar_t szNom[kLongueurNomPolice];
  int32_t nStyle = 1;
  double dTaille = 12.0;            // points
  int32_t nAngle = 0;               // degrees
  uint32_t dwCouleur = 0xFFFFFFFD;  // unset
  uint32_t nTailleEnregistrement = 192;
  int32_t nJeuCaracteres = 1;  // the LOGFONT default character set
  int32_t nUniteTaille = 2;    // handed with the size to the painter
  double dEchelle = 1.0;
  double dDecalage = 0.0;
};
