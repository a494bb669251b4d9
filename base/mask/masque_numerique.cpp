#include "base/mask/masque_numerique.h"

#include <cwchar>
#include <utility>

#include "base/convert/couleur.h"
#include "base/mask/couleur_nom.h"
#include "base/mask/masque_systeme.h"
#include "base/mask/masque_texte.h"
#include "base/mask/reglages_locaux.h"

namespace {

bool bContient(const wchar_t* psz, wchar_t c) { return std::wcschr(psz, c) != nullptr; }

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// First character of a provider's separator text, or the current one.
wchar_t cPremier(const wchar_t* psz, wchar_t cDefaut) { return psz != nullptr && *psz != 0 ? *psz : cDefaut; }

const wchar_t* const kMasqueTailleDisque = L"DiskSize";
const wchar_t* const kMasqueVerificationTailleDisque = L"999 999 999 999 999 999 999";

}  // namespace

bool bValeurZero(const wchar_t* pszValeur) {
  return pszValeur == nullptr || *pszValeur == 0 || std::wcscmp(pszValeur, L"0") == 0 ||
         std::wcscmp(pszValeur, L"0.") == 0 || std::wcscmp(pszValeur, L"-0.") == 0;
}

CMasqueNumerique::CMasqueNumerique(const wchar_t* pszMasque, pfnTEXTESPECIAL pfnTexteSpecial)
    : m_sMasque(pszMasque), m_pfnTexteSpecial(pfnTexteSpecial), m_sMasqueDonne(pszMasque) {
  InitSeparateursProcessus();
  m_cSeparateurGroupe = cSeparateurGroupeProcessus() != 0 ? cSeparateurGroupeProcessus() : L' ';
  m_cSeparateurDecimal = cSeparateurDecimalProcessus() != 0 ? cSeparateurDecimalProcessus() : L',';
  m_sSymboleMonetaire = pszSymboleMonetaireProcessus();
  m_nFlags = nResoutMasque(m_sMasqueDonne.pszGet(), m_sMasque, 0);
}

const wchar_t* CMasqueNumerique::pszMasqueEnUsage(bool bSaisie) const {
  return bSaisie && m_sMasqueSecond.nLongueur() > 0 ? m_sMasqueSecond.pszGet() : m_sMasque.pszGet();
}

const wchar_t* CMasqueNumerique::pszTexteSpecial(int32_t nIndex) const {
  const wchar_t* psz = m_pfnTexteSpecial != nullptr ? m_pfnTexteSpecial(nIndex) : nullptr;
  return psz != nullptr ? psz : L"";
}

wchar_t CMasqueNumerique::cSeparateurDecimalEcrit() const {
  const bool bProcessus = gstCommutateursLocaux.bSeparateurDecimal.load() && (m_nFlags & kSeparateursFixes) == 0;
  return bProcessus ? cSeparateurDecimalProcessus() : m_cSeparateurDecimal;
}

wchar_t CMasqueNumerique::cSeparateurGroupeEcrit() const {
  return gstCommutateursLocaux.bSeparateurGroupe.load() ? cSeparateurGroupeProcessus() : m_cSeparateurGroupe;
}

const wchar_t* CMasqueNumerique::pszSymboleEcrit() const {
  return gstCommutateursLocaux.bSymboleMonetaire.load() ? pszSymboleMonetaireProcessus() : m_sSymboleMonetaire.pszGet();
}

uint8_t CMasqueNumerique::nResoutMasque(const wchar_t* pszTexte, CTString& sCible, uint8_t nFlags) const {
  const CTString sTexte(pszTexte);  // the target may hold the text itself
  nFlags &= static_cast<uint8_t>(~0x0F);
  const wchar_t g = m_cMarqueGroupe;
  const wchar_t d = m_cMarqueDecimale;
  if (sTexte.bEgal(L"NumSystemMask")) {
    ConstruitMasqueSysteme(false, false, sCible);
    return nFlags | kMasqueSysteme;
  }
  if (sTexte.bEgal(L"MoneySystemMask")) {
    ConstruitMasqueSysteme(true, false, sCible);
    return nFlags | kMasqueSysteme;
  }
  if (sTexte.bEgal(L"MoneySystemMask$")) {
    ConstruitMasqueSysteme(true, true, sCible);
    return nFlags | kMasqueSysteme | kMasqueMonetaireSymbole;
  }
  if (sTexte.bEgal(L"Bitcoin$")) {
    // 7 integer and 8 decimal positions: values count hundred-millionths.
    sCible.nFormate(L"9%c999%c999%c99%c999%c999", g, g, d, g, g);
    AppliqueFormatMonetairePositif(sCible);
    sCible.RemplaceCaractere(L'$', L'\u20BF');
    return nFlags | kMasqueBitcoin;
  }
  if (sTexte.bEgal(L"Exposant")) {
    sCible = L"+";
    sCible.FixeLongueur(1 + 309, L'9');
    sCible.AjouteCaractere(d);
    sCible.FixeLongueur(1 + 309 + 1 + 309, L'0');
    return nFlags | kMasqueExposant;
  }
  sCible = sTexte;
  return nFlags;
}

void CMasqueNumerique::ConstruitMasqueSysteme(bool bMonnaie, bool bSymbole, CTString& sCible) const {
  const stMARQUESMASQUE stMarques{m_cMarqueGroupe, m_cMarqueDecimale};
  IFournisseurFormat* pFournisseur = pGetFournisseur();
  const stFORMATNOMBRE* pstNombre = pFournisseur != nullptr ? pFournisseur->vpstFormatNombre() : nullptr;
  const bool bProcessus = pstNombre == nullptr || (bMonnaie ? pFournisseur->vbReglagesProcessusMonnaie()
                                                            : pFournisseur->vbReglagesProcessusNombres());
  if (bProcessus) {
    int32_t nDecimales = nReglageLocalEntier(bMonnaie ? kReglageDecimalesMonetaires : kReglageDecimalesNombres, L"0");
    if (nDecimales <= 0) nDecimales = nDecimalesMonetairesEnvironnement();
    ConstruitMasqueNumeriqueBase(m_nNbChiffres, nDecimales, stMarques, sCible);
    if (!bMonnaie || !bSymbole) return;
    if (nReglageMotifMonetaireNegatif() != 0) {
      AppliqueFormatMonetairePositif(sCible);
      return;
    }
    // Negative pattern 0: the negative section in parentheses.
    CTString sPositif = sSansCaracteres(sCible.pszGet(), L"+");
    CTString sNegatif;
    sNegatif.CopieConcatene(L"(", sPositif.pszGet(), L")");
    AppliqueFormatMonetairePositif(sPositif);
    AppliqueFormatMonetairePositif(sNegatif);
    sCible.CopieConcatene(sPositif.pszGet(), L";", sNegatif.pszGet());
    return;
  }
  const stFORMATMONETAIRE* pstMonnaie = pFournisseur->vpstFormatMonetaire();
  if (bMonnaie && bSymbole && pstMonnaie != nullptr) {
    ConstruitMasqueMonetaireFormat(*pstMonnaie, stMarques, sCible);
    return;
  }
  const int32_t nDecimales = bMonnaie && pstMonnaie != nullptr ? pstMonnaie->nDecimales : pstNombre->nDecimales;
  ConstruitMasqueNombreFormat(*pstNombre, nDecimales, stMarques, sCible);
}

void CMasqueNumerique::vSetMasques(const wchar_t* pszSecond, const wchar_t* pszPrincipal) {
  m_sMasqueDonne = pszPrincipal;
  m_nFlags = nResoutMasque(m_sMasqueDonne.pszGet(), m_sMasque, m_nFlags);
  m_nFlagsSecond = nResoutMasque(pszSecond, m_sMasqueSecond, m_nFlagsSecond);
}

const wchar_t* CMasqueNumerique::pszSection(int32_t nIndex, bool bSaisie, CTString& sSection,
                                            uint32_t* pdwCouleur) const {
  if (pdwCouleur != nullptr) *pdwCouleur = kSansCouleur;
  sSection.Vide();
  if (nIndex < 0 || nIndex > 3) return sSection.pszGet();
  // Only the section is copied: this runs for every value shown.
  const wchar_t* pszMasque = pszMasqueEnUsage(bSaisie);
  const wchar_t* pDebut = pszMasque;
  for (int32_t i = 0; i < nIndex && pDebut != nullptr; ++i) {
    pDebut = std::wcschr(pDebut, L';');
    if (pDebut != nullptr) ++pDebut;
  }
  if (pDebut == nullptr) {
    if (nIndex == 3) {
      sSection = pszTexteSpecial(kTexteSectionQuatre);
      return sSection.pszGet();
    }
    pDebut = pszMasque;
  }
  const wchar_t* pFin = std::wcschr(pDebut, L';');
  sSection.CopieN(pDebut, static_cast<int32_t>(pFin != nullptr ? pFin - pDebut : std::wcslen(pDebut)));
  const int32_t nDebut = sSection.nChercheCaractere(L'[');
  const int32_t nFin = nDebut >= 0 ? sSection.nChercheCaractere(L']', nDebut + 1) : -1;
  if (nFin > nDebut) {
    if (pdwCouleur != nullptr) {
      const CTString sNom(sSection.pszGet() + nDebut + 1, nFin - nDebut - 1);
      *pdwCouleur = dwCouleurDepuisNom(sNom.pszGet());
    }
    sSection.Supprime(nDebut, nFin - nDebut + 1);
  }
  return sSection.pszGet();
}

const wchar_t* CMasqueNumerique::pszMasquePourValeur(const wchar_t* pszValeur, bool bSaisie, CTString& sSection,
                                                     uint32_t* pdwCouleur) const {
  int32_t nIndex = 0;
  if (bContient(pszMasqueEnUsage(bSaisie), L';')) {
    if (bValeurZero(pszValeur)) {
      nIndex = 2;
    } else if (bValeurNegative(pszValeur, bSaisie)) {
      nIndex = 1;
    }
  }
  return pszSection(nIndex, bSaisie, sSection, pdwCouleur);
}

bool CMasqueNumerique::bValeurNegative(const wchar_t* pszValeur, bool bSaisie) const {
  if (pszValeur == nullptr) return false;
  const wchar_t* pszMoins = std::wcschr(pszValeur, L'-');
  if (pszMoins != nullptr) {
    const wchar_t* pszE = (m_nFlags & kMasqueExposant) != 0 ? std::wcschr(pszValeur, L'E') : nullptr;
    if (pszE == nullptr || pszMoins < pszE) return true;
  }
  return bContient(pszValeur, L'(') && bContient(pszValeur, L')') && bNegatifEntreParentheses(bSaisie);
}

bool CMasqueNumerique::bNegatifEntreParentheses(bool bSaisie) const {
  CTString sSection;
  for (const wchar_t* p = pszSection(1, bSaisie, sSection); (p = std::wcschr(p, L'(')) != nullptr;) {
    const wchar_t* pszFin = std::wcschr(p, L')');
    if (pszFin == nullptr) return false;
    for (++p; p < pszFin; ++p) {
      if (*p == L'9' || *p == L'0') return true;
    }
  }
  return false;
}

bool CMasqueNumerique::bAvecSectionZero(bool bSaisie) const {
  const wchar_t* psz = pszMasqueEnUsage(bSaisie);
  int32_t nSeparateurs = 0;
  for (; *psz != 0; ++psz) nSeparateurs += *psz == L';' ? 1 : 0;
  return nSeparateurs >= 2;
}

bool CMasqueNumerique::bAccepteNegatif() const {
  CTString sSection;
  pszSection(1, true, sSection);
  return bContient(sSection.pszGet(), L'-') || bContient(sSection.pszGet(), L'+') || bNegatifEntreParentheses(true);
}

bool CMasqueNumerique::bValeurCompatible(const wchar_t* pszValeur) const {
  if (vbEstVide()) return true;
  const wchar_t* p = pszValeur != nullptr ? pszValeur : L"";
  if (bValeurZero(p) && bAvecSectionZero(true)) return true;
  if (*p == L'-') {
    if (!bAccepteNegatif()) return false;
    ++p;
  }
  const wchar_t cDecimal = cSeparateurDecimalEcrit();
  const bool bExposant = (m_nFlags & kMasqueExposant) != 0;
  int32_t nEntiers = 0;
  int32_t nFraction = 0;
  int32_t nExposant = 0;
  bool bPoint = false;
  bool bE = false;
  bool bSigneExposant = false;
  for (; *p != 0; ++p) {
    const wchar_t c = *p;
    if (bChiffre(c)) {
      int32_t& n = bE ? nExposant : (bPoint ? nFraction : nEntiers);
      ++n;
    } else if ((c == L'.' || c == cDecimal) && !bPoint && !bE) {
      bPoint = true;
    } else if (bExposant && c == L'E' && !bE) {
      bE = true;
    } else if (bE && (c == L'+' || c == L'-') && !bSigneExposant && nExposant == 0) {
      bSigneExposant = true;
    } else {
      return false;
    }
  }
  if (nExposant > 3) return false;
  CTString sSection;
  if (std::wcscmp(pszMasqueEnUsage(true), kMasqueTailleDisque) == 0) {
    sSection = kMasqueVerificationTailleDisque;
  } else {
    pszMasquePourValeur(pszValeur, true, sSection);
  }
  int32_t nAvant = 0;
  int32_t nApres = 0;
  bool bApres = false;
  for (const wchar_t* q = sSection.pszGet(); *q != 0; ++q) {
    if (*q == m_cMarqueDecimale) {
      bApres = true;
    } else if (*q == L'9' || *q == L'0') {
      ++(bApres ? nApres : nAvant);
    }
  }
  return nEntiers <= nAvant && nFraction <= nApres;
}

void CMasqueNumerique::vConvertitTexte(const wchar_t* pszValeur, CTString& sSortie) const {
  if (pszValeur != nullptr && *pszValeur == L'+') ++pszValeur;
  FormateValeur(pszValeur, sSortie, false);
}

void CMasqueNumerique::vConvertitTexteSaisie(const wchar_t* pszValeur, CTString& sSortie) const {
  FormateValeur(pszValeur, sSortie, true);
}

void CMasqueNumerique::vConvertitTexteInverse(const wchar_t* pszTexte, CTString& sSortie) const { sSortie = pszTexte; }

bool CMasqueNumerique::vbFiltreCaractere(wchar_t& c, int32_t nPosition, int32_t nFinSelection,
                                         const wchar_t* pszTexteCourant) const {
  if (c == L'\t') return false;
  if ((c >= 1 && c <= 31) || bChiffre(c)) return true;
  if (c == L'-' && nPosition == 0 && bAccepteNegatif() &&
      (!bValeurNegative(pszTexteCourant, true) || nFinSelection >= 1)) {
    return true;
  }
  const wchar_t cDecimal = cSeparateurDecimalEcrit();
  if (c == cDecimal) return true;
  if (c == L'.') {
    c = cDecimal;
    return true;
  }
  if ((m_nFlags & kMasqueExposant) != 0) {
    if (c == L'+' || c == L'-') return true;
    if (c == L'e' || c == L'E') {
      c = L'E';
      return true;
    }
  }
  return false;
}

bool CMasqueNumerique::vbFiltreTexte(const wchar_t* pszTexte, int32_t nPosition, CTString& sSortie) {
  m_bFiltre = 1;
  for (const wchar_t* p = pszTexte; p != nullptr && *p != 0; ++p) {
    wchar_t c = *p;
    const int32_t nFinSelection = c == L'-' && nPosition == 0 ? 1 : nPosition;
    if (vbFiltreCaractere(c, nPosition, nFinSelection, L"")) sSortie.AjouteCaractere(c);
  }
  return true;
}

void CMasqueNumerique::vAttache(IFournisseurFormat* pFournisseur, uint32_t dwOptions) {
  CMasque::vAttache(pFournisseur, dwOptions);
  if (pFournisseur != nullptr && pFournisseur->vpstFormatNombre() != nullptr) AppliqueFournisseur(*pFournisseur);
}

void CMasqueNumerique::AppliqueFournisseur(IFournisseurFormat& clFournisseur) {
  const stFORMATNOMBRE& stNombre = *clFournisseur.vpstFormatNombre();
  const uint32_t dwOptions = dwGetOptions();
  const bool bFixes = (m_nFlags & kSeparateursFixes) != 0;
  const bool bSymbolePropre = (dwOptions & kOptionSymbolePropre) != 0;
  const bool bMonnaie =
      bContient(m_sMasque.pszGet(), L'$') || (dwOptions & (kOptionSymbolePropre | kOptionMonnaie)) != 0;
  if (!bMonnaie) {
    if (!clFournisseur.vbReglagesProcessusNombres()) {
      if (!bFixes) m_cSeparateurGroupe = cPremier(stNombre.pszSeparateurGroupe, 0);
      if (m_cSeparateurGroupe == L' ' && clFournisseur.vbSeparateursInsecables()) m_cSeparateurGroupe = L'\u00A0';
      if (!bFixes) m_cSeparateurDecimal = cPremier(stNombre.pszSeparateurDecimal, m_cSeparateurDecimal);
    } else if (!bFixes) {
      m_cSeparateurGroupe = cSeparateurGroupeProcessus();
      m_cSeparateurDecimal = cSeparateurDecimalProcessus();
    }
  } else if (clFournisseur.vbReglagesProcessusMonnaie()) {
    if (!bFixes) {
      m_cSeparateurGroupe = cSeparateurGroupeProcessus();
      m_cSeparateurDecimal = cSeparateurDecimalProcessus();
    }
    if (!bSymbolePropre)
      m_sSymboleMonetaire = pszReglageLocal(kReglageSymboleMonetaire, pszSymboleMonetaireProcessus());
  } else if (const stFORMATMONETAIRE* pstMonnaie = clFournisseur.vpstFormatMonetaire(); pstMonnaie != nullptr) {
    if (!bFixes) {
      m_cSeparateurGroupe = cPremier(pstMonnaie->pszSeparateurGroupe, 0);
      m_cSeparateurDecimal = cPremier(pstMonnaie->pszSeparateurDecimal, m_cSeparateurDecimal);
    }
    if (!bSymbolePropre) m_sSymboleMonetaire = pstMonnaie->pszSymbole;
  }
  if (gstCommutateursLocaux.bSeparateurGroupe.load()) m_cSeparateurGroupe = cSeparateurGroupeProcessus();
  if (gstCommutateursLocaux.bSeparateurDecimal.load() && !bFixes) m_cSeparateurDecimal = cSeparateurDecimalProcessus();
  if (gstCommutateursLocaux.bSymboleMonetaire.load()) m_sSymboleMonetaire = pszSymboleMonetaireProcessus();
  if ((m_nFlags & kMasqueSysteme) != 0) {
    ConstruitMasqueSysteme(bMonnaie, bSymbolePropre || (m_nFlags & kMasqueMonetaireSymbole) != 0, m_sMasque);
  }
  if ((m_nFlagsSecond & kMasqueSysteme) != 0) {
    ConstruitMasqueSysteme(bMonnaie, bSymbolePropre || (m_nFlagsSecond & kMasqueMonetaireSymbole) != 0,
                           m_sMasqueSecond);
  }
  if (m_cSeparateurGroupe == 0) m_cSeparateurGroupe = L' ';
}

bool CMasqueNumerique::vbMasqueSigneOuPourcent() const {
  CTString sSection;
  return bPourcentMultiplie(pszSection(0, false, sSection)) || bNegatifEntreParentheses(false) ||
         bContient(m_sMasque.pszGet(), L';') || bContient(m_sMasque.pszGet(), L'-');
}

void CMasqueNumerique::vAjouteTextesExemple(CTString& sSortie) const {
  CTString sExemple = m_sMasque;
  if (m_sMasque.bEgal(kMasqueTailleDisque)) {
    sExemple = L"99 999 999 999 999 999";
  } else if (bContient(m_sMasque.pszGet(), L';')) {
    pszSection(1, false, sExemple);
  }
  CTString sSection;
  if (bPourcentMultiplie(pszSection(0, false, sSection))) {
    // Only the percent that multiplies: "%%" and "\%" stay.
    for (int32_t i = 0; i < sExemple.nLongueur(); ++i) {
      const wchar_t* p = sExemple.pszGet();
      if (p[i] == L'%' && p[i + 1] == L'%') {
        ++i;
      } else if (p[i] == L'%' && (i == 0 || p[i - 1] != L'\\')) {
        sExemple.Supprime(i, 1);
        break;
      }
    }
  }
  if (bAccepteNegatif()) {
    sExemple = sSansCaracteres(sExemple.pszGet(), L"()-+");
    sExemple.Insere(L"+", 1, 0);
  }
  sExemple.ElagueCaractere(L' ');
  sSortie.Ajoute(sExemple.pszGet());
}
