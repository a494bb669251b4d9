// Names of value and item types, as error messages show them.
#pragma once

#include <cstdint>
#include <string>

class CItem;

// The generic name of a language type code ("type <code>" for a code
// without one).
std::wstring sNomTypeGenerique(uint8_t nCode);
// The generic name of the item's language type, followed by a space and
// its converter's name when it has one.
std::wstring sNomTypeRubrique(const CItem& clRubrique);
