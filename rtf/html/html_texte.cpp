#include "rtf/html/html_texte.h"

#include <cwctype>

#include "rtf/html/entites_html.h"
#include "richtext/conversion_texte.h"

namespace {

bool bEgalSansCasse(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  }
  return true;
}

std::wstring_view sElague(std::wstring_view s) {
  const wchar_t* pszBlancs = L" \t\r\n";
  const size_t nDebut = s.find_first_not_of(pszBlancs);
  if (nDebut == std::wstring_view::npos) return {};
  return s.substr(nDebut, s.find_last_not_of(pszBlancs) + 1 - nDebut);
}

void Majuscules(std::wstring& s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
}

}  // namespace

bool bEstPreformate(const CHtmlElement& e) {
  return e.bNom(L"PRE") || e.bNom(L"TEXTAREA") || e.bNom(L"BLOCKQUOTE") || e.bNom(L"SCRIPT");
}

CHtmlVersTexteVisiteur::CHtmlVersTexteVisiteur(int32_t nPageCodeDocument, int32_t nPageCodeCible,
                                               const wchar_t* pszSeparateur, int32_t nOptions, bool bUTF8Permis)
    : m_sSeparateur(pszSeparateur != nullptr ? pszSeparateur : L""),
      m_nPageCodeDocument(nPageCodeDocument),
      m_nPageCodeCible(nPageCodeCible),
      m_nOptions(nOptions),
      m_bUTF8Permis(bUTF8Permis) {}

int32_t CHtmlVersTexteVisiteur::nPageCodeCharset(std::wstring_view sNom) {
  struct stCharset {
    const wchar_t* pszNom;
    int32_t nPageCode;
  };
  static constexpr stCharset kast[] = {
      {L"UTF8", 65001},        {L"UTF-8", 65001},       {L"UTF 8", 65001},      {L"ISO-8859-1", 1252},
      {L"ISO-LATIN-1", 1252},  {L"ISO LATIN 1", 1252},  {L"ISO-8859-2", 1250},  {L"ISO-LATIN-2", 1250},
      {L"ISO-LATIN 2", 1250},  {L"ISO-8859-3", 1254},   {L"ISO-8859-4", 1256},  {L"ISO-8859-5", 1251},
      {L"KOI8R", 1251},        {L"KOI8-R", 1251},       {L"KOI8 R", 1251},      {L"ISO-8859-6", 1256},
      {L"ISO-8859-7", 1253},   {L"ISO-8859-8", 1255},   {L"ISO-2022-JP", 932},  {L"SHIFT_JIS", 932},
      {L"EUC-JP", 932},        {L"BIG5", 932},          {L"GB2312", 936},       {L"GB-2312", 936},
      {L"GB 2312", 936},       {L"VISCII", 1258},
  };
  for (const stCharset& c : kast) {
    if (bEgalSansCasse(sNom, c.pszNom)) return c.nPageCode;
  }
  return -1;
}

void CHtmlVersTexteVisiteur::Ajoute(std::wstring_view s, uint32_t nMasque) {
  m_sSortie += s;
  m_nEtat &= ~nMasque;
}

void CHtmlVersTexteVisiteur::SautsLigne(CHtmlBalise& b) {
  bool bFait = (m_nEtat & kALaLigne) != 0;
  int32_t n = b.vnNbSautsLigne(&bFait);
  if (n == 2 && b.bNom(L"P")) n = 1;
  const bool bParagraphe = b.vbFermeBloc() || b.vbTermineParagraphe();
  vEcritSautsLigne(n, bParagraphe);
  m_nEtat = bFait ? m_nEtat | kALaLigne : m_nEtat & ~kALaLigne;
}

bool CHtmlVersTexteVisiteur::bOuvreBalise(CHtmlBaliseOuvrante& b) {
  if (b.veGetType() == kHtmlRacine || b.bNom(L"SCRIPT") || b.m_bControle != 0) return false;
  if (!m_sSortie.empty()) SautsLigne(b);
  if (b.bNom(L"TD") && b.m_pPrecedent != nullptr) Ajoute(m_sSeparateur);
  if (b.vbEstDivOuP() && (b.m_pPremier == nullptr || b.m_pPremier->vbFermeBloc())) m_nEtat &= ~kALaLigne;
  return true;
}

void CHtmlVersTexteVisiteur::EntrePreformate(CHtmlBaliseOuvrante& b) {
  if (m_pPreformate == nullptr && bEstPreformate(b)) m_pPreformate = &b;
}

void CHtmlVersTexteVisiteur::QuittePreformate(CHtmlBaliseFermante& b) {
  if (m_pPreformate != nullptr && b.m_pParent == m_pPreformate && bEstPreformate(b)) m_pPreformate = nullptr;
}

void CHtmlVersTexteVisiteur::SuitStyle(CHtmlBaliseOuvrante& b) {
  if (const wchar_t* psz = b.pszGetAttribut(L"STYLE"); psz != nullptr) m_pileStyles.emplace_back(&b, psz);
}

void CHtmlVersTexteVisiteur::QuitteStyle(CHtmlBaliseOuvrante& b) {
  if (!m_pileStyles.empty() && m_pileStyles.back().first == &b) m_pileStyles.pop_back();
}

bool CHtmlVersTexteVisiteur::vbEntreBaliseOuvrante(CHtmlBaliseOuvrante& b) {
  SuitStyle(b);
  if (b.veGetType() == kHtmlRacine) return true;
  if (b.bNom(L"HEAD") || b.bNom(L"STYLE")) {
    DetecteCharset(b);
    return false;
  }
  EntrePreformate(b);
  if (bOuvreBalise(b) && (b.bNom(L"UL") || b.bNom(L"OL"))) {
    Ajoute(L"\t");
    ++m_nIndentation;
  }
  return true;
}

void CHtmlVersTexteVisiteur::vQuitteBaliseOuvrante(CHtmlBaliseOuvrante& b) { QuitteStyle(b); }

void CHtmlVersTexteVisiteur::vVisiteBaliseFermante(CHtmlBaliseFermante& b) {
  QuittePreformate(b);
  if (m_nIndentation >= 1 && (b.bNom(L"UL") || b.bNom(L"OL"))) --m_nIndentation;
  if ((m_nOptions & kOptionEspacesImages) != 0 && b.bNom(L"A")) Ajoute(L" ");
  SautsLigne(b);
}

void CHtmlVersTexteVisiteur::vVisiteBaliseSolitaire(CHtmlBaliseSolitaire& b) {
  if ((m_nOptions & kOptionEspacesImages) != 0 && b.bNom(L"IMG")) Ajoute(L"   ");
  SautsLigne(b);
  if (b.bNom(L"DD")) {
    Ajoute(L"\t");
    ++m_nIndentation;
    ++m_nIndentationTemporaire;
  }
  vApresBaliseSolitaire(b);
}

std::wstring CHtmlVersTexteVisiteur::sConvertitTexte(const CHtmlTexte& t) const {
  const std::wstring sSource = sTexteDepuisOctets(t.sOctets(), m_nPageCodeDocument);
  std::wstring s;
  if (m_pPreformate == nullptr) {
    s.reserve(sSource.size());
    for (wchar_t c : sSource) {
      if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
      if (c == L' ' && !s.empty() && s.back() == L' ') continue;
      s += c;
    }
  } else {
    s = sSource;
  }
  // References decode to the characters themselves: the text is Unicode.
  bDecodeEntitesHtml(s, 0, m_nPageCodeDocument);
  return s;
}

void CHtmlVersTexteVisiteur::vVisiteTexte(CHtmlTexte& t) {
  const CHtmlBaliseOuvrante* pParent = t.m_pParent;
  if (pParent != nullptr && (pParent->bNom(L"SCRIPT") || pParent->m_bControle != 0)) return;
  std::wstring s = sConvertitTexte(t);
  if (s.empty()) return;
  for (auto it = m_pileStyles.rbegin(); it != m_pileStyles.rend(); ++it) {
    const std::wstring_view sStyle = it->second;
    if (sStyle.find(L"uppercase") != std::wstring_view::npos) {
      Majuscules(s);
    } else if (sStyle.find(L"lowercase") != std::wstring_view::npos) {
      for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
    } else if (sStyle.find(L"capitalize") != std::wstring_view::npos) {
      for (size_t i = 0; i < s.size(); ++i) {
        if (i == 0 || s[i - 1] == L' ') s[i] = static_cast<wchar_t>(std::towupper(s[i]));
      }
    }
  }
  vTraiteSautsLigneTexte(s);
  vProtegeTexte(s);
  vEncodeTexte(s);
  AjouteTexte(s);
}

void CHtmlVersTexteVisiteur::AjouteTexte(std::wstring_view s) {
  if (m_pPreformate != nullptr) {
    Ajoute(s, kALaLigne);
    return;
  }
  if ((m_nEtat & kEspaceEnAttente) != 0 && s.front() != L' ') Ajoute(L" ", 0);
  if ((m_nEtat & kALaLigne) != 0 && (m_nOptions & kOptionGardeEspace) == 0 && s.front() == L' ') s.remove_prefix(1);
  if (s.empty()) return;
  if (s.back() == L' ') {
    Ajoute(s.substr(0, s.size() - 1), kALaLigne);
    m_nEtat |= kEspaceEnAttente;
  } else {
    Ajoute(s, kALaLigne | kEspaceEnAttente);
  }
}

void CHtmlVersTexteVisiteur::vTraiteSautsLigneTexte(std::wstring& s) {
  if (m_nIndentation == 0) return;
  const std::wstring sTabs(static_cast<size_t>(m_nIndentation), L'\t');
  for (size_t i = 0; (i = s.find(L"\r\n", i)) != std::wstring::npos;) {
    s.insert(i + 2, sTabs);
    i += 2 + sTabs.size();
  }
}

void CHtmlVersTexteVisiteur::vEcritSautsLigne(int32_t nSauts, bool) {
  if (nSauts == 0) return;
  m_nIndentation -= m_nIndentationTemporaire;
  m_nIndentationTemporaire = 0;
  for (int32_t i = 0; i < nSauts; ++i) Ajoute(L"\r\n");
  for (int32_t i = 0; i < m_nIndentation; ++i) Ajoute(L"\t");
}

void CHtmlVersTexteVisiteur::DetecteCharset(const CHtmlBaliseOuvrante& b) {
  for (const CHtmlElement* e = b.m_pPremier; e != nullptr; e = e->m_pSuivant) {
    if (e->veGetType() != kHtmlSolitaire || !e->bNom(L"META")) continue;
    const auto& meta = static_cast<const CHtmlBaliseSolitaire&>(*e);
    if (meta.m_pAttributs == nullptr) continue;
    bool bTypeContenu = false;
    const wchar_t* pszContenu = nullptr;
    const wchar_t* pszCharset = nullptr;
    for (const stAttributHtml& a : *meta.m_pAttributs) {
      const std::wstring_view sNom = a.pszNom;
      const std::wstring_view sValeur = a.pszValeur != nullptr ? a.pszValeur : L"";
      if (sNom == L"HTTP-EQUIV" && bEgalSansCasse(sValeur, L"CONTENT-TYPE")) bTypeContenu = true;
      if (sNom == L"CONTENT") pszContenu = a.pszValeur;
      if (sNom == L"CHARSET") pszCharset = a.pszValeur;
    }
    std::wstring sCharset;
    if (pszCharset != nullptr) {
      sCharset = pszCharset;
    } else if (bTypeContenu && pszContenu != nullptr) {
      std::wstring_view sContenu = pszContenu;
      while (!sContenu.empty()) {
        const size_t n = sContenu.find(L';');
        const std::wstring_view sPartie = sElague(sContenu.substr(0, n));
        if (sPartie.size() >= 8 && bEgalSansCasse(sPartie.substr(0, 8), L"charset=")) {
          sCharset = sPartie.substr(8);
          break;
        }
        if (n == std::wstring_view::npos) break;
        sContenu.remove_prefix(n + 1);
      }
    }
    if (sCharset.empty()) continue;
    const int32_t nPageCode = nPageCodeCharset(sCharset);
    if (nPageCode != -1 && (nPageCode != 65001 || m_bUTF8Permis)) m_nPageCodeDocument = nPageCode;
    return;
  }
}
