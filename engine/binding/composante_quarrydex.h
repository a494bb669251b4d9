// The engine's component object: the object that every argument stub of the
// engine receives. Each language function ends in one of its methods, which
// finds the running program's session context through the host execution
// context of the call, runs one operation of it and, when the operation
// fails, copies the context's error into the component's error object,
// where the virtual machine reads it.
//
// Used by the thread that set its host context; the context's operations
// take the context's own mutex.
#pragma once

#include <string>

#include "base/component/yj_library.h"

class CContext;
class IHoteMoteurVM;

class CComposanteQuarrydex : public CYJLibrary {
 public:
  explicit CComposanteQuarrydex(const stINFOMODULE* pstModule) : CYJLibrary(pstModule) {}

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 7; }
  // Ends the library's work, then leaves every context it drove (their
  // component becomes none) with its own error cleared.
  void vTermineLibrairie() override;
  // The address of the context's state variable of channel n; null without
  // a context or on failure (the context's error copied).
  void* vpExecute(int32_t n) override;
  // Normalises that state variable after the program assigned it.
  void vExecuteSansResultat(int32_t n, int32_t) override;

  // The running program's session context, or null (the virtual machine
  // then leaves its reason in the component's error object).
  CContext* pclGetContexte();
  // What the running program's host offers the engine, or null.
  IHoteMoteurVM* pclGetHoteMoteur() const;
  // Copies the context's error into the component's error object, unless
  // it is at level 1.
  void CopieErreurContexte();
  void CopieErreur(const CXError& clErreur);
  void Efface();
  // Where the program stands: its running code element (null without a
  // host) and line (0), from the object's own host context, else the one
  // given.
  const wchar_t* pszGetElementCourant(stCONTEXTEEXECUTION* pstHote) const;
  int32_t nGetLigneCourante(stCONTEXTEEXECUTION* pstHote) const;

  // The pattern of the methods: without a context the default at once
  // (the error routine not run); else the operation, and on its failure the
  // error routine and the default. fOperation returns what the method
  // answers and tells whether it succeeded through bSucces.
  template <class T, class F>
  T Appelle(T tDefaut, F&& fOperation) {
    CContext* pclContexte = pclGetContexte();
    if (pclContexte == nullptr) return tDefaut;
    bool bSucces = false;
    T t = fOperation(*pclContexte, bSucces);
    if (bSucces) return t;
    CopieErreurContexte();
    return tDefaut;
  }
  // The boolean form: 1 on success, 0 with the error routine run.
  template <class F>
  bool bAppelle(F&& fOperation) {
    return Appelle(false, [&](CContext& cl, bool& bSucces) { return bSucces = fOperation(cl); });
  }

  // The one operation of the functions and members whose engine operation
  // is not built yet: error 73269 in the component's error object, false.
  bool bNonDisponible();

 private:
  static IHoteMoteurVM* pclHoteMoteur(stCONTEXTEEXECUTION* pstHote);
  // Texts of the object, empty from its construction to its end.
  std::wstring m_asTextes[4];
};
