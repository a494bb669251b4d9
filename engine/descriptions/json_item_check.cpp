#include "engine/descriptions/json_item_check.h"

#include <cstdint>
#include <cstring>

#include "engine/base/errors/engine_error.h"
#include "engine/base/json/json_reader.h"

namespace {

constexpr uint32_t kSource = 37;
constexpr int32_t kSuiteApresValeur = 1;
constexpr int32_t kUtf8Invalide = 6;
constexpr int32_t kPasUnConteneur = 17;

// Length of the well-formed UTF-8 sequence at p, 0 when it is not one.
size_t nSequenceUtf8(const unsigned char* p) {
  const unsigned c = p[0];
  const auto Suite = [&](size_t i) { return (p[i] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return Suite(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!Suite(1) || !Suite(2)) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (c == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!Suite(1) || !Suite(2) || !Suite(3)) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Byte offset of a line and column as the reader counts them.
size_t nOffset(const char* pszTexte, size_t nFin, uint32_t nLigne, uint32_t nColonne) {
  size_t i = 0;
  for (uint32_t l = 1; l < nLigne && i < nFin; ++i)
    if (pszTexte[i] == '\n') ++l;
  for (uint32_t c = 1; i < nFin; ++i) {
    if ((static_cast<unsigned char>(pszTexte[i]) & 0xC0) != 0x80 && c++ == nColonne) break;
  }
  return i;
}

}  // namespace

bool bVerifieSyntaxeJSON(const char* pszTexte, bool bModeValeur, JsonSyntaxError& stErreur) {
  stErreur = JsonSyntaxError{};
  size_t nFin = std::strlen(pszTexte);
  if (!bModeValeur) {
    if (pszTexte[0] != '[' && pszTexte[0] != '{') {
      SignaleErreurJSON(stErreur, kPasUnConteneur, 1, 1);
      return false;
    }
  }
  if (!bCheckJsonText(pszTexte, stErreur)) {
    if (bModeValeur || stErreur.nKind != kSuiteApresValeur) return false;
    nFin = nOffset(pszTexte, nFin, stErreur.nLine, stErreur.nColumn);
    stErreur = JsonSyntaxError{};
  }
  const auto* p = reinterpret_cast<const unsigned char*>(pszTexte);
  uint32_t nLigne = 1;
  uint32_t nColonne = 1;
  for (size_t i = 0; i < nFin;) {
    if (p[i] < 0x80) {
      if (p[i] == '\n') {
        ++nLigne;
        nColonne = 0;
      }
      ++i;
    } else {
      const size_t n = nSequenceUtf8(p + i);
      if (n == 0 || i + n > nFin) {
        SignaleErreurJSON(stErreur, kUtf8Invalide, nLigne, nColonne);
        return false;
      }
      i += n;
    }
    ++nColonne;
  }
  return true;
}

void VerifieRubriqueJSON(const char* pszTexte, const wchar_t* pszAcces, const wchar_t* pszRubrique) {
  JsonSyntaxError st;
  if (bVerifieSyntaxeJSON(pszTexte, true, st)) return;
  _CXErrorModule7 clCause;
  SignaleErreurJSON(clCause, st.nKind, st.nLine, st.nColumn);
  _CXErrorModule7 e(71064, pszAcces, pszRubrique);
  AjouteLigneErreurInterne(e, kSource, 8);
  e.AjouteInfo(6, pszAcces);
  e.AjouteInfo(7, pszRubrique);
  e.AjouteErreurLiee(clCause);
  throw e;
}
