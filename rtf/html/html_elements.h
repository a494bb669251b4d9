// The element tree of the HTML reader. Elements own their children; their
// texts live in the parser's arena (or point into its copy of the input) and
// are never freed one by one. Destruction and walks are iterative, so the
// depth of unclosed tags costs no stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IHtmlVisiteur;
class CHtmlBaliseOuvrante;

enum eTypeElementHtml : int32_t {
  kHtmlRacine = 0,
  kHtmlOuvrante = 1,
  kHtmlFermante = 2,
  kHtmlSolitaire = 3,
  kHtmlDoctype = 4,
  kHtmlTexte = 5,
  kHtmlCommentaire = 6,
};

struct stAttributHtml {
  const wchar_t* pszNom;     // upper case
  const wchar_t* pszValeur;  // null when the attribute has none
};
using CListeAttributsHtml = std::vector<stAttributHtml>;

class CHtmlElement {
 public:
  explicit CHtmlElement(const wchar_t* pszTexte) : m_pszTexte(pszTexte) {}
  // Unlinks the element from its parent and siblings.
  virtual ~CHtmlElement() { Detache(); }
  // Unlinks the element, which keeps its own children.
  void Detache();
  CHtmlElement(const CHtmlElement&) = delete;
  CHtmlElement& operator=(const CHtmlElement&) = delete;

  virtual eTypeElementHtml veGetType() const = 0;
  virtual const wchar_t* vpszGetTexte() const { return m_pszTexte; }
  int32_t nGetTaillePoliceBase() const;
  void SetTaillePoliceBase(int32_t n);
  virtual CHtmlBaliseOuvrante* vpGetBaliseOuvrante() { return nullptr; }
  virtual bool vbFermeBloc() const { return false; }
  virtual bool vbTermineParagraphe() const { return false; }

  // The element's text compared with an upper-case name.
  bool bNom(std::wstring_view s) const { return m_pszTexte != nullptr && s == m_pszTexte; }

  const wchar_t* m_pszTexte;
  CHtmlBaliseOuvrante* m_pParent = nullptr;
  CHtmlElement* m_pPrecedent = nullptr;
  CHtmlElement* m_pSuivant = nullptr;
};

class CHtmlBalise : public CHtmlElement {
 public:
  CHtmlBalise(const wchar_t* pszNom, std::unique_ptr<CListeAttributsHtml> pAttributs)
      : CHtmlElement(pszNom), m_pAttributs(std::move(pAttributs)) {}

  // Line breaks (0, 1 or 2) the tag stands for; sets *pbFait when it gives some.
  virtual int32_t vnNbSautsLigne(bool* pbFait) const;
  bool vbEstDivOuP() const { return bNom(L"DIV") || bNom(L"P"); }
  // The value of the first attribute of that upper-case name, or null.
  const wchar_t* pszGetAttribut(std::wstring_view sNom) const;

  std::unique_ptr<CListeAttributsHtml> m_pAttributs;
};

class CHtmlBaliseOuvrante : public CHtmlBalise {
 public:
  CHtmlBaliseOuvrante(const wchar_t* pszNom, std::unique_ptr<CListeAttributsHtml> pAttributs);
  ~CHtmlBaliseOuvrante() override;

  eTypeElementHtml veGetType() const override { return kHtmlOuvrante; }
  CHtmlBaliseOuvrante* vpGetBaliseOuvrante() override { return this; }
  // Inserts before pAvant, or at the end. A text inserted after a text is
  // merged into it instead: the answer is then false and the caller deletes
  // the new element.
  bool vbInsereEnfant(CHtmlElement* pEnfant, CHtmlElement* pAvant);
  void DetruitEnfants();

  CHtmlElement* m_pPremier = nullptr;
  CHtmlElement* m_pDernier = nullptr;
  int32_t m_bControle = 0;  // a form control
  // The nearest TD, TR or TABLE at or above this element.
  CHtmlBaliseOuvrante* m_pCelluleProche = nullptr;
};

class CHtmlBaliseFermante final : public CHtmlBalise {
 public:
  using CHtmlBalise::CHtmlBalise;
  eTypeElementHtml veGetType() const override { return kHtmlFermante; }
  bool vbFermeBloc() const override;
  bool vbTermineParagraphe() const override;
};

class CHtmlBaliseSolitaire final : public CHtmlBalise {
 public:
  using CHtmlBalise::CHtmlBalise;
  eTypeElementHtml veGetType() const override { return kHtmlSolitaire; }
  bool vbTermineParagraphe() const override;
};

class CHtmlBaliseDoctype final : public CHtmlBalise {
 public:
  using CHtmlBalise::CHtmlBalise;
  eTypeElementHtml veGetType() const override { return kHtmlDoctype; }
  int32_t vnNbSautsLigne(bool*) const override { return 0; }
};

class CHtmlTexte final : public CHtmlElement {
 public:
  // The text decoded in the host's code page and the bytes it came from.
  CHtmlTexte(const wchar_t* pszTexte, std::string_view sOctets) : CHtmlElement(pszTexte), m_sOctets(sOctets) {}
  eTypeElementHtml veGetType() const override { return kHtmlTexte; }
  const wchar_t* vpszGetTexte() const override { return m_sFusion.empty() ? m_pszTexte : m_sFusion.c_str(); }
  std::string_view sOctets() const { return m_sOctetsFusion.empty() ? m_sOctets : m_sOctetsFusion; }
  void Fusionne(const CHtmlTexte& autre);

 private:
  std::string_view m_sOctets;
  std::wstring m_sFusion;
  std::string m_sOctetsFusion;
};

class CHtmlCommentaire final : public CHtmlElement {
 public:
  using CHtmlElement::CHtmlElement;
  eTypeElementHtml veGetType() const override { return kHtmlCommentaire; }
};

class CHtmlRacine final : public CHtmlBaliseOuvrante {
 public:
  CHtmlRacine() : CHtmlBaliseOuvrante(L"", nullptr) {}
  eTypeElementHtml veGetType() const override { return kHtmlRacine; }
  int32_t vnNbSautsLigne(bool*) const override { return 0; }

  int32_t m_nTaillePoliceBase = 3;
};

// The visitor of the tree. An opening tag (and the root) is entered, its
// children visited when the entry answers true, then left.
class IHtmlVisiteur {
 public:
  virtual bool vbEntreBaliseOuvrante(CHtmlBaliseOuvrante& balise) = 0;
  virtual void vQuitteBaliseOuvrante(CHtmlBaliseOuvrante& balise) = 0;
  virtual void vVisiteBaliseFermante(CHtmlBaliseFermante& balise) = 0;
  virtual void vVisiteBaliseSolitaire(CHtmlBaliseSolitaire& balise) = 0;
  virtual void vVisiteDoctype(CHtmlBaliseDoctype&) {}
  virtual void vVisiteTexte(CHtmlTexte& texte) = 0;
  virtual void vVisiteCommentaire(CHtmlCommentaire&) {}

 protected:
  ~IHtmlVisiteur() = default;
};

// Walks the tree under the root in document order, without recursion.
void ParcourtArbreHtml(CHtmlBaliseOuvrante& racine, IHtmlVisiteur& visiteur);
