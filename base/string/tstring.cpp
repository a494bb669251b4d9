#include "base/string/tstring.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/string/text_helpers.h"
#include "base/format/wide_format.h"
#include "base/text/code_page.h"
#include "base/text/number_text.h"

namespace {

size_t nLong(const wchar_t* psz) { return psz != nullptr ? std::wcslen(psz) : 0; }

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

constexpr uint32_t kCompareSansCasseNiAccent = 3;

}  // namespace

CTString::CTString(const wchar_t* psz) { Affecte(psz, nLong(psz)); }

CTString::CTString(const wchar_t* psz, int32_t n) { CopieN(psz, n); }

CTString::CTString(const CTString& s) { Affecte(s.m_psz, nLong(s.m_psz)); }

CTString::CTString(const wchar_t* psz1, const wchar_t* psz2, const wchar_t* psz3) { CopieConcatene(psz1, psz2, psz3); }

CTString::~CTString() { std::free(m_psz); }

CTString& CTString::operator=(const wchar_t* psz) {
  Copie(psz);
  return *this;
}

CTString& CTString::operator=(const CTString& s) {
  if (&s != this) Copie(s.m_psz);
  return *this;
}

CTString& CTString::operator=(CTString&& s) noexcept {
  if (&s != this) {
    std::free(m_psz);
    m_psz = s.m_psz;
    s.m_psz = nullptr;
  }
  return *this;
}

CTString& CTString::operator=(wchar_t c) {
  Affecte(&c, c != 0 ? 1 : 0);
  return *this;
}

CTString& CTString::operator+=(const wchar_t* psz) {
  AjouteN(psz, -1);
  return *this;
}

CTString& CTString::operator+=(wchar_t c) {
  AjouteCaractere(c);
  return *this;
}

void CTString::Affecte(const wchar_t* psz, size_t n) {
  if (n == 0 || psz == nullptr) {
    Vide();
    return;
  }
  if (psz == m_psz && n == nLong(m_psz)) return;
  auto* p = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  std::memcpy(p, psz, n * sizeof(wchar_t));
  p[n] = 0;
  std::free(m_psz);
  m_psz = p;
}

void CTString::Copie(const wchar_t* psz) {
  const size_t n = nLong(psz);
  if (n == 0) {
    Vide();
    return;
  }
  if (psz == m_psz) return;
  if (m_psz != nullptr && std::wcslen(m_psz) == n) {
    std::memmove(m_psz, psz, n * sizeof(wchar_t));  // same length: the block stays
    return;
  }
  Affecte(psz, n);
}

void CTString::CopieConcatene(const wchar_t* psz1, const wchar_t* psz2, const wchar_t* psz3, const wchar_t* psz4) {
  const wchar_t* apsz[4] = {psz1, psz2, psz3, psz4};
  size_t an[4];
  size_t nTotal = 0;
  for (int i = 0; i < 4; ++i) nTotal += an[i] = nLong(apsz[i]);
  if (nTotal == 0) {
    Vide();
    return;
  }
  // Built aside: a source may be this string's own text.
  auto* p = static_cast<wchar_t*>(std::malloc((nTotal + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  size_t nPos = 0;
  for (int i = 0; i < 4; ++i) {
    if (an[i] != 0) std::memcpy(p + nPos, apsz[i], an[i] * sizeof(wchar_t));
    nPos += an[i];
  }
  p[nTotal] = 0;
  std::free(m_psz);
  m_psz = p;
}

void CTString::CopieN(const wchar_t* psz, int32_t n) {
  if (psz == nullptr || n <= 0) {
    Vide();
    return;
  }
  Affecte(psz, ::wcsnlen(psz, static_cast<size_t>(n)));
}

void CTString::CopieDepuisA(const char* pOctets, int32_t n, int32_t nPageCode) {
  if (pOctets == nullptr || n == 0) {
    Vide();
    return;
  }
  if (n < 0) n = static_cast<int32_t>(std::strlen(pOctets));
  const int32_t nCaracteres = nMultiByteToWideChar(nPageCode, 0, pOctets, n, nullptr, 0);
  if (nCaracteres <= 0) {
    Vide();
    return;
  }
  auto* p = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nCaracteres) + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  const int32_t nEcrits = nMultiByteToWideChar(nPageCode, 0, pOctets, n, p, nCaracteres);
  p[nEcrits] = 0;
  std::free(m_psz);
  m_psz = p;
  if (nEcrits == 0) Vide();
}

void CTString::Vide() {
  std::free(m_psz);
  m_psz = nullptr;
}

int32_t CTString::nLongueur() const { return static_cast<int32_t>(nLong(m_psz)); }

wchar_t* CTString::pszAlloue(int32_t n) {
  if (n < 0) return nullptr;
  const bool bNeuf = m_psz == nullptr;
  auto* p = static_cast<wchar_t*>(std::realloc(m_psz, (static_cast<size_t>(n) + 1) * sizeof(wchar_t)));
  if (p == nullptr) return nullptr;
  if (bNeuf) p[0] = 0;
  p[n] = 0;
  m_psz = p;
  return p;
}

void CTString::AjouteN(const wchar_t* psz, int32_t n) {
  if (psz == nullptr) return;
  const size_t nAjout = n < 0 ? std::wcslen(psz) : ::wcsnlen(psz, static_cast<size_t>(n));
  if (nAjout == 0) return;
  const size_t nAvant = nLong(m_psz);
  // The text to append may lie in the block that is about to move.
  const bool bInterne = m_psz != nullptr && psz >= m_psz && psz <= m_psz + nAvant;
  const size_t nDecalage = bInterne ? static_cast<size_t>(psz - m_psz) : 0;
  auto* p = static_cast<wchar_t*>(std::realloc(m_psz, (nAvant + nAjout + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  m_psz = p;
  std::memmove(p + nAvant, bInterne ? p + nDecalage : psz, nAjout * sizeof(wchar_t));
  p[nAvant + nAjout] = 0;
}

void CTString::AjouteCaractere(wchar_t c) {
  if (c == 0) {
    if (nLong(m_psz) == 0) Vide();
    return;
  }
  AjouteN(&c, 1);
}

void CTString::Insere(const wchar_t* psz, int32_t n, int32_t nPosition) {
  if (psz == nullptr) return;
  const size_t nAjout = n < 0 ? std::wcslen(psz) : ::wcsnlen(psz, static_cast<size_t>(n));
  const size_t nAvant = nLong(m_psz);
  if (nPosition < 0) nPosition = 0;
  if (static_cast<size_t>(nPosition) >= nAvant) {
    AjouteN(psz, static_cast<int32_t>(nAjout));
    return;
  }
  if (nAjout == 0) return;
  auto* p = static_cast<wchar_t*>(std::malloc((nAvant + nAjout + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  const auto nPos = static_cast<size_t>(nPosition);
  std::memcpy(p, m_psz, nPos * sizeof(wchar_t));
  std::memcpy(p + nPos, psz, nAjout * sizeof(wchar_t));
  std::memcpy(p + nPos + nAjout, m_psz + nPos, (nAvant - nPos + 1) * sizeof(wchar_t));
  std::free(m_psz);
  m_psz = p;
}

void CTString::Supprime(int32_t nPosition, int32_t n) {
  const int32_t nAvant = nLongueur();
  if (nPosition < 0 || n <= 0 || nPosition >= nAvant) return;
  if (n >= nAvant - nPosition) {
    if (nPosition == 0) {
      Vide();
    } else {
      m_psz[nPosition] = 0;
    }
    return;
  }
  std::memmove(m_psz + nPosition, m_psz + nPosition + n,
               static_cast<size_t>(nAvant - nPosition - n + 1) * sizeof(wchar_t));
}

void CTString::Tronque(int32_t n) {
  if (m_psz != nullptr && n >= 0 && n <= nLongueur()) m_psz[n] = 0;
}

void CTString::SupprimeEspacesFin() {
  int32_t n = nLongueur();
  while (n > 0 && m_psz[n - 1] == L' ') --n;
  if (n == 0) {
    Vide();
  } else {
    m_psz[n] = 0;
  }
}

void CTString::ElagueCaractere(wchar_t c) {
  if (m_psz == nullptr) return;
  SupprimeCaractereAuxBouts(m_psz, c);
  if (m_psz[0] == 0) Vide();
}

void CTString::FixeLongueur(int32_t n, wchar_t cRemplissage) {
  if (n <= 0) {
    Vide();
    return;
  }
  const int32_t nAvant = nLongueur();
  wchar_t* p = pszAlloue(n);
  if (p == nullptr) return;
  for (int32_t i = nAvant; i < n; ++i) p[i] = cRemplissage;
  p[n] = 0;
}

CTString CTString::Gauche(int32_t n) const {
  const int32_t nLongueurTexte = nLongueur();
  return CTString(m_psz, n < nLongueurTexte ? n : nLongueurTexte);
}

CTString CTString::Milieu(int32_t nDebut) const { return Milieu(nDebut, INT32_MAX); }

CTString CTString::Milieu(int32_t nDebut, int32_t n) const {
  const int32_t nLongueurTexte = nLongueur();
  if (nDebut < 0 || nDebut >= nLongueurTexte || n <= 0) return CTString();
  return CTString(m_psz + nDebut, std::min(n, nLongueurTexte - nDebut));
}

void CTString::SupprimeEspaces() {
  if (m_psz == nullptr) return;
  size_t nFin = std::wcslen(m_psz);
  while (nFin > 0 && std::iswspace(static_cast<wint_t>(m_psz[nFin - 1]))) --nFin;
  m_psz[nFin] = 0;
  size_t nDebut = 0;
  while (m_psz[nDebut] != 0 && std::iswspace(static_cast<wint_t>(m_psz[nDebut]))) ++nDebut;
  if (nDebut > 0) std::wmemmove(m_psz, m_psz + nDebut, std::wcslen(m_psz + nDebut) + 1);
}

void CTString::ConvertitSansCasse() {
  const int32_t n = nLongueur();
  if (n > 0) nConvertitChaineLocaleW(kMapSansCasse, m_psz, n, m_psz, n);
}

CTString CTString::Droite(int32_t n) const {
  const int32_t nLongueurTexte = nLongueur();
  if (n <= 0) return CTString();
  if (n > nLongueurTexte) n = nLongueurTexte;
  return CTString(m_psz + nLongueurTexte - n, n);
}

int32_t CTString::nChercheCaractere(wchar_t c, int32_t nDebut) const {
  if (m_psz == nullptr || nDebut < 0 || nDebut >= nLongueur() || c == 0) return -1;
  const wchar_t* p = std::wcschr(m_psz + nDebut, c);
  return p != nullptr ? static_cast<int32_t>(p - m_psz) : -1;
}

int32_t CTString::nChercheDernierCaractere(wchar_t c) const {
  if (m_psz == nullptr || c == 0) return -1;
  const wchar_t* p = std::wcsrchr(m_psz, c);
  return p != nullptr ? static_cast<int32_t>(p - m_psz) : -1;
}

int32_t CTString::nCherche(const wchar_t* psz, int32_t nDebut, bool bSansCasse) const {
  const int32_t nTexte = nLongueur();
  const auto nMotif = static_cast<int32_t>(nLong(psz));
  if (nTexte == 0 || nMotif == 0 || nDebut < 0 || nDebut + nMotif > nTexte) return -1;
  if (!bSansCasse) {
    const wchar_t* p = std::wcsstr(m_psz + nDebut, psz);
    return p != nullptr ? static_cast<int32_t>(p - m_psz) : -1;
  }
  for (int32_t i = nDebut; i + nMotif <= nTexte; ++i) {
    if (bEgalSansCasse(m_psz + i, psz, static_cast<size_t>(nMotif))) return i;
  }
  return -1;
}

int32_t CTString::nChercheTexte(const wchar_t* psz, int32_t nDebut) const { return nCherche(psz, nDebut, false); }

int32_t CTString::nChercheTexteSansCasse(const wchar_t* psz, int32_t nDebut) const {
  return nCherche(psz, nDebut, true);
}

void CTString::Remplace(const wchar_t* pszMotif, const wchar_t* pszRemplacement, bool bSansCasse, int32_t nDebut) {
  const size_t nMotif = nLong(pszMotif);
  const size_t nRemplacement = nLong(pszRemplacement);
  const int32_t nTexte = nLongueur();
  if (nMotif == 0 || nTexte == 0 || nDebut < 0 || nDebut >= nTexte) return;
  // Count first, then build the result in one block of the exact size.
  size_t nOccurrences = 0;
  for (int32_t i = nCherche(pszMotif, nDebut, bSansCasse); i >= 0;
       i = nCherche(pszMotif, i + static_cast<int32_t>(nMotif), bSansCasse)) {
    ++nOccurrences;
  }
  if (nOccurrences == 0) return;
  const size_t nNouveau = static_cast<size_t>(nTexte) + nOccurrences * nRemplacement - nOccurrences * nMotif;
  if (nNouveau == 0) {
    Vide();
    return;
  }
  auto* p = static_cast<wchar_t*>(std::malloc((nNouveau + 1) * sizeof(wchar_t)));
  if (p == nullptr) return;
  size_t nEcrits = 0;
  int32_t nLu = 0;
  for (int32_t i = nCherche(pszMotif, nDebut, bSansCasse); i >= 0;
       i = nCherche(pszMotif, i + static_cast<int32_t>(nMotif), bSansCasse)) {
    std::memcpy(p + nEcrits, m_psz + nLu, static_cast<size_t>(i - nLu) * sizeof(wchar_t));
    nEcrits += static_cast<size_t>(i - nLu);
    if (nRemplacement != 0) std::memcpy(p + nEcrits, pszRemplacement, nRemplacement * sizeof(wchar_t));
    nEcrits += nRemplacement;
    nLu = i + static_cast<int32_t>(nMotif);
  }
  std::memcpy(p + nEcrits, m_psz + nLu, static_cast<size_t>(nTexte - nLu + 1) * sizeof(wchar_t));
  std::free(m_psz);
  m_psz = p;
}

void CTString::RemplaceCaractere(wchar_t cDe, wchar_t cVers, int32_t nDebut) {
  const int32_t n = nLongueur();
  if (cDe == 0 || nDebut < 0) return;
  for (int32_t i = nDebut; i < n; ++i) {
    if (m_psz[i] == cDe) m_psz[i] = cVers;
  }
  if (cVers == 0 && nLongueur() == 0) Vide();
}

int32_t CTString::nCompteOccurrences(const wchar_t* psz) const {
  const auto nMotif = static_cast<int32_t>(nLong(psz));
  int32_t n = 0;
  for (int32_t i = nCherche(psz, 0, false); i >= 0; i = nCherche(psz, i + nMotif, false)) ++n;
  return n;
}

bool CTString::bExtraitChaine(int32_t n, const wchar_t* pszSeparateur, CTString& sPartie) const {
  const auto nSeparateur = static_cast<int32_t>(nLong(pszSeparateur));
  if (n < 0 || nSeparateur == 0) return false;
  int32_t nDebut = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t nSuivant = nCherche(pszSeparateur, nDebut, false);
    if (nSuivant < 0) return false;
    nDebut = nSuivant + nSeparateur;
  }
  const int32_t nFin = nCherche(pszSeparateur, nDebut, false);
  const int32_t nLongueurPartie = (nFin >= 0 ? nFin : nLongueur()) - nDebut;
  if (&sPartie == this) {
    CTString sCopie(pszGet() + nDebut, nLongueurPartie);
    sPartie = static_cast<CTString&&>(sCopie);
  } else {
    sPartie.CopieN(pszGet() + nDebut, nLongueurPartie);
  }
  return true;
}

bool CTString::bExtraitChaine(int32_t n, wchar_t cSeparateur, CTString& sPartie) const {
  const wchar_t szSeparateur[2] = {cSeparateur, 0};
  return bExtraitChaine(n, szSeparateur, sPartie);
}

bool CTString::bEgal(const wchar_t* psz) const { return std::wcscmp(pszGet(), psz != nullptr ? psz : L"") == 0; }

bool CTString::bEgalSansCasseNiAccent(const wchar_t* psz) const {
  return nCompareChainesLocale(pszGet(), psz, kCompareSansCasseNiAccent) == 0;
}

bool CTString::bCommenceParSansCasseNiAccent(const wchar_t* psz) const {
  const size_t nTexte = nLong(psz);
  if (nTexte == 0) return true;
  const size_t nPartie = std::min(nTexte, nLong(m_psz));
  if (nPartie == 0) return false;
  const CTString sPartie(m_psz, static_cast<int32_t>(nPartie));
  return nCompareChainesLocaleSansCasse(psz, sPartie.pszGet(), 2) == 0;
}

bool CTString::bCommencePar(const wchar_t* psz) const {
  const size_t n = nLong(psz);
  return n <= nLong(m_psz) && (n == 0 || std::wmemcmp(m_psz, psz, n) == 0);
}

bool CTString::bFinitPar(const wchar_t* psz) const {
  const size_t n = nLong(psz);
  const size_t nTexte = nLong(m_psz);
  return n <= nTexte && (n == 0 || std::wmemcmp(m_psz + nTexte - n, psz, n) == 0);
}

bool CTString::bFinitParSansCasseNiAccent(const wchar_t* psz) const {
  const size_t n = nLong(psz);
  const size_t nTexte = nLong(m_psz);
  return n <= nTexte && nCompareChainesLocale(pszGet() + nTexte - n, psz, kCompareSansCasseNiAccent) == 0;
}

int32_t CTString::nFormate(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int32_t n = nFormateV(pszFormat, args);
  va_end(args);
  return n;
}

int32_t CTString::nFormateV(const wchar_t* pszFormat, va_list args) {
  int64_t nCapacite = static_cast<int64_t>(nCalculeTailleFormatW(pszFormat, args)) + 2;
  for (;;) {
    if (nCapacite > 0x7FFFFFFF) return -1;
    wchar_t* p = pszAlloue(static_cast<int32_t>(nCapacite - 1));
    if (p == nullptr) return -1;
    va_list argsCopie;
    va_copy(argsCopie, args);
    int32_t n = nFormateTexteV(p, static_cast<size_t>(nCapacite), pszFormat, argsCopie);
    if (n < 0 && errno == ERANGE) n = static_cast<int32_t>(nCapacite);  // short estimate: grow
    va_end(argsCopie);
    if (n < 0) {
      Vide();
      return -1;
    }
    if (n < nCapacite) {
      if (n == 0) Vide();
      return n;
    }
    // The estimate was short: grow by doubling, to the size now known.
    nCapacite = std::max<int64_t>(nCapacite * 2, static_cast<int64_t>(n) + 1);
  }
}

void CTString::AjouteFormate(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  CTString sFormate;
  if (sFormate.nFormateV(pszFormat, args) > 0) AjouteN(sFormate.m_psz, -1);
  va_end(args);
}

void CTString::SetEntier(int32_t n) {
  wchar_t sz[16];
  Copie(pszItoW(n, sz, 10));
}
