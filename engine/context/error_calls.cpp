// The calls of the program's error handlers and of the default windows:
// which handler a captured error goes to, how a window or procedure is run
// (on this thread, or by the client-action thread when this one may not
// open windows) and how its answer becomes the context error.
#include <atomic>
#include <chrono>
#include <cwchar>
#include <semaphore>
#include <thread>

#include "base/component/vm_interfaces.h"
#include "base/string/text_helpers.h"
#include "base/value/any.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/errors/error_numbers.h"
#include "engine/binding/composante_quarrydex.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/thread_pool.h"
#include "engine/tables/logical_name.h"

namespace {

constexpr uint32_t kInfoNomTable = 6;
constexpr uint32_t kInfoConnexion = 32;
constexpr int32_t kNoticeDebutGestion = 16;
constexpr int32_t kNoticeFinGestion = 17;
constexpr int64_t kArgumentNotice = 2;
// The engine's own library of default windows.
constexpr uint32_t kRessourceFenetres = 6816;
// Run-time options that suppress every default window, or all but the
// lost-connection one.
constexpr int64_t kSansFenetresParDefaut = 0x1400840;
constexpr int64_t kSeuleReconnexion = 0x200;
constexpr uint16_t kTypeTexteLarge = 16;

const wchar_t* pszInfoTexte(const CXError& clErreur, uint32_t nCode) {
  uint64_t n = 0;
  return clErreur.bGetInfo(nCode, &n) && n != 0 ? reinterpret_cast<const wchar_t*>(n) : L"";
}

const wchar_t* pszFenetreParDefaut(uint32_t nType) {
  switch (nType) {
    case 1:
    case 512: return L"Blocage";
    case 4: return L"Doublon";
    case 8: return L"Integrite";
    case 16: return L"MotDePasse";
    case 128: return L"Reindexation";
    case 256: return L"SaisieObligatoire";
    case 1024: return L"Reconnexion";
    default: return nullptr;
  }
}

}  // namespace

// A window to show for a context, run by the client-action thread. The
// waiter and that thread exchange its state (0 queued, 1 running, 2
// abandoned by the waiter, 3 done); whichever sees the other's mark frees
// it, so it is freed exactly once.
class CActionFenetre {
 public:
  CActionFenetre(CContext& clContexte, const wchar_t* pszNom, bool bBibliotheque, IHoteMoteurVM* pclVM)
      : m_clContexte(clContexte), m_sNom(pszNom), m_bBibliotheque(bBibliotheque), m_pclVM(pclVM) {}

  // On the client-action thread. Nothing of the action is touched after the
  // post: the waiter frees it then.
  void Execute() {
    if (m_nEtat.exchange(1) == 2) {
      delete this;
      return;
    }
    try {
      m_clContexte.ExecuteFenetreErreur(m_sNom.c_str(), m_bBibliotheque, m_pclVM, true);
    } catch (...) {
      // The window's failure leaves the captured error; the waiter goes on.
    }
    m_nEtat.store(3);
    m_semaphore.release();
    std::this_thread::yield();
  }

  std::binary_semaphore m_semaphore{0};
  std::atomic<int32_t> m_nEtat{0};

 private:
  CContext& m_clContexte;
  const std::wstring m_sNom;
  const bool m_bBibliotheque;
  IHoteMoteurVM* const m_pclVM;
};

namespace {

// Hands an action to a worker of the engine's threads; the executor goes
// with its task.
class CExecuteurAction final : public IThreadExecutor {
 public:
  explicit CExecuteurAction(CActionFenetre* pclAction) : m_pclAction(pclAction) {}
  void vExecute(CThreadInfo*, void*) override { m_pclAction->Execute(); }
  void vPrepare(CThreadInfo*, int64_t) override {}
  void vTermine(CThreadInfo*) override { delete this; }

 private:
  CActionFenetre* m_pclAction;
};

bool bLanceAction(CKQManager& clManager, CActionFenetre* pclAction) {
  CThreadPool* pclPool = clManager.pclGetPoolThreads();
  if (pclPool == nullptr) return false;
  try {
    CThreadInfo* pclThread = pclPool->pPrendThread();
    pclThread->LanceExecuteur(new CExecuteurAction(pclAction), 0);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

int32_t CContext::nEntreAppelVM(IHoteMoteurVM* pclVM, void* pDonnees) {
  const int32_t n = m_nAppelsVM++;
  if (n == 0) {
    m_pclVM = pclVM;
    m_pDonneesVM = pDonnees;
    m_bGestionErreurEnCours = false;
    m_sFenetreAffichee.clear();
  }
  return n;
}

int32_t CContext::nSortAppelVM() {
  const int32_t n = m_nAppelsVM--;
  if (n <= 1) {
    m_pclVM = nullptr;
    m_pDonneesVM = nullptr;
    m_nAppelsVM = 0;
    m_bGestionErreurEnCours = false;
    m_sFenetreAffichee.clear();
  }
  return n;
}

CPorteeAppelVM::CPorteeAppelVM(CContext& clContexte, IHoteMoteurVM* pclVM, void* pDonnees)
    : m_clContexte(clContexte),
      m_pclVM(clContexte.m_pclVM),
      m_pDonnees(clContexte.m_pDonneesVM),
      m_nAppels(clContexte.m_nAppelsVM) {
  clContexte.m_pclVM = pclVM;
  clContexte.m_pDonneesVM = pDonnees;
  clContexte.m_nAppelsVM = 1;
}

void CPorteeAppelVM::Termine() {
  if (m_bTermine) return;
  m_bTermine = true;
  m_clContexte.m_pclVM = m_pclVM;
  m_clContexte.m_pDonneesVM = m_pDonnees;
  m_clContexte.m_nAppelsVM = m_nAppels;
}

bool CContext::bFenetreAutorisee(const wchar_t* pszNom) const {
  if (!m_bGestionErreurEnCours) return true;
  return !m_sFenetreAffichee.empty() &&
         nCompareChainesLocale(pszNom != nullptr ? pszNom : L"", m_sFenetreAffichee.c_str(), kMapSansCasseNiAccent) ==
             0;
}

int32_t CContext::nSetCreationAutomatique(IReponseCreation* pclObjet, int64_t a, int64_t b, int64_t c, int64_t d) {
  if (pclObjet != nullptr) m_nCreationAutomatique = pclObjet->vnRepond(pclObjet, a, b, c, d);
  return m_nCreationAutomatique;
}

IHoteMoteurVM* CContext::pclVMEmpruntable() const {
  if (m_nAppelsVM > 0) return m_pclVM;
  return m_pclComposante != nullptr ? m_pclComposante->pclGetHoteMoteur() : nullptr;
}

uint32_t CContext::nAppelleProcedureErreur(stETATOPERATION& stEtat) {
  if (m_bGestionErreurEnCours) return 0;
  const uint32_t nErreur = m_clErreur.dwGetNumero();
  const uint32_t nType = nTypeErreurAutomatique(nErreur);
  if (nType == 64) return 0;
  IHoteMoteurVM* pclVM = pclVMEmpruntable();
  if (pclVM == nullptr) return 0;
  // Outside a call from the virtual machine the component's interface is
  // borrowed for the time of this error.
  const bool bEmprunt = m_nAppelsVM == 0;
  if (bEmprunt) nEntreAppelVM(pclVM, nullptr);
  m_bGestionErreurEnCours = true;
  struct stFIN {
    CContext& cl;
    bool bEmprunt;
    ~stFIN() {
      cl.m_bGestionErreurEnCours = false;
      if (bEmprunt) cl.nSortAppelVM();
    }
  } stFin{*this, bEmprunt};
  try {
    const std::wstring sTable = pszInfoTexte(m_clErreur, kInfoNomTable);
    if (!sTable.empty()) {
      const stGESTIONERREUR* pst = nullptr;
      if (!bGetGestionErreur(sTable.c_str(), nType, pst)) return nType;
      if (pst != nullptr) {
        // A copy: the handler may register again meanwhile.
        const stGESTIONERREUR stGestion = *pst;
        AppelleGestionErreur(stGestion);
      } else if (nErreur != 73002 &&
                 (m_clTableManager.bNomConnu(sTable.c_str()) || m_gestionsFichiers.count(sNomLogique(sTable.c_str())) != 0)) {
        TraiteErreurSansGestion(nType, stEtat.nStatut);
      }
      return nType;
    }
    // Without a table only the lost connection and the server's lock go on,
    // with what the context registered for every file.
    const bool bConnexion = nErreur == 74000 && *pszInfoTexte(m_clErreur, kInfoConnexion) != 0 &&
                            m_clErreur.nGetNiveau() != kNiveauFatal;
    if (nErreur != 74011 && nErreur != 73002 && !bConnexion) return nType;
    if (const stGESTIONERREUR* pst = m_gestionsDefaut.pGet(nType); pst != nullptr) {
      const stGESTIONERREUR stGestion = *pst;
      AppelleGestionErreur(stGestion);
    } else if (nErreur != 73002) {
      TraiteErreurSansGestion(nType, stEtat.nStatut);
    }
  } catch (...) {
    // A failure while handling leaves the error as captured.
  }
  return nType;
}

void CContext::AppelleGestionErreur(const stGESTIONERREUR& stGestion) {
  if (stGestion.sNom.empty()) return;
  vReinitialiseVerifications();
  switch (stGestion.nMode) {
    case kGestionWeb: AppelleElementWeb(stGestion.sNom.c_str(), false); break;
    case kGestionProcedure: AppelleProcedureErreur(stGestion.sNom.c_str(), stGestion.clProcedure.pclGet()); break;
    case kGestionFenetre: AfficheFenetreErreur(stGestion.sNom.c_str(), false); break;
    default: break;
  }
}

void CContext::TraiteErreurSansGestion(uint32_t nType, uint8_t nStatut) {
  const int64_t nOptions = stGetReglagesExecution().nOptions;
  if ((nOptions & kSansFenetresParDefaut) != 0) return;
  if ((nOptions & kSeuleReconnexion) != 0 && nType != 1024) return;
  AfficheFenetreParDefaut(nType, nStatut);
}

void CContext::AfficheFenetreParDefaut(uint32_t nType, uint8_t nStatut) {
  const bool bWeb = stGetReglagesExecution().nModeExecution == kModeExecutionWebMoteur;
  if (nType == 256 && bWeb) return;
  if (nType == 4 && (nStatut & kStatutOptionBlocage) != 0) return;
  const wchar_t* pszNom = pszFenetreParDefaut(nType);
  if (pszNom == nullptr && nType != 2) return;
  vReinitialiseVerifications();
  if (nType == 2) {
    // The web run-time's conflict procedure comes through a service of the
    // binding that this engine is not given: nothing to call.
    if (bWeb) return;
    const std::wstring sFichier = pszInfoTexte(m_clErreur, kInfoNomTable);
    const int32_t nEtat1 = nEtatConflit(sFichier.c_str(), 2010);
    const int32_t nEtat2 = nEtatConflit(sFichier.c_str(), 2011);
    const bool bEtat = (nEtat1 == 1 && nEtat2 != 1) || (nEtat1 == 2 && nEtat2 == 4);
    AfficheFenetreErreur(bEtat ? L"ModifEtat" : L"Modif", true);
    return;
  }
  if (bWeb) {
    AppelleElementWeb((std::wstring(pszNom) + L"_QX").c_str(), true);
  } else {
    AfficheFenetreErreur(pszNom, true);
  }
}

void CContext::AfficheFenetreErreur(const wchar_t* pszNom, bool bBibliotheque) {
  IHoteMoteurVM* pclVM = m_pclVM;
  if (pclVM == nullptr) return;
  if (pclVM->vbPeutOuvrirFenetre()) {
    ExecuteFenetreErreur(pszNom, bBibliotheque, pclVM, false);
    return;
  }
  auto* pclAction = new CActionFenetre(*this, pszNom, bBibliotheque, pclVM);
  if (!bLanceAction(m_clManager, pclAction)) {
    delete pclAction;
    m_clErreur.SetNiveau(kNiveauErreur);
    return;
  }
  // Every level of the operation mutex goes while the window runs on the
  // other thread, so that its own operations on this context (and a nested
  // operation's hold) never block it; as many levels come back.
  const int32_t nNiveaux = m_mutex.nLacheTout();
  if (!pclAction->m_semaphore.try_acquire_for(std::chrono::milliseconds(m_nAttenteActionMs))) {
    if (pclAction->m_nEtat.exchange(2) == 0) {
      // Not started: the client-action thread frees it when it gets there.
      m_mutex.Reprend(nNiveaux);
      m_clErreur.SetNiveau(kNiveauErreur);
      return;
    }
    // Running, or done just now: its post comes (or came) before it may go.
    pclAction->m_semaphore.acquire();
  }
  m_mutex.Reprend(nNiveaux);
  delete pclAction;
}

void CContext::ExecuteFenetreErreur(const wchar_t* pszNom, bool bBibliotheque, IHoteMoteurVM* pclVM,
                                    bool bAutreThread) {
  std::unique_lock<CMutexOperations> verrou(m_mutex, std::defer_lock);
  if (bAutreThread) verrou.lock();
  _CXErrorModule7 clSauve;
  clSauve.Copie(m_clErreur);
  const uint8_t bErreurEnr3 = m_bErreurEnr3;
  pclVM->vSetContexteCourant(this);
  pclVM->vNotifie(kNoticeDebutGestion, kArgumentNotice);
  m_sFenetreAffichee = pszNom;
  const stBIBLIOTHEQUEFENETRES stBibliotheque{&gstInfoModule, L"ZVL", kRessourceFenetres};
  stVALEURVM stRetour;
  _CXErrorModule7 clOuverture;
  int32_t nResultat;
  {
    // On the client-action thread the window runs with the mutex free.
    if (bAutreThread) verrou.unlock();
    nResultat = pclVM->vnOuvreFenetre(pszNom, bBibliotheque ? &stBibliotheque : nullptr, m_pDonneesVM, this,
                                      &clOuverture, &stRetour);
    if (bAutreThread) verrou.lock();
  }
  m_sFenetreAffichee.clear();
  pclVM->vNotifie(kNoticeFinGestion, kArgumentNotice);
  if (nResultat != 0) {
    m_clErreur.Copie(clSauve);
    m_clErreur.SetNiveau(kNiveauErreur);
    return;
  }
  AppliqueReponse(clSauve, bErreurEnr3, stRetour.nType == 0 ? nullptr : &stRetour, pszNom);
}

void CContext::AppelleElementWeb(const wchar_t*, bool) {
  // The web run-time's elements are reached through a service of the
  // binding's callback interface, which this engine is not given: the
  // captured error stands.
}

void CContext::AppelleProcedureErreur(const wchar_t* pszNom, IProcedureVM* pclProcedure) {
  _CXErrorModule7 clSauve;
  clSauve.Copie(m_clErreur);
  const uint8_t bErreurEnr3 = m_bErreurEnr3;
  IHoteMoteurVM* pclVM = m_pclVM;
  stVALEURVM stRetour;
  _CXErrorModule7 clAppel;
  bool bAppele = false;
  if (pclVM != nullptr && pclProcedure != nullptr) {
    pclProcedure->vnAddRef();
    pclVM->vSetContexteCourant(this);
    {
      CSansMutexOperations sansMutex(m_mutex);
      pclVM->vNotifie(kNoticeDebutGestion, kArgumentNotice);
      bAppele = pclVM->vbAppelleProcedure(pclProcedure, this, &clAppel, &stRetour);
      pclVM->vNotifie(kNoticeFinGestion, kArgumentNotice);
    }
    pclProcedure->vnRelease();
  }
  if (bAppele && !clAppel.bEstErreur()) {
    AppliqueReponse(clSauve, bErreurEnr3, stRetour.nType == 0 ? nullptr : &stRetour, pszNom);
    return;
  }
  m_clErreur.Copie(clSauve);
  m_bErreurEnr3 = bErreurEnr3;
  m_clErreur.SetNiveau(kNiveauErreur);
}

void CContext::AppliqueReponse(const CXError& clSauve, uint8_t bErreurEnr3, const stVALEURVM* pstValeur,
                               const wchar_t* pszNom) {
  m_clErreur.Copie(clSauve);
  m_bErreurEnr3 = bErreurEnr3;
  AppliqueReponseGestion(m_clErreur, pstValeur, pszNom);
}

CDataAccess* CContext::pAccesConflit(const wchar_t* pszFichier, int32_t nSelecteur) {
  if (nSelecteur < 2010 || nSelecteur > 2012) vLeveErreurKQ(4, 1, 72302);
  CDataAccess* pclAcces = pszFichier == nullptr || *pszFichier == 0
                              ? m_clTableManager.pGetDataAccessCourant()
                              : m_clTableManager.pOuvreDataAccessGarde(pszFichier, 1);
  pclAcces->vLeveErreurEnAttente();
  return pclAcces;
}

int32_t CContext::nEtatConflit(const wchar_t* pszFichier, int32_t nSelecteur) {
  try {
    return pAccesConflit(pszFichier, nSelecteur)->vnEtatEnregistrement(nSelecteur);
  } catch (...) {
    return 64;
  }
}

template <class F>
bool CContext::bCadreSansDebut(const wchar_t* pszTable, F&& fCorps) {
  std::lock_guard<CMutexOperations> verrou(m_mutex);
  try {
    fCorps();
    return true;
  } catch (CXError& clErreur) {
    m_clErreur.Copie(clErreur);
    nNormaliseErreurKQ(m_clErreur);
  } catch (const std::bad_alloc&) {
    m_clErreur.nSetErreur(&gstInfoModule, kErreurMemoire);
    m_clErreur.AjouteDetail(kMarqueurErreurMemoire);
  } catch (...) {
    m_clErreur.nSetErreur(&gstInfoModule, kErreurInterne);
    m_clErreur.AjouteDetail(kMarqueurErreurInterne);
    nNormaliseErreurKQ(m_clErreur);
  }
  NommeTable(pszTable);
  return false;
}

bool CContext::bEtatEnregistrementConflit(int32_t& nEtat, const wchar_t* pszFichier, int32_t nSelecteur) {
  nEtat = 64;
  return bCadreSansDebut(pszFichier, [&] {
    nEtat = pAccesConflit(pszFichier, nSelecteur)->vnEtatEnregistrement(nSelecteur);
  });
}

bool CContext::bLitRubriqueConflit(CAny& clValeur, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                   int32_t nOption, int32_t nSelecteur) {
  clValeur.ChangeType(kTypeTexteLarge);
  clValeur.Noyau().vSetChaineW(L"");
  return bCadreSansDebut(pszFichier, [&] {
    pAccesConflit(pszFichier, nSelecteur)->vLitRubriqueConflit(clValeur, pszRubrique, nOption, nSelecteur);
    // Texts, binaries and memos stay as they are; the rest reads as text.
    static constexpr uint8_t kTelsQuels[] = {16, 20, 24, 25, 81, 110};
    const uint8_t nCode = static_cast<uint8_t>(clValeur.nGetType() & kMasqueCodeType);
    for (uint8_t n : kTelsQuels) {
      if (n == nCode) return;
    }
    clValeur.nConvertit(kTypeTexteLarge, nullptr, 0);
  });
}

bool CContext::bTraiteErreurExterne(CXError& clErreur) {
  std::lock_guard<CMutexOperations> verrou(m_mutex);
  _CXErrorModule7 clSauveContexte;
  clSauveContexte.Copie(m_clErreur);
  _CXErrorModule7 clSauveErreur;
  clSauveErreur.Copie(clErreur);
  stETATOPERATION stEtat;
  try {
    GereErreurMoteur(clErreur, stEtat, false, nullptr);
  } catch (...) {
    // The handling failed: the error stands as it came.
  }
  const int32_t nNiveau = m_clErreur.nGetNiveau();
  clErreur.Copie(clSauveErreur);
  if (nNiveau == kNiveauReponse8 || nNiveau == kNiveauReponse4) clErreur.SetNiveau(nNiveau);
  m_clErreur.Copie(clSauveContexte);
  return nNiveau == kNiveauRelance;
}

bool CContext::bTraiteErreurConnexion(CXError* pclErreur) {
  constexpr uint32_t kConnexionPerdue = 74000;
  if (pclErreur == nullptr || nNumeroLangageKQ(*pclErreur) != kConnexionPerdue) return false;
  return bTraiteErreurExterne(*pclErreur);
}
