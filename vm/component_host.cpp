#include <dlfcn.h>

#include <cstdlib>
#include <map>

#include "vm/services.h"
#include "vm/zvvm.h"

namespace zvvm {
namespace {

// Versions of the value helpers' interface that the stand-in offers.
constexpr int32_t kVersionHelpersA = 2;
constexpr int32_t kVersionHelpersB = 2;
// Life-cycle codes of Execution.
constexpr int32_t kExecutionDebut = 3985;
constexpr int32_t kExecutionFin = 4875;

template <class T>
bool bCherche(void* h, const char* pszNom, T& pfn) {
  pfn = reinterpret_cast<T>(dlsym(h, pszNom));
  return pfn != nullptr;
}

}  // namespace

void* hGetLibrairieVM() {
  // Opening an already loaded library hands back its handle; the extra
  // reference lives as long as the process.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&hGetLibrairieVM), &info) == 0) return nullptr;
  static void* const h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  return h;
}

std::string sDossierComposantes() {
  if (const char* psz = std::getenv("ZV_BIN_DIR"); psz != nullptr && *psz != 0) return psz;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&sDossierComposantes), &info) == 0) return ".";
  std::string s = info.dli_fname;
  const size_t n = s.rfind('/');
  return n == std::string::npos ? "." : s.substr(0, n);
}

std::string sFichierModule(int32_t nModule) {
  static const std::map<int32_t, const char*> kModules = {
      {7, "zvkq64.so"},   {28, "zvsql64.so"}, {26, "zvcpl64.so"}, {8, "zvstd64.so"},  {4, "zvxml64.so"},
      {29, "zvhtml64.so"}, {61, "zvpnt64.so"}, {42, "zvzip64.so"}, {70, "zvmdl64.so"}, {46, "zvxls64.so"},
      {5, "zvrtf64.so"},  {3, "zvmat64.so"},  {83, "zvaibb64.so"}};
  auto it = kModules.find(nModule);
  return it == kModules.end() ? std::string() : it->second;
}

std::unique_ptr<CComposante> CComposante::pOuvre(const std::string& sChemin, std::string& sErreur) {
  // Immediate binding, kept local: every component exports the same names.
  void* h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    const char* psz = dlerror();
    sErreur = psz != nullptr ? psz : "cannot open " + sChemin;
    return nullptr;
  }
  std::unique_ptr<CComposante> p(new CComposante);
  p->m_hLibrairie = h;
  p->m_sChemin = sChemin;
  stEXPORTS& st = p->m_stExports;
  const bool bComplet = bCherche(h, "CheckVersion", st.pfnCheckVersion) &&
                        bCherche(h, "bExternalInitLibrary", st.pfnInit) &&
                        bCherche(h, "ExternalTermLibrary", st.pfnTerm) &&
                        bCherche(h, "bInitYJConvFromVM", st.pfnInitConv) &&
                        bCherche(h, "bInitYJCalcFromVM", st.pfnInitCalc) &&
                        bCherche(h, "Execution", st.pfnExecution) && bCherche(h, "pQueryProxy", st.pfnQueryProxy) &&
                        bCherche(h, "InfoComposante", st.pfnInfo) &&
                        bCherche(h, "CommandeComposante", st.pfnCommande) &&
                        bCherche(h, "DeclareProxy", st.pfnDeclareProxy) &&
                        bCherche(h, "DLLRES_pLoadResourceModule", st.pfnChargeRessource);
  if (!bComplet) {
    sErreur = sChemin + ": not a component library (missing export)";
    return nullptr;
  }
  bCherche(h, "bDLLCompatible", st.pfnDLLCompatible);
  if (st.pfnCheckVersion() != kVersionInterface) {
    sErreur = sChemin + ": interface version " + std::to_string(st.pfnCheckVersion()) + ", expected " +
              std::to_string(kVersionInterface);
    return nullptr;
  }
  return p;
}

CComposante::~CComposante() {
  if (m_bDemarre) Termine();
  if (m_hLibrairie != nullptr) dlclose(m_hLibrairie);
}

bool CComposante::bDemarre(std::string& sErreur) {
  if (m_stExports.pfnInit(m_hLibrairie) == 0) {
    sErreur = m_sChemin + ": bExternalInitLibrary failed";
    return false;
  }
  void* hVM = hGetLibrairieVM();
  if (m_stExports.pfnInitConv(hVM, kVersionHelpersA, kVersionHelpersB) == 0 ||
      m_stExports.pfnInitCalc(hVM, kVersionHelpersA, kVersionHelpersB) == 0) {
    m_stExports.pfnTerm();
    sErreur = m_sChemin + ": the value helpers could not be bound";
    return false;
  }
  stDEMARRAGE stDemarrage{kVersionDemarrageAvecRacine, hVM, 0, 0,
                          reinterpret_cast<IServiceRacine*>(nService(7))};
  if (m_stExports.pfnExecution(kExecutionDebut, &stDemarrage, nullptr, nullptr, nullptr) != 1) {
    m_stExports.pfnTerm();
    sErreur = m_sChemin + ": the execution start failed";
    return false;
  }
  m_bDemarre = true;
  return true;
}

void CComposante::Termine() {
  if (!m_bDemarre) return;
  m_stExports.pfnExecution(kExecutionFin, nullptr, nullptr, nullptr, nullptr);
  m_stExports.pfnTerm();
  m_bDemarre = false;
}

const stINFOCOMPOSANTE* CComposante::pstGetDescription() const {
  constexpr int32_t kInfoAdresse = 33;
  return reinterpret_cast<const stINFOCOMPOSANTE*>(m_stExports.pfnInfo(kInfoAdresse, 0));
}

}  // namespace zvvm
