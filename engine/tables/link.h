// A link between two tables of a context: its name, and the linked table
// and key item it reaches. Links come from the analyses (read-only) or are
// declared by the program. Reference counted; the name text lives as long
// as the link, so the link cache keys its entries by it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// What an analysis holds of one link.
struct stLIENANALYSE {
  const wchar_t* pszNom;
  const wchar_t* pszTableLiee;
  const wchar_t* pszRubriqueLiee;
};

class CLink {
 public:
  CLink(const wchar_t* pszNom, const wchar_t* pszTableLiee, const wchar_t* pszRubriqueLiee, bool bLectureSeule);
  // A link built from an analysis's record: read-only.
  static CLink* CLinkAnalyse(const stLIENANALYSE& stLien);

  int32_t nAddRef() { return m_nReferences.fetch_add(1) + 1; }
  int32_t nRelease() {
    const int32_t n = m_nReferences.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }
  int32_t nGetReferences() const { return m_nReferences.load(); }

  const wchar_t* pszGetNom() const { return m_sNom.c_str(); }
  const wchar_t* pszGetTableLiee() const { return m_sTableLiee.c_str(); }
  const wchar_t* pszGetRubriqueLiee() const { return m_sRubriqueLiee.c_str(); }
  bool bLectureSeule() const { return m_bLectureSeule; }

 private:
  ~CLink() = default;
  std::atomic<int32_t> m_nReferences{1};
  const std::wstring m_sNom;
  const std::wstring m_sTableLiee;
  const std::wstring m_sRubriqueLiee;
  const bool m_bLectureSeule;
};
