#include "sql/model/info_parsing.h"

#include "base/text/utf.h"
#include "sql/errors/gestion_erreur.h"

uint64_t CInfoParsing::nMot1() const { return nMotPosition(m_nPremiereLigne, m_nPremiereColonne); }
uint64_t CInfoParsing::nMot2() const { return nMotPosition(m_nDerniereLigne, m_nDerniereColonne); }

void CTextePositionne::InitDepuisTexte(const wchar_t* pszTampon, int32_t nPremier, int32_t nDernier) {
  m_clPosition.InitColonnes(nPremier, nDernier);
  SetTexte(pszTampon, nPremier, nDernier);
}

void CTextePositionne::SetTexte(const wchar_t* pszTampon, int32_t nPremier, int32_t nDernier) {
  m_sTexte.clear();
  if (pszTampon != nullptr && nPremier >= 0 && nDernier >= nPremier) {
    m_sTexte.assign(pszTampon + nPremier, static_cast<size_t>(nDernier - nPremier + 1));
  }
}

void CTextePositionne::SetTexteUTF8(const char* pszOctets) {
  m_sTexte.clear();
  if (pszOctets == nullptr) return;
  const int32_t n = nTailleUTF32DepuisUTF8(pszOctets, -1);
  if (n <= 0) return;
  m_sTexte.resize(static_cast<size_t>(n));
  nUTF8VersUTF32(m_sTexte.data(), n, pszOctets, -1);
  while (!m_sTexte.empty() && m_sTexte.back() == 0) m_sTexte.pop_back();
}
