#include "engine/base/json/json_document.h"

#include <new>
#include <string>

#include "base/error/result_codes.h"
#include "engine/base/json/json_writer.h"

void CDocumentJSON::Initialise() {
  m_sTexte.Vide();
  m_pSuivant = nullptr;
  m_bFerme = 0;
}

CDocumentJSON& CDocumentJSON::Dernier() {
  CDocumentJSON* p = this;
  while (p->m_pSuivant != nullptr) p = p->m_pSuivant;
  return *p;
}

int32_t CDocumentJSON::nAjoute(const char* psz) {
  CXYString<char>& s = Dernier().m_sTexte;
  const int32_t n = static_cast<int32_t>(std::char_traits<char>::length(psz));
  if (n > kTailleMaxChaine - s.nGetLongueurOctets()) return kCodeTropLong;
  const int32_t nCode = s.nAjoute(psz, n);
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
  return nCode > 99 ? nCode : 0;
}

int32_t CDocumentJSON::AjouteSeparateur() {
  const CXYString<char>& s = Dernier().m_sTexte;
  for (int32_t i = s.nLongueur() - 1; i >= 0; --i) {
    const char c = s.pGetTexte()[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    return c == '[' || c == '{' ? 0 : nAjoute(",");
  }
  return 0;
}

int32_t CDocumentJSON::nAjouteCle(const wchar_t* pszCle, const char* pszFin) {
  const int32_t nCode = Dernier().m_sTexte.bVide() ? nAjoute("{") : AjouteSeparateur();
  if (nCode != 0) return nCode;
  if (const int32_t n = AjouteChaineJSONAscii(Dernier().m_sTexte, pszCle); n != 0) return n;
  return nAjoute(pszFin);
}

int32_t CDocumentJSON::AjouteChaine(const wchar_t* pszTexte) {
  return AjouteChaineJSONAscii(Dernier().m_sTexte, pszTexte);
}

CXYString<char> CDocumentJSON::sTermine() {
  // The first builder's own text, whatever the chain holds.
  if (m_bFerme == 0) {
    const int32_t nCode = m_sTexte.bVide() ? m_sTexte.nAffecte("{}", 2) : m_sTexte.nAjoute("}", 1);
    if (nCode == kCodeSansMemoire) throw std::bad_alloc();
    m_bFerme = 1;
  }
  return m_sTexte;
}
