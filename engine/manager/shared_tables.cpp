#include "engine/manager/shared_tables.h"

#include <map>

#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"

namespace {

constexpr uint32_t kSource = 17;
constexpr uint32_t kErreurInterne = 70001;

std::mutex gmtxFabriques;
std::map<int32_t, FabriqueTable>& fabriques() {
  static std::map<int32_t, FabriqueTable> gFabriques;
  return gFabriques;
}

}  // namespace

CTablePartagee::~CTablePartagee() {
  if (m_pclDescription != nullptr) m_pclDescription->nRelease();
}

void CTablePartagee::vInitialise(CTableDesc* pclDescription, CNAKQConnectionDescription*, const wchar_t* pszChemin) {
  if (pclDescription != nullptr) pclDescription->nAddRef();
  if (m_pclDescription != nullptr) m_pclDescription->nRelease();
  m_pclDescription = pclDescription;
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
}

CTablesPartagees& CTablesPartagees::clGlobal() {
  static CTablesPartagees* gpcl = new CTablesPartagees();  // lives to the process's end
  return *gpcl;
}

bool CTablesPartagees::bCherche(CTablePartagee*& pclTable, const std::wstring& sCle, uint32_t dwFlags) {
  std::lock_guard verrou(m_mtx);
  const auto it = m_tables.find(sCle);
  if (it == m_tables.end()) return false;
  pclTable = it->second;
  AjouteUtilisateur(pclTable, dwFlags);
  return true;
}

void CTablesPartagees::Enregistre(CTablePartagee* pclTable) {
  std::lock_guard verrou(m_mtx);
  auto [it, bNouvelle] = m_tables.emplace(pclTable->sGetCle(), pclTable);
  if (!bNouvelle) vLeveErreurKQ(kSource, 1, kErreurInterne);
  pclTable->nAddRef();
  ++pclTable->m_nUtilisateurs;
}

void CTablesPartagees::AjouteUtilisateur(CTablePartagee* pclTable, uint32_t dwFlags) {
  std::lock_guard verrou(m_mtx);
  ++pclTable->m_nUtilisateurs;
  if ((dwFlags & kSansOuverture) == 0) ++pclTable->m_nOuvertures;
}

bool CTablesPartagees::bLibere(CTablePartagee* pclTable, uint32_t) {
  {
    std::lock_guard verrou(m_mtx);
    if (--pclTable->m_nUtilisateurs > 0) return false;
    const auto it = m_tables.find(pclTable->sGetCle());
    if (it == m_tables.end() || it->second != pclTable) return false;
    m_tables.erase(it);
  }
  pclTable->nRelease();
  return true;
}

size_t CTablesPartagees::nGetNombre() {
  std::lock_guard verrou(m_mtx);
  return m_tables.size();
}

void SetFabriqueTable(int32_t nGenre, FabriqueTable fFabrique) {
  std::lock_guard verrou(gmtxFabriques);
  if (fFabrique) {
    fabriques()[nGenre] = std::move(fFabrique);
  } else {
    fabriques().erase(nGenre);
  }
}

CTablePartagee* pCreeObjetTable(const std::wstring& sCle, int32_t nGenre) {
  FabriqueTable f;
  {
    std::lock_guard verrou(gmtxFabriques);
    const auto it = fabriques().find(nGenre);
    if (it == fabriques().end()) return nullptr;
    f = it->second;
  }
  return f(sCle, nGenre);
}
