// The services of the virtual machine's side that the engine manager obtains
// on first use and keeps: the Unicode manager of the platform, and the
// service of the engine's server side with its sub-object. Both lie outside
// the engine; these interfaces list only the operations the engine calls.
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

// The virtual machine's service of the engine's server side.
class IServiceServeurVM {
 public:
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  // The sub-object that the engine hands out; null with the error filled
  // (or, when the service failed without saying why, left clear).
  virtual void* vpGetObjet(CXError* pclErreur) = 0;  // 3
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
  virtual void vReserve15() = 0;
  virtual int64_t vnAppelle(void* a, void* b) = 0;  // 16
  virtual void vReserve17() = 0;
  virtual void vReserve18() = 0;
  virtual void vReserve19() = 0;
  virtual void vReserve20() = 0;
  virtual void vReserve21() = 0;
  virtual void vReserve22() = 0;
  virtual void vReserve23() = 0;
  virtual void vReserve24() = 0;
  virtual void vReserve25() = 0;
  virtual void vReserve26() = 0;
  virtual void vReserve27() = 0;
  virtual int64_t vnEtat() = 0;  // 28

 protected:
  ~IServiceServeurVM() = default;
};
