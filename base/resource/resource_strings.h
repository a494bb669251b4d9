// Resource strings: texts looked up by number and language pair through the
// host's string hook, a caller's callback and the module's own packed table,
// in that order.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/component/vm_interfaces.h"

struct stINFOMODULE;
class CTString;
template <class T>
class CXYString;

// Request handed to a caller's string callback with request code 3.
struct stDEMANDECHAINE {
  int32_t nTaille;  // 24
  uint32_t nNumero;
  wchar_t* pszTampon;
  int32_t nCapacite;  // characters, terminator included
  int32_t nResultat;  // characters written, 0 when not found
};
static_assert(sizeof(stDEMANDECHAINE) == 24);
using pfnRAPPELCHAINE = int64_t (*)(int32_t nRequete, stDEMANDECHAINE* pstDemande);

// The language pair of a lookup: {0, 0} means the current language, which
// the locale service gives, or the module default language without one.
stLANGUE stResoutLangue(stLANGUE stLangue);

// A resource string into a caller's buffer of nCapacite characters: the
// host's hook first, then the module's table. Answers the characters
// written; a text cut to the buffer answers nCapacite − 1 (terminated); 0
// when not found. An answer of the hook above nCapacite is the size needed.
int32_t nChargeChaineRessourceTampon(const stINFOMODULE& stModule, uint32_t nNumero, wchar_t* pszTampon,
                                     int32_t nCapacite, stLANGUE stLangue);

// The text of a resource string from the host's hook, the caller's callback
// (optional) and the module's table, in that order: a malloc'd wide text
// (freed by the caller) with its length in *pnLongueur, or null when no
// source has it.
wchar_t* pszChargeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero, pfnRAPPELCHAINE pfnRappel,
                                  stLANGUE stLangue, int32_t* pnLongueur);

// The same text formatted with its message inserts (%1, %2 …) from the
// argument list: a malloc'd text, or null when not found or not formattable.
// An empty text formats as the empty text.
wchar_t* pszChargeChaineRessourceFormatV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                         va_list args);

// CommandeComposante command 4: the kind (0 to 3) of a string of the module
// in the current language, or -1 when the module has no such string.
int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero);

// The family of loading operations of a module's strings. Each answers true
// when a text was found and stored; when none is found the destination is
// left as it was. The plain forms take a language pair ({0, 0}: current);
// the format forms load in the current language (or the given one) and fill
// the message inserts %1, %2 … from the arguments.
bool bChargeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                            pfnRAPPELCHAINE pfnRappel, stLANGUE stLangue);
bool bChargeChaineRessourceDefaut(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                                  stLANGUE stLangue);
bool bChargeChaineRessourceXY(const stINFOMODULE& stModule, uint32_t nNumero, CXYString<wchar_t>& sDestination,
                              pfnRAPPELCHAINE pfnRappel, stLANGUE stLangue);
bool bChargeChaineRessourceXYDefaut(const stINFOMODULE& stModule, uint32_t nNumero,
                                    CXYString<wchar_t>& sDestination, stLANGUE stLangue);
bool bChargeChaineRessourceFormat(const stINFOMODULE& stModule, uint32_t nNumero, CTString* psDestination, ...);
bool bChargeChaineRessourceFormatV(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                                   va_list args);
bool bChargeChaineRessourceFormatLangueV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                         CTString& sDestination, va_list args);
bool bChargeChaineRessourceFormatXYV(const stINFOMODULE& stModule, uint32_t nNumero,
                                     CXYString<wchar_t>& sDestination, va_list args);
bool bChargeChaineRessourceFormatXYLangueV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                           CXYString<wchar_t>& sDestination, va_list args);
