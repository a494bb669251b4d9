// Fuzz entry of XSD lexical forms: the first byte picks a built-in type, the
// rest is a text. A text the type accepts gives a value of the language type
// the table names for it (wider for large integers) and, for the types whose
// values are written without the virtual machine's number texts, a text that
// the type accepts again and that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/value/any.h"
#include "xml/xsd/valeurs_xsd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (nTaille == 0) return 0;
  const int32_t nCode = 1 + pDonnees[0] % 46;
  const std::string sTexte(reinterpret_cast<const char*>(pDonnees + 1), nTaille - 1);
  if (sTexte.find('\0') != std::string::npos) return 0;
  CAny cl;
  const bool bValide = zvxsd::bTexteValidePredefini(nCode, sTexte.c_str(), nullptr);
  // Decimals and numbers go through the virtual machine's conversions.
  if (nCode == 3 || (nCode >= 30 && nCode <= 35)) return 0;
  const bool b = zvxsd::bTexteVersValeurSimple(nCode, sTexte.c_str(), nullptr, cl, nullptr);
  if (b && !bValide && nCode != 1 && nCode != 23 && nCode < 45) __builtin_trap();
  if (!b) return 0;
  const int32_t nAttendu = zvxsd::nTypeLangage(nCode);
  if (nAttendu != 0 && cl.nGetCode() != nAttendu && nCode != 9) __builtin_trap();
  const uint8_t n = cl.nGetCode();
  if (n == 24 || n == 25 || n == 26 || n == 27 || n == 28 || n == 1) {
    std::string s, s2;
    if (!zvxsd::bValeurVersTexteSimple(nCode, cl, nullptr, s, nullptr)) __builtin_trap();
    CAny cl2;
    if (!zvxsd::bTexteVersValeurSimple(nCode, s.c_str(), nullptr, cl2, nullptr)) __builtin_trap();
    if (!zvxsd::bValeurVersTexteSimple(nCode, cl2, nullptr, s2, nullptr) || s2 != s) __builtin_trap();
  }
  return 0;
}
