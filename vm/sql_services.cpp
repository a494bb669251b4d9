#include "vm/sql_services.h"

#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "base/component/yj_library.h"
#include "vm/services.h"

namespace zvvm {

// The versioned services: their version interface, three reserved slots,
// then the operation that destroys them (slot 6). Declared outside any
// unnamed namespace: its implementations live in another library.
class IServiceVersionne : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual int32_t vnDetruit() = 0;

 protected:
  ~IServiceVersionne() = default;
};

namespace {

constexpr int32_t kModuleSql = 28;

struct stSERVICESQL {
  const wchar_t* pszNom;
  int32_t nProxy;
  int32_t nVersion;  // 0: not versioned
};

constexpr stSERVICESQL kastServices[] = {{L"SqlAnalyse", 5, 0},       {L"SqlSauve", 6, 0},
                                         {L"RequeteManager", 30, 2},   {L"SQLFilterManager", 31, 1},
                                         {L"SQLManager", 32, 2}};

const stSERVICESQL* pstService(const wchar_t* pszService) {
  if (pszService == nullptr) return nullptr;
  for (const stSERVICESQL& st : kastServices) {
    if (std::wcscmp(st.pszNom, pszService) == 0) return &st;
  }
  return nullptr;
}

std::mutex g_mutexDemandes;
std::map<std::wstring, int32_t> g_demandes;

}  // namespace

int32_t nNumeroServiceSql(const wchar_t* pszService) {
  const stSERVICESQL* pst = pstService(pszService);
  return pst != nullptr ? pst->nProxy : -1;
}

bool bServiceSqlAdmis(int32_t nProxy, const wchar_t* pszService) {
  if (pszService == nullptr || *pszService == 0) return true;
  if (nNumeroServiceSql(pszService) != nProxy) return false;
  std::lock_guard verrou(g_mutexDemandes);
  ++g_demandes[pszService];
  return true;
}

int32_t nNbDemandesSql(const wchar_t* pszService) {
  std::lock_guard verrou(g_mutexDemandes);
  auto it = g_demandes.find(pszService);
  return it == g_demandes.end() ? 0 : it->second;
}

void* pVerifieVersionSql(void* pObjet, int32_t nProxy, int32_t nVersion) {
  if (pObjet == nullptr || (nProxy != 30 && nProxy != 31 && nProxy != 32)) return pObjet;
  auto* pclService = static_cast<IServiceVersionne*>(pObjet);
  if (pclService->vnGetVersion() >= nVersion) return pObjet;
  pclService->vnDetruit();
  return nullptr;
}

void* pGetServiceSql(const wchar_t* pszService, int32_t nVersion) {
  const stSERVICESQL* pst = pstService(pszService);
  if (pst == nullptr) return nullptr;
  auto* pclRacine = reinterpret_cast<IServiceRacine*>(nService(7));
  if (pclRacine == nullptr) return nullptr;
  IZVInterface* pcl = pclRacine->vpGetServiceComposante(pst->nProxy, kModuleSql, 0, 1, pszService, 0, nullptr);
  return pVerifieVersionSql(pcl, pst->nProxy, nVersion > pst->nVersion ? nVersion : pst->nVersion);
}

}  // namespace zvvm
