// Access paths of a data access and the plan description that the query
// engine's execution plans show. A read follows the browsing key unless a
// filter expression is in force; filter expressions come with the query
// layer, so every read here follows the browsing key.
#include "engine/access/data_access.h"
#include "engine/descriptions/table_desc.h"

bool CDataAccess::nChoisitChemin(int32_t nDirection, uint32_t) {
  // Next and previous swap on a descending browsing key.
  if (m_nSensCle == kSensDecroissant && (nDirection == 2 || nDirection == 3)) nDirection = 5 - nDirection;
  return nDirection == 0 || nDirection == 1;
}

void CDataAccess::vDecritPlan(IEcrivainPlan& clEcrivain) {
  void* pNoeud = clEcrivain.vpAjouteNoeud(nullptr, L"plan");
  clEcrivain.vSetAttribut(pNoeud, L"type", L"table");
  clEcrivain.vSetAttribut(pNoeud, L"name", pszGetNom());
  vDecritChemin(clEcrivain, pNoeud);
}

void CDataAccess::vDecritChemin(IEcrivainPlan& clEcrivain, void* pNoeud) {
  if (bParcoursSequentiel()) {
    clEcrivain.vpAjouteNoeud(pNoeud, L"sequential-scan");
    return;
  }
  const wchar_t* pszCle = pszGetCleParcours();
  const bool bSemantique = m_pclTableDesc != nullptr && *pszCle != 0 &&
                           m_pclTableDesc->pChercheIndexSemantique(pszCle) != nullptr;
  void* pChemin = clEcrivain.vpAjouteNoeud(pNoeud, bSemantique ? L"semantic-scan" : L"index-scan");
  clEcrivain.vSetAttribut(pChemin, L"key", pszCle);
}
