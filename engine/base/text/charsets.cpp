#include "engine/base/text/charsets.h"

#include <cstdint>

#include "base/text/code_page.h"

int nCharsetDeLangue(int nLangue) {
  // Languages 16 to 65 in order.
  static constexpr uint8_t kCharsets[50] = {
      204, 0,   238, 1,   1,   1,   1,   1,   1,   1,    // 16-25
      1,   1,   1,   1,   1,   178, 238, 204, 136, 134,  // 26-35
      129, 238, 186, 161, 177, 238, 0,   128, 186, 186,  // 36-45
      238, 238, 238, 238, 238, 222, 162, 163, 0,   1,    // 46-55
      238, 0,   0,   238, 1,   1,   1,   1,   1,   1,    // 56-65
  };
  if (nLangue < 16 || nLangue > 65) return 0;
  return kCharsets[nLangue - 16];
}

int nIdentifiantLangueDeCharset(int nCharset) {
  switch (nCharset) {
    case 128: return 17;
    case 129:
    case 130: return 18;
    case 134: return 2052;
    case 136: return 1028;
    case 161: return 8;
    case 162: return 31;
    case 163: return 42;
    case 177: return 13;
    case 178: return 1;
    case 186: return 37;
    case 204: return 1049;
    case 222: return 30;
    case 238: return 21;
    default: return 0;
  }
}

const char* pszNomConvertisseurCodePage(int32_t nPageCode) { return pGetDescCodePage(nPageCode)->pszIconv; }
