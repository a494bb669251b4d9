// The context's ways from a name to a data access, and the item and name
// operations built on them; the common steps of table operations.
#include <cwchar>

#include "base/component/vm_interfaces.h"
#include "engine/context/table_operation.h"

namespace {

constexpr uint32_t kSource = 4;
constexpr uint32_t kOptionsNonDonnees = 0x80;
constexpr uint32_t kOptionDefautEtendue = 0x80000;
constexpr uint32_t kModeOptionsVerrou = 0x38;
constexpr uint32_t kOptionVerrou2 = 0x10;

bool bNomVide(const wchar_t* psz) { return psz == nullptr || *psz == 0; }

// Engine numbers that say the file or item is unknown.
bool bErreurInconnu(uint32_t nErreur) {
  return nErreur == 70114 || nErreur == 70117 || nErreur == 71036 || nErreur == 72123;
}

}  // namespace

uint32_t CContext::nOptionsOperation(const stOPERATIONTABLE& stOperation) const {
  uint32_t nOptions = stOperation.nOptions & ~kOptionsNonDonnees;
  // Where the operation takes 0x80000, the binding's default carries it too.
  if ((stOperation.nOptions & kOptionsNonDonnees) != 0 && (stOperation.nMasque & kOptionDefautEtendue) != 0) {
    nOptions &= ~kOptionDefautEtendue;
  }
  if ((nOptions & ~stOperation.nMasque) != 0) vLeveErreurKQ(kSource, 31, 72302);
  if (stOperation.bLitEnregistrement && (nOptions & kModeOptionsVerrou) == 0 && m_bModeEnregistrement != 0) {
    nOptions |= kOptionVerrou2;
  }
  return nOptions;
}

int32_t CContext::nModeBlocage(uint32_t nOptions) {
  if ((nOptions & 0x08) != 0) return 1;
  if ((nOptions & 0x10) != 0) return 2;
  if ((nOptions & 0x20) != 0) return 3;
  return 0;
}

void CContext::vNoteEtatAcces(CDataAccess* pclAcces) {
  if (pclAcces == nullptr) {
    m_llNumeroCourant = -1;
    m_nEtatEnr1 = 1;
    m_nEtatEnr2 = 0;
    m_nValeurDescription = m_nResultatEnr = 0;
    return;
  }
  m_llNumeroCourant = pclAcces->vllGetNumeroCourant();
  const uint32_t dwEtat = pclAcces->vdwGetEtat();
  m_nEtatEnr1 = (dwEtat & kEtatAccesHorsFichier) != 0 ? 1 : 0;
  m_nEtatEnr2 = (dwEtat & kEtatAccesTrouve) != 0 ? 1 : 0;
  m_nErreurDerniere = 0;
  bool bActif = false, bRaye = false;
  pclAcces->vbEnregistrementCourant(bActif, bRaye);
  m_nValeurDescription = bActif ? 1 : 0;
  m_nResultatEnr = bRaye ? 1 : 0;
}

CDataAccess* CContext::pGetDataAccess(const wchar_t* pszNom, bool bLeveErreur) {
  CDataAccess* pclAcces =
      bNomVide(pszNom) ? m_clTableManager.pGetDataAccessCourant() : m_clTableManager.pChercheDataAccess(pszNom);
  if (pclAcces != nullptr && bLeveErreur) pclAcces->vLeveErreurEnAttente();
  return pclAcces;
}

CDataAccess* CContext::pOuvreDataAccess(const wchar_t* pszNom, int32_t nMode, int32_t nOuverture,
                                        std::wstring* psNomReel, uint32_t nOptions1, uint32_t nOptions2,
                                        bool bLeveErreur) {
  CDataAccess* pclAcces =
      bNomVide(pszNom) ? m_clTableManager.pGetDataAccessCourant()
                       : m_clTableManager.pOuvreDataAccessGarde(pszNom, nOuverture, psNomReel, nOptions1, nOptions2);
  if (nMode != 2 && pclAcces->vbPrepareMode(nMode == 1 ? 2 : 0, true)) OuvreFichiersAcces(*pclAcces, nMode == 1);
  if (bLeveErreur) pclAcces->vLeveErreurEnAttente();
  return pclAcces;
}

void CContext::OuvreFichiersAcces(CDataAccess& clAcces, bool bStrict) {
  constexpr uint32_t kOptionsOuverture = 0x40000000;
  auto fOuvre = [&](int32_t nMode) {
    if (clAcces.vbRelectureAdmise()) {
      clAcces.vnRelitCourant(nMode, true);
    } else {
      clAcces.vOuvreFichiers(kOptionsOuverture, nMode, L"");
    }
  };
  try {
    fOuvre(2);
    return;
  } catch (CXError& clErreur) {
    uint64_t nInfo = 0;
    if (clErreur.bGetInfo(30, &nInfo) && (nInfo & 1) != 0) clAcces.vPoseEtat(kEtatAccesReparation);
    if (bStrict) throw;
  } catch (...) {
    if (bStrict) throw;
  }
  fOuvre(0);
}

IZVInterface* CContext::pRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique) {
  return pOuvreDataAccess(pszTable, 2, 1, nullptr, 0, 0, true)->vpGetRubrique(pszRubrique);
}

IZVInterface* CContext::vpGetRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique) {
  IZVInterface* pclRubrique = nullptr;
  bOperation(pszTable, [&] { pclRubrique = pRubrique(pszTable, pszRubrique); });
  return pclRubrique;
}

int32_t CContext::vnGetRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique, IZVInterface*& pclRubrique) {
  pclRubrique = nullptr;
  bool bInconnu = false;
  const bool bOk = bOperation(pszTable, [&] {
    bInconnu = false;
    try {
      pclRubrique = pRubrique(pszTable, pszRubrique);
    } catch (CXError& clErreur) {
      if (!bErreurInconnu(clErreur.dwGetNumero())) throw;
      bInconnu = true;
    }
  });
  if (bInconnu) return 1;
  return bOk && pclRubrique != nullptr ? 0 : 2;
}

IZVInterface* CContext::vpGetRubriqueSansErreur(const wchar_t* pszTable, const wchar_t* pszRubrique) {
  try {
    return pRubrique(pszTable, pszRubrique);
  } catch (...) {
    return nullptr;
  }
}

IZVInterface* CContext::vpGetRubriqueAttachee(const wchar_t* pszTable) {
  try {
    CDataAccess* pclAcces = pGetDataAccess(pszTable, false);
    return pclAcces != nullptr ? pclAcces->vpGetRubriqueAttachee() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

bool CContext::vbAttacheRubrique(const wchar_t* pszTable, IZVInterface* pclRubrique) {
  try {
    CDataAccess* pclAcces = pGetDataAccess(pszTable, false);
    if (pclAcces != nullptr) {
      if (pclRubrique == nullptr) {
        pclAcces->vAttacheRubrique(nullptr);
        return true;
      }
      if (pclAcces->vbRubriqueAttachable(pclRubrique)) {
        pclAcces->vAttacheRubrique(pclRubrique);
        return true;
      }
    }
  } catch (...) {
    // Reported through the result.
  }
  if (pclRubrique == nullptr) return true;
  pclRubrique->vnRelease();
  return false;
}

IZVInterface* CContext::vpGetObjetAcces(const wchar_t* pszTable) {
  try {
    return pOuvreDataAccess(pszTable, 2, 1, nullptr, 0, 0, true)->vpGetObjetAuxiliaire();
  } catch (...) {
    return nullptr;
  }
}

bool CContext::vbRubriqueExiste(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
  try {
    // No analysis and no declared description: only an open file tells.
    CDataAccess* pclAcces = m_clTableManager.pChercheDataAccess(pszFichier);
    return pclAcces != nullptr && pclAcces->vbRubriqueExiste(pszRubrique);
  } catch (...) {
    return false;
  }
}

int32_t CContext::vnGetTypeNom(const wchar_t* pszNom) {
  if (bNomVide(pszNom)) return -1;
  try {
    if (const wchar_t* pszPoint = std::wcschr(pszNom, L'.'); pszPoint != nullptr) {
      const std::wstring sFichier(pszNom, pszPoint);
      return vbRubriqueExiste(sFichier.c_str(), pszPoint + 1) ? 1 : -1;
    }
    if (CDataAccess* pclAcces = m_clTableManager.pChercheDataAccess(pszNom); pclAcces != nullptr) {
      if (pclAcces->vbGenreSpecial1()) return 8;
      if (pclAcces->vbGenreSpecial2()) return 9;
      return 0;
    }
    if (m_clTableManager.bContientLien(pszNom)) return 2;
  } catch (...) {
    // An unknown name.
  }
  return -1;
}

int32_t CContext::vnGetTypeTable(const wchar_t*) {
  // Only a declared description has a table type, and none is declared in
  // this context yet.
  return 0;
}

bool CContext::vbSetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, const CAny& clValeur,
                              CXError* pclErreur) {
  std::lock_guard<CMutexOperations> verrou(m_mutex);
  try {
    m_clTableManager.vSetPropriete(pszNom, nIndice, nPropriete, clValeur);
    return true;
  } catch (CXError& clErreur) {
    m_clErreur.Copie(clErreur);
    nNormaliseErreurKQ(m_clErreur);
    if (pclErreur != nullptr) pclErreur->Copie(m_clErreur);
  }
  return false;
}

bool CContext::vbGetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, CAny& clValeur,
                              CXError* pclErreur) {
  std::lock_guard<CMutexOperations> verrou(m_mutex);
  try {
    m_clTableManager.vGetPropriete(pszNom, nIndice, nPropriete, clValeur);
    return true;
  } catch (CXError& clErreur) {
    _CXErrorModule7 clLocale;
    clLocale.Copie(clErreur);
    nNormaliseErreurKQ(clLocale);
    // No program call-back runs on a context yet: only the errors-ignored
    // mode keeps the failure out of the context's error.
    if ((m_dwModeContexte & 1) == 0) m_clErreur.Copie(clLocale);
    if (pclErreur != nullptr) pclErreur->Copie(clLocale);
  }
  return false;
}

bool CContext::vbOublieDescription(const wchar_t* pszNom) {
  std::lock_guard<CMutexOperations> verrou(m_mutex);
  try {
    m_clTableManager.bFermeDataAccess(pszNom);
    return true;
  } catch (...) {
    return false;
  }
}

bool CContext::vbFermeTout() {
  try {
    m_clTableManager.vFermeTout();
  } catch (CXError& clErreur) {
    // Background work that would not stop: the close reports it.
    m_clErreur.Copie(clErreur);
    nNormaliseErreurKQ(m_clErreur);
    return false;
  }
  return true;
}

bool CContext::vbFermeToutEtSQL() {
  // The session's SQL queries and connections join the context with the
  // SQL function manager; the tables close here.
  return vbFermeTout();
}
