// Parameters of a name, declared files and passwords.
#include <strings.h>

#include <cwchar>

#include "base/file/path.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/context/masked_text.h"
#include "engine/descriptions/table_desc.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/release_at_end.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurAnalyseIllisible = 70119;
constexpr uint32_t kErreurVersionAnalyse = 70132;
constexpr uint32_t kErreurNomInvalide = 72113;
constexpr uint32_t kErreurPasDeCourant = 72117;
constexpr uint32_t kErreurSansBase = 73209;

constexpr wchar_t kJournalOperation[] = L"JournalOperation";
constexpr wchar_t kJournalIdentification[] = L"JournalIdentification";

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

CParametresNom* CTableManager::pChercheParametres(const wchar_t* pszNom) const {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  const auto it = m_hParametres.find(sNomLogique(pszNom));
  return it != m_hParametres.end() ? it->second : nullptr;
}

void CTableManager::EntreParametres(const std::wstring& sCle, CParametresNom* pclParametres) {
  CParametresNom*& pcl = m_hParametres[sCle];
  if (pcl == pclParametres) return;
  pclParametres->nAddRef();
  if (pcl != nullptr) pcl->nRelease();
  pcl = pclParametres;
}

void CTableManager::VideParametres() {
  std::unordered_map<std::wstring, CParametresNom*> parametres;
  parametres.swap(m_hParametres);
  for (auto& [sCle, pcl] : parametres) pcl->nRelease();
}

CParametresNom* CTableManager::pGetDataAccessParameters(const wchar_t* pszNom, const wchar_t* pszNomCourt, bool bCree,
                                                        bool bEnregistre) {
  CVerrouGestionnaire verrou(*this);
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  if (sNom.empty()) {
    if (m_pclDataAccessCourant == nullptr) vLeveErreurKQ(kSource, 7, kErreurPasDeCourant);
    sNom = m_pclDataAccessCourant->pszGetNom();
  }
  const std::wstring sCle = sNomLogique(sNom.c_str());
  if (CParametresNom* pcl = pChercheParametres(sNom.c_str()); pcl != nullptr) {
    if (bEnregistre || !bCree) return pcl;
    return new CParametresNom(sNom.c_str(), pcl->sGetNomCourt().c_str(), pcl);
  }
  if (!bCree) return nullptr;
  std::wstring sCourt = pszNomCourt != nullptr ? pszNomCourt : L"";
  if (sCourt.empty()) {
    if (CTableDesc* pclDesc = pChercheTableDesc(sNom.c_str()); pclDesc != nullptr) {
      sCourt = pclDesc->pszGetCodeCourt();
      pclDesc->nRelease();
    } else {
      for (const CAnalysis* pclAnalyse : m_tabAnalyse) {
        if (!pclAnalyse->bConnaitNom(sNom.c_str(), false, false)) continue;
        CTableDesc* pcl = pclAnalyse->pGetDescription(sNom.c_str());
        if (pcl == nullptr) pclAnalyse->vLeveFichierInconnu(sNom.c_str());
        sCourt = pcl->pszGetCodeCourt();
        pcl->nRelease();
        break;
      }
    }
  }
  if (!sCourt.empty()) {
    const std::wstring sCleCourte = sNomLogique(sCourt.c_str());
    if (CParametresNom* pcl = pChercheParametres(sCourt.c_str()); pcl != nullptr) {
      if (sNomLogique(pcl->sGetNom().c_str()) == sNomLogique(pcl->sGetNomCourt().c_str()) && sCleCourte != sCle) {
        // Given under the short name before the file was opened: the
        // parameters move to the file's name and stay under the short one.
        pcl->Renomme(sNom.c_str());
        EntreParametres(sCle, pcl);
        return bEnregistre ? pcl : new CParametresNom(sNom.c_str(), sCourt.c_str(), pcl);
      }
      if (sNomLogique(pcl->sGetNom().c_str()) != sNomLogique(pcl->sGetNomCourt().c_str())) sCourt.clear();
    }
  }
  auto* pcl = new CParametresNom(sNom.c_str(), sCourt.c_str(), m_pclParametresDefaut);
  if (bEnregistre) {
    m_hParametres[sCle] = pcl;
    if (!sCourt.empty() && sNomLogique(sCourt.c_str()) != sCle) EntreParametres(sNomLogique(sCourt.c_str()), pcl);
  }
  return pcl;
}

const wchar_t* CTableManager::pszGetRepertoire(const wchar_t* pszNom, const wchar_t* pszDefaut) {
  if (const CParametresNom* pcl = pChercheParametres(pszNom); pcl != nullptr && !pcl->sGetRepertoire().empty()) {
    return pcl->sGetRepertoire().c_str();
  }
  if (!m_pclParametresDefaut->sGetRepertoire().empty()) return m_pclParametresDefaut->sGetRepertoire().c_str();
  return pszDefaut;
}

bool CTableManager::vbGetCheminFichier(const wchar_t* pszNom, std::wstring& sChemin, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 110, [&] {
    CTableDesc* pclDesc = pGetTableDescObligatoire(pszNom);
    CRelacheFin<CTableDesc> stRel{pclDesc};
    CVerrouGestionnaire verrou(*this);
    const std::wstring sRepertoire = pszGetRepertoire(pszNom, pclDesc->pszGetRepertoire().c_str());
    CParametresNom* pclParametres = pGetDataAccessParameters(pszNom, nullptr, true, true);
    const std::wstring& sPhysique = !pclParametres->sGetNomPhysique().empty() ? pclParametres->sGetNomPhysique()
                                    : !pclDesc->pszGetNomPhysique().empty()   ? pclDesc->pszGetNomPhysique()
                                                                              : pclDesc->pszGetNom();
    wchar_t sz[261];
    ConstruitCheminFichier(sz, sRepertoire.c_str(), sPhysique.c_str(), pclDesc->pszGetExtension());
    const wchar_t* psz = sz;
    if ((psz[0] == L'.' && (psz[1] == L'/' || psz[1] == L'\\'))) psz += 2;
    sChemin = psz;
    return true;
  });
}

bool CTableManager::bNomSansBlancs(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return false;
  const size_t n = std::wcslen(pszNom);
  return !bBlanc(pszNom[0]) && !bBlanc(pszNom[n - 1]);
}

void CTableManager::nDeclareFichier(const wchar_t* pszFichier, const wchar_t* pszAnalyse,
                                    const CMotDePasseMasque* pclMotDePasse, const wchar_t* pszAlias, int32_t) {
  CVerrouGestionnaire verrou(*this);
  const bool bAlias = pszAlias != nullptr && *pszAlias != 0;
  if (bAlias && !bNomSansBlancs(pszAlias)) vLeveErreurKQ(kSource, 19, kErreurNomInvalide, pszAlias);
  vVerifieNomLibre(bAlias ? pszAlias : pszFichier);
  CTableDesc* pclDesc = pDescriptionDeclaree(pszFichier, pszAnalyse, pclMotDePasse, pszAlias, true);
  CRelacheFin<CTableDesc> stRel{pclDesc};
  if (bAlias) {
    pclDesc->vSetNom(pszAlias);
    pclDesc->vSetCodeCourt(L"");
  }
  // The kind of its entry marks the description as declared.
  AjouteTableDesc(pclDesc->pszGetNom().c_str(), pclDesc, kDescriptionDeclaree);
}

CTableDesc* CTableManager::pDescriptionDeclaree(const wchar_t* pszFichier, const wchar_t* pszAnalyse,
                                                const CMotDePasseMasque* pclMotDePasse, const wchar_t* pszAlias,
                                                bool bConnecte) {
  const wchar_t* pszAnalyseSure = pszAnalyse != nullptr ? pszAnalyse : L"";
  uint16_t nVersion = 0;
  if (!nVersionFichierAnalyse(pszAnalyseSure, nVersion)) {
    vLeveErreurKQ(kSource, 20, kErreurAnalyseIllisible, pszFichier, pszAnalyseSure, L"7");
  }
  // Versions the engine reads: 0x60B to 0xBFF. Any other (the old 0x501 and
  // 0x502, the later ones from 0x2020, and those between) gives no
  // description, which the caller could not use: it is refused.
  if (nVersion < 0x60B || nVersion > 0xBFF) {
    vLeveErreurKQ(kSource, 21, kErreurVersionAnalyse, pszAnalyseSure, pszFichier);
  }
  CXYString<wchar_t> sClair;
  if (pclMotDePasse != nullptr) pclMotDePasse->CopieClaire(sClair);
  CAnalysis* pclAnalyse = nullptr;
  try {
    pclAnalyse = pChargeAnalyse(pszAnalyseSure, sClair.pGetTexte());
  } catch (...) {
    vEffaceChaineClaire(sClair);
    throw;
  }
  vEffaceChaineClaire(sClair);
  CTableDesc* pclDesc = pclAnalyse->pGetDescription(pszFichier);
  if (pclDesc == nullptr) {
    CRelacheFin<CAnalysis> stRel{pclAnalyse};
    pclAnalyse->vLeveFichierInconnu(pszFichier);
  }
  pclAnalyse->nRelease();
  if (bConnecte) {
    const wchar_t* pszNom = pszAlias != nullptr && *pszAlias != 0 ? pszAlias : pszFichier;
    const CParametresNom* pclParametres = pChercheParametres(pszNom);
    const CNAKQConnectionDescription* pclConnexion = (pclParametres != nullptr ? pclParametres : m_pclParametresDefaut)
                                                         ->pGetConnectionDescription();
    if (pclConnexion != nullptr && pclConnexion->nGetFournisseur() != kFournisseurLocal) {
      auto* pclLocale = new CNAKQConnectionDescription(nullptr, nullptr, nullptr, nullptr, kNomFournisseurLocal, 0,
                                                       nullptr);
      try {
        vChangeConnexion(pszNom, pclLocale);
      } catch (...) {
        pclLocale->nRelease();
        pclDesc->nRelease();
        throw;
      }
      pclLocale->nRelease();
    }
  }
  return pclDesc;
}

void CTableManager::vChangeConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription) {
  if (pclDescription != nullptr && pclDescription->nGetFournisseur() == kFournisseurServeur &&
      *pclDescription->pszGetBase() == 0) {
    vLeveErreurKQ(kSource, 22, kErreurSansBase, pclDescription->pszGetNom());
  }
  CVerrouGestionnaire verrou(*this);
  if (pszNom != nullptr && std::wcscmp(pszNom, L"*") == 0) {
    vLibereTousDataAccess();
    m_pclParametresDefaut->vSetConnexion(pclDescription);
    for (auto& [sCle, pcl] : m_hParametres) pcl->vSetConnexion(pclDescription);
    return;
  }
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) vLibereDataAccess(pclAcces);
  // No server connection can be open in this build: nobody to tell.
  pGetDataAccessParameters(pszNom, nullptr, true, true)->vSetConnexion(pclDescription);
}

bool CTableManager::vSetMotDePasseFichier(const wchar_t* pszNom, const CMotDePasseMasque& clMotDePasse) {
  CVerrouGestionnaire verrou(*this);
  if (pszNom != nullptr && std::wcscmp(pszNom, L"*") == 0) {
    m_pclParametresDefaut->vSetMotDePasse(clMotDePasse, true);
    for (auto& [sCle, pcl] : m_hParametres) pcl->vSetMotDePasse(clMotDePasse, true);
    for (auto& [pcl, stInfo] : m_infoAcces) stInfo.clMotDePasse = clMotDePasse;
    return clMotDePasse.bDonne();
  }
  if (pszNom != nullptr && wcscasecmp(pszNom, kJournalOperation) == 0) {
    m_sMotDePasseJournalOperation = clMotDePasse;
    return clMotDePasse.bDonne();
  }
  if (pszNom != nullptr && wcscasecmp(pszNom, kJournalIdentification) == 0) {
    m_sMotDePasseJournalIdentification = clMotDePasse;
    return clMotDePasse.bDonne();
  }
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  if (sNom.empty()) {
    if (m_pclDataAccessCourant == nullptr) vLeveErreurKQ(kSource, 7, kErreurPasDeCourant);
    sNom = m_pclDataAccessCourant->pszGetNom();
  }
  if (CDataAccess* pclAcces = pChercheDataAccess(sNom.c_str()); pclAcces != nullptr) {
    m_infoAcces[pclAcces].clMotDePasse = clMotDePasse;
    vSetDataAccessCourant(pclAcces);
  } else {
    pGetDataAccessParameters(sNom.c_str(), nullptr, true, true)->vSetMotDePasse(clMotDePasse, true);
  }
  return clMotDePasse.bDonne();
}

void CTableManager::vSetModeValeursFichier(const wchar_t* pszNom, int32_t nMode, const std::wstring& sValeurs) {
  CVerrouGestionnaire verrou(*this);
  if (pszNom != nullptr && std::wcscmp(pszNom, L"*") == 0) {
    vLibereTousDataAccess();
    m_pclParametresDefaut->SetModeValeurs(nMode, sValeurs);
    for (auto& [sCle, pcl] : m_hParametres) pcl->SetModeValeurs(nMode, sValeurs);
    return;
  }
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) vLibereDataAccess(pclAcces);
  pGetDataAccessParameters(pszNom, nullptr, true, true)->SetModeValeurs(nMode, sValeurs);
}
