// The system's random source: getrandom first, then the random device.
// Shared by every component that needs unpredictable bytes (keys, salts,
// identifiers); nothing here is locked or kept between calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// The system sources; tests replace them to see a caller fail cleanly.
struct stSOURCESALEATOIRES {
  ssize_t (*pfnGetrandom)(void* p, size_t n, unsigned nDrapeaux);
  const char* pszPeripherique;
};
extern const stSOURCESALEATOIRES kstSourcesSysteme;

inline constexpr int32_t kAleatoireGetrandom = 3;
inline constexpr int32_t kAleatoireUrandom = 4;

// Fills the buffer with system random bytes: getrandom first, then the
// random device. Answers kAleatoireGetrandom or kAleatoireUrandom, or 0 when
// neither could fill it (the buffer is then cleared). The errno of the
// getrandom failure goes to *pnErrno when given.
int32_t nRemplitAleatoire(void* pTampon, size_t nTaille, int* pnErrno,
                          const stSOURCESALEATOIRES& stSources = kstSourcesSysteme);
