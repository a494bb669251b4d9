#include "engine/tables/link.h"

namespace {

const wchar_t* pszOuVide(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

}  // namespace

CLink::CLink(const wchar_t* pszNom, const wchar_t* pszTableLiee, const wchar_t* pszRubriqueLiee, bool bLectureSeule)
    : m_sNom(pszOuVide(pszNom)),
      m_sTableLiee(pszOuVide(pszTableLiee)),
      m_sRubriqueLiee(pszOuVide(pszRubriqueLiee)),
      m_bLectureSeule(bLectureSeule) {}

CLink* CLink::CLinkAnalyse(const stLIENANALYSE& stLien) {
  return new CLink(stLien.pszNom, stLien.pszTableLiee, stLien.pszRubriqueLiee, true);
}
