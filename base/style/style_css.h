// Style values as the texts of style sheets: units, positions, angle units,
// text decorations, numbers and font-family lists.
#pragma once

#include <cstdint>

class CTString;
template <class T>
class CXYString;

// -2 "inherit", -1 and unknown indexes the empty text, 1-9 "em" … "%".
const wchar_t* pszNomUniteCSS(int32_t nIndex);
// The unit table, then 10 "left" / "top", 11 "center", 12 "right" / "bottom".
const wchar_t* pszPositionHorizontaleCSS(int32_t nIndex);
const wchar_t* pszPositionVerticaleCSS(int32_t nIndex);

// An angle of the style model: unit 0 degrees, 1 radians.
struct stANGLECSS {
  double dValeur;
  int32_t nUnite;
};
const wchar_t* pszUniteAngleCSS(const stANGLECSS& stAngle);

// Decoration flags: 0x01 none, 0x02 underline, 0x04 overline, 0x08
// line-through, 0x10 blink; each text ends with a blank. -2 "inherit", -1
// "none" (sSortie untouched then).
const wchar_t* pszDecorationCSS(int32_t nFlags, CTString& sSortie);
// Up to six decimals, rounded half up, trailing zeros removed.
const wchar_t* pszNombreCSS(CTString& sSortie, double dValeur);

// Appends the value's digits in the radix (2 to 36; a "-" before a negative
// value) fitted to nLargeur characters: padding mode 1 puts zeros before the
// digits, 2 after; cut mode 1 keeps the last characters, 2 the first.
// Answers the string status (0, or a failure code of 100 and above).
int32_t nAjouteEntierFormate(CXYString<wchar_t>& s, int32_t nValeur, int32_t nLargeur, int32_t nModeRemplissage,
                             int32_t nModeCoupe, int32_t nBase);

// The default font style of a parent rule: its font-family text (may be null).
class IStylePoliceCSS {
 public:
  virtual const wchar_t* vpszFamillePolice() const = 0;

 protected:
  ~IStylePoliceCSS() = default;
};

// A font-family list: parts trimmed of blanks and quotes, those with a blank
// inside quoted, joined by ", ". The undefined-override marker takes the
// parent's list ("initial" without one); "inherit" stays.
const wchar_t* pszListePolicesCSS(const wchar_t* pszTexte, CTString& sSortie, const IStylePoliceCSS* pParent);

// The CSS text generator's context: its output buffer and a count.
struct stCONTEXTETEXTECSS {
  void* pBuffer;
  int64_t nCompte;
};
void InitContexteTexteCSS(stCONTEXTETEXTECSS& stContexte, void* pBuffer);
