#include "engine/binding/composante_quarrydex.h"

#include "base/component/component_definition.h"
#include "base/component/vm_engine_host.h"
#include "base/component/vm_interfaces.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"

namespace {

constexpr uint32_t kErreurNonDisponible = 73269;
constexpr int32_t kInfoPosition = 13;
constexpr int32_t kSelecteurElement = 1;
constexpr int32_t kSelecteurLigne = 3;

}  // namespace

IHoteMoteurVM* CComposanteQuarrydex::pclHoteMoteur(stCONTEXTEEXECUTION* pstHote) {
  if (pstHote == nullptr || pstHote->pclHote == nullptr) return nullptr;
  return pstHote->pclHote->vpGetHoteMoteur();
}

IHoteMoteurVM* CComposanteQuarrydex::pclGetHoteMoteur() const { return pclHoteMoteur(pstGetContexte()); }

CContext* CComposanteQuarrydex::pclGetContexte() {
  IHoteMoteurVM* pcl = pclGetHoteMoteur();
  return pcl != nullptr ? static_cast<CContext*>(pcl->vpGetContexteMoteur(vpclGetErreur())) : nullptr;
}

void CComposanteQuarrydex::CopieErreurContexte() {
  CContext* pclContexte = pclGetContexte();
  if (pclContexte == nullptr) return;
  CXError* pclErreurContexte = pclContexte->vpclGetErreur();
  if (!pclErreurContexte->bEstErreur()) return;
  CXError* pclErreur = vpclGetErreur();
  if (pclErreur != pclErreurContexte) pclErreur->Copie(*pclErreurContexte);
  // The context's error names the module the program sees.
  pclErreurContexte->SetNomModule(pclErreur->pszGetNomModule());
}

void CComposanteQuarrydex::CopieErreur(const CXError& clErreur) { vpclGetErreur()->Copie(clErreur); }

void CComposanteQuarrydex::Efface() { vpclGetErreur()->Efface(); }

const wchar_t* CComposanteQuarrydex::pszGetElementCourant(stCONTEXTEEXECUTION* pstHote) const {
  IHoteMoteurVM* pcl = pclHoteMoteur(pstGetContexte() != nullptr ? pstGetContexte() : pstHote);
  const wchar_t* psz = nullptr;
  if (pcl == nullptr || !pcl->vbInformation(kInfoPosition, kSelecteurElement, &psz)) return nullptr;
  return psz;
}

int32_t CComposanteQuarrydex::nGetLigneCourante(stCONTEXTEEXECUTION* pstHote) const {
  IHoteMoteurVM* pcl = pclHoteMoteur(pstGetContexte() != nullptr ? pstGetContexte() : pstHote);
  int32_t n = 0;
  if (pcl == nullptr || !pcl->vbInformation(kInfoPosition, kSelecteurLigne, &n)) return 0;
  return n;
}

void CComposanteQuarrydex::vTermineLibrairie() {
  CYJLibrary::vTermineLibrairie();
  CKQManager* pclManager = pclGetKQManager();
  if (pclManager == nullptr) return;
  pclManager->VisiteContextes([this](CContext& cl) {
    if (cl.pclGetComposante() != this) return;
    Efface();
    cl.pSetComposante(nullptr);
  });
}

void* CComposanteQuarrydex::vpExecute(int32_t n) {
  CContext* pclContexte = pclGetContexte();
  if (pclContexte == nullptr) return nullptr;
  void* p = nullptr;
  if (!pclContexte->vbGetVariable(&p, n)) {
    CopieErreurContexte();
    return nullptr;
  }
  return p;
}

void CComposanteQuarrydex::vExecuteSansResultat(int32_t n, int32_t) {
  CContext* pclContexte = pclGetContexte();
  if (pclContexte != nullptr) pclContexte->vNormaliseVariable(n);
}

bool CComposanteQuarrydex::bNonDisponible() {
  nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return false;
}
