#include "base/file/path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/file/path_buffer.h"
#include "base/string/text_helpers.h"
#include "base/text/utf.h"

namespace {

constexpr uint32_t kMessageSuppression = 28123;
constexpr uint32_t kMessageCreationRepertoire = 28126;
constexpr uint32_t kMessageRepertoireTemporaire = 28133;

std::wstring sAvecSlashes(const wchar_t* psz) {
  std::wstring s(psz != nullptr ? psz : L"");
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  return s;
}

// A system text (UTF-8) as wide text; empty when it cannot be decoded.
std::wstring sDepuisSysteme(const char* psz) {
  const int32_t n = nTailleUTF32DepuisUTF8(psz, -1);
  if (n <= 0) return {};
  std::wstring s(static_cast<size_t>(n), L'\0');
  nUTF8VersUTF32(s.data(), n, psz, -1);
  s.resize(std::wcslen(s.c_str()));
  return s;
}

void Normalise(std::wstring& s) {
  // "/./" first, so that a "/../" after it removes a real directory.
  for (size_t p; (p = s.find(L"/./")) != std::wstring::npos;) s.erase(p, 2);
  for (size_t p; (p = s.find(L"/../")) != std::wstring::npos;) {
    const size_t q = p == 0 ? std::wstring::npos : s.rfind(L'/', p - 1);
    if (q == std::wstring::npos) {
      s.erase(0, p + 3);  // at the root: "/../" becomes "/"
    } else {
      s.erase(q, p + 3 - q);
    }
  }
}

std::wstring sRepertoireMaison() {
  if (const char* psz = std::getenv("HOME"); psz != nullptr) return sDepuisSysteme(psz);
  if (const passwd* pst = getpwuid(getuid()); pst != nullptr && pst->pw_dir != nullptr) {
    return sDepuisSysteme(pst->pw_dir);
  }
  return {};
}

}  // namespace

CCheminSysteme::CCheminSysteme(const wchar_t* pszChemin) : m_psz(m_szLocal) {
  if (pszChemin == nullptr) pszChemin = L"";
  const int32_t n = nTailleUTF8(pszChemin, -1);
  if (n > static_cast<int32_t>(sizeof(m_szLocal))) {
    m_psz = static_cast<char*>(std::malloc(static_cast<size_t>(n)));
    if (m_psz == nullptr) return;
  }
  nUTF32VersUTF8(m_psz, n > 0 ? n : 1, pszChemin, -1);
  if (n <= 0) m_psz[0] = 0;
  // A backslash byte never occurs inside a multi-byte sequence.
  for (char* p = m_psz; *p != 0; ++p) {
    if (*p == '\\') *p = '/';
  }
}

CCheminSysteme::~CCheminSysteme() {
  if (m_psz != m_szLocal) std::free(m_psz);
}

int32_t nCheminComplet(const wchar_t* pszChemin, int32_t nCapacite, wchar_t* pszDestination) {
  std::wstring s = sAvecSlashes(pszChemin);
  if (s.empty()) return 0;
  if (s[0] == L'~') {
    s.replace(0, 1, sRepertoireMaison());
  } else if (s[0] != L'/') {
    if (s.compare(0, 2, L"./") == 0) s.erase(0, 2);
    char szCourant[4096];
    if (getcwd(szCourant, sizeof(szCourant)) == nullptr) return errno == ERANGE ? 2 * nCapacite : 0;
    s = sDepuisSysteme(szCourant) + L'/' + s;
  }
  Normalise(s);
  const auto n = static_cast<int32_t>(s.size());
  if (n + 1 > nCapacite) return n + 1;
  std::wmemcpy(pszDestination, s.c_str(), s.size() + 1);
  return n;
}

void NormaliseChemin(wchar_t* pszChemin) {
  std::wstring s(pszChemin);
  Normalise(s);
  std::wmemcpy(pszChemin, s.c_str(), s.size() + 1);
}

bool bEstCheminRelatif(const wchar_t* pszChemin) { return pszChemin == nullptr || pszChemin[0] != L'/'; }

namespace {
bool bStat(const wchar_t* pszChemin, struct stat* pst) {
  const CCheminSysteme clChemin(pszChemin);
  return clChemin.bValide() && stat(clChemin.psz(), pst) == 0;
}
}  // namespace

bool bEstRepertoire(const wchar_t* pszChemin) {
  struct stat st;
  return bStat(pszChemin, &st) && S_ISDIR(st.st_mode);
}

bool bEstFichier(const wchar_t* pszChemin) {
  struct stat st;
  return bStat(pszChemin, &st) && S_ISREG(st.st_mode);
}

bool bFichierExiste(const wchar_t* pszChemin, int32_t* pnErreurSysteme) {
  const CCheminSysteme clChemin(pszChemin);
  const bool b = clChemin.bValide() && access(clChemin.psz(), F_OK) == 0;
  if (pnErreurSysteme != nullptr) *pnErreurSysteme = b ? 0 : errno;
  return b;
}

bool bFichierExisteSimple(const wchar_t* pszChemin) { return bFichierExiste(pszChemin, nullptr); }

void PrepareErreurFichier(CXError& clErreur, int32_t nErrno) {
  clErreur.SetNiveau(kNiveauErreur);
  clErreur.SetInfoModule(&gstInfoModule, true);
  clErreur.SetErreurSysteme(nErrno);
}

void AjouteMessageFichier(CXError& clErreur, uint32_t nMessage, const wchar_t* pszNom) {
  clErreur.AjouteMessageRessource(&gstInfoModule, nMessage, pszNom != nullptr ? pszNom : L"");
  clErreur.AjouteInfo(1, pszNom != nullptr ? pszNom : L"");
}

bool bSupprimeFichier(const wchar_t* pszChemin, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  const CCheminSysteme clChemin(pszChemin);
  if (clChemin.bValide() && unlink(clChemin.psz()) == 0) return true;
  if (pclErreur != nullptr) {
    PrepareErreurFichier(*pclErreur, clChemin.bValide() ? errno : ENOMEM);
    AjouteMessageFichier(*pclErreur, kMessageSuppression, pszChemin);
  }
  return false;
}

namespace {

// Creates the directory and the missing ones above it; errno on failure.
bool bCreeNiveaux(std::wstring& s) {
  struct stat st;
  {
    const CCheminSysteme clChemin(s.c_str());
    if (!clChemin.bValide()) {
      errno = ENOMEM;
      return false;
    }
    if (stat(clChemin.psz(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) return true;
      errno = EEXIST;
      return false;
    }
  }
  const size_t nSeparateur = s.rfind(L'/');
  if (nSeparateur != std::wstring::npos && nSeparateur > 0) {
    std::wstring sParent = s.substr(0, nSeparateur);
    if (!bCreeNiveaux(sParent)) return false;
  }
  const CCheminSysteme clChemin(s.c_str());
  return mkdir(clChemin.psz(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

bool bCreeRepertoireComplet(const wchar_t* pszChemin, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  if (pszChemin == nullptr || pszChemin[0] == 0) return false;
  CTamponChemin stTampon;
  InitTamponChemin(stTampon, nullptr);
  nNormaliseTamponChemin(stTampon, pszChemin, true);
  SupprimeSeparateurFinalTamponChemin(stTampon);
  std::wstring s(pszTexteTamponChemin(stTampon));
  LibereTamponChemin(stTampon);
  if (!s.empty() && bCreeNiveaux(s)) return true;
  if (pclErreur != nullptr) {
    PrepareErreurFichier(*pclErreur, errno);
    AjouteMessageFichier(*pclErreur, kMessageCreationRepertoire, pszChemin);
  }
  return false;
}

const wchar_t* pszNomFichierDansChemin(const wchar_t* pszChemin) {
  const wchar_t* p = pszChemin;
  if (((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':') p += 2;
  const wchar_t* pNom = p;
  for (; *p != 0; ++p) {
    if (*p == L'/' || *p == L'\\') pNom = p + 1;
  }
  return pNom;
}

const wchar_t* pszExtensionDansChemin(const wchar_t* pszChemin) {
  const wchar_t* pPoint = nullptr;
  const wchar_t* p = pszChemin;
  for (; *p != 0; ++p) {
    if (*p == L'/' || *p == L'\\') {
      pPoint = nullptr;
    } else if (*p == L'.') {
      pPoint = p;
    }
  }
  return pPoint != nullptr ? pPoint : p;
}

void ConstruitCheminFichier(wchar_t* pszDestination, const wchar_t* pszRepertoire, const wchar_t* pszNom,
                            const wchar_t* pszExtension) {
  std::wstring s(pszRepertoire != nullptr ? pszRepertoire : L"");
  if (!s.empty() && s.back() != L'/') s += L'/';
  if (pszNom != nullptr && pszNom[0] != 0) {
    s += pszNom;
    if (pszExtension != nullptr && pszExtension[0] != 0) {
      if (pszExtension[0] != L'.') s += L'.';
      s += pszExtension;
    }
  }
  if (s.size() > static_cast<size_t>(kLongueurCheminCourt)) s.clear();
  std::wmemcpy(pszDestination, s.c_str(), s.size() + 1);
}

bool bMemeChemin(const wchar_t* pszChemin1, const wchar_t* pszChemin2) {
  std::wstring s1 = sAvecSlashes(pszChemin1);
  std::wstring s2 = sAvecSlashes(pszChemin2);
  SupprimeEspacesFin(s1.data());
  SupprimeEspacesFin(s2.data());
  return std::wcscmp(s1.c_str(), s2.c_str()) == 0;
}

// The directory the C library's temporary names use: $TMPDIR when it is a
// writable directory, else /tmp (chosen here rather than through the C
// library's name generator, which the linker flags as unsafe).
bool bGetRepertoireTemporaire(wchar_t* pszDestination, CXError* pclErreur) {
  const char* pszTmp = std::getenv("TMPDIR");
  struct stat st;
  if (pszTmp == nullptr || stat(pszTmp, &st) != 0 || !S_ISDIR(st.st_mode) || access(pszTmp, W_OK) != 0) {
    pszTmp = "/tmp";
  }
  std::wstring s = sDepuisSysteme(pszTmp);
  if (!s.empty() && s.back() != L'/') s += L'/';
  if (s.empty() || s.size() > static_cast<size_t>(kLongueurCheminCourt)) {
    if (pclErreur != nullptr) {
      pclErreur->Efface();
      PrepareErreurFichier(*pclErreur, ENAMETOOLONG);
      pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageRepertoireTemporaire);
    }
    return false;
  }
  std::wmemcpy(pszDestination, s.c_str(), s.size() + 1);
  return true;
}

bool bCheminDepuisSysteme(const char* pszSysteme, wchar_t* pszDestination, int32_t nCapacite) {
  // The count includes the terminator: a path that does not fit is refused
  // rather than handed back unterminated.
  const int32_t n = nTailleUTF32DepuisUTF8(pszSysteme, -1);
  if (n <= 0 || n > nCapacite) return false;
  return nUTF8VersUTF32(pszDestination, nCapacite, pszSysteme, -1) == n;
}

bool bGetRepertoireCourant(wchar_t* pszDestination, int32_t nCapacite) {
  char szCourant[4096];
  return getcwd(szCourant, sizeof(szCourant)) != nullptr && bCheminDepuisSysteme(szCourant, pszDestination, nCapacite);
}
