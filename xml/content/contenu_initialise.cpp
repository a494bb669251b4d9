#include "xml/content/contenu_initialise.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fstream>

#include "base/component/component_definition.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/component/xml_stubs.h"
#include "xml/content/adresse_http.h"
#include "xml/dom/texte_xml.h"

namespace {

constexpr uint16_t kTypeTexteLarge = 16;
constexpr uint16_t kTypeTexte8 = 19;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint32_t kErreurGenreSource = 40022;

bool bCommencePar(const std::wstring& s, const wchar_t* pszPrefixe) {
  const size_t n = std::wcslen(pszPrefixe);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(s[i]))) != pszPrefixe[i]) return false;
  }
  return true;
}

bool bEstFichier(const std::wstring& s) {
  if (s.empty() || s.size() >= kLongueurCheminMax) return false;
  std::wstring sChemin = s;
  for (auto& c : sChemin) {
    if (c == L'\\') c = L'/';
  }
  struct stat st {};
  return stat(sVersUTF8(sChemin).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The source's data, as the value holds it.
bool bDonnees(const CAny& clValeur, const void*& pDonnees, size_t& nTaille) {
  CAny_Intern& clNoyau = const_cast<CAny&>(clValeur).Noyau();
  pDonnees = nullptr;
  nTaille = 0;
  return clNoyau.vnGetAdresseDonnee(pDonnees) <= 99 && clNoyau.vnGetTailleDonneeSansZero(nTaille) <= 99;
}

}  // namespace

std::wstring sTexteSource(const CAny& clSource) {
  if (clSource.nGetCode() == kTypeBinaire) {
    const void* p = nullptr;
    size_t n = 0;
    if (!bDonnees(clSource, p, n) || p == nullptr) return {};
    std::wstring s(n / sizeof(wchar_t), L'\0');
    std::memcpy(s.data(), p, s.size() * sizeof(wchar_t));
    return s;
  }
  return sTexteValeur(&clSource);
}

CContenuInitialise::CContenuInitialise() : m_clErreur(&gstInfoModule) {}

int32_t CContenuInitialise::nGetTypeSource(const CAny& clSource, int32_t nGenre) {
  if (nGenre == kSourceValeur || nGenre == kSourceFichier || nGenre == kSourceURL) return nGenre;
  if (nGenre != kSourceAuto) {
    m_clErreur.nSetErreur(&gstInfoModule, kErreurGenreSource, std::to_wstring(nGenre).c_str());
    return -1;
  }
  const std::wstring s = sTexteSource(clSource);
  if (bCommencePar(s, L"http://") || bCommencePar(s, L"https://")) return kSourceURL;
  return bEstFichier(s) ? kSourceFichier : kSourceValeur;
}

std::wstring CContenuInitialise::sGetNomSource(const CAny& clSource, int32_t nGenre) {
  const int32_t n = nGetTypeSource(clSource, nGenre);
  return n == kSourceFichier || n == kSourceURL ? sTexteSource(clSource) : std::wstring();
}

bool CContenuInitialise::bLitFichierDisque(const std::wstring& sChemin, CAny& clSortie) {
  std::wstring sNormal = sChemin;
  for (auto& c : sNormal) {
    if (c == L'\\') c = L'/';
  }
  std::ifstream f(sVersUTF8(sNormal), std::ios::binary | std::ios::ate);
  if (!f) {
    m_clErreur.Efface();
    m_clErreur.SetInfoModule(&gstInfoModule, true);
    m_clErreur.SetErreurSysteme(errno != 0 ? errno : ENOENT);
    m_clErreur.AjouteDetail(sChemin.c_str());
    m_clErreur.SetNiveau(2);
    return false;
  }
  const std::streamoff nTaille = f.tellg();
  std::string sOctets;
  try {
    sOctets.resize(static_cast<size_t>(nTaille));
  } catch (const std::bad_alloc&) {
    m_clErreur.SetErreurMemoire(&gstInfoModule);
    m_clErreur.SetNiveau(2);
    return false;
  }
  f.seekg(0);
  if (nTaille > 0 && !f.read(sOctets.data(), nTaille)) {
    m_clErreur.Efface();
    m_clErreur.SetInfoModule(&gstInfoModule, true);
    m_clErreur.SetErreurSysteme(EIO);
    m_clErreur.AjouteDetail(sChemin.c_str());
    m_clErreur.SetNiveau(2);
    return false;
  }
  clSortie.ChangeType(kTypeBinaire);
  clSortie.Noyau().vSetDonneeTaille(sOctets.data(), sOctets.size());
  return !m_clErreur.bEstErreur();
}

bool CContenuInitialise::bLitContenuSansProjet(const CAny& clSource, int32_t nGenre, CAny& clSortie) {
  switch (nGetTypeSource(clSource, nGenre)) {
    case kSourceValeur: {
      // The value is the content: bytes stay bytes, wide text stays wide
      // text, anything else becomes 8-bit text.
      const uint8_t nCode = clSource.nGetCode();
      const uint16_t nType = nCode == kTypeBinaire ? kTypeBinaire : nCode == kTypeTexteLarge ? kTypeTexteLarge : kTypeTexte8;
      CAny clCopie(clSource);
      if (nType == kTypeTexte8 && nCode != kTypeTexte8) {
        const std::string s = sVersUTF8(sTexteValeur(&clSource));
        clSortie.ChangeType(kTypeTexte8);
        clSortie.Noyau().vSetDonneeTaille(s.data(), s.size());
      } else {
        clSortie = clCopie;
      }
      clSortie.Noyau().SetType(static_cast<uint16_t>(clSortie.nGetType() & ~(kTypeNull | kTypeNullParDefaut)));
      return true;
    }
    case kSourceFichier: return bLitFichierDisque(sTexteSource(clSource), clSortie);
    case kSourceURL: {
      std::string sOctets;
      if (!bLitAdresseHTTP(sTexteSource(clSource), STLectureHTTP{}, sOctets, m_clErreur)) return false;
      clSortie.ChangeType(kTypeBinaire);
      clSortie.Noyau().vSetDonneeTaille(sOctets.data(), sOctets.size());
      return true;
    }
    default: return false;
  }
}
