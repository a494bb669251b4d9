// Builders of the system number and money masks, from the process settings or
// from a provider's format records. Masks are written with the mask's group
// and decimal placeholders.
#pragma once

#include <cstdint>

class CTString;
struct stFORMATNOMBRE;
struct stFORMATMONETAIRE;

struct stMARQUESMASQUE {
  wchar_t cGroupe;
  wchar_t cDecimale;
};

// A sign position and the integer digit positions in groups of three (17, or
// nChiffres when 18 or more; cut to nChiffres when 0 to 16), the decimal
// placeholder and nDecimales positions.
void ConstruitMasqueNumeriqueBase(int32_t nChiffres, int32_t nDecimales, stMARQUESMASQUE stMarques, CTString& sMasque);
// Places "$" around the mask as the process's positive currency pattern says.
void AppliqueFormatMonetairePositif(CTString& sMasque);
void ConstruitMasqueNombreFormat(const stFORMATNOMBRE& stFormat, int32_t nDecimales, stMARQUESMASQUE stMarques,
                                 CTString& sMasque);
void ConstruitMasqueMonetaireFormat(const stFORMATMONETAIRE& stFormat, stMARQUESMASQUE stMarques, CTString& sMasque);
// Whether the negative text is the positive one with only a sign or
// parentheses added (spaces, case and accents ignored).
bool bMemeMotifMonetaire(const wchar_t* pszPositif, const wchar_t* pszNegatif);
