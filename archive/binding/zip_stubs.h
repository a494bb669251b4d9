// What the generated argument stubs of the archive component use: reading
// an argument through its pointer, pushing a result into the call frame,
// and the operations of the three language types' descriptors.
#pragma once

#include <cstdint>

#include "base/component/component_records.h"
#include "base/string/xystring.h"

struct stCONTEXTEAPPEL;
struct stVALEURZIP;
class CXError;
class IObjetComposante;
class IYJTableau;

// Arguments: each pointer of the argument array points at the value the
// virtual machine holds. A value of any type, a progress bar and an object
// are handed on as the pointer itself.
inline const wchar_t* pszArgTexte(void* p) { return *static_cast<const wchar_t* const*>(p); }
inline int32_t nArgEntier(void* p) { return *static_cast<const int32_t*>(p); }
inline int64_t llArgEntier64(void* p) { return *static_cast<const int64_t*>(p); }
inline bool bArgBooleen(void* p) { return *static_cast<const int32_t*>(p) != 0; }
inline void* pArgOpaque(void* p) { return p; }
inline IObjetComposante* pArgObjet(void* p) { return static_cast<IObjetComposante*>(p); }
inline IYJTableau* pArgTableau(void* p) { return static_cast<IYJTableau*>(p); }

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n);
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n);
void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b);
// Pushes the counted string, which the virtual machine copies; the
// caller's reference goes with the string.
void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s);
void PousseValeur(stCONTEXTEAPPEL* pstContexte, const stVALEURZIP& st);

// Method forms: each overload of a function taking a zipArchive first runs
// that function's plain-form stub on the object's archive (nFonction: the
// function's number; pfnStub: the plain stub of the same shape; nArguments:
// the arguments after the object); the password goes to the archive
// without the zip function's checks. A shape left without an operation
// records "not available" (code 5).
int64_t nAppelleMethodeZip(int32_t nFonction, pfnSTUB pfnStub, int32_t nArguments, void* pObjet,
                           void** ppArguments, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
template <int32_t nFonction, pfnSTUB pfnStub, int32_t nArguments>
int64_t nMethodeZip(void* pObjet, void** ppArguments, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  return nAppelleMethodeZip(nFonction, pfnStub, nArguments, pObjet, ppArguments, pstContexte, pclErreur);
}
int64_t nStubMethodeZip(void* pObjet, void** ppArguments, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
// The method shapes that take language objects (pObjet: the zipArchive):
// a zipFichierArchivé to add, an array of them to add or delete, and the
// password without argument.
int32_t nAjouteElementMethode(void* pObjet, IObjetComposante* pclElement, const wchar_t* pszProcedure, void* pJauge,
                              CXError* pclErreur);
int32_t nAjouteTableauMethode(void* pObjet, IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                              CXError* pclErreur);
int32_t nSupprimeTableauMethode(void* pObjet, IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                                CXError* pclErreur);
int32_t nMotDePasseMethode(void* pObjet, const wchar_t* pszMotDePasse, CXError* pclErreur);

// The types' members and hooks, by member number or type position (0
// zipArchive, 1 zipFichierArchivé, 2 zipParamètreCréationExe).
int64_t nLitProprieteZip(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nEcritProprieteZip(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                           CXError* pclErreur);
void* pAccedeCollectionZip(int32_t nMembre, void* pObjet);
void* pCreeObjetZip(int32_t nType);
// zipArchive objects cannot be copied: error 420157.
bool bCopieArchiveZip(void* pDestination, const void* pSource, CXError* pclErreur);
// The other two types copy their values (an attached zipFichierArchivé
// refuses: 420158).
bool bCopieObjetZip(void* pDestination, const void* pSource, CXError* pclErreur);
void** ppStockeType0(void* hType);
void** ppStockeType1(void* hType);
void** ppStockeType2(void* hType);
// The handle the virtual machine gave for a type (null before).
void* pTypeZip(int32_t nType);
int64_t nZeroZip();
// The types' reset: the object goes back to the state of a new one (a
// zipArchive's archive is closed without any check).
void ReinitialiseObjetZip(void* pObjet);
