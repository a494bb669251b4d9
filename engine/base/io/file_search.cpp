#include "engine/base/io/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/file/path.h"

namespace {

constexpr uint32_t kMessageOuvertureRepertoire = 28135;
constexpr uint32_t kMessageLectureRepertoire = 28136;
constexpr uint32_t kMessageFermetureRepertoire = 28137;

void Signale(CXError* pclErreur, int nErrno, uint32_t nMessage, const std::wstring& sRepertoire) {
  if (pclErreur == nullptr) return;
  PrepareErreurFichier(*pclErreur, nErrno);
  AjouteMessageFichier(*pclErreur, nMessage, sRepertoire.c_str());
}

}  // namespace

// Greedy matching with one point of return (the last '*'): linear in
// practice, never exponential.
bool bCorrespondMotif(const wchar_t* pszNom, const wchar_t* pszMotif) {
  const wchar_t* pEtoile = nullptr;
  const wchar_t* pReprise = nullptr;
  while (*pszNom != 0) {
    if (*pszMotif == L'*') {
      pEtoile = pszMotif++;
      pReprise = pszNom;
    } else if (*pszMotif == L'?' || *pszMotif == *pszNom) {
      ++pszMotif;
      ++pszNom;
    } else if (pEtoile != nullptr) {
      pszMotif = pEtoile + 1;
      pszNom = ++pReprise;
    } else {
      return false;
    }
  }
  while (*pszMotif == L'*') ++pszMotif;
  return *pszMotif == 0;
}

bool bRechercheFichierDebut(const wchar_t* pszMotif, stRECHERCHEFICHIER* pstRecherche, uint32_t nAttributsRequis,
                            uint32_t nAttributsExclus, CXError* pclErreur) {
  if (pstRecherche->pRepertoire != nullptr) closedir(pstRecherche->pRepertoire);
  pstRecherche->pRepertoire = nullptr;
  std::wstring s(pszMotif != nullptr ? pszMotif : L"");
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  const size_t nSeparateur = s.rfind(L'/');
  if (nSeparateur == std::wstring::npos) {
    wchar_t sz[4096];
    pstRecherche->sRepertoire = bGetRepertoireCourant(sz, 4096) ? std::wstring(sz) + L'/' : L"./";
    pstRecherche->sMotif = s;
  } else {
    pstRecherche->sRepertoire = s.substr(0, nSeparateur + 1);
    pstRecherche->sMotif = s.substr(nSeparateur + 1);
  }
  pstRecherche->nAttributsRequis = nAttributsRequis;
  pstRecherche->nAttributsExclus = nAttributsExclus;
  const CCheminSysteme clRepertoire(pstRecherche->sRepertoire.c_str());
  pstRecherche->pRepertoire = clRepertoire.bValide() ? opendir(clRepertoire.psz()) : nullptr;
  if (pstRecherche->pRepertoire == nullptr) {
    const int nErrno = clRepertoire.bValide() ? errno : ENOMEM;
    if (pclErreur != nullptr) pclErreur->Efface();
    if (nErrno != ENOENT) Signale(pclErreur, nErrno, kMessageOuvertureRepertoire, pstRecherche->sRepertoire);
    return false;
  }
  return bRechercheFichierSuivant(pstRecherche, pclErreur);
}

bool bRechercheFichierSuivant(stRECHERCHEFICHIER* pstRecherche, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  if (pstRecherche->pRepertoire == nullptr) return false;
  wchar_t szNom[261];
  for (;;) {
    errno = 0;
    const dirent* pst = readdir(pstRecherche->pRepertoire);
    if (pst == nullptr) break;
    if (std::strcmp(pst->d_name, ".") == 0 || std::strcmp(pst->d_name, "..") == 0) continue;
    // A name that cannot be decoded, or is too long to report, matches nothing.
    if (!bCheminDepuisSysteme(pst->d_name, szNom, 261)) continue;
    if (!bCorrespondMotif(szNom, pstRecherche->sMotif.c_str())) continue;
    const std::wstring sChemin = pstRecherche->sRepertoire + szNom;
    uint32_t nAttributs = 0;
    int64_t llTaille = 0;
    stDATESFICHIER stDates{};
    if (!bLitInfoFichier(&nAttributs, &llTaille, &stDates, sChemin.c_str(), nullptr, nullptr)) continue;
    if ((nAttributs & pstRecherche->nAttributsRequis) != pstRecherche->nAttributsRequis) continue;
    if ((nAttributs & pstRecherche->nAttributsExclus) != 0) continue;
    struct stat stEntree;
    pstRecherche->bLien = fstatat(dirfd(pstRecherche->pRepertoire), pst->d_name, &stEntree, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISLNK(stEntree.st_mode);
    std::wcscpy(pstRecherche->szNom, szNom);
    pstRecherche->nAttributs = nAttributs;
    pstRecherche->llTaille = llTaille;
    pstRecherche->stDates = stDates;
    return true;
  }
  if (errno == EBADF) {
    Signale(pclErreur, errno, kMessageLectureRepertoire, pstRecherche->sRepertoire);
    closedir(pstRecherche->pRepertoire);
    pstRecherche->pRepertoire = nullptr;
  } else {
    bRechercheFichierFin(pstRecherche, nullptr);
  }
  return false;
}

bool bRechercheFichierFin(stRECHERCHEFICHIER* pstRecherche, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  if (pstRecherche->pRepertoire == nullptr) return true;
  const int n = closedir(pstRecherche->pRepertoire);
  pstRecherche->pRepertoire = nullptr;
  if (n == 0) return true;
  Signale(pclErreur, errno, kMessageFermetureRepertoire, pstRecherche->sRepertoire);
  return false;
}
