#include "engine/base/io/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/file/path.h"
#include "base/string/text_helpers.h"
#include "base/string/xystring.h"
#include "engine/base/io/engine_disk_file.h"

namespace {

constexpr uint32_t kMessageRenommage = 28124;
constexpr uint32_t kMessageCopie = 28125;
constexpr uint32_t kMessageStatComplet = 28128;
constexpr uint32_t kMessageInfoFichier = 28130;
constexpr uint32_t kMessageCheminComplet = 28131;
constexpr uint32_t kMessageTemporaire = 28134;
constexpr uint32_t kMessageEspaceDisque = 28138;
constexpr uint32_t kMessageRepertoireCourant = 28307;
constexpr int32_t kCapaciteChemin = kLongueurCheminCourt + 1;
constexpr size_t kLongueurMaxResolu = 4098;

constexpr uint64_t kTicksParSeconde = 10000000;
constexpr int64_t kSecondes1601A1970 = 11644473600;

void Efface(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
}

// The failure of a function with two paths: message (destination, source),
// items 1 = source and 2 = destination.
void SignaleDeuxChemins(CXError* pclErreur, int nErrno, uint32_t nMessage, const wchar_t* pszDestination,
                        const wchar_t* pszSource) {
  if (pclErreur == nullptr) return;
  PrepareErreurFichier(*pclErreur, nErrno);
  pclErreur->AjouteMessageRessource(&gstInfoModule, nMessage, pszDestination, pszSource);
  pclErreur->AjouteInfo(1, pszSource);
  pclErreur->AjouteInfo(2, pszDestination);
}

void SignaleUnChemin(CXError* pclErreur, int nErrno, uint32_t nMessage, const wchar_t* pszChemin) {
  if (pclErreur == nullptr) return;
  PrepareErreurFichier(*pclErreur, nErrno);
  AjouteMessageFichier(*pclErreur, nMessage, pszChemin != nullptr ? pszChemin : L"");
}

// Copies a text of at most nCapacite - 1 characters; false when it is longer.
bool bCopieBornee(wchar_t* pszDestination, int32_t nCapacite, const std::wstring& s) {
  if (s.size() >= static_cast<size_t>(nCapacite)) return false;
  std::wmemcpy(pszDestination, s.c_str(), s.size() + 1);
  return true;
}

std::wstring sSansSeparateurFinal(const wchar_t* psz) {
  std::wstring s(psz != nullptr ? psz : L"");
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  return s;
}

}  // namespace

uint64_t nFileTimeDepuisTimespec(const struct timespec& st) {
  const int64_t nSecondes = st.tv_sec + kSecondes1601A1970;
  if (nSecondes < 0) return 0;
  return static_cast<uint64_t>(nSecondes) * kTicksParSeconde + static_cast<uint64_t>(st.tv_nsec) / 100;
}

bool bRenommeFichier(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur) {
  Efface(pclErreur);
  const CCheminSysteme clSource(pszSource);
  const CCheminSysteme clDestination(pszDestination);
  int nErrno = ENOMEM;
  if (clSource.bValide() && clDestination.bValide()) {
    // Refused atomically when the destination exists; the test and the
    // rename apart only where the file system cannot do it in one step.
    if (renameat2(AT_FDCWD, clSource.psz(), AT_FDCWD, clDestination.psz(), RENAME_NOREPLACE) == 0) return true;
    nErrno = errno;
    if (nErrno == EINVAL || nErrno == ENOSYS) {
      if (access(clDestination.psz(), F_OK) == 0) {
        nErrno = EEXIST;
      } else if (rename(clSource.psz(), clDestination.psz()) == 0) {
        return true;
      } else {
        nErrno = errno;
      }
    }
  }
  SignaleDeuxChemins(pclErreur, nErrno, kMessageRenommage, pszDestination, pszSource);
  errno = nErrno;
  return false;
}

// The rename replaces the destination in one step: there is no moment at
// which neither file exists, even if the process stops half-way.
bool bRemplaceFichier(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur) {
  Efface(pclErreur);
  if (bMemeChemin(pszDestination, pszSource)) return true;
  const CCheminSysteme clSource(pszSource);
  const CCheminSysteme clDestination(pszDestination);
  if (clSource.bValide() && clDestination.bValide() && rename(clSource.psz(), clDestination.psz()) == 0) {
    return true;
  }
  const int nErrno = clSource.bValide() && clDestination.bValide() ? errno : ENOMEM;
  SignaleDeuxChemins(pclErreur, nErrno, kMessageRenommage, pszDestination, pszSource);
  errno = nErrno;
  return false;
}

bool bCopieFichier(const wchar_t* pszDestination, const wchar_t* pszSource, int32_t* pnErreurSysteme,
                   CXError* pclErreur) {
  Efface(pclErreur);
  errno = 0;
  bool bMeme = std::wcscmp(pszDestination, pszSource) == 0;
  if (!bMeme) {
    const CCheminSysteme clSource(pszSource);
    const CCheminSysteme clDestination(pszDestination);
    struct stat st1, st2;
    bMeme = clSource.bValide() && clDestination.bValide() && stat(clSource.psz(), &st1) == 0 &&
            stat(clDestination.psz(), &st2) == 0 && st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
    errno = 0;
  }
  bool b = false;
  if (bMeme) {
    errno = EINVAL;  // a file copied onto itself would be emptied first
  } else {
    auto* pclSource = new moteur::CDiskFile;
    auto* pclDestination = new moteur::CDiskFile;
    pclSource->nAddRef();
    pclDestination->nAddRef();
    try {
      pclSource->vbOuvre(pszSource, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
      pclDestination->vbOuvre(pszDestination, kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr);
      pclSource->vbCopieVers(pclDestination, -1);
      pclDestination->vFerme();
      b = !pclDestination->vpclGetErreur()->bEstErreur();
      if (!b) errno = pclDestination->vpclGetErreur()->nGetErreurSysteme();
    } catch (CXError& e) {
      errno = e.nGetErreurSysteme();
    } catch (...) {
      errno = ENOMEM;
    }
    pclSource->vnRelease();
    pclDestination->vnRelease();
  }
  const int nErrno = errno;
  if (pnErreurSysteme != nullptr) *pnErreurSysteme = nErrno;
  if (!b) SignaleDeuxChemins(pclErreur, nErrno, kMessageCopie, pszDestination, pszSource);
  return b;
}

bool bLitInfoFichier(uint32_t* pnAttributs, int64_t* pllTaille, stDATESFICHIER* pstDates, const wchar_t* pszChemin,
                     int32_t* pnErreurSysteme, CXError* pclErreur) {
  Efface(pclErreur);
  const CCheminSysteme clChemin(pszChemin);
  struct stat st;
  if (!clChemin.bValide() || stat(clChemin.psz(), &st) != 0) {
    const int nErrno = clChemin.bValide() ? errno : ENOMEM;
    if (pnErreurSysteme != nullptr) *pnErreurSysteme = nErrno;
    if (pclErreur != nullptr) {
      PrepareErreurFichier(*pclErreur, nErrno);
      pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageInfoFichier, pnAttributs != nullptr ? *pnAttributs : 0u,
                                        pszChemin);
      pclErreur->AjouteInfo(1, pszChemin);
    }
    return false;
  }
  if (pnErreurSysteme != nullptr) *pnErreurSysteme = 0;
  if (pnAttributs != nullptr) {
    *pnAttributs = (st.st_mode & 0xE1FF) | (bCommenceParPoint(pszNomFichierDansChemin(pszChemin)) ? kAttributCache : 0);
  }
  if (pllTaille != nullptr) *pllTaille = st.st_size;
  if (pstDates != nullptr) {
    pstDates->nAcces = nFileTimeDepuisTimespec(st.st_atim);
    pstDates->nModification = nFileTimeDepuisTimespec(st.st_mtim);
    pstDates->nChangement = nFileTimeDepuisTimespec(st.st_ctim);
  }
  return true;
}

bool bStatChemin(const wchar_t* pszChemin, struct stat* pst, CXError* pclErreur) {
  wchar_t szComplet[kCapaciteChemin];
  const int32_t n = nCheminComplet(pszChemin, kCapaciteChemin, szComplet);
  if (n <= 0 || n >= kCapaciteChemin || !bFichierExisteSimple(szComplet)) return false;
  Efface(pclErreur);
  const CCheminSysteme clChemin(szComplet);
  if (clChemin.bValide() && stat(clChemin.psz(), pst) == 0) return true;
  SignaleUnChemin(pclErreur, errno, kMessageStatComplet, szComplet);
  return false;
}

int64_t llTailleFichier(const wchar_t* pszChemin, CXError* pclErreur) {
  struct stat st;
  return bStatChemin(pszChemin, &st, pclErreur) && S_ISREG(st.st_mode) ? st.st_size : -1;
}

bool bGetCheminComplet(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszChemin, int32_t* pnLongueur,
                       CXError* pclErreur) {
  Efface(pclErreur);
  const int32_t n = nCheminComplet(pszChemin, nCapacite, pszDestination);
  if (n == 0) {
    SignaleUnChemin(pclErreur, errno, kMessageCheminComplet, pszChemin);
    return false;
  }
  const bool bTient = n < nCapacite;
  if (pnLongueur != nullptr) *pnLongueur = bTient ? n + 1 : n;
  return bTient;
}

int32_t nGetCheminCompletDans(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszChemin) {
  return nCheminComplet(pszChemin, nCapacite, pszDestination);
}

bool bGetRepertoireCourantErreur(wchar_t* pszDestination, CXError* pclErreur) {
  Efface(pclErreur);
  char sz[kCapaciteChemin];
  if (getcwd(sz, sizeof(sz)) != nullptr && bCheminDepuisSysteme(sz, pszDestination, kCapaciteChemin)) {
    return true;
  }
  const int nErrno = errno;
  if (pclErreur != nullptr) {
    PrepareErreurFichier(*pclErreur, nErrno);
    pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageRepertoireCourant);
  }
  return false;
}

bool bCreeFichierTemporaireDans(wchar_t* pszDestination, const wchar_t* pszRepertoire, const wchar_t* pszPrefixe,
                                CXError* pclErreur) {
  Efface(pclErreur);
  std::wstring s(pszRepertoire != nullptr ? pszRepertoire : L"");
  if (!s.empty() && s.back() != L'/') s += L'/';
  s += pszPrefixe != nullptr ? pszPrefixe : L"";
  s += L"XXXXXX";
  int nErrno = ENAMETOOLONG;
  if (s.size() <= static_cast<size_t>(kLongueurCheminCourt)) {
    const CCheminSysteme clModele(s.c_str());
    if (clModele.bValide()) {
      std::string sModele(clModele.psz());
      const int nDescripteur = mkstemp(sModele.data());
      if (nDescripteur != -1) {
        close(nDescripteur);
        if (bCheminDepuisSysteme(sModele.c_str(), pszDestination, kCapaciteChemin)) return true;
        unlink(sModele.c_str());
      } else {
        nErrno = errno;
      }
    }
  }
  if (pclErreur != nullptr) {
    PrepareErreurFichier(*pclErreur, nErrno);
    pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageTemporaire, pszRepertoire != nullptr ? pszRepertoire : L"",
                                      pszPrefixe != nullptr ? pszPrefixe : L"");
  }
  return false;
}

bool bCreeFichierTemporaire(wchar_t* pszDestination, const wchar_t* pszPrefixe, CXError* pclErreur) {
  wchar_t szRepertoire[kCapaciteChemin];
  if (!bGetRepertoireTemporaire(szRepertoire, pclErreur)) return false;
  if (!bEstRepertoire(szRepertoire) && !bCreeRepertoireComplet(szRepertoire, pclErreur)) return false;
  return bCreeFichierTemporaireDans(pszDestination, szRepertoire, pszPrefixe, pclErreur);
}

bool bGetEspaceDisque(const wchar_t* pszChemin, uint64_t* pnTotal, uint64_t* pnLibre, CXError* pclErreur) {
  Efface(pclErreur);
  const CCheminSysteme clChemin(pszChemin != nullptr ? pszChemin : L".");
  struct statfs st;
  if (clChemin.bValide() && statfs(clChemin.psz(), &st) == 0) {
    if (pnTotal != nullptr) *pnTotal = static_cast<uint64_t>(st.f_bsize) * st.f_blocks;
    if (pnLibre != nullptr) *pnLibre = static_cast<uint64_t>(st.f_bsize) * st.f_bavail;
    return true;
  }
  SignaleUnChemin(pclErreur, errno, kMessageEspaceDisque, pszChemin);
  return false;
}

bool bGetEspaceLibre(const wchar_t* pszChemin, uint64_t* pnLibre, CXError* pclErreur) {
  return bGetEspaceDisque(pszChemin, nullptr, pnLibre, pclErreur);
}

namespace {

// The form a path is compared in: full, or as given with slashes and
// without trailing blanks; one trailing '/' removed either way.
std::wstring sFormeComparee(const wchar_t* pszChemin, bool bComplet) {
  std::wstring s;
  if (bComplet) {
    wchar_t sz[kCapaciteChemin];
    const int32_t n = nCheminComplet(pszChemin, kCapaciteChemin, sz);
    if (n > 0 && n < kCapaciteChemin) s.assign(sz, static_cast<size_t>(n));
  } else {
    s = sSansSeparateurFinal(pszChemin);
    SupprimeEspacesFin(s.data());
    s.resize(std::wcslen(s.c_str()));
  }
  if (!s.empty() && s.back() == L'/') s.pop_back();
  return s;
}

}  // namespace

bool bMemeCheminComplet(const wchar_t* pszChemin1, bool bComplet1, const wchar_t* pszChemin2, bool bComplet2) {
  return sFormeComparee(pszChemin1, bComplet1) == sFormeComparee(pszChemin2, bComplet2);
}

bool bMemeFichier(const wchar_t* pszChemin1, const wchar_t* pszChemin2) {
  const bool bVide1 = pszChemin1 == nullptr || pszChemin1[0] == 0;
  const bool bVide2 = pszChemin2 == nullptr || pszChemin2[0] == 0;
  if (bVide1 || bVide2) return bVide1 && bVide2;
  return bMemeCheminComplet(pszChemin1, bFichierExisteSimple(pszChemin1), pszChemin2,
                            bFichierExisteSimple(pszChemin2));
}

bool bResoutChemin(wchar_t* pszDestination, const wchar_t* pszChemin, const wchar_t* pszBase, int32_t nMode) {
  if (pszBase == nullptr) pszBase = L"";
  if (std::wcscmp(pszChemin, L".") == 0) return bCopieBornee(pszDestination, kLongueurMaxResolu, pszBase);
  bool bResoudre;
  switch (nMode) {
    case 0: bResoudre = pszChemin[0] == L'.'; break;
    case 1: bResoudre = pszChemin[0] != L'/'; break;
    default: bResoudre = true;
  }
  if (!bResoudre) return bCopieBornee(pszDestination, kLongueurMaxResolu, pszChemin);
  std::wstring sBase = sSansSeparateurFinal(pszBase);
  while (!sBase.empty() && sBase.back() == L'/') sBase.pop_back();
  if (std::wcsncmp(pszChemin, L"./", 2) == 0) {
    return bCopieBornee(pszDestination, kLongueurMaxResolu, sBase + (pszChemin + 1));
  }
  const wchar_t* pszReste = pszChemin;
  for (; std::wcsncmp(pszReste, L"../", 3) == 0; pszReste += 3) {
    const size_t n = sBase.rfind(L'/');
    sBase.erase(n == std::wstring::npos ? 0 : n);
  }
  if (sBase.empty() || sBase.back() != L'/') sBase += L'/';
  return bCopieBornee(pszDestination, kCapaciteChemin, sBase + pszReste);
}

bool bNomFichierValide(const wchar_t* pszNom) {
  for (const wchar_t* p = pszNom; *p != 0; ++p) {
    if ((*p >= 1 && *p <= 31) || std::wcschr(L"\\/:*?\"<>|", *p) != nullptr) return false;
  }
  return true;
}

bool bCommenceParPoint(const wchar_t* pszNom) { return pszNom != nullptr && pszNom[0] == L'.'; }

void SeparateursVersSlash(wchar_t* pszChemin) {
  for (wchar_t* p = pszChemin; *p != 0; ++p) {
    if (*p == L'\\') *p = L'/';
  }
}

void SeparateursVersSlashA(char* pszChemin) {
  for (char* p = pszChemin; *p != 0; ++p) {
    if (*p == '\\') *p = '/';
  }
}

void SeparateursVersAntislash(wchar_t* pszChemin) {
  for (wchar_t* p = pszChemin; *p != 0; ++p) {
    if (*p == L'/') *p = L'\\';
  }
}

void SupprimeExtension(wchar_t* pszChemin) {
  SeparateursVersSlash(pszChemin);
  wchar_t* p = const_cast<wchar_t*>(pszExtensionDansChemin(pszChemin));
  *p = 0;
}

void AjouteSeparateurFin(wchar_t* pszChemin, int32_t nCapacite) {
  SeparateursVersSlash(pszChemin);
  const size_t n = std::wcslen(pszChemin);
  if (n > 0 && pszChemin[n - 1] != L'/' && n + 2 <= static_cast<size_t>(nCapacite)) {
    pszChemin[n] = L'/';
    pszChemin[n + 1] = 0;
  }
}

void SupprimeSeparateurFin(wchar_t* pszChemin) {
  SeparateursVersSlash(pszChemin);
  size_t n = std::wcslen(pszChemin);
  while (n > 0 && pszChemin[n - 1] == L'/') pszChemin[--n] = 0;
}

void NormaliseSeparateurs(CXYString<wchar_t>& sChemin) {
  if (sChemin.bVide() || !bSucces(sChemin.nReserve(sChemin.nLongueur()))) return;
  SeparateursVersSlash(sChemin.pGetTampon());
}

void NormaliseSeparateursSansFin(CXYString<wchar_t>& sChemin) {
  NormaliseSeparateurs(sChemin);
  const int32_t n = sChemin.nLongueur();
  if (n > 0 && sChemin.pGetTexte()[n - 1] == L'/') sChemin.Tronque(n - 1);
}

FILE* pOuvreFichierC(const wchar_t* pszChemin, const char* pszMode) {
  const CCheminSysteme clChemin(pszChemin);
  return clChemin.bValide() ? std::fopen(clChemin.psz(), pszMode) : nullptr;
}

bool bSetDatesChemin(const wchar_t* pszChemin, uint64_t nAcces, uint64_t nModification) {
  const auto versTimespec = [](uint64_t n) {
    timespec st{};
    st.tv_sec = static_cast<time_t>(static_cast<int64_t>(n / kTicksParSeconde) - kSecondes1601A1970);
    st.tv_nsec = static_cast<long>(n % kTicksParSeconde * 100);
    return st;
  };
  const timespec ast[2] = {versTimespec(nAcces), versTimespec(nModification)};
  const CCheminSysteme clChemin(pszChemin);
  return clChemin.bValide() && utimensat(AT_FDCWD, clChemin.psz(), ast, 0) == 0;
}

int nLStat(const wchar_t* pszChemin, struct stat* pst) {
  const CCheminSysteme clChemin(pszChemin);
  return clChemin.bValide() ? lstat(clChemin.psz(), pst) : -1;
}
