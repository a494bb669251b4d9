#include "rtf/html/html_rtf.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/text/utf.h"
#include "rtf/html/entites_html.h"
#include "richtext/conversion_texte.h"

namespace {

constexpr const wchar_t* kpszVersion = L"31.7.462.0";

std::wstring sFormate(const wchar_t* pszFormat, int32_t n) {
  wchar_t sz[256];
  const int nLongueur = std::swprintf(sz, std::size(sz), pszFormat, n);
  return nLongueur < 0 ? std::wstring() : std::wstring(sz, static_cast<size_t>(nLongueur));
}


size_t nChercheSansCasse(std::wstring_view s, std::wstring_view sCherche, size_t nDebut = 0) {
  if (sCherche.size() > s.size()) return std::wstring_view::npos;
  for (size_t i = nDebut; i + sCherche.size() <= s.size(); ++i) {
    size_t j = 0;
    while (j < sCherche.size() && std::towlower(s[i + j]) == std::towlower(sCherche[j])) ++j;
    if (j == sCherche.size()) return i;
  }
  return std::wstring_view::npos;
}

std::wstring_view sElague(std::wstring_view s) {
  const wchar_t* pszBlancs = L" \t\r\n";
  const size_t nDebut = s.find_first_not_of(pszBlancs);
  if (nDebut == std::wstring_view::npos) return {};
  return s.substr(nDebut, s.find_last_not_of(pszBlancs) + 1 - nDebut);
}

// The value of a CSS property of a STYLE attribute: the first occurrence of
// the name that starts the text or follows a space or ";", then ":".
bool bPropriete(std::wstring_view sStyle, std::wstring_view sNom, std::wstring_view& sValeur) {
  for (size_t i = 0; (i = nChercheSansCasse(sStyle, sNom, i)) != std::wstring_view::npos; ++i) {
    if (i != 0 && sStyle[i - 1] != L' ' && sStyle[i - 1] != L';') continue;
    size_t j = i + sNom.size();
    while (j < sStyle.size() && sStyle[j] == L' ') ++j;
    if (j >= sStyle.size() || sStyle[j] != L':') return false;
    const size_t nFin = sStyle.find(L';', j + 1);
    sValeur = sElague(sStyle.substr(j + 1, nFin == std::wstring_view::npos ? std::wstring_view::npos : nFin - j - 1));
    return true;
  }
  return false;
}

// RTF text of a value written inside a control group: braces and
// backslashes escaped.
std::wstring sEchappeRTF(std::wstring_view s) {
  std::wstring r;
  for (wchar_t c : s) {
    if (c == L'{' || c == L'}' || c == L'\\') r += L'\\';
    r += c;
  }
  return r;
}

bool bTitre(const CHtmlElement& e) {
  const wchar_t* p = e.m_pszTexte;
  return p != nullptr && p[0] == L'H' && p[1] >= L'1' && p[1] <= L'6' && p[2] == 0;
}

}  // namespace

int32_t nJeuCaracteresPageCode(int32_t nPageCode) {
  switch (nPageCode) {
    case 0: return 1;
    case 1: return 255;
    case 874: return 222;
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    case 1361: return 130;
    case 65001: return 65001;
    default: return 0;
  }
}

CHtmlVersRTFVisiteur::CHtmlVersRTFVisiteur(int32_t nPageCodeDocument, int32_t nPageCodeCible,
                                           const wchar_t* pszSeparateur, bool bUTF8Permis)
    : CHtmlVersTexteVisiteur(nPageCodeDocument, nPageCodeCible, pszSeparateur, 0, bUTF8Permis) {
  if (m_sSeparateur == L"\t") {
    m_sSeparateur = L"\\tab ";
  } else if (m_sSeparateur == L"\r\n") {
    m_sSeparateur = L"\\par ";
  }
}

void CHtmlVersRTFVisiteur::EcritFormat() {
  const CEtatFormatRTF& f = m_stFormat;
  std::wstring s;
  if ((f.nDrapeaux & (CEtatFormatRTF::kGras | CEtatFormatRTF::kTitre)) != 0) s += L"\\b";
  if ((f.nDrapeaux & CEtatFormatRTF::kItalique) != 0) s += L"\\i";
  if ((f.nDrapeaux & CEtatFormatRTF::kSouligne) != 0) s += L"\\ul";
  if ((f.nDrapeaux & CEtatFormatRTF::kBarre) != 0) s += L"\\strike";
  if (f.nTaille != -1) s += sFormate(L"\\fs%d", f.nTaille);
  static const wchar_t* const kapszAlignements[] = {L"", L"\\ql", L"\\qr", L"\\qc", L"\\qj"};
  if (f.nAlignement >= 1 && f.nAlignement <= 4) s += kapszAlignements[f.nAlignement];
  s += sFormate(L"\\fi%d", f.nRetraitPremiereLigne);
  s += sFormate(L"\\li%d", f.nRetraitGauche);
  if (f.nCouleur != -1) s += sFormate(L"\\cf%d", f.nCouleur);
  if (f.nSurlignage != -1) s += sFormate(L"\\highlight%d", f.nSurlignage);
  s += sFormate(L"\\f%d", f.nPolice);
  AjouteFormat(s);
}

void CHtmlVersRTFVisiteur::FinFormat() {
  if (m_sSortie.empty() || m_sSortie.back() != L'{') AjouteFormat(L" ");
}

void CHtmlVersRTFVisiteur::Rouvre() {
  AjouteFormat(L"{");
  EcritFormat();
  FinFormat();
}

void CHtmlVersRTFVisiteur::Bascule(int32_t nDrapeau, bool bActive) {
  AjouteFormat(L"}");
  m_stFormat.nDrapeaux = bActive ? m_stFormat.nDrapeaux | nDrapeau : m_stFormat.nDrapeaux & ~nDrapeau;
  Rouvre();
}

void CHtmlVersRTFVisiteur::Depile() {
  if (m_pileFormats.empty()) return;
  m_stFormat = m_pileFormats.back();
  m_pileFormats.pop_back();
}

bool CHtmlVersRTFVisiteur::bTailleCSS(std::wstring_view sValeur, int32_t& nDemiPoints) {
  bool bPixels = true;
  size_t nUnite = nChercheSansCasse(sValeur, L"px");
  if (nUnite == std::wstring_view::npos || nUnite == 0) {
    bPixels = false;
    nUnite = nChercheSansCasse(sValeur, L"pt");
  }
  if (nUnite != std::wstring_view::npos && nUnite > 0) {
    size_t nDebut = nUnite;
    while (nDebut > 0 && (std::iswxdigit(sValeur[nDebut - 1]) || sValeur[nDebut - 1] == L'.')) --nDebut;
    const std::wstring sNombre(sValeur.substr(nDebut, nUnite - nDebut));
    const double d = std::wcstod(sNombre.c_str(), nullptr);
    if (d > 0 && d < 1e6) {
      nDemiPoints = bPixels ? static_cast<int32_t>(2 * d * 72 / 96 + 0.5) : static_cast<int32_t>(2 * d);
      return true;
    }
    return false;
  }
  struct stMot {
    const wchar_t* psz;
    int32_t nPoints;
  };
  static constexpr stMot kast[] = {{L"xx-small", 7}, {L"x-small", 7},  {L"small", 10}, {L"medium", 12},
                                   {L"xx-large", 24}, {L"x-large", 17}, {L"large", 14}};
  for (const stMot& m : kast) {
    if (nChercheSansCasse(sValeur, m.psz) != std::wstring_view::npos) {
      nDemiPoints = 2 * m.nPoints;
      return true;
    }
  }
  return false;
}

int32_t CHtmlVersRTFVisiteur::nAlignementTexte(std::wstring_view s) {
  if (s == L"left") return 1;
  if (s == L"right") return 2;
  if (s == L"center") return 3;
  if (s == L"justify") return 4;
  return 0;
}

int32_t CHtmlVersRTFVisiteur::nCouleur(std::wstring_view s) {
  if (!s.empty() && s.front() == L'#') s.remove_prefix(1);
  int32_t nValeur = -1;
  if (nChercheSansCasse(s, L"rgb(") == 0) {
    int r = 0, v = 0, b = 0;
    const std::wstring sCopie(s.substr(4));
    if (std::swscanf(sCopie.c_str(), L"%d,%d,%d", &r, &v, &b) == 3) {
      nValeur = (r & 0xFF) | ((v & 0xFF) << 8) | ((b & 0xFF) << 16);
    }
  } else if (s.size() == 6 && std::all_of(s.begin(), s.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; })) {
    const uint32_t n = static_cast<uint32_t>(std::wcstoul(std::wstring(s).c_str(), nullptr, 16));
    nValeur = static_cast<int32_t>(((n >> 16) & 0xFF) | (n & 0xFF00) | ((n & 0xFF) << 16));
  } else {
    nValeur = nCouleurDepuisNomHtml(s);
  }
  if (nValeur == -1) return -1;
  for (size_t i = 0; i < m_tabCouleurs.size(); ++i) {
    if (m_tabCouleurs[i] == nValeur) return static_cast<int32_t>(i + 1);
  }
  m_tabCouleurs.push_back(nValeur);
  return static_cast<int32_t>(m_tabCouleurs.size());
}

int32_t CHtmlVersRTFVisiteur::nPolice(std::wstring_view sNom) {
  for (wchar_t q : {L'"', L'\''}) {
    if (!sNom.empty() && sNom.back() == q) {
      const size_t a = sNom.find(q);
      const size_t b = sNom.find(q, a + 1);
      sNom = sNom.substr(a + 1, b - a - 1);
    }
  }
  for (size_t i = 0; i < m_tabPolices.size(); ++i) {
    if (m_tabPolices[i].size() == sNom.size() && nChercheSansCasse(m_tabPolices[i], sNom) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  m_tabPolices.emplace_back(sNom);
  return static_cast<int32_t>(m_tabPolices.size() - 1);
}

void CHtmlVersRTFVisiteur::TailleHTML(const CHtmlBalise& b, std::wstring_view s) {
  const bool bRelatif = !s.empty() && s.front() == L'+';
  if (bRelatif) s.remove_prefix(1);
  const std::wstring sCopie(s);
  wchar_t* pszFin = nullptr;
  const long nLu = std::wcstol(sCopie.c_str(), &pszFin, 10);
  const int32_t n = static_cast<int32_t>(std::clamp<long>(nLu, -1000, 1000)) + (bRelatif ? b.nGetTaillePoliceBase() : 0);
  static constexpr int32_t kanTailles[] = {18, 20, 24, 28, 36, 48, 72};
  int32_t nBase;
  if (n >= 1 && n <= 7) {
    nBase = n;
  } else if (n >= 8) {
    nBase = 7;
  } else if (n < 0) {
    nBase = 1;
  } else {
    nBase = !s.empty() && s.front() == L'0' ? 1 : 3;
  }
  const_cast<CHtmlBalise&>(b).SetTaillePoliceBase(nBase);
  m_stFormat.nTaille = kanTailles[nBase - 1];
}

void CHtmlVersRTFVisiteur::AppliqueStyle(const wchar_t* pszStyle) {
  if (pszStyle == nullptr) return;
  const std::wstring_view sStyle = pszStyle;
  std::wstring_view v;
  if (bPropriete(sStyle, L"color", v)) {
    if (const int32_t n = nCouleur(v); n != -1) m_stFormat.nCouleur = n;
  }
  if (bPropriete(sStyle, L"Font", v)) {
    int32_t nTaille = 0;
    size_t nApres = 0;
    if (bTailleCSS(v, nTaille)) {
      m_stFormat.nTaille = nTaille;
      const size_t nUnite = v.find_first_of(L"pP");
      if (nUnite != std::wstring_view::npos) nApres = std::min(v.size(), nUnite + 2);
    }
    const std::wstring_view sPolice = sElague(v.substr(nApres));
    if (!sPolice.empty()) m_stFormat.nPolice = nPolice(sPolice);
  }
  if (bPropriete(sStyle, L"font-family", v)) {
    std::wstring_view s = v.substr(0, v.find(L','));
    s = sElague(s);
    if (!s.empty()) m_stFormat.nPolice = nPolice(s);
  }
  if (bPropriete(sStyle, L"font-size", v)) {
    int32_t n = 0;
    if (bTailleCSS(v, n)) m_stFormat.nTaille = n;
  }
  if (bPropriete(sStyle, L"background-color", v)) {
    if (const int32_t n = nCouleur(v); n != -1) m_stFormat.nSurlignage = n;
  }
  if (bPropriete(sStyle, L"font-weight", v) && v == L"bold") Bascule(CEtatFormatRTF::kGras, true);
  if (bPropriete(sStyle, L"font-style", v) && v == L"italic") Bascule(CEtatFormatRTF::kItalique, true);
  if (bPropriete(sStyle, L"text-align", v)) m_stFormat.nAlignement = nAlignementTexte(v);
  if (bPropriete(sStyle, L"text-decoration", v) || bPropriete(sStyle, L"text-decoration-line", v)) {
    if (v == L"underline") Bascule(CEtatFormatRTF::kSouligne, true);
    if (v == L"line-through") Bascule(CEtatFormatRTF::kBarre, true);
  }
}

int32_t CHtmlVersRTFVisiteur::nOuvreBaliseRTF(CHtmlBaliseOuvrante& b) {
  if (!bOuvreBalise(b)) return 0;
  if (b.bNom(L"UL") || b.bNom(L"OL")) {
    AjouteFormat(L"}");
    const CHtmlElement* e = b.m_pPremier;
    for (; e != nullptr; e = e->m_pSuivant) {
      if (!sElague(e->vpszGetTexte() != nullptr ? e->vpszGetTexte() : L"").empty()) break;
    }
    AjouteFormat(e != nullptr && e->veGetType() == kHtmlOuvrante && e->bNom(L"LI") ? L"{" : L"{\\tab");
    ++m_nProfondeurListe;
    m_stFormat.nRetraitGauche = m_nProfondeurListe * 720;
    m_stFormat.nRetraitPremiereLigne = -360;
    EcritFormat();
    FinFormat();
  } else if (b.bNom(L"B") || b.bNom(L"STRONG")) {
    Bascule(CEtatFormatRTF::kGras, true);
  } else if (b.bNom(L"U")) {
    Bascule(CEtatFormatRTF::kSouligne, true);
  } else if (b.bNom(L"I") || b.bNom(L"EM")) {
    Bascule(CEtatFormatRTF::kItalique, true);
  } else if (b.bNom(L"S")) {
    Bascule(CEtatFormatRTF::kBarre, true);
  } else if (b.bNom(L"LI")) {
    AjouteFormat(L".\\tab");
    EcritFormat();
    FinFormat();
  } else if (b.bNom(L"P") || b.bNom(L"SPAN") || b.bNom(L"DIV") || b.bNom(L"HTML")) {
    if (!b.bNom(L"HTML")) AjouteFormat(L"}{");
    Empile();
    if (const wchar_t* psz = b.pszGetAttribut(L"ALIGN"); psz != nullptr) m_stFormat.nAlignement = nAlignementTexte(psz);
    AppliqueStyle(b.pszGetAttribut(L"STYLE"));
    EcritFormat();
    FinFormat();
  } else if (b.bNom(L"FONT")) {
    if (b.m_pAttributs != nullptr && !b.m_pAttributs->empty()) {
      std::wstring_view v;
      const wchar_t* pszStyle = b.pszGetAttribut(L"STYLE");
      if (pszStyle != nullptr && bPropriete(pszStyle, L"background-color", v) && (m_nEtat & kEspaceEnAttente) != 0) {
        Ajoute(L" ", kEspaceEnAttente);
      }
      AjouteFormat(L"}{");
      Empile();
      if (const wchar_t* psz = b.pszGetAttribut(L"FACE"); psz != nullptr) m_stFormat.nPolice = nPolice(psz);
      if (const wchar_t* psz = b.pszGetAttribut(L"SIZE"); psz != nullptr) TailleHTML(b, psz);
      if (const wchar_t* psz = b.pszGetAttribut(L"COLOR"); psz != nullptr) {
        if (const int32_t n = nCouleur(psz); n != -1) m_stFormat.nCouleur = n;
      }
      AppliqueStyle(pszStyle);
      EcritFormat();
      FinFormat();
    }
  } else if (b.bNom(L"FACE")) {
    if (const wchar_t* psz = b.pszGetAttribut(L"FACE"); psz != nullptr) m_stFormat.nPolice = nPolice(psz);
  } else if (b.bNom(L"A")) {
    const wchar_t* pszHref = b.pszGetAttribut(L"HREF");
    if (pszHref != nullptr && *pszHref != 0) {
      const int32_t n = nCouleur(L"#0000FF");
      // The address is a quoted text inside a field group: backslashes and
      // braces are escaped, a double quote is percent-encoded.
      std::wstring sAdresse;
      for (const wchar_t* p = pszHref; *p != 0; ++p) {
        if (*p == L'"') {
          sAdresse += L"%22";
        } else {
          if (*p == L'\\' || *p == L'{' || *p == L'}') sAdresse += L'\\';
          sAdresse += *p;
        }
      }
      AjouteFormat(L"{");
      AjouteFormat(L"\\field{\\*\\fldinst{HYPERLINK \"" + sAdresse + L"\"}}{\\fldrslt" + sFormate(L"\\cf%d", n) + L"\\ul");
      EcritFormat();
      FinFormat();
      return 2;
    }
  } else if (bTitre(b)) {
    AjouteFormat(L"}{");
    Empile();
    m_stFormat = CEtatFormatRTF{};
    m_stFormat.nDrapeaux = CEtatFormatRTF::kGras | CEtatFormatRTF::kTitre;
    static constexpr int32_t kanTailles[] = {48, 36, 27, 24, 20, 15};
    m_nTailleTitrePrecedente = m_stFormat.nTaille;
    m_stFormat.nTaille = kanTailles[b.m_pszTexte[1] - L'1'];
    AppliqueStyle(b.pszGetAttribut(L"STYLE"));
    EcritFormat();
    FinFormat();
  } else if (b.bNom(L"TABLE")) {
    AjouteFormat(L"}{");
    Empile();
    m_stFormat = CEtatFormatRTF{};
    EcritFormat();
    FinFormat();
  }
  return 0;
}

bool CHtmlVersRTFVisiteur::vbEntreBaliseOuvrante(CHtmlBaliseOuvrante& b) {
  m_pileSauvegardes.push_back({m_nGroupesAFermer, m_nTailleTitrePrecedente});
  m_nGroupesAFermer = 0;
  SuitStyle(b);
  if (b.veGetType() == kHtmlRacine) {
    AjouteFormat(L"{");
    m_nGroupesAFermer = 1;
    return true;
  }
  if (b.bNom(L"HEAD") || b.bNom(L"STYLE")) {
    DetecteCharset(b);
    return false;
  }
  EntrePreformate(b);
  m_nGroupesAFermer = nOuvreBaliseRTF(b);
  return true;
}

void CHtmlVersRTFVisiteur::vQuitteBaliseOuvrante(CHtmlBaliseOuvrante& b) {
  for (int32_t i = 0; i < m_nGroupesAFermer; ++i) AjouteFormat(L"}");
  QuitteStyle(b);
  if (m_pileSauvegardes.empty()) return;
  m_nGroupesAFermer = m_pileSauvegardes.back().nGroupes;
  m_nTailleTitrePrecedente = m_pileSauvegardes.back().nTailleTitre;
  m_pileSauvegardes.pop_back();
}

void CHtmlVersRTFVisiteur::vVisiteBaliseFermante(CHtmlBaliseFermante& b) {
  QuittePreformate(b);
  if ((b.bNom(L"UL") || b.bNom(L"OL")) && m_nProfondeurListe > 0) {
    --m_nProfondeurListe;
    m_stFormat.nRetraitGauche = m_nProfondeurListe * 720;
    if (m_nProfondeurListe == 0) m_stFormat.nRetraitPremiereLigne = 0;
  }
  if (bTitre(b)) {
    AjouteFormat(L"}");
    Depile();
    Rouvre();
    SautsLigne(b);
  } else if (b.bNom(L"TABLE") || b.bNom(L"DIV") || b.bNom(L"P") || b.bNom(L"SPAN") || b.bNom(L"FONT")) {
    const wchar_t* pszStyle = b.m_pParent != nullptr ? b.m_pParent->pszGetAttribut(L"STYLE") : nullptr;
    if ((pszStyle != nullptr && *pszStyle != 0) || b.bNom(L"FONT")) {
      const bool bBloc = b.bNom(L"DIV") || b.bNom(L"P");
      if (bBloc) SautsLigne(b);
      AjouteFormat(L"}");
      Depile();
      Rouvre();
      if (!bBloc) SautsLigne(b);
    } else {
      Depile();
      SautsLigne(b);
    }
  } else if (b.bNom(L"B") || b.bNom(L"STRONG")) {
    if ((m_stFormat.nDrapeaux & CEtatFormatRTF::kGras) != 0) Bascule(CEtatFormatRTF::kGras, false);
    SautsLigne(b);
  } else if (b.bNom(L"U") || b.bNom(L"I") || b.bNom(L"EM") || b.bNom(L"S")) {
    Bascule(b.bNom(L"U")   ? CEtatFormatRTF::kSouligne
            : b.bNom(L"S") ? CEtatFormatRTF::kBarre
                           : CEtatFormatRTF::kItalique,
            false);
    SautsLigne(b);
  } else {
    SautsLigne(b);
  }
}

void CHtmlVersRTFVisiteur::vApresBaliseSolitaire(CHtmlBaliseSolitaire& b) {
  if (b.bNom(L"HR")) Ajoute(L"{\\pard\\brdrb\\brdrs\\brdrw10\\par}");
}

void CHtmlVersRTFVisiteur::vTraiteSautsLigneTexte(std::wstring& s) {
  std::wstring r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'\\') {
      r += L"\\\\";
    } else if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') {
      r += L"\\line ";
      for (int32_t n = 0; n < m_nIndentation; ++n) r += L"\\tab ";
      ++i;
    } else {
      r += s[i];
    }
  }
  s.swap(r);
}

void CHtmlVersRTFVisiteur::vProtegeTexte(std::wstring& s) {
  std::wstring r;
  r.reserve(s.size());
  for (wchar_t c : s) {
    if (c == L'{' || c == L'}') r += L'\\';
    r += c;
  }
  s.swap(r);
}

// RTF text is 7-bit: a character from 128 up is written as its byte in the
// target code page ("\'hh"), or, when that code page is UTF-8 or lacks the
// character, as \u with signed 16-bit UTF-16 units (a pair above U+FFFF)
// followed by "?", the fallback that readers skip.
void CHtmlVersRTFVisiteur::vEncodeTexte(std::wstring& s) {
  std::wstring r;
  r.reserve(s.size());
  for (wchar_t c : s) {
    const auto n = static_cast<uint32_t>(c);
    if (n < 128) {
      r += c;
      continue;
    }
    if (m_nPageCodeCible != 65001 && n <= 0xFFFF) {
      char ac[8];
      bool bDefaut = false;
      const int32_t nOctets = nWideCharToMultiByteEx(m_nPageCodeCible, 0, &c, 1, ac, sizeof ac, nullptr, &bDefaut);
      if (nOctets > 0 && !bDefaut) {
        for (int32_t i = 0; i < nOctets; ++i) r += sFormate(L"\\'%02x", static_cast<uint8_t>(ac[i]));
        continue;
      }
    }
    if (n > 0xFFFF && n <= 0x10FFFF) {
      const uint32_t v = n - 0x10000;
      r += sFormate(L"\\u%d?", static_cast<int16_t>(0xD800 + (v >> 10)));
      r += sFormate(L"\\u%d?", static_cast<int16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      r += sFormate(L"\\u%d?", static_cast<int16_t>(n > 0xFFFF ? 0xFFFD : n));
    }
  }
  s.swap(r);
}

void CHtmlVersRTFVisiteur::vEcritSautsLigne(int32_t nSauts, bool bParagraphe) {
  if (nSauts == 0) return;
  m_nIndentation -= m_nIndentationTemporaire;
  m_nIndentationTemporaire = 0;
  for (int32_t i = 0; i < nSauts; ++i) Ajoute(i == nSauts - 1 && bParagraphe ? L"\\par " : L"\\line ");
  for (int32_t i = 0; i < m_nIndentation; ++i) Ajoute(L"\\tab ");
}

std::string CHtmlVersRTFVisiteur::sResultat() const {
  const int32_t nPageCode = m_nPageCodeCible == -1 ? nPageCodeHote() : m_nPageCodeCible;
  const int32_t nJeu = nJeuCaracteresPageCode(nPageCode);
  std::wstring s = L"{\\rtf1\\ansi" + sFormate(L"\\ansicpg%d", nPageCode) + L"\\deff0{\\fonttbl";
  if (m_tabPolices.empty()) {
    s += sFormate(L"{\\f0\\froman\\fcharset%d Arial;}", nJeu);
  } else {
    for (size_t i = 0; i < m_tabPolices.size(); ++i) {
      // A font name ends at ";" in the table: none may stand inside it.
      std::wstring sNom = m_tabPolices[i];
      std::erase(sNom, L';');
      s += sFormate(L"{\\f%d", static_cast<int32_t>(i)) + sFormate(L"\\fcharset%d ", nJeu) + sEchappeRTF(sNom) +
           L";}";
    }
  }
  s += L"}";
  if (!m_tabCouleurs.empty()) {
    s += L"{\\colortbl;";
    for (int32_t c : m_tabCouleurs) {
      s += sFormate(L"\\red%d", c & 0xFF) + sFormate(L"\\green%d", (c >> 8) & 0xFF) +
           sFormate(L"\\blue%d;", (c >> 16) & 0xFF);
    }
    s += L"}";
  }
  s += L"{\\*\\generator Tamrel " + std::wstring(kpszVersion) + L";}";
  s += m_sSortie;
  s += L"}";
  return sOctetsDepuisTexte(s, -1);
}
