#include "richtext/prod_html.h"

#include <strings.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include "base/text/code_page.h"
#include "richtext/conversion_texte.h"

namespace {

struct stMotCle {
  const char* pszNom;
  int32_t nDefaut;
};

// The writer's keyword table; a word's index is its position.
constexpr stMotCle kastMotsCles[] = {
    {"rtf", 1},       {"colortbl", 0},  {"red", 0},        {"green", 0},      {"blue", 0},
    {"fonttbl", 0},   {"f", 0},         {"fcharset", 0},   {"fprq", 0},       {"fswiss", 0},
    {"froman", 0},    {"fmodern", 0},   {"fnil", 0},       {"fscript", 0},    {"fdecor", 0},
    {"ftech", 0},     {"fbidi", 0},     {"b", 1},          {"i", 1},          {"ul", 1},
    {"uld", 1},       {"uldash", 1},    {"uldashd", 1},    {"uldashdd", 1},   {"uldb", 1},
    {"ulhwave", 1},   {"ulldash", 1},   {"ulth", 1},       {"ulthd", 1},      {"ullthdash", 1},
    {"ullthdashd", 1}, {"ullthdashdd", 1}, {"ulthldash", 1}, {"ululdbwave", 1}, {"ulw", 1},
    {"ulwave", 1},    {"ulnone", 1},    {"cf", 0},         {"qc", 0},         {"qj", 0},
    {"ql", 0},        {"qr", 0},        {"fs", 0},         {"plain", 0},      {"super", 0},
    {"sub", 0},       {"nosupersub", 0}, {"tab", 0},       {"emdash", 0},     {"endash", 0},
    {"par", 0},       {"pard", 0},      {"page", 0},       {"rquote", 0},     {"keepn", 0},
    {"keep", 0},      {"pntext", 0},    {"fi", 0},         {"ri", 0},         {"li", 0},
    {"generator", 0}, {"sb", 0},        {"sa", 0},         {"tx", 0},         {"deftab", 720},
    {"sl", 0},        {"slmult", 0},    {"v", 0},          {"_sub_", 0},      {"_super_", 0},
    {"_nosupersub_", 0}, {"line", 0},   {"*", 0},          {"nowidctlpar", 0}, {"widctlpar", 0},
    {"lang", 0},      {"rtlch", 0},     {"ltrch", 0},      {"ansicpg", 0},    {"uc", 0},
    {"u", 0},         {"strike", 1},    {"highlight", 0},  {"field", 0},      {"fldinst", 0},
    {"fldrslt", 0},   {"pict", 0},      {"tqdec", 0},      {"cbpat", 0},      {"pn", 0},
    {"cell", 0},      {"row", 0},       {"paperh", 15840}, {"paperw", 12240}, {"margl", 1800},
    {"margr", 1800},  {"margt", 1440},  {"margb", 144},    {"bkmkstart", 0},  {"bkmkend", 0},
    {"bin", 0},       {"ldblquote", 0}, {"rdblquote", 0},
};
static_assert(std::size(kastMotsCles) == 103);

enum eMotCle : int32_t {
  kRtf, kColortbl, kRed, kGreen, kBlue, kFonttbl, kF, kFcharset, kFprq, kFswiss,
  kFroman, kFmodern, kFnil, kFscript, kFdecor, kFtech, kFbidi, kB, kI, kUl,
  kUld, kUldash, kUldashd, kUldashdd, kUldb, kUlhwave, kUlldash, kUlth, kUlthd, kUllthdash,
  kUllthdashd, kUllthdashdd, kUlthldash, kUluldbwave, kUlw, kUlwave, kUlnone, kCf, kQc, kQj,
  kQl, kQr, kFs, kPlain, kSuper, kSub, kNosupersub, kTab, kEmdash, kEndash,
  kPar, kPard, kPage, kRquote, kKeepn, kKeep, kPntext, kFi, kRi, kLi,
  kGenerator, kSb, kSa, kTx, kDeftab, kSl, kSlmult, kV, kSubInterne, kSuperInterne,
  kNosupersubInterne, kLine, kEtoile, kNowidctlpar, kWidctlpar, kLang, kRtlch, kLtrch, kAnsicpg, kUc,
  kU, kStrike, kHighlight, kField, kFldinst, kFldrslt, kPict, kTqdec, kCbpat, kPn,
  kCell, kRow, kPaperh, kPaperw, kMargl, kMargr, kMargt, kMargb, kBkmkstart, kBkmkend,
  kBin, kLdblquote, kRdblquote,
};

const std::unordered_map<std::string_view, int32_t>& TableMotsCles() {
  // Destroyed with the library: a component can be unloaded.
  static const std::unordered_map<std::string_view, int32_t> table = [] {
    std::unordered_map<std::string_view, int32_t> t;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kastMotsCles)); ++i) t.emplace(kastMotsCles[i].pszNom, i);
    return t;
  }();
  return table;
}

// The group-state slot that keeps hidden text.
constexpr int kProprieteCache = 0;

constexpr std::wstring_view kTabulation = L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr std::wstring_view kSaut = L"<br />";

// Shared by every writer: taken from the first entry of the last font table.
wchar_t g_szPoliceDefaut[32] = L"";
int32_t g_nJeuDefaut = 0;

std::wstring sFormate(const wchar_t* pszFormat, ...) {
  wchar_t sz[512];
  va_list ap;
  va_start(ap, pszFormat);
  const int n = std::vswprintf(sz, std::size(sz), pszFormat, ap);
  va_end(ap);
  return n < 0 ? std::wstring() : std::wstring(sz, static_cast<size_t>(n));
}

// Attribute values: the double quote, ampersand and angle brackets escaped.
std::wstring sAttribut(std::wstring_view s) {
  std::wstring r;
  for (wchar_t c : s) {
    switch (c) {
      case L'"': r += L"&quot;"; break;
      case L'&': r += L"&amp;"; break;
      case L'<': r += L"&lt;"; break;
      case L'>': r += L"&gt;"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

int32_t CProdHTML::nIndexMotCle(const char* pszNom) {
  const auto& t = TableMotsCles();
  const auto it = t.find(pszNom);
  return it == t.end() ? -1 : it->second;
}

const char* CProdHTML::pszMotCle(int32_t nIndex) {
  return nIndex >= 0 && nIndex < static_cast<int32_t>(std::size(kastMotsCles)) ? kastMotsCles[nIndex].pszNom : nullptr;
}

CProdHTML::CProdHTML(int32_t nOptions) : m_nOptions(nOptions) {}

void CProdHTML::vSetNomSortie(const wchar_t* pszNom) { m_sNomSortie = pszNom != nullptr ? pszNom : L""; }

bool CProdHTML::vbOuvreSortie() {
  // An existing page of that name is replaced.
  const std::string sNom = sOctetsDepuisTexte(m_sNomSortie, 65001);
  if (sNom.empty()) return false;
  if (access(sNom.c_str(), F_OK) == 0 && unlink(sNom.c_str()) != 0) return false;
  FILE* f = std::fopen(sNom.c_str(), "wb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

void CProdHTML::vFermeSortie() {
  // The page is written as 32-bit units, the form of the writer's text.
  const std::string sNom = sOctetsDepuisTexte(m_sNomSortie, 65001);
  FILE* f = std::fopen(sNom.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(m_sSortie.data(), sizeof(wchar_t), m_sSortie.size(), f);
  std::fclose(f);
}

bool CProdHTML::vbDebutLecture() {
  m_sSortie.clear();
  return vbOuvreSortie() && vbEcritEntete();
}

bool CProdHTML::vbEcritEntete() {
  bool b = vbEcritTexte(L"<html>") && vbEcritTexte(L"<head>");
  if (b && (m_nOptions & kOptionScript) != 0) {
    b = vbEcritTexte(
        L"<script type=\"text/javascript\" language=\"JavaScript1.2\" src=\"DynPopup.js\" "
        L"x-save-method=\"compute-relative\"></script>");
  }
  if (b && (m_nOptions & kOptionMeta) != 0) b = vbEcritTexte(L"<head><meta charset=\"ISO-8859-1\"></head>");
  b = b && vbEcritTexte(L"<title>") && vbEcritTexte(m_sTitre) && vbEcritTexte(L"</title>") &&
      vbEcritTexte(L"</head>");
  return b && vbEcritTexte(L"<body bgcolor=\"" + sFormate(L"%06X", m_nCouleurFond) + L"\" background=\"" +
                           sAttribut(m_sImageFond) + L"\">");
}

void CProdHTML::vEcritPied() {
  FermeParagraphe();
  vbEcritTexte(L"</body>");
  vbEcritTexte(L"</html>");
}

void CProdHTML::vFinLecture() {
  vEcritPied();
  vFermeSortie();
}

bool CProdHTML::vbEcritTexte(std::wstring_view sTexte) {
  vVideOctets();
  m_sSortie += sTexte;
  return true;
}

int32_t CProdHTML::vnEcritLitteral(std::wstring_view sTexte) {
  m_nEspaces = 0;
  if (sTexte.empty()) return 1;
  return vbEcritTexte(sTexte) ? 1 : 3;
}

bool CProdHTML::bEcritApresAvantTexte(std::wstring_view s) {
  vAvantTexte();
  return vbEcritTexte(s);
}

void CProdHTML::vEcritTabulations() {
  for (; m_nTabulations > 0; --m_nTabulations) vnEcritLitteral(kTabulation);
}

int32_t CProdHTML::vnCaractereSpecial(int32_t nIndex) {
  switch (nIndex) {
    case kEmdash: return vnEcritLitteral(L"&#151;");
    case kEndash: return vnEcritLitteral(L"&#150;");
    case kRquote: return vnEcritLitteral(L"&#39;");
    case kLdblquote: return vnEcritLitteral(L"&#8220;");
    case kRdblquote: return vnEcritLitteral(L"&#8221;");
    default: return 3;
  }
}

void CProdHTML::vEvenementParagraphe(int32_t nIndex) {
  if (nIndex != kPard && nIndex != kLine) m_bParagrapheEnAttente = true;
}

bool CProdHTML::vbRepliEnCours() {
  if (!m_bSauteRepli) return false;
  m_bSauteRepli = m_nRepliRestant > 1;
  --m_nRepliRestant;
  return true;
}

int32_t CProdHTML::nPixels(int32_t nTwips) const {
  const int64_t n = int64_t{nTwips} * m_nResolution;
  return static_cast<int32_t>(n >= 0 ? (n + 720) / 1440 : (n - 720) / 1440);
}

bool CProdHTML::bEcritOctet(uint8_t c) {
  if (c != ' ') m_nEspaces = 0;
  switch (c) {
    case 10:
    case 13: return true;
    case ' ': return vbEcritTexte(m_nEspaces++ % 2 == 0 ? L" " : L"&nbsp;");
    case '"': return vbEcritTexte(L"&quot;");
    case '&': return vbEcritTexte(L"&amp;");
    case '<': return vbEcritTexte(L"&lt;");
    case '>': return vbEcritTexte(L"&gt;");
    case 129:
    case 153: return vbEcritTexte(L"&trade;");
    case 146: return vbEcritTexte(L"&rsquo;");
    case 176: return vbEcritTexte(L"&deg;");
    case 224: return vbEcritTexte(L"&agrave;");
    case 231: return vbEcritTexte(L"&ccedil;");
    case 232: return vbEcritTexte(L"&egrave;");
    case 233: return vbEcritTexte(L"&eacute;");
    case 234: return vbEcritTexte(L"&ecirc;");
    case 249: return vbEcritTexte(L"&ugrave;");
    default:
      if (c >= 128) return vbEcritTexte(sFormate(L"&#%u;", static_cast<unsigned>(c)));
      const wchar_t sz[2] = {static_cast<wchar_t>(c), 0};
      return vbEcritTexte(std::wstring_view(sz, 1));
  }
}

// A character that is already Unicode: ASCII is escaped like a byte, the
// rest written as it is.
bool CProdHTML::bEcritCaractere(wchar_t c) {
  if (c > 0 && c < 128) return bEcritOctet(static_cast<uint8_t>(c));
  m_nEspaces = 0;
  return c == 0 || vbEcritTexte(std::wstring_view(&c, 1));
}

bool CProdHTML::vbCaractere(char c) {
  if (vbRepliEnCours()) return true;
  if (m_nSurrogat != 0) {
    m_nSurrogat = 0;
    if (!bEcritCaractere(0xFFFD)) return false;
  }
  if (m_nJeuCourant != 0) {
    m_sOctets += c;
    return true;
  }
  return bEcritOctet(static_cast<uint8_t>(c));
}

bool CProdHTML::vbCaractereUnicode(int32_t nValeur) {
  // RTF writes UTF-16 units as signed 16-bit values; a pair of surrogates is
  // one character, a lone surrogate the replacement character.
  uint32_t n = static_cast<uint32_t>(nValeur < 0 ? nValeur + 65536 : nValeur) & 0xFFFFFFu;
  if (n >= 0xD800 && n <= 0xDBFF) {
    if (m_nSurrogat != 0 && !bEcritCaractere(0xFFFD)) return false;
    m_nSurrogat = static_cast<int32_t>(n);
    return true;
  }
  if (n >= 0xDC00 && n <= 0xDFFF) {
    n = m_nSurrogat != 0 ? 0x10000 + ((static_cast<uint32_t>(m_nSurrogat) - 0xD800) << 10) + (n - 0xDC00) : 0xFFFD;
    m_nSurrogat = 0;
  } else if (m_nSurrogat != 0) {
    m_nSurrogat = 0;
    if (!bEcritCaractere(0xFFFD)) return false;
  }
  if (n > 0x10FFFF) n = 0xFFFD;
  return bEcritCaractere(static_cast<wchar_t>(n));
}

void CProdHTML::vVideOctets() {
  if (m_sOctets.empty()) return;
  std::string sOctets;
  sOctets.swap(m_sOctets);
  const int32_t nPageCode = m_bForce1252 ? 1252 : nCodePageDepuisCharset(m_nJeuCourant);
  const std::wstring s = sTexteDepuisOctets(sOctets, nPageCode == 0 ? 1252 : nPageCode);
  const int32_t nJeu = m_nJeuCourant;
  m_nJeuCourant = 0;
  for (wchar_t c : s) {
    if (c >= 1 && c <= 127) {
      vbCaractere(static_cast<char>(c));
    } else {
      m_sSortie += c;
    }
  }
  m_nJeuCourant = nJeu;
}

bool CProdHTML::vbSymbole(char c) {
  m_nEspaces = 0;
  switch (c) {
    case '\'':
      if (m_pstEtat != nullptr) {
        m_pstEtat->nDestination = kDestinationHexa;
        m_pstEtat->nMode = kModeAccumule;
      }
      return true;
    case '*':
      if (m_pstEtat != nullptr) m_pstEtat->nDestinationIgnorable = 1;
      return true;
    case '-': return bEcritApresAvantTexte(L"<wbr />");
    case '\\': return bEcritApresAvantTexte(L"\\");
    case '_': return bEcritApresAvantTexte(L"-");
    case '{': return bEcritApresAvantTexte(L"{");
    case '}': return bEcritApresAvantTexte(L"}");
    case '~': return bEcritApresAvantTexte(L"&nbsp;");
    default: return true;
  }
}

void CProdHTML::vFinCouleur() {
  m_tabCouleurs.push_back(((m_anComposantes[0] & 0xFF) << 16) | ((m_anComposantes[1] & 0xFF) << 8) |
                          (m_anComposantes[2] & 0xFF));
  m_anComposantes[0] = m_anComposantes[1] = m_anComposantes[2] = 0;
}

bool CProdHTML::vbNomPolice(const wchar_t* pszNom) {
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  if (!sNom.empty()) sNom.pop_back();
  if (vbGuillemetsPolice() && sNom.find(L' ') != std::wstring::npos && sNom.front() != L'\'') {
    sNom = L'\'' + sNom + L'\'';
  }
  if (sNom.size() > 32) sNom.resize(32);
  m_tabPolices.push_back({sNom, m_nPoliceDeclaree, m_nJeuCourant});
  if (m_tabPolices.size() == 1) {
    std::wcsncpy(g_szPoliceDefaut, sNom.c_str(), 31);
    g_szPoliceDefaut[31] = 0;
    g_nJeuDefaut = m_nJeuCourant;
  }
  m_nJeuCourant = g_nJeuDefaut;
  return true;
}

void CProdHTML::vLienHypertexte(const wchar_t* pszCible) {
  m_stAttente.bLien = true;
  m_stAttente.sLien = pszCible != nullptr ? pszCible : L"";
}

void CProdHTML::SelectionnePolice(int32_t nPolice) {
  if (nPolice == m_nPoliceCourante) return;
  m_nPoliceCourante = nPolice;
  if (m_pstEtat != nullptr) m_pstEtat->nPolice = nPolice;
  vVideOctets();
  for (const stPolice& st : m_tabPolices) {
    if (st.nNumero == nPolice) {
      m_stAttente.sPolice = st.sNom;
      m_stAttente.nJeu = m_nJeuCourant = st.nJeu;
      if (m_pstEtat != nullptr) m_pstEtat->nJeuCaracteres = st.nJeu;
      return;
    }
  }
}

void CProdHTML::OuvreStyles() {
  if (m_stEmis.bGras) vbEcritTexte(L"<b>");
  if (m_stEmis.bSouligne) vbEcritTexte(L"<u>");
  if (m_stEmis.bItalique) vbEcritTexte(L"<i>");
  if (m_stEmis.bBarre) vbEcritTexte(L"<s>");
  if (m_stEmis.nPosition == 2) vbEcritTexte(L"<sub>");
  if (m_stEmis.nPosition == 1) vbEcritTexte(L"<sup>");
}

void CProdHTML::FermeStyles() {
  if (m_stEmis.nPosition == 2) vbEcritTexte(L"</sub>");
  if (m_stEmis.nPosition == 1) vbEcritTexte(L"</sup>");
  if (m_stEmis.bBarre) vbEcritTexte(L"</s>");
  if (m_stEmis.bItalique) vbEcritTexte(L"</i>");
  if (m_stEmis.bSouligne) vbEcritTexte(L"</u>");
  if (m_stEmis.bGras) vbEcritTexte(L"</b>");
}

void CProdHTML::OuvrePolice() {
  m_stEmis = m_stAttente;
  const std::wstring sPolice = sAttribut(m_stEmis.sPolice.empty() ? g_szPoliceDefaut : m_stEmis.sPolice);
  const int32_t nCouleur = m_stEmis.nCouleur == -1 ? 0 : m_stEmis.nCouleur;
  std::wstring s;
  if (m_stEmis.nTaille != 0) {
    s = m_stEmis.bLien ? L"<A HREF=\"" + sAttribut(m_stEmis.sLien) + L"\"  Style=\"" : std::wstring(L"<font Style=\"");
    const int32_t nPoints = m_stEmis.nTaille / 2;
    s += sFormate(L"Font: %dpx", (nPoints * 96 + 36) / 72);
    s += sFormate(L" %ls;", sPolice.c_str());
    s += sFormate(L" color:#%06X;", nCouleur);
    if (m_stEmis.nSurlignage != -1) s += sFormate(L" background-color :#%06X;", m_stEmis.nSurlignage);
    s += L"\">";
  } else {
    s = L"<font face=\"" + sPolice + L"\" " + sFormate(L"color=\"%06X\" ", nCouleur) + L" >";
  }
  vbEcritTexte(s);
  m_bPoliceOuverte = true;
  m_bPoliceLien = m_stEmis.nTaille != 0 && m_stEmis.bLien;
  OuvreStyles();
}

void CProdHTML::FermePolice() {
  if (!m_bPoliceOuverte) return;
  FermeStyles();
  vbEcritTexte(m_bPoliceLien ? L"</A>" : L"</font>");
  m_bPoliceOuverte = false;
}

bool CProdHTML::bPoliceChange(const stFormat& a, const stFormat& e) {
  return a.sPolice != e.sPolice || a.nTaille != e.nTaille || a.nCouleur != e.nCouleur ||
         a.nSurlignage != e.nSurlignage || a.bLien != e.bLien;
}

bool CProdHTML::bStylesChange(const stFormat& a, const stFormat& e) {
  return a.bGras != e.bGras || a.bItalique != e.bItalique || a.bSouligne != e.bSouligne || a.bBarre != e.bBarre ||
         a.nPosition != e.nPosition || a.nInterligne != e.nInterligne || a.nAvant != e.nAvant || a.nApres != e.nApres;
}

bool CProdHTML::bFormatChange() const {
  return bPoliceChange(m_stAttente, m_stEmis) || bStylesChange(m_stAttente, m_stEmis);
}

void CProdHTML::AppliqueChangements() {
  const stFormat& a = m_stAttente;
  const stFormat& e = m_stEmis;
  if (bPoliceChange(a, e)) {
    FermePolice();
    OuvrePolice();
  } else if (bStylesChange(a, e)) {
    FermeStyles();
    m_stEmis = m_stAttente;
    OuvreStyles();
  }
}

void CProdHTML::OuvreParagraphe() {
  std::wstring s;
  if (m_bListe) {
    s = L"<li>";
    m_bListe = false;
    m_bParagrapheListe = true;
  } else {
    m_bParagrapheListe = false;
  }
  static const wchar_t* const kapszAlignements[] = {L"", L"align=\"right\" ", L"align=\"left\" ",
                                                    L"align=\"center\" ", L"align=\"justify\" "};
  std::wstring sAttributs = m_nAlignement >= 1 && m_nAlignement <= 4 ? kapszAlignements[m_nAlignement] : L"";
  std::wstring sStyle;
  static const wchar_t* const kapszMarges[] = {L"margin-left:%dpx;", L"margin-right:%dpx;", L"text-indent:%dpx;"};
  for (int i = 0; i < 3; ++i) {
    if (m_abMarges[i]) sStyle += sFormate(kapszMarges[i], m_anMarges[i]);
  }
  if (!sStyle.empty()) sAttributs += L" style=\"" + sStyle + L"\" ";
  s += sAttributs.empty() ? L"<div>" : L"<div " + sAttributs + L">";
  vbEcritTexte(s);
  m_bParagrapheOuvert = true;
  OuvrePolice();
}

void CProdHTML::FermeParagraphe() {
  FermePolice();
  if (m_bParagrapheOuvert) {
    vbEcritTexte(L"</div>");
    if (m_bParagrapheListe) vbEcritTexte(L"</li>");
  }
  m_bParagrapheOuvert = false;
  m_bParagrapheListe = false;
}

void CProdHTML::vAvantTexte() {
  if (!m_bParagrapheEnAttente) {
    vEcritTabulations();
    AppliqueChangements();
    return;
  }
  ChangeParagraphe();
}

void CProdHTML::ChangeParagraphe() {
  FermeParagraphe();
  OuvreParagraphe();
  m_stAttente.nInterligne = m_stAttente.nAvant = m_stAttente.nApres = 0;
  m_stAttente.bInterligneMultiple = false;
  m_nPoliceCourante = -1;
  vEcritTabulations();
  m_nAlignement = 0;
  if (m_pstEtat != nullptr) m_pstEtat->nAlignement = 0;
  m_bParagrapheEnAttente = false;
}

void CProdHTML::DefinitRetraits(const STEtatLectureRTF& st) {
  m_nAlignement = st.nAlignement;
  m_anMarges[0] = nPixels(st.nRetraitGauche);
  m_anMarges[2] = nPixels(st.nRetraitPremiereLigne);
  m_abMarges[0] = m_abMarges[2] = true;
}

bool CProdHTML::vbFinGroupe(const STEtatLectureRTF* pstRestaure) {
  m_nEspaces = 0;
  if (pstRestaure == nullptr) return true;
  const STEtatLectureRTF& st = *pstRestaure;
  m_stAttente.bGras = st.nGras != 0;
  m_stAttente.bItalique = st.nItalique != 0;
  m_stAttente.bSouligne = st.nSouligne != 0;
  m_stAttente.bBarre = st.nBarre != 0;
  m_stAttente.nPosition = st.nPositionVerticale;
  m_stAttente.nCouleur = st.nCouleur;
  m_stAttente.nSurlignage = st.nSurlignage;
  m_stAttente.nJeu = st.nJeuCaracteres;
  if (st.nTaille != 0) m_stAttente.nTaille = st.nTaille;
  if (st.nPolice != m_nPoliceCourante) SelectionnePolice(st.nPolice);
  if (m_pstEtat != nullptr && m_pstEtat->nChamp == kChampResultat) m_stAttente.bLien = false;
  m_bVisible = st.anProprietesTraitement[kProprieteCache] == 0;
  AppliqueChangements();
  DefinitRetraits(st);
  return true;
}

void CProdHTML::Toggle(bool& bCible, int32_t& nEtat, bool bParametre, int32_t nParametre) {
  bCible = !bParametre || nParametre != 0;
  nEtat = bCible ? 1 : 0;
}

int32_t CProdHTML::vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) {
  if (std::strcmp(pszNom, "champ") == 0) pszNom = "field";
  const int32_t nIndex = nIndexMotCle(pszNom);
  STEtatLectureRTF stSansEtat = STEtatLectureRTF::Initial();
  STEtatLectureRTF& st = m_pstEtat != nullptr ? *m_pstEtat : stSansEtat;
  if (nIndex < 0) {
    return st.nDestinationIgnorable != 0 || strcasecmp(pszNom, "stylesheet") == 0 || strcasecmp(pszNom, "info") == 0 ||
                   strcasecmp(pszNom, "pict") == 0
               ? kMotCleSauteGroupe
               : kMotCleTraite;
  }
  const int32_t n = bParametre ? nParametre : kastMotsCles[nIndex].nDefaut;
  const bool bActive = !bParametre || nParametre != 0;
  switch (nIndex) {
    case kColortbl:
      st.nMode = kModeAccumule;
      st.nDestination = kDestinationCouleurs;
      m_anComposantes[0] = m_anComposantes[1] = m_anComposantes[2] = 0;
      break;
    case kRed: m_anComposantes[0] = n; break;
    case kGreen: m_anComposantes[1] = n; break;
    case kBlue: m_anComposantes[2] = n; break;
    case kFonttbl:
      st.nMode = kModeTexte;
      st.nDestination = kDestinationPolices;
      break;
    case kF:
      if (st.nDestination == kDestinationPolices) {
        st.nMode = kModeAccumule;
        m_nPoliceDeclaree = n;
        m_nJeuCourant = 0;
      } else {
        SelectionnePolice(n);
      }
      break;
    case kFcharset:
      m_nJeuCourant = n;
      st.nMode = kModeAccumule;
      break;
    case kFprq: case kFswiss: case kFroman: case kFmodern: case kFnil: case kFscript: case kFdecor: case kFtech:
    case kFbidi: case kGenerator:
      st.nMode = kModeAccumule;
      break;
    case kB: Toggle(m_stAttente.bGras, st.nGras, bParametre, nParametre); break;
    case kI: Toggle(m_stAttente.bItalique, st.nItalique, bParametre, nParametre); break;
    case kStrike: Toggle(m_stAttente.bBarre, st.nBarre, bParametre, nParametre); break;
    case kSuper:
    case kSub:
      m_stAttente.nPosition = bActive ? (nIndex == kSuper ? 1 : 2) : 0;
      st.nPositionVerticale = m_stAttente.nPosition;
      break;
    case kUlnone:
      m_stAttente.bSouligne = false;
      st.nSouligne = 0;
      break;
    case kNosupersub:
      m_stAttente.nPosition = 0;
      st.nPositionVerticale = 0;
      break;
    case kPlain: {
      const int32_t nSurlignage = m_stAttente.nSurlignage;
      m_stAttente = stFormat{};
      m_stAttente.nSurlignage = nSurlignage;
      m_stAttente.nJeu = g_nJeuDefaut;
      st.nGras = st.nItalique = st.nSouligne = st.nBarre = st.nPositionVerticale = 0;
      st.nCouleur = 0;
      m_bVisible = true;
      st.anProprietesTraitement[kProprieteCache] = 0;
      break;
    }
    case kCf:
      if (!m_tabCouleurs.empty() && n >= 0 && n < static_cast<int32_t>(m_tabCouleurs.size())) {
        m_stAttente.nCouleur = st.nCouleur = m_tabCouleurs[static_cast<size_t>(n)];
      }
      break;
    case kHighlight:
      if (!m_tabCouleurs.empty()) {
        if (n == 0) {
          m_stAttente.nSurlignage = st.nSurlignage = -1;
        } else if (n > 0 && n < static_cast<int32_t>(m_tabCouleurs.size())) {
          m_stAttente.nSurlignage = st.nSurlignage = m_tabCouleurs[static_cast<size_t>(n)];
        }
      }
      break;
    case kFs: m_stAttente.nTaille = st.nTaille = n; break;
    case kQc: m_nAlignement = st.nAlignement = 3; break;
    case kQj: m_nAlignement = st.nAlignement = 4; break;
    case kQl: m_nAlignement = st.nAlignement = 2; break;
    case kQr: m_nAlignement = st.nAlignement = 1; break;
    case kFi:
    case kLi:
    case kRi: {
      const int i = nIndex == kLi ? 0 : nIndex == kRi ? 1 : 2;
      m_anMarges[i] = nPixels(n);
      m_abMarges[i] = true;
      if (nIndex == kFi) st.nRetraitPremiereLigne = n;
      if (nIndex == kLi) st.nRetraitGauche = n;
      m_bParagrapheEnAttente = true;
      break;
    }
    case kPard:
      m_nAlignement = 0;
      m_abMarges[0] = m_abMarges[1] = m_abMarges[2] = false;
      m_anMarges[0] = m_anMarges[1] = m_anMarges[2] = 0;
      m_tabTabulations.clear();
      m_stAttente.nInterligne = m_stAttente.nAvant = m_stAttente.nApres = 0;
      m_stAttente.bInterligneMultiple = false;
      m_nPoliceCourante = -1;
      st.nAlignement = st.nRetraitGauche = st.nRetraitPremiereLigne = 0;
      break;
    case kPar:
    case kLine:
    case kRow: {
      vAvantTexte();
      const int32_t nReponse = vnEcritLitteral(nIndex != kPar || vbSautSurPar() ? kSaut : std::wstring_view());
      vEvenementParagraphe(nIndex);
      return nReponse;
    }
    case kTab:
    case kCell: ++m_nTabulations; break;
    case kEmdash: case kEndash: case kRquote: case kLdblquote: case kRdblquote:
      vAvantTexte();
      return vnCaractereSpecial(nIndex);
    case kPage: return vnEcritLitteral(L"<div>");
    case kPntext:
      m_bListe = true;
      return kMotCleSauteGroupe;
    case kPict: return kMotCleSauteGroupe;
    case kSb: m_stAttente.nAvant = n; break;
    case kSa: m_stAttente.nApres = n; break;
    case kSl: m_stAttente.nInterligne = n; break;
    case kSlmult: m_stAttente.bInterligneMultiple = n == 1; break;
    case kV:
      // Hidden text lasts to the end of its group.
      m_bVisible = bParametre && nParametre == 0;
      st.anProprietesTraitement[kProprieteCache] = m_bVisible ? 0 : 1;
      break;
    case kTx: m_tabTabulations.push_back(n); break;
    case kDeftab: m_nTabulationDefaut = n; break;
    case kTqdec: m_bTabulationDecimale = true; break;
    case kAnsicpg: m_nPageCode = 1252; break;
    case kUc: m_nRepli = n; break;
    case kU:
      if (!vbCaractereUnicode(n)) return kMotCleEchec;
      m_nRepliRestant = m_nRepli;
      m_bSauteRepli = vbSauteRepliUnicode() && m_nRepli > 0;
      break;
    case kField: st.nChamp = kChampDebut; break;
    case kFldinst:
      st.nChamp = kChampInstruction;
      st.nMode = kModeAccumule;
      break;
    case kFldrslt:
      st.nChamp = kChampResultat;
      st.nMode = kModeTexte;
      break;
    case kBkmkstart:
    case kBkmkend:
      st.nMode = kModeAccumule;
      st.nDestination = nIndex == kBkmkstart ? kDestinationDebutSignet : kDestinationFinSignet;
      break;
    default:
      if (nIndex >= kUl && nIndex <= kUlwave) Toggle(m_stAttente.bSouligne, st.nSouligne, bParametre, nParametre);
      break;
  }
  return kMotCleTraite;
}

bool CProdHTMLEx::bDansFenetre() const {
  return m_nCompteur >= m_nDebut && (!m_bLongueur || m_nCompteur - m_nDebut < m_nLongueur);
}

bool CProdHTMLEx::vbCaractere(char c) {
  bool b = true;
  if (bDansFenetre()) b = CProdHTML::vbCaractere(c);
  if (c != '\n' && c != '\r') ++m_nCompteur;
  return b;
}

int32_t CProdHTMLEx::vnEcritLitteral(std::wstring_view sTexte) {
  // These literals stand for one character of the document.
  static constexpr std::wstring_view kapszUnCaractere[] = {kTabulation, L"&#151;", L"&#150;", kSaut, L"",
                                                           L"&#8220;", L"&#8221;"};
  for (std::wstring_view s : kapszUnCaractere) {
    if (s.size() == sTexte.size() && wcsncasecmp(s.data(), sTexte.data(), s.size()) == 0) {
      const bool bDedans = bDansFenetre();
      ++m_nCompteur;
      return bDedans ? CProdHTML::vnEcritLitteral(sTexte) : 1;
    }
  }
  return CProdHTML::vnEcritLitteral(sTexte);
}

bool CProdHTMLEx::vbEcritEntete() {
  return !m_bCorps || vbEcritTexte(L"<body topmargin=1 leftmargin=1 marginwidth=1 marginheight=1>");
}

void CProdHTMLEx::vEcritPied() {
  if (m_bCorps) vbEcritTexte(L"</body>");
}

void CProdHTMLEx::vFinLecture() {
  FermeParagraphe();
  vEcritPied();
  m_sResultat = std::move(m_sSortie);
  m_sSortie.clear();
}
