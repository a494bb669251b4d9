#include "engine/base/system/kq_util.h"

#include <memory>

#include "base/string/xystring.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/value_for_item.h"

namespace {

constexpr uint32_t kSource = 62;

// Runs fOperation on the engine manager's side; an error goes to pclErreur
// (when given) and the answer is the zero of its type.
template <class F>
auto tAvecManager(CXError* pclErreur, uint32_t nPoint, F&& fOperation) noexcept -> decltype(fOperation()) {
  decltype(fOperation()) tResultat{};
  bPointEntreeKQ(pclErreur, kSource, nPoint, [&] {
    tResultat = fOperation();
    return true;
  });
  return tResultat;
}

CKQManager& clManager() {
  CKQManager* pcl = pclGetKQManager();
  if (pcl == nullptr) vLeveErreurKQ(kSource, 1, 72326);
  return *pcl;
}

template <class T>
T* pCreeInitialise() {
  auto p = std::make_unique<T>();
  p->Initialise();
  return p.release();
}

}  // namespace

uint32_t CKQUtil::nTailleRubriqueType(int32_t nType, uint32_t nTailleDeclaree, int32_t, const void*) {
  return nTailleStockageRubrique(nType, nTailleDeclaree & 0xFFFF);
}

void CKQUtil::vConvertitPourRubrique(CAny& clValeur, const CAny& clSource, int32_t nType, uint32_t nTaille,
                                     int32_t nOption) {
  ConvertitValeurPourRubrique(clValeur, clSource, nType, nTaille, -1, -1, nOption);
}

void CKQUtil::vCopieTableauObjets(CTableauObjets& tabCible, const CTableauObjets& tabSource,
                                  CMapObjetsCopies& mapObjets, void* pCle, uint32_t nDrapeaux, bool bCompte) {
  CopieTableauObjets(tabCible, tabSource, mapObjets, pCle, nDrapeaux, bCompte);
}

uint32_t CKQUtil::nEnregistreObjetAvecId(void* pObjet, int32_t nType) {
  CKQManager* pcl = pclGetKQManager();
  return pcl != nullptr ? pcl->nEnregistreObjetAvecId(pObjet, nType) : 0;
}

void* CKQUtil::pGetObjetServeurVM(CXError* pclErreur) {
  return tAvecManager(pclErreur, 2, [] { return clManager().pGetObjetManagerVMServeur(); });
}

int64_t CKQUtil::nAppelServeurVM(CXError* pclErreur) {
  return tAvecManager(pclErreur, 3, [] { return clManager().pGetManagerVMServeur()->vnAppelle(nullptr, nullptr); });
}

int64_t CKQUtil::nEtatServeurVM() {
  return tAvecManager(nullptr, 4, [] { return clManager().pGetManagerVMServeur()->vnEtat(); });
}

IGestionnaireUnicode* CKQUtil::pGetGestionnaireUnicode() {
  return tAvecManager(nullptr, 5, [] { return clManager().vpGetUnicodeManager(); });
}

CKQManager* CKQUtil::pGetManager() { return pclGetKQManager(); }

CItem* CKQUtil::pCreeRubrique() { return pCreeInitialise<CItem>(); }

CTableDesc* CKQUtil::pCreeTableDesc() { return pCreeInitialise<CTableDesc>(); }

CIndexSemanticDesc* CKQUtil::pCreeIndexSemanticDesc() { return pCreeInitialise<CIndexSemanticDesc>(); }

void CKQUtil::LibereIdentifiant(uint32_t nId) {
  if (nId == 0) return;
  if (CKQManager* pcl = pclGetKQManager(); pcl != nullptr) pcl->RetireObjetAvecId(nId);
}

void CKQUtil::LibereChaine(CXYString<wchar_t>* psChaine) {
  if (psChaine != nullptr) psChaine->Vide();
}
