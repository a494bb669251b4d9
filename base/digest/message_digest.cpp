#include "base/digest/message_digest.h"

#include "base/component/component_library.h"

int32_t CMessageDigestBase::vnGetNumeroModule() {
  const stINFOCOMPOSANTE* pstDescription = zvcomposante::pstGetDescription();
  return pstDescription != nullptr ? pstDescription->nModule : 0;
}

bool bEmpreintesEgales(const void* pA, const void* pB, size_t nTaille) {
  const volatile uint8_t* pa = static_cast<const uint8_t*>(pA);
  const volatile uint8_t* pb = static_cast<const uint8_t*>(pB);
  uint8_t nDifference = 0;
  for (size_t i = 0; i < nTaille; ++i) nDifference |= static_cast<uint8_t>(pa[i] ^ pb[i]);
  return nDifference == 0;
}
