#include "richtext/lecteur_rtf.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "richtext/conversion_texte.h"

namespace {

bool bLettre(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool bChiffre(uint8_t c) { return c >= '0' && c <= '9'; }
bool bHexa(uint8_t c) { return bChiffre(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int32_t nValeurHexa(uint8_t c) {
  if (bChiffre(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Destination texts hold one input byte per character.
std::wstring sElargit(const std::string& s) {
  std::wstring r(s.size(), L'\0');
  std::transform(s.begin(), s.end(), r.begin(), [](char c) { return static_cast<wchar_t>(static_cast<uint8_t>(c)); });
  return r;
}

std::string sNomFichier(const std::wstring& s) {
  std::string r;
  for (wchar_t c : s) r += static_cast<char>(c == L'\\' ? L'/' : c);
  return r;
}

}  // namespace

STEtatLectureRTF STEtatLectureRTF::Initial() {
  STEtatLectureRTF st{};
  st.nDestination = kDestinationAucune;
  st.nCouleur = -1;
  st.nSurlignage = -1;
  st.nPolice = -1;
  return st;
}

ITraiteRTF* CLecteurRTF::AjouteTraitement(ITraiteRTF* pclTraitement) {
  if (std::find(m_tabTraitements.begin(), m_tabTraitements.end(), pclTraitement) == m_tabTraitements.end()) {
    m_tabTraitements.push_back(pclTraitement);
  }
  return pclTraitement;
}

bool CLecteurRTF::vbExiste() {
  struct stat st {};
  return stat(sNomFichier(m_sNomEntree).c_str(), &st) == 0;
}

bool CLecteurRTF::vnOuvre() {
  std::ifstream f(sNomFichier(m_sNomEntree), std::ios::binary);
  if (!f) return false;
  std::ostringstream os;
  os << f.rdbuf();
  m_sEntree = std::move(os).str();
  return true;
}

void CLecteurRTFEx::vSetTexte(const wchar_t* pszTexte) {
  if (pszTexte != nullptr) m_sEntree += sOctetsDepuisTexte(pszTexte, -1);
  m_sEntree += '\0';
}

void CLecteurRTFEx::vEcritOctets(const void* pOctets, size_t nLongueur) {
  if (nLongueur > 0) m_sEntree.append(static_cast<const char*>(pOctets), nLongueur);
}

bool CLecteurRTF::bLit() {
  if (!vbExiste() || !vnOuvre()) return false;
  for (ITraiteRTF* p : m_tabTraitements) {
    if (!p->vbDebutLecture()) return false;
  }
  m_stSauve = m_stCourant = STEtatLectureRTF::Initial();
  m_pileEtats.clear();
  m_sAccumule.clear();
  m_nPosition = 0;
  for (ITraiteRTF* p : m_tabTraitements) p->vSetEtat(&m_stCourant);
  if (!bBoucle()) return false;
  for (ITraiteRTF* p : m_tabTraitements) p->vFinLecture();
  return true;
}

void CLecteurRTF::Empile(bool bGroupeOuvert) {
  m_stSauve = m_stCourant;
  m_pileEtats.push_back(m_stSauve);
  ++m_stCourant.nProfondeur;
  if (bGroupeOuvert) m_stCourant.nGroupeOuvert = m_stSauve.nGroupeOuvert = 1;
}

bool CLecteurRTF::bBoucle() {
  const size_t nTaille = m_sEntree.size();
  while (m_nPosition < nTaille) {
    const auto c = static_cast<uint8_t>(m_sEntree[m_nPosition++]);
    if (c == '\\') {
      const bool bOk = bMotOuSymbole();
      m_stCourant.nGroupeOuvert = m_stSauve.nGroupeOuvert = 0;
      m_sAccumule.clear();
      if (!bOk) return false;
    } else if (c == '{') {
      if (m_pileEtats.size() >= kProfondeurMaximale) return false;
      Empile(true);
      m_sAccumule.clear();
    } else if (c == '}') {
      bool bFin = false;
      const bool bOk = bFinGroupe(bFin);
      if (bFin) return bOk;
    } else {
      bool bOk = true;
      if (m_stCourant.nMode == kModeAccumule) {
        bOk = bOctetDestination(c);
      } else if (m_stCourant.nMode == kModeTexte) {
        bOk = bAppelleCaractere(static_cast<char>(c), c != '\r' && c != '\n');
      }
      m_stCourant.nGroupeOuvert = m_stSauve.nGroupeOuvert = 0;
      if (!bOk) return false;
    }
  }
  return true;
}

bool CLecteurRTF::bAppelleCaractere(char c, bool bAvantTexte) {
  if (bAvantTexte) {
    for (ITraiteRTF* p : m_tabTraitements) p->vAvantTexte();
  }
  for (ITraiteRTF* p : m_tabTraitements) {
    if (p->vbCaractere(c)) return true;
  }
  return false;
}

bool CLecteurRTF::bFinGroupe(bool& bFin) {
  const int32_t nDestination = m_stCourant.nDestination;
  if (nDestination == kDestinationDebutSignet || nDestination == kDestinationFinSignet) {
    const std::wstring sTexte = sElargit(m_sAccumule);
    for (ITraiteRTF* p : m_tabTraitements) {
      if (!p->vbTexteDestination(nDestination, sTexte.c_str())) {
        m_sAccumule.clear();
        bFin = true;
        return m_pileEtats.empty();
      }
    }
  } else {
    DetecteLien('}');
  }
  const STEtatLectureRTF* pstRestaure = m_pileEtats.empty() ? nullptr : &m_pileEtats.back();
  bool bOk = true;
  for (ITraiteRTF* p : m_tabTraitements) {
    if (!p->vbFinGroupe(pstRestaure)) {
      bOk = false;
      break;
    }
  }
  if (bOk) {
    if (m_pileEtats.empty()) {
      bOk = false;
    } else {
      m_stSauve = m_pileEtats.back();
      m_pileEtats.pop_back();
    }
  }
  m_stCourant = m_stSauve;
  m_sAccumule.clear();
  if (m_pileEtats.empty()) {
    bFin = true;
    return true;
  }
  bFin = !bOk;
  return bOk;
}

bool CLecteurRTF::bMotOuSymbole() {
  if (m_nPosition >= m_sEntree.size()) return false;
  const auto c = static_cast<uint8_t>(m_sEntree[m_nPosition]);
  if (!bLettre(c)) {
    ++m_nPosition;
    if (m_stCourant.nMode == kModeSaute || m_stSauve.nChamp == kChampDebut ||
        (c == '\\' && m_stSauve.nChamp == kChampInstruction)) {
      return true;
    }
    const int32_t nMode = m_stCourant.nMode;
    const int32_t nDestination = m_stCourant.nDestination;
    bool b = true;
    for (ITraiteRTF* p : m_tabTraitements) {
      b = p->vbSymbole(static_cast<char>(c));
      if (!b) break;
    }
    if (m_stCourant.nDestination == kDestinationHexa && nDestination != kDestinationHexa) {
      m_nModeAvantHexa = nMode;
      m_nDestinationAvantHexa = nDestination;
    }
    return b;
  }
  char szNom[33];
  int32_t nParametre = 0;
  bool bParametre = false;
  if (!bLitMotCle(szNom, nParametre, bParametre)) return false;
  if (m_stCourant.nMode == kModeSaute) return true;
  if (m_tabTraitements.empty()) return false;
  if (std::strcmp(szNom, "u") == 0) {
    for (ITraiteRTF* p : m_tabTraitements) p->vAvantTexte();
  }
  for (ITraiteRTF* p : m_tabTraitements) {
    switch (p->vnMotCle(szNom, nParametre, bParametre)) {
      case kMotCleGroupeImplicite:
        if (m_pileEtats.size() >= kProfondeurMaximale) return false;
        Empile(false);
        return true;
      case kMotCleSauteGroupe:
        m_stCourant.nMode = m_stSauve.nMode = kModeSaute;
        return true;
      case kMotCleEchec:
        return false;
      case kMotCleSuivant:
        continue;
      default:
        return true;
    }
  }
  return false;
}

bool CLecteurRTF::bLitMotCle(char* pszNom, int32_t& nParametre, bool& bParametre) {
  const size_t nTaille = m_sEntree.size();
  size_t n = 0;
  while (m_nPosition < nTaille && bLettre(static_cast<uint8_t>(m_sEntree[m_nPosition]))) {
    if (n == 32) return false;
    pszNom[n++] = m_sEntree[m_nPosition++];
  }
  pszNom[n] = '\0';
  if (m_nPosition >= nTaille) return true;
  const auto c = static_cast<uint8_t>(m_sEntree[m_nPosition]);
  if (c == ' ') {
    ++m_nPosition;
    return true;
  }
  if (!bChiffre(c) && c != '-') return true;
  bParametre = true;
  // At most 12 characters: the sign or first digit, then digits; the value
  // is clamped to the 32-bit range.
  const bool bNegatif = c == '-';
  int64_t nValeur = bNegatif ? 0 : c - '0';
  ++m_nPosition;
  int nCaracteres = 1;
  while (m_nPosition < nTaille && bChiffre(static_cast<uint8_t>(m_sEntree[m_nPosition]))) {
    if (++nCaracteres > 12) return false;
    nValeur = nValeur * 10 + (m_sEntree[m_nPosition++] - '0');
  }
  if (bNegatif) nValeur = -nValeur;
  nValeur = std::clamp<int64_t>(nValeur, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  nParametre = static_cast<int32_t>(nValeur);
  if (m_nPosition < nTaille && m_sEntree[m_nPosition] == ' ') ++m_nPosition;
  return true;
}

bool CLecteurRTF::bOctetDestination(uint8_t c) {
  if (c == 0) return true;
  if (m_stCourant.nDestination == kDestinationImage) {
    const size_t nTaille = m_sEntree.size();
    const size_t nDebut = m_nPosition - 1;
    if (m_stCourant.nOctetsBinaires > 0) {
      // Never past the input: a count beyond it drops the data.
      const auto nAttendus = static_cast<size_t>(m_stCourant.nOctetsBinaires);
      m_stCourant.nOctetsBinaires = 0;
      if (nAttendus <= nTaille - nDebut) {
        for (ITraiteRTF* p : m_tabTraitements) {
          p->vDonneesBinaires(reinterpret_cast<const uint8_t*>(m_sEntree.data() + nDebut),
                              static_cast<int32_t>(nAttendus), static_cast<int64_t>(nDebut));
        }
        m_nPosition = nDebut + nAttendus;
      } else {
        m_nPosition = nTaille;
      }
    } else if (bHexa(c)) {
      const size_t nFin = m_sEntree.find('}', m_nPosition);
      if (nFin == std::string::npos) {
        m_nPosition = nTaille;
      } else {
        const auto nLongueur = static_cast<int32_t>(std::min<size_t>(nFin - nDebut, std::numeric_limits<int32_t>::max()));
        for (ITraiteRTF* p : m_tabTraitements) {
          p->vDonneesBinaires(reinterpret_cast<const uint8_t*>(m_sEntree.data() + nDebut), nLongueur,
                              static_cast<int64_t>(nDebut));
        }
        m_nPosition = nFin;
      }
    }
    DetecteLien(c);
    return true;
  }
  m_sAccumule += static_cast<char>(c);
  switch (m_stCourant.nDestination) {
    case kDestinationCouleurs:
      if (c == ';') {
        for (ITraiteRTF* p : m_tabTraitements) p->vFinCouleur();
      }
      break;
    case kDestinationPolices:
      if (c == ';') {
        const std::wstring sNom = sElargit(m_sAccumule);
        for (ITraiteRTF* p : m_tabTraitements) p->vbNomPolice(sNom.c_str());
      }
      break;
    case kDestinationHexa:
      if (m_sAccumule.size() == 2) {
        const auto nOctet = static_cast<char>(nValeurHexa(static_cast<uint8_t>(m_sAccumule[0])) * 16 +
                                              nValeurHexa(static_cast<uint8_t>(m_sAccumule[1])));
        // Inside a destination that collects its text (a font name), the
        // byte belongs to that text, not to the document.
        if (m_nModeAvantHexa != kModeAccumule) {
          for (ITraiteRTF* p : m_tabTraitements) p->vAvantTexte();
          for (ITraiteRTF* p : m_tabTraitements) p->vbCaractere(nOctet);
        }
        m_sAccumule.clear();
        m_stCourant.nMode = m_stSauve.nMode = m_nModeAvantHexa;
        m_stCourant.nDestination = m_stSauve.nDestination = m_nDestinationAvantHexa;
        m_nModeAvantHexa = kModeTexte;
        m_nDestinationAvantHexa = kDestinationAucune;
      }
      break;
    default:
      break;
  }
  DetecteLien(c);
  return true;
}

void CLecteurRTF::DetecteLien(uint8_t c) {
  if (m_stCourant.nChamp != kChampInstruction || (c != '}' && c != '"')) return;
  size_t nMotCle = 0;
  for (const char* psz : {"HYPERLINK ", "LIEN_HYPERTEXTE "}) {
    const size_t n = std::strlen(psz);
    if (m_sAccumule.size() >= n && strncasecmp(m_sAccumule.c_str(), psz, n) == 0) nMotCle = n;
  }
  if (nMotCle == 0) return;
  const auto nGuillemets = std::count(m_sAccumule.begin(), m_sAccumule.end(), '"');
  std::string sCible;
  if (c == '"' && nGuillemets == 2) {
    const size_t nPremier = m_sAccumule.find('"');
    sCible = m_sAccumule.substr(nPremier + 1, m_sAccumule.size() - nPremier - 2);
  } else if (c == '}' && nGuillemets != 2) {
    const char* pszBlancs = " \t\r\n";
    const size_t nDebut = m_sAccumule.find_first_not_of(pszBlancs, nMotCle);
    if (nDebut != std::string::npos) {
      sCible = m_sAccumule.substr(nDebut, m_sAccumule.find_last_not_of(pszBlancs) + 1 - nDebut);
    }
  } else {
    return;
  }
  const std::wstring s = sElargit(sCible);
  for (ITraiteRTF* p : m_tabTraitements) p->vLienHypertexte(s.c_str());
}
