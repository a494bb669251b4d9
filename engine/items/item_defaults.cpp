// Default values of an item (one cell per array element: a value, or the
// text of an expression), its expression, and generated identifiers.
#include <cstring>

#include "base/crypt/system_random.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/items/item_cells.h"

namespace {

constexpr uint32_t kSource = 83;

constexpr uint32_t kErreurIndice = 71012;
constexpr uint32_t kErreurTableau = 71009;
constexpr uint32_t kErreurConversion = 71051;

constexpr uint32_t kErreurInterne = 72326;
constexpr uint16_t kTypeChaineW = 110;

bool bTypeLarge(uint16_t n) { return n == 16 || n == 20 || n == 81 || n == 110; }

}  // namespace

void CItem::RedimensionneCellules(size_t n) { tabValeursDefaut.resize(n == 0 ? 1 : n); }

bool CItem::bIndiceElement(int64_t nIndice, size_t& n, CXError* pclErreur) const {
  if (nIndice == -1) {
    if (nDimension >= 2) {
      nRemplitErreurKQ(pclErreur, kSource, 18, kErreurTableau);
      return false;
    }
    n = 0;
    return true;
  }
  if (nIndice < 1 || nIndice > nDimension) {
    nRemplitErreurKQ(pclErreur, kSource, 19, kErreurIndice, static_cast<int32_t>(nIndice), pszNom.c_str());
    return false;
  }
  n = static_cast<size_t>(nIndice - 1);
  return true;
}

const CAny* CItem::vpGetValeurDefautN(size_t n) const {
  if (vbAExpression() || n >= tabValeursDefaut.size()) return nullptr;
  const stCelluleDefaut& st = tabValeursDefaut[n];
  return (st.bDrapeaux & stCelluleDefaut::kDrapeauExpression) != 0 ? nullptr : &st.clValeur;
}

const CAny* CItem::vpGetValeurDefaut(int64_t nIndice, CXError* pclErreur) const {
  size_t n;
  return bIndiceElement(nIndice, n, pclErreur) ? vpGetValeurDefautN(n) : nullptr;
}

void CItem::vSetValeurDefaut(const CAny& clValeur, size_t n) {
  if (tabValeursDefaut.size() < n + 1) tabValeursDefaut.resize(n + 1);
  tabValeursDefaut[n].bDrapeaux &= static_cast<uint8_t>(~stCelluleDefaut::kDrapeauExpression);
  tabValeursDefaut[n].clValeur = clValeur;
}

int32_t CItem::vbSetValeurDefautValeur(const CAny& clValeur, int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  size_t n;
  if (!bIndiceElement(nIndice, n, pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 2, [&] {
    CAny clCopie(clValeur);
    const bool bNull = clCopie.bNull();
    if (!bNull && wTypeValeur != 0 && clCopie.nGetCode() != (wTypeValeur & kMasqueCodeType)) {
      const int32_t nStatut = clCopie.nConvertit(wTypeValeur, nullptr, 0);
      if (nStatut > 99 && !bStockageMemo(nStockage)) vLeveErreurKQ(kSource, 84, kErreurConversion, pszNom.c_str());
    }
    vSetValeurDefaut(clCopie, n);
    if (bNull) bEtat |= kEtatDefautNull;
    return true;
  });
}

int32_t CItem::vbSetValeurDefautTexte(const wchar_t* pszTexte, int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  size_t n;
  if (!bIndiceElement(nIndice, n, pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 3, [&] {
    CAny clTexte;
    clTexte.ChangeType(kTypeChaineW);
    clTexte.Noyau().vSetChaineW(pszTexte != nullptr ? pszTexte : L"");
    vSetValeurDefaut(clTexte, n);
    tabValeursDefaut[n].bDrapeaux |= stCelluleDefaut::kDrapeauExpression;
    return true;
  });
}

bool CItem::vbValeurDefautEstTexte(size_t n) const {
  return n < tabValeursDefaut.size() && (tabValeursDefaut[n].bDrapeaux & stCelluleDefaut::kDrapeauExpression) != 0;
}

bool CItem::vbGetValeurDefautTexte(size_t n, std::wstring& sTexte, bool& bLarge) const {
  if (!vbValeurDefautEstTexte(n)) return false;
  CAny clCopie(tabValeursDefaut[n].clValeur);
  bLarge = bTypeLarge(clCopie.nGetCode());
  const wchar_t* psz = nullptr;
  if (clCopie.nGetChaineWConvertie(&psz, nullptr) > 99 || psz == nullptr) return false;
  sTexte = psz;
  return true;
}

size_t CItem::nNbValeursDefautTexte() const {
  size_t n = 0;
  for (size_t i = 0; i < tabValeursDefaut.size(); ++i) n += vbValeurDefautEstTexte(i) ? 1 : 0;
  return n;
}

void CItem::CopieValeursDefaut(const CItem& clAutre) { tabValeursDefaut = clAutre.tabValeursDefaut; }

int32_t CItem::vbSetExpression(const wchar_t* pszTexte, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 4, [&] {
    pszExpression = pszTexte != nullptr ? pszTexte : L"";
    bEtat |= kEtatExpressionLarge;
    return true;
  });
}

void CItem::GenereIdentifiant(uint8_t* pDestination) const {
  const size_t n = nType == 47 ? 32 : 16;
  if (nRemplitAleatoire(pDestination, n, nullptr) == 0) vLeveErreurKQ(kSource, 5, kErreurInterne);
  if (nType == 46) {
    pDestination[6] = static_cast<uint8_t>((pDestination[6] & 0x0F) | 0x40);
    pDestination[8] = static_cast<uint8_t>((pDestination[8] & 0x3F) | 0x80);
  }
}

size_t CItem::nNbCellulesDefaut() const { return tabValeursDefaut.size(); }
