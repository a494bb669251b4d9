// Shared table objects at open: finding or creating the table a file opens
// on, checking a found one, reading descriptions from data files, and
// declaring an outside file by its path.
#include <algorithm>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

#include "base/file/path.h"
#include "base/text/cp1252.h"
#include "engine/access/data_access.h"
#include "engine/analysis/analysis.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/path_engine.h"
#include "engine/connections/connection.h"
#include "engine/context/masked_text.h"
#include "engine/descriptions/table_desc.h"
#include "engine/manager/shared_tables.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/open_hooks.h"
#include "engine/tables/release_at_end.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurMotDePasse = 70407;
constexpr uint32_t kErreurStructure80000 = 72109;
constexpr uint32_t kErreurStructure = 72136;
constexpr uint32_t kErreurNomInvalide = 72113;
constexpr uint32_t kErreurNonOuvrable = 74308;
constexpr uint32_t kOptionNomChemin = 0x40;
constexpr int32_t kGenreMotDePasse8Bits = 18;
constexpr int32_t kGenreMotDePasseLarge = 110;

// Gives a table hold back unless the scope let it go.
struct stGARDETABLE {
  CTablePartagee* pcl;
  ~stGARDETABLE() {
    if (pcl != nullptr) CTablesPartagees::clGlobal().bLibere(pcl, 0);
  }
};

// Tests one form of a clear password against a data file's header.
bool bTesteForme(IEnteteFichier& clEntete, const wchar_t* pszClair, size_t n) {
  std::vector<char> octets(n + 1, 0);
  bool bDefaut = false;
  nUnicodeVersCP1252(pszClair, static_cast<int32_t>(n), octets.data(), static_cast<int32_t>(n), '?', &bDefaut);
  bool bOk = false;
  if (!bDefaut) {
    bOk = clEntete.vbTesteMotDePasse(kGenreMotDePasse8Bits, octets.data(), n);
  } else {
    bOk = clEntete.vbTesteMotDePasse(kGenreMotDePasseLarge, pszClair, n * sizeof(wchar_t));
  }
  volatile char* p = octets.data();
  for (size_t i = 0; i < octets.size(); ++i) p[i] = 0;
  return bOk;
}

}  // namespace

std::wstring CTableManager::sCleTable(int32_t nRoute, const wchar_t*, const CTableDesc&,
                                      const std::wstring& sCheminPhysique) {
  // Local files are shared by their full path, so that every name and every
  // context that reaches the same data file meets the same table; private
  // tables already carry the context in their physical name.
  std::wstring s = sCheminPhysique;
  if (nRoute != kRouteNative) std::replace(s.begin(), s.end(), L'\\', L'/');
  return s;
}

CTablePartagee* CTableManager::pCreeTablePartagee(const wchar_t* pszNom, CTableDesc* pclDescription,
                                                  const std::wstring& sCle, CNAKQConnectionDescription* pclConnexion,
                                                  uint32_t nOptions) {
  int32_t nGenre = pclDescription->m_nGenre;
  if (pclConnexion != nullptr) {
    const int32_t n = pclConnexion->nGetFournisseur();
    nGenre = n == kFournisseurLocal ? kRouteLocale : n == kFournisseurServeur ? kRouteServeur : kRouteNative;
    if (nGenre == kRouteNative && *pclConnexion->pszGetNom() != 0) vAssureConnexion(pclConnexion, false, 0);
  }
  pGetDataAccessParameters(pszNom, nullptr, true, true);
  CTablePartagee* pcl = nullptr;
  {
    CVerrouGestionnaire verrou(*this);
    pcl = pCreeObjetTable(sCle, nGenre);
  }
  if (pcl == nullptr) {
    vLeveAccesNonDisponible(kSource, 123, pszNom, (L"A table of kind " + std::to_wstring(nGenre)).c_str());
  }
  try {
    // The table's path: separators turned to slashes, extension cut.
    std::wstring sChemin = sCle;
    if (nGenre != kRouteNative) {
      const size_t nSlash = sChemin.rfind(L'/');
      const size_t nPoint = sChemin.rfind(L'.');
      if (nPoint != std::wstring::npos && (nSlash == std::wstring::npos || nPoint > nSlash)) sChemin.resize(nPoint);
    }
    pcl->vInitialise(pclDescription, pclConnexion, sChemin.c_str());
    if ((nOptions & kSansOuverture) == 0) pcl->AjouteOuverture();
    CTablesPartagees::clGlobal().Enregistre(pcl);
  } catch (...) {
    pcl->nRelease();
    throw;
  }
  // The registry holds the table now; the caller holds its user.
  pcl->nRelease();
  return pcl;
}

void CTableManager::vControleDescriptionPartagee(CTablePartagee& clTable, const wchar_t* pszNom,
                                                 const CTableDesc& clDescription) {
  if (clTable.nGetGenre() == kRouteNative) return;
  const CParametresNom* pcl = pChercheParametres(pszNom);
  const uint32_t nOption = (pcl != nullptr ? pcl : m_pclParametresDefaut)->nGetControleStructure();
  if (nOption != 0x80000 && nOption != 0x80001 && nOption != 0x80003) return;
  clTable.nEntreVerrou();
  const CTableDesc* pclPartagee = clTable.pGetDescription();
  const bool bEgales = pclPartagee == nullptr || bDescriptionsEgales(*pclPartagee, clDescription);
  const int32_t nNumeroPartagee = pclPartagee != nullptr ? pclPartagee->nGetGeneration() : 0;
  clTable.vSortVerrou();
  if (bEgales) return;
  vLeveErreurKQ(kSource, 10, nOption == 0x80000 ? kErreurStructure80000 : kErreurStructure, pszNom,
                clTable.sGetChemin().c_str(), nNumeroPartagee, clDescription.nGetGeneration());
}

void CTableManager::vReprendLiaisonsDescription(CTableDesc& clNouvelle, const CTableDesc& clTrouvee) {
  // The description read from the data file takes where the given one
  // places the file.
  clNouvelle.vSetRepertoire(clTrouvee.pszGetRepertoire().c_str());
  if (!clTrouvee.pszGetNomPhysique().empty()) clNouvelle.vSetNomPhysique(clTrouvee.pszGetNomPhysique().c_str());
}

bool CTableManager::nIndiceAnalyseProprietaire(const CTableDesc* pclDescription, int32_t& nIndice) {
  if (pclDescription == nullptr) return false;
  for (size_t n = 0; n < m_tabAnalyse.size(); ++n) {
    CTableDesc* pcl = m_tabAnalyse[n]->pGetDescription(pclDescription->pszGetNom().c_str());
    const bool bProprietaire = pcl == pclDescription;
    if (pcl != nullptr) pcl->nRelease();
    if (bProprietaire) {
      nIndice = static_cast<int32_t>(n);
      return true;
    }
  }
  return false;
}

CTableDesc* CTableManager::pGetDescriptionTableOuverte(const CTableDesc& clDescription, const wchar_t* pszNom) {
  constexpr int32_t kGenreSansTable = 9;
  if (clDescription.m_nGenre == kGenreSansTable) return nullptr;
  int32_t nRoute = clDescription.m_nGenre;
  CNAKQConnectionDescription* pclConnexion = nullptr;
  pDescriptionConnexionFichier(nRoute, pclConnexion, pszNom, clDescription, nullptr, -1);
  if (pclConnexion != nullptr) pclConnexion->nRelease();
  std::wstring sCle;
  {
    CVerrouGestionnaire verrou(*this);
    sCle = sCleTable(nRoute, pszNom, clDescription, pszCheminPhysique(pszNom, clDescription, nullptr, -1));
  }
  CTablePartagee* pclTable = nullptr;
  if (!CTablesPartagees::clGlobal().bCherche(pclTable, sCle, kSansOuverture)) return nullptr;
  pclTable->nEntreVerrou();
  CTableDesc* pcl = pclTable->pGetDescription();
  if (pcl != nullptr) pcl->nAddRef();
  pclTable->vSortVerrou();
  CTablesPartagees::clGlobal().bLibere(pclTable, kSansOuverture);
  return pcl;
}

CTableDesc* CTableManager::pLitDescriptionFichier(CParametresNom*, const wchar_t* pszChemin,
                                                  const CMotDePasseMasque* pclMotDePasse, bool bControle,
                                                  bool* pbProtege) {
  std::unique_ptr<IEnteteFichier> pclEntete = pOuvreEnteteFichier(pszChemin);
  const bool bProtege = pclEntete->vbProtege();
  if (bControle && bProtege) {
    bool bOk = false;
    if (pclMotDePasse == nullptr || !pclMotDePasse->bDonne() || pclMotDePasse->bVide()) {
      bOk = pclEntete->vbTesteMotDePasse(0, nullptr, 0);
    } else {
      CXYString<wchar_t> sClair;
      pclMotDePasse->CopieClaire(sClair);
      try {
        const size_t n = static_cast<size_t>(sClair.nLongueur());
        bOk = bTesteForme(*pclEntete, sClair.pGetTexte(), n);
        if (!bOk) {
          // A password typed in another case than at creation.
          wchar_t* p = sClair.pGetTampon();
          for (size_t i = 0; i < n; ++i) p[i] = static_cast<wchar_t>(std::towlower(p[i]));
          bOk = bTesteForme(*pclEntete, sClair.pGetTexte(), n);
        }
      } catch (...) {
        vEffaceChaineClaire(sClair);
        throw;
      }
      vEffaceChaineClaire(sClair);
    }
    if (!bOk) vLeveErreurKQ(kSource, 106, kErreurMotDePasse, pszChemin);
  }
  if (pbProtege != nullptr) *pbProtege = bProtege;
  return pclEntete->vpLitDescription();
}

CTableDesc* CTableManager::vpGetDescriptionFichier(const wchar_t* pszNom, CXError* pclErreur) {
  CTableDesc* pclLue = nullptr;
  bPointEntreeKQ(pclErreur, kSource, 126, [&] {
    const std::wstring sResolu = pChercheAlias(pszNom);
    CTableDesc* pclDescription = pGetTableDescAnalyse(sResolu.c_str());
    CRelacheFin<CTableDesc> stRel{pclDescription};
    CNAKQConnectionDescription* pclConnexion = pDescriptionConnexionDeTable(sResolu.c_str(), pclDescription);
    const int32_t nFournisseur = pclConnexion != nullptr ? pclConnexion->nGetFournisseur() : kFournisseurLocal;
    if (pclConnexion != nullptr) pclConnexion->nRelease();
    if (nFournisseur == kFournisseurServeur) {
      vLeveAccesNonDisponible(kSource, 127, sResolu.c_str(), L"Access to a database server");
    }
    if (nFournisseur != kFournisseurLocal) {
      vLeveAccesNonDisponible(kSource, 128, sResolu.c_str(), L"Access through a native-access driver");
    }
    const std::wstring sChemin = pszCheminPhysique(sResolu.c_str(), *pclDescription, nullptr, kRouteLocale);
    pclLue = pLitDescriptionFichier(pGetDataAccessParameters(sResolu.c_str(), nullptr, true, true), sChemin.c_str(),
                                    nullptr, false, nullptr);
    wchar_t szNom[kTailleSortieSepareChemin] = {};
    vSepareCheminNomExtension(sChemin.c_str(), nullptr, szNom, nullptr);
    pclLue->vSetNomPhysique(szNom);
    return true;
  });
  return pclLue;
}

CTablePartagee* CTableManager::pGetOuCreeTable(const wchar_t* pszNom, bool bControle, bool& bCree,
                                               CTableDesc*& pclDescription, int32_t nGenreDescription,
                                               const wchar_t* pszNomPhysique, const CMotDePasseMasque* pclMotDePasse,
                                               bool bLitDescription) {
  // The manager lock comes before the registry's table mutex, always.
  CVerrouGestionnaire verrou(*this);
  bCree = false;
  int32_t nRoute = pclDescription->m_nGenre;
  CNAKQConnectionDescription* pclConnexion = nullptr;
  pDescriptionConnexionFichier(nRoute, pclConnexion, pszNom, *pclDescription, pclMotDePasse, -1);
  CRelacheFin<CNAKQConnectionDescription> stRel{pclConnexion};
  if (nRoute == kRouteServeur) vLeveAccesNonDisponible(kSource, 124, pszNom, L"Access to a database server");
  if (nRoute == kRouteNative) vLeveAccesNonDisponible(kSource, 125, pszNom, L"Access through a native-access driver");
  const std::wstring sPhysique = pszNomPhysique != nullptr && *pszNomPhysique != 0
                                     ? std::wstring(pszNomPhysique)
                                     : pszCheminPhysique(pszNom, *pclDescription, nullptr, -1);
  const std::wstring sCle = sCleTable(nRoute, pszNom, *pclDescription, sPhysique);
  CTablesPartagees& clTables = CTablesPartagees::clGlobal();
  CTablePartagee* pclTable = nullptr;
  bool bLue = false;
  {
    std::unique_lock verrou(clTables.mutexTables());
    if (!clTables.bCherche(pclTable, sCle, 0)) {
      bCree = true;
      if (nRoute == kRouteLocale && bLitDescription &&
          (nGenreDescription == kDescriptionOuverte || nGenreDescription == kDescriptionAnalyse) &&
          bEstFichier(sPhysique.c_str())) {
        CTableDesc* pclLue = pLitDescriptionFichier(pGetDataAccessParameters(pszNom, nullptr, true, true),
                                                    sPhysique.c_str(), nullptr, false, nullptr);
        vReprendLiaisonsDescription(*pclLue, *pclDescription);
        std::swap(pclLue, pclDescription);
        pclLue->nRelease();
        bLue = true;
      }
      pclTable = pCreeTablePartagee(pszNom, pclDescription, sCle, pclConnexion, 0);
    }
  }
  if (bControle && (!bCree || bLue)) {
    stGARDETABLE stGarde{pclTable};
    vControleDescriptionPartagee(*pclTable, pszNom, *pclDescription);
    stGarde.pcl = nullptr;
  }
  return pclTable;
}

CTablePartagee* CTableManager::pOuvreTable(const wchar_t* pszNom, bool bControle, const wchar_t* pszNomPhysique,
                                           const CMotDePasseMasque* pclMotDePasse, bool bLitDescription) {
  CVerrouGestionnaire verrou(*this);
  const std::wstring sResolu = pChercheAlias(pszNom);
  int32_t nGenre = kDescriptionOuverte;
  int32_t nAnalyse = -1;
  CTableDesc* pclDescription = pGetTableDescAnalyse(sResolu.c_str(), &nGenre, &nAnalyse);
  CRelacheFin<CTableDesc> stRel{pclDescription};
  if ((pclDescription->m_dwOptions & kOptionNomChemin) != 0) {
    vLeveErreurKQ(kSource, 107, kErreurNonOuvrable, sResolu.c_str());
  }
  std::wstring sNom = sResolu;
  const std::wstring& sCourt = pclDescription->pszGetCodeCourt();
  if (!sCourt.empty() && sNomLogique(sCourt.c_str()) == sNomLogique(sResolu.c_str())) sNom = pclDescription->pszGetNom();
  bool bCree = false;
  CTablePartagee* pclTable = pGetOuCreeTable(sNom.c_str(), bControle, bCree, pclDescription, nGenre, pszNomPhysique,
                                             pclMotDePasse, bLitDescription);
  stGARDETABLE stGarde{pclTable};
  AjouteTableDesc(sNom.c_str(), pclTable->pGetDescription() != nullptr ? pclTable->pGetDescription() : pclDescription,
                  nGenre == kDescriptionAnalyse ? kDescriptionOuverte : nGenre);
  stGarde.pcl = nullptr;
  return pclTable;
}

void CTableManager::vRendTable(CTablePartagee* pclTable, const wchar_t* pszNom, bool bGarde, uint32_t dwFlags) {
  CVerrouGestionnaire verrou(*this);
  CTablesPartagees::clGlobal().bLibere(pclTable, dwFlags);
  const auto it = m_hTableDesc.find(sNomLogique(pChercheAlias(pszNom)));
  if (it == m_hTableDesc.end()) return;
  stENTREEDESC& st = it->second;
  // A declared description stays at its last use.
  if (st.nGenre == kDescriptionDeclaree && bGarde && st.nUtilisations <= 1) return;
  if (--st.nUtilisations > 0) return;
  st.pclDescription->nRelease();
  m_hTableDesc.erase(it);
}

CDataAccess* CTableManager::pDeclareFichierExterne(const wchar_t* pszChemin, const wchar_t* pszNom,
                                                   const CMotDePasseMasque& clMotDePasse, bool bControle,
                                                   bool* pbProtege) {
  CVerrouGestionnaire verrou(*this);
  if (!bNomSansBlancs(pszNom)) vLeveErreurKQ(kSource, 19, kErreurNomInvalide, pszNom != nullptr ? pszNom : L"");
  vVerifieNomLibre(pszNom);
  CParametresNom* pclParametres = pGetDataAccessParameters(pszNom, nullptr, true, true);
  const CMotDePasseMasque clUtilise = clMotDePasse.bDonne() ? clMotDePasse : pclParametres->GetMotDePasse();
  CTableDesc* pclDescription = pLitDescriptionFichier(pclParametres, pszChemin, &clUtilise, bControle, pbProtege);
  pclDescription->vSetNom(pszNom);
  AjouteTableDesc(pszNom, pclDescription, kDescriptionDeclaree);
  CDataAccess* pclAcces = nullptr;
  try {
    vDefinitCheminFichier(pszChemin, pszNom, pclDescription);
    pclDescription->nRelease();
    pclDescription = nullptr;
    pclAcces = pOuvreDataAccessGarde(pszNom, 1, nullptr, 0, 0, &clUtilise);
  } catch (...) {
    if (pclDescription != nullptr) pclDescription->nRelease();
    bRetireTableDesc(pszNom);
    throw;
  }
  if (bControle) m_infoAcces[pclAcces].clMotDePasse = clUtilise;
  return pclAcces;
}
