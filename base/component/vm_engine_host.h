// What the database engine asks of the running program's host beyond its
// procedures: the engine's session context of the program, where the
// program stands, and the windows and procedures that handle the errors a
// user can repair. The virtual machine hands it out through its program
// host (IHoteProgrammeVM slot 2); a host without it answers null there.
//
// Called from the thread that runs the program's call and from the engine's
// client-action thread; the host serialises what needs it.
#pragma once

#include <cstdint>

class CXError;
class IProcedureVM;

// A typed value handed back by a window or a procedure: its type code
// (0 none, 1 boolean, 4 unsigned 32-bit, 8 signed 32-bit, 16 and above texts
// and objects) and its integer value.
struct stVALEURVM {
  uint16_t nType = 0;
  int64_t nValeur = 0;
};

// Where a window lives when it is not one of the program's own: a library
// given by its module record, resource type and number.
struct stBIBLIOTHEQUEFENETRES {
  const void* pstModule;
  const wchar_t* pszTypeRessource;
  uint32_t nNumero;
};

class IHoteMoteurVM {
 public:
  // The engine's session context of the running program, or null with the
  // reason in pclErreur.
  virtual void* vpGetContexteMoteur(CXError* pclErreur) = 0;  // 1
  // An information item of the running program into pValeur; item 13:
  // selector 1 the running code element (const wchar_t*, the host's text),
  // selector 3 the running line (int32_t). False when the host has none.
  virtual bool vbInformation(int32_t nItem, int32_t nSelecteur, void* pValeur) = 0;  // 2
  // The kind of a named element of the program: 2 or 258 a window, 0x10002
  // an element of the web run-time, 0 anything else.
  virtual int32_t vnTypeElement(const wchar_t* pszNom) = 0;  // 3
  // The program's procedure of that name with one reference, or null with
  // the reason in pclErreur.
  virtual IProcedureVM* vpChercheProcedure(const wchar_t* pszNom, CXError* pclErreur) = 0;  // 4
  // Whether the calling thread may open a window now.
  virtual bool vbPeutOuvrirFenetre() = 0;  // 5
  // Opens a window by name, modal, with the call's data and the engine
  // context: from the library when given, else one of the program. 0 when
  // it ran (its return value in pstRetour), else non-zero with pclErreur.
  virtual int32_t vnOuvreFenetre(const wchar_t* pszNom, const stBIBLIOTHEQUEFENETRES* pstBibliotheque, void* pDonnees,
                                 void* pContexte, CXError* pclErreur, stVALEURVM* pstRetour) = 0;  // 6
  // Calls a procedure without arguments: true when it ran, its return value
  // in pstRetour; false with pclErreur.
  virtual bool vbAppelleProcedure(IProcedureVM* pclProcedure, void* pContexte, CXError* pclErreur,
                                  stVALEURVM* pstRetour) = 0;  // 7
  // The engine context the host is to consider current.
  virtual void vSetContexteCourant(void* pContexte) = 0;  // 8
  // Notices of the engine: 16 and 17 (argument 2) bracket a window or a
  // procedure that handles an error.
  virtual void vNotifie(int32_t nCode, int64_t nArgument) = 0;  // 9

 protected:
  ~IHoteMoteurVM() = default;
};
