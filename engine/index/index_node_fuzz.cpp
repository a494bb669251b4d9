// Fuzz entry of the index file and node readers: any bytes given as an index
// file must open or be refused with an error, and when they open, checking
// the first tree, reading it along the key both ways and adding keys must
// end with an answer or an error, never a crash or an endless loop.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <string>

#include "base/error/xerror.h"
#include "base/stream/stream_modes.h"
#include "engine/files/page_cache.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  static const std::string sChemin = [] {
    char sz[] = "/tmp/zv_fuzz_ndxXXXXXX";
    const int fd = mkstemp(sz);
    if (fd >= 0) close(fd);
    CreeCacheKQ();
    return std::string(sz);
  }();
  const int fd = open(sChemin.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return 0;
  const bool bEcrit = write(fd, pData, nTaille) == static_cast<ssize_t>(nTaille);
  close(fd);
  if (!bEcrit) return 0;
  const std::wstring w(sChemin.begin(), sChemin.end());
  try {
    CFileNdx f(1, 0);
    f.Ouvre(w.c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
    CBTree t;
    t.Ouvre(&f, f.nGetRacine(0), true, false, 0);
    for (const bool bArriere : {false, true}) {
      try {
        stPositionCleArbre pos;
        int64_t n = -1;
        for (bool b = t.bLitExtremite(n, pos, bArriere); b; b = t.bLitDeplace(n, pos, bArriere ? 2 : 1, 1, false)) {
        }
      } catch (const CXError&) {
      }
    }
    f.DebutAcces(0);
    for (uint32_t k = 0; k < 64; ++k) {
      uint8_t ab[256] = {};
      ab[0] = static_cast<uint8_t>(k * 37);
      if (t.nGetLongueurCle() <= sizeof ab) t.Ajoute(ab, k + 1);
    }
    t.Verifie();
  } catch (const CXError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
