// The analyses of a context and their views and groups.
#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurFichierDifferent = 72145;
constexpr uint32_t kErreurLienDifferent = 72146;
constexpr uint32_t kErreurEnumerationDifferente = 72147;

}  // namespace

void CTableManager::nAjouteAnalyse(CAnalysis* pclAnalyse, bool bRemplace) {
  CVerrouGestionnaire verrou(*this);
  pclAnalyse->nAddRef();
  if (bRemplace || m_tabAnalyse.empty()) {
    try {
      vFermeTout();
    } catch (...) {
      pclAnalyse->nRelease();
      throw;
    }
  }
  m_tabAnalyse.push_back(pclAnalyse);
  if (m_tabAnalyse.size() == 1) {
    m_tabREP[0] = pclAnalyse->GetREP();
  } else {
    m_tabREP.push_back(pclAnalyse->GetREP());
  }
  if (!bRemplace && m_tabAnalyse.size() > 1) {
    try {
      vVerifieAnalyses();
    } catch (...) {
      // A contradicting analysis does not stay loaded: it goes with its
      // location map before the error is reported.
      m_tabAnalyse.pop_back();
      m_tabREP.pop_back();
      pclAnalyse->nRelease();
      throw;
    }
  }
}

void CTableManager::nAjouteAnalyse(const wchar_t* pszChemin, const wchar_t* pszMotDePasse, bool bRemplace) {
  CAnalysis* pcl = pChargeAnalyse(pszChemin, pszMotDePasse);
  try {
    nAjouteAnalyse(pcl, bRemplace);
  } catch (...) {
    pcl->nRelease();
    throw;
  }
  pcl->nRelease();
}

void CTableManager::vVerifieAnalyses() {
  if (m_tabAnalyse.size() < 2) return;
  const CAnalysis& clDerniere = *m_tabAnalyse.back();
  for (size_t n = 0; n + 1 < m_tabAnalyse.size(); ++n) {
    const CAnalysis& clAutre = *m_tabAnalyse[n];
    if (const std::wstring s = clDerniere.sFichierDifferent(clAutre); !s.empty()) {
      vLeveErreurKQ(kSource, 45, kErreurFichierDifferent, s.c_str(), clDerniere.pszGetNom(), clAutre.pszGetNom());
    }
  }
  for (size_t n = 0; n + 1 < m_tabAnalyse.size(); ++n) {
    if (!clDerniere.sLienDifferent(*m_tabAnalyse[n]).empty()) vLeveErreurKQ(kSource, 46, kErreurLienDifferent);
  }
  for (size_t n = 0; n + 1 < m_tabAnalyse.size(); ++n) {
    if (!clDerniere.sEnumerationDifferente(*m_tabAnalyse[n]).empty()) {
      vLeveErreurKQ(kSource, 47, kErreurEnumerationDifferente);
    }
  }
}

bool CTableManager::bChercheGroupe(const wchar_t* pszNom, std::vector<std::wstring>* pMembres) {
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (const auto* p = pcl->pChercheGroupe(pszNom); p != nullptr) {
      if (pMembres != nullptr) *pMembres = *p;
      return true;
    }
  }
  return false;
}

bool CTableManager::vbChercheVue(const wchar_t* pszVue, std::wstring* psTexte) {
  for (const CAnalysis* pcl : m_tabAnalyse) {
    const stVUEANALYSE* pst = pcl->pChercheVue(pszVue);
    if (pst == nullptr || pst->bMarquee) continue;
    CNAKQConnectionDescription* pclConnexion = pDescriptionConnexionVue(*pst);
    const int32_t nFournisseur = pclConnexion != nullptr ? pclConnexion->nGetFournisseur() : kFournisseurLocal;
    if (pclConnexion != nullptr) pclConnexion->nRelease();
    if (nFournisseur != kFournisseurLocal) continue;
    if (psTexte != nullptr) *psTexte = pst->sTexte2;
    return true;
  }
  return false;
}

bool CTableManager::bEstVue(const wchar_t* pszNom) {
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (const stVUEANALYSE* pst = pcl->pChercheVue(pszNom); pst != nullptr) return !pst->bMarquee;
  }
  return false;
}

CNAKQConnectionDescription* CTableManager::pDescriptionConnexionVue(const stVUEANALYSE& stVue) {
  if (CNAKQConnectionDescription* pcl = pDescriptionConnexionParametres(stVue.sNom.c_str()); pcl != nullptr) {
    pcl->nAddRef();
    return pcl;
  }
  if (stVue.sConnexion.empty()) return nullptr;
  for (const CAnalysis* pclAnalyse : m_tabAnalyse) {
    CNAKQConnectionDescription* pclDeclaree = pclAnalyse->pGetConnexion(stVue.sConnexion.c_str());
    if (pclDeclaree == nullptr) continue;
    if (CNAKQConnection* pclOuverte = pChercheConnexion(stVue.sConnexion.c_str()); pclOuverte != nullptr) {
      pclOuverte->pGetDescription()->nAddRef();
      return pclOuverte->pGetDescription();
    }
    CNAKQConnectionDescription* pclCopie = pclDeclaree->pCopie();
    pclCopie->SetContexte(nGetNumeroContexte(), stVue.sConnexion.c_str());
    return pclCopie;
  }
  return nullptr;
}
