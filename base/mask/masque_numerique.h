// Numeric display masks. A mask text holds up to four sections separated by
// ";" (positive, negative, zero, a further case); within a section "9" and
// "0" are digit positions, the decimal placeholder (",") marks the decimal
// separator, the group placeholder (" ") a group separator, "$" the currency
// symbol, "%" a percentage, "+" or a single "-" the sign place, "(" ")" a
// parenthesised negative value, "$$", "--", "%%" and "\%" literal characters,
// "[...]" the section's colour. The language's special names
// ("NumSystemMask", "MoneySystemMask", "MoneySystemMask$", "Bitcoin$",
// "Exposant", "DiskSize") resolve to built masks.
//
// Values arrive as plain decimal texts ("-", digits, "." as decimal point)
// already at the wanted precision: the formatter never rounds.
#pragma once

#include <cstdint>

#include "base/mask/masque.h"
#include "base/string/tstring.h"

// Mask flags.
inline constexpr uint8_t kMasqueSysteme = 0x01;
inline constexpr uint8_t kMasqueMonetaireSymbole = 0x02;
inline constexpr uint8_t kSeparateursFixes = 0x04;
inline constexpr uint8_t kMasqueBitcoin = 0x10;
inline constexpr uint8_t kMasqueExposant = 0x20;

// Option bits of vAttache.
inline constexpr uint32_t kOptionSymbolePropre = 0x01;
inline constexpr uint32_t kOptionMonnaie = 0x02;

// Special texts a mask's owner supplies: 0 the text shown when the integer
// digits do not fit, 3 the text of a missing fourth section.
using pfnTEXTESPECIAL = const wchar_t* (*)(int32_t nIndex);
inline constexpr int32_t kTexteDepassement = 0;
inline constexpr int32_t kTexteSectionQuatre = 3;

class CMasqueNumerique : public CMasque {
 public:
  CMasqueNumerique(const wchar_t* pszMasque, pfnTEXTESPECIAL pfnTexteSpecial);

  bool vbEstVide() const override { return m_sMasque.nLongueur() == 0; }
  // A leading "+" of the value text is skipped.
  void vConvertitTexte(const wchar_t* pszValeur, CTString& sSortie) const override;
  void vSetMasques(const wchar_t* pszSecond, const wchar_t* pszPrincipal) override;
  bool vbValeurCompatible(const wchar_t* pszValeur) const override { return bValeurCompatible(pszValeur); }
  void vConvertitTexteSaisie(const wchar_t* pszValeur, CTString& sSortie) const override;
  void vConvertitTexteInverse(const wchar_t* pszTexte, CTString& sSortie) const override;
  bool vbFiltreCaractere(wchar_t& c, int32_t nPosition, int32_t nFinSelection,
                         const wchar_t* pszTexteCourant) const override;
  bool vbFiltreTexte(const wchar_t* pszTexte, int32_t nPosition, CTString& sSortie) override;
  void vAttache(IFournisseurFormat* pFournisseur, uint32_t dwOptions) override;
  bool vbMasqueSigneOuPourcent() const override;
  void vAjouteTextesExemple(CTString& sSortie) const override;
  const wchar_t* vpszGetMasque() const override { return m_sMasque.pszGet(); }
  CMasqueNumerique* vpclGetMasqueNumerique() override { return this; }

  // Resolves a mask text (special names) into sCible; answers the new flags
  // (bits 0x10 and 0x20 of the old ones kept).
  uint8_t nResoutMasque(const wchar_t* pszTexte, CTString& sCible, uint8_t nFlags) const;
  // The text of a section of the mask in use for the mode, colour code
  // removed (its colour in *pdwCouleur, 0xFBADC0DE without one).
  const wchar_t* pszSection(int32_t nIndex, bool bSaisie, CTString& sSection, uint32_t* pdwCouleur = nullptr) const;
  // The section that applies to a value text.
  const wchar_t* pszMasquePourValeur(const wchar_t* pszValeur, bool bSaisie, CTString& sSection,
                                     uint32_t* pdwCouleur = nullptr) const;
  bool bValeurNegative(const wchar_t* pszValeur, bool bSaisie) const;
  bool bNegatifEntreParentheses(bool bSaisie) const;
  bool bAvecSectionZero(bool bSaisie) const;
  bool bAccepteNegatif() const;
  bool bValeurCompatible(const wchar_t* pszValeur) const;

  // The formatting engine (masque_format.cpp).
  void FormateValeur(const wchar_t* pszValeur, CTString& sSortie, bool bSaisie) const;
  void FormateExposant(const wchar_t* pszValeur, CTString& sSortie) const;
  // nUnite 0 chooses the unit by size; 1 to 5 force bytes to tera units.
  void FormateTailleDisque(CTString& sSortie, int32_t nUnite, double dValeur) const;

  // The system number or money mask for the current provider.
  void ConstruitMasqueSysteme(bool bMonnaie, bool bSymbole, CTString& sCible) const;

  uint8_t nGetFlags() const { return m_nFlags; }
  wchar_t cGetSeparateurDecimal() const { return m_cSeparateurDecimal; }
  wchar_t cGetSeparateurGroupe() const { return m_cSeparateurGroupe; }
  const wchar_t* pszGetSymboleMonetaire() const { return m_sSymboleMonetaire.pszGet(); }
  const wchar_t* pszGetMasqueDonne() const { return m_sMasqueDonne.pszGet(); }
  const wchar_t* pszGetMasqueSecond() const { return m_sMasqueSecond.pszGet(); }
  // Cuts the system masks to that many integer digits (0 to 16; -1 no limit).
  void SetNbChiffres(int32_t n) { m_nNbChiffres = n; }

 private:
  const wchar_t* pszMasqueEnUsage(bool bSaisie) const;
  const wchar_t* pszTexteSpecial(int32_t nIndex) const;
  // The separators and symbol actually written (process switches applied).
  wchar_t cSeparateurDecimalEcrit() const;
  wchar_t cSeparateurGroupeEcrit() const;
  const wchar_t* pszSymboleEcrit() const;
  void AppliqueFournisseur(IFournisseurFormat& clFournisseur);

  CTString m_sMasque;
  wchar_t m_cSeparateurGroupe;
  wchar_t m_cSeparateurDecimal;
  wchar_t m_cMarqueGroupe = L' ';
  wchar_t m_cMarqueDecimale = L',';
  CTString m_sSymboleMonetaire;
  uint8_t m_nFlags = 0;
  int32_t m_nNbChiffres = -1;
  CTString m_sMasqueSecond;
  uint8_t m_nFlagsSecond = 0;
  pfnTEXTESPECIAL m_pfnTexteSpecial;
  CTString m_sMasqueDonne;
};

// Decimal shifts on value texts: × 10^n and ÷ 10^n.
void DecaleVirguleDroite(const wchar_t* pszValeur, int32_t n, CTString& sSortie);
void DecaleVirguleGauche(const wchar_t* pszValeur, int32_t n, CTString& sSortie);

// Empty, "0", "0." or "-0.".
bool bValeurZero(const wchar_t* pszValeur);
