// The services of the host and of other components that the engine manager
// asks the virtual machine for. All lie outside the engine; these interfaces
// list only the operations the engine calls.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"

class CXError;

// "UnicodeManager": case and accent folding of texts.
class IGestionnaireUnicode : public IZVInterface {
 public:
  // Folds nLongueur characters of pSource into pDestination (room for as
  // many): accents removed with bSansAccents; case mode 0 keeps the case,
  // 1 and 2 are the service's two folded forms.
  virtual void vTransformeTexteW(const wchar_t* pSource, int32_t nLongueur, wchar_t* pDestination,
                                 bool bSansAccents, int32_t nModeCasse) = 0;  // 3

 protected:
  ~IGestionnaireUnicode() = default;
};

// Operations below are numbered from 0, in the order of the other module's
// object.

// A per-use object of the host or of another module, given back through its
// operation 6 (the SQL component's analysis and save objects through 0).
class IServiceRendu {
 public:
  virtual void vRendDirect() = 0;  // 0
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vRend() = 0;  // 6

 protected:
  ~IServiceRendu() = default;
};

class IKQUtil;

// The SQL component's "SQLManager": receives the engine's utility object
// when the component is loaded.
class IGestionnaireSQL : public IServiceRendu {
 public:
  virtual void vReserve7() = 0;
  virtual void vReserve8() = 0;
  virtual void vReserve9() = 0;
  virtual void vSetUtilitaire(IKQUtil* pclUtil) = 0;  // 10

 protected:
  ~IGestionnaireSQL() = default;
};

class IServiceRacine;

// The host's "KQTransaction": given the service root and the engine's own
// library before use.
class IServiceTransaction : public IServiceRendu {
 public:
  virtual void vReserve7() = 0;
  virtual void vReserve8() = 0;
  virtual void vReserve9() = 0;
  virtual void vReserve10() = 0;
  virtual void vReserve11() = 0;
  virtual void vReserve12() = 0;
  virtual void vReserve13() = 0;
  virtual void vInitialise(IServiceRacine* pclRacine, void* hLibrairie) = 0;  // 14

 protected:
  ~IServiceTransaction() = default;
};

// The host's "ManagerVMServeurKQ", the virtual machine's service of the
// engine's server side.
class IManagerVMServeur {
 public:
  virtual void vReserve0() = 0;
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  virtual void vReserve8() = 0;
  virtual void vReserve9() = 0;
  virtual void vReserve10() = 0;
  virtual void vReserve11() = 0;
  virtual void vReserve12() = 0;
  virtual void vReserve13() = 0;
  virtual void vReserve14() = 0;
  virtual int64_t vnAppelle(void* a, void* b) = 0;  // 15
  virtual void vReserve16() = 0;
  virtual void vReserve17() = 0;
  // The object the engine hands out; null with the error filled (or, when
  // the service failed without saying why, left clear).
  virtual void* vpGetObjet(CXError* pclErreur) = 0;  // 18
  virtual void vReserve19() = 0;
  virtual void vReserve20() = 0;
  virtual void vReserve21() = 0;
  virtual void vReserve22() = 0;
  virtual void vReserve23() = 0;
  virtual void vReserve24() = 0;
  virtual void vReserve25() = 0;
  virtual void vReserve26() = 0;
  virtual int64_t vnEtat() = 0;  // 27

 protected:
  ~IManagerVMServeur() = default;
};
