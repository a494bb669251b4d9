// Hosting interface of the stand-in virtual machine: what the real virtual
// machine does with a component library (load it, run its life cycle, read
// its description, call its stubs), offered to the host program and to the
// end-to-end tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"

class CAny;
class ILigneDessin;
class ICoinDessin;

#define ZVVM_API __attribute__((visibility("default")))

namespace zvvm {

// The exports of a component library, looked up by name.
struct stEXPORTS {
  int64_t (*pfnCheckVersion)();
  int64_t (*pfnInit)(void*);
  void (*pfnTerm)();
  int64_t (*pfnInitConv)(void*, int32_t, int32_t);
  int64_t (*pfnInitCalc)(void*, int32_t, int32_t);
  pfnEXECUTION pfnExecution;
  void* (*pfnQueryProxy)(int32_t);
  int64_t (*pfnInfo)(int32_t, int64_t);
  int64_t (*pfnCommande)(int32_t, void*);
  void (*pfnDeclareProxy)(const stPROXY**, uint16_t*, const stPROXY**, uint16_t*);
  const void* (*pfnChargeRessource)(const stINFOMODULE*, uint32_t, const wchar_t*, uint32_t*);
  int64_t (*pfnDLLCompatible)(int32_t, uint32_t, uint32_t*);  // the engine only
};

// The handle of the stand-in's own library, as components receive it.
ZVVM_API void* hGetLibrairieVM();

// Folder of the component libraries: $ZV_BIN_DIR, else the stand-in's own.
ZVVM_API std::string sDossierComposantes();

// File name of the component of a module number ("zvkq64.so" for 7), or "".
ZVVM_API std::string sFichierModule(int32_t nModule);

// One component library, opened with immediate binding and kept local.
class ZVVM_API CComposante {
 public:
  // Opens the library and checks its interface version; null with a reason.
  static std::unique_ptr<CComposante> pOuvre(const std::string& sChemin, std::string& sErreur);
  ~CComposante();  // closes the library (the life cycle must be over)
  CComposante(const CComposante&) = delete;
  CComposante& operator=(const CComposante&) = delete;

  const stEXPORTS& stGetExports() const { return m_stExports; }
  void* hGetLibrairie() const { return m_hLibrairie; }
  const std::string& sGetChemin() const { return m_sChemin; }

  // The life cycle in the order of the virtual machine: init, helpers,
  // start. Answers false with a reason at the first step that fails.
  bool bDemarre(std::string& sErreur);
  // End and termination, undoing bDemarre.
  void Termine();

  // The description record (InfoComposante kind 33), or null.
  const stINFOCOMPOSANTE* pstGetDescription() const;

 private:
  CComposante() = default;
  void* m_hLibrairie = nullptr;
  std::string m_sChemin;
  stEXPORTS m_stExports{};
  bool m_bDemarre = false;
};

// Result of a stub, as stored through slot 133 of the call object.
struct stRESULTAT {
  bool bPresent = false;
  uint32_t nTypeCode = 0;
  int64_t nEntier = 0;
  double rReel = 0;
  std::wstring sTexte;
  std::string sOctets;  // an 8-bit string result
  // A typed value (code 31): its own type code; its value is in sTexte as
  // the stand-in's conversion writes it, and in nEntier or rReel for the
  // integer and real types.
  uint16_t nTypeValeur = 0;
  void* pObjet = nullptr;  // an object's interface (111), the caller's reference
  // The values stored in the call's multiple-result holder, in order.
  std::vector<stRESULTAT> multiples;
};

// One argument of a call as the frame holds it: its language value (null:
// none) and whether the program passed the null value.
struct stARGUMENTCADRE {
  const CAny* pclValeur = nullptr;
  bool bNul = false;
};

// Calls one stub the way the virtual machine does: builds the call context,
// passes the component object and the argument pointers, collects the result.
ZVVM_API stRESULTAT stAppelleStub(pfnSTUB pfnStub, void* pclComposante, void** ppArguments);
// The same with the frame's arguments, which the method may ask for as
// values, null marks or value holders; the argument-count word is their
// number.
ZVVM_API stRESULTAT stAppelleStubCadre(pfnSTUB pfnStub, void* pclComposante, void** ppArguments,
                                       const std::vector<stARGUMENTCADRE>& arguments);
// Value holders handed out and not yet released.
ZVVM_API int32_t nNbPorteursValeurVivants();

// Settings of the stand-in's services that tests change.
ZVVM_API void SetVersionLocale(int32_t nVersion);
ZVVM_API void SetLangueLocale(int32_t nLangue);
// Services a start hands out; a missing one is answered as null.
ZVVM_API void SetServiceAbsent(int32_t nIndice, bool bAbsent);
// Registration of native access driver libraries (InitDLLEx / TermDLL).
ZVVM_API int32_t nNbLibrairiesEnregistrees();
// Named services of the host's modules ("MainVM", "VMProjet",
// "ManagerVMServeurKQ", "KQTransaction"): how often each name was asked for
// and given back (operations 0 and 6); a name set absent is answered null;
// the library handle "KQTransaction" last received.
ZVVM_API int32_t nNbDemandesService(const wchar_t* pszNom);
ZVVM_API int32_t nNbServicesRendus(const wchar_t* pszNom);
ZVVM_API void SetServiceNommeAbsent(const wchar_t* pszNom, bool bAbsent);
ZVVM_API void* hGetLibrairieTransaction();

// The type registry: lookups of a registration string by components so far,
// and the host twins and inner targets it created that are still alive.
ZVVM_API int32_t nNbRecherchesType(const char* pszEnregistrement);
// The type of a registration string; not counted as a lookup.
ZVVM_API ITypeLangageVM* pclTypeConnu(const char* pszEnregistrement);
ZVVM_API int32_t nNbObjetsHote();
ZVVM_API int32_t nNbCibles();

// Drawing stand-in: a creation context whose factory creates the drawing
// component's lines ("+:061:5:PNT:Trait") and corners ("+:061:6:PNT:Coin").
ZVVM_API stCONTEXTECREATION* pstGetContexteCreation();
// The lines and corners alive, in creation order.
ZVVM_API std::vector<ILigneDessin*> apGetTraits();
ZVVM_API std::vector<ICoinDessin*> apGetCoins();
// The owner a line or corner was attached to, or null.
ZVVM_API IObjetComposante* pclGetProprietaire(const void* pclDessin);
// Number of creations the factory still answers before answering null; -1
// (the start) for no limit.
ZVVM_API void SetCreationsDessinRestantes(int32_t n);

// What a procedure of a program answers: a boolean, an integer, a text, or
// a failed call (its text is then the error that the call raises).
struct stREPONSEPROCEDURE {
  enum class EGenre { Booleen, Entier, Texte, Echec };
  EGenre eGenre = EGenre::Booleen;
  int64_t nValeur = 1;
  std::wstring sTexte;
};
// An argument a procedure receives: a text or an integer.
using ARGUMENTPROCEDURE = std::variant<std::wstring, int64_t>;
using fnPROCEDURE = std::function<stREPONSEPROCEDURE(const std::vector<ARGUMENTPROCEDURE>&)>;

// A running program as the stand-in hosts it: the procedures it defines, by
// name (native call-backs here), which the components it calls find through
// the execution context handed to their library (vpSetContexte). Names are
// compared exactly. A procedure found keeps its call-back while it is
// referenced, even when the program forgets it. Used from one thread.
class ZVVM_API CHoteProgramme {
 public:
  CHoteProgramme();
  ~CHoteProgramme();
  CHoteProgramme(const CHoteProgramme&) = delete;
  CHoteProgramme& operator=(const CHoteProgramme&) = delete;

  void DefinitProcedure(const std::wstring& sNom, fnPROCEDURE fn);
  void OublieProcedure(const std::wstring& sNom);
  // Procedure objects handed out and not yet released.
  int32_t nProceduresVivantes() const;
  stCONTEXTEEXECUTION* pstGetContexte();
  // What the program offers the database engine (vm/engine_host.h); null
  // for none.
  void SetHoteMoteur(IHoteMoteurVM* pclHote);

 private:
  struct stDonnees;
  std::unique_ptr<stDonnees> m_p;
};

// A progress gauge of the stand-in, as a program hands it to a long
// operation: it records its range, every position it is moved to, and its
// closings.
class ZVVM_API CJaugeHote final : public IJaugeExec {
 public:
  void vSetIntervalle(int32_t nMinimum, int32_t nMaximum) override;
  void vSetPosition(int32_t nPosition) override;
  void vFerme() override;

  int32_t nMinimum = 0;
  int32_t nMaximum = 0;
  std::vector<int32_t> positions;
  int32_t nFermetures = 0;
};

}  // namespace zvvm

// The memory service refuses the next nNombre allocations (code 100); in C
// for the tests that load the stand-in by name.
extern "C" ZVVM_API void zvvm_RefuseAllocations(int32_t nNombre);
