#include "archive/services/interface_compression.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/formats/flux_gz.h"
#include "base/array/simple_buffer.h"

namespace {

template <class F>
bool bTransforme(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie, F fTravail) {
  clSortie.vSetTaille(0);
  const auto* p = static_cast<const unsigned char*>(pDonnees);
  uint64_t nFait = 0;
  std::string sResultat;
  const bool b = fTravail(
      [&](void* q, size_t n, size_t& nLu) {
        nLu = static_cast<size_t>(std::min<uint64_t>(n, nTaille - nFait));
        if (nLu != 0) std::memcpy(q, p + nFait, nLu);
        nFait += nLu;
        return true;
      },
      [&](const void* q, size_t n) {
        sResultat.append(static_cast<const char*>(q), n);
        return true;
      });
  if (b) clSortie.SetDonnees(sResultat.data(), sResultat.size());
  return b;
}

}  // namespace

bool CInterfaceCompression::bCompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) {
  return bTransforme(pDonnees, nTaille, clSortie, bCodeGz);
}

bool CInterfaceCompression::bDecompresse(const void* pDonnees, uint64_t nTaille, CSimpleBuffer& clSortie) {
  return bTransforme(pDonnees, nTaille, clSortie, bDecodeGz);
}
