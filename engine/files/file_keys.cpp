#include "engine/files/file_keys.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "base/crypt/crypt_home_made.h"
#include "base/digest/sha.h"
#include "base/text/cp1252.h"
#include "engine/base/text/engine_text_helpers.h"

namespace {

// A heap copy of a secret, zeroed when it goes.
template <typename T>
class CCopieSecrete {
 public:
  explicit CCopieSecrete(size_t n) : m_tab(n + 1, T{}) {}
  ~CCopieSecrete() { EffaceSecret(m_tab.data(), m_tab.size() * sizeof(T)); }
  CCopieSecrete(const CCopieSecrete&) = delete;
  CCopieSecrete& operator=(const CCopieSecrete&) = delete;
  T* p() { return m_tab.data(); }

 private:
  std::vector<T> m_tab;
};

bool bTableDEFFIC(const wchar_t* pszNomTable) {
  if (pszNomTable == nullptr) return false;
  static constexpr wchar_t kNom[] = L"DEFFIC";
  size_t i = 0;
  for (; pszNomTable[i] != 0 && kNom[i] != 0; ++i)
    if (std::towupper(static_cast<wint_t>(pszNomTable[i])) != static_cast<wint_t>(kNom[i])) return false;
  return pszNomTable[i] == 0 && kNom[i] == 0;
}

void Empreinte(uint8_t abCle[32], const void* pOctets, size_t n, int32_t nCryptage) {
  CSHA sha(nCryptage == 4 ? CSHA::kSHA1 : CSHA::kSHA256);
  sha.vAjouteDonnees(pOctets, static_cast<uint32_t>(n));
  uint8_t ab[32] = {};
  sha.vFinalise(ab);
  const size_t nGarde = nCryptage == 4 ? 16 : nCryptage == 5 ? 24 : 32;
  std::memcpy(abCle, ab, nGarde);
  EffaceSecret(ab, sizeof ab);
}

void Calcule(uint8_t abCle[32], uint8_t* pOctets, size_t n, int32_t nCryptage) {
  if (nCryptage >= 4 && nCryptage <= 6) {
    Empreinte(abCle, pOctets, n, nCryptage);
    return;
  }
  CCryptHomeMade().vInitialiseCle(abCle, pOctets, n);
}

}  // namespace

void EffaceSecret(void* p, size_t n) {
  auto* v = static_cast<volatile uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) v[i] = 0;
}

void CalculeCleMotDePasseA(const wchar_t* pszNomTable, uint8_t abCle[32], const char* pszTexte, int32_t nCryptage) {
  std::memset(abCle, 0, 32);
  if (pszTexte == nullptr || pszTexte[0] == 0) return;
  const size_t n = std::strlen(pszTexte);
  CCopieSecrete<char> copie(n);
  std::memcpy(copie.p(), pszTexte, n);
  if ((nCryptage < 4 || nCryptage > 6) && !bTableDEFFIC(pszNomTable)) ConvertitSansCasseA(copie.p());
  Calcule(abCle, reinterpret_cast<uint8_t*>(copie.p()), n, nCryptage);
}

void CalculeCleMotDePasseW(const wchar_t* pszNomTable, uint8_t abCle[32], const wchar_t* pszTexte,
                           int32_t nCryptage, eUnitesMotDePasse eUnites) {
  std::memset(abCle, 0, 32);
  if (pszTexte == nullptr || pszTexte[0] == 0) return;
  const size_t n = std::wcslen(pszTexte);
  CCopieSecrete<wchar_t> copie(n);
  std::wmemcpy(copie.p(), pszTexte, n);
  if ((nCryptage < 4 || nCryptage > 6) && !bTableDEFFIC(pszNomTable)) ConvertitSansCasseW(copie.p());
  // UTF-16 little-endian units.
  CCopieSecrete<uint8_t> unites(4 * n);
  size_t nUnites = 0;
  const auto Unite = [&](uint32_t u) {
    unites.p()[2 * nUnites] = static_cast<uint8_t>(u);
    unites.p()[2 * nUnites + 1] = static_cast<uint8_t>(u >> 8);
    ++nUnites;
  };
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<uint32_t>(copie.p()[i]);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // The old form had room for as many units as characters.
      if (eUnites == eUnitesMotDePasse::SaufDerniere && nUnites + 2 > n) break;
      Unite(0xD800 + ((c - 0x10000) >> 10));
      Unite(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      if (eUnites == eUnitesMotDePasse::SaufDerniere && nUnites + 1 > n) break;
      Unite(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  if (eUnites == eUnitesMotDePasse::SaufDerniere) nUnites = nUnites > 0 ? nUnites - 1 : 0;
  Calcule(abCle, unites.p(), 2 * nUnites, nCryptage);
}

bool CalculeCleFichier(const wchar_t* pszNomTable, uint8_t abCle[32], const wchar_t* pszMotDePasse,
                       int32_t nCryptage, bool bMinuscules, eUnitesMotDePasse eUnites) {
  std::memset(abCle, 0, 32);
  if (pszMotDePasse == nullptr || pszMotDePasse[0] == 0) return false;
  const size_t n = std::wcslen(pszMotDePasse);
  CCopieSecrete<wchar_t> texte(n);
  std::wmemcpy(texte.p(), pszMotDePasse, n);
  if (bMinuscules) ConvertitMinusculesW(texte.p());
  CCopieSecrete<char> octets(n);
  bool b1252 = true;
  for (size_t i = 0; i < n && b1252; ++i) {
    uint8_t o = 0;
    b1252 = bCaractereVersCP1252(texte.p()[i], &o) && o != 0 && cCP1252VersUnicode(o) == texte.p()[i];
    octets.p()[i] = static_cast<char>(o);
  }
  if (b1252) {
    CalculeCleMotDePasseA(pszNomTable, abCle, octets.p(), nCryptage);
    return false;
  }
  CalculeCleMotDePasseW(pszNomTable, abCle, texte.p(), nCryptage, eUnites);
  return true;
}
