// Error object of every component: an operation that can fail fills the
// CXError its caller passes in; the virtual machine reads it after a call.
// Level 1 means no error; 3 is the ordinary error level.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/component/component_records.h"
#include "base/object/zv_unknown.h"

// One entry of a module's error definition table.
struct stERRORDEF {
  uint32_t nErreur;
  uint32_t nMessage;
  uint32_t nEquivalent;
  uint32_t nNiveau;
};

inline constexpr int32_t kNiveauSansErreur = 1;
inline constexpr int32_t kNiveauErreur = 3;

class CXError : public CZVUnknown {
 public:
  explicit CXError(const stINFOMODULE* pstModule);

  int32_t nGetNiveau() const { return m_nNiveau; }
  uint32_t nGetErreur() const { return m_nErreur; }
  int32_t nGetModule() const { return m_nModule; }
  bool bEstErreur() const { return m_nNiveau != kNiveauSansErreur; }
  // File name and version text of the module that raised the error.
  const wchar_t* pszGetFichierModule() const;
  const wchar_t* pszGetVersionModule() const;

  // Sets the error `nErreur` of the given definition table (the module's own
  // when null); a number missing from the table gets level 3. Answers 0.
  int32_t nSetErreurV(const stERRORDEF* pstDefinitions, int64_t nNbDefinitions, uint32_t nErreur, va_list args);
  // Back to "no error"; the module number stays.
  void Vide();

 private:
  const stINFOMODULE* m_pstModule;
  int32_t m_nNiveau = kNiveauSansErreur;
  uint32_t m_nErreur = 0;
  int32_t m_nModule;
};

inline const wchar_t* CXError::pszGetFichierModule() const {
  return m_pstModule != nullptr ? m_pstModule->pszNomFichier : nullptr;
}
inline const wchar_t* CXError::pszGetVersionModule() const {
  return m_pstModule != nullptr ? m_pstModule->pszVersion : nullptr;
}
