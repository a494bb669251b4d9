#include "xml/base/tstring_ansi.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text/code_page.h"

namespace {

int32_t nLongueur(const char* psz) { return psz != nullptr ? static_cast<int32_t>(std::strlen(psz)) : 0; }

}  // namespace

void CTStringAnsi::Vide() {
  std::free(m_psz);
  m_psz = nullptr;
}

void CTStringAnsi::Copie(const char* psz) {
  if (psz == m_psz && psz != nullptr) return;
  if (psz == nullptr || *psz == 0) {
    Vide();
    return;
  }
  const int32_t n = nLongueur(psz);
  if (n != nGetLongueur()) {
    char* p = static_cast<char*>(std::realloc(m_psz, static_cast<size_t>(n) + 1));
    if (p == nullptr) return;
    m_psz = p;
  }
  std::memcpy(m_psz, psz, static_cast<size_t>(n) + 1);
}

void CTStringAnsi::CopieN(const char* psz, int32_t n) {
  if (psz == nullptr || n <= 0) {
    Vide();
    return;
  }
  const int32_t nTexte = static_cast<int32_t>(strnlen(psz, static_cast<size_t>(n)));
  char* p = static_cast<char*>(std::malloc(static_cast<size_t>(nTexte) + 1));
  if (p == nullptr) return;
  std::memcpy(p, psz, static_cast<size_t>(nTexte));
  p[nTexte] = 0;
  Vide();
  m_psz = p;
  if (nTexte == 0) Vide();
}

void CTStringAnsi::CopieDepuisW(const wchar_t* psz, int32_t nLongueurW, int32_t nPageCode) {
  if (psz == nullptr || *psz == 0 || nLongueurW == 0) {
    Vide();
    return;
  }
  const int32_t n = nWideCharToMultiByte(nPageCode, 0, psz, nLongueurW, nullptr, 0, nullptr, nullptr);
  if (n <= 0) {
    Vide();
    return;
  }
  char* p = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (p == nullptr) return;
  const int32_t nEcrits = nWideCharToMultiByte(nPageCode, 0, psz, nLongueurW, p, n, nullptr, nullptr);
  p[nEcrits > 0 ? nEcrits : 0] = 0;
  Vide();
  m_psz = p;
  if (*m_psz == 0) Vide();
}

char* CTStringAnsi::pszAlloue(int32_t n) {
  const bool bNouveau = m_psz == nullptr;
  char* p = static_cast<char*>(std::realloc(m_psz, static_cast<size_t>(n < 0 ? 0 : n) + 1));
  if (p == nullptr) return m_psz;
  m_psz = p;
  if (bNouveau) *m_psz = 0;
  m_psz[n < 0 ? 0 : n] = 0;
  return m_psz;
}

int32_t CTStringAnsi::nGetLongueur() const { return nLongueur(m_psz); }

uint8_t CTStringAnsi::nGetCaractere(int32_t nPosition) const {
  if (bEstVide() || nPosition < 0 || nPosition >= nGetLongueur()) return 0;
  return static_cast<uint8_t>(m_psz[nPosition]);
}

void CTStringAnsi::Tronque(int32_t n) {
  if (m_psz == nullptr || n < 0 || nGetLongueur() < n) return;
  m_psz[n] = 0;
  if (n == 0) Vide();
}

void CTStringAnsi::FixeLongueur(int32_t n, char c) {
  if (n <= 0) {
    Vide();
    return;
  }
  const int32_t nAvant = nGetLongueur();
  pszAlloue(n);
  for (int32_t i = nAvant; i < n; ++i) m_psz[i] = c;
  m_psz[n] = 0;
}

void CTStringAnsi::Ajoute(const char* psz) { Insere(psz, -1, nGetLongueur()); }

void CTStringAnsi::AjouteCaractere(char c) {
  if (c == 0) return;
  const char sz[2] = {c, 0};
  Ajoute(sz);
}

void CTStringAnsi::Insere(const char* psz, int32_t nLongueurTexte, int32_t nPosition) {
  if (psz == nullptr || *psz == 0 || nLongueurTexte < -1) return;
  int32_t n = nLongueurTexte == -1 ? nLongueur(psz) : static_cast<int32_t>(strnlen(psz, static_cast<size_t>(nLongueurTexte)));
  if (n == 0) return;
  const int32_t nAvant = nGetLongueur();
  if (nPosition < 0) nPosition = 0;
  if (nPosition > nAvant) nPosition = nAvant;
  char* p = static_cast<char*>(std::malloc(static_cast<size_t>(nAvant + n) + 1));
  if (p == nullptr) return;
  if (nPosition > 0) std::memcpy(p, m_psz, static_cast<size_t>(nPosition));
  std::memcpy(p + nPosition, psz, static_cast<size_t>(n));
  if (nAvant > nPosition) std::memcpy(p + nPosition + n, m_psz + nPosition, static_cast<size_t>(nAvant - nPosition));
  p[nAvant + n] = 0;
  Vide();
  m_psz = p;
}

void CTStringAnsi::RemplaceCaractere(char cAncien, char cNouveau, int32_t nDebut) {
  for (int32_t i = nDebut < 0 ? 0 : nDebut; i < nGetLongueur(); ++i) {
    if (m_psz[i] == cAncien) m_psz[i] = cNouveau;
  }
}

void CTStringAnsi::RemplaceTout(const char* pszMotif, const char* pszRemplacement) {
  const int32_t nMotif = nLongueur(pszMotif);
  if (bEstVide() || nMotif == 0) return;
  const int32_t nRemplacement = nLongueur(pszRemplacement);
  int32_t nOccurrences = 0;
  for (const char* p = std::strstr(m_psz, pszMotif); p != nullptr; p = std::strstr(p + nMotif, pszMotif)) {
    ++nOccurrences;
  }
  if (nOccurrences == 0) return;
  const int32_t nNouvelle = nGetLongueur() + nOccurrences * (nRemplacement - nMotif);
  char* pNouveau = static_cast<char*>(std::malloc(static_cast<size_t>(nNouvelle) + 1));
  if (pNouveau == nullptr) return;
  char* pEcrit = pNouveau;
  const char* pLu = m_psz;
  for (const char* p = std::strstr(pLu, pszMotif); p != nullptr; p = std::strstr(pLu, pszMotif)) {
    std::memcpy(pEcrit, pLu, static_cast<size_t>(p - pLu));
    pEcrit += p - pLu;
    if (nRemplacement > 0) std::memcpy(pEcrit, pszRemplacement, static_cast<size_t>(nRemplacement));
    pEcrit += nRemplacement;
    pLu = p + nMotif;
  }
  std::strcpy(pEcrit, pLu);
  Copie(pNouveau);
  std::free(pNouveau);
}

void CTStringAnsi::Majuscules() {
  for (char* p = m_psz; p != nullptr && *p != 0; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void CTStringAnsi::Minuscules() {
  for (char* p = m_psz; p != nullptr && *p != 0; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

CTStringAnsi CTStringAnsi::Gauche(int32_t n) const {
  CTStringAnsi s;
  s.CopieN(m_psz, n);
  return s;
}

CTStringAnsi CTStringAnsi::Milieu(int32_t nPosition, int32_t n) const {
  CTStringAnsi s;
  if (!bEstVide() && nPosition >= 0 && nPosition < nGetLongueur()) s.CopieN(m_psz + nPosition, n);
  return s;
}

CTStringAnsi CTStringAnsi::Fin(int32_t nPosition) const {
  CTStringAnsi s;
  if (!bEstVide() && nPosition >= 0 && nPosition < nGetLongueur()) s.Copie(m_psz + nPosition);
  return s;
}

CTStringAnsi CTStringAnsi::PrefixeDe(const char* pszCaracteres) const {
  CTStringAnsi s;
  if (!bEstVide() && pszCaracteres != nullptr) s.CopieN(m_psz, static_cast<int32_t>(std::strspn(m_psz, pszCaracteres)));
  return s;
}

int32_t CTStringAnsi::nChercheCaractere(char c, int32_t nDebut) const {
  if (bEstVide() || nDebut < 0 || nDebut >= nGetLongueur()) return -1;
  const char* p = std::strchr(m_psz + nDebut, c);
  return p != nullptr && *p != 0 ? static_cast<int32_t>(p - m_psz) : -1;
}

int32_t CTStringAnsi::nChercheDernierCaractere(char c) const {
  if (bEstVide()) return -1;
  const char* p = std::strrchr(m_psz, c);
  return p != nullptr && *p != 0 ? static_cast<int32_t>(p - m_psz) : -1;
}

int32_t CTStringAnsi::nChercheTexte(const char* pszMotif, int32_t nDebut) const {
  if (bEstVide() || pszMotif == nullptr || nDebut < 0 || nDebut > nGetLongueur()) return -1;
  const char* p = std::strstr(m_psz + nDebut, pszMotif);
  return p != nullptr ? static_cast<int32_t>(p - m_psz) : -1;
}

int32_t CTStringAnsi::nChercheDernierTexte(const char* pszMotif) const {
  if (bEstVide() || nLongueur(pszMotif) == 0) return -1;
  int32_t nDernier = -1;
  for (const char* p = std::strstr(m_psz, pszMotif); p != nullptr; p = std::strstr(p + 1, pszMotif)) {
    nDernier = static_cast<int32_t>(p - m_psz);
  }
  return nDernier;
}

int32_t CTStringAnsi::nChercheUnDe(const char* pszCaracteres) const {
  if (bEstVide() || pszCaracteres == nullptr) return -1;
  const char* p = std::strpbrk(m_psz, pszCaracteres);
  return p != nullptr ? static_cast<int32_t>(p - m_psz) : -1;
}

bool CTStringAnsi::bEgal(const char* psz) const {
  if (bEstVide()) return psz == nullptr || *psz == 0;
  return psz != nullptr && std::strcmp(m_psz, psz) == 0;
}

bool CTStringAnsi::bEgalSansCasse(const char* psz) const {
  if (bEstVide()) return psz == nullptr || *psz == 0;
  return psz != nullptr && strcasecmp(m_psz, psz) == 0;
}

bool CTStringAnsi::bCommencePar(const char* psz) const {
  if (bEstVide()) return psz == nullptr || *psz == 0;
  return psz != nullptr && std::strncmp(m_psz, psz, std::strlen(psz)) == 0;
}

bool CTStringAnsi::bCommenceParSansCasse(const char* psz) const {
  if (bEstVide()) return psz == nullptr || *psz == 0;
  return psz != nullptr && strncasecmp(m_psz, psz, std::strlen(psz)) == 0;
}

int32_t CTStringAnsi::nFormate(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nFormateV(pszFormat, args);
  va_end(args);
  return n;
}

int32_t CTStringAnsi::nFormateV(const char* pszFormat, va_list args) {
  va_list copie;
  va_copy(copie, args);
  const int n = std::vsnprintf(nullptr, 0, pszFormat, copie);
  va_end(copie);
  if (n < 0) return 0;
  char* p = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 2));
  if (p == nullptr) return 0;
  std::vsnprintf(p, static_cast<size_t>(n) + 2, pszFormat, args);
  Vide();
  m_psz = p;
  if (n == 0) Vide();
  return n;
}
