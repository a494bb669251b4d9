// The registries the engine manager keeps for several contexts or engine
// objects at once: objects by identifier, SQL connection and request
// numbers, shared texts, lock retry counts and the native access drivers'
// modules. Each has its own lock.
#include <atomic>
#include <iterator>

#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/identifiers.h"
#include "engine/manager/kq_manager.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr uint32_t kErreurIdentifiant = 72357;
constexpr int32_t kNbEssaisSansLimite = 2100000000;

std::atomic<uint32_t> g_nDerniereRequeteSQL{0};

[[noreturn]] void LeveIdentifiantInconnu(uint32_t nPoint) {
  _CXErrorModule7 clErreur(kErreurIdentifiant);
  clErreur.AjouteDetail(L"##InternalError##");
  AjouteLigneErreurInterne(clErreur, kSource, nPoint);
  throw clErreur;
}

}  // namespace

uint32_t CKQManager::nEnregistreObjetAvecId(void* pObjet, int32_t nType) {
  if (pObjet == nullptr) return 0;
  std::lock_guard verrou(m_mutexIds);
  bProchainIdentifiant(m_nDernierId, [this](uint32_t n) { return m_objets.count(n) != 0; });
  m_objets[m_nDernierId] = {pObjet, static_cast<uint8_t>(nType)};
  return m_nDernierId;
}

void CKQManager::RetireObjetAvecId(uint32_t nId) {
  std::lock_guard verrou(m_mutexIds);
  m_objets.erase(nId);
}

void* CKQManager::pGetObjetAvecId(uint32_t nId, int32_t nType) const {
  if (nId == 0) return nullptr;
  std::lock_guard verrou(m_mutexIds);
  auto it = m_objets.find(nId);
  if (it == m_objets.end()) LeveIdentifiantInconnu(7);
  if (it->second.nType != static_cast<uint8_t>(nType)) LeveIdentifiantInconnu(8);
  return it->second.pObjet;
}

int32_t CKQManager::nNumeroteConnexionSQL(int32_t nNumero) {
  std::lock_guard verrou(m_mutexNumeros);
  if (nNumero != -1) {
    if (nNumero >= 1 && static_cast<size_t>(nNumero) <= m_usagesConnexions.size() &&
        m_usagesConnexions[static_cast<size_t>(nNumero - 1)] > 0) {
      ++m_usagesConnexions[static_cast<size_t>(nNumero - 1)];
    }
    return nNumero;
  }
  size_t nEntree;
  if (!m_connexionsLibres.empty()) {
    nEntree = static_cast<size_t>(m_connexionsLibres.back());
    m_connexionsLibres.pop_back();
  } else {
    nEntree = m_usagesConnexions.size();
    m_usagesConnexions.push_back(0);
  }
  m_usagesConnexions[nEntree] = 1;
  return static_cast<int32_t>(nEntree + 1);
}

void CKQManager::LibereNumeroConnexionSQL(int32_t nNumero) {
  std::lock_guard verrou(m_mutexNumeros);
  if (nNumero < 1 || static_cast<size_t>(nNumero) > m_usagesConnexions.size()) return;
  int32_t& nUsages = m_usagesConnexions[static_cast<size_t>(nNumero - 1)];
  if (nUsages > 1) {
    --nUsages;
  } else if (nUsages == 1) {
    nUsages = 0;
    m_connexionsLibres.push_back(nNumero - 1);
  }
}

uint32_t CKQManager::nNumeroRequeteSQL() { return ++g_nDerniereRequeteSQL; }

const wchar_t* CKQManager::vpszPartageChaine(const wchar_t* pszTexte) {
  if (pszTexte == nullptr) return nullptr;
  std::lock_guard verrou(m_mutexChaines);
  auto [it, bNouveau] = m_chaines.try_emplace(pszTexte, 0);
  ++it->second;
  // The key of a node of the table does not move while it is there.
  return it->first.c_str();
}

void CKQManager::vLibereChainePartagee(const wchar_t* pszTexte) {
  if (pszTexte == nullptr) return;
  std::lock_guard verrou(m_mutexChaines);
  auto it = m_chaines.find(pszTexte);
  if (it != m_chaines.end() && --it->second == 0) m_chaines.erase(it);
}

void CKQManager::vAjouteRefChainePartagee(const wchar_t* pszTexte) {
  if (pszTexte == nullptr) return;
  std::lock_guard verrou(m_mutexChaines);
  auto it = m_chaines.find(pszTexte);
  if (it != m_chaines.end()) ++it->second;
}

int32_t CKQManager::nGetNbChainesPartagees() const {
  std::lock_guard verrou(m_mutexChaines);
  return static_cast<int32_t>(m_chaines.size());
}

bool CKQManager::SetNbEssais(int32_t nType, int32_t nValeur) {
  if (nType != 0 && nType != 1) return false;
  const int32_t n = nValeur == -1 ? kNbEssaisSansLimite : nValeur;
  std::lock_guard verrou(m_mutexNumeros);
  if (m_anNbEssais[nType] == n) return false;
  // No context holds a connection to a server yet: nothing to push.
  m_anNbEssais[nType] = n;
  return true;
}

int32_t CKQManager::nGetNbEssais(int32_t nType) const {
  std::lock_guard verrou(m_mutexNumeros);
  return nType == 0 || nType == 1 ? m_anNbEssais[nType] : 0;
}

int32_t CKQManager::nModulePiloteAccesNatif(int32_t nFournisseur) {
  // Provider 4 (SQL Server) is module 57, whose library is loaded as that
  // of module 74.
  static constexpr int32_t kModules[] = {-1, -1, 17, 15, 57, 101, 19, 32, 33, 34, 35, 38, -1, 47, 49, 50, 39, 63, 67, 76};
  if (nFournisseur < 0 || static_cast<size_t>(nFournisseur) >= std::size(kModules)) return -1;
  return kModules[nFournisseur];
}
