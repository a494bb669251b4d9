// The interfaces of the language virtual machine that components and the
// virtual machine exchange. Both sides compile this one header: the component
// libraries call through it, the stand-in virtual machine implements it.
//
// Convention for slots: operations are counted from 1 in the order of the
// virtual table, as they are documented ("the seventh operation" is slot 7).
// An interface declared as a C++ abstract class lists its slots in order
// (unused slots are reserved operations that keep the positions); the call
// object, of which only slot 133 is used, is declared as an explicit table.
// Every record whose size is fixed by the interface is checked below.
#pragma once

#include <cstddef>
#include <cstdint>

class CXError;
class IDecimalVM;
class IObjetMDPS;
class IHoteMoteurVM;

// The table of an interface of which a single far slot is used: the slots
// before it are reserved, slot N holds the operation.
template <int N, class Fn>
struct stTABLEUNSLOT {
  void* apReserve[N - 1];
  Fn pfn;
};

// Language pair of resource strings: {0, 0} stands for the current language.
struct stLANGUE {
  int32_t nLangue;
  int32_t nSousLangue;
};
static_assert(sizeof(stLANGUE) == 8);

// Service 12: locale information. Versions 4 and older lack the slots from 16
// on; the framework presents them through a wrapper (see execution.h).
class IInfoLocale {
 public:
  virtual int32_t vnGetLocaleCourante() = 0;                                    // 1
  virtual int32_t vnGetVersion() = 0;                                           // 2
  // Comparison of two texts for a locale; lengths of -1 mean NUL-terminated.
  // Answers <0, 0 (equal) or >0.
  virtual int32_t vnCompareChaines(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszA, int32_t nA,
                                   const wchar_t* pszB, int32_t nB) = 0;       // 3
  virtual int32_t vnCompareChainesCourante(uint32_t dwFlags, const wchar_t* pszA, int32_t nA,
                                           const wchar_t* pszB, int32_t nB) = 0;  // 4
  // Maps a text (case, accents) into a buffer of nDestination characters;
  // answers the characters written, or the size needed when nDestination is 0.
  virtual int32_t vnConvertitChaine(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                                    wchar_t* pszDestination, int32_t nDestination) = 0;  // 5
  virtual int32_t vnGetPageDeCodeCourante() = 0;                                // 6
  virtual int32_t vnGetSeparateurDecimal() = 0;                                 // 7
  virtual int32_t vnGetSeparateurMilliers() = 0;                                // 8
  virtual void vReserve9() = 0;
  // Transforms an 8-bit area for a locale into another area (the same one
  // for in place) in the form the locale defines for ordering; answers the
  // bytes written.
  virtual int32_t vnTransformeZoneA(int32_t nLocale, const char* pSource, int32_t nSource, char* pDestination,
                                    int32_t nDestination) = 0;  // 10
  virtual void vReserve11() = 0;
  // 8-bit form of slot 5, for text in the locale's code page.
  virtual int32_t vnConvertitChaineA(int32_t nLocale, uint32_t dwFlags, const char* pszSource, int32_t nSource,
                                     char* pszDestination, int32_t nDestination) = 0;  // 12
  virtual void vReserve13() = 0;
  virtual void vReserve14() = 0;
  // With argument 0: the locale that number and date formatting uses when
  // no language is named.
  virtual int32_t vnGetLocaleFormat(int32_t nQuoi) = 0;  // 15
  // Newer form of slot 5 (same contract); a version-4 interface answers it
  // through its slot 5.
  virtual int32_t vnConvertitChaineEx(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                                      wchar_t* pszDestination, int32_t nDestination) = 0;  // 16
  virtual void vReserve17() = 0;
  virtual void vReserve18() = 0;
  virtual IInfoLocale* vpGetInterface() = 0;                                    // 19
  virtual int32_t vnGetLangueCourante() = 0;                                    // 20
  virtual void vReserve21() = 0;
  virtual stLANGUE vstGetLangueCourante() = 0;                                  // 22

 protected:
  ~IInfoLocale() = default;
};

// Service 13: storage of the reference-counted strings. A buffer starts with a
// header (see the string classes); `pplace` receives the text pointer. Result
// codes of at most 99 are success, 100 is out of memory.
class IServiceMemoire {
 public:
  virtual int32_t vnAlloue(void** pplace, size_t nOctets, uint32_t dwOptions) = 0;    // 1
  virtual int32_t vnRealloue(void** pplace, size_t nOctets, uint32_t dwOptions) = 0;  // 2
  virtual void vLibere(void* pTexte) = 0;                                             // 3

 protected:
  ~IServiceMemoire() = default;
};

// Service 10: receives events of the engine's contexts and connections.
class IServiceEvenement {
 public:
  virtual void vSignale(int32_t nCode, const wchar_t* pszTexte) = 0;  // 1

 protected:
  ~IServiceEvenement() = default;
};

// Service 15: display text of a 48-byte descriptor of a description table.
// Answers a text owned by the virtual machine, or null.
class IServiceDescripteur {
 public:
  virtual const wchar_t* vpszGetNom(const void* pDescripteur, int64_t nLongueur, int64_t nNombre) = 0;  // 1

 protected:
  ~IServiceDescripteur() = default;
};

// Reference-counted interface handed between components (two first slots).
class IZVInterface {
 public:
  virtual int32_t vnAddRef() = 0;   // 1
  virtual int32_t vnRelease() = 0;  // 2

 protected:
  ~IZVInterface() = default;
};

// Service 7: the service root. Services by number, module and name (slot 7),
// the library of a module, loaded on demand (slot 8), and versioned services
// of other components by module number (slot 10).
class IServiceRacine {
 public:
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  // The object, or null (with pclErreur, when given, saying why).
  virtual void* vpGetServiceVM(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError* pclErreur,
                               void* pArgument) = 0;  // 7
  // The module's library handle (dlopen), or null.
  virtual void* vpGetLibrairieModule(int32_t nModule, CXError* pclErreur) = 0;  // 8
  virtual void vReserve9() = 0;
  // Answers a reference-counted interface (released by the caller) or null,
  // with pclErreur describing why.
  virtual IZVInterface* vpGetServiceComposante(int32_t nProxy, int32_t nModule, int32_t nTroisieme, int32_t nUn,
                                               const wchar_t* pszService, int32_t nModuleDemandeur,
                                               CXError* pclErreur) = 0;  // 10

 protected:
  ~IServiceRacine() = default;
};

class IObjetComposante;
class IObjetCible;

// A language type of the virtual machine, as the type registry hands it out
// (the "type handle"). Components compare handles by address.
class ITypeLangageVM {
 public:
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  // True when this type derives, directly or not, from the given type.
  virtual bool vbDeriveDe(const ITypeLangageVM* pType) = 0;  // 6

 protected:
  ~ITypeLangageVM() = default;
};

// The host twin: the virtual machine's object paired with a component object.
class IObjetHoteVM {
 public:
  virtual void vReserve1() = 0;
  virtual void vLibere() = 0;                                  // 2
  // What the twin answers for the component object that asked for it:
  // created with a type only (3) or with creation arguments (4).
  virtual void* vpGetReponseType() = 0;                        // 3
  virtual void* vpGetReponse(void* a, void* c, void* b) = 0;   // 4
  virtual void vReserve5() = 0;
  // Query of an interface of the paired object by language type.
  virtual bool vbQueryInterface(void** ppReponse, ITypeLangageVM* pType, void* p1, void* p2) = 0;  // 6
  // A call of the component object into the virtual machine; answers its result.
  virtual void* vpAppelle(IObjetComposante* pclObjet, ITypeLangageVM* pType, int32_t nClasse, void* a,
                          void* b) = 0;  // 7

 protected:
  ~IObjetHoteVM() = default;
};

// The virtual machine's inner target of a target object.
class ICibleVM {
 public:
  virtual void vReserve1() = 0;
  virtual void vLibere() = 0;  // 2
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  virtual void vReserve8() = 0;
  // Attaches the target; the word receives what the virtual machine keeps for it.
  virtual bool vbAttache(void* a, void* p, void* b, uint64_t* pnMot, void* c) = 0;  // 9
  virtual void vDetache() = 0;                                                     // 10
  virtual void vReserve11() = 0;
  virtual void vReserve12() = 0;
  virtual void vReserve13() = 0;
  virtual void vReserve14() = 0;
  virtual void vReserve15() = 0;
  virtual void vReserve16() = 0;
  virtual int64_t vnRelaie(void* a, void* b, void* c, void* d) = 0;  // 17

 protected:
  ~ICibleVM() = default;
};

// Service 9: the language type registry: language types by registration
// string, and the virtual machine's side of the component objects.
class IRegistreTypesVM {
 public:
  virtual void vReserve1() = 0;
  // Creates the host twin of a component object; null when none is made.
  virtual IObjetHoteVM* vpCreeObjetHote(IObjetComposante* pclObjet, void* a, void* b, void* c) = 0;  // 2
  virtual void vReserve3() = 0;
  // Creates the inner target of a target object; null when none is made.
  virtual ICibleVM* vpCreeCible(IObjetCible* pclCible, void* p, void* b, void* c) = 0;  // 4
  // Finds a language type by its registration string ("+:061:5:PNT:Trait");
  // answers the type handle or null.
  virtual ITypeLangageVM* vpChercheType(const char* pszEnregistrement, void* a) = 0;  // 5
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  // Receives an error of a component, with a code (100 for a plain error).
  virtual void vSignaleErreur(CXError* pclErreur, int32_t nCode, int64_t a, int64_t b) = 0;  // 8
  // Decimals of the language values (IDecimalVM): a new one worth zero (the
  // argument is 0), and its release.
  virtual IDecimalVM* pCreeDecimal(int32_t nZero) = 0;  // 9
  virtual void LibereDecimal(IDecimalVM* pDecimal) = 0;  // 10
  // A new object of type code 160, holding one reference for the caller.
  virtual IObjetMDPS* pCreeObjetMDPS() = 0;  // 11
  // The name of the language type of an object (the interface a language
  // value holds), as its registration string gives it ("Trait" for
  // "+:061:5:PNT:Trait"); a text of the virtual machine, or null when the
  // object is not of a registered type.
  virtual const wchar_t* vpszGetNomTypeObjet(IZVInterface* pclObjet) = 0;  // 12

 protected:
  ~IRegistreTypesVM() = default;
};

// The factory of a creation context: the virtual machine's object that
// creates language objects by type. Only slot 358 is used, so it is declared
// as an explicit table.
struct stREQUETETYPE {
  ITypeLangageVM* pType;
  uint8_t abZero[16];
  int32_t nZero;
};
static_assert(sizeof(stREQUETETYPE) == 32);
class IObjetBase;
struct stFABRIQUEVM;
// Answers the new object's IObjetBase interface with one reference, or null.
using pfnCREEOBJET = IObjetBase* (*)(stFABRIQUEVM* pclFabrique, const stREQUETETYPE* pstType, void* a);
inline constexpr int kSlotCreeObjet = 358;
using stTABLEFABRIQUEVM = stTABLEUNSLOT<kSlotCreeObjet, pfnCREEOBJET>;
static_assert(offsetof(stTABLEFABRIQUEVM, pfn) == (kSlotCreeObjet - 1) * sizeof(void*));
struct stFABRIQUEVM {
  const stTABLEFABRIQUEVM* pTable;
};

// Creation context that the virtual machine hands to the constructor of a
// language object; the factory is its third word.
struct stCONTEXTECREATION {
  void* apReserve[2];
  stFABRIQUEVM* pclFabrique;
};
static_assert(offsetof(stCONTEXTECREATION, pclFabrique) == 16);

// An object that a host makes for a component (a language array, for one):
// slot 2 destroys it, slot 3 drops the component's reference (given the
// host, or null), slot 4 initialises it (element type, count, host, the
// caller's error; non-zero on success), slot 40 copies another such object
// into it. Only these slots are used, so it is declared as an explicit table.
struct stOBJETHOTE;
struct stHOTEOBJETS;
struct stTABLEOBJETHOTE {
  void* pReserve1;
  void (*pfnDetruit)(stOBJETHOTE* pcl);                                                             // 2
  void (*pfnLibere)(stOBJETHOTE* pcl, stHOTEOBJETS* pclHote);                                       // 3
  int32_t (*pfnInitialise)(stOBJETHOTE* pcl, uint16_t nTypeElement, int32_t nNombre, stHOTEOBJETS* pclHote,
                           CXError* pclErreur);                                                     // 4
  void* apReserve[35];
  void (*pfnCopie)(stOBJETHOTE* pcl, stOBJETHOTE* pclAutre, int32_t nZero1, int32_t nZero2);        // 40
};
static_assert(offsetof(stTABLEOBJETHOTE, pfnCopie) == 39 * sizeof(void*));
struct stOBJETHOTE {
  const stTABLEOBJETHOTE* pTable;
};
// The host that makes them: slot 197 answers a new object of a kind, or null.
using pfnCREEOBJETHOTE = stOBJETHOTE* (*)(stHOTEOBJETS* pclHote, int32_t nType);
inline constexpr int kSlotCreeObjetHote = 197;
using stTABLEHOTEOBJETS = stTABLEUNSLOT<kSlotCreeObjetHote, pfnCREEOBJETHOTE>;
static_assert(offsetof(stTABLEHOTEOBJETS, pfn) == (kSlotCreeObjetHote - 1) * sizeof(void*));
struct stHOTEOBJETS {
  const stTABLEHOTEOBJETS* pTable;
};

// Start record of Execution code 3985.
struct stDEMARRAGE {
  uint64_t nVersion;                // 16 or more: pclServiceRacine is present
  void* hLibrairieVM;               // null when running without a virtual machine
  int32_t nValeur1;                 // both passed to vDebutExecution
  int32_t nValeur2;
  IServiceRacine* pclServiceRacine;
};
static_assert(sizeof(stDEMARRAGE) == 32);
inline constexpr uint64_t kVersionDemarrageAvecRacine = 16;

// The virtual machine's call object, given to every argument stub through the
// call context. Only slot 133 is used: it stores a call's result.
struct stAPPELVM;
using pfnSTOCKERESULTAT = void (*)(stAPPELVM* pclAppel, int32_t* pnResultat, const void* pValeur, uint32_t nTypeCode);
inline constexpr int kSlotStockeResultat = 133;
using stTABLEAPPELVM = stTABLEUNSLOT<kSlotStockeResultat, pfnSTOCKERESULTAT>;
static_assert(offsetof(stTABLEAPPELVM, pfn) == (kSlotStockeResultat - 1) * sizeof(void*));
struct stAPPELVM {
  const stTABLEAPPELVM* pTable;
};

// Call context handed by the virtual machine to every stub.
struct stCONTEXTEAPPEL {
  stAPPELVM* pclAppel;
  uint8_t abReserve[12];
  int32_t nResultat;  // result slot, at byte 20
  uint8_t abReserve2[8];
};
static_assert(offsetof(stCONTEXTEAPPEL, nResultat) == 20);

// The answer of a procedure of the language program: a language value that
// the caller converts, then releases.
class IReponseProcedureVM {
 public:
  virtual void vLibere() = 0;  // 1
  // The value as a boolean (a number is true when it is not 0); false when
  // it is neither a boolean nor a number.
  virtual bool vbVersBooleen(bool* pb) = 0;  // 2
  // The value as an integer (a boolean gives 0 or 1); false when it is
  // neither a boolean nor a number.
  virtual bool vbVersEntier(int64_t* pn) = 0;  // 3

 protected:
  ~IReponseProcedureVM() = default;
};

// A procedure of the language program, reference counted. Arguments are
// pushed in order, then the call consumes the last nArguments pushed.
class IProcedureVM : public IZVInterface {
 public:
  virtual void vEmpileTexte(const wchar_t* psz) = 0;  // 3
  virtual void vEmpileEntier(int64_t n) = 0;          // 4
  // The procedure's answer (released by the caller), or null when the call
  // failed; the reason is then added to pclErreur when one is given.
  virtual IReponseProcedureVM* vpAppelle(int32_t nArguments, CXError* pclErreur) = 0;  // 5

 protected:
  ~IProcedureVM() = default;
};

// The virtual machine's side of a host context: what the running program
// offers to the components it calls.
class IHoteProgrammeVM {
 public:
  // The program's procedure of that name with one reference for the caller,
  // or null when the program has none (no error is raised).
  virtual IProcedureVM* vpChercheProcedure(const wchar_t* pszNom) = 0;  // 1
  // What the database engine asks of the host (vm_engine_host.h); null
  // for a host that offers none.
  virtual IHoteMoteurVM* vpGetHoteMoteur() { return nullptr; }  // 2

 protected:
  ~IHoteProgrammeVM() = default;
};

// A progress gauge that a program hands to a long operation (type code
// 0x7b, given as the argument itself). The operation sets its range, moves
// its position inside it and closes it once done.
class IJaugeExec {
 public:
  virtual void vSetIntervalle(int32_t nMinimum, int32_t nMaximum) = 0;  // 1
  virtual void vSetPosition(int32_t nPosition) = 0;                     // 2
  virtual void vFerme() = 0;                                            // 3

 protected:
  ~IJaugeExec() = default;
};

// The virtual machine's execution context of a call; the framework reads the
// two values at bytes 12 and 16 and passes them to the component's run hooks,
// and reaches the running program through the host after them (null when
// the context has none).
struct stCONTEXTEEXECUTION {
  uint8_t abReserve[12];
  int32_t nValeur1;
  int32_t nValeur2;
  IHoteProgrammeVM* pclHote;
};
static_assert(offsetof(stCONTEXTEEXECUTION, nValeur1) == 12 && offsetof(stCONTEXTEEXECUTION, nValeur2) == 16);
static_assert(offsetof(stCONTEXTEEXECUTION, pclHote) == 24);

// Code of Execution with which a component asks the virtual machine for its
// services, one index at a time.
inline constexpr int32_t kExecutionService = 3053;
// Function exported by the virtual machine and by every component.
using pfnEXECUTION = int64_t (*)(int32_t nCode, void* pArgument, void* p2, void* p3, void* p4);

// Signature type codes that the framework itself relies on.
inline constexpr uint32_t kTypeCodeChaine = 0x79;  // result handed as a reference-counted string
inline constexpr uint32_t kTypeCodeObjet = 0x6F;   // low 16 bits: object of a registered type

// Version of the component interface that CheckVersion answers.
inline constexpr int32_t kVersionInterface = 31;
