// CTableDisk: the base of the tables whose records live in files (the
// native table and the native-access table). It adds to CTable the table's
// open-mode code (1030 whole-file locks, 1031 record locks) with a second
// mode value, and the report of a modification conflict: a record the
// caller read was changed in the file by someone else before the caller
// writes it back.
//
// Contract: as CTable; the mode values are changed under the table lock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/descriptions/table.h"

class CRecord;

// The name of the access an error of a table speaks of ("" without one).
const wchar_t* pszNomAcces(const CDataAccess* pclAcces);

class CTableDisk : public CTable {
 public:
  CTableDisk(const wchar_t* pszNom, int32_t nGenre, int32_t nCode, int32_t nValeur2);

  // Stores both values and answers the previous code.
  int32_t nGetCode(int32_t nValeurContexte, int32_t nCode, int32_t nValeur2) override;
  int32_t nGetModeVerrou() const { return m_nCodeOuverture; }
  int32_t nGetValeur2() const { return m_nValeur2; }

  // The names of the items the caller changed and the file holds with
  // another value, joined with CR LF; empty when the record to write equals
  // the one read or no item is in conflict.
  std::wstring pszListeRubriquesConflit(CDataAccess* pclAcces, const CRecord& clLu, const CRecord& clAEcrire,
                                        const CRecord& clStocke) const;
  // Error 70408: the record to write takes the stored record's values (so
  // that the caller sees what the file holds) and the error is thrown.
  [[noreturn]] void vLeveErreurConflit(const std::wstring& sRubriques, CDataAccess* pclAcces, CRecord& clAEcrire,
                                       const CRecord& clStocke) const;

 private:
  int32_t m_nCodeOuverture;
  int32_t m_nValeur2;
};
