// The engine manager's operations of IKQManager and IKQForNA that are not
// the registries' or the services'.
#include "engine/manager/kq_manager_interfaces.h"

#include <cstdlib>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kErreurNonDisponible = 73269;

void* pNonDisponible(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return nullptr;
}

// Holds the new handler and releases the previous one.
void Remplace(IServiceRendu*& pclTenu, IServiceRendu* pclNouveau) {
  IServiceRendu* pclAncien = pclTenu;
  pclTenu = pclNouveau;
  if (pclAncien != nullptr && pclAncien != pclNouveau) pclAncien->vRendDirect();
}

}  // namespace

void* CKQManager::vpCopieContexte(void*, uint32_t, CXError* pclErreur) { return pNonDisponible(pclErreur); }

void* CKQManager::vpCopieContexteEx(void*, uint32_t, void*, void*, CXError* pclErreur) {
  return pNonDisponible(pclErreur);
}

int32_t CKQManager::vnChargeDescriptions(void* pLecteur, CXError* pclErreur, void* pContexte, uint32_t) {
  // Nothing to load without a reader or a context.
  if (pLecteur == nullptr || pContexte == nullptr) return 1;
  pNonDisponible(pclErreur);
  return 0;
}

bool CKQManager::vbTraiteActionClient(void*, void*, CXError*, bool* pbAutres) {
  // No client action is ever queued yet.
  if (pbAutres != nullptr) *pbAutres = false;
  return false;
}

void CKQManager::vNotifieNation(int32_t) {
  // No context has a connection to a server yet: the walk sends nothing.
  VisiteContextes([](CContext&) {});
}

void CKQManager::vAnalyseURLServeur(const wchar_t*, bool* pbPasUneURL, wchar_t** ppszUtilisateur,
                                    wchar_t** ppszMotDePasse, wchar_t** ppszHote, int32_t* pnPort, wchar_t** ppszBase,
                                    wchar_t** ppszReste) {
  if (pbPasUneURL != nullptr) *pbPasUneURL = true;
  for (wchar_t** pp : {ppszUtilisateur, ppszMotDePasse, ppszHote, ppszBase, ppszReste}) {
    if (pp != nullptr) *pp = nullptr;
  }
  if (pnPort != nullptr) *pnPort = 0;
}

void CKQManager::vLibereChaine(wchar_t** ppszTexte) {
  if (ppszTexte == nullptr) return;
  std::free(*ppszTexte);
  *ppszTexte = nullptr;
}

void CKQManager::vSetGestionnaireAnnexe(IServiceRendu* pclGestionnaire) {
  Remplace(m_pclGestionnaireAnnexe, pclGestionnaire);
}

void CKQManager::vSetGestionnaireActions(IServiceRendu* pclGestionnaire) {
  Remplace(m_pclGestionnaireActions, pclGestionnaire);
}

bool CKQManager::vbEvalueRequete(const wchar_t*, int32_t, CAny* pclValeur, void*) {
  if (pclValeur != nullptr) *pclValeur = CAny();
  // Raises when the SQL component cannot be had; its query manager is only
  // borrowed: preparing an expression through it is not offered yet.
  vLibereProxySQL(30, pGetProxySQL(30));
  return false;
}
