// What keys need of the virtual machine's Unicode service ("UnicodeManager"):
// collators made from a collation name and the folding of key texts. The
// engine never calls a Unicode library itself. The service is the one the
// engine manager obtains, unless a caller installed one (tests, tools).
// Safe from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/items/item.h"

// Installs the service object (the virtual machine's "UnicodeManager", as
// the service root hands it out); null goes back to the engine manager's.
void InstalleServiceUnicode(void* pService);

// Makes collators through the service; items use it when no other factory
// is installed. Null collators when there is no service.
const IFabriqueCollateur& clFabriqueCollateurService();

// Folds a key text for the encoder: the source is nLongueur bytes of UTF-16
// units, or of 32-bit characters with bCaracteres32; the destination holds
// nUnites units, its last kept 0. Answers the units before the first 0, or
// -1 without a service (the caller then keeps the text unfolded).
int32_t nPlieTexteCle(uint16_t* pDestination, uint32_t nUnites, const void* pSource, uint32_t nLongueur,
                      bool bCaracteres32, bool bSansSymboles, bool bSansAccents, bool bSansCasse);
