// Fuzz entry of the data file's header and description reader: any bytes
// given as a data file must open or be refused with an error, never crash,
// and when they open, every record slot must read or end the file cleanly.
// The same bytes, after a version word taken from their first four, go to
// the table description's reader, which must read them or refuse them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/error/xerror.h"
#include "engine/files/data_file.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/table_description_fic.h"
#include "engine/files/test_description.h"
#include "engine/records/end_of_file.h"

namespace {

void LitDescriptionTable(const uint8_t* pData, size_t nTaille) {
  if (nTaille < 4) return;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, pData, 4);
  // Formats 3 to 35, levels 5 to 31, as the header lets through.
  nVersion = ((5 + (nVersion >> 16) % 27) << 16) | (3 + (nVersion & 0xFFFF) % 33);
  static CDescriptionTable* const pModele = [] {
    auto* p = new CDescriptionTable(new CTableDesc());
    p->nAddRef();
    return p;
  }();
  CZVBufferKQ clBloc(nTaille, 64);
  clBloc.Ecrit(pData + 4, nTaille - 4);
  clBloc.PositionneDebut(0);
  stMateriauCle stCle;
  int32_t nLangue = 0;
  int64_t llDate = 0;
  try {
    CDescriptionFic* p = pModele->vpclLit(clBloc, nVersion, stCle, nLangue, llDate);
    p->nAddRef();
    p->vnRelease();
  } catch (const CXError&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
  LitDescriptionTable(pData, nTaille);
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
