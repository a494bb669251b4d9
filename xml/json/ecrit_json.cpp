#include "xml/json/ecrit_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/base64/base64.h"
#include "base/value/currency.h"
#include "xml/base/codecs_xml.h"
#include "xml/json/element_json.h"

void CGenerateurBaseJSON::Ecrit(const char* psz) { m_sSortie.nAjoute(psz, static_cast<int32_t>(std::strlen(psz))); }

void CGenerateurBaseJSON::Ligne() {
  Ecrit("\r\n", 2);
  Ecrit(m_sIndentation.pszGet(), m_sIndentation.nLongueur());
}

void CGenerateurBaseJSON::ReconstruitIndentation() {
  const std::string s(static_cast<size_t>(m_nProfondeur > 0 ? m_nProfondeur : 0), '\t');
  m_sIndentation = s.c_str();
}

void CGenerateurBaseJSON::Separateur() {
  m_bLigneEnAttente = false;
  if (!m_bPremier) {
    Ecrit(",");
    if (m_stOptions.bIndente) {
      Ecrit("\r\n", 2);
    } else if (!m_stOptions.bCompact) {
      Ecrit(" ");
    }
  }
  m_bPremier = false;
  // After an opening brace or bracket, which ends its own line, too.
  if (m_stOptions.bIndente) Ecrit(m_sIndentation.pszGet(), m_sIndentation.nLongueur());
}

bool CGenerateurBaseJSON::bDebut(char c) {
  const bool bAvant = m_bPremier;
  if (m_stOptions.bIndente) {
    if (m_bLigneEnAttente) Ligne();
    Ecrit(&c, 1);
    Ecrit("\r\n", 2);
    ++m_nProfondeur;
    ReconstruitIndentation();
  } else {
    Ecrit(&c, 1);
    if (!m_stOptions.bCompact) Ecrit(" ");
  }
  m_bLigneEnAttente = false;
  m_bPremier = true;
  return bAvant;
}

void CGenerateurBaseJSON::Fin(char c, bool bPremier) {
  if (m_stOptions.bIndente) {
    --m_nProfondeur;
    ReconstruitIndentation();
    Ligne();
  } else if (!m_stOptions.bCompact) {
    Ecrit(" ");
  }
  Ecrit(&c, 1);
  m_bPremier = bPremier;
}

void CGenerateurBaseJSON::EcritNom(const wchar_t* psz, int32_t n) {
  Separateur();
  EcritChaineW(psz, n);
  Ecrit(":");
  if (m_stOptions.bIndente) m_bLigneEnAttente = true;
}

void CGenerateurBaseJSON::EcritCaractere(uint32_t c) {
  char ac[16];
  switch (c) {
    case '\b': Ecrit("\\b"); return;
    case '\t': Ecrit("\\t"); return;
    case '\n': Ecrit("\\n"); return;
    case '\f': Ecrit("\\f"); return;
    case '\r': Ecrit("\\r"); return;
    case '"': Ecrit("\\\""); return;
    case '\\': Ecrit("\\\\"); return;
    default: break;
  }
  if (c >= 0x20 && c <= 0x7F) {
    ac[0] = static_cast<char>(c);
    Ecrit(ac, 1);
    return;
  }
  const bool bSubstitut = c >= 0xD800 && c <= 0xDFFF;  // a lone half has no UTF-8 form
  if (c < 0x20 || bSubstitut || (m_stOptions.nModeCaractere != 2 && c <= 0xFFFF)) {
    std::snprintf(ac, sizeof ac, "\\u%04x", c);
    Ecrit(ac);
  } else if (m_stOptions.nModeCaractere != 2) {
    if (c > 0x10FFFF) {
      Ecrit("?");
      return;
    }
    const uint32_t v = c - 0x10000;
    std::snprintf(ac, sizeof ac, "\\u%04x\\u%04x", 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
    Ecrit(ac);
  } else if (c > 0x10FFFF) {
    Ecrit("?");
  } else {
    int32_t n = 0;
    if (c < 0x800) {
      ac[n++] = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      ac[n++] = static_cast<char>(0xE0 | (c >> 12));
      ac[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      ac[n++] = static_cast<char>(0xF0 | (c >> 18));
      ac[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      ac[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    ac[n++] = static_cast<char>(0x80 | (c & 0x3F));
    Ecrit(ac, n);
  }
}

void CGenerateurBaseJSON::EcritChaineW(const wchar_t* psz, int32_t n) {
  m_bLigneEnAttente = false;
  // Runs of characters written as they are go out in one piece.
  char acTampon[256];
  int32_t nTampon = 0;
  acTampon[nTampon++] = '"';
  for (int32_t i = 0; i < n; ++i) {
    const auto c = static_cast<uint32_t>(psz[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      acTampon[nTampon++] = static_cast<char>(c);
      if (nTampon == static_cast<int32_t>(sizeof acTampon)) {
        Ecrit(acTampon, nTampon);
        nTampon = 0;
      }
      continue;
    }
    if (nTampon > 0) Ecrit(acTampon, nTampon);
    nTampon = 0;
    EcritCaractere(c);
  }
  if (nTampon > 0) Ecrit(acTampon, nTampon);
  Ecrit("\"");
}

void CGenerateurBaseJSON::EcritChaineUTF8(const char* p, int32_t n) {
  // Decoded first: escaping multi-byte UTF-8 byte by byte has no sound form.
  const CXYString<wchar_t> s = sChaineUnicodeDepuisUTF8N(p, n);
  EcritChaineW(s.pszGet(), s.nLongueur());
}

void CGenerateurBaseJSON::EcritEntier64(int64_t n) {
  m_bLigneEnAttente = false;
  char ac[24];
  const auto st = std::to_chars(ac, ac + sizeof ac, n);
  Ecrit(ac, static_cast<int32_t>(st.ptr - ac));
}

void CGenerateurBaseJSON::EcritEntierNonSigne64(uint64_t n) {
  m_bLigneEnAttente = false;
  char ac[24];
  const auto st = std::to_chars(ac, ac + sizeof ac, n);
  Ecrit(ac, static_cast<int32_t>(st.ptr - ac));
}

void CGenerateurBaseJSON::EcritReel(double r) {
  m_bLigneEnAttente = false;
  // JSON has no token for NaN or infinity.
  if (!std::isfinite(r)) {
    Ecrit("null");
    return;
  }
  // Shortest text that reads back the same double, always with '.', whatever
  // the locale; a point is added to whole values so that they read back real.
  char ac[40];
  const auto st = std::to_chars(ac, ac + sizeof ac - 3, r);
  char* pFin = st.ptr;
  if (std::find_if(ac, pFin, [](char c) { return c == '.' || c == 'e'; }) == pFin) {
    *pFin++ = '.';
    *pFin++ = '0';
  }
  Ecrit(ac, static_cast<int32_t>(pFin - ac));
}

void CGenerateurBaseJSON::EcritMonnaie(const stMONNAIE& st) {
  // Fixed point: the whole part, a point and the significant decimals.
  const __int128 n = nValeurMonnaie(st);
  unsigned __int128 u = n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
  const auto nDecimales = static_cast<uint32_t>(u % kMicroUnitesParUnite);
  u /= kMicroUnitesParUnite;
  std::string sEntier;
  do {
    sEntier.insert(sEntier.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  char ac[8];
  std::snprintf(ac, sizeof ac, "%06u", nDecimales);
  std::string sDecimales(ac);
  while (sDecimales.size() > 1 && sDecimales.back() == '0') sDecimales.pop_back();
  const std::string s = (n < 0 ? "-" : "") + sEntier + "." + sDecimales;
  Ecrit(s.c_str(), static_cast<int32_t>(s.size()));
}

void CGenerateurBaseJSON::EcritDateHeure(CAny& cl) {
  // Dates and times keep their digits as text (YYYYMMDD, HHMMSSmmm);
  // missing or non-digit fields are zeros.
  std::string sChiffres;
  const wchar_t* pszW = nullptr;
  const char* pszA = nullptr;
  if (cl.Noyau().vnGetChaineW(pszW) <= 99 && pszW != nullptr) {
    for (; *pszW != 0; ++pszW) sChiffres += static_cast<char>(*pszW < 0x80 ? *pszW : '?');
  } else if (cl.Noyau().vnGetChaineA(pszA) <= 99 && pszA != nullptr) {
    sChiffres = pszA;
  }
  const uint8_t nCode = cl.nGetCode();
  const bool bDate = nCode != 25 && nCode != 129;
  const bool bHeure = !bDate;
  std::string s = "\"";
  size_t i = 0;
  auto Champ = [&](size_t n, const char* pszApres) {
    for (size_t j = 0; j < n; ++j, ++i) s += i < sChiffres.size() && sChiffres[i] >= '0' && sChiffres[i] <= '9' ? sChiffres[i] : '0';
    s += pszApres;
  };
  if (bDate) {
    Champ(4, "-");
    Champ(2, "-");
    Champ(2, "");
  }
  if (bHeure) {
    Champ(2, ":");
    Champ(2, ":");
    Champ(2, ".");
    Champ(3, "");
  }
  s += "\"";
  Ecrit(s.c_str(), static_cast<int32_t>(s.size()));
}

bool CGenerateurBaseJSON::bEcritValeur(const CAny& clValeur) {
  m_bLigneEnAttente = false;
  CAny& cl = const_cast<CAny&>(clValeur);
  if (cl.bNull() || cl.nGetCode() == 0) {
    EcritNull();
    return true;
  }
  switch (cl.nGetCode()) {
    case 1: EcritBooleen(cl.Noyau().tLit<int32_t>() != 0); return true;
    case 2: EcritEntierNonSigne64(cl.Noyau().tLit<uint8_t>()); return true;
    case 3: EcritEntierNonSigne64(cl.Noyau().tLit<uint16_t>()); return true;
    case 4: EcritEntierNonSigne64(cl.Noyau().tLit<uint32_t>()); return true;
    case 5: EcritEntierNonSigne64(cl.Noyau().tLit<uint64_t>()); return true;
    case 6: EcritEntier64(cl.Noyau().tLit<int8_t>()); return true;
    case 7: EcritEntier64(cl.Noyau().tLit<int16_t>()); return true;
    case 8: EcritEntier64(cl.Noyau().tLit<int32_t>()); return true;
    case 9: case 27: EcritEntier64(cl.Noyau().tLit<int64_t>()); return true;
    case 11: EcritReel(cl.Noyau().tLit<float>()); return true;
    case 12: EcritReel(cl.Noyau().tLit<double>()); return true;
    case 10: EcritMonnaie(stLitMonnaie(cl.Noyau().pGetZone())); return true;
    case 13: case 14: {
      CXYString<wchar_t> s;
      if (cl.nGetChaine(s, nullptr) > 99) return false;
      const CXYString<char> sA = sUTF8DepuisChaineW(s);
      Ecrit(sA.pszGet(), sA.nLongueur());
      return true;
    }
    case 16: {
      // Wide text is read in place.
      const wchar_t* psz = nullptr;
      size_t nOctets = 0;
      if (cl.Noyau().vnGetChaineW(psz) <= 99 && cl.Noyau().vnGetTailleDonneeSansZero(nOctets) <= 99) {
        EcritChaineW(psz != nullptr ? psz : L"", static_cast<int32_t>(psz != nullptr ? nOctets / sizeof(wchar_t) : 0));
        return true;
      }
      [[fallthrough]];
    }
    case 17: case 18: case 19: case 81: case 110: {
      CXYString<wchar_t> s;
      if (cl.nGetChaine(s, nullptr) > 99) return false;
      EcritChaineW(s.pszGet(), s.nLongueur());
      return true;
    }
    case 28: {
      const void* p = nullptr;
      size_t n = 0;
      if (cl.Noyau().vnGetAdresseDonnee(p) > 99 || cl.Noyau().vnGetTailleDonnee(n) > 99) return false;
      std::string s(nTailleBase64(n, false) + 1, '\0');
      EncodeBase64(p, n, s.data(), false);
      Ecrit("\"");
      Ecrit(s.c_str());
      Ecrit("\"");
      return true;
    }
    case 24: case 128: case 25: case 129: EcritDateHeure(cl); return true;
    case 154: case 155: {
      const void* p = nullptr;
      size_t n = 0;
      const size_t nAttendu = cl.nGetCode() == 154 ? 16 : 32;
      if (cl.Noyau().vnGetAdresseDonnee(p) > 99 || cl.Noyau().vnGetTailleDonnee(n) > 99 || n != nAttendu) return false;
      char ac[72] = "\"";
      if (nAttendu == 16) {
        FormateUUID128(static_cast<const unsigned char*>(p), ac + 1);
      } else {
        FormateUUID256(static_cast<const unsigned char*>(p), ac + 1);
      }
      Ecrit(ac);
      Ecrit("\"");
      return true;
    }
    default: return false;
  }
}

namespace {

class CGenerateurElementJSON final : public CVisiteurJSON, public CGenerateurBaseJSON {
 public:
  explicit CGenerateurElementJSON(const COptionsJSON& st) : CGenerateurBaseJSON(st) {}

  int32_t vnVisiteValeur(const CAny& clValeur) override {
    return bEcritValeur(clValeur) ? kParcoursFait : kParcoursArret;
  }
  int32_t vnVisiteObjet(CObjetJSON& clObjet) override {
    const bool b = bDebutObjet();
    const int32_t n = nParcoursMembres(clObjet, *this);
    FinObjet(b);
    return n == kParcoursFait ? kParcoursFait : n;
  }
  int32_t vnVisiteMembre(CMembreJSON& clMembre) override {
    const wchar_t* psz = clMembre.Nom().pszGetNom();
    EcritNom(psz != nullptr ? psz : L"", psz != nullptr ? static_cast<int32_t>(std::wcslen(psz)) : 0);
    return kParcoursDescend;
  }
  int32_t vnVisiteTableau(CTableauJSON& clTableau) override {
    const bool b = bDebutTableau();
    const int32_t n = nParcoursElements(clTableau, *this);
    FinTableau(b);
    return n;
  }
  int32_t vnVisiteElement(CElementJSON&) override {
    Separateur();
    return kParcoursDescend;
  }
};

}  // namespace

bool bEcritElementJSON(CElementJSON& clElement, const COptionsJSON& stOptions, CXYString<char>& sSortie) {
  CGenerateurElementJSON cl(stOptions);
  const int32_t n = nParcoursElement(clElement, cl);
  if (n != kParcoursFait) return false;
  sSortie = cl.Sortie();
  return true;
}
