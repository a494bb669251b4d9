#include "archive/outils/chemins.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kErreurRepertoireCourant = 28307;
constexpr size_t kTailleBloc = 65536;

bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

void Remplace(std::wstring& s, wchar_t cAvant, wchar_t cApres) {
  for (wchar_t& c : s) {
    if (c == cAvant) c = cApres;
  }
}

}  // namespace

const wchar_t* pszVersAntislash(std::wstring& s) {
  vVersAntislash(s);
  return s.c_str();
}

void vVersAntislash(std::wstring& s) { Remplace(s, L'/', L'\\'); }

void vVersSlashFinal(std::wstring& s) {
  Remplace(s, L'\\', L'/');
  if (!s.empty() && s.back() != L'/') s += L'/';
}

void vVersSlashSansFinal(std::wstring& s) {
  Remplace(s, L'\\', L'/');
  if (!s.empty() && s.back() == L'/') s.pop_back();
}

const wchar_t* pRacine(const wchar_t* pszChemin) {
  if (pszChemin == nullptr) return nullptr;
  if (pszChemin[0] != 0 && pszChemin[1] == L':') return pszChemin + 2;
  if (!bSeparateur(pszChemin[0]) || !bSeparateur(pszChemin[1])) return pszChemin;
  const wchar_t* p = pszChemin + 2;
  while (*p != 0 && !bSeparateur(*p)) ++p;  // server
  if (*p == 0) return p;
  ++p;
  while (*p != 0 && !bSeparateur(*p)) ++p;  // share
  return p;
}

bool bDansRepertoire(const wchar_t* pszRepertoire, const wchar_t* pszChemin) {
  if (pszRepertoire == nullptr || pszChemin == nullptr) return false;
  const size_t n = std::wcslen(pszRepertoire);
  return wcsncasecmp(pszChemin, pszRepertoire, n) == 0 && std::wcslen(pszChemin) > n && bSeparateur(pszChemin[n]);
}

bool bEffaceFichier(const wchar_t* pszChemin) {
  std::wstring s = pszChemin != nullptr ? pszChemin : L"";
  Remplace(s, L'\\', L'/');
  return ::unlink(sVersUtf8(s).c_str()) == 0;
}

bool bRepertoireCourant(std::wstring& sChemin, CXError* pclErreur) {
  // The system allocates the text when it does not fit the first buffer.
  std::vector<char> tampon(4096);
  const char* psz = ::getcwd(tampon.data(), tampon.size());
  char* pszAlloue = nullptr;
  if (psz == nullptr && errno == ERANGE) psz = pszAlloue = ::getcwd(nullptr, 0);
  if (psz == nullptr) {
    const int nErrno = errno;
    if (pclErreur != nullptr) {
      pclErreur->nSetErreur(&gstInfoModule, kErreurRepertoireCourant);
      pclErreur->SetErreurSysteme(nErrno);
    }
    return false;
  }
  sChemin = sDepuisUtf8(psz, std::strlen(psz));
  std::free(pszAlloue);
  return true;
}

bool bAjouteFichierA(const wchar_t* pszCible, const wchar_t* pszSource) {
  CPosixFile clSource;
  CPosixFile clCible;
  if (!clSource.bOuvre(sVersUtf8(pszSource), kAccesLecture)) return false;
  if (!clCible.bOuvre(sVersUtf8(pszCible), kAccesLectureEcriture)) return false;
  const int64_t llTailleAvant = clCible.llTaille();
  if (llTailleAvant < 0 || !clCible.bPositionne(llTailleAvant)) return false;
  std::vector<uint8_t> bloc(kTailleBloc);
  for (;;) {
    size_t nLu = 0;
    if (!clSource.bLit(bloc.data(), bloc.size(), nLu) || !clCible.bEcrit(bloc.data(), nLu)) {
      clCible.bChangeTaille(llTailleAvant);
      return false;
    }
    if (nLu < bloc.size()) return true;
  }
}

stPARTIESCHEMIN stDecoupeChemin(const wchar_t* pszChemin) {
  stPARTIESCHEMIN st;
  if (pszChemin == nullptr) return st;
  const wchar_t* pszApresRacine = pRacine(pszChemin);
  st.sRacine.assign(pszChemin, static_cast<size_t>(pszApresRacine - pszChemin));
  const std::wstring sReste = pszApresRacine;
  const size_t nSeparateur = sReste.find_last_of(L"/\\");
  const size_t nDebutNom = nSeparateur == std::wstring::npos ? 0 : nSeparateur + 1;
  st.sRepertoire = sReste.substr(0, nDebutNom);
  const std::wstring sNomComplet = sReste.substr(nDebutNom);
  const size_t nPoint = sNomComplet.rfind(L'.');
  st.sNom = sNomComplet.substr(0, nPoint);
  if (nPoint != std::wstring::npos) st.sExtension = sNomComplet.substr(nPoint);
  return st;
}

bool bMemeFichier(const std::wstring& s1, const std::wstring& s2) {
  struct stat st1 {}, st2 {};
  return ::stat(sVersUtf8(s1).c_str(), &st1) == 0 && ::stat(sVersUtf8(s2).c_str(), &st2) == 0 &&
         st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
}

std::wstring sSansExtension(const std::wstring& sChemin) {
  const stPARTIESCHEMIN st = stDecoupeChemin(sChemin.c_str());
  return st.sRacine + st.sRepertoire + st.sNom;
}
