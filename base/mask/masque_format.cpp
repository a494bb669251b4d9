// The formatting engine of numeric masks: a value text walked through one
// mask section, in display or edit mode.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "base/convert/nombre_c.h"
#include "base/mask/masque_numerique.h"
#include "base/mask/masque_texte.h"
#include "base/mask/reglages_locaux.h"

namespace {

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The built-in unit names of the "DiskSize" mask: bytes, then units of 1024^1 to 1024^5.
const wchar_t* const kUnitesTailleDisque = L"octet(s);Ko;Mo;Go;To;Po";

// The caller puts its own decimal separator in afterwards.
void FormateNombreC(CTString& sSortie, const char* pszFormat, double dValeur) {
  char szTampon[400];
  nFormateReelC(szTampon, sizeof szTampon, pszFormat, dValeur);
  sSortie.CopieDepuisA(szTampon, -1, 0);
}

// State of the walk of one section.
struct stParcours {
  const wchar_t* pszValeur;  // cursor, after the minus sign
  int32_t nRemplissage;      // leading digit positions the value does not reach
  bool bChiffreEcrit = false;
  bool bDansNombre = false;
  bool bSigneEcrit = false;
  bool bApresDecimale = false;
  bool bSansSeparateurDecimal = false;
  bool bMoinsSaisi = false;
};

bool bResteChiffre(const wchar_t* p, bool bNeufSeulement) {
  for (; *p != 0; ++p) {
    if (*p == L'9' || (!bNeufSeulement && *p == L'0')) return true;
  }
  return false;
}

}  // namespace

void DecaleVirguleDroite(const wchar_t* pszValeur, int32_t n, CTString& sSortie) {
  const wchar_t* p = pszValeur != nullptr ? pszValeur : L"";
  sSortie.Vide();
  if (std::wcscmp(p, L"0") == 0) {
    sSortie = L"0";
    return;
  }
  if (*p == L'-') ++p;
  const wchar_t* pszPoint = std::wcschr(p, L'.');
  CTString sChiffres;
  if (pszPoint == nullptr) {
    sChiffres = p;
    for (int32_t i = 0; i < n; ++i) sChiffres.AjouteCaractere(L'0');
  } else {
    const wchar_t* pszEntier = p;
    if (*pszEntier == L'0' && pszEntier + 1 == pszPoint) ++pszEntier;
    sChiffres.AjouteN(pszEntier, static_cast<int32_t>(pszPoint - pszEntier));
    const wchar_t* pszFraction = pszPoint + 1;
    const auto nFraction = static_cast<int32_t>(std::wcslen(pszFraction));
    const int32_t nPris = nFraction < n ? nFraction : n;
    sChiffres.AjouteN(pszFraction, nPris);
    for (int32_t i = nPris; i < n; ++i) sChiffres.AjouteCaractere(L'0');
    if (nFraction > n) {
      sChiffres.AjouteCaractere(L'.');
      sChiffres.Ajoute(pszFraction + n);
    }
  }
  // Leading zeros go, but one digit always stays before the point.
  const wchar_t* q = sChiffres.pszGet();
  while (q[0] == L'0' && q[1] != 0 && q[1] != L'.') ++q;
  if (pszValeur != nullptr && *pszValeur == L'-') sSortie = L"-";
  sSortie.Ajoute(q);
}

void DecaleVirguleGauche(const wchar_t* pszValeur, int32_t n, CTString& sSortie) {
  const wchar_t* p = pszValeur != nullptr ? pszValeur : L"";
  sSortie.Vide();
  if (std::wcscmp(p, L"0") == 0) {
    sSortie = L"0";
    return;
  }
  if (*p == L'-') {
    sSortie = L"-";
    ++p;
  }
  const wchar_t* pszPoint = std::wcschr(p, L'.');
  const wchar_t* pszFinEntier = pszPoint != nullptr ? pszPoint : p + std::wcslen(p);
  if (*p == L'0' && p < pszFinEntier) ++p;
  const auto d = static_cast<int32_t>(pszFinEntier - p);
  if (d > n) {
    sSortie.AjouteN(p, d - n);
  } else {
    sSortie.AjouteCaractere(L'0');
  }
  sSortie.AjouteCaractere(L'.');
  for (int32_t i = d; i < n; ++i) sSortie.AjouteCaractere(L'0');
  const int32_t nDerniers = d < n ? d : n;
  sSortie.AjouteN(pszFinEntier - nDerniers, nDerniers);
  if (pszPoint != nullptr) sSortie.Ajoute(pszPoint + 1);
  int32_t nLongueur = sSortie.nLongueur();
  while (nLongueur > 0 && sSortie.cGetCaractere(nLongueur - 1) == L'0') --nLongueur;
  if (nLongueur > 0 && sSortie.cGetCaractere(nLongueur - 1) == L'.') --nLongueur;
  sSortie.Tronque(nLongueur);
}

void CMasqueNumerique::FormateExposant(const wchar_t* pszValeur, CTString& sSortie) const {
  int32_t nSignificatifs = 0;
  int32_t nDepuisPremier = 0;
  for (const wchar_t* p = pszValeur; p != nullptr && *p != 0 && *p != L'E' && *p != L'e'; ++p) {
    if (!bChiffre(*p)) continue;
    if (nDepuisPremier > 0 || *p != L'0') ++nDepuisPremier;
    if (*p != L'0') nSignificatifs = nDepuisPremier;
  }
  int32_t nPrecision = nSignificatifs < 1 ? 1 : (nSignificatifs > 13 ? 13 : nSignificatifs);
  --nPrecision;
  char szFormat[16];
  std::snprintf(szFormat, sizeof szFormat, "%%1.%dE", nPrecision);
  FormateNombreC(sSortie, szFormat, dLitReelC(pszValeur));
  sSortie.RemplaceCaractere(L'.', cSeparateurDecimalEcrit());
}

void CMasqueNumerique::FormateTailleDisque(CTString& sSortie, int32_t nUnite, double dValeur) const {
  sSortie.Vide();
  if (nUnite < 0 || nUnite > 5) return;
  CTString sListe(kUnitesTailleDisque);
  if (IFournisseurFormat* pFournisseur = pGetFournisseur();
      pFournisseur != nullptr && !pFournisseur->vbUnitesParDefaut()) {
    const wchar_t* pszListe = pFournisseur->vpszListeUnites();
    if (pszListe != nullptr && *pszListe != 0) sListe = pszListe;
  }
  CTString asUnites[6];
  for (int32_t i = 0; i < 6; ++i) sListe.bExtraitChaine(i, L';', asUnites[i]);

  int32_t nIndex;
  double dQuotient = dValeur;
  if (nUnite == 0) {
    nIndex = 0;
    if (std::fabs(dValeur) >= 1024) {
      while (std::fabs(dQuotient) >= 1024 && nIndex < 4) {
        dQuotient /= 1024;
        ++nIndex;
      }
      if (std::fabs(dQuotient) >= 1024 && asUnites[5].nLongueur() > 0) {
        dQuotient /= 1024;
        nIndex = 5;
      }
    }
  } else {
    nIndex = nUnite - 1;
    for (int32_t i = 0; i < nIndex; ++i) dQuotient /= 1024;
  }
  if (nIndex == 0) {
    CTString& sOctets = asUnites[0];
    if (sOctets.nLongueur() > 2 && sOctets.bFinitPar(L"(s)")) {
      sOctets.Tronque(sOctets.nLongueur() - 3);
      if (std::fabs(dValeur) >= 2) sOctets.AjouteCaractere(L's');
    }
    const double dEntier = std::trunc(dValeur);
    const bool bTient = dEntier > -2147483648.0 && dEntier < 2147483648.0;
    sSortie.nFormate(L"%d %s", bTient ? static_cast<int32_t>(dEntier) : 0, sOctets.pszGet());
    return;
  }
  FormateNombreC(sSortie, "%#.2f", dQuotient);
  sSortie.RemplaceCaractere(L'.', cSeparateurDecimalEcrit());
  sSortie.AjouteCaractere(L' ');
  sSortie.Ajoute(asUnites[nIndex].pszGet());
}

void CMasqueNumerique::FormateValeur(const wchar_t* pszValeur, CTString& sSortie, bool bSaisie) const {
  const wchar_t* pszTexte = pszValeur != nullptr ? pszValeur : L"";
  sSortie.Vide();
  // 1. The overflow text passes through: it is what an earlier pass produced.
  const wchar_t* pszDepassement = pszTexteSpecial(kTexteDepassement);
  if (*pszDepassement != 0 && std::wcscmp(pszTexte, pszDepassement) == 0) {
    sSortie = pszTexte;
    return;
  }
  // 2. The section.
  CTString sSection;
  pszMasquePourValeur(pszTexte, bSaisie, sSection);
  if (sSection.nLongueur() == 0) {
    sSortie = pszTexte;
    return;
  }
  const wchar_t cDecimal = cSeparateurDecimalEcrit();
  // 3. Zero values with their own section.
  if (bValeurZero(pszTexte) && bAvecSectionZero(bSaisie)) {
    if (bSaisie) {
      sSortie = L"0";
      return;
    }
    sSortie = sSection;
    const wchar_t* pszDollar = std::wcschr(sSection.pszGet(), L'$');
    if (pszDollar != nullptr && pszDollar[1] != L'$') sSortie.Remplace(L"$", pszSymboleEcrit(), false);
    if (std::wcschr(sSection.pszGet(), m_cMarqueDecimale) != nullptr && cDecimal != m_cMarqueDecimale) {
      sSortie.RemplaceCaractere(L',', cDecimal);
    }
    return;
  }
  // 4. Scaling.
  CTString sValeur(pszTexte);
  CTString sSectionZero;
  if (bPourcentMultiplie(pszSection(0, bSaisie, sSectionZero))) {
    DecaleVirguleDroite(pszTexte, 2, sValeur);
  } else if ((m_nFlags & kMasqueBitcoin) != 0) {
    DecaleVirguleGauche(pszTexte, 8, sValeur);
  } else if ((m_nFlags & kMasqueExposant) != 0) {
    FormateExposant(pszTexte, sSortie);
    return;
  }
  // 5. Disk sizes.
  if (std::wcscmp(pszMasqueEnUsage(bSaisie), L"DiskSize") == 0) {
    FormateTailleDisque(sSortie, 0, dLitReelC(sValeur.pszGet()));
    return;
  }
  // 6. Measures.
  if (sValeur.nLongueur() == 0) sValeur = L"0";
  const wchar_t* pszChiffres = sValeur.pszGet();
  const bool bNegatif = *pszChiffres == L'-';
  if (bNegatif) ++pszChiffres;
  int32_t nEntiers = 0;
  const wchar_t* p = pszChiffres;
  for (; *p != 0 && *p != L'.'; ++p) nEntiers += bChiffre(*p) ? 1 : 0;
  int32_t nFraction = 0;
  if (*p == L'.') {
    for (++p; *p != 0; ++p) {
      if (bChiffre(*p)) {
        ++nFraction;
      } else if (*p != L' ' && *p != L'\u00A0') {
        break;
      }
    }
  }
  int32_t nCapacite = 0;
  for (const wchar_t* q = sSection.pszGet(); *q != 0 && *q != m_cMarqueDecimale; ++q) {
    nCapacite += *q == L'9' || *q == L'0' ? 1 : 0;
  }
  // 7. Overflow.
  if (nCapacite < nEntiers) {
    sSortie = pszDepassement;
    CTString sPlus(pszDepassement);
    sPlus.ElagueCaractere(L' ');
    if (sPlus.bEgalSansCasseNiAccent(L"+++++") && nCapacite <= 4) {
      sSortie.Vide();
      for (int32_t i = 0; i < nCapacite; ++i) sSortie.AjouteCaractere(L'+');
    }
    return;
  }
  // 8. The walk.
  const bool bAvecParentheses = bNegatifEntreParentheses(bSaisie);
  const bool bAvecSections = std::wcschr(m_sMasque.pszGet(), L';') != nullptr;
  const bool bAffichage = !bSaisie;
  const wchar_t cGroupe = cSeparateurGroupeEcrit();
  stParcours st{pszChiffres, nCapacite - nEntiers};
  for (const wchar_t* m = sSection.pszGet(); *m != 0; ++m) {
    const wchar_t c = *m;
    if (c == L'9') {
      if (*st.pszValeur != 0) {
        if (st.nRemplissage > 0) {
          --st.nRemplissage;
        } else {
          sSortie.AjouteCaractere(*st.pszValeur++);
          st.bChiffreEcrit = true;
        }
      } else if (!(st.bApresDecimale && st.bSansSeparateurDecimal)) {
        sSortie.AjouteCaractere(L'0');
        st.bChiffreEcrit = true;
      }
      st.bDansNombre = true;
    } else if (c == L'0') {
      if (st.nRemplissage > 0) {
        if (bAffichage) {
          sSortie.AjouteCaractere(L'0');
          st.bChiffreEcrit = true;
        }
        --st.nRemplissage;
      } else if (*st.pszValeur != 0) {
        sSortie.AjouteCaractere(*st.pszValeur++);
        st.bChiffreEcrit = true;
      }
      st.bDansNombre = true;
    } else if (c == m_cMarqueDecimale) {
      if (nFraction == 0 && m[1] == L'0') {
        st.bSansSeparateurDecimal = true;
      } else {
        sSortie.AjouteCaractere(cDecimal);
      }
      if (*st.pszValeur == L'.') ++st.pszValeur;
      st.bApresDecimale = true;
    } else if (c == m_cMarqueGroupe || (c == L'.' && m_cMarqueDecimale != L'.')) {
      if (!st.bDansNombre) {
        if (bAffichage) sSortie.AjouteCaractere(c);
        continue;
      }
      const wchar_t* q = m + 1;
      while (*q == L' ' || *q == L')' || *q == L'+' || *q == L'-') ++q;
      if (*q == 0 && !bNegatif) continue;
      if (c == L'.' && !bResteChiffre(m + 1, false)) {
        sSortie.AjouteCaractere(L'.');
      } else if (st.bChiffreEcrit && bAffichage) {
        sSortie.AjouteCaractere(bResteChiffre(m + 1, true) ? cGroupe : L' ');
      }
    } else if (c == L'$') {
      if (m[1] == L'$') {
        if (bAffichage) sSortie.AjouteCaractere(L'$');
        ++m;
      } else if (bAffichage) {
        sSortie.Ajoute(pszSymboleEcrit());
      }
    } else if (c == L'%' || (c == L'\\' && m[1] == L'%')) {
      if (c == L'\\') ++m;
      if (bAffichage) sSortie.AjouteCaractere(L'%');
      if (m[1] == L'%') ++m;
    } else if (c == L'(' || c == L')') {
      if (!bAvecParentheses) {
        if (bAffichage) sSortie.AjouteCaractere(c);
      } else if (bNegatif) {
        if (bAffichage) {
          sSortie.AjouteCaractere(c);
        } else if (!st.bMoinsSaisi) {
          sSortie.AjouteCaractere(L'-');
          st.bMoinsSaisi = true;
        }
        st.bSigneEcrit = true;
      }
    } else if (c == L'-' && m[1] == L'-') {
      if (bAffichage) sSortie.AjouteCaractere(L'-');
      ++m;
    } else if (c == L'+' || c == L'-') {
      if (bAffichage && c == L'+' && bAvecSections) {
        sSortie.AjouteCaractere(L'+');
        st.bSigneEcrit = true;
      } else if (bAffichage && bNegatif) {
        sSortie.AjouteCaractere(L'-');
        st.bSigneEcrit = true;
      }
    } else if (bAffichage) {
      sSortie.AjouteCaractere(c);
    }
  }
  if (bNegatif && !st.bSigneEcrit) sSortie.Insere(L"-", 1, 0);
}
