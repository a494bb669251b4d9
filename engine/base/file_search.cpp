#include "engine/base/file_search.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/error/xerror.h"
#include "base/text/utf.h"
#include "engine/base/engine_message.h"
#include "engine/base/utf8_path.h"

namespace {

constexpr uint32_t kMessageOuverture = 28135;
constexpr uint32_t kMessageLecture = 28136;
constexpr uint32_t kMessageFermeture = 28137;
constexpr uint32_t kMasqueMode = 0xE1FF;

std::wstring DepuisUTF8(const char* psz) {
  std::wstring w(static_cast<size_t>(nTailleUTF32DepuisUTF8(psz, -1)), L'\0');
  nUTF8VersUTF32(w.data(), static_cast<int32_t>(w.size()), psz, -1);
  while (!w.empty() && w.back() == 0) w.pop_back();
  return w;
}

}  // namespace

stRECHERCHEFICHIER::~stRECHERCHEFICHIER() {
  if (pRepertoire != nullptr) closedir(pRepertoire);
}

bool bCorrespondMotif(const wchar_t* pszNom, const wchar_t* pszMotif) {
  // Greedy matching that returns to the last '*' on a mismatch: each star
  // only ever moves forward, so the cost stays bounded by name × pattern.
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

bool bRechercheFichierDebut(const wchar_t* pszMotif, stRECHERCHEFICHIER& st, uint32_t nRequis, uint32_t nExclus,
                            CXError& clErreur) {
  bRechercheFichierFin(st, clErreur);
  clErreur.Efface();
  const std::wstring sMotif = pszMotif != nullptr ? pszMotif : L"";
  const size_t nBarre = sMotif.rfind(L'/');
  const std::wstring sRepertoire = nBarre == std::wstring::npos ? std::wstring() : sMotif.substr(0, nBarre + 1);
  st.sRepertoire = sCheminUTF8(sRepertoire.c_str());
  st.sMotif = nBarre == std::wstring::npos ? sMotif : sMotif.substr(nBarre + 1);
  st.nRequis = nRequis;
  st.nExclus = nExclus;
  st.pRepertoire = opendir(st.sRepertoire.empty() ? "." : st.sRepertoire.c_str());
  if (st.pRepertoire == nullptr) {
    if (errno != ENOENT) RemplitMessageKQ(clErreur, kMessageOuverture, sRepertoire.c_str());
    return false;
  }
  return bRechercheFichierSuivant(st, clErreur);
}

bool bRechercheFichierSuivant(stRECHERCHEFICHIER& st, CXError& clErreur) {
  if (st.pRepertoire == nullptr) return false;
  for (;;) {
    errno = 0;
    const dirent* pEntree = readdir(st.pRepertoire);
    if (pEntree == nullptr) {
      if (errno == EBADF) {
        RemplitMessageKQ(clErreur, kMessageLecture, DepuisUTF8(st.sRepertoire.c_str()).c_str());
        closedir(st.pRepertoire);
        st.pRepertoire = nullptr;
        return false;
      }
      bRechercheFichierFin(st, clErreur);
      return false;
    }
    const char* pszNom = pEntree->d_name;
    if (pszNom[0] == '.' && (pszNom[1] == 0 || (pszNom[1] == '.' && pszNom[2] == 0))) continue;
    const std::wstring sNom = DepuisUTF8(pszNom);
    if (!bCorrespondMotif(sNom.c_str(), st.sMotif.c_str())) continue;
    const std::string sChemin = st.sRepertoire + pszNom;
    struct stat stInfo {};
    if (stat(sChemin.c_str(), &stInfo) != 0) continue;  // a dangling link or an entry gone meanwhile
    uint32_t nAttributs = static_cast<uint32_t>(stInfo.st_mode) & kMasqueMode;
    if (pszNom[0] == '.') nAttributs |= kAttributNomPoint;
    if ((nAttributs & st.nRequis) != st.nRequis || (nAttributs & st.nExclus) != 0) continue;
    bool bLien = pEntree->d_type == DT_LNK;
    if (pEntree->d_type == DT_UNKNOWN) {
      struct stat stLien {};
      bLien = lstat(sChemin.c_str(), &stLien) == 0 && S_ISLNK(stLien.st_mode);
    }
    st.sNom = sNom;
    st.nAttributs = nAttributs;
    st.nTaille = static_cast<uint64_t>(stInfo.st_size);
    st.bLien = bLien;
    return true;
  }
}

bool bRechercheFichierFin(stRECHERCHEFICHIER& st, CXError& clErreur) {
  if (st.pRepertoire == nullptr) return true;
  const int nResultat = closedir(st.pRepertoire);
  st.pRepertoire = nullptr;
  if (nResultat == 0) return true;
  RemplitMessageKQ(clErreur, kMessageFermeture, DepuisUTF8(st.sRepertoire.c_str()).c_str());
  return false;
}
