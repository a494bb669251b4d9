// The component object that pQueryProxy(60) hands to the virtual machine:
// every argument stub receives it and calls one of its operations. The
// virtual machine calls it through the slots of IYJLibrary, whose order is
// fixed (checked by the tests).
//
// Nothing is locked: the virtual machine uses the object from the threads
// that call the component; the component serialises what needs it.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/error/xerror.h"

struct stCONTEXTEEXECUTION;

class IStdVersion {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnGetSousVersion() = 0;
  virtual int32_t vnGetNumeroModule() = 0;

 protected:
  ~IStdVersion() = default;
};

class IYJLibrary : public IStdVersion {
 public:
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual void vReserve6() {}
  virtual int32_t vnDetruit() = 0;
  // A component's own interfaces by request number; null by default.
  virtual void* vpQueryInterface(int32_t) { return nullptr; }
  virtual CXError* vpclGetErreur() = 0;
  virtual bool vbInitialiseLibrairie() = 0;
  virtual void vTermineLibrairie() = 0;
  virtual bool vbSetExtension(int32_t nRequete, void* p) = 0;
  virtual stCONTEXTEEXECUTION* vpSetContexte(stCONTEXTEEXECUTION* pstContexte) = 0;
  virtual void* vpExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) = 0;
  virtual bool vbExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) = 0;
  virtual void vNotifieLibrairie(int32_t nCode, void* p) = 0;
  virtual void vReserve17() {}
  virtual void vReserve18() {}
  virtual ~IYJLibrary() = default;
};

class CYJLibrary : public IYJLibrary {
 public:
  explicit CYJLibrary(const stINFOMODULE* pstModule);
  ~CYJLibrary() override;
  CYJLibrary(const CYJLibrary&) = delete;
  CYJLibrary& operator=(const CYJLibrary&) = delete;

  int32_t vnDetruit() override;
  CXError* vpclGetErreur() override { return m_pclErreur; }
  bool vbInitialiseLibrairie() override { return vbInitialise(); }
  void vTermineLibrairie() override { vTermine(); }
  bool vbSetExtension(int32_t nRequete, void* p) override;
  stCONTEXTEEXECUTION* vpSetContexte(stCONTEXTEEXECUTION* pstContexte) override;
  void* vpExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) override;
  bool vbExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) override;
  void vNotifieLibrairie(int32_t nCode, void* p) override { vNotifie(nCode, p); }

  // Hooks of the component.
  virtual bool vbInitialise() { return true; }
  virtual void vTermine() {}
  virtual void* vpExecute(int32_t) { return nullptr; }
  virtual void vExecuteSansResultat(int32_t, int32_t) {}
  virtual void vNotifie(int32_t, void*) {}

  // Records an error of the component's language functions, from the error
  // table of the given module record. Numbers are the module number times
  // 10000 plus the error's own number. Answers 0.
  int32_t nSetErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...);

  stCONTEXTEEXECUTION* pstGetContexte() const { return m_pstContexte; }
  uint64_t nGetExtension() const { return m_nExtension; }
  uint64_t nGetThreadAppelant() const { return m_nThreadAppelant; }

 private:
  stCONTEXTEEXECUTION* m_pstContexte = nullptr;
  CXError* m_pclErreur;
  uint64_t m_nExtension;  // the creator thread, or the extension set by request 1
  uint64_t m_nThreadAppelant = 0;
};
