// Opening a data access with a password: the context's security policy
// sees the password and the table's protection first (it is told, it does
// not stop the open), then the kind opens.
#include "base/error/xerror.h"
#include "engine/access/data_access.h"
#include "engine/access/data_access_parameters.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"

namespace {

constexpr uint32_t kRapportSansProtection = 73718;
constexpr uint32_t kRapportChiffrement = 73726;
constexpr int32_t kTypeTableNative = 13;

// A report: an engine error with the access name, handed over and dropped.
// Reports never raise.
void Rapporte(IPolitiqueSecurite& clPolitique, uint32_t nCode, const wchar_t* pszNom) noexcept {
  try {
    _CXErrorModule7 e(nCode, pszNom);
    clPolitique.vRapporte(e);
  } catch (...) {
  }
}

}  // namespace

void CDataAccess::nOuvreAvecMotDePasse(int32_t nMode, uint32_t dwOptions, stMOTDEPASSE& stMotDePasse) {
  vVerifieMotDePasse(stMotDePasse);
  vVerifieChiffrement();
  vOuvreMode(nMode, dwOptions, stMotDePasse);
}

void CDataAccess::nOuvreSimple(int32_t nMode, uint32_t dwOptions) {
  stMOTDEPASSE st;
  nOuvreAvecMotDePasse(nMode, dwOptions, st);
}

void CDataAccess::vVerifieMotDePasse(stMOTDEPASSE st) {
  IPolitiqueSecurite* pclPolitique = vpGetPolitiqueSecurite();
  if (pclPolitique == nullptr || !pclPolitique->vbActive() || vnGetTypeTable() == kTypeTableNative) return;
  if (!st.bDonne && m_pclParametres != nullptr) {
    CXYString<wchar_t> sClair;
    st.bDonne = m_pclParametres->bGetMotDePasse(sClair);
    st.sTexte = sClair.pszGet();
  }
  if (!st.bDonne || st.sTexte.empty()) return;
  const CTableDesc* pclDesc = pGetTableDesc();
  // Without any ciphered file the table is not protected.
  const bool bProtegee = pclDesc != nullptr && (pclDesc->m_nCryptageFic != 0 || pclDesc->m_nCryptageNdx != 0 ||
                                                pclDesc->m_nCryptageMmo != 0);
  if (!bProtegee) Rapporte(*pclPolitique, kRapportSansProtection, pszGetNom());
}

void CDataAccess::vVerifieChiffrement() {
  IPolitiqueSecurite* pclPolitique = vpGetPolitiqueSecurite();
  if (pclPolitique == nullptr || !pclPolitique->vbActive() || vnGetTypeTable() == kTypeTableNative) return;
  const CTableDesc* pclDesc = pGetTableDesc();
  const int32_t m = pclDesc != nullptr ? pclDesc->m_nCryptageFic : 0;
  bool bRapport = m == 30;
  if (!bRapport) {
    CXYString<wchar_t> sClair;
    const bool bDonne = m_pclParametres != nullptr && m_pclParametres->bGetMotDePasse(sClair);
    bRapport = !bDonne || sClair.bVide();
  }
  if (bRapport) Rapporte(*pclPolitique, kRapportChiffrement, pszGetNom());
}
