// A small builder of pure-ASCII JSON documents (the engine's reports of the
// differences between two table descriptions). Builders form a chain: every
// writing operation acts on the last builder of the chain, sTermine on the
// first. Writing operations answer 0, or 108 when the text would pass the
// string size limit (the text then stays as it was).
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CDocumentJSON {
 public:
  CDocumentJSON() = default;
  CDocumentJSON(const CDocumentJSON&) = delete;
  CDocumentJSON& operator=(const CDocumentJSON&) = delete;

  void Initialise();
  int32_t OuvreObjet() { return nAjoute("{"); }
  int32_t FermeObjet() { return nAjoute("}"); }
  int32_t FermeTableau() { return nAjoute("]"); }
  // A comma unless the text is blank or its last non-blank is '[' or '{'.
  int32_t AjouteSeparateur();
  int32_t AjouteCle(const wchar_t* pszCle) { return nAjouteCle(pszCle, ":"); }
  int32_t AjouteCleTableau(const wchar_t* pszCle) { return nAjouteCle(pszCle, ":["); }
  int32_t AjouteChaine(const wchar_t* pszTexte);
  // Closes the document once ("{}" when empty) and answers its text.
  CXYString<char> sTermine();

  void SetSuivant(CDocumentJSON* pSuivant) { m_pSuivant = pSuivant; }
  const CXYString<char>& sTexte() const { return m_sTexte; }
  bool m_bTableauOuvert = false;

 private:
  CDocumentJSON& Dernier();
  int32_t nAjoute(const char* psz);
  int32_t nAjouteCle(const wchar_t* pszCle, const char* pszFin);

  CXYString<char> m_sTexte;
  CDocumentJSON* m_pSuivant = nullptr;
  int32_t m_bFerme = 0;
};
