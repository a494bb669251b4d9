#include "engine/binding/transaction_utils.h"

int32_t CTransactionUtils::vnLibere() {
  const int32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

stINFOTABLETRANSACTION* CTransactionUtils::vpCherche(stINFOTABLETRANSACTION* pstResultat, void*, void* pContexte,
                                                     const wchar_t* pszTable, uint64_t nGarde) {
  *pstResultat = {};
  if (nGarde != kGarde || pContexte == nullptr || pszTable == nullptr) return pstResultat;
  // The journal tables and the context's table manager do not exist yet:
  // every table is unknown, so the result stays empty.
  return pstResultat;
}
