#include "engine/context/error_handlers.h"

#include <cwchar>

#include "base/component/vm_interfaces.h"
#include "engine/base/errors/engine_error.h"
#include "engine/access/data_access.h"
#include "engine/context/context.h"
#include "engine/tables/logical_name.h"

namespace {

constexpr uint32_t kBitsTypes = 0x79f;
constexpr uint32_t kBitTousTypes = 0x20;
constexpr uint32_t kTousSaufIndex = 0x71f;
constexpr uint32_t kOrdreTypes[] = {1, 512, 2, 4, 8, 16, 128, 256, 1024};

// Replaces the captured error by a handler's failure, naming the handler.
void RemplaceErreur(CXError& clErreur, uint32_t nErreur, const wchar_t* pszNom) {
  clErreur.nSetErreur(&gstInfoModule, nErreur, pszNom);
  nNormaliseErreurKQ(clErreur);
}

}  // namespace

CRefProcedure::CRefProcedure(const CRefProcedure& cl) : m_pcl(cl.m_pcl) {
  if (m_pcl != nullptr) m_pcl->vnAddRef();
}

CRefProcedure& CRefProcedure::operator=(const CRefProcedure& cl) {
  if (cl.m_pcl != nullptr) cl.m_pcl->vnAddRef();
  if (m_pcl != nullptr) m_pcl->vnRelease();
  m_pcl = cl.m_pcl;
  return *this;
}

CRefProcedure::~CRefProcedure() {
  if (m_pcl != nullptr) m_pcl->vnRelease();
}

uint32_t CGestionsErreur::nTypesDuMasque(uint32_t nMasque) {
  if ((nMasque & ~(kBitsTypes | kBitTousTypes)) != 0) vLeveErreurKQ(4, 23, 72302, L"");
  if ((nMasque & kBitTousTypes) != 0) return (nMasque & ~0x73fu) | kTousSaufIndex;
  return nMasque;
}

int32_t CGestionsErreur::nIndice(uint32_t nType) {
  for (int32_t i = 0; i < 9; ++i) {
    if (kOrdreTypes[i] == nType) return i;
  }
  return -1;
}

void CGestionsErreur::Definit(uint32_t nTypes, const stGESTIONERREUR& stGestion) {
  for (int32_t i = 0; i < 9; ++i) {
    if ((nTypes & kOrdreTypes[i]) != 0) m_gestions[i] = stGestion;
  }
}

void CGestionsErreur::Retire(uint32_t nTypes) {
  for (int32_t i = 0; i < 9; ++i) {
    if ((nTypes & kOrdreTypes[i]) != 0) m_gestions[i].reset();
  }
}

const stGESTIONERREUR* CGestionsErreur::pGet(uint32_t nType) const {
  const int32_t i = nIndice(nType);
  return i >= 0 && m_gestions[i] ? &*m_gestions[i] : nullptr;
}

void AppliqueReponseGestion(CXError& clErreur, const stVALEURVM* pstValeur, const wchar_t* pszNom) {
  if (pstValeur == nullptr) return RemplaceErreur(clErreur, 70303, pszNom);
  if (pstValeur->nType == 1 || pstValeur->nType >= 16) return RemplaceErreur(clErreur, 70301, pszNom);
  if (pstValeur->nType != 4 && pstValeur->nType != 8) return RemplaceErreur(clErreur, 70302, pszNom);
  switch (static_cast<uint32_t>(pstValeur->nValeur)) {
    case 0x80000000u: clErreur.SetNiveau(kNiveauRelance); break;
    case 0x80000001u: break;
    case 0x80000003u: clErreur.SetNiveau(kNiveauReponse3); break;
    case 0x80000004u: clErreur.SetNiveau(kNiveauReponse4); break;
    case 0x80000008u: clErreur.SetNiveau(kNiveauReponse8); break;
    default: RemplaceErreur(clErreur, 70302, pszNom); break;
  }
}

bool CContext::bDefinitGestionErreur(const wchar_t* pszFichier, uint32_t nTypes, IHoteMoteurVM* pclVM,
                                     const wchar_t* pszNom) {
  return bOperation(pszFichier, [&] {
    const uint32_t nTypesDefinis = CGestionsErreur::nTypesDuMasque(nTypes);
    // The current file is the table manager's current data access.
    const std::wstring sFichier = pszFichier != nullptr && *pszFichier != 0
                                      ? std::wstring(pszFichier)
                                      : std::wstring(m_clTableManager.pGetDataAccessCourant()->pszGetNom());
    const bool bTous = sFichier == L"*";
    auto fApplique = [&](CGestionsErreur& clGestions, const stGESTIONERREUR* pstGestion) {
      if (pstGestion == nullptr) {
        clGestions.Retire(nTypesDefinis);
      } else {
        clGestions.Definit(nTypesDefinis, *pstGestion);
      }
    };
    std::optional<stGESTIONERREUR> stGestion;
    if (pszNom != nullptr) {
      stGestion.emplace();
      stGestion->sNom = pszNom;
      if (*pszNom != 0) {
        const stREGLAGESEXECUTION& stReglages = stGetReglagesExecution();
        const bool bWeb = stReglages.nModeExecution == kModeExecutionWebMoteur;
        const int32_t nType = pclVM != nullptr ? pclVM->vnTypeElement(pszNom) : 0;
        if (!bWeb && (nType == 2 || nType == 258)) {
          if ((stReglages.nOptions & 0x40) != 0) vLeveErreurKQ(3, 50, 72355);
          stGestion->nMode = kGestionFenetre;
        } else if (bWeb && nType == 0x10002) {
          stGestion->nMode = kGestionWeb;
        } else {
          _CXErrorModule7 clRecherche;
          IProcedureVM* pcl = pclVM != nullptr ? pclVM->vpChercheProcedure(pszNom, &clRecherche) : nullptr;
          if (pcl == nullptr) vLeveErreurChainee(3, 5, clRecherche, bWeb ? 72348 : 72320, pszNom);
          stGestion->clProcedure = CRefProcedure(pcl);
          stGestion->nMode = kGestionProcedure;
        }
      }
    }
    const stGESTIONERREUR* pstGestion = stGestion ? &*stGestion : nullptr;
    if (bTous) {
      fApplique(m_gestionsDefaut, pstGestion);
      for (auto& [sNom, clGestions] : m_gestionsFichiers) fApplique(clGestions, pstGestion);
    } else {
      // A file registered for the first time starts from the defaults.
      auto [it, bNouveau] = m_gestionsFichiers.try_emplace(sNomLogique(sFichier.c_str()), m_gestionsDefaut);
      fApplique(it->second, pstGestion);
    }
  });
}

bool CContext::bGetGestionErreur(const wchar_t* pszFichier, uint32_t nType, const stGESTIONERREUR*& pstGestion) {
  pstGestion = nullptr;
  try {
    std::wstring sNom;
    if (pszFichier != nullptr && *pszFichier != 0) {
      sNom = sNomLogique(pszFichier);
    } else if (CDataAccess* pcl = m_clTableManager.pGetDataAccessCourantSansErreur(); pcl != nullptr) {
      sNom = sNomLogique(pcl->pszGetNom());
    }
    const auto it = m_gestionsFichiers.find(sNom);
    pstGestion = (it != m_gestionsFichiers.end() ? it->second : m_gestionsDefaut).pGet(nType);
    return true;
  } catch (...) {
    return false;
  }
}
