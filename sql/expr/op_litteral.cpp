#include "sql/expr/op_litteral.h"

#include <cmath>
#include <cwchar>

#include "base/string/xystring.h"
#include "sql/expr/commande_for_op.h"
#include "sql/expr/texte_sql.h"
#include "sql/types/type_rubrique.h"

namespace {

bool bTypeCite(uint16_t n) {
  return (n >= 16 && n <= 27) || n == 81 || n == 110 || n == 128 || n == 129 || (n >= 134 && n <= 136) ||
         n == 148 || n == 149 || n == 154 || n == 155;
}

bool bTypeEntier(uint16_t n) { return (n >= 2 && n <= 9) || n == 14; }

std::wstring sTexteValeur(CAny& clValeur) {
  CXYString<wchar_t> s;
  CAny clCopie(clValeur);
  if (clCopie.nGetChaine(s, nullptr) >= 100) return std::wstring();
  return std::wstring(s.pszGet(), static_cast<size_t>(s.nLongueur()));
}

}  // namespace

COpLitteral::COpLitteral(const CAny& clValeur, int32_t nBorneMax, bool bCalculeType, ICommandeForOp* pclCommande)
    : COpExpression(kOpLitteral, nullptr, nullptr, pclCommande), m_nBorneMax(nBorneMax) {
  m_pclValeur = std::make_unique<CAny>(clValeur);
  if (bCalculeType) m_nTypeRubrique = static_cast<uint32_t>(nTypeRubriqueDeTypeAny(clValeur.nGetCode()));
}

COpLitteral* COpLitteral::pclCreeNull(ICommandeForOp* pclCommande) {
  CAny clNull;
  SetNullBooleen(clNull);
  clNull.ChangeType(0, true);
  clNull.SetNull(true);
  return new COpLitteral(clNull, 0, false, pclCommande);
}

uint32_t COpLitteral::veGetTypeRubrique() {
  if (m_nTypeRubrique == 0) {
    m_nTypeRubrique = m_pclValeur->nGetCode() == 0 ? kTypeRubriqueNull
                                                   : static_cast<uint32_t>(nTypeRubriqueDeTypeAny(m_pclValeur->nGetCode()));
  }
  return m_nTypeRubrique;
}

bool COpLitteral::vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) {
  if ((nDrapeaux & 0x2) != 0 && pnCompteur != nullptr) {
    wchar_t sz[32];
    std::swprintf(sz, 32, L" {param%d} ", *pnCompteur);
    clTexte << sz;
    ++*pnCompteur;
    return true;
  }
  if (m_pclValeur->bNull()) {
    clTexte << L" NULL ";
    return true;
  }
  const bool bSansPrefixe = nMode == 0 && m_pclCommande != nullptr && m_pclCommande->vbSansPrefixeLarge();
  EcritValeurSQL(bSansPrefixe, *m_pclValeur, clTexte, m_nBorneMax);
  return true;
}

bool COpLitteral::vbEcritTexteNormalise(CTexteSql& clTexte) {
  if (m_pclValeur->bNull()) {
    clTexte << L" NULL ";
    return true;
  }
  EcritValeurSQL(m_pclCommande != nullptr && m_pclCommande->vbSansPrefixeLarge(), *m_pclValeur, clTexte, m_nBorneMax);
  return true;
}

bool COpLitteral::vbEgal(const COpExpression& clAutre) const {
  if (clAutre.nGetOperateur() != kOpLitteral) return false;
  const auto& clLit = static_cast<const COpLitteral&>(clAutre);
  CAny& a = *m_pclValeur;
  CAny& b = *clLit.m_pclValeur;
  if (a.nGetCode() != b.nGetCode()) return false;
  if (a.bNull() || b.bNull()) return a.bNull() == b.bNull();
  int32_t nEgal = 0;
  return a.nEgalite(b, nEgal, 0) < 100 && nEgal != 0;
}

COpExpression* COpLitteral::pclDuplique() {
  auto* pclCopie = new COpLitteral(*m_pclValeur, m_nBorneMax, false, m_pclCommande);
  vCopieAttributs(*pclCopie);
  return pclCopie;
}

uint32_t COpLitteral::ConvertitVersType(uint32_t nType) {
  uint16_t nCible = nTypeValeurDeTypeRubrique(static_cast<int32_t>(nType));
  CAny& cl = *m_pclValeur;
  if (cl.nGetCode() == 24) cl.nConvertit(128, nullptr, 0);
  if (cl.nGetCode() == 25) cl.nConvertit(129, nullptr, 0);
  if (nCible != 0 && cl.nGetCode() != nCible && !cl.bNull()) {
    switch (nCible) {
      case 111: case 135: case 136: break;
      case 128: case 129:
        if (cl.nGetCode() == 16 || cl.nGetCode() == 110) cl.nConvertit(19, nullptr, 0);
        break;
      case 26:
        if (m_nBorneMax != 0 && (cl.nGetCode() == 16 || cl.nGetCode() == 110)) cl.nConvertit(19, nullptr, 0);
        else cl.nConvertit(26, nullptr, 0);
        break;
      default: cl.nConvertit(nCible, nullptr, 0); break;
    }
  }
  m_nTypeRubrique = 0;
  return veGetTypeRubrique();
}

bool COpLitteral::vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) {
  if (pclCommande != nullptr) m_pclCommande = pclCommande;
  if (pclCommande != nullptr && pclCommande->vbPermissive() && (nMode & 0x100) == 0) return true;
  if (nProfondeur >= kProfondeurMax) return COpExpression::vbResout(pclCommande, nProfondeur, nMode);
  const uint32_t nIndice = pclCommande != nullptr ? pclCommande->vGetIndiceType().anMots[0] : 0;
  if (nIndice == 0 || nIndice == 42 || nIndice == 43) {
    veGetTypeRubrique();
  } else {
    ConvertitVersType(nIndice);
  }
  return true;
}

void COpLitteral::vEvalue(CAny& clResultat, void*) {
  if (&clResultat != m_pclValeur.get()) clResultat = *m_pclValeur;
}

bool bReelNonEntierPourEntier(CAny& clValeur, uint32_t nTypeRubrique) {
  if (nTypeRubrique == 0) return false;
  if (!bTypeEntier(nTypeValeurDeTypeRubrique(static_cast<int32_t>(nTypeRubrique)))) return false;
  const uint16_t n = clValeur.nGetCode();
  if (clValeur.bNull() || n <= 1 || n >= 16 || bTypeEntier(n)) return false;
  if (n == 13) {
    const std::wstring s = sTexteValeur(clValeur);
    const size_t nPoint = s.find(L'.');
    return nPoint != std::wstring::npos && s.find_first_not_of(L'0', nPoint + 1) != std::wstring::npos;
  }
  double r = 0;
  CAny clReel(clValeur);
  if (clReel.nConvertit(12, nullptr, 0) >= 100) return false;
  r = clReel.Noyau().tLit<double>();
  return std::isfinite(r) && r != std::floor(r);
}

void EcritValeurSQL(bool bSansPrefixeLarge, CAny& clValeur, CTexteSql& clTexte, int32_t nBorneMax) {
  const uint16_t n = clValeur.nGetCode();
  if (n == 28) {
    const unsigned char* p = nullptr;
    size_t nTaille = 0;
    const void* pDonnee = nullptr;
    if (clValeur.Noyau().vnGetAdresseDonnee(pDonnee) < 100 && clValeur.Noyau().vnGetTailleDonnee(nTaille) < 100) {
      p = static_cast<const unsigned char*>(pDonnee);
    }
    static constexpr wchar_t kHexa[] = L"0123456789ABCDEF";
    clTexte << L"UNHEX('";
    for (size_t i = 0; p != nullptr && i < nTaille; ++i) clTexte << kHexa[p[i] >> 4] << kHexa[p[i] & 0xF];
    clTexte << L"')";
    return;
  }
  const std::wstring s = sTexteValeur(clValeur);
  if (!bTypeCite(n)) {
    clTexte << L" " << s.c_str();
    return;
  }
  const bool bBorne = nBorneMax != 0;
  if (bBorne) clTexte << L" hValMax(";
  clTexte << ((n == 16 || n == 110) && !bSansPrefixeLarge ? L" L'" : L" '");
  std::wstring sEchappe;
  sEchappe.reserve(s.size() + 2);
  for (wchar_t c : s) {
    if (c == L'\'' || c == L'\\') sEchappe.push_back(c);
    sEchappe.push_back(c);
  }
  clTexte.Ajoute(sEchappe.data(), static_cast<int32_t>(sEchappe.size()));
  clTexte << L"'";
  if (bBorne) clTexte << L")";
}
