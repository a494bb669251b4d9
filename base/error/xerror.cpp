#include "base/error/xerror.h"

#include "base/component/component_records.h"

CXError::CXError(const stINFOMODULE* pstModule)
    : m_pstModule(pstModule), m_nModule(pstModule != nullptr ? pstModule->nModule : 0) {}

int32_t CXError::nSetErreurV(const stERRORDEF* pstDefinitions, int64_t nNbDefinitions, uint32_t nErreur, va_list) {
  if (pstDefinitions == nullptr && m_pstModule != nullptr) {
    pstDefinitions = static_cast<const stERRORDEF*>(m_pstModule->pstErrorDef);
    nNbDefinitions = m_pstModule->nNbErrorDef;
  }
  m_nErreur = nErreur;
  m_nNiveau = kNiveauErreur;
  // The first entry of a number wins.
  for (int64_t i = 0; pstDefinitions != nullptr && i < nNbDefinitions; ++i) {
    if (pstDefinitions[i].nErreur == nErreur) {
      m_nNiveau = static_cast<int32_t>(pstDefinitions[i].nNiveau);
      break;
    }
  }
  return 0;
}

void CXError::Vide() {
  m_nNiveau = kNiveauSansErreur;
  m_nErreur = 0;
}
