#include "rtf/html/html_parseur.h"

#include <algorithm>
#include <cstring>

#include "base/text/code_page.h"
#include "base/text/cp1252.h"
#include "rtf/html/html_rtf.h"
#include "rtf/html/html_texte.h"
#include "richtext/conversion_texte.h"

namespace {

constexpr size_t kTailleBloc = 8192;

wchar_t cMajuscule(wchar_t c) {
  if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 32);
  return c;
}

bool bEstNom(const CHtmlElement& e, const wchar_t* psz) { return e.bNom(psz); }

}  // namespace

// Token texts, carved from 8 KB blocks and freed together.
class CHtmlParseur::CArene {
 public:
  wchar_t* pAlloue(size_t nCaracteres) {
    const size_t nOctets = nCaracteres * sizeof(wchar_t);
    if (nOctets > kTailleBloc) {
      m_blocs.emplace_back(new wchar_t[nCaracteres]);
      wchar_t* p = m_blocs.back().get();
      // The big block goes before the current one so that filling continues.
      if (m_blocs.size() > 1) std::swap(m_blocs.back(), m_blocs[m_blocs.size() - 2]);
      return p;
    }
    if (nCaracteres > m_nReste) {
      m_blocs.emplace_back(new wchar_t[kTailleBloc / sizeof(wchar_t)]);
      m_pLibre = m_blocs.back().get();
      m_nReste = kTailleBloc / sizeof(wchar_t);
    }
    wchar_t* p = m_pLibre;
    m_pLibre += nCaracteres;
    m_nReste -= nCaracteres;
    return p;
  }

 private:
  std::vector<std::unique_ptr<wchar_t[]>> m_blocs;
  wchar_t* m_pLibre = nullptr;
  size_t m_nReste = 0;
};

CHtmlParseur::CHtmlParseur(int32_t nOption) : m_nOption(nOption) {}

CHtmlParseur::~CHtmlParseur() { Reinitialise(); }

void CHtmlParseur::Reinitialise() {
  m_pRacine.reset();
  m_pCourant = nullptr;
  m_pileTableaux.clear();
  m_mapOuverts.clear();
  m_pArene.reset();
  EffaceScript();
}

bool CHtmlParseur::bAnalyse(const char* pOctets, size_t nLongueur, int32_t nPageCode) {
  Reinitialise();
  m_nLigneErreur = -1;
  m_nColonneErreur = 0;
  m_sErreur.clear();
  m_nPageCode = nPageCode == -1 ? nPageCodeHote() : nPageCode;
  if (pOctets != nullptr && nLongueur >= 3 && std::memcmp(pOctets, "\xEF\xBB\xBF", 3) == 0) {
    pOctets += 3;
    nLongueur -= 3;
  }
  m_pArene = std::make_unique<CArene>();
  m_pRacine = std::make_unique<CHtmlRacine>();
  m_pCourant = m_pRacine.get();
  if (pOctets == nullptr || nLongueur == 0) return false;
  m_sSource.assign(pOctets, nLongueur);
  yyrestart(m_sSource);
  m_nLigne = 1;
  const bool b = bGrammaire();
  return b;
}

int32_t CHtmlParseur::nLexeme() {
  m_nLexeme = yylex();
  if (m_nLexeme != TOK_FIN) {
    const std::string_view s = sTexte();
    m_nLigne += static_cast<int32_t>(std::count(s.begin(), s.end(), '\n'));
  }
  return m_nLexeme;
}

// The current token in the host's code page, never more characters than it
// has bytes.
const wchar_t* CHtmlParseur::pszTexteLexeme() {
  const std::string_view s = sTexte();
  wchar_t* p = m_pArene->pAlloue(s.size() + 1);
  const int32_t nPageCode = nPageCodeHote();
  size_t n = 0;
  if (nPageCode == 1252 || nPageCode == 0) {
    for (char c : s) p[n++] = cCP1252VersUnicode(static_cast<uint8_t>(c));
  } else if (!s.empty()) {
    const std::wstring w = sTexteDepuisOctets(s, nPageCode);
    n = std::min(w.size(), s.size());
    std::copy_n(w.data(), n, p);
  }
  p[n] = 0;
  return p;
}

// A tag name: "!" dropped at the start, "/" and "\" at both ends, upper case.
const wchar_t* CHtmlParseur::pszNomBalise(const wchar_t* pszTexte) {
  std::wstring_view s = pszTexte;
  while (!s.empty() && s.front() == L'!') s.remove_prefix(1);
  while (!s.empty() && (s.front() == L'/' || s.front() == L'\\')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L'/' || s.back() == L'\\')) s.remove_suffix(1);
  wchar_t* p = m_pArene->pAlloue(s.size() + 1);
  std::transform(s.begin(), s.end(), p, cMajuscule);
  p[s.size()] = 0;
  return p;
}

void CHtmlParseur::Erreur(const char* pszAttendus) {
  std::string_view sLexeme = m_nLexeme == TOK_FIN ? std::string_view() : sTexte();
  const std::wstring sTexteLexeme = sTexteDepuisOctets(sLexeme, -1);
  m_nLigneErreur = m_nLigne;
  m_nColonneErreur = static_cast<int32_t>(nPosition()) - static_cast<int32_t>(sLexeme.size()) - 1;
  wchar_t sz[1024];
  if (pszAttendus != nullptr) {
    std::wstring sListe;
    if (std::strstr(pszAttendus, "TOK_ENDTAG") != nullptr) {
      sListe = L"le caract\u00e8re '>' (marque de fin de balise HTML)";
    } else {
      std::string s = pszAttendus;
      for (size_t i; (i = s.find("TOK_")) != std::string::npos;) s.erase(i, 4);
      sListe.assign(s.begin(), s.end());
    }
    std::swprintf(sz, std::size(sz),
                  L"La s\u00e9quence de caract\u00e8res '%ls' a \u00e9t\u00e9 rencontr\u00e9e, alors que l'on attendait %ls.",
                  sTexteLexeme.c_str(), sListe.c_str());
  } else if (!sTexteLexeme.empty()) {
    std::swprintf(sz, std::size(sz), L" %ls apr\u00e8s la s\u00e8quence de caract\u00e8res '%ls'.", L"parse error",
                  sTexteLexeme.c_str());
  } else {
    m_nLigneErreur = m_nColonneErreur = 0;
    std::swprintf(sz, std::size(sz), L"la fin pr\u00e8matur\u00e8e du fichier \u00e8t\u00e8 rencontr\u00e8e.");
  }
  m_sErreur = sz;
}

bool CHtmlParseur::bGrammaire() {
  static constexpr const char* kpszAttendusBalise = "`TOK_ENDTAG' or `TOK_TEXT'";
  static constexpr const char* kpszAttendusAttributs = "`TOK_ENDTAG' or `TOK_TEXT' or `TOK_TEXT_ENTRE_GUILLEMETS'";
  bool bElement = false;
  for (int32_t nToken = nLexeme();; ) {
    switch (nToken) {
      case TOK_FIN:
        if (!bElement) {
          Erreur("`TOK_STARTTAG' or `TOK_COMMENTAIRES' or `TOK_TEXT'");
          return false;
        }
        return true;
      case TOK_TEXT:
        AjouteElement(new CHtmlTexte(pszTexteLexeme(), sTexte()));
        nToken = nLexeme();
        break;
      case TOK_COMMENTAIRES:
        AjouteElement(new CHtmlCommentaire(pszTexteLexeme()));
        nToken = nLexeme();
        break;
      case TOK_STARTTAG: {
        nToken = nLexeme();
        if (nToken == TOK_ENDTAG) {
          nToken = nLexeme();
          break;
        }
        if (nToken != TOK_TEXT) {
          Erreur(kpszAttendusBalise);
          return false;
        }
        const wchar_t* pszTexteNom = pszTexteLexeme();
        std::unique_ptr<CListeAttributsHtml> pAttributs;
        nToken = nLexeme();
        while (nToken != TOK_ENDTAG) {
          stAttributHtml a{nullptr, nullptr};
          if (nToken == TOK_TEXT_ENTRE_GUILLEMETS) {
            a.pszNom = pszNomBalise(pszTexteLexeme());
            nToken = nLexeme();
          } else if (nToken == TOK_TEXT) {
            a.pszNom = pszNomBalise(pszTexteLexeme());
            nToken = nLexeme();
            if (nToken == TOK_EGAL) {
              nToken = nLexeme();
              if (nToken == TOK_TEXT || nToken == TOK_TEXT_ENTRE_GUILLEMETS) {
                a.pszValeur = pszTexteLexeme();
                nToken = nLexeme();
              } else if (nToken != TOK_ENDTAG) {
                Erreur(kpszAttendusAttributs);
                return false;
              }
            }
          } else {
            Erreur(kpszAttendusAttributs);
            return false;
          }
          if (pAttributs == nullptr) pAttributs = std::make_unique<CListeAttributsHtml>();
          pAttributs->push_back(a);
        }
        // Solitary: a trailing "/", or one of the empty elements.
        const std::wstring_view sTexteNom = pszTexteNom;
        const wchar_t* pszNom = pszNomBalise(pszTexteNom);
        const std::wstring_view sNom = pszNom;
        const bool bSolitaire = (!sTexteNom.empty() && sTexteNom.back() == L'/') || sNom == L"BR" || sNom == L"HR" ||
                                sNom == L"IMG" || sNom == L"META" || sNom == L"LINK" || sNom == L"DT" || sNom == L"DD";
        CHtmlElement* pBalise;
        if (bSolitaire) {
          pBalise = new CHtmlBaliseSolitaire(pszNom, std::move(pAttributs));
        } else if (!sTexteNom.empty() && sTexteNom.front() == L'!') {
          pBalise = new CHtmlBaliseDoctype(pszNom, std::move(pAttributs));
        } else if (!sTexteNom.empty() && sTexteNom.front() == L'/') {
          pBalise = new CHtmlBaliseFermante(pszNom, std::move(pAttributs));
        } else {
          pBalise = new CHtmlBaliseOuvrante(pszNom, std::move(pAttributs));
        }
        AjouteElement(pBalise);
        nToken = nLexeme();
        break;
      }
      default:
        Erreur(nullptr);
        return false;
    }
    bElement = true;
  }
}

void CHtmlParseur::Devient(CHtmlBaliseOuvrante* pBalise) {
  m_pCourant = pBalise;
  ++m_mapOuverts[pBalise->m_pszTexte];
}

void CHtmlParseur::Remonte(CHtmlBaliseOuvrante* pCible) {
  while (m_pCourant != pCible && m_pCourant->m_pParent != nullptr) {
    --m_mapOuverts[m_pCourant->m_pszTexte];
    m_pCourant = m_pCourant->m_pParent;
  }
}

bool CHtmlParseur::bHorsCellule(const CHtmlElement& e) const {
  if (m_pileTableaux.empty()) return false;
  const eTypeElementHtml t = e.veGetType();
  if ((t == kHtmlOuvrante || t == kHtmlFermante) &&
      (bEstNom(e, L"TABLE") || bEstNom(e, L"TR") || bEstNom(e, L"TD"))) {
    return false;
  }
  const CHtmlBaliseOuvrante* p = m_pCourant->m_pCelluleProche;
  return p == nullptr || !p->bNom(L"TD");
}

void CHtmlParseur::AjouteElement(CHtmlElement* pElement) {
  std::unique_ptr<CHtmlElement> pGarde(pElement);
  const bool bOuvrante = pElement->veGetType() == kHtmlOuvrante;
  if (!m_pileTableaux.empty() && bOuvrante) {
    if (pElement->bNom(L"TR")) {
      CHtmlBaliseOuvrante* p = m_pCourant;
      while (p->m_pParent != nullptr && !p->bNom(L"TABLE")) p = p->m_pParent;
      Remonte(p);
    } else if (pElement->bNom(L"TD")) {
      CHtmlBaliseOuvrante* p = m_pCourant;
      while (p->m_pParent != nullptr && !p->bNom(L"TABLE") && !p->bNom(L"TR")) p = p->m_pParent;
      Remonte(p);
      if (!m_pCourant->bNom(L"TR")) {
        std::unique_ptr<CListeAttributsHtml> pCopie;
        const CHtmlElement* pDernier = m_pCourant->m_pDernier;
        if (pDernier != nullptr && pDernier->veGetType() != kHtmlTexte && pDernier->veGetType() != kHtmlCommentaire) {
          const auto* pb = static_cast<const CHtmlBalise*>(pDernier);
          if (pb->m_pAttributs != nullptr) pCopie = std::make_unique<CListeAttributsHtml>(*pb->m_pAttributs);
        }
        wchar_t* pszTR = m_pArene->pAlloue(3);
        std::wcscpy(pszTR, L"TR");
        AjouteElement(new CHtmlBaliseOuvrante(pszTR, std::move(pCopie)));
      }
    }
  }
  if (bHorsCellule(*pElement)) {
    CHtmlBaliseOuvrante* pTableau = m_pileTableaux.back();
    CHtmlBaliseOuvrante* pParent = pTableau->m_pParent;
    if (bOuvrante) {
      // The table moves under the new element, which takes its place; the
      // current element stays inside the table.
      auto* pNouveau = static_cast<CHtmlBaliseOuvrante*>(pGarde.release());
      pTableau->Detache();
      pParent->vbInsereEnfant(pNouveau, nullptr);
      pNouveau->vbInsereEnfant(pTableau, nullptr);
      pNouveau->m_pCelluleProche = pParent->m_pCelluleProche;
      ++m_mapOuverts[pNouveau->m_pszTexte];
      return;
    }
    if (pParent->vbInsereEnfant(pElement, pTableau)) pGarde.release();
    return;
  }
  m_pCourant->vbInsereEnfant(pElement, nullptr);
  pGarde.release();
  if (bOuvrante) {
    auto* pBalise = static_cast<CHtmlBaliseOuvrante*>(pElement);
    pBalise->m_pCelluleProche = pBalise->bNom(L"TD") || pBalise->bNom(L"TR") || pBalise->bNom(L"TABLE")
                                    ? pBalise
                                    : m_pCourant->m_pCelluleProche;
    Devient(pBalise);
    if (pBalise->bNom(L"TABLE")) m_pileTableaux.push_back(pBalise);
  } else if (pElement->veGetType() == kHtmlFermante) {
    FermeBalise(*pElement);
  }
}

void CHtmlParseur::FermeBalise(const CHtmlElement& fermante) {
  const auto it = m_mapOuverts.find(fermante.m_pszTexte);
  if (it == m_mapOuverts.end() || it->second <= 0) return;
  size_t nTableaux = 0;
  CHtmlBaliseOuvrante* p = m_pCourant;
  while (p != nullptr && p->m_pParent != nullptr) {
    if (p->bNom(L"TABLE")) ++nTableaux;
    if (std::wcscmp(p->m_pszTexte, fermante.m_pszTexte) == 0) {
      Remonte(p->m_pParent);
      m_pileTableaux.resize(m_pileTableaux.size() - std::min(nTableaux, m_pileTableaux.size()));
      return;
    }
    p = p->m_pParent;
  }
}

void CHtmlParseur::GenereTexte(std::wstring& sSortie, int32_t nPageCodeCible, const wchar_t* pszSeparateur,
                               int32_t nOptions) {
  if (m_pRacine == nullptr) return;
  CHtmlVersTexteVisiteur visiteur(m_nPageCode, nPageCodeCible == -1 ? nPageCodeHote() : nPageCodeCible,
                                  pszSeparateur, nOptions, m_nOption != 0);
  // The text is rarely longer than its HTML: one allocation for the whole.
  visiteur.sSortie().reserve(m_sSource.size());
  ParcourtArbreHtml(*m_pRacine, visiteur);
  sSortie = std::move(visiteur.sSortie());
}

void CHtmlParseur::GenereRTF(std::string& sSortie, int32_t nPageCodeCible, const wchar_t* pszSeparateur) {
  if (m_pRacine == nullptr) return;
  CHtmlVersRTFVisiteur visiteur(m_nPageCode, nPageCodeCible == -1 ? nPageCodeHote() : nPageCodeCible, pszSeparateur,
                                m_nOption != 0);
  ParcourtArbreHtml(*m_pRacine, visiteur);
  sSortie = visiteur.sResultat();
}
