#include "vm/named_services.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "vm/zvvm.h"

namespace zvvm {
namespace {

// One object for every named service. The operations the engine calls sit
// at their numbers, counted from 0: 0 and 6 give a per-use object back, 14
// hands the transaction service the service root and the caller's library,
// 15, 18 and 27 are the server manager's; the others do nothing.
class CServiceHote {
 public:
  explicit CServiceHote(std::wstring sNom) : m_sNom(std::move(sNom)) {}
  virtual void vRendDirect() { Compte(); }  // 0
  virtual void vReserve1() {}
  virtual void vReserve2() {}
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual void vRend() { Compte(); }  // 6
  virtual void vReserve7() {}
  virtual void vReserve8() {}
  virtual void vReserve9() {}
  virtual void vReserve10() {}
  virtual void vReserve11() {}
  virtual void vReserve12() {}
  virtual void vReserve13() {}
  virtual void vInitialise(void* pRacine, void* hLibrairie);  // 14
  virtual int64_t vnAppelle(void*, void*) { return 1; }       // 15
  virtual void vReserve16() {}
  virtual void vReserve17() {}
  virtual void* vpGetObjet(CXError*) { return &m_nObjet; }  // 18
  virtual void vReserve19() {}
  virtual void vReserve20() {}
  virtual void vReserve21() {}
  virtual void vReserve22() {}
  virtual void vReserve23() {}
  virtual void vReserve24() {}
  virtual void vReserve25() {}
  virtual void vReserve26() {}
  virtual int64_t vnEtat() { return 0; }  // 27
  virtual ~CServiceHote() = default;

 private:
  void Compte();
  std::wstring m_sNom;
  int64_t m_nObjet = 0;
};

struct stSERVICE {
  int32_t nService;
  int32_t nModule;
};
const std::map<std::wstring, stSERVICE> kServices = {
    {L"MainVM", {100, 0}}, {L"VMProjet", {3, 0}}, {L"ManagerVMServeurKQ", {105, 0}}, {L"KQTransaction", {141, 14}}};

std::mutex g_mutex;
std::map<std::wstring, int32_t> g_demandes;
std::map<std::wstring, int32_t> g_rendus;
std::set<std::wstring> g_absents;
std::map<std::wstring, CServiceHote*> g_objets;
void* g_hLibrairieTransaction = nullptr;

void CServiceHote::Compte() {
  std::lock_guard verrou(g_mutex);
  ++g_rendus[m_sNom];
}

void CServiceHote::vInitialise(void*, void* hLibrairie) {
  std::lock_guard verrou(g_mutex);
  g_hLibrairieTransaction = hLibrairie;
}

}  // namespace

std::optional<void*> pServiceHote(int32_t nService, int32_t nModule, const wchar_t* pszNom) {
  if (nModule != 0 && nModule != 14) return std::nullopt;
  if (pszNom == nullptr) return nullptr;
  std::lock_guard verrou(g_mutex);
  ++g_demandes[pszNom];
  auto it = kServices.find(pszNom);
  if (it == kServices.end() || it->second.nService != nService || it->second.nModule != nModule ||
      g_absents.count(pszNom) != 0) {
    return nullptr;
  }
  CServiceHote*& pcl = g_objets[pszNom];
  if (pcl == nullptr) pcl = new CServiceHote(pszNom);  // lives as long as the process
  return pcl;
}

int32_t nNbDemandesService(const wchar_t* pszNom) {
  std::lock_guard verrou(g_mutex);
  auto it = g_demandes.find(pszNom);
  return it == g_demandes.end() ? 0 : it->second;
}

int32_t nNbServicesRendus(const wchar_t* pszNom) {
  std::lock_guard verrou(g_mutex);
  auto it = g_rendus.find(pszNom);
  return it == g_rendus.end() ? 0 : it->second;
}

void SetServiceNommeAbsent(const wchar_t* pszNom, bool bAbsent) {
  std::lock_guard verrou(g_mutex);
  if (bAbsent) {
    g_absents.insert(pszNom);
  } else {
    g_absents.erase(pszNom);
  }
}

void* hGetLibrairieTransaction() {
  std::lock_guard verrou(g_mutex);
  return g_hLibrairieTransaction;
}

}  // namespace zvvm
