// Copies of contexts: a new context under a new identifier, filled from the
// source while the source's operations wait, and registered once complete.
#include <ctime>
#include <new>
#include <unordered_map>

#include "engine/base/errors/engine_error.h"
#include "engine/context/context.h"
#include "engine/manager/identifiers.h"
#include "engine/manager/kq_manager.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr uint32_t kErreurIdentifiants = 72330;
constexpr uint32_t kErreurArgument = 72302;
constexpr uint32_t kErreurMemoire = 72319;
constexpr uint32_t kErreurInterne = 72326;
// Source objects to their copies, filled by the context's part of the copy.
constexpr size_t kNbSeauxCopies = 215;

}  // namespace

CAvertissementsCopie& CKQManager::AvertissementsCopie() {
  return m_clAvertissementsCopie;
}

CContext* CKQManager::pCopieContexte(CContext* pclSource, uint32_t nDrapeaux, IAvertissementsCopie* pclPuits,
                                     void* pDonneesHote, CXError* pclErreur) {
  if (pclSource == nullptr) {
    if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurArgument);
    return nullptr;
  }
  uint32_t nId;
  {
    std::lock_guard verrou(m_mutexContextes);
    if (!bProchainIdentifiant(m_nDernierIdContexte, [this](uint32_t n) { return m_contextes.count(n) != 0; })) {
      if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurIdentifiants);
      return nullptr;
    }
    nId = m_nDernierIdContexte;
    // Taken, but no context is visible under it before the copy is done.
    m_contextes.emplace(nId, nullptr);
  }
  CContext* pclCopie = nullptr;
  try {
    pclCopie = new CContext(*this, nId);
    std::unordered_map<const void*, void*> copies(kNbSeauxCopies);
    std::lock_guard verrouSource(pclSource->mutexOperations());
    m_clAvertissementsCopie.Verifie(pclPuits, pDonneesHote, [this] { return nGetNbContextes(); });
    // The context's own part of the copy (open tables, positions, filters,
    // connections) comes with the context's table operations; until then
    // the copy starts as a new context.
    {
      std::lock_guard verrou(m_mutexContextes);
      m_contextes[nId] = pclCopie;
    }
    // A full copy (no 0x20) would also ask the loaded native-access drivers
    // and the servers of the context's connections for their parts; none is
    // loaded or connected yet.
    static_cast<void>(nDrapeaux);
    return pclCopie;
  } catch (const std::bad_alloc&) {
    if (pclErreur != nullptr) {
      pclErreur->nSetErreur(&gstInfoModule, kErreurMemoire);
      pclErreur->SetNiveau(kNiveauErreur);
      pclErreur->AjouteDetail(L"##MemoryException##");
    }
  } catch (const CXError& clErreur) {
    if (pclErreur != nullptr) pclErreur->Copie(clErreur);
  } catch (...) {
    if (pclErreur != nullptr) {
      pclErreur->nSetErreur(&gstInfoModule, kErreurInterne);
      pclErreur->AjouteDetail(L"##InternalError##");
      AjouteLigneErreurInterne(*pclErreur, kSource, 12);
    }
  }
  {
    std::lock_guard verrou(m_mutexContextes);
    auto it = m_contextes.find(nId);
    if (it != m_contextes.end() && (it->second == nullptr || it->second == pclCopie)) m_contextes.erase(it);
  }
  delete pclCopie;
  return nullptr;
}
