// The items of a data access: the field value objects built from the table
// description, found by name, number or kind, the browsing key, and values
// moved through them.
#include <cwchar>

#include "base/value/any.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_data.h"

namespace {

constexpr uint32_t kSource = 27;
constexpr uint32_t kErreurSansDernier = 71020;
constexpr uint32_t kErreurPasUneCle = 71027;
constexpr uint32_t kErreurRubriqueInconnue = 71036;
constexpr uint32_t kErreurIndiceRubrique = 71037;
constexpr uint32_t kErreurDescriptionDifferente = 72131;

bool bTypeMemo(int32_t nStockage) { return CItem::bStockageMemo(nStockage); }

// Items that do not take part in a record's text: hidden ones.
bool bCachee(const CItem& r) { return (r.dwProprietes & CItem::kProprieteInterne) != 0; }

const wchar_t* pszOuTab(const wchar_t* psz) { return psz != nullptr && *psz != 0 ? psz : L"\t"; }

}  // namespace

int32_t CDataAccess::nAjouteItemData(CItemData* pclItem) {
  const CItem& r = *pclItem->pGetItem();
  pclItem->Attache();
  m_tabItems.push_back(pclItem);
  if (bTypeMemo(r.nStockage)) {
    pclItem->Attache();
    pclItem->vSetIndiceMemo(static_cast<uint32_t>(m_tabMemos.size()));
    m_tabMemos.push_back(pclItem);
  }
  if (r.wOptions >= CItem::kOptionComposite) {
    pclItem->Attache();
    m_tabCles.push_back(pclItem);
  }
  if ((r.wOptions & CItem::kOptionIndex2064) != 0) {
    pclItem->Attache();
    m_tabSpatiaux.push_back(pclItem);
  }
  std::wstring sNom = r.pszNomNormalise.empty() ? sNormaliseNom(r.pszNom.c_str()) : r.pszNomNormalise;
  if (m_mapNoms.emplace(std::move(sNom), pclItem).second) pclItem->Attache();
  if ((r.nType == 24 || r.nType == 38) && m_pclIdAuto == nullptr) {
    pclItem->Attache();
    m_pclIdAuto = pclItem;
  }
  return r.nType;
}

void CDataAccess::vReconstruitItems() {
  LibereItems();
  if (m_pclTableDesc == nullptr) return;
  for (uint32_t i = 0; i < m_pclTableDesc->nGetNbRubriques(); ++i) {
    CItem* p = m_pclTableDesc->pGetRubrique(i);
    if (p == nullptr) continue;
    CItemData* pclItem = bTypeMemo(p->nStockage) ? new CItemDataMemo(this, p) : new CItemData(this, p);
    nAjouteItemData(pclItem);
  }
}

void CDataAccess::vSetTableDesc(CTableDesc* pclDesc, bool bStrict) {
  if (pclDesc == m_pclTableDesc) return;
  bool bEgales = m_pclTableDesc != nullptr && pclDesc != nullptr &&
                 m_pclTableDesc->nGetNbRubriques() == pclDesc->nGetNbRubriques() &&
                 m_pclTableDesc->nGetNbCles() == pclDesc->nGetNbCles() &&
                 m_pclTableDesc->nGetNbIndexTexte() == pclDesc->nGetNbIndexTexte();
  for (uint32_t i = 0; bEgales && i < pclDesc->nGetNbRubriques(); ++i) {
    const CItem* a = m_pclTableDesc->pGetRubrique(i);
    const CItem* b = pclDesc->pGetRubrique(i);
    bEgales = a != nullptr && b != nullptr && a->nType == b->nType && a->nTaille == b->nTaille &&
              a->nDimension == b->nDimension && a->nPosition == b->nPosition && a->wOptions == b->wOptions &&
              a->pszNomNormalise == b->pszNomNormalise;
  }
  if (m_pclTableDesc != nullptr && !bEgales && bStrict) {
    _CXErrorModule7 e(kErreurDescriptionDifferente, pszGetNom());
    AjouteLigneErreurInterne(e, kSource, 51);
    e.AjouteInfo(6, pszGetNom());
    throw e;
  }
  if (pclDesc != nullptr) pclDesc->nAddRef();
  CTableDesc* pclAncienne = m_pclTableDesc;
  m_pclTableDesc = pclDesc;
  if (bEgales) {
    for (CItemData* p : m_tabItems) {
      if (CItem* pNouveau = pclDesc->pChercheRubriqueNomNormalise(p->pGetItem()->pszNomNormalise.c_str())) {
        p->SetDescription(pNouveau);
      }
    }
  } else {
    vReconstruitItems();
  }
  if (pclAncienne != nullptr) pclAncienne->nRelease();
}

CItem* CDataAccess::pGetItemParIndice(uint32_t n) const {
  const CItemData* p = pGetItemDataParIndice(n);
  return p != nullptr ? p->pGetItem() : nullptr;
}

CItem* CDataAccess::pGetItemParNom(const wchar_t* pszNom) {
  const CItemData* p = pGetItemDataParNom(pszNom);
  return p != nullptr ? p->pGetItem() : nullptr;
}

CItem* CDataAccess::pGetItemCle2(uint32_t n) const {
  const CItemData* p = pGetItemDataCle(n);
  return p != nullptr ? p->pGetItem() : nullptr;
}

CItem* CDataAccess::pGetItemSpatial(uint32_t n) const {
  const CItemData* p = pGetItemDataSpatial(n);
  return p != nullptr ? p->pGetItem() : nullptr;
}

CItemData* CDataAccess::pGetItemDataParIndiceVerifie(int64_t n) const {
  if (n < 0 || static_cast<uint64_t>(n) >= m_tabItems.size()) {
    vLeveErreurKQ(kSource, 19, kErreurIndiceRubrique, static_cast<int>(n + 1), pszGetNom());
  }
  return m_tabItems[static_cast<size_t>(n)];
}

CItemData* CDataAccess::pGetItemDataParNomNormalise(const std::wstring& sNom) {
  if (m_pclDernierTrouve != nullptr && m_pclDernierTrouve->pGetItem() != nullptr &&
      m_pclDernierTrouve->pGetItem()->pszNomNormalise == sNom) {
    return m_pclDernierTrouve;
  }
  const auto it = m_mapNoms.find(sNom);
  return it != m_mapNoms.end() ? it->second : nullptr;
}

CItemData* CDataAccess::pGetItemDataParNom(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  if (std::wstring_view(pszNom) == kNomParcoursSequentiel) return nullptr;
  return pGetItemDataParNomNormalise(sNormaliseNom(pszNom));
}

CItemData* CDataAccess::pGetItemDataParItem(const CItem* pclItem) const {
  for (CItemData* p : m_tabItems) {
    if (p->pGetItem() == pclItem) return p;
  }
  return nullptr;
}

CItemData* CDataAccess::pGetItemData(const wchar_t* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) {
    if (m_pclDernierTrouve == nullptr) vLeveErreurKQ(kSource, 6, kErreurSansDernier, pszGetNom());
    return m_pclDernierTrouve;
  }
  if (CItemData* p = pGetItemDataParNom(pszTexte)) return m_pclDernierTrouve = p;
  // A number names the item at that place (C %d rules: the leading part).
  wchar_t* pFin = nullptr;
  const long n = std::wcstol(pszTexte, &pFin, 10);
  if (pFin != pszTexte && n >= 1 && static_cast<unsigned long>(n) <= m_tabItems.size()) {
    return m_pclDernierTrouve = m_tabItems[static_cast<size_t>(n - 1)];
  }
  vLeveErreurKQ(kSource, 1, kErreurRubriqueInconnue, pszTexte, pszGetNom());
}

CItemData* CDataAccess::pGetItemDataVisible(const wchar_t* pszNom) {
  CItemData* p = pGetItemDataParNom(pszNom);
  if (p == nullptr || bCachee(*p->pGetItem()) || p->pGetItem()->bSansPlace()) {
    vLeveErreurKQ(kSource, 2, kErreurRubriqueInconnue, pszNom != nullptr ? pszNom : L"", pszGetNom());
  }
  return p;
}

CItemData* CDataAccess::pGetItemDataQualifie(const wchar_t* pszTable, const wchar_t* pszItem) {
  if (pszTable != nullptr && *pszTable != 0 && sNormaliseNom(pszTable) != pszGetAliasNormalise()) return nullptr;
  return pGetItemDataParNom(pszItem);
}

CItemData* CDataAccess::pGetItemDataCleDefaut() const {
  if (m_tabItems.empty()) return nullptr;
  for (CItemData* p : m_tabItems) {
    if (p->pGetItem()->wOptions >= CItem::kOptionComposite) return p;
  }
  for (CItemData* p : m_tabItems) {
    if (!bTypeMemo(p->pGetItem()->nStockage)) return p;
  }
  return m_tabItems[0];
}

const wchar_t* CDataAccess::pszGetNomCleDefaut() const {
  const CItemData* p = pGetItemDataCleDefaut();
  return p != nullptr ? p->vpszGetNom() : L"";
}

CItemData* CDataAccess::pGetItemDataIdentifiant() const {
  if (m_tabItems.empty()) return nullptr;
  for (CItemData* p : m_tabItems) {
    if (p->pGetItem()->nType == 24 || p->pGetItem()->nType == 38) return p;
  }
  for (CItemData* p : m_tabItems) {
    const uint16_t w = p->pGetItem()->wOptions;
    if (w >= CItem::kOptionComposite && (w & CItem::kOptionComposite) == 0) return p;
  }
  for (CItemData* p : m_tabItems) {
    const CItem& r = *p->pGetItem();
    if (!(bTypeMemo(r.nStockage) && r.vbCleComposee())) return p;
  }
  return m_tabItems[0];
}

void CDataAccess::vSetCleParcours(const wchar_t* pszNom, int32_t nSens) {
  if (pszNom != nullptr && *pszNom != 0 &&
      (pGetItemDataParNom(pszNom) != nullptr ||
       (m_pclTableDesc != nullptr && (m_pclTableDesc->pChercheIndexTexte(pszNom) != nullptr ||
                                      m_pclTableDesc->pChercheIndexSemantique(pszNom) != nullptr)))) {
    if (m_sCleParcours != pszNom) m_sCleParcours = pszNom;
    m_nSensCle = nSens;
    return;
  }
  m_sCleParcours = pszGetNomCleDefaut();
  m_nSensCle = kSensCroissant;
}

const wchar_t* CDataAccess::pszGetCleParcours() const {
  return !m_sCleParcours.empty() ? m_sCleParcours.c_str() : pszGetNomCleDefaut();
}

void CDataAccess::vSetParcoursSequentiel() {
  m_sCleParcours = kNomParcoursSequentiel;
  m_nSensCle = kSensCroissant;
}

CItemData* CDataAccess::pGetItemDataCleCourante() {
  nVerrouille();
  CItemData* p = m_pclCleCourante;
  nDeverrouille();
  return p;
}

CItemData* CDataAccess::pVerifieCleRecherche(const wchar_t* pszNom) {
  CItemData* p = pGetItemData(pszNom);
  m_pclDernierTrouve = p;
  if (p->pGetItem()->wOptions < CItem::kOptionComposite) {
    vLeveErreurKQ(kSource, 5, kErreurPasUneCle, p->vpszGetNom(), pszGetNom());
  }
  return p;
}

void CDataAccess::nEcritValeurItem(CItemData& clItem, const CAny& clValeur, CRecord* pclEnregistrement,
                                   int64_t nIndice) {
  clItem.EcritValeur(clValeur, pclEnregistrement, nIndice, 0);
}

void CDataAccess::nValeurItemAny(CItemData& clItem, CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice) {
  clItem.vLitValeur(clValeur, pclEnregistrement, nIndice, 0);
}

void CDataAccess::vSetValeurItemTexte(int64_t nIndice, const wchar_t* pszTexte, const wchar_t* pszSeparateur) {
  CItemData* p = pGetItemDataParIndiceVerifie(nIndice - 1);
  CAny clTexte;
  clTexte.ChangeType(16);
  clTexte.Noyau().vSetChaineW(pszTexte != nullptr ? pszTexte : L"");
  p->EcritValeurTexte(clTexte, -1, pszOuTab(pszSeparateur));
}

void CDataAccess::nGetValeurItemTexte(CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur) {
  CItemData* p = pGetItemDataParIndiceVerifie(nIndice - 1);
  p->LitValeurTexte(clValeur, -1, pszOuTab(pszSeparateur));
}

void CDataAccess::nEnregistrementVersChaine(CAny& clResultat, const wchar_t* pszSeparateurItems,
                                            const wchar_t* pszSeparateurElements, uint32_t dwOptions) {
  const CRecord* pclCourant = vpGetEnregistrement();
  if ((pclCourant == nullptr || pclCourant->vllGetNumeroEnregistrement() == -1) && bLectureDifferee() &&
      bLectureDifferee2()) {
    vLit(0, 0);
  }
  const wchar_t* pszItems = pszOuTab(pszSeparateurItems);
  const wchar_t* pszElements = pszOuTab(pszSeparateurElements);
  std::wstring sTexte;
  bool bPremier = true;
  for (CItemData* p : m_tabItems) {
    const CItem& r = *p->pGetItem();
    if (r.vbCleComposee()) break;
    if (bCachee(r)) continue;
    if (!bPremier) sTexte += pszItems;
    bPremier = false;
    if (r.nStockage == 28) {
      sTexte += L"*****";
      continue;
    }
    if (r.nStockage == 13) continue;
    for (uint32_t i = 0; i < r.nDimension; ++i) {
      if (i > 0) sTexte += pszElements;
      CAny clElement;
      p->vLitValeur(clElement, nullptr, r.nDimension > 1 ? static_cast<int64_t>(i) : -1, 0);
      clElement.SetNull(false);
      const wchar_t* psz = nullptr;
      if (clElement.nGetChaineWConvertie(&psz, nullptr) <= 99 && psz != nullptr) sTexte += psz;
    }
  }
  clResultat.ChangeType((dwOptions & 1) != 0 ? 16 : 19);
  if ((dwOptions & 1) != 0) {
    clResultat.Noyau().vSetChaineW(sTexte.c_str());
  } else {
    CAny clLarge;
    clLarge.ChangeType(16);
    clLarge.Noyau().vSetChaineW(sTexte.c_str());
    clLarge.nConvertit(19, nullptr, 0);
    clResultat = clLarge;
  }
}

void CDataAccess::nCopieValeursEnregistrement(const CRecord& clDe, CRecord& clVers) {
  for (CItemData* p : m_tabItems) p->CopieValeurEnregistrement(clDe, clVers);
}
