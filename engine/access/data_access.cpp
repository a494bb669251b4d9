#include "engine/access/data_access.h"

#include "base/string/text_helpers.h"
#include "engine/access/data_access_parameters.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_data.h"
#include "engine/records/memo_value.h"

namespace {

constexpr uint32_t kSource = 27;
constexpr uint32_t kErreurRubriqueInconnue = 71036;
constexpr uint32_t kErreurNonDisponible = 73269;
constexpr uint32_t kOptionEtat40000 = 0x04;

}  // namespace

std::wstring sNormaliseNom(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return {};
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, nullptr, 0, pszNom, -1);
  if (n <= 0) return pszNom;
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  const int32_t nEcrit = nConvertitChaineLocaleW(kMapSansCasseNiAccent, s.data(), n + 1, pszNom, -1);
  s.resize(nEcrit > 0 && nEcrit <= n + 1 ? wcsnlen(s.c_str(), static_cast<size_t>(nEcrit)) : 0);
  return s;
}

CDataAccess::CDataAccess() : m_nVie(1) { m_dwEtat = kEtatAcces1000 | kEtatAcces0010 | kEtatAccesHorsFichier; }

CDataAccess::CDataAccess(const wchar_t* pszNom, CDataAccessParameters* pclParametres, CContext* pclContexte,
                         uint32_t dwOptions) {
  Initialise(pszNom, pclParametres, pclContexte, dwOptions);
}

void CDataAccess::Initialise(const wchar_t* pszNom, CDataAccessParameters* pclParametres, CContext* pclContexte,
                             uint32_t dwOptions) {
  m_pclContexte = pclContexte;
  uint32_t dwEtat = kEtatAcces1000 | kEtatAcces0010;
  if ((dwOptions & kOptionEtat40000) != 0) dwEtat |= kEtatAcces40000;
  m_dwEtat = dwEtat;
  vSetTrouve(false);
  vSetEnDehors(true);
  m_sNom = pszNom != nullptr ? pszNom : L"";
  m_sNomNormalise = sNormaliseNom(m_sNom.c_str());
  if (m_sAlias.empty()) vSetAlias(m_sNom.c_str());
  // The parameters are taken last: a failure above leaves nothing held.
  m_pclParametres = pclParametres;
  if (m_pclParametres != nullptr) m_pclParametres->nAddRef();
}

CDataAccess::~CDataAccess() {
  vLibereRessources();
  if (m_pclParametres != nullptr) m_pclParametres->vnRelease();
  if (m_pclTableDesc != nullptr) m_pclTableDesc->nRelease();
}

int32_t CDataAccess::nRelease() {
  const int32_t n = m_nUtilisation.fetch_sub(1) - 1;
  if (n != 0) return n;
  // The last user let go: the manager closes the access by its kind and
  // drops its life reference. An access no manager took is its users'
  // alone: it drops its own life reference, or dies when it has none.
  if (m_pclRemise != nullptr) {
    m_pclRemise->vLibereDataAccess(this);
  } else if (m_nVie.load() > 0) {
    nReleaseVie();
  } else {
    delete this;
  }
  return 0;
}

int32_t CDataAccess::nReleaseVie() {
  const int32_t n = m_nVie.fetch_sub(1) - 1;
  if (n == 0) delete this;
  return n;
}

void CDataAccess::nVerrouille() {
  if ((dwGetEtatAcces() & kEtatAccesThreadSafe) == 0) return;
  m_mutex.lock();
  // The thread holds the mutex once, whatever the nesting: a nested lock
  // gives back what it just took.
  if (m_nProfondeurVerrou > 0) m_mutex.unlock();
  ++m_nProfondeurVerrou;
}

void CDataAccess::nDeverrouille() {
  if ((dwGetEtatAcces() & kEtatAccesThreadSafe) == 0) return;
  if (--m_nProfondeurVerrou == 0) m_mutex.unlock();
}

void CDataAccess::vSetAlias(const wchar_t* pszAlias) {
  m_sAlias = pszAlias != nullptr ? pszAlias : L"";
  m_sAliasNormalise = sNormaliseNom(m_sAlias.c_str());
}

void CDataAccess::SetNomCourt(const wchar_t* psz) {
  m_szNomCourt[0] = m_szNomCourt[1] = m_szNomCourt[2] = 0;
  if (psz == nullptr) return;
  for (int i = 0; i < 2 && psz[i] != 0; ++i) m_szNomCourt[i] = psz[i];
}

void CDataAccess::vLibereRessources() {
  if ((dwGetEtatAcces() & kEtatAccesFermeture) != 0) return;
  ChangeEtat(kEtatAccesFermeture, true);
  ChangeEtat(kEtatAccesFiltreActif, false);
  m_sCleParcours.clear();
  m_nSensCle = kSensCroissant;
  LibereItems();
}

void CDataAccess::LibereItems() {
  m_pclDernierTrouve = m_pclCleCourante = m_pclDernierUtilise = nullptr;
  auto Relache = [](CItemData* p) {
    if (p != nullptr) p->nDetache();
  };
  Relache(m_pclIdAuto);
  m_pclIdAuto = nullptr;
  for (auto& [s, p] : m_mapNoms) Relache(p);
  m_mapNoms.clear();
  for (auto* pTab : {&m_tabMemos, &m_tabCles, &m_tabSpatiaux, &m_tabItems}) {
    for (CItemData* p : *pTab) Relache(p);
    pTab->clear();
  }
}

void CDataAccess::vLit(int32_t, uint32_t) {}

bool CDataAccess::nOptionDescription51() const {
  if (m_pclTableDesc == nullptr) return false;
  for (uint32_t i = 0; i < m_pclTableDesc->nGetNbRubriques(); ++i) {
    const CItem* p = m_pclTableDesc->pGetRubrique(i);
    if (p != nullptr && p->vbSupporteNull()) return true;
  }
  return false;
}

CMemo* CDataAccess::vpCreeValeurMemo(const CItem& clRubrique) {
  if (clRubrique.nStockage == 13) return new CMemoKQBinary;
  if (CItem::bStockageMemo(clRubrique.nStockage)) return new CMemoKQTexteOuSpatial(12);
  return nullptr;
}

IZVInterface* CDataAccess::vpGetRubrique(const wchar_t* pszRubrique) {
  vLeveErreurKQ(kSource, 1, kErreurRubriqueInconnue, pszRubrique != nullptr ? pszRubrique : L"", pszGetNom());
}

void CDataAccess::vLitRubriqueConflit(CAny&, const wchar_t* pszRubrique, int32_t, int32_t) {
  vLeveErreurKQ(kSource, 4, kErreurRubriqueInconnue, pszRubrique != nullptr ? pszRubrique : L"", pszGetNom());
}

void CDataAccess::vSetPropriete(const wchar_t*, int32_t, int32_t, const CAny&) {
  vLeveErreurKQ(kSource, 5, kErreurNonDisponible);
}

void CDataAccess::vGetPropriete(const wchar_t*, int32_t, int32_t, CAny&) {
  vLeveErreurKQ(kSource, 6, kErreurNonDisponible);
}
