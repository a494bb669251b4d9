#include "base/object/zv_unknown.h"

int32_t CZVUnknown::vnRelease() {
  const int32_t nReste = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
  if (nReste == 0) delete this;
  return nReste;
}
