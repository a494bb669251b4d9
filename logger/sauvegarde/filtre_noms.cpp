#include "logger/sauvegarde/filtre_noms.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "archive/zip/pages_code.h"
#include "base/string/text_helpers.h"

namespace {

// Paths are tested on this many characters.
constexpr size_t kLongueurChemin = 260;

void Remplace(std::wstring& s, wchar_t a, wchar_t b) { std::replace(s.begin(), s.end(), a, b); }

}  // namespace

std::wstring CFiltreNoms::sCle(const std::wstring& s) {
  std::wstring sCle(s.size(), L'\0');
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, sCle.data(), static_cast<int32_t>(sCle.size()),
                                            s.data(), static_cast<int32_t>(s.size()));
  sCle.resize(static_cast<size_t>(std::max(n, 0)));
  return sCle;
}

bool CFiltreNoms::bDefinitListe(const wchar_t* pszListe) {
  m_bTout = false;
  m_nomsInclus.clear();
  m_repertoiresExclus.clear();
  m_cheminsInclus.clear();
  m_fichiersExclus.clear();
  return bAnalyseListe(pszListe);
}

bool CFiltreNoms::bAnalyseListe(const wchar_t* pszListe) {
  if (pszListe == nullptr || *pszListe == 0) return false;
  if (std::wcscmp(pszListe, L"*") == 0) {
    m_bTout = true;
    m_nomsInclus.clear();
    m_repertoiresExclus.clear();
    m_cheminsInclus.clear();
    m_fichiersExclus.clear();
    return true;
  }
  const std::wstring sListe = pszListe;
  for (size_t i = 0; i <= sListe.size();) {
    size_t j = sListe.find(L';', i);
    if (j == std::wstring::npos) j = sListe.size();
    std::wstring s = sListe.substr(i, j - i);
    Remplace(s, L'/', L'\\');
    // "Data\*" stands for "Data".
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, L"\\*") == 0) s.resize(s.size() - 2);
    if (!s.empty() && s.back() == L'\\') s.pop_back();
    AjouteElement(s);
    i = j + 1;
  }
  return m_bTout;
}

void CFiltreNoms::AjouteElement(const std::wstring& sElement) {
  if (sElement.find(L'\\') == std::wstring::npos) {
    // Exclusions are only recognised on paths: "-Orders" is a name.
    m_nomsInclus.insert(sCle(sElement));
  } else if (sElement[0] != L'-') {
    m_cheminsInclus.insert(sCle(sElement));
  } else {
    const std::wstring sExclu = sElement.substr(1);
    const bool bFichier = sExclu.find(L".fic") != std::wstring::npos || sExclu.find(L".FIC") != std::wstring::npos;
    (bFichier ? m_fichiersExclus : m_repertoiresExclus).insert(sCle(sExclu));
  }
}

bool CFiltreNoms::bEstNomInclus(const wchar_t* pszNom) const {
  std::shared_lock verrou(m_verrou);
  return m_bTout || bContient(m_nomsInclus, pszNom != nullptr ? pszNom : L"");
}

bool CFiltreNoms::bEstInclus(const wchar_t* pszChemin) const {
  std::shared_lock verrou(m_verrou);
  if (m_bTout) return true;
  const std::wstring sTexte = pszChemin != nullptr ? pszChemin : L"";
  const size_t nSeparateur = sTexte.find_first_of(L"\\/");
  const bool bChemin = nSeparateur != std::wstring::npos;
  if (!m_nomsInclus.empty() && !bChemin) return bContient(m_nomsInclus, sTexte);
  if (m_nomsInclus.empty() && (m_cheminsInclus.empty() || !bChemin)) return false;
  std::wstring sChemin = sTexte.substr(0, kLongueurChemin);
  Remplace(sChemin, L'/', L'\\');
  if (bContient(m_cheminsInclus, sChemin)) return true;
  if (bContient(m_fichiersExclus, sChemin)) return false;
  if (bParentExcluSansVerrou(sChemin)) return false;
  return bContient(m_nomsInclus, sChemin.substr(0, std::min(nSeparateur, sChemin.size())));
}

bool CFiltreNoms::bParentExclu(const wchar_t* pszChemin) const {
  std::shared_lock verrou(m_verrou);
  return bParentExcluSansVerrou(pszChemin != nullptr ? pszChemin : L"");
}

bool CFiltreNoms::bParentExcluSansVerrou(const std::wstring& sChemin) const {
  if (m_repertoiresExclus.empty()) return false;
  std::wstring s = sChemin;
  for (size_t n = s.rfind(L'\\'); n != std::wstring::npos && n > 0; n = s.rfind(L'\\')) {
    s.resize(n);
    if (bContient(m_repertoiresExclus, s)) return true;
  }
  return false;
}

bool CFiltreNoms::bEstInclusA(const char* pszChemin) const {
  return bEstInclus(sDepuisUtf8(pszChemin, pszChemin != nullptr ? std::strlen(pszChemin) : 0).c_str());
}

bool CFiltreNoms::bEstNomInclusA(const char* pszNom) const {
  return bEstNomInclus(sDepuisUtf8(pszNom, pszNom != nullptr ? std::strlen(pszNom) : 0).c_str());
}
