#include "rtf/html/html_elements.h"

#include <cwchar>

namespace {

bool bTitre(const CHtmlElement& e) {
  const wchar_t* p = e.m_pszTexte;
  return p != nullptr && p[0] == L'H' && p[1] >= L'1' && p[1] <= L'6' && p[2] == 0;
}

// The name X that an element follows: its previous sibling's when that is an
// opening or solitary tag, else its parent's when it has no previous sibling.
const wchar_t* pszSuit(const CHtmlElement& e) {
  if (e.m_pPrecedent != nullptr) {
    const eTypeElementHtml t = e.m_pPrecedent->veGetType();
    return t == kHtmlOuvrante || t == kHtmlSolitaire ? e.m_pPrecedent->m_pszTexte : nullptr;
  }
  return e.m_pParent != nullptr ? e.m_pParent->m_pszTexte : nullptr;
}

bool bEgal(const wchar_t* p, const wchar_t* q) { return p != nullptr && q != nullptr && std::wcscmp(p, q) == 0; }

}  // namespace

void CHtmlElement::Detache() {
  if (m_pParent != nullptr) {
    if (m_pParent->m_pPremier == this) m_pParent->m_pPremier = m_pSuivant;
    if (m_pParent->m_pDernier == this) m_pParent->m_pDernier = m_pPrecedent;
  }
  if (m_pPrecedent != nullptr) m_pPrecedent->m_pSuivant = m_pSuivant;
  if (m_pSuivant != nullptr) m_pSuivant->m_pPrecedent = m_pPrecedent;
  m_pParent = nullptr;
  m_pPrecedent = m_pSuivant = nullptr;
}

int32_t CHtmlElement::nGetTaillePoliceBase() const {
  const CHtmlElement* p = this;
  while (p->m_pParent != nullptr) p = p->m_pParent;
  return p->veGetType() == kHtmlRacine ? static_cast<const CHtmlRacine*>(p)->m_nTaillePoliceBase : 3;
}

void CHtmlElement::SetTaillePoliceBase(int32_t n) {
  CHtmlElement* p = this;
  while (p->m_pParent != nullptr) p = p->m_pParent;
  if (p->veGetType() == kHtmlRacine) static_cast<CHtmlRacine*>(p)->m_nTaillePoliceBase = n;
}

const wchar_t* CHtmlBalise::pszGetAttribut(std::wstring_view sNom) const {
  if (m_pAttributs == nullptr) return nullptr;
  for (const stAttributHtml& a : *m_pAttributs) {
    if (a.pszNom != nullptr && sNom == a.pszNom) return a.pszValeur;
  }
  return nullptr;
}

int32_t CHtmlBalise::vnNbSautsLigne(bool* pbFait) const {
  const wchar_t* pszX = pszSuit(*this);
  const bool bSuitBR = bEgal(pszX, L"BR");
  const bool bSuitSoi = bEgal(pszX, m_pszTexte);
  if (bNom(L"BR")) {
    *pbFait = true;
    return 1;
  }
  int32_t n = 0;
  if ((bNom(L"TABLE") && !bEgal(pszX, L"TD")) ||
             (bNom(L"TR") && !bEgal(pszX, L"TD") && !bEgal(pszX, L"TABLE")) ||
             (bNom(L"LI") && !bEgal(pszX, L"UL")) || (bNom(L"DD") && !bEgal(pszX, L"OL")) || bNom(L"DT") ||
             (vbEstDivOuP() && !bSuitSoi) || (bNom(L"PRE") && !bSuitSoi)) {
    n = bSuitBR ? 0 : 1;
  } else if ((bNom(L"UL") || bNom(L"OL")) && !bSuitSoi) {
    n = bSuitBR ? 0 : 2;
  } else if (bNom(L"P") || bTitre(*this)) {
    n = 2;
  }
  if (n == 0 || *pbFait) return 0;
  *pbFait = true;
  return n;
}

CHtmlBaliseOuvrante::CHtmlBaliseOuvrante(const wchar_t* pszNom, std::unique_ptr<CListeAttributsHtml> pAttributs)
    : CHtmlBalise(pszNom, std::move(pAttributs)) {
  for (const wchar_t* p : {L"BUTTON", L"INPUT", L"SELECT", L"OPTION", L"OPTGROUP", L"TEXTAREA"}) {
    if (bNom(p)) m_bControle = 1;
  }
}

CHtmlBaliseOuvrante::~CHtmlBaliseOuvrante() { DetruitEnfants(); }

void CHtmlBaliseOuvrante::DetruitEnfants() {
  // Leaves first, climbing back one level after each: linear in the size.
  CHtmlElement* e = m_pPremier;
  while (e != nullptr) {
    CHtmlBaliseOuvrante* o = e->vpGetBaliseOuvrante();
    if (o != nullptr && o->m_pPremier != nullptr) {
      e = o->m_pPremier;
      continue;
    }
    CHtmlBaliseOuvrante* pParent = e->m_pParent;
    delete e;
    e = pParent == this ? m_pPremier : pParent;
  }
}

bool CHtmlBaliseOuvrante::vbInsereEnfant(CHtmlElement* pEnfant, CHtmlElement* pAvant) {
  if (pAvant != nullptr && pEnfant->veGetType() == kHtmlTexte && pAvant->m_pPrecedent != nullptr &&
      pAvant->m_pPrecedent->veGetType() == kHtmlTexte) {
    static_cast<CHtmlTexte*>(pAvant->m_pPrecedent)->Fusionne(*static_cast<CHtmlTexte*>(pEnfant));
    return false;
  }
  pEnfant->m_pParent = this;
  if (pAvant == nullptr) {
    pEnfant->m_pPrecedent = m_pDernier;
    pEnfant->m_pSuivant = nullptr;
    if (m_pDernier != nullptr) m_pDernier->m_pSuivant = pEnfant;
    m_pDernier = pEnfant;
    if (m_pPremier == nullptr) m_pPremier = pEnfant;
  } else {
    pEnfant->m_pSuivant = pAvant;
    pEnfant->m_pPrecedent = pAvant->m_pPrecedent;
    if (pAvant->m_pPrecedent != nullptr) pAvant->m_pPrecedent->m_pSuivant = pEnfant;
    pAvant->m_pPrecedent = pEnfant;
    if (m_pPremier == pAvant) m_pPremier = pEnfant;
  }
  return true;
}

bool CHtmlBaliseFermante::vbFermeBloc() const {
  // Climbs through closing tags that end their parent, without recursion.
  const CHtmlElement* e = this;
  for (;;) {
    if (e->veGetType() != kHtmlFermante) return e->vbFermeBloc();
    const auto* f = static_cast<const CHtmlBaliseFermante*>(e);
    if (f->vbEstDivOuP()) return true;
    if (f->m_pSuivant != nullptr || f->m_pParent == nullptr || f->m_pParent->m_pSuivant == nullptr) return false;
    e = f->m_pParent->m_pSuivant;
  }
}

bool CHtmlBaliseFermante::vbTermineParagraphe() const { return bNom(L"LI") || bTitre(*this); }

bool CHtmlBaliseSolitaire::vbTermineParagraphe() const {
  return m_pszTexte != nullptr && wcscasecmp(m_pszTexte, L"BR") == 0 && m_pSuivant != nullptr &&
         m_pSuivant->vbFermeBloc();
}

void CHtmlTexte::Fusionne(const CHtmlTexte& autre) {
  if (m_sFusion.empty()) {
    m_sFusion = m_pszTexte != nullptr ? m_pszTexte : L"";
    m_sOctetsFusion = m_sOctets;
  }
  m_sFusion += autre.vpszGetTexte();
  m_sOctetsFusion += autre.sOctets();
}

void ParcourtArbreHtml(CHtmlBaliseOuvrante& racine, IHtmlVisiteur& visiteur) {
  if (!visiteur.vbEntreBaliseOuvrante(racine) || racine.m_pPremier == nullptr) {
    visiteur.vQuitteBaliseOuvrante(racine);
    return;
  }
  CHtmlElement* e = racine.m_pPremier;
  for (;;) {
    bool bDescend = false;
    switch (e->veGetType()) {
      case kHtmlRacine:
      case kHtmlOuvrante: {
        auto& o = static_cast<CHtmlBaliseOuvrante&>(*e);
        if (visiteur.vbEntreBaliseOuvrante(o) && o.m_pPremier != nullptr) {
          bDescend = true;
        } else {
          visiteur.vQuitteBaliseOuvrante(o);
        }
        break;
      }
      case kHtmlFermante: visiteur.vVisiteBaliseFermante(static_cast<CHtmlBaliseFermante&>(*e)); break;
      case kHtmlSolitaire: visiteur.vVisiteBaliseSolitaire(static_cast<CHtmlBaliseSolitaire&>(*e)); break;
      case kHtmlDoctype: visiteur.vVisiteDoctype(static_cast<CHtmlBaliseDoctype&>(*e)); break;
      case kHtmlTexte: visiteur.vVisiteTexte(static_cast<CHtmlTexte&>(*e)); break;
      case kHtmlCommentaire: visiteur.vVisiteCommentaire(static_cast<CHtmlCommentaire&>(*e)); break;
    }
    if (bDescend) {
      e = static_cast<CHtmlBaliseOuvrante*>(e)->m_pPremier;
      continue;
    }
    while (e->m_pSuivant == nullptr) {
      CHtmlBaliseOuvrante* pParent = e->m_pParent;
      visiteur.vQuitteBaliseOuvrante(*pParent);
      if (pParent == &racine) return;
      e = pParent;
    }
    e = e->m_pSuivant;
  }
}
