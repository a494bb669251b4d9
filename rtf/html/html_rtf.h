// HTML to RTF: the text visitor's walk, white space and line breaks, with
// RTF control words for the breaks, RTF escaping of texts, and the
// formatting tags and a subset of inline CSS turned into a flat sequence of
// groups that each restate the whole current format. The fonts and colours
// met on the way make the header's tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtf/html/html_texte.h"

// The character and paragraph format that each RTF group restates.
struct CEtatFormatRTF {
  static constexpr int32_t kGras = 1;
  static constexpr int32_t kItalique = 2;
  static constexpr int32_t kSouligne = 4;
  static constexpr int32_t kTitre = 8;
  static constexpr int32_t kBarre = 16;

  int32_t nDrapeaux = 0;
  int32_t nTaille = -1;  // half points
  int32_t nCouleur = -1;
  int32_t nSurlignage = -1;
  int32_t nAlignement = 0;  // 1 left, 2 right, 3 centre, 4 justified
  int32_t nPolice = 0;
  int32_t nRetraitGauche = 0;
  int32_t nRetraitPremiereLigne = 0;
};

class CHtmlVersRTFVisiteur final : public CHtmlVersTexteVisiteur {
 public:
  CHtmlVersRTFVisiteur(int32_t nPageCodeDocument, int32_t nPageCodeCible, const wchar_t* pszSeparateur,
                       bool bUTF8Permis);

  bool vbEntreBaliseOuvrante(CHtmlBaliseOuvrante& b) override;
  void vQuitteBaliseOuvrante(CHtmlBaliseOuvrante& b) override;
  void vVisiteBaliseFermante(CHtmlBaliseFermante& b) override;

  // The whole document, as 8-bit text in the host's code page.
  std::string sResultat() const;

  // Exposed for the tests of the CSS readers.
  static bool bTailleCSS(std::wstring_view sValeur, int32_t& nDemiPoints);
  static int32_t nAlignementTexte(std::wstring_view sValeur);
  int32_t nCouleur(std::wstring_view sValeur);
  int32_t nPolice(std::wstring_view sNom);

 protected:
  void vTraiteSautsLigneTexte(std::wstring& s) override;
  void vEncodeTexte(std::wstring& s) override;
  void vProtegeTexte(std::wstring& s) override;
  void vApresBaliseSolitaire(CHtmlBaliseSolitaire& b) override;
  void vEcritSautsLigne(int32_t nSauts, bool bParagraphe) override;

 private:
  // Formatting groups are no text: they leave the pending space and the
  // line-start state as they are.
  void AjouteFormat(std::wstring_view s) { Ajoute(s, 0); }
  int32_t nOuvreBaliseRTF(CHtmlBaliseOuvrante& b);
  void EcritFormat();
  void FinFormat();
  void Rouvre();
  void Bascule(int32_t nDrapeau, bool bActive);
  void Empile() { m_pileFormats.push_back(m_stFormat); }
  void Depile();
  void AppliqueStyle(const wchar_t* pszStyle);
  void TailleHTML(const CHtmlBalise& b, std::wstring_view sValeur);

  std::vector<std::wstring> m_tabPolices;
  std::vector<int32_t> m_tabCouleurs;  // 0x00BBGGRR
  int32_t m_nProfondeurListe = 0;
  int32_t m_nGroupesAFermer = 0;
  int32_t m_nTailleTitrePrecedente = -1;
  struct stSauvegarde {
    int32_t nGroupes;
    int32_t nTailleTitre;
  };
  std::vector<stSauvegarde> m_pileSauvegardes;
  CEtatFormatRTF m_stFormat;
  std::vector<CEtatFormatRTF> m_pileFormats;
};

// The Windows character set of a code page (0 for the Latin page and the
// unknown ones).
int32_t nJeuCaracteresPageCode(int32_t nPageCode);
