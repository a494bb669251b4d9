// The stand-in's side of language objects: how a program holds objects of
// a component's types. Objects are created, assigned, read, written and
// destroyed through the type descriptors of the component's description
// (constructor, hooks, property and collection records), and their
// collections walked through the collection protocol, as the virtual
// machine does for a program.
//
// Records read here: type descriptors (256 bytes: assignment hook at 48,
// constructors at 72, properties at 136/144, collections at 184/192,
// destruction hook at 232); property records of 80 bytes (element at 0,
// getter at 40, object accessor at 48, setter at 56, object assigner at
// 64); collection records of 56 bytes (element at 0, handler at 40).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vm/zvvm.h"

class CXError;
class IObjetCollection;
class IObjetComposante;
struct stINFOCOMPOSANTE;

namespace zvvm {

// The type descriptor registered under the string, or null.
ZVVM_API const void* pTypeComposante(const stINFOCOMPOSANTE* pstDescription, const char* pszEnregistrement);
// A new object of the type (its interface, one reference), or null.
ZVVM_API IObjetComposante* pclCreeObjet(const void* pType);
// The destruction hook (drops the program's reference).
ZVVM_API void DetruitObjet(const void* pType, IObjetComposante* pclObjet);
// The assignment hook: the destination takes the source's state.
ZVVM_API bool bAffecteObjet(const void* pType, IObjetComposante* pclDestination, IObjetComposante* pclSource,
                            CXError* pclErreur);

// Reads a property (an object-valued one through its object accessor).
ZVVM_API stRESULTAT stLitPropriete(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, CXError* pclErreur);
// Writes a text, integer, value (given as text) or object property.
ZVVM_API void EcritTexte(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const wchar_t* pszTexte,
                         CXError* pclErreur);
ZVVM_API void EcritEntier(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, int32_t n,
                          CXError* pclErreur);
ZVVM_API void EcritValeur(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const wchar_t* pszTexte,
                          CXError* pclErreur);
ZVVM_API void EcritObjet(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, IObjetComposante* pclValeur,
                         CXError* pclErreur);
// The collection of a member (one reference for the caller), or null.
ZVVM_API IObjetCollection* pclCollection(const void* pType, IObjetComposante* pclObjet, int64_t nMembre);

// Calls a method-form overload with the object and its other arguments.
ZVVM_API stRESULTAT stAppelleMethode(const stSURCHARGE& stSurcharge, IObjetComposante* pclObjet, void** ppArguments,
                                     CXError* pclErreur);

// Calls each type's handle function (offset 56) with the registry's type of
// its registration string, as the virtual machine does once it has read the
// descriptors.
ZVVM_API void EnregistreTypes(const stINFOCOMPOSANTE* pstDescription);
// The type's reset function (offset 232): the object goes back to the state
// of a new one. The same slot that DetruitObjet calls, for the types whose
// hook there drops the program's reference.
ZVVM_API void ReinitialiseObjet(const void* pType, IObjetComposante* pclObjet);
// Writes a 64-bit integer or date-time property (its 8 bytes).
ZVVM_API void EcritEntier64(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, int64_t n,
                            CXError* pclErreur);
// Writes a binary buffer property (a counted 8-bit string).
ZVVM_API void EcritTampon(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const std::string& sOctets,
                          CXError* pclErreur);

// A language value holding a wide text, as the program passes values; the
// pointer stays valid while the object lives.
class ZVVM_API CValeurTexte {
 public:
  explicit CValeurTexte(const wchar_t* pszTexte);
  ~CValeurTexte();
  CValeurTexte(const CValeurTexte&) = delete;
  CValeurTexte& operator=(const CValeurTexte&) = delete;
  void* pGet() { return m_p; }

 private:
  void* m_p;
};

// Runs a stub's call with a call context whose result lands in st.
void StubVersResultat(const std::function<void(stCONTEXTEAPPEL*)>& fn, stRESULTAT& st);

}  // namespace zvvm
