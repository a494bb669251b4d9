#include "base/resource/resource_strings.h"

#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/component/execution.h"
#include "base/resource/packed_text.h"
#include "base/resource/resource_table.h"

namespace {

// The module's own string of that number in the resolved language.
bool bChercheChaineModule(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                          stCHAINERESSOURCE& st) {
  if (stModule.pfnChercheChaineRessource == nullptr) return false;
  st = {nNumero, stResoutLangue(stLangue), nullptr, 0, 0, -1};
  return stModule.pfnChercheChaineRessource(&st);
}

}  // namespace

stLANGUE stResoutLangue(stLANGUE stLangue) {
  if (stLangue.nLangue != 0 || stLangue.nSousLangue != 0) return stLangue;
  if (IInfoLocale* pcl = stGetServicesVM().pclInfoLocale; pcl != nullptr) return pcl->vstGetLangueCourante();
  return {nGetLangueModule(), 1};
}

int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero) {
  stCHAINERESSOURCE st;
  return bChercheChaineModule(stModule, nNumero, {0, 0}, st) ? st.nType : -1;
}

int32_t nChargeChaineRessourceTampon(const stINFOMODULE& stModule, uint32_t nNumero, wchar_t* pszTampon,
                                     int32_t nCapacite, stLANGUE stLangue) {
  if (pfnCHAINEHOTE pfnHote = zvcomposante::pfnGetChaineHote(); pfnHote != nullptr) {
    const int32_t n = pfnHote(nNumero, pszTampon, nCapacite);
    if (n > 0) return n;
  }
  stCHAINERESSOURCE st;
  if (pszTampon == nullptr || nCapacite <= 0 || !bChercheChaineModule(stModule, nNumero, stLangue, st)) return 0;
  int32_t n = nCapacite;
  switch (nDecompacteTexteRessource(pszTampon, &n, {st.pTexte, st.nLongueur, st.nEncodage})) {
    case kDecompacteComplet: return n;
    case kDecompacteTronque: return nCapacite - 1;
    default: return 0;
  }
}
