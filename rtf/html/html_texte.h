// HTML to plain text: a visitor of the element tree that writes line breaks
// for block tags, tabs for list indents and table cells, collapsed white
// space, decoded character references and the CSS text transforms. The RTF
// visitor derives from it and shares its walk, white-space handling and
// line-break decisions.
//
// Texts are decoded from the document's code page (a META charset may change
// it) into Unicode; the output is wide text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rtf/html/html_elements.h"

class CHtmlVersTexteVisiteur : public IHtmlVisiteur {
 public:
  static constexpr int32_t kOptionEspacesImages = 1;  // images and links give spaces
  static constexpr int32_t kOptionGardeEspace = 2;    // keep a leading space after a break

  CHtmlVersTexteVisiteur(int32_t nPageCodeDocument, int32_t nPageCodeCible, const wchar_t* pszSeparateur,
                         int32_t nOptions, bool bUTF8Permis);
  virtual ~CHtmlVersTexteVisiteur() = default;

  bool vbEntreBaliseOuvrante(CHtmlBaliseOuvrante& b) override;
  void vQuitteBaliseOuvrante(CHtmlBaliseOuvrante& b) override;
  void vVisiteBaliseFermante(CHtmlBaliseFermante& b) override;
  void vVisiteBaliseSolitaire(CHtmlBaliseSolitaire& b) override;
  void vVisiteTexte(CHtmlTexte& t) override;

  std::wstring& sSortie() { return m_sSortie; }
  int32_t nGetPageCodeDocument() const { return m_nPageCodeDocument; }

  // The code page of a charset name; -1 when unknown.
  static int32_t nPageCodeCharset(std::wstring_view sNom);

 protected:
  static constexpr uint32_t kALaLigne = 1;
  static constexpr uint32_t kEspaceEnAttente = 2;

  virtual void vTraiteSautsLigneTexte(std::wstring& s);
  virtual void vEncodeTexte(std::wstring&) {}
  virtual void vProtegeTexte(std::wstring&) {}
  virtual void vApresBaliseSolitaire(CHtmlBaliseSolitaire&) {}
  virtual void vEcritSautsLigne(int32_t nSauts, bool bParagraphe);

  void Ajoute(std::wstring_view s, uint32_t nMasque = kALaLigne | kEspaceEnAttente);
  bool bOuvreBalise(CHtmlBaliseOuvrante& b);
  void SautsLigne(CHtmlBalise& b);
  void EntrePreformate(CHtmlBaliseOuvrante& b);
  void QuittePreformate(CHtmlBaliseFermante& b);
  void DetecteCharset(const CHtmlBaliseOuvrante& b);
  void SuitStyle(CHtmlBaliseOuvrante& b);
  void QuitteStyle(CHtmlBaliseOuvrante& b);

  std::wstring m_sSortie;
  std::wstring m_sSeparateur;
  int32_t m_nPageCodeDocument;
  int32_t m_nPageCodeCible;
  int32_t m_nIndentation = 0;
  int32_t m_nIndentationTemporaire = 0;
  CHtmlBaliseOuvrante* m_pPreformate = nullptr;
  int32_t m_nOptions;
  bool m_bUTF8Permis;
  uint32_t m_nEtat = kALaLigne;

 private:
  std::wstring sConvertitTexte(const CHtmlTexte& t) const;
  void AjouteTexte(std::wstring_view s);

  // The STYLE attributes of the open elements, innermost last.
  std::vector<std::pair<const CHtmlBaliseOuvrante*, const wchar_t*>> m_pileStyles;
};

bool bEstPreformate(const CHtmlElement& e);
