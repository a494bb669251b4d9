#include "base/resource/resource_strings.h"

#include "base/component/component_records.h"
#include "base/component/execution.h"
#include "base/resource/resource_table.h"

stLANGUE stResoutLangue(stLANGUE stLangue) {
  if (stLangue.nLangue != 0 || stLangue.nSousLangue != 0) return stLangue;
  if (IInfoLocale* pcl = stGetServicesVM().pclInfoLocale; pcl != nullptr) return pcl->vstGetLangueCourante();
  return {nGetLangueModule(), 1};
}

int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero) {
  if (stModule.pfnChercheChaineRessource == nullptr) return -1;
  stCHAINERESSOURCE st{nNumero, stResoutLangue({0, 0}), nullptr, 0, 0, -1};
  return stModule.pfnChercheChaineRessource(&st) ? st.nType : -1;
}
