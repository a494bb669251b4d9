// Small operations of the engine's keys and item descriptions.
#pragma once

#include <cstdint>

class CAny;
class CDateTime;
class CItem;
class CTableDesc;

// The exclusive upper bound of the date-time keys that begin with the
// prefix held by the source (a text of p digits, p = its length): the
// prefix converted to a date-time, plus one unit of its last digit.
void ProchaineDateHeurePrefixe(const CAny& clSource, CAny& clCible);
// The unit added for a prefix of nPrecision digits of "YYYYMMDDHHMMSSmmm";
// a unit of ten months, days or hours that crosses into the next year,
// month or day stops at its start.
void AjouteUnitePrefixeDateHeure(CDateTime& dt, int32_t nPrecision);

inline constexpr int32_t kGenreNonSpatial = 13;
// The geometry kind of a spatial item type code, kGenreNonSpatial for the
// other codes.
int32_t nGenreGeometrieRubrique(int32_t nTypeRubrique);

// Bit n of the array, n being the item's bit number in the description (an
// item without one reads bit 0); bits count from the most significant bit
// of each byte.
bool bBitRubrique(const uint8_t* pBits, const CTableDesc& clDesc, const CItem& clItem);
