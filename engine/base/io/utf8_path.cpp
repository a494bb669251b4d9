#include "engine/base/io/utf8_path.h"

#include "base/text/utf.h"

std::string sCheminUTF8(const wchar_t* pszChemin) {
  if (pszChemin == nullptr) return {};
  const int32_t nTaille = nTailleUTF8(pszChemin, -1);  // terminator included
  if (nTaille <= 1) return {};
  std::string s(static_cast<size_t>(nTaille), '\0');
  const int32_t nEcrits = nUTF32VersUTF8(s.data(), nTaille, pszChemin, -1);
  s.resize(static_cast<size_t>(nEcrits > 0 ? nEcrits : 0));
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}
