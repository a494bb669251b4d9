#include "rtf/export/dessin_rtf.h"

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"
#include "rtf/binding/composante_rtf.h"

namespace {

// The service's main object, to be released after one use.
IMainPnt* pclServiceDessin(CXError* pclErreur) {
  IServiceRacine* pclRacine = stGetServicesVM().pclRacine;
  void* p = pclRacine == nullptr ? nullptr
                                 : pclRacine->vpGetServiceVM(kServiceMainPnt, kModuleDessin, L"MainPnt", pclErreur,
                                                             nullptr);
  if (p == nullptr && pclErreur != nullptr) pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageSansDessin);
  return static_cast<IMainPnt*>(p);
}

}  // namespace

IImagePNT* piCreeImageVide(CXError* pclErreur) {
  IMainPnt* pcl = pclServiceDessin(pclErreur);
  if (pcl == nullptr) return nullptr;
  IImagePNT* p = pcl->vpCreeImage(nullptr, 1, 0);
  pcl->vLibere();
  return p;
}

IPeintre* piCreePeintreTaille(int32_t nLargeur, int32_t nHauteur, int32_t nFormat, int32_t nOptions,
                              CXError* pclErreur) {
  IMainPnt* pcl = pclServiceDessin(pclErreur);
  if (pcl == nullptr) return nullptr;
  IPeintre* p = pcl->vpCreePeintre(nLargeur, nHauteur, nFormat, nOptions);
  pcl->vLibere();
  return p;
}

CInfoDessin::CInfoDessin(IPeintre* pPeintre, int32_t nLargeur, int32_t nHauteur)
    : m_pPeintre(pPeintre), m_nLargeur(nLargeur), m_nHauteur(nHauteur) {
  if (m_pPeintre != nullptr) m_pPeintre->vAddRef();
}

CInfoDessin::~CInfoDessin() {
  if (m_pPeintre != nullptr) m_pPeintre->vRelease();
}

IPeintre* CInfoDessin::pGetPeintre(CXError* pclErreur) {
  if (m_pPeintre == nullptr && !m_bCree) {
    // Asked once: a missing service is not asked again for this information.
    m_bCree = true;
    m_pPeintre = piCreePeintreTaille(m_nLargeur, m_nHauteur, 4, 0, pclErreur);
  }
  return m_pPeintre;
}
