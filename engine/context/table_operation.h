// The common steps of the context's operations on one table (the frame,
// the options and record number checks, the resolution of the data access,
// the status record), for the files that define such operations.
#pragma once

#include "engine/access/data_access.h"
#include "engine/context/context.h"

// The mark the context adds to every options word it hands to a move,
// search, read or write of a data access.
inline constexpr uint32_t kOptionsVersAcces = 0x2000000;

template <class F>
bool CContext::bOperationTable(const stOPERATIONTABLE& stOperation, F&& fCorps) {
  const int64_t llNumeroDonne = stOperation.pllNumero != nullptr ? *stOperation.pllNumero : 0;
  // The record a re-run works on when the operation names the current one.
  int64_t llNumeroRelance = -1;
  return bOperation(stOperation.pszTable, [&] {
    CDataAccess* pclAcces = nullptr;
    try {
      const uint32_t nOptions = nOptionsOperation(stOperation);
      if (llNumeroDonne < 0) vLeveErreurKQ(3, 13, 72304, std::to_wstring(llNumeroDonne).c_str());
      const std::wstring sNom = stOperation.pszTable != nullptr ? stOperation.pszTable : L"";
      if (stOperation.eResolution == EResolutionAcces::Consultation) {
        pclAcces = sNom.empty() ? m_clTableManager.pGetDataAccessCourant()
                                : m_clTableManager.pOuvreDataAccessGarde(sNom.c_str(), 1);
        pclAcces->vLeveErreurEnAttente();
      } else {
        pclAcces = pOuvreDataAccess(sNom.c_str(), stOperation.eResolution == EResolutionAcces::Ecriture ? 1 : 0, 1,
                                    nullptr, 0, 0, true);
      }
      int64_t llNumero = llNumeroDonne;
      if (llNumero == 0 && llNumeroRelance >= 0) llNumero = llNumeroRelance;
      llNumeroRelance = -1;
      fCorps(*pclAcces, nOptions, llNumero);
      m_clTableManager.vNoteAccesCourant(pclAcces);
      vNoteEtatAcces(pclAcces);
    } catch (CXError&) {
      // The state variables show where the access stands after the failure.
      vNoteEtatAcces(pclAcces);
      if (llNumeroDonne == 0 && pclAcces != nullptr && m_clTableManager.pChercheDataAccess(pclAcces->pszGetNom())) {
        const int64_t ll = pclAcces->vllGetNumeroCourant();
        llNumeroRelance = ll < 0 ? 0 : ll;
      }
      throw;
    }
  });
}
