#include "base/crypt/system_random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const stSOURCESALEATOIRES kstSourcesSysteme = {getrandom, "/dev/urandom"};

namespace {

bool bLitPeripherique(const char* pszChemin, uint8_t* p, size_t n) {
  const int fd = open(pszChemin, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  while (n != 0) {
    const ssize_t nLu = read(fd, p, n);
    if (nLu < 0 && errno == EINTR) continue;
    if (nLu <= 0) break;
    p += nLu;
    n -= static_cast<size_t>(nLu);
  }
  close(fd);
  return n == 0;
}

}  // namespace

int32_t nRemplitAleatoire(void* pTampon, size_t nTaille, int* pnErrno, const stSOURCESALEATOIRES& stSources) {
  uint8_t* p = static_cast<uint8_t*>(pTampon);
  size_t nFait = 0;
  while (nFait < nTaille) {
    const ssize_t nLu = stSources.pfnGetrandom(p + nFait, nTaille - nFait, 0);
    if (nLu > 0) {
      nFait += static_cast<size_t>(nLu);
    } else if (nLu < 0 && errno == EINTR) {
      continue;
    } else {
      if (pnErrno != nullptr) *pnErrno = nLu < 0 ? errno : EIO;
      break;
    }
  }
  if (nFait == nTaille) return kAleatoireGetrandom;
  if (bLitPeripherique(stSources.pszPeripherique, p, nTaille)) return kAleatoireUrandom;
  // Addresses, counters and clocks are guessable: a key made from them would
  // only look random. Better no bytes at all.
  std::memset(p, 0, nTaille);
  return 0;
}
