// File locations, the physical names of files and the names the context
// knows.
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "base/file/path.h"
#include "base/string/text_helpers.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/errors/erreur_fichier.h"
#include "engine/base/io/file_operations.h"
#include "engine/base/io/path_engine.h"
#include "engine/connections/connection.h"
#include "engine/descriptions/table_desc.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurDescriptionAbsente = 70114;
constexpr uint32_t kMessageCheminComplet = 28131;
constexpr int32_t kCapacite = 261;
// Physical names and extensions are lower-cased for the file system.
constexpr uint32_t kMapNomPhysique = 258;
constexpr wchar_t kRepertoirePrincipal[] = L"<MAIN_KQ_DIR>";

std::wstring sMappe(const std::wstring& s) {
  if (s.empty()) return s;
  wchar_t sz[kCapacite] = {};
  const int32_t n = nConvertitChaineLocaleW(kMapNomPhysique, sz, kCapacite - 1, s.c_str(), -1);
  if (n <= 0) return s;
  std::wstring sMappe(sz, static_cast<size_t>(std::min(n, kCapacite - 1)));
  while (!sMappe.empty() && sMappe.back() == 0) sMappe.pop_back();
  return sMappe;
}

// Backslashes to slashes, trailing separators removed.
std::wstring sSansSeparateurFin(std::wstring s) {
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  while (s.size() > 1 && s.back() == L'/') s.pop_back();
  return s;
}

// A description without a physical name keeps its data under its name.
std::wstring sNomPhysiqueDe(const CTableDesc& cl) {
  return !cl.pszGetNomPhysique().empty() ? cl.pszGetNomPhysique() : cl.pszGetNom();
}

std::wstring sSansPointSlash(const std::wstring& s) {
  if (s.size() >= 2 && s[0] == L'.' && (s[1] == L'/' || s[1] == L'\\')) return s.substr(2);
  return s;
}

}  // namespace

std::wstring CTableManager::vResoutRepertoire(const std::wstring& sRepertoire, const wchar_t* pszPrincipal) {
  std::wstring s = sRepertoire;
  const size_t n = s.find(kRepertoirePrincipal);
  if (n != std::wstring::npos) {
    s.replace(n, std::wcslen(kRepertoirePrincipal), pszPrincipal != nullptr && *pszPrincipal != 0 ? pszPrincipal : L".");
  }
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  return s;
}

std::wstring CTableManager::pszConstruitNomComplet(const wchar_t* pszNom, const wchar_t* pszRepertoirePrincipal,
                                                   const wchar_t* pszRepertoireDefaut, const wchar_t* pszNomDefaut,
                                                   const wchar_t* pszExtension) {
  const std::wstring sRepertoire =
      vResoutRepertoire(pszGetRepertoire(pszNom, pszRepertoireDefaut != nullptr ? pszRepertoireDefaut : L""),
                        pszRepertoirePrincipal);
  CParametresNom* pclParametres = pGetDataAccessParameters(pszNom, nullptr, true, true);
  const std::wstring sPhysique = sMappe(!pclParametres->sGetNomPhysique().empty()
                                            ? pclParametres->sGetNomPhysique()
                                            : std::wstring(pszNomDefaut != nullptr ? pszNomDefaut : L""));
  const std::wstring sExtension = sMappe(pszExtension != nullptr ? pszExtension : L"");
  wchar_t sz[kCapacite];
  ConstruitCheminFichier(sz, sRepertoire.c_str(), sPhysique.c_str(), sExtension.empty() ? nullptr : sExtension.c_str());
  if (sz[0] == L'/') return sz;
  wchar_t szComplet[kCapacite];
  if (bGetCheminComplet(szComplet, kCapacite, sz, nullptr, nullptr)) return szComplet;
  // The file system refuses the path: its error, else one saying so.
  _CXErrorModule7 clErreur;
  if (!bGetCheminComplet(szComplet, kCapacite, sz, nullptr, &clErreur) && !clErreur.bEstErreur()) {
    PrepareErreurFichier(clErreur, ENAMETOOLONG);
    AjouteMessageFichier(clErreur, kMessageCheminComplet, *sz != 0 ? sz : pszNom);
  }
  LeveErreurFichier(clErreur);
}

std::wstring CTableManager::vRepertoireFichier(const wchar_t* pszNom, const CTableDesc* pclDescription) {
  std::wstring s;
  if (const CParametresNom* pcl = pChercheParametres(pszNom); pcl != nullptr) s = pcl->sGetRepertoire();
  if (s.empty()) s = m_pclParametresDefaut->sGetRepertoire();
  if (s.empty() && pclDescription != nullptr) s = pclDescription->pszGetRepertoire();
  s = sSansSeparateurFin(s);
  if (s.empty() || s == L".") return L".";
  if (s.size() >= 2 && s[0] == L'.' && s[1] == L'/') return s;
  return L"./" + s;
}

std::wstring CTableManager::pszNomFichierServeur(const wchar_t* pszNom, const CTableDesc& clDescription) {
  constexpr uint32_t kOptionNomChemin = 0x40;
  if ((clDescription.m_dwOptions & kOptionNomChemin) != 0) return pszNom != nullptr ? pszNom : L"";
  const CParametresNom* pcl = pChercheParametres(pszNom);
  const std::wstring sPhysique =
      pcl != nullptr && !pcl->sGetNomPhysique().empty() ? pcl->sGetNomPhysique() : sNomPhysiqueDe(clDescription);
  wchar_t sz[kCapacite];
  ConstruitCheminFichier(sz, vRepertoireFichier(pszNom, &clDescription).c_str(), sPhysique.c_str(),
                         clDescription.pszGetExtension());
  return sz;
}

std::wstring CTableManager::vCheminFichierNom(const wchar_t* pszNom) {
  const wchar_t* pszResolu = pChercheAlias(pszNom);
  CTableDesc* pclDesc = pGetTableDesc(pszResolu);
  std::wstring s = pszNomFichierServeur(pszNom, *pclDesc);
  pclDesc->nRelease();
  return s;
}

std::wstring CTableManager::vNomLogiqueDeChemin(const wchar_t* pszChemin) {
  std::vector<std::wstring> candidats;
  {
    CVerrouGestionnaire verrou(*this);
    for (const CAnalysis* pcl : m_tabAnalyse) {
      for (std::wstring& s : pcl->NomsFichiers()) candidats.push_back(std::move(s));
    }
    for (const auto& [sCle, st] : m_hTableDesc) {
      if (st.nGenre == kDescriptionDeclaree) candidats.push_back(st.pclDescription->pszGetNom());
    }
  }
  const std::wstring sCherche = sSansPointSlash(pszChemin != nullptr ? pszChemin : L"");
  for (const std::wstring& s : candidats) {
    try {
      if (wcscasecmp(sSansPointSlash(vCheminFichierNom(s.c_str())).c_str(), sCherche.c_str()) == 0) return s;
    } catch (CXError&) {
      // A name without a description has no path to compare.
    }
  }
  return {};
}

void CTableManager::vDefinitCheminFichier(const wchar_t* pszChemin, const wchar_t* pszNom, CTableDesc* pclDescription) {
  wchar_t szRepertoire[kTailleSortieSepareChemin] = {};
  wchar_t szNom[kTailleSortieSepareChemin] = {};
  wchar_t szExtension[kTailleSortieSepareChemin] = {};
  vSepareCheminNomExtension(pszChemin, szRepertoire, szNom, szExtension);
  const std::wstring sRepertoire = *szRepertoire != 0 ? sSansSeparateurFin(szRepertoire) : L".";
  vChangeConnexion(pszNom, nullptr);
  vSetRepertoireFichier(pszNom, sRepertoire.c_str());
  vSetNomPhysiqueFichier(pszNom, szNom);
  if (pclDescription != nullptr) pclDescription->pszSetExtension(szExtension);
}

void CTableManager::vSetRepertoireFichier(const wchar_t* pszNom, const wchar_t* pszRepertoire) {
  CVerrouGestionnaire verrou(*this);
  if (pszNom != nullptr && std::wcscmp(pszNom, L"*") == 0) {
    vLibereTousDataAccess();
    m_pclParametresDefaut->SetRepertoire(pszRepertoire);
    for (auto& [sCle, pcl] : m_hParametres) pcl->SetRepertoire(L"");
    return;
  }
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) vLibereDataAccess(pclAcces);
  // A file behind a driver (an XBase one) takes the directory as the
  // source of its connection.
  if (bAccesParPilote(pszNom, true, false)) {
    vChangeConnexionDecrite(pszNom, nullptr, nullptr, pszRepertoire, nullptr, 0, {});
  }
  pGetDataAccessParameters(pszNom, nullptr, true, true)->SetRepertoire(pszRepertoire);
}

void CTableManager::vSetNomPhysiqueFichier(const wchar_t* pszNom, const wchar_t* pszNomPhysique) {
  CVerrouGestionnaire verrou(*this);
  pGetDataAccessParameters(pszNom, nullptr, true, true)->SetNomPhysique(pszNomPhysique);
}

void CTableManager::vSubstitueNomFichier(const wchar_t* pszNom, const wchar_t* pszRemplacement) {
  CVerrouGestionnaire verrou(*this);
  if (pszRemplacement != nullptr && *pszRemplacement != 0) {
    m_hNomFichier.AjouteNom(pszNom, pszRemplacement);
  } else {
    m_hNomFichier.SupprimeNom(pszNom);
  }
}

const wchar_t* CTableManager::pszGetSubstitution(const wchar_t* pszNom) const {
  return m_hNomFichier.pszGetRemplacement(pszNom, nullptr);
}

bool CTableManager::bNomConnuAnalyses(const wchar_t* pszNom) {
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (pcl->bConnaitNom(pszNom, true, false)) return true;
  }
  return false;
}

bool CTableManager::bNomConnu(const wchar_t* pszNom, bool bOption) {
  if (pszNom == nullptr || *pszNom == 0) return false;
  CVerrouGestionnaire verrou(*this);
  const wchar_t* pszResolu = pChercheAlias(pszNom);
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (pcl->bConnaitNom(pszResolu, true, bOption)) return true;
  }
  if (m_hTableDesc.count(sNomLogique(pszResolu)) != 0) return true;
  return pChercheDataAccess(pszNom) != nullptr;
}

CTableDesc* CTableManager::pTrouveTableDesc(const wchar_t* pszNom) {
  CVerrouGestionnaire verrou(*this);
  try {
    for (const CAnalysis* pcl : m_tabAnalyse) {
      if (CTableDesc* pclDesc = pcl->pGetDescription(pszNom); pclDesc != nullptr) return pclDesc;
    }
  } catch (CXError&) {
    // An analysis that cannot answer ends the search through the analyses.
  }
  const auto it = m_hTableDesc.find(sNomLogique(pszNom));
  if (it != m_hTableDesc.end()) {
    it->second.pclDescription->nAddRef();
    return it->second.pclDescription;
  }
  vLeveErreurKQ(kSource, 200, kErreurDescriptionAbsente, pszNom != nullptr ? pszNom : L"");
}

bool CTableManager::bOublieNom(const wchar_t* pszNom) {
  CVerrouGestionnaire verrou(*this);
  if (bNomConnuAnalyses(pszNom)) return false;
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) vLibereDataAccess(pclAcces);
  const std::wstring sResolu = pChercheAlias(pszNom);
  bOublieParametresRequete(sResolu.c_str());
  auto bDeclare = [this](const wchar_t* psz) {
    const auto it = m_hTableDesc.find(sNomLogique(psz));
    return it != m_hTableDesc.end() && it->second.nGenre == kDescriptionDeclaree;
  };
  if (bDeclare(sResolu.c_str()) && bDeclare(pszNom)) {
    // The aliases made on a name declared from outside go with it.
    wchar_t* pszAlias = nullptr;
    wchar_t* pszSecond = nullptr;
    while (m_hAlias.bExtraitAliasDeCible(pszNom, &pszAlias, &pszSecond)) {
      const std::wstring sAlias = pszAlias != nullptr ? pszAlias : L"";
      std::free(pszAlias);
      std::free(pszSecond);
      if (!sAlias.empty()) bOublieNom(sAlias.c_str());
    }
  }
  return true;
}

std::wstring CTableManager::pszCheminPhysique(const wchar_t* pszNom, const CTableDesc& clDescription,
                                              const wchar_t* pszExtension, int32_t nFournisseur) {
  const int32_t n = nFournisseur >= 0 ? nFournisseur : clDescription.m_nGenre;
  if (n == kRoutePrivee || n == 10 || n == 17) {
    // Such tables stay private to the context.
    return std::to_wstring(nGetNumeroContexte()) + L"\r\n" + pChercheAlias(pszNom);
  }
  if (n == kRouteNative) {
    const CParametresNom* pcl = pChercheParametres(pszNom);
    return pcl != nullptr && !pcl->sGetNomPhysique().empty() ? pcl->sGetNomPhysique() : clDescription.pszGetNom();
  }
  const wchar_t* pszExt = pszExtension != nullptr && *pszExtension != 0 ? pszExtension : clDescription.pszGetExtension();
  if (pszExt == nullptr || *pszExt == 0) pszExt = L".fic";
  return pszConstruitNomComplet(pszNom, clDescription.pszGetRepertoireBase().c_str(),
                                clDescription.pszGetRepertoire().c_str(), sNomPhysiqueDe(clDescription).c_str(), pszExt);
}
