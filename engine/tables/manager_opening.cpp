// Opening data accesses: the road from a name to a ready access, over the
// shared table of its file.
#include <cwchar>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/descriptions/table_desc.h"
#include "engine/manager/shared_tables.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/open_hooks.h"
#include "engine/tables/release_at_end.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurNomVide = 72121;
constexpr uint32_t kErreurFichierInconnu = 72123;
constexpr uint32_t kOptionGarde = 0x1000000;
constexpr int32_t kGenreTableJournal = 2;
constexpr int32_t kGenreTableRefusee = 3;

bool bRequete(int32_t nGenre) { return (nGenre >= kAccesRequete && nGenre <= 12) || nGenre == 22; }
bool bSnapShotCopiable(int32_t nGenre) {
  return nGenre == kAccesSnapShot || nGenre == kAccesSnapShotFusion || nGenre == kAccesSnapShotJointure ||
         nGenre == kAccesSnapShotServeur;
}

}  // namespace

CDataAccess* CTableManager::pOuvreDataAccessGarde(const wchar_t* pszNom, int32_t nOuverture, std::wstring* psNomReel,
                                                  uint32_t nOptions, uint32_t nOptionsPlus,
                                                  const CMotDePasseMasque* pclMotDePasse) {
  if (pszNom == nullptr || *pszNom == 0) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  CDataAccess* pcl = pChercheDataAccess(pszNom);
  if (pcl == nullptr && m_fOuvreur) {
    // Names the program's side opens by itself.
    pcl = m_fOuvreur(pszNom, nOuverture);
    if (pcl == nullptr) vLeveErreurKQ(kSource, 4, kErreurFichierInconnu, pszNom);
    AjouteDataAccess(pcl);
  } else if (pcl == nullptr) {
    pcl = pGetOuOuvreDataAccess(pszNom, true, nullptr, pclMotDePasse, nOptions, nOptionsPlus | kOptionGarde);
    try {
      vEnregistreDataAccess(pcl);
    } catch (...) {
      vLibereDataAccess(pcl);
      throw;
    }
    // The registry's entry is the only holder.
    Relache(pcl);
  }
  if (psNomReel != nullptr) *psNomReel = pcl->pszGetNom();
  return pcl;
}

CDataAccess* CTableManager::pGetOuOuvreDataAccess(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique,
                                                  const CMotDePasseMasque* pclMotDePasse, uint32_t nOptions,
                                                  uint32_t nOptionsPlus) {
  if (pszNom == nullptr || *pszNom == 0) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  CDataAccess* pclExistant = pChercheDataAccess(pszNom);
  if (pclExistant == nullptr) {
    return pOuvreNouveauDataAccess(nullptr, bControle, pszNom, pszNomPhysique, pclMotDePasse, nOptions, nOptionsPlus);
  }
  const int32_t nGenre = nGetGenreAcces(pclExistant);
  // Reopening queries and copying snapshots come with their own accesses.
  if (bRequete(nGenre)) vLeveAccesNonDisponible(kSource, 30, pszNom, L"Reopening a query");
  if (bSnapShotCopiable(nGenre)) vLeveAccesNonDisponible(kSource, 31, pszNom, L"Copying a snapshot");
  return pOuvreNouveauDataAccess(pclExistant, bControle, pszNom, pszNomPhysique, pclMotDePasse, nOptions,
                                 nOptionsPlus);
}

CDataAccess* CTableManager::pOuvreNouveauDataAccess(CDataAccess* pclExistant, bool bControle, const wchar_t* pszNom,
                                                    const wchar_t* pszNomPhysique,
                                                    const CMotDePasseMasque* pclMotDePasse, uint32_t nOptions,
                                                    uint32_t nOptionsPlus) {
  CDataAccess* pcl = pOuvreTableAccess(pszNom, bControle, pszNomPhysique, pclMotDePasse, nOptions, nOptionsPlus);
  if (pclExistant != nullptr) {
    if (const stINFOACCES* pst = pInfo(pclExistant); pst != nullptr) m_infoAcces[pcl].clMotDePasse = pst->clMotDePasse;
  }
  return pcl;
}

CDataAccess* CTableManager::pOuvreTableAccess(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique,
                                              const CMotDePasseMasque* pclMotDePasse, uint32_t nOptions,
                                              uint32_t nOptionsPlus) {
  if (CNAKQConnectionDescription* pclConnexion = pGetDescriptionConnexionNom(pszNom); pclConnexion != nullptr) {
    const bool bServeur = pclConnexion->nGetFournisseur() == kFournisseurServeur;
    pclConnexion->nRelease();
    if (bServeur) vLeveAccesNonDisponible(kSource, 32, pszNom, pszNomGenreAcces(kAccesServeur));
  }
  pGetDataAccessParameters(pszNom, nullptr, true, true);
  CTablePartagee* pclTable = pOuvreTable(pszNom, bControle, pszNomPhysique, pclMotDePasse, true);
  int32_t nGenre = kAccesTable;
  if (pclTable->nGetGenre() == kGenreTableJournal) nGenre = kAccesJournal;
  if (pclTable->nGetGenre() == kRouteNative) nGenre = kAccesNatif;
  try {
    if (pclTable->nGetGenre() == kGenreTableRefusee) vLeveAccesNonDisponible(kSource, 33, pszNom, L"Opening a table of this kind by its name");
    // The access's record keeps the table hold until the access is freed.
    return pCreeDataAccess(pszNom, pclTable, pclTable->pGetDescription(), nGenre, nOptions, nOptionsPlus, nullptr);
  } catch (...) {
    vRendTable(pclTable, pszNom, true, 0);
    throw;
  }
}

CDataAccess* CTableManager::pCreeDataAccess(const wchar_t* pszNom, CTablePartagee* pclTable,
                                            CTableDesc* pclDescription, int32_t nGenre, uint32_t nOptionsA,
                                            uint32_t nOptionsB, CNAKQConnectionDescription* pclConnexion) {
  CVerrouGestionnaire verrou(*this);
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  std::wstring sCourt;
  if (pclDescription != nullptr && !pclDescription->pszGetCodeCourt().empty()) {
    const std::wstring& sCode = pclDescription->pszGetCodeCourt();
    if (sNomLogique(sNom.c_str()) == sNomLogique(sCode.c_str())) {
      // Opened by its short name: the access takes the file's name.
      sNom = pclDescription->pszGetNom();
      sCourt = sCode;
    } else if (std::wcscmp(pChercheAlias(sNom.c_str()), sNom.c_str()) == 0) {
      const auto it = m_hTableDesc.find(sNomLogique(sNom.c_str()));
      const bool bDeclare = it != m_hTableDesc.end() && it->second.nGenre == kDescriptionDeclaree;
      if (!bDeclare || !bNomConnuAnalyses(sCode.c_str())) sCourt = sCode;
    }
  }
  CParametresNom* pclParametres = pGetDataAccessParameters(sNom.c_str(), sCourt.c_str(), true, true);
  // An alias without a password of its own takes that of its file.
  CMotDePasseMasque clMotDePasse = pclParametres->GetMotDePasse();
  if (const wchar_t* pszCible = pChercheAlias(sNom.c_str());
      !pclParametres->bMotDePassePropre() && std::wcscmp(pszCible, sNom.c_str()) != 0) {
    if (const CParametresNom* pclCible = pChercheParametres(pszCible); pclCible != nullptr) {
      clMotDePasse = pclCible->GetMotDePasse();
    }
  }
  stCREATIONACCES st;
  st.pszNom = sNom.c_str();
  st.pszNomCourt = sCourt.empty() ? nullptr : sCourt.c_str();
  st.pclTable = pclTable;
  st.pclDescription = pclDescription;
  st.pclGestionnaire = this;
  st.pclContexte = m_pclContexte;
  st.nGenre = nGenre;
  st.nOptionsA = nOptionsA;
  st.nOptionsB = nOptionsB;
  st.pclConnexion = pclConnexion;
  st.pclParametres = pclParametres;
  CDataAccess* pcl = pCreeAccesGenre(st);
  stINFOACCES& stInfo = PrendEnCharge(pcl);
  stInfo.nGenre = nGenre;
  stInfo.sNomCourt = sCourt;
  stInfo.pclTable = pclTable;
  stInfo.pclDescription = pclDescription;
  if (pclDescription != nullptr) pclDescription->nAddRef();
  stInfo.clMotDePasse = clMotDePasse;
  return pcl;
}

CDataAccess* CTableManager::pCreeDataAccessSurDescription(CTableDesc* pclDescription, const wchar_t* pszNom,
                                                          bool bControle, bool bLitDescription, uint32_t nOptions) {
  if (pclDescription->pszGetNom().empty()) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  pclDescription->nAddRef();
  CTableDesc* pclDesc = pclDescription;
  CRelacheFin<CTableDesc> stRel{pclDesc};
  bool bCree = false;
  const std::wstring sNom = pclDescription->pszGetNom();
  CTablePartagee* pclTable = pGetOuCreeTable(sNom.c_str(), bControle, bCree, pclDesc, kDescriptionDeclaree, pszNom,
                                             nullptr, bLitDescription);
  try {
    return pCreeDataAccess(sNom.c_str(), pclTable, pclDesc, kAccesTable, 0, nOptions, nullptr);
  } catch (...) {
    CTablesPartagees::clGlobal().bLibere(pclTable, 0);
    throw;
  }
}

CTablePartagee* CTableManager::pOuvreTableDescription(CTableDesc*& pclDescription, const wchar_t* pszNomPhysique,
                                                      const CMotDePasseMasque* pclMotDePasse) {
  CVerrouGestionnaire verrou(*this);
  const std::wstring sNom = pclDescription->pszGetNom();
  int32_t nGenre = kDescriptionDeclaree;
  if (CTableDesc* pclConnue = pChercheTableDesc(sNom.c_str(), &nGenre); pclConnue != nullptr) {
    // The reference moves to the caller's holder.
    pclDescription->nRelease();
    pclDescription = pclConnue;
  }
  bool bCree = false;
  CTablePartagee* pclTable = pGetOuCreeTable(sNom.c_str(), true, bCree, pclDescription, nGenre, pszNomPhysique,
                                             pclMotDePasse, true);
  if (CTableDesc* pclTableDesc = pclTable->pGetDescription();
      pclTableDesc != nullptr && pclTableDesc != pclDescription) {
    pclTableDesc->nAddRef();
    pclDescription->nRelease();
    pclDescription = pclTableDesc;
  }
  return pclTable;
}

CDataAccess* CTableManager::pOuvreDataAccessDescription(CTableDesc*& pclDescription, const wchar_t* pszNomPhysique,
                                                        const CMotDePasseMasque* pclMotDePasse, int32_t nGenre,
                                                        const wchar_t* pszNomAcces) {
  if (pclDescription->pszGetNom().empty()) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  CTablePartagee* pclTable = pOuvreTableDescription(pclDescription, pszNomPhysique, pclMotDePasse);
  const std::wstring sNom =
      pszNomAcces != nullptr && *pszNomAcces != 0 ? std::wstring(pszNomAcces) : pclDescription->pszGetNom();
  try {
    return pCreeDataAccess(sNom.c_str(), pclTable, pclDescription, nGenre, 0, 0, nullptr);
  } catch (...) {
    CTablesPartagees::clGlobal().bLibere(pclTable, 0);
    throw;
  }
}

CDataAccess* CTableManager::pCopieDataAccess(CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const int32_t nGenre = nGetGenreAcces(pclAcces);
  if (bRequete(nGenre)) vLeveAccesNonDisponible(kSource, 30, pclAcces->pszGetNom(), L"Reopening a query");
  if (bSnapShotCopiable(nGenre)) vLeveAccesNonDisponible(kSource, 31, pclAcces->pszGetNom(), L"Copying a snapshot");
  return pOuvreNouveauDataAccess(pclAcces, true, pclAcces->pszGetNom(), nullptr, nullptr, 1, 0);
}
