// The formatted-text-to-HTML writer: an RTF reader sink that keeps the
// character and paragraph formats the RTF describes and writes HTML tags and
// escaped text as they change. CProdHTML writes a whole page into a file;
// CProdHTMLEx writes a fragment into memory, optionally restricted to a
// window of the document's characters.
//
// A writer is used by one thread. The default font name and character set
// (from the first entry of the last font table read) are process-wide, as
// the pages of one program share them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/lecteur_rtf.h"

class CProdHTML : public ITraiteRTF {
 public:
  // Option bits of the page head.
  static constexpr int32_t kOptionScript = 1;
  static constexpr int32_t kOptionMeta = 2;

  explicit CProdHTML(int32_t nOptions = 0);
  virtual ~CProdHTML() = default;
  CProdHTML(const CProdHTML&) = delete;
  CProdHTML& operator=(const CProdHTML&) = delete;

  bool vbDebutLecture() override;
  void vSetNomSortie(const wchar_t* pszNom) override;
  bool vbCaractere(char c) override;
  bool vbCaractereUnicode(int32_t nValeur) override;
  void vFinLecture() override;
  bool vbSymbole(char c) override;
  int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) override;
  void vSetEtat(STEtatLectureRTF* pstEtat) override { m_pstEtat = pstEtat; }
  bool vbFinGroupe(const STEtatLectureRTF* pstRestaure) override;
  void vFinCouleur() override;
  bool vbNomPolice(const wchar_t* pszNom) override;
  void vSetCouleurFond(int32_t nCouleur) override { m_nCouleurFond = nCouleur; }
  void vLienHypertexte(const wchar_t* pszCible) override;
  void vAvantTexte() override;
  int32_t vnEcritTexte(const wchar_t* pszTexte) override { return vbEcritTexte(pszTexte) ? 1 : 0; }
  void vDonneesBinaires(const uint8_t*, int32_t, int64_t) override {}
  bool vbTexteDestination(int32_t, const wchar_t*) override { return true; }

  void vSetImageFond(const wchar_t* psz) { m_sImageFond = psz != nullptr ? psz : L""; }
  void vSetTitre(const wchar_t* psz) { m_sTitre = psz != nullptr ? psz : L""; }
  // Room for the output of a document of that many bytes, known ahead.
  void ReserveSortie(size_t nOctetsRtf) { m_sSortie.reserve(nOctetsRtf + nOctetsRtf / 2); }
  // All 8-bit text is then read in code page 1252 whatever the font says.
  void vSetOptionCodePage(bool bForce) { m_bForce1252 = bForce; }

  // Index of a word in the writer's keyword table (exact match), -1 when absent.
  static int32_t nIndexMotCle(const char* pszNom);
  static const char* pszMotCle(int32_t nIndex);

 protected:
  struct stFormat {
    bool bSouligne = false;
    bool bItalique = false;
    bool bGras = false;
    bool bBarre = false;
    int32_t nPosition = 0;  // 0 normal, 1 superscript, 2 subscript
    int32_t nInterligne = 0;
    bool bInterligneMultiple = false;
    int32_t nAvant = 0;
    int32_t nApres = 0;
    int32_t nTaille = 0;  // half points, 0 none
    int32_t nCouleur = -1;
    int32_t nSurlignage = -1;
    std::wstring sPolice;
    int32_t nJeu = 0;
    bool bLien = false;
    std::wstring sLien;
  };

  virtual int32_t vnCaractereSpecial(int32_t nIndex);
  virtual void vEvenementParagraphe(int32_t nIndex);
  virtual bool vbSauteRepliUnicode() { return true; }
  virtual bool vbRepliEnCours();
  virtual void vEcritTabulations();
  virtual void vVideOctets();
  virtual bool vbEcritTexte(std::wstring_view sTexte);
  virtual int32_t vnEcritLitteral(std::wstring_view sTexte);
  virtual bool vbGuillemetsPolice() { return true; }
  virtual bool vbSautSurPar() { return true; }
  virtual bool vbEcritEntete();
  virtual void vEcritPied();
  virtual bool vbOuvreSortie();
  virtual void vFermeSortie();

  void FermeParagraphe();
  // The output so far (the page or the fragment).
  std::wstring m_sSortie;

  // What a sink built on the writer reads of its state.
  const std::wstring& sPoliceCourante() const { return m_stAttente.sPolice; }
  int32_t nJeuCourant() const { return m_nJeuCourant; }
  bool bItalique() const { return m_stAttente.bItalique; }
  bool bVisible() const { return m_bVisible; }
  bool bForce1252() const { return m_bForce1252; }
  int32_t nPageCodeDeclaree() const { return m_nPageCode; }
  int32_t& nTabulationsEnAttente() { return m_nTabulations; }
  int32_t& nTabulationDefaut() { return m_nTabulationDefaut; }
  const std::vector<int32_t>& tabTabulations() const { return m_tabTabulations; }
  bool bTabulationDecimale() const { return m_bTabulationDecimale; }
  bool bParagrapheChange() const { return m_bParagrapheEnAttente; }
  // The link target of the text being read, empty outside a link.
  std::wstring_view sLienCourant() const { return m_stAttente.bLien ? m_stAttente.sLien : std::wstring_view(); }
  const std::vector<int32_t>& tabCouleurs() const { return m_tabCouleurs; }
  STEtatLectureRTF* pstEtat() const { return m_pstEtat; }
  // True when the character format differs from the one last written.
  bool bFormatChange() const;
  // Writes the changes of the character format (the format is then the one
  // written).
  void EnregistreFormat() { AppliqueChangements(); }
  // Closes the paragraph and opens the next one, clearing the pending mark.
  void ChangeParagraphe();
  void MarqueListe() { m_bListe = true; }

 private:
  static bool bPoliceChange(const stFormat& a, const stFormat& e);
  static bool bStylesChange(const stFormat& a, const stFormat& e);
  bool bEcritApresAvantTexte(std::wstring_view s);
  bool bEcritOctet(uint8_t c);
  bool bEcritCaractere(wchar_t c);
  void SelectionnePolice(int32_t nPolice);
  void OuvrePolice();
  void FermePolice();
  void OuvreStyles();
  void FermeStyles();
  void AppliqueChangements();
  void OuvreParagraphe();
  void DefinitRetraits(const STEtatLectureRTF& st);
  int32_t nPixels(int32_t nTwips) const;
  void Toggle(bool& bCible, int32_t& nEtat, bool bParametre, int32_t nParametre);

  int32_t m_nOptions;
  std::wstring m_sNomSortie;
  STEtatLectureRTF* m_pstEtat = nullptr;
  std::vector<int32_t> m_tabCouleurs;
  struct stPolice {
    std::wstring sNom;
    int32_t nNumero;
    int32_t nJeu;
  };
  std::vector<stPolice> m_tabPolices;
  int32_t m_anComposantes[3] = {0, 0, 0};
  int32_t m_nPoliceDeclaree = 0;
  int32_t m_nCouleurFond = 0xFFFFFF;
  std::wstring m_sImageFond;
  std::wstring m_sTitre;
  int32_t m_nResolution = 96;

  // Paragraph state.
  int32_t m_nAlignement = 0;
  bool m_bListe = false;
  bool m_abMarges[3] = {false, false, false};  // left, right, first line
  int32_t m_anMarges[3] = {0, 0, 0};
  std::vector<int32_t> m_tabTabulations;
  bool m_bParagrapheOuvert = false;
  bool m_bParagrapheListe = false;
  bool m_bParagrapheEnAttente = false;

  stFormat m_stAttente;
  stFormat m_stEmis;
  bool m_bPoliceOuverte = false;
  bool m_bPoliceLien = false;

  int32_t m_nEspaces = 0;
  int32_t m_nPoliceCourante = -1;
  int32_t m_nJeuCourant = 0;
  std::string m_sOctets;
  int32_t m_nTabulations = 0;
  bool m_bForce1252 = false;
  int32_t m_nTabulationDefaut = 720;
  bool m_bTabulationDecimale = false;

  bool m_bVisible = true;  // cleared by hidden text
  bool m_bSauteRepli = false;
  int32_t m_nRepli = 1;
  int32_t m_nRepliRestant = 0;
  int32_t m_nSurrogat = 0;  // a high surrogate waiting for its pair
  int32_t m_nPageCode = 0;
};

class CProdHTMLEx : public CProdHTML {
 public:
  CProdHTMLEx(uint32_t nDebutFenetre = 0, bool bLongueur = false, uint32_t nLongueur = 0)
      : CProdHTML(kOptionScript), m_nDebut(nDebutFenetre), m_bLongueur(bLongueur), m_nLongueur(nLongueur) {}

  bool vbCaractere(char c) override;
  void vFinLecture() override;
  // Wraps the fragment in a body element.
  void SetBaliseCorps(bool b) { m_bCorps = b; }
  const std::wstring& sResultat() const { return m_sResultat; }
  std::wstring&& sPrendResultat() { return std::move(m_sResultat); }

 protected:
  bool vbSautSurPar() override { return false; }
  bool vbEcritEntete() override;
  void vEcritPied() override;
  int32_t vnEcritLitteral(std::wstring_view sTexte) override;
  bool vbOuvreSortie() override { return true; }
  void vFermeSortie() override {}

 private:
  bool bDansFenetre() const;

  uint32_t m_nCompteur = 0;
  uint32_t m_nDebut;
  bool m_bLongueur;
  uint32_t m_nLongueur;
  bool m_bCorps = false;
  std::wstring m_sResultat;
};
