// The digest interface shared by every message digest of the components:
// feed bytes, finish into an output area, start again. Digests are used by
// one thread at a time; only the reference count changes atomically.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/yj_library.h"
#include "base/object/zv_unknown.h"

class IMessageDigest : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual ~IMessageDigest() = default;
  virtual int32_t vnRelease() = 0;
  virtual int32_t vnAddRef() = 0;
  virtual int32_t vnReserve10() { return 0; }
  virtual void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) = 0;
  // Writes vnTailleEmpreinte() bytes and leaves the object as after vInit.
  virtual void vFinalise(uint8_t* pSortie) = 0;
  virtual void vInit() = 0;
  virtual uint32_t vnTailleBloc() = 0;
  virtual uint32_t vnTailleEmpreinte() = 0;
  virtual bool vbAvecCle() = 0;
  virtual void vSetCle(const void* pCle, uint32_t nTaille) = 0;
  virtual int32_t vnReserve18() { return 0; }
  virtual void vReserve19() {}
  virtual bool vbReserve20() { return true; }
};

class CMessageDigestBase : public IMessageDigest, public CZVUnknown {
 public:
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetSousVersion() override { return 1; }
  // The module number of the component this digest is compiled into.
  int32_t vnGetNumeroModule() override;
  int32_t vnRelease() override { return CZVUnknown::vnRelease(); }
  int32_t vnAddRef() override { return nAddRef(); }
  bool vbAvecCle() override { return false; }
  void vSetCle(const void*, uint32_t) override {}
};

// Compares two digests or signatures in a time that does not depend on where
// they differ, so that a peer cannot learn a valid signature byte by byte.
bool bEmpreintesEgales(const void* pA, const void* pB, size_t nTaille);
