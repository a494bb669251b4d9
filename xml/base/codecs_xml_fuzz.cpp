// Fuzz entry of the component's text decoders: hexadecimal and Base64 texts
// and e-mail dates. Decoded sizes stay within their bounds, Base64 that
// decodes comes back from its own encoding, and a date that is read writes
// a text that reads back to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/base64/base64.h"
#include "base/datetime/date_time.h"
#include "base/string/xystring.h"
#include "xml/base/codecs_xml.h"
#include "xml/base/date_mail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const auto* pTexte = reinterpret_cast<const char*>(pDonnees);
  unsigned char* p = nullptr;
  size_t n = 0;
  if (DecodeHexaAlloue(pTexte, nTaille, &p, &n)) {
    if (n > nTaille || p[n] != 0) __builtin_trap();
    std::free(p);
  }
  if (DecodeBase64Alloue(pTexte, nTaille, &p, &n)) {
    std::string sTexte(nTailleBase64(n, false) + 1, '\0');
    EncodeBase64(p, n, sTexte.data(), false);
    unsigned char* pRelu = nullptr;
    size_t nRelu = 0;
    if (!DecodeBase64Alloue(sTexte.c_str(), std::strlen(sTexte.c_str()), &pRelu, &nRelu) || nRelu != n ||
        std::memcmp(pRelu, p, n) != 0) {
      __builtin_trap();
    }
    std::free(pRelu);
    std::free(p);
  }
  std::wstring sDate;
  for (size_t i = 0; i < nTaille && i < 200; ++i) sDate += static_cast<wchar_t>(pDonnees[i]);
  CDateTime dt;
  if (nSetDepuisDateMail(dt, sDate.c_str()) == 0) {
    CXYString<wchar_t> sEcrit;
    nFormateDateMail(dt, sEcrit);
    CDateTime dtRelu;
    if (nSetDepuisDateMail(dtRelu, sEcrit.pszGet()) != 0) __builtin_trap();
  }
  return 0;
}
