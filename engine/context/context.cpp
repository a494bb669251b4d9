#include "engine/context/context.h"

#include <optional>

#include "base/component/execution.h"
#include "engine/binding/composante_quarrydex.h"
#include "engine/manager/kq_manager.h"

namespace {

std::mutex g_mutexReglages;
std::optional<stREGLAGESEXECUTION> g_stReglages;

}  // namespace

stREGLAGESEXECUTION stGetReglagesExecution() {
  std::lock_guard verrou(g_mutexReglages);
  if (!g_stReglages) {
    const stSERVICESVM& st = stGetServicesVM();
    g_stReglages = stREGLAGESEXECUTION{st.nModeExecution, st.nOptions};
  }
  return *g_stReglages;
}

void SetReglagesExecution(const stREGLAGESEXECUTION& st) {
  std::lock_guard verrou(g_mutexReglages);
  g_stReglages = st;
}

CContext::CContext(CKQManager& clManager, uint32_t nId) : m_clManager(clManager), m_nId(nId) {
  m_clManager.AjouteRefPoolThreads();
}

CContext::~CContext() {
  // The tables close before the worker threads they may use go; a close
  // that cannot finish leaves the rest to the manager's own end.
  try {
    m_clTableManager.vFermeTout();
  } catch (...) {
  }
  m_clManager.LiberePoolThreads();
}

void CContext::AjouteRef() { m_clManager.AjouteUtilisateurContexte(*this); }

int32_t CContext::nRelease(void* pValeur) { return m_clManager.nRetireUtilisateurContexte(*this, pValeur); }

CComposanteQuarrydex* CContext::pSetComposante(CComposanteQuarrydex* pclComposante) {
  CComposanteQuarrydex* pclAncienne = m_pclComposante;
  m_pclComposante = pclComposante;
  return pclAncienne;
}

void CContext::EnumereAccesDonnees(void*) {}

bool CContext::bLibereTablesNommees(const wchar_t*) { return true; }

bool CContext::vbGetVariable(void** ppAdresse, int32_t) {
  *ppAdresse = nullptr;
  return bOperation(L"", [] { vLeveErreurKQ(4, 127, 73269); });
}

void CContext::vNormaliseVariable(int32_t) {}

void CContext::NotePositionProgramme() {
  m_sProcedureErreur.clear();
  m_sElementErreur.clear();
  m_nLigneErreur = 0;
  if (m_pclComposante == nullptr) return;
  const wchar_t* pszElement = m_pclComposante->pszGetElementCourant(nullptr);
  if (pszElement == nullptr) return;
  m_sElementErreur = pszElement;
  m_nLigneErreur = m_pclComposante->nGetLigneCourante(nullptr);
  // Names of three characters or fewer are no procedure name.
  if (m_sElementErreur.size() > 3) m_sProcedureErreur = L"'" + m_sElementErreur + L"' ";
}
