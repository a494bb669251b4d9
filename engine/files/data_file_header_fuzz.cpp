// Fuzz entry of the data file's header and description reader: any bytes
// given as a data file must open or be refused with an error, never crash,
// and when they open, every record slot must read or end the file cleanly.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "base/error/xerror.h"
#include "engine/files/data_file.h"
#include "engine/files/test_description.h"
#include "engine/records/end_of_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  static const std::string sChemin = [] {
    char sz[] = "/tmp/zv_fuzz_ficXXXXXX";
    const int fd = mkstemp(sz);
    if (fd >= 0) close(fd);
    return std::string(sz);
  }();
  const int fd = open(sChemin.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return 0;
  const bool bEcrit = write(fd, pData, nTaille) == static_cast<ssize_t>(nTaille);
  close(fd);
  if (!bEcrit) return 0;
  const std::wstring w(sChemin.begin(), sChemin.end());
  try {
    CFileFic f(new CDescriptionEssai());
    f.Ouvre(w.c_str(), L"", L"", false, 0, 0, 0, kAccesLecture, kVerrouAucun, kCreationExistant, 0);
    std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
    for (int64_t n = 1; n <= 64; ++n) {
      try {
        f.LitEnregistrementNumero(n, *r, 0x10000000, false);
      } catch (const CXException_EOF&) {
        break;
      }
    }
  } catch (const CXError&) {
  } catch (const CXException_EOF&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
