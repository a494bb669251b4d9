// The gzip compression of memory blocks that other components are given
// through "MainZip" (slot 10), reference counted.
#pragma once

#include <cstdint>

#include "archive/services/services_zip.h"

class CSimpleBuffer;

class IInterfaceCompression {
 public:
  virtual int32_t vnAddRef() = 0;                 // 0
  virtual int32_t vnRelease() = 0;                // 1
  virtual ~IInterfaceCompression() = default;     // 2, 3
  virtual int32_t vnEstValide() = 0;              // 4
  // The output is emptied first and receives the whole result at the end;
  // it stays empty on a failure.
  virtual bool bCompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) = 0;    // 5
  // True only when the input's last gzip member ends at its end; every
  // member is decoded.
  virtual bool bDecompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) = 0;  // 6
};

class CInterfaceCompression final : public CImplAddRefRelease<IInterfaceCompression> {
 public:
  int32_t vnEstValide() override { return 1; }
  bool bCompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) override;
  bool bDecompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) override;
};
