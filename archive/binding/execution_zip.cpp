#include "archive/binding/execution_zip.h"

#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"

bool CExecutionZip::vbSurEvenement5238(void* pRapport, void*, void*, void*) {
  COstrlZip* pclOstrl = CComposanteZip::bComposantePrete() ? CComposanteZip::pclGetOstrl() : nullptr;
  if (pclOstrl == nullptr) return true;
  auto* pclRapport = static_cast<IRapportArchives*>(pRapport);
  if (pclRapport != nullptr) {
    pclOstrl->PourChaqueArchive([&](CZVZipBase& clArchive, int64_t nTaille, const wchar_t* pszNom) {
      pclRapport->vRapporte(&clArchive, kTypeRapportArchive, nTaille, pszNom);
    });
  }
  pclOstrl->vnRelease();
  return true;
}
