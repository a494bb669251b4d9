#include "engine/base/io/file_probe.h"

#include <cstring>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "base/error/xerror.h"
#include "base/stream/xstream.h"
#include "base/text/utf.h"
#include "engine/base/io/binary_file.h"
#include "engine/base/io/engine_disk_file.h"
#include "base/digest/octets.h"

namespace {

constexpr uint32_t kTailleMaxEnteteTexte = 65535;
constexpr uint32_t kTailleMinEnteteTexte = 58;
constexpr uint16_t kOptionDescription = 0x200;
constexpr uint16_t kVersionOptionDescription = 31;

void OuvreSiBesoin(IXStream& clFlux, const wchar_t* pszChemin) {
  if (!clFlux.vbEstOuvert()) clFlux.vbOuvre(pszChemin, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
}

bool bExtensionFtx(const wchar_t* pszChemin) {
  if (pszChemin == nullptr) return false;
  const std::wstring_view s(pszChemin);
  const size_t nPoint = s.rfind(L'.');
  if (nPoint == std::wstring_view::npos || s.size() - nPoint != 4 || s.find_first_of(L"/\\", nPoint) != s.npos) {
    return false;
  }
  return std::towlower(s[nPoint + 1]) == L'f' && std::towlower(s[nPoint + 2]) == L't' &&
         std::towlower(s[nPoint + 3]) == L'x';
}

// A reader of the header's lines over the bytes read.
class CLecteurLignes {
 public:
  explicit CLecteurLignes(std::string_view s) : m_s(s) {}

  // The next line that is not a comment, without its end; false at the end.
  bool bLigneSuivante(std::string_view& sLigne) {
    while (m_nPosition < m_s.size()) {
      size_t nFin = m_s.find('\n', m_nPosition);
      const bool bTerminee = nFin != std::string_view::npos;
      if (!bTerminee) nFin = m_s.size();
      sLigne = m_s.substr(m_nPosition, nFin - m_nPosition);
      m_nPosition = bTerminee ? nFin + 1 : nFin;
      if (!sLigne.empty() && sLigne.back() == '\r') sLigne.remove_suffix(1);
      const size_t nTexte = sLigne.find_first_not_of(' ');
      if (nTexte != std::string_view::npos && sLigne[nTexte] == '#') continue;
      return true;
    }
    return false;
  }
  size_t nPosition() const { return m_nPosition; }
  void Positionne(size_t n) { m_nPosition = n; }
  // Whether any byte follows the line last read.
  bool bSuiteApres() const { return m_nPosition < m_s.size(); }

 private:
  std::string_view m_s;
  size_t m_nPosition = 0;
};

bool bNombre(std::string_view s, uint32_t& n) {
  if (s.empty() || s.size() > 10) return false;
  uint64_t nValeur = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    nValeur = nValeur * 10 + static_cast<uint64_t>(c - '0');
  }
  if (nValeur > UINT32_MAX) return false;
  n = static_cast<uint32_t>(nValeur);
  return true;
}

void AjouteUTF8(std::wstring& s, std::string_view sOctets) {
  const char* p = sOctets.data();
  int64_t nRestant = static_cast<int64_t>(sOctets.size());
  while (nRestant > 0) {
    const char* pAvant = p;
    s.push_back(static_cast<wchar_t>(nDecodeCaractereUTF8N(p, nRestant)));
    if (p == pAvant) break;  // a sequence cut short ends the text
  }
}

uint32_t nEchappement(char c) {
  switch (c) {
    case 't': case '\t': return 9;
    case ' ': return ' ';
    case '"': return '"';
    case '/': return '/';
    case '\\': return '\\';
    case 'a': return 7;
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 'v': return 11;
    case '_': return 0xA0;
    case 'N': return 0x85;
    case 'L': return 0x2028;
    case 'P': return 0x2029;
    default: return 0;
  }
}

// A text value: plain UTF-8 to the line's end, or quoted with escapes.
bool bTexte(std::string_view s, CTString& sSortie) {
  std::wstring w;
  if (s.empty() || s.front() != '"') {
    AjouteUTF8(w, s);
    sSortie = w.c_str();
    return true;
  }
  size_t nDebut = 1;
  for (size_t i = 1;; ++i) {
    if (i >= s.size() || s[i] == '\0') return false;  // no closing quote on the line
    if (s[i] == '"') {
      AjouteUTF8(w, s.substr(nDebut, i - nDebut));
      break;
    }
    if (s[i] != '\\') continue;
    AjouteUTF8(w, s.substr(nDebut, i - nDebut));
    if (i + 1 >= s.size()) return false;
    const uint32_t nCar = nEchappement(s[i + 1]);
    if (nCar == 0) return false;
    w.push_back(static_cast<wchar_t>(nCar));
    ++i;
    nDebut = i + 1;
  }
  sSortie = w.c_str();
  return true;
}

bool bValeurCle(std::string_view sLigne, std::string_view sCle, std::string_view& sValeur) {
  if (sLigne.substr(0, sCle.size()) != sCle) return false;
  sValeur = sLigne.substr(sCle.size());
  return true;
}

// A numeric key's value, counted only when more text follows its line.
bool bCleNumerique(CLecteurLignes& l, std::string_view sCle, uint32_t& n) {
  const size_t nAvant = l.nPosition();
  std::string_view sLigne, sValeur;
  if (!l.bLigneSuivante(sLigne) || !bValeurCle(sLigne, sCle, sValeur)) {
    l.Positionne(nAvant);
    return false;
  }
  return l.bSuiteApres() && bNombre(sValeur, n);
}

}  // namespace

int32_t nSondeEnteteFichier(uint8_t abEntete[20], IXStream& clFlux, const wchar_t* pszChemin) {
  OuvreSiBesoin(clFlux, pszChemin);
  std::memset(abEntete, 0xCD, kTailleEnteteBinaire);
  uint32_t nLus = 0;
  try {
    if (!clFlux.vbLitA(0, abEntete, kTailleEnteteBinaire, &nLus)) return kSansEnteteBinaire;
  } catch (const CXError& e) {
    if (e.nGetErreurSysteme() != 0) throw;
    return kSansEnteteBinaire;
  }
  if (nLus < kTailleEnteteBinaire || tLitOctets<uint32_t>(abEntete) != kSignatureFichierBinaire) return kSansEnteteBinaire;
  if (tLitOctets<uint32_t>(abEntete + 8) == kTypeIndex && bExtensionFtx(pszChemin != nullptr ? pszChemin
                                                                                         : clFlux.vpszGetNom())) {
    const uint32_t nType = kTypeIndexTexte;
    std::memcpy(abEntete + 8, &nType, sizeof nType);
  }
  return kEnteteBinaire;
}

bool bLitDescriptionFichier(stDESCRIPTIONFICHIER& st, IXStream& clFlux, const wchar_t* pszChemin) {
  OuvreSiBesoin(clFlux, pszChemin);
  uint8_t ab[kTailleEnteteBinaire];
  if (nSondeEnteteFichier(ab, clFlux, pszChemin) == kEnteteBinaire) {
    st.nGenre = kGenreEnteteBinaire;
    st.nType = tLitOctets<uint32_t>(ab + 8);
    st.nVersionMajeure = ab[14];
    st.nVersionMineure = tLitOctets<uint16_t>(ab + 12);
    st.nOption =
        st.nVersionMajeure >= kVersionOptionDescription && (tLitOctets<uint16_t>(ab + 16) & kOptionDescription) != 0 ? 1 : 0;
    return true;
  }
  stDESCRIPTIONTEXTE stTexte;
  if (!bLitEnteteTexte(stTexte, clFlux, pszChemin)) {
    std::memset(&st, 0, sizeof st);
    return false;
  }
  st.nGenre = kGenreEnteteTexte;
  st.nType = stTexte.nType;
  st.nVersionMineure = stTexte.nVersionMineure;
  st.nVersionMajeure = stTexte.nVersionMajeure;
  st.nOption = stTexte.nOption;
  return true;
}

bool bLitEnteteTexte(stDESCRIPTIONTEXTE& st, IXStream& clFlux, const wchar_t* pszChemin) {
  OuvreSiBesoin(clFlux, pszChemin);
  const int64_t llTaille = clFlux.vllGetTaille();
  const uint32_t nALire = llTaille <= 0 ? 0 : llTaille < kTailleMaxEnteteTexte ? static_cast<uint32_t>(llTaille)
                                                                               : kTailleMaxEnteteTexte;
  if (nALire <= kTailleMinEnteteTexte) return false;
  std::vector<char> tab(nALire);
  uint32_t nLus = 0;
  if (!clFlux.vbLitA(0, tab.data(), nALire, &nLus) || nLus <= kTailleMinEnteteTexte) return false;
  CLecteurLignes l(std::string_view(tab.data(), nLus));

  std::string_view sLigne, sValeur;
  if (!l.bLigneSuivante(sLigne) || sLigne != "info :") return false;
  if (!l.bLigneSuivante(sLigne) || !bValeurCle(sLigne, " name : ", sValeur) || !bTexte(sValeur, st.sNom)) {
    return false;
  }
  uint32_t nMajeure, nMineure;
  if (!bCleNumerique(l, " major_version : ", nMajeure) || nMajeure > UINT8_MAX) return false;
  if (!bCleNumerique(l, " minor_version : ", nMineure) || nMineure > UINT16_MAX) return false;
  if (!bCleNumerique(l, " type : ", st.nType)) return false;
  if (!l.bLigneSuivante(sLigne) || !bValeurCle(sLigne, " description : ", sValeur) ||
      !bTexte(sValeur, st.sDescription)) {
    return false;
  }
  st.nVersionMajeure = static_cast<uint8_t>(nMajeure);
  st.nVersionMineure = static_cast<uint16_t>(nMineure);
  st.nSousType = 0;
  if (!bCleNumerique(l, " subtype : ", st.nSousType)) st.nSousType = 0;
  uint32_t nOptions = 0;
  if (!bCleNumerique(l, " options : ", nOptions)) nOptions = 0;
  st.nOption = (nOptions & kOptionDescription) != 0 ? 1 : 0;
  return true;
}

uint32_t nGetTypeFichier(const wchar_t* pszChemin) {
  moteur::CDiskFile* pclFichier = new moteur::CDiskFile;
  pclFichier->nAddRef();
  stDESCRIPTIONFICHIER st{};
  try {
    if (!bLitDescriptionFichier(st, *pclFichier, pszChemin)) st.nType = 0;
  } catch (...) {
    pclFichier->vnRelease();
    throw;
  }
  pclFichier->vnRelease();
  return st.nType;
}
