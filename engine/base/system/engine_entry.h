// What the engine's component entry does differently from other components:
// its first initialisation and last termination, which own the engine-wide
// objects; its execution object; its proxy declarations; the compatibility
// check between the engine and the libraries that work with it; and the
// registration of native access driver libraries with the virtual machine.
//
// The library-wide state is plain words written by the host's loader thread
// (init and term are serialised by the host).
#pragma once

#include <cstdint>

#include "base/component/execution.h"

struct stPROXY;
class CKQManager;
class CKQUtil;
class CTString;
template <class T>
class CXYString;

inline constexpr int32_t kModuleMoteur = 7;
inline constexpr int32_t kModuleSQL = 28;

// Engine-wide state, one set per loaded library.
struct stETATMOTEUR {
  int32_t nCompteInitialisation;
  void* hLibrairie;
  CKQManager* pclManager;
  CKQUtil* pclUtil;
  uint32_t anCompatibiliteDrivers[16];
  uint32_t nVersionSQL;
  void* pTypePosition;
};
const stETATMOTEUR& pclGetMoteur();

class CExecutionKQ : public CBaseExecutionDLL {
 public:
  bool vbInitialise() override;
  void vSurEvenement4879(void*, void*, void*, void*) override;
  // Resolves the engine's position type once the type registry can answer.
  bool vbSurEvenement4963(void* pArgument, void*, void*, void*) override;
  bool vbSurEvenement5238(void* a, void*, void*, void*) override;
};

// The engine's own steps of the first bExternalInitLibrary and of the last
// ExternalTermLibrary.
bool bPremiereInitialisationMoteur();
void DerniereTerminaisonMoteur();

// pQueryProxy's answers beyond the component object: 71 and 72 a new
// session context, registered by the engine manager; 74 and 75 a new empty
// table and item description (the caller's); 76 the manager itself (its
// IKQManager face); 79 a new transaction helper (reference count 0); 711
// the library's spatial-operations object; null for the numbers whose
// objects the engine does not hand out yet (77), and for unknown ones.
void* pServiceMoteur(int32_t nNumero);

// The two tables of proxy declarations that DeclareProxy hands out.
extern const stPROXY gastProxysMoteur[7];
extern const stPROXY gastProxysMoteur2[1];

extern "C" __attribute__((visibility("default"))) int64_t bDLLCompatible(int32_t nModule, uint32_t nVersion,
                                                                        uint32_t* pnVersionRequise);

// The engine's side of the same check, for a library it loads: true, or
// raises error 72337.
bool bVerifieCompatibiliteDLL(void* hLibrairie, const wchar_t* pszFichier, int32_t nModule, uint32_t nVersionOfferte,
                              uint32_t nVersionMinimale);

// Registration of a native access driver library with the virtual machine,
// through the handle given to bInitYJConvFromVM; nothing without it.
int64_t nInitDLLParVM(void* hDriver, int32_t nMode);
void TermDLLParVM(void* hDriver);

// A resource string of the engine in the current language, formatted with
// its inserts into a shared string; false when not found.
bool bChargeChaineRessourceFormatXY(uint32_t nNumero, CXYString<wchar_t>* psDestination, ...);
