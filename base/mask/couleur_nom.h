// Colour of a mask section's colour code: "#" and the red, green and blue
// bytes in hexadecimal, or a colour name in French or English.
#pragma once

#include <cstdint>

// 0x00BBGGRR; "transparent" (exact case) gives 0xFFFFFFFF, anything else
// unknown 0xFBADC0DE.
uint32_t dwCouleurDepuisNom(const wchar_t* pszNom);
