// Connections of a context and the connection of each file.
#include <algorithm>
#include <cwchar>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/context/masked_text.h"
#include "engine/descriptions/table_desc.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/open_hooks.h"
#include "engine/tables/release_at_end.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurPasDeCourant = 72117;
constexpr uint32_t kErreurConnexionInconnue = 72901;
constexpr uint32_t kErreurConnexionOuverte = 72902;

bool bDonne(const wchar_t* psz) { return psz != nullptr && *psz != 0; }


}  // namespace

CNAKQConnection* CTableManager::pChercheConnexion(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  const auto it = m_hConnexion.find(sNomLogique(pszNom));
  return it != m_hConnexion.end() ? it->second : nullptr;
}

size_t CTableManager::nGetNbConnexions() {
  CVerrouGestionnaire verrou(*this);
  return m_hConnexion.size();
}

CNAKQConnection* CTableManager::pGetConnexion(CNAKQConnectionDescription* pclDescription, bool bOuvre,
                                             bool bSansReconnexion) {
  if (pclDescription == nullptr) return nullptr;
  CNAKQConnection* pcl = pChercheConnexion(pclDescription->pszGetNom());
  if (pcl == nullptr) {
    pcl = new CNAKQConnection(nGetNumeroContexte(), pclDescription, 0);
    m_hConnexion[sNomLogique(pclDescription->pszGetNom())] = pcl;
    vPropageDescriptionConnexion(pclDescription->pszGetNom(), pclDescription);
  }
  if (!bOuvre) return pcl;
  if (!bSansReconnexion && pcl->bOuvert() && !pcl->bValide()) {
    // A connection that no longer answers is closed and made again.
    const std::wstring sNom = pcl->pszGetNom();
    try {
      vFermeConnexionNom(sNom.c_str());
    } catch (...) {
    }
    pcl = pChercheConnexion(sNom.c_str());
    if (pcl == nullptr) return pGetConnexion(pclDescription, bOuvre, true);
  }
  if (!pcl->bOuvert()) pcl->vOuvre();
  return pcl;
}

void CTableManager::vFermeConnexion(CNAKQConnection* pclConnexion, bool bOublier, bool bFlag) {
  pclConnexion->nAddRef();
  struct stGARDE {
    CNAKQConnection* pcl;
    ~stGARDE() { pcl->nRelease(); }
  } stGarde{pclConnexion};
  // The accesses that use the connection go first.
  std::vector<CDataAccess*> acces;
  {
    CVerrouGestionnaire verrou(*this);
    for (const auto& [sCle, pcl] : m_hDataAccess) {
      if (std::find(acces.begin(), acces.end(), pcl) == acces.end()) acces.push_back(pcl);
    }
    for (CDataAccess* pcl : acces) {
      CTableDesc* pclDesc = pChercheTableDesc(pcl->pszGetNom());
      CNAKQConnectionDescription* pclDescAcces = pDescriptionConnexionDeTable(pcl->pszGetNom(), pclDesc);
      if (pclDesc != nullptr) pclDesc->nRelease();
      CRelacheFin<CNAKQConnectionDescription> stR{pclDescAcces};
      if (pclDescAcces == nullptr || !pclDescAcces->bMemeConnexion(*pclConnexion->pGetDescription())) continue;
      if (bOublier && !bFlag) {
        if (CParametresNom* pclParam = pChercheParametres(pcl->pszGetNom()); pclParam != nullptr) {
          pclParam->vSetConnexion(nullptr);
        }
      }
      vLibereDataAccess(pcl);
    }
  }
  nAttendTableAccess(pclConnexion->pszGetNom());
  if (pclConnexion->bOuvert()) pclConnexion->vDeconnecte();
  if (bOublier) {
    CVerrouGestionnaire verrou(*this);
    const auto it = m_hConnexion.find(sNomLogique(pclConnexion->pszGetNom()));
    if (it != m_hConnexion.end() && it->second == pclConnexion) {
      m_hConnexion.erase(it);
      pclConnexion->nRelease();
    }
  }
}

int32_t CTableManager::nFermeToutesConnexions() {
  std::unordered_map<std::wstring, CNAKQConnection*> connexions;
  {
    CVerrouGestionnaire verrou(*this);
    connexions.swap(m_hConnexion);
  }
  for (auto& [sCle, pcl] : connexions) {
    try {
      vFermeConnexion(pcl, false, false);
    } catch (...) {
      // Closing everything goes on past one connection's failure.
    }
    pcl->nRelease();
  }
  return static_cast<int32_t>(connexions.size());
}

CNAKQConnectionDescription* CTableManager::pDescriptionConnexionParametres(const wchar_t* pszNom) {
  CParametresNom* pclParametres = pChercheParametres(pszNom);
  CNAKQConnectionDescription* pcl = pclParametres != nullptr ? pclParametres->pGetConnectionDescription()
                                                             : m_pclParametresDefaut->pGetConnectionDescription();
  if (pcl == nullptr) return nullptr;
  if (CNAKQConnection* pclOuverte = pChercheConnexion(pcl->pszGetNom()); pclOuverte != nullptr) {
    return pclOuverte->pGetDescription();
  }
  return pcl;
}

CNAKQConnectionDescription* CTableManager::pDescriptionConnexionDeTable(const wchar_t* pszNom,
                                                                        const CTableDesc* pclDescription) {
  if (CNAKQConnectionDescription* pcl = pDescriptionConnexionParametres(pszNom); pcl != nullptr) {
    pcl->nAddRef();
    return pcl;
  }
  // Table descriptions carry no connection of their own yet: the local
  // route.
  (void)pclDescription;
  return nullptr;
}

CNAKQConnectionDescription* CTableManager::pDescriptionConnexionDeNom(const wchar_t* pszNom) {
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (const stVUEANALYSE* pst = pcl->pChercheVue(pszNom); pst != nullptr) return pDescriptionConnexionVue(*pst);
  }
  CTableDesc* pclDescription = nullptr;
  try {
    pclDescription = pGetTableDesc(pChercheAlias(pszNom));
  } catch (CXError&) {
    return nullptr;
  }
  CNAKQConnectionDescription* pcl = pDescriptionConnexionDeTable(pszNom, pclDescription);
  pclDescription->nRelease();
  return pcl;
}

CNAKQConnectionDescription* CTableManager::pGetDescriptionConnexionNom(const wchar_t* pszNom) {
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) {
    CVerrouGestionnaire verrou(*this);
    const stINFOACCES* pst = pInfo(pclAcces);
    return pDescriptionConnexionDeTable(pclAcces->pszGetNom(), pst != nullptr ? pst->pclDescription : nullptr);
  }
  CVerrouGestionnaire verrou(*this);
  return pDescriptionConnexionDeNom(pszNom);
}

CNAKQConnectionDescription* CTableManager::pDescriptionConnexionNommee(const wchar_t* pszNom, bool bLeve) {
  if (CNAKQConnection* pcl = pChercheConnexion(pszNom); pcl != nullptr) return pcl->pGetDescription();
  for (const CAnalysis* pclAnalyse : m_tabAnalyse) {
    if (CNAKQConnectionDescription* pcl = pclAnalyse->pGetConnexion(pszNom); pcl != nullptr) {
      pcl->SetContexte(nGetNumeroContexte(), pszNom);
      return pcl;
    }
  }
  if (bLeve) vLeveErreurKQ(kSource, 57, kErreurConnexionInconnue, pszNom != nullptr ? pszNom : L"");
  return nullptr;
}

void CTableManager::vAssureConnexion(CNAKQConnectionDescription* pclDescription, bool bRemplace, int32_t nMode) {
  int32_t nCreation = nMode == 1 || nMode == 2 ? 1 : 0;
  if (CNAKQConnection* pclExistante = pChercheConnexion(pclDescription->pszGetNom()); pclExistante != nullptr) {
    if (!bRemplace) return;
    if (nMode == 2) nCreation = pclExistante->nGetCreation();
    vFermeConnexion(pclExistante, true, false);
  }
  auto* pcl = new CNAKQConnection(nGetNumeroContexte(), pclDescription, nCreation);
  m_hConnexion[sNomLogique(pclDescription->pszGetNom())] = pcl;
  vPropageDescriptionConnexion(pclDescription->pszGetNom(), pclDescription);
}

CNAKQConnectionDescription* CTableManager::pNouvelleDescription(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                                                const wchar_t* pszMotDePasse,
                                                                const wchar_t* pszSource, const wchar_t* pszBase,
                                                                const wchar_t* pszFournisseur, uint32_t dwOptions,
                                                                const wchar_t* pszInfoEtendue) {
  auto* pcl = new CNAKQConnectionDescription(pszUtilisateur, pszMotDePasse, pszSource, pszBase, pszFournisseur,
                                             dwOptions, pszInfoEtendue);
  pcl->SetContexte(nGetNumeroContexte(), pszNom);
  return pcl;
}

void CTableManager::vDeclareEtOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                             const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                             const wchar_t* pszBase, const wchar_t* pszFournisseur,
                                             uint32_t dwOptions, const wchar_t* pszInfoEtendue) {
  if (pChercheConnexion(pszNom) != nullptr) {
    vLeveErreurKQ(kSource, 54, kErreurConnexionOuverte, pszNom != nullptr ? pszNom : L"");
  }
  CNAKQConnectionDescription* pcl = pNouvelleDescription(pszNom, pszUtilisateur, pszMotDePasse, pszSource, pszBase,
                                                         pszFournisseur, dwOptions, pszInfoEtendue);
  CRelacheFin<CNAKQConnectionDescription> stR{pcl};
  vEnregistreConnexionOuverte(pcl);
}

void CTableManager::vEnregistreConnexionOuverte(CNAKQConnectionDescription* pclDescription) {
  auto* pcl = new CNAKQConnection(nGetNumeroContexte(), pclDescription, 1);
  pcl->SetDeclareeParNom(true);
  try {
    pcl->vOuvre();
  } catch (...) {
    pcl->nRelease();
    throw;
  }
  m_hConnexion[sNomLogique(pclDescription->pszGetNom())] = pcl;
  vPropageDescriptionConnexion(pclDescription->pszGetNom(), pclDescription);
}

void CTableManager::vDecritConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                     const wchar_t* pszMotDePasse, const wchar_t* pszSource, const wchar_t* pszBase,
                                     const wchar_t* pszFournisseur, uint32_t dwOptions,
                                     const wchar_t* pszInfoEtendue) {
  CNAKQConnectionDescription* pcl = pNouvelleDescription(pszNom, pszUtilisateur, pszMotDePasse, pszSource, pszBase,
                                                         pszFournisseur, dwOptions, pszInfoEtendue);
  CRelacheFin<CNAKQConnectionDescription> stR{pcl};
  vAssureConnexion(pcl, true, 1);
}

void CTableManager::vPropageDescriptionConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription) {
  const std::wstring sNom = sNomLogique(pszNom);
  auto bMemeNom = [&](const CNAKQConnectionDescription* pcl) {
    return pcl != nullptr && sNomLogique(pcl->pszGetNom()) == sNom;
  };
  if (bMemeNom(m_pclParametresDefaut->pGetConnectionDescription())) {
    m_pclParametresDefaut->vSetConnexion(pclDescription);
  }
  for (auto& [sCle, pclParametres] : m_hParametres) {
    CNAKQConnectionDescription* pcl = pclParametres->pGetConnectionDescription();
    if (bMemeNom(pcl) && (pcl != pclDescription || pcl->nGetFournisseur() != kFournisseurServeur)) {
      pclParametres->vSetConnexion(pclDescription);
    }
  }
}

void CTableManager::vOuvreConnexion(const wchar_t* pszNom, int32_t nMode) {
  pGetConnexion(pDescriptionConnexionNommee(pszNom, true), true, nMode != 0);
}

void CTableManager::vFermeConnexionNom(const wchar_t* pszNom) {
  CNAKQConnection* pcl = pChercheConnexion(pszNom);
  if (pcl == nullptr) return;
  vFermeConnexion(pcl, pcl->bDeclareeParNom() || pcl->bOublier(), false);
}

void CTableManager::vRetireEtFermeConnexion(const CNAKQConnectionDescription* pclDescription) {
  const auto it = m_hConnexion.find(sNomLogique(pclDescription->pszGetNom()));
  if (it == m_hConnexion.end()) return;
  CNAKQConnection* pcl = it->second;
  m_hConnexion.erase(it);
  if (pcl->bOuvert()) pcl->vDeconnecte();
  pcl->nRelease();
}

void CTableManager::vOublieConnexion(const CNAKQConnectionDescription* pclDescription) {
  const auto it = m_hConnexion.find(sNomLogique(pclDescription->pszGetNom()));
  if (it == m_hConnexion.end()) return;
  CNAKQConnection* pcl = it->second;
  m_hConnexion.erase(it);
  pcl->nRelease();
}

void CTableManager::vTransactionConnexionNom(int32_t nOperation, const wchar_t* pszNom) {
  vTransactionConnexion(nOperation, pDescriptionConnexionNommee(pszNom, true));
}

void CTableManager::vTransactionConnexion(int32_t nOperation, CNAKQConnectionDescription* pclDescription) {
  pclDescription->nAddRef();
  CRelacheFin<CNAKQConnectionDescription> stR{pclDescription};
  CNAKQConnection* pcl = nullptr;
  try {
    pcl = pGetConnexion(pclDescription, false, true);
  } catch (...) {
    vOublieConnexion(pclDescription);
    throw;
  }
  const bool bEtaitActive = pcl->bOuvert() || pcl->nGetProfondeurTransaction() > 0;
  try {
    switch (nOperation) {
      case 1: pcl->vDebutTransaction(); break;
      case 2: pcl->vValideTransaction(); break;
      case 3: pcl->vAnnuleTransaction(); break;
      default: break;
    }
  } catch (...) {
    // A connection made only for this transaction does not stay behind.
    if (!bEtaitActive) vOublieConnexion(pclDescription);
    throw;
  }
}

CNAKQConnection* CTableManager::pGetConnexionDeFichier(const wchar_t* pszNom, int32_t nMode) {
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  if (sNom.empty()) {
    CVerrouGestionnaire verrou(*this);
    if (m_pclDataAccessCourant == nullptr) vLeveErreurKQ(kSource, 7, kErreurPasDeCourant);
    sNom = m_pclDataAccessCourant->pszGetNom();
  }
  CNAKQConnectionDescription* pclDescription = pGetDescriptionConnexionNom(sNom.c_str());
  CRelacheFin<CNAKQConnectionDescription> stR{pclDescription};
  if (pclDescription != nullptr) {
    return pclDescription->nGetFournisseur() == kFournisseurServeur ? pGetConnexion(pclDescription, nMode != 0, true)
                                                                    : nullptr;
  }
  return nullptr;
}

void CTableManager::pDescriptionConnexionFichier(int32_t& nGenreTable, CNAKQConnectionDescription*& pclDescription,
                                                 const wchar_t* pszNom, const CTableDesc& clTable,
                                                 const CMotDePasseMasque* pclMotDePasse, int32_t nMode) {
  pclDescription = nullptr;
  constexpr uint32_t kGenresAvecConnexion = 0x421CA;
  if (clTable.m_nGenre < 0 || clTable.m_nGenre > 31 || ((kGenresAvecConnexion >> clTable.m_nGenre) & 1) == 0) return;
  CNAKQConnectionDescription* pcl = pDescriptionConnexionDeTable(pszNom, &clTable);
  if (pcl == nullptr) return;
  CRelacheFin<CNAKQConnectionDescription> stR{pcl};
  std::wstring sRepertoire;
  bool bCopie = false;
  const int32_t nFournisseur = pcl->nGetFournisseur();
  const bool bMotDePasse = pclMotDePasse != nullptr && pclMotDePasse->bDonne() && !pclMotDePasse->bVide();
  if (nFournisseur == kFournisseurXBase || nFournisseur == kFournisseurXML) {
    sRepertoire = vResoutRepertoire(pszGetRepertoire(pszNom, clTable.pszGetRepertoire().c_str()),
                                    clTable.pszGetRepertoireBase().c_str());
    if (sRepertoire.empty() || sRepertoire.back() != L'/') sRepertoire += L'/';
    const std::wstring& sRepTable = clTable.pszGetRepertoire();
    if ((sRepTable.empty() || sRepTable == L".") && sRepertoire == L"./") {
      sRepertoire.clear();
      bCopie = bMotDePasse || (nMode == 2 && pcl->nGetModeAcces() == 0);
    } else {
      bCopie = true;
    }
  } else {
    bCopie = bMotDePasse || (nMode == 2 && pcl->nGetModeAcces() == 0);
  }
  CNAKQConnectionDescription* pclResultat = pcl;
  if (bCopie) {
    pclResultat = pcl->pCopie();
    CXYString<wchar_t> sClair;
    if (pclMotDePasse != nullptr) pclMotDePasse->CopieClaire(sClair);
    try {
      vAdapteDescriptionConnexion(pszNom, &clTable, *pclResultat, nullptr,
                                  bMotDePasse ? (sClair.pGetTexte() != nullptr ? sClair.pGetTexte() : L"") : nullptr,
                                  sRepertoire.empty() ? nullptr : sRepertoire.c_str(), nullptr, nMode, nullptr);
    } catch (...) {
      vEffaceChaineClaire(sClair);
      pclResultat->nRelease();
      throw;
    }
    vEffaceChaineClaire(sClair);
  } else {
    pclResultat->nAddRef();
  }
  const int32_t n = pclResultat->nGetFournisseur();
  nGenreTable = n == kFournisseurLocal ? kRouteLocale : n == kFournisseurServeur ? kRouteServeur : kRouteNative;
  pclDescription = pclResultat;
}

void CTableManager::vAdapteDescriptionConnexion(const wchar_t* pszNom, const CTableDesc* pclTable,
                                                CNAKQConnectionDescription& cl, const wchar_t* pszUtilisateur,
                                                const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                                const wchar_t* pszFournisseur, int32_t nMode,
                                                const wchar_t* pszInfoEtendue) {
  std::wstring sSource = bDonne(pszSource) ? pszSource : L"";
  if (!sSource.empty() && cl.nGetFournisseur() == kFournisseurXML && pclTable != nullptr) {
    // An XML connection's source is the full path of the file.
    CParametresNom* pclParametres = pChercheParametres(pszNom);
    const std::wstring sPhysique = pclParametres != nullptr && !pclParametres->sGetNomPhysique().empty()
                                       ? pclParametres->sGetNomPhysique()
                                       : pclTable->pszGetNomPhysique();
    sSource += sPhysique + pclTable->pszGetExtension();
  }
  const bool bUtilisateur = pszUtilisateur != nullptr && std::wcscmp(pszUtilisateur, cl.pszGetUtilisateur()) != 0;
  // A password only replaces one the description was given.
  const bool bMotDePasse = pszMotDePasse != nullptr && cl.bMotDePasse() && !cl.bMemeMotDePasse(pszMotDePasse);
  const bool bFournisseur = bDonne(pszFournisseur) && std::wcscmp(pszFournisseur, cl.pszGetNomFournisseur()) != 0;
  const bool bInfo = bDonne(pszInfoEtendue) && std::wcscmp(pszInfoEtendue, cl.pszGetInfoEtendue()) != 0;
  const bool bSource = !sSource.empty() && sSource != cl.pszGetSource();
  if (!bUtilisateur && !bMotDePasse && !bFournisseur && !bInfo && !bSource) return;
  // An adapted description no longer stands for the declared connection.
  cl.VideNom();
  if (bUtilisateur) cl.SetUtilisateur(pszUtilisateur);
  if (bMotDePasse) cl.SetMotDePasse(pszMotDePasse);
  if (bFournisseur) cl.SetNomFournisseur(pszFournisseur);
  if (bInfo) cl.SetInfoEtendue(pszInfoEtendue);
  if (bSource) cl.SetSource(sSource.c_str());
  if (cl.nGetModeAcces() == 0 && nMode == 2) cl.SetModeAcces(2);
}

namespace {

std::wstring sJoint(const std::vector<std::wstring>& infos) {
  std::wstring s;
  for (size_t n = 0; n < infos.size(); ++n) {
    if (n > 0) s += L';';
    s += infos[n];
  }
  return s;
}

}  // namespace

CNAKQConnectionDescription* CTableManager::pCreeDescriptionConnexion(
    const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse, const wchar_t* pszSource, const wchar_t* pszBase,
    const wchar_t* pszFournisseur, uint32_t dwOptions, const std::vector<std::wstring>& infos) {
  return new CNAKQConnectionDescription(pszUtilisateur, pszMotDePasse, pszSource, pszBase, pszFournisseur, dwOptions,
                                        sJoint(infos).c_str());
}

void CTableManager::vChangeConnexionFichier(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                            const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                            const wchar_t* pszFournisseur, uint32_t dwOptions,
                                            const std::vector<std::wstring>& infos) {
  const std::wstring sInfos = sJoint(infos);
  CNAKQConnectionDescription* pclActuelle = pDescriptionConnexionDeTable(pszNom, nullptr);
  CNAKQConnectionDescription* pclNouvelle = nullptr;
  if (pclActuelle != nullptr) {
    CRelacheFin<CNAKQConnectionDescription> stR{pclActuelle};
    pclNouvelle = pclActuelle->pCopie();
    try {
      vAdapteDescriptionConnexion(pszNom, nullptr, *pclNouvelle, pszUtilisateur, pszMotDePasse, pszSource,
                                  pszFournisseur, -1, sInfos.c_str());
    } catch (...) {
      pclNouvelle->nRelease();
      throw;
    }
  } else {
    pclNouvelle = pCreeDescriptionConnexion(pszUtilisateur, pszMotDePasse, pszSource, nullptr, pszFournisseur,
                                            dwOptions, infos);
  }
  CRelacheFin<CNAKQConnectionDescription> stR{pclNouvelle};
  vChangeConnexion(pszNom, pclNouvelle);
}

void CTableManager::vChangeConnexionDecrite(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                            const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                                            const wchar_t* pszFournisseur, uint32_t dwOptions,
                                            const std::vector<std::wstring>& infos) {
  const bool bPartie = bDonne(pszUtilisateur) || !infos.empty() || bDonne(pszSource) || bDonne(pszFournisseur) ||
                       pszMotDePasse != nullptr;
  if (!bPartie) return vChangeConnexion(pszNom, nullptr);
  if (pszNom != nullptr && std::wcscmp(pszNom, L"*") == 0) {
    CNAKQConnectionDescription* pcl =
        pCreeDescriptionConnexion(pszUtilisateur, pszMotDePasse, pszSource, nullptr, pszFournisseur, dwOptions, infos);
    CRelacheFin<CNAKQConnectionDescription> stR{pcl};
    return vChangeConnexion(pszNom, pcl);
  }
  vChangeConnexionFichier(pszNom, pszUtilisateur, pszMotDePasse, pszSource, pszFournisseur, dwOptions, infos);
}

void CTableManager::vChangeConnexionNommee(const wchar_t* pszNom, const wchar_t* pszConnexion) {
  vChangeConnexion(pszNom, bDonne(pszConnexion) ? pDescriptionConnexionNommee(pszConnexion, true) : nullptr);
}

bool CTableManager::bAccesParPilote(const wchar_t* pszNom, bool bXBase, bool bLocal) {
  try {
    CNAKQConnectionDescription* pcl = pDescriptionConnexionParametres(pszNom);
    if (pcl != nullptr) {
      const int32_t n = pcl->nGetFournisseur();
      if (n == kFournisseurLocal) return bLocal;
      if (n == kFournisseurXBase) return bXBase;
      return n != kFournisseurServeur;
    }
    CTableDesc* pclDesc = pGetTableDesc(pChercheAlias(pszNom));
    const bool bNatif = pclDesc->m_nGenre == kRouteNative && bXBase;
    pclDesc->nRelease();
    return bNatif;
  } catch (...) {
    return false;
  }
}
