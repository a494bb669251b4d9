// Typing of number texts, shared by the JSON and YAML readers: integers by
// their length (32-bit, 64-bit, exact decimal), long fixed-point texts of at
// most 6 decimals as currency, the others as 64-bit reals.
#pragma once

#include <cstddef>

class CAny;

enum class eNOMBRE { Entier, Fraction, Exposant };

// The text is already known to be of the given form; answers false when the
// value cannot be made (a real out of range, no decimal service).
bool bTypeNombre(const char* pTexte, size_t nLongueur, eNOMBRE eForme, CAny& clValeur);
