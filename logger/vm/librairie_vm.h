// Loading of the language virtual machine zvvm64, which every run of the
// program does before its mode and undoes after it: the library is found in
// the program's folder, its interface version checked, initialised, and the
// program's execution object bound to its services.
//
// Only the main thread loads and releases; the execution object and the
// service pointers are process-wide and set and cleared by it alone.
#pragma once

#include <cstdint>
#include <string>

class CXError;

// One loaded library: its handle and the entries looked up after its
// initialisation (each null when the library lacks it).
struct CLibrairieVM {
  void* hLibrairie = nullptr;
  void* pQueryProxy = nullptr;
  void* pQueryProxyEx = nullptr;
  void* pDeclareProxy = nullptr;
  void* pCommandeComposante = nullptr;

  // Loads pszFichier from pszRepertoire when one is given (nowhere else),
  // else from the program's folder and then the current directory. Each
  // failed attempt is recorded in the error object (6030002 with the
  // loader's text); a wrong interface version too (with four detail lines).
  // The handle of a library of the wrong version stays for Libere.
  static bool bCharge(CLibrairieVM& st, const wchar_t* pszFichier, CXError* pclErreur, const wchar_t* pszRepertoire,
                      std::wstring* psChemin);
  // Termination entry, close, record cleared; nothing on a cleared record.
  static void Libere(CLibrairieVM& st);
};

inline constexpr const wchar_t* kFichierVM = L"zvvm64.so";
inline constexpr int32_t kVersionInterfaceVM = 31;

// Loads the virtual machine from the program's folder, resolves its entries,
// starts the execution object and fetches the service interface of index 7.
bool bChargeMachineVirtuelle(CLibrairieVM& st);
// Releases what bChargeMachineVirtuelle set up; safe when nothing was.
void LibereMachineVirtuelle(CLibrairieVM& st);

// Records one failed attempt to load pszChemin (see CLibrairieVM::bCharge).
void AjouteErreurChargement(bool& bPremier, CXError* pclErreur, const wchar_t* pszTexte, const wchar_t* pszChemin);

// The program's execution object bound to the virtual machine whose handle
// is given (none: created unbound); true at once when it exists already.
bool bDemarreExecution(void* hLibrairieVM, const wchar_t* pszParametre);
// Execution(3053, 7) once, when the execution object is bound.
void ChargeServiceVM7();
// Forgets the services and frees the execution object.
void TermineExecution();
// The virtual machine's service interface (index 7), or null.
void* pGetServiceVM7();
// The entry "YJ_SetParam" or "YJ_CheminDLL_W" of the loaded machine, or null.
void* pGetEntreeVM(const char* pszNom);
