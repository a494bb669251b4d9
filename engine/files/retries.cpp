#include "engine/files/retries.h"

#include "base/file/xfile.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/manager/kq_manager.h"

namespace {

constexpr int32_t kCodeConflitMax = -2147483646;  // 0x80000002 and below: lock conflicts
constexpr int32_t kCodeAccesRefuse = 13;
constexpr int32_t kBudgetParDefaut = 50;

}  // namespace

CEssaisKQ::CEssaisKQ(CXFile* pclFichier, int64_t llZone, int64_t llLongueur, int32_t nType)
    : m_pclFichier(pclFichier), m_llZone(llZone), m_llLongueur(llLongueur) {
  CKQManager* pclManager = pclGetKQManager();
  m_nBudget = pclManager != nullptr ? pclManager->nGetNbEssais(nType) : kBudgetParDefaut;
  if (m_nBudget < 0) m_nBudget = 2100000000;
}

void CEssaisKQ::Echec(const CXError& clErreur) {
  const int32_t nCode = clErreur.nGetErreurSysteme();
  if (nCode > kCodeConflitMax && nCode != kCodeAccesRefuse) throw;
  bool bConvertit = true;
  if (nCode <= kCodeConflitMax) {
    m_bConflit = true;
  } else if (!m_bConflit) {
    if (m_pclFichier->vbEssaieVerrou(m_llZone, m_llLongueur)) {
      m_pclFichier->vbEssaieDeverrou(m_llZone, m_llLongueur);
      bConvertit = false;
    } else {
      m_bConflit = true;
    }
  }
  if (m_nBudget <= 0) {
    if (!bConvertit) throw;
    _CXErrorModule7 clConflit(71311);
    clConflit.SetNiveau(2);
    clConflit.SetErreurSysteme(nCode);
    const wchar_t* pszNom = m_pclFichier->vpszGetNom();
    if (pszNom != nullptr) clConflit.AjouteInfo(1, pszNom);
    throw clConflit;
  }
  --m_nBudget;
  vAttenteAleatoire();
}
