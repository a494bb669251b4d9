// Import bundles: a schema or web-service description kept with the files
// it imports, each file a location and its content, read back from the
// serialised records the cache writes (docs/import_bundle.md). Counts and
// sizes read are checked against the record before anything is allocated:
// a damaged record is a failure, never a read past the data.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"

class CFichierImport {
 public:
  CFichierImport() = default;
  CFichierImport(const CFichierImport&) = delete;
  CFichierImport& operator=(const CFichierImport&) = delete;
  virtual ~CFichierImport() = default;

  // One entry; false when its header or its fields cannot be read (the
  // position then moves to the end of its block all the same).
  bool bLit(CZVBuffer& clBuffer);
  // This entry followed by its imports, the former imports dropped first;
  // false when the header, this entry or an import fails (the imports read
  // before the failing one stay).
  bool bLitListe(CZVBuffer& clBuffer);
  // The first import of the owner at that location (blanks around, case and
  // accents ignored; a stored "C:///x" also answers "C:/x"); null for none.
  static CFichierImport* pclCherche(const CFichierImport* pclProprietaire, const wchar_t* pszChemin);

  const CTString& sGetChemin() const { return m_sChemin; }
  void SetChemin(const wchar_t* pszChemin) { m_sChemin = CTString(pszChemin); }
  CZVBuffer& Contenu() { return m_clContenu; }
  uint32_t nGetValeur() const { return m_nValeur; }
  const CXYString<wchar_t>& sGetTexte1() const { return m_sTexte1; }
  const CXYString<wchar_t>& sGetTexte2() const { return m_sTexte2; }
  size_t nGetNbImports() const { return m_aImports.size(); }
  CFichierImport* pclGetImport(size_t i) const { return i < m_aImports.size() ? m_aImports[i].get() : nullptr; }

 private:
  bool bLitChamps(CZVBuffer& clBuffer, uint64_t nFin);

  CTString m_sChemin;
  CZVBuffer m_clContenu;
  uint32_t m_nValeur = 0;
  CXYString<wchar_t> m_sTexte1;
  CXYString<wchar_t> m_sTexte2;
  std::vector<std::unique_ptr<CFichierImport>> m_aImports;
};
