// Key components and sort options of an item: the component list, key
// kinds, sort direction and text options, compare modes from the collation
// name, and the key and null-mask sizes.
#include <cstring>
#include <string>

#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 82;

constexpr uint32_t kErreurIndice = 71012;
constexpr uint32_t kErreurConstante = 72302;
constexpr int64_t kIndiceComposanteMax = 65535;

constexpr wchar_t kCollationBinaire[] = L"##BINARY##\t\t";
constexpr wchar_t kCollationTriRapide[] = L"##FASTSORT##\t\t";

uint16_t nModeCollation(const std::wstring& sNom) {
  if (sNom == kCollationBinaire) return CItem::kOptionBinaire;
  if (sNom == kCollationTriRapide) return CItem::kOptionTriRapide;
  return 0;
}

uint16_t nAvecBit(uint16_t n, uint16_t nBit, bool b) {
  return static_cast<uint16_t>(b ? n | nBit : n & ~nBit);
}

}  // namespace

void CItem::vSetComposanteCle(size_t n, const CItem* pComposante, uint16_t nOptionsComposante) {
  if (tabComposantes.size() < n + 1) tabComposantes.resize(n + 1);
  if (nOptionsComposante == 0) {
    nOptionsComposante =
        pComposante != nullptr && pComposante->wOptions >= kOptionComposite ? pComposante->wOptions : kOptionCroissant;
  }
  tabComposantes[n] = {pComposante, nOptionsComposante, 0};
  nTailleCleCache = vbCleComposee() ? 0 : nTailleCleCache;
}

const CItem* CItem::vpGetComposante(int64_t n) const {
  if (n < 1 || static_cast<uint64_t>(n) > tabComposantes.size()) return nullptr;
  return tabComposantes[static_cast<size_t>(n - 1)].pRubrique;
}

uint16_t CItem::vnGetOptionsComposante(size_t n) const {
  if (tabComposantes.empty()) return wOptions;
  return tabComposantes[n < tabComposantes.size() ? n : 0].nOptions;
}

uint32_t CItem::vnTailleCleComposante0(size_t n) {
  if (n >= tabComposantes.size()) tabComposantes.resize(n + 1);
  const stCOMPOSANTE& st = tabComposantes[n];
  if (st.nTailleCle != 0 || st.pRubrique == nullptr) return st.nTailleCle;
  if (st.pRubrique == this) return vbCleComposee() ? 0 : nTailleCle();
  return const_cast<CItem*>(st.pRubrique)->nTailleCle();
}

void CItem::vSetTailleCleComposante(uint32_t nTailleComposante, size_t n) {
  if (n == 0) return;
  if (n > tabComposantes.size()) tabComposantes.resize(n);
  tabComposantes[n - 1].nTailleCle = nTailleComposante;
}

bool CItem::vbValideIndiceComposante(int64_t& nIndice, CXError* pclErreur) {
  if (nIndice == -1) return true;
  if (nIndice < 1 || nIndice > kIndiceComposanteMax) {
    nRemplitErreurKQ(pclErreur, kSource, 23, kErreurIndice, static_cast<int32_t>(nIndice), pszNom.c_str());
    return false;
  }
  const auto n = static_cast<size_t>(nIndice);
  if (n > tabComposantes.size()) tabComposantes.resize(n);
  if (n > tabNomsComposantes.size()) tabNomsComposantes.resize(n);
  --nIndice;
  return true;
}

int32_t CItem::vbSetNomsComposantes(const wchar_t* pszTexte, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 1, [&] {
    LibereNomsComposantes();
    if (pszTexte == nullptr || *pszTexte == 0) return true;
    std::vector<std::wstring> tab;
    const wchar_t* p = pszTexte;
    for (const wchar_t* q; (q = std::wcschr(p, L'+')) != nullptr; p = q + 1) tab.emplace_back(p, q);
    tab.emplace_back(p);
    tabComposantes.resize(tab.size());
    tabNomsComposantes.swap(tab);
    return true;
  });
}

int32_t CItem::vbSetNomComposante(const wchar_t* pszTexte, int64_t n, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  if (n == -1) n = 1;
  if (!vbValideIndiceComposante(n, pclErreur)) return 0;
  if (pszTexte == nullptr || *pszTexte == 0) return 1;
  return bPointEntreeKQ(pclErreur, kSource, 2, [&] {
    tabNomsComposantes[static_cast<size_t>(n)] = pszTexte;
    return true;
  });
}

void CItem::LibereNomsComposantes() {
  for (std::wstring& s : tabNomsComposantes) s.clear();
}

void CItem::SetRubriqueComposee(CItem* pComposee) {
  if (pRubriqueComposee != nullptr) {
    CItem* pAncienne = pRubriqueComposee;
    pRubriqueComposee = nullptr;
    for (const stCOMPOSANTE& st : pAncienne->tabComposantes) {
      if (st.pRubrique != nullptr) const_cast<CItem*>(st.pRubrique)->nRelease();
    }
    pAncienne->nRelease();
  }
  if (pComposee == nullptr) return;
  pComposee->nAddRef();
  for (const stCOMPOSANTE& st : pComposee->tabComposantes) {
    if (st.pRubrique != nullptr) const_cast<CItem*>(st.pRubrique)->nAddRef();
  }
  pRubriqueComposee = pComposee;
}

// --- Key kinds.

int32_t CItem::nSetGenreCle(uint16_t nBit, int32_t bDrapeau, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  wOptions = bDrapeau != 0 ? static_cast<uint16_t>((wOptions & 0x1FFF) | nBit) : static_cast<uint16_t>(wOptions & ~nBit);
  SynchroniseComposante0();
  return 1;
}

int32_t CItem::vbSetCleUnique(int32_t b, CXError* e) { return nSetGenreCle(kOptionCleUnique, b, e); }
int32_t CItem::vbSetCleAvecDoublons(int32_t b, CXError* e) { return nSetGenreCle(kOptionCleDoublons, b, e); }
int32_t CItem::vbSetCle2062(int32_t b, CXError* e) { return nSetGenreCle(kOptionCle2062, b, e); }

int32_t CItem::vbSetGenreCle(int32_t nConstante, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  static constexpr uint16_t kanBits[] = {0, kOptionCleDoublons, kOptionCle2062, kOptionCleUnique,
                                         kOptionIndex2064, kOptionIndex2065};
  if (nConstante < 2060 || nConstante > 2065) return nRemplitErreurKQ(pclErreur, kSource, 1, kErreurConstante);
  wOptions = static_cast<uint16_t>((wOptions & 0x1CFF) | kanBits[nConstante - 2060]);
  SynchroniseComposante0();
  return 1;
}

void CItem::vSetIndex2064(bool b) { wOptions = nAvecBit(wOptions, kOptionIndex2064, b); }
void CItem::vSetIndex2065(bool b) { wOptions = nAvecBit(wOptions, kOptionIndex2065, b); }

// --- Sort direction and text options.

void CItem::SynchroniseComposante0() {
  if (vbCleComposee() || tabComposantes.size() > 1) return;
  if (tabComposantes.empty()) tabComposantes.push_back({this, wOptions, 0});
  tabComposantes[0].nOptions = wOptions;
}

int32_t CItem::nSetOptionTri(uint16_t nBit, bool b, int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur) || !vbValideIndiceComposante(nIndice, pclErreur)) return 0;
  if (nIndice < 0) {
    wOptions = nAvecBit(wOptions, nBit, b);
  } else {
    uint16_t& n = tabComposantes[static_cast<size_t>(nIndice)].nOptions;
    n = nAvecBit(n, nBit, b);
  }
  SynchroniseComposante0();
  return 1;
}

int32_t CItem::vbSetSensTri(int32_t bCroissant, int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur) || !vbValideIndiceComposante(nIndice, pclErreur)) return 0;
  const uint16_t nSens = bCroissant != 0 ? kOptionCroissant : kOptionDecroissant;
  uint16_t& n = nIndice < 0 ? wOptions : tabComposantes[static_cast<size_t>(nIndice)].nOptions;
  n = static_cast<uint16_t>((n & ~(kOptionCroissant | kOptionDecroissant)) | nSens);
  SynchroniseComposante0();
  return 1;
}

int32_t CItem::vbSetOptionTri80(int32_t b, int64_t nIndice, CXError* pclErreur) {
  return nSetOptionTri(kOption80, b != 0, nIndice, pclErreur);
}
int32_t CItem::vbSetOptionTri40(int32_t b, int64_t nIndice, CXError* pclErreur) {
  return nSetOptionTri(kOption40, b != 0, nIndice, pclErreur);
}
int32_t CItem::vbSetOptionTri20(int32_t b, int64_t nIndice, CXError* pclErreur) {
  return nSetOptionTri(kOption20, b != 0, nIndice, pclErreur);
}

int32_t CItem::vbSetSensTriConstante(int32_t nConstante, int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur) || !vbValideIndiceComposante(nIndice, pclErreur)) return 0;
  if (nConstante < 1010 || nConstante > 1012) return nRemplitErreurKQ(pclErreur, kSource, 1, kErreurConstante);
  const uint16_t nSens = nConstante == 1010 ? kOptionCroissant : nConstante == 1011 ? kOptionDecroissant : 0;
  uint16_t& n = nIndice < 0 ? wOptions : tabComposantes[static_cast<size_t>(nIndice)].nOptions;
  n = static_cast<uint16_t>((n & ~(kOptionCroissant | kOptionDecroissant)) | nSens);
  SynchroniseComposante0();
  return 1;
}

bool CItem::bOptionIndice(uint16_t nBit, int64_t nIndice, CXError* pclErreur) const {
  if (nIndice == -1) return (wOptions & nBit) != 0;
  const uint64_t nBorne = vbCleComposee() ? tabComposantes.size() : nDimension;
  if (nIndice < 1 || static_cast<uint64_t>(nIndice) > nBorne) {
    nRemplitErreurKQ(pclErreur, kSource, vbCleComposee() ? 25 : 19, kErreurIndice, static_cast<int32_t>(nIndice),
                     pszNom.c_str());
    return false;
  }
  if (tabComposantes.empty()) return (wOptions & nBit) != 0;
  const auto n = static_cast<size_t>(nIndice - 1);
  return (tabComposantes[n < tabComposantes.size() ? n : 0].nOptions & nBit) != 0;
}

bool CItem::vbOptionCroissant(int64_t n, CXError* e) const { return bOptionIndice(kOptionCroissant, n, e); }
bool CItem::vbOptionDecroissant(int64_t n, CXError* e) const { return bOptionIndice(kOptionDecroissant, n, e); }
bool CItem::vbOption80(int64_t n, CXError* e) const { return bOptionIndice(kOption80, n, e); }
bool CItem::vbOption40(int64_t n, CXError* e) const { return bOptionIndice(kOption40, n, e); }
bool CItem::vbOption20(int64_t n, CXError* e) const { return bOptionIndice(kOption20, n, e); }

int32_t CItem::vbSetModeTexte(int32_t nConstante, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  if (nConstante != 2070 && nConstante != 2071) return nRemplitErreurKQ(pclErreur, kSource, 1, kErreurConstante);
  wOptions2 &= static_cast<uint16_t>(~0x4000);
  if (nConstante == 2071 && (nStockage == 1 || nStockage == 12)) wOptions2 |= 0x4000;
  return 1;
}

// --- Compare modes.

void CItem::vSetCollation(const wchar_t* pszCollation) {
  pszNomCollation = pszCollation != nullptr ? pszCollation : L"";
  LibereCollateur();
  AppliqueCollation();
}

void CItem::AppliqueCollation() {
  if (vbCleComposee()) {
    for (stCOMPOSANTE& st : tabComposantes) {
      if (st.pRubrique == nullptr || (st.pRubrique->nStockage != 20 && st.pRubrique->nStockage != 21)) continue;
      st.nOptions = static_cast<uint16_t>((st.nOptions & ~3) | nModeCollation(st.pRubrique->pszNomCollation));
    }
    return;
  }
  if (nStockage != 20 && nStockage != 21) return;
  wOptions = static_cast<uint16_t>((wOptions & ~3) | nModeCollation(pszNomCollation));
  if (tabComposantes.empty()) tabComposantes.push_back({this, wOptions, 0});
  tabComposantes[0].nOptions = wOptions;
}

bool CItem::vbComparaisonLinguistique() const { return bTexteCollationne(nStockage, wOptions); }

bool CItem::bCompositeAvecTexteUnicode() const {
  if (!vbCleComposee()) return false;
  for (const stCOMPOSANTE& st : tabComposantes) {
    if (st.pRubrique != nullptr && (st.pRubrique->nStockage == 20 || st.pRubrique->nStockage == 21)) return true;
  }
  return false;
}

bool CItem::bCompositeAvecMemo() const {
  if (!vbCleComposee()) return false;
  for (const stCOMPOSANTE& st : tabComposantes) {
    const CItem* p = st.pRubrique;
    if (p != nullptr && p != this && bStockageMemo(p->nStockage) && (!p->vbEstCle() || p->nTailleCleCache == 0)) {
      return true;
    }
  }
  return false;
}

bool CItem::bComposanteNormalisee(size_t i) const {
  const stCOMPOSANTE& st = tabComposantes[i];
  return st.pRubrique != nullptr && bTexteCollationne(st.pRubrique->nStockage, st.nOptions) &&
         st.pRubrique->pGetCollateur() != nullptr;
}

bool CItem::bCompositeAvecTexteNormalise() const {
  if (!vbCleComposee()) return bTexteNormalise();
  for (size_t i = 0; i < tabComposantes.size(); ++i) {
    if (tabComposantes[i].pRubrique != this && bComposanteNormalisee(i)) return true;
  }
  return false;
}

// --- Sizes.

uint32_t CItem::nTailleCle() {
  if (nTailleCleCache != 0) return nTailleCleCache;
  const size_t c = tabComposantes.size();
  nTailleMasqueNull = vbSupporteNull() && c > 0 ? static_cast<uint32_t>((c + 7) / 8) : 0;
  uint64_t n = 0;
  if (vbCleComposee()) {
    for (const stCOMPOSANTE& st : tabComposantes) {
      if (st.pRubrique == nullptr || st.pRubrique == this) continue;
      n += st.nTailleCle != 0 ? st.nTailleCle : const_cast<CItem*>(st.pRubrique)->nTailleCle();
    }
  } else if (nStockage == 17) {
    n = nTaille >= 2 ? 2ull * nTaille - 4 : 0;
  } else {
    n = nTaille;
  }
  nTailleCleCache = n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
  return nTailleCleCache;
}

uint32_t CItem::vnTailleMasqueNullCle() {
  if (nTailleMasqueNull != 0 || !vbSupporteNull()) return nTailleMasqueNull;
  nTailleCleCache = nType == 41 ? nTailleCleCache : 0;
  if (nTailleCleCache != 0) {
    nTailleMasqueNull = static_cast<uint32_t>((tabComposantes.size() + 7) / 8);
  } else {
    nTailleCle();
  }
  return nTailleMasqueNull;
}

uint32_t CItem::nTailleMasqueNullCle() const {
  if (!vbSupporteNull()) return 0;
  const size_t n = vbCleComposee() ? tabComposantes.size() : 1;
  return static_cast<uint32_t>((n + 7) / 8);
}

void CItem::vSetTailleCle(uint32_t n) {
  nTailleCleCache = n;
  const size_t c = tabComposantes.size();
  nTailleMasqueNull = vbSupporteNull() && c > 0 ? static_cast<uint32_t>((c + 7) / 8) : 0;
}

bool CItem::CalculeTailleComposee() {
  if (!vbCleComposee()) return false;
  nTailleMasqueNull = 0;
  nTailleCleCache = 0;
  uint64_t nSomme = 0;
  uint64_t nCle = 0;
  for (const stCOMPOSANTE& st : tabComposantes) {
    const CItem* p = st.pRubrique;
    if (p == nullptr || p == this) continue;
    const uint32_t nTerminateur = p->nStockage == 1 ? 1 : p->nStockage == 20 ? 2 : 0;
    nSomme += p->nTaille >= nTerminateur ? p->nTaille - nTerminateur : 0;
    nCle += st.nTailleCle != 0 ? st.nTailleCle : const_cast<CItem*>(p)->nTailleCle();
  }
  nTaille = nSomme > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(nSomme);
  vSetTailleCle(nCle > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(nCle));
  return true;
}

uint32_t CItem::nTailleComposante(size_t i) const {
  const stCOMPOSANTE& st = tabComposantes[i];
  if (st.nTailleCle != 0) return st.nTailleCle;
  if (st.pRubrique == nullptr || st.pRubrique == this) return st.pRubrique == this ? nTaille : 0;
  return st.pRubrique->nTailleCleCache != 0 ? st.pRubrique->nTailleCleCache : st.pRubrique->nTaille;
}
