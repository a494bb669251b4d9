// Conversion of a typed value between units of measure given by name. The
// component knows 325 names of 13 quantities; within a quantity every unit
// has an index, shared by its synonyms. A table of direct conversions
// between indexes gives a factor (value in the second unit = value in the
// first × mantissa × 10^exponent) or the number of a special conversion
// (offsets, reciprocals, conversions through pi); other pairs go in two
// steps through a third unit of the quantity, preferring an exact first
// step. The arithmetic is the virtual machine's, so the value keeps the
// type its arithmetic gives (integer, real, currency, decimal); it must be
// bound, and the shared pi value created.
#pragma once

#include <cstdint>

class CAny;

struct stUNITE {
  const wchar_t* pszNom;
  uint8_t nGrandeur;
  uint8_t nIndice;
};

// Kind flags of a conversion descriptor (its bits 48 to 63).
inline constexpr uint16_t kSansConversion = 1;
inline constexpr uint16_t kSpeciale = 2;
inline constexpr uint16_t kExacte = 4;
inline constexpr uint16_t kApprochee = 8;
inline constexpr uint16_t kSpecialeExacte = kSpeciale | kExacte;
inline constexpr uint16_t kSpecialeApprochee = kSpeciale | kApprochee;

struct stCONVERSIONDIRECTE {
  uint8_t nGrandeur;
  uint8_t nDe;
  uint8_t nVers;
  int32_t nMantisse;  // or the special conversion's number
  int16_t nExposant;
  uint16_t nGenre;
};

inline constexpr int32_t kNbUnites = 325;
inline constexpr int32_t kNbGrandeurs = 13;
inline constexpr int32_t kNbConversions = 152;
inline constexpr int32_t kNbUnitesGrandeurMax = 26;
extern const stUNITE gastUnites[kNbUnites];
extern const uint8_t ganNbUnitesGrandeur[kNbGrandeurs];
extern const stCONVERSIONDIRECTE gastConversions[kNbConversions];

// The entry of a unit name (letter case and accents ignored), or null.
const stUNITE* pstChercheUnite(const wchar_t* pszNom);

// The descriptor of an ordered pair of unit indexes: bits 0-31 mantissa or
// special number, bits 32-47 exponent, bits 48-63 kind flags. False only for
// a quantity above 12.
bool bDescripteurConversion(uint64_t& nDescripteur, int32_t nGrandeur, int32_t nDe, int32_t nVers);

// One step: the descriptor applied to the value (divided for a reverse
// step) into the result. False with the machine's code when its arithmetic
// fails.
bool bAppliqueConversion(CAny& clResultat, CAny& clValeur, bool bInverse, uint64_t nDescripteur, int32_t& nCode);
// The special conversion of that number; an unknown number gives false
// with the code 0.
bool bConversionSpeciale(CAny& clResultat, CAny& clValeur, int32_t nNumero, int32_t& nCode);

// Converts the value from unit A to unit B. Answers 0, or the error:
// 30018 (unknown name; pszInconnu is that name), 30019 (different
// quantities), 30020 (no path), 30017 (the machine's arithmetic failed with
// nCode; the result holds the value reached). The result is left empty for
// the first three.
uint32_t nConvertitUnite(CAny& clResultat, CAny& clValeur, const wchar_t* pszA, const wchar_t* pszB,
                         const wchar_t*& pszInconnu, int32_t& nCode);
