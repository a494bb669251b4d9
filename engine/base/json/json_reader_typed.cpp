// The JSON reader's entry points on the engine's own types: errors reported
// on an error object, decoded texts as counted wide strings.
#include <new>

#include "base/error/result_codes.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/json/json_reader.h"

void SignaleErreurJSON(CXError& clErreur, int32_t nKind, uint32_t nLine, uint32_t nColumn) {
  JsonSyntaxError st;
  SignaleErreurJSON(st, nKind, nLine, nColumn);
  clErreur.SetNiveau(2);
  if (st.nMessage != 0) clErreur.AjouteMessageRessource(&gstInfoModule, st.nMessage);
  clErreur.AjouteMessageRessource(&gstInfoModule, kMessagePositionJSON, nLine, nColumn);
}

const uint8_t* pAnalyseJSON(const char* pszTexte, CXError& clErreur, CPoolBlocs& pool) {
  JsonSyntaxError st;
  const uint8_t* pRacine = pAnalyseJSON(pszTexte, st, pool);
  if (pRacine == nullptr) SignaleErreurJSON(clErreur, st.nKind, st.nLine, st.nColumn);
  return pRacine;
}

CXYString<wchar_t> DecodeChaineJSON(const char* pTexte, uint32_t nLongueur) {
  CXYString<wchar_t> s;
  if (nLongueur == 0) return s;
  // A slice never decodes to more characters than it has bytes.
  const int32_t nCode = nLongueur > static_cast<uint32_t>(kTailleMaxChaine / sizeof(wchar_t))
                            ? kCodeTropLong
                            : s.nSetTaille(static_cast<int32_t>(nLongueur));
  if (nCode > 99) throw std::bad_alloc();
  s.Tronque(static_cast<int32_t>(DecodeChaineJSON(pTexte, nLongueur, s.pGetTampon())));
  return s;
}

CXYString<wchar_t> sTexteNoeudJSON(const uint8_t* pNoeud) {
  uint32_t nLongueur = 0;
  const char* pTexte = JsonText(pNoeud, nLongueur);
  return DecodeChaineJSON(pTexte, nLongueur);
}
