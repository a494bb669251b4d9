#include "logger/miseajour/info_miseajour.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>

#include "base/component/vm_interfaces.h"
#include "base/value/any.h"
#include "logger/miseajour/version_programme.h"
#include "xml/json/element_json.h"
#include "archive/zip/extraction_sure.h"

namespace {

// One reference of an element, object or array, released at the end.
template <class T>
class CRef {
 public:
  explicit CRef(T* p) : m_p(p) {}
  ~CRef() {
    if (m_p != nullptr) m_p->Release();
  }
  CRef(const CRef&) = delete;
  CRef& operator=(const CRef&) = delete;
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p;
};

// A member that is present and not null, or null.
IElementJSON* piMembre(IObjetJSON* piObjet, const wchar_t* pszNom) {
  CNomMembreJSON clNom(pszNom);
  IElementJSON* pi = piObjet->vpiChercheMembre(clNom);
  if (pi != nullptr && pi->vnGetType() == CElementJSON::kValeur && pi->vbEstNull()) {
    pi->Release();
    return nullptr;
  }
  return pi;
}

// 0 the member is absent, 1 read, -1 present but not a text.
int nLitTexte(IObjetJSON* piObjet, const wchar_t* pszNom, std::wstring& s) {
  CRef<IElementJSON> pi(piMembre(piObjet, pszNom));
  if (!pi) return 0;
  CAny* pcl = pi->vpclGetValeur();
  if (pcl == nullptr || pcl->nGetCode() != 16) return -1;
  const wchar_t* psz = nullptr;
  int32_t n = 0;
  pcl->Noyau().vnGetChaineW(psz);
  pcl->Noyau().vnGetLongueur(n);
  s.assign(psz != nullptr ? psz : L"", psz != nullptr ? static_cast<size_t>(n) : 0);
  return 1;
}

bool bLitEntier(IObjetJSON* piObjet, const wchar_t* pszNom, uint32_t& n) {
  CRef<IElementJSON> pi(piMembre(piObjet, pszNom));
  if (!pi) return false;
  CAny* pcl = pi->vpclGetValeur();
  if (pcl == nullptr) return false;
  if (pcl->nGetCode() == 8) {
    n = static_cast<uint32_t>(pcl->Noyau().tLit<int32_t>());
    return true;
  }
  if (pcl->nGetCode() == 9) {
    const auto n64 = pcl->Noyau().tLit<int64_t>();
    if (n64 < INT32_MIN || n64 > UINT32_MAX) return false;
    n = static_cast<uint32_t>(n64);
    return true;
  }
  return false;
}

// The array of a required member, or null.
ITableauJSON* piTableau(IObjetJSON* piObjet, const wchar_t* pszNom) {
  CRef<IElementJSON> pi(piMembre(piObjet, pszNom));
  return pi ? pi->vpiGetTableau() : nullptr;
}

bool bLitPackage(IElementJSON* piElement, stPACKAGEPLATEFORME& st) {
  CRef<IObjetJSON> pi(piElement->vpiGetObjet());
  return pi && nLitTexte(pi.get(), L"PLATEFORM", st.sPlateforme) == 1 && nLitTexte(pi.get(), L"DATA", st.sData) == 1;
}

bool bLitVersion(IElementJSON* piElement, VersionDesc_Reader& st) {
  CRef<IObjetJSON> pi(piElement->vpiGetObjet());
  if (!pi || !bLitEntier(pi.get(), L"MAJOR_VERSION", st.nMajeure) || nLitTexte(pi.get(), L"VERSION", st.sVersion) != 1) {
    return false;
  }
  const int n = nLitTexte(pi.get(), L"MIN_VERSION", st.sVersionMin);
  if (n < 0) return false;
  st.bVersionMin = n == 1;
  CRef<ITableauJSON> piPacks(piTableau(pi.get(), L"PACK"));
  if (!piPacks) return false;
  const int32_t nNombre = piPacks->vnGetNombre();
  for (int32_t i = 0; i < nNombre; ++i) {
    CRef<IElementJSON> piPack(piPacks->vpiGetElement(i));
    stPACKAGEPLATEFORME stPack;
    if (!piPack || !bLitPackage(piPack.get(), stPack)) return false;
    st.aPackages.push_back(std::move(stPack));
  }
  return true;
}

bool bEstChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool bPlusRecente(IInfoLocale* piLocale, const std::wstring& sVersion, const std::wstring& sReference) {
  return bEstNonEstampillee(sReference) || nCompareNaturel(piLocale, sVersion, sReference) > 0;
}

}  // namespace

bool bLitInfoMiseAJour(IElementJSON* piRacine, std::vector<VersionDesc_Reader>& aVersions) {
  aVersions.clear();
  if (piRacine == nullptr) return false;
  CRef<IObjetJSON> pi(piRacine->vpiGetObjet());
  if (!pi) return false;
  CRef<ITableauJSON> piPacks(piTableau(pi.get(), L"PACK"));
  if (!piPacks) return false;
  const int32_t n = piPacks->vnGetNombre();
  for (int32_t i = 0; i < n; ++i) {
    CRef<IElementJSON> piVersion(piPacks->vpiGetElement(i));
    VersionDesc_Reader st;
    if (!piVersion || !bLitVersion(piVersion.get(), st)) {
      aVersions.clear();
      return false;
    }
    aVersions.push_back(std::move(st));
  }
  return true;
}

int32_t nCompareNaturel(IInfoLocale* piLocale, const std::wstring& sA, const std::wstring& sB) {
  size_t i = 0;
  size_t j = 0;
  while (i < sA.size() && j < sB.size()) {
    if (bEstChiffre(sA[i]) && bEstChiffre(sB[j])) {
      while (i < sA.size() && sA[i] == L'0') ++i;
      while (j < sB.size() && sB[j] == L'0') ++j;
      size_t ni = i;
      size_t nj = j;
      while (ni < sA.size() && bEstChiffre(sA[ni])) ++ni;
      while (nj < sB.size() && bEstChiffre(sB[nj])) ++nj;
      if (ni - i != nj - j) return ni - i < nj - j ? -1 : 1;
      const int n = sA.compare(i, ni - i, sB, j, nj - j);
      if (n != 0) return n < 0 ? -1 : 1;
      i = ni;
      j = nj;
      continue;
    }
    size_t ni = i;
    size_t nj = j;
    while (ni < sA.size() && !bEstChiffre(sA[ni])) ++ni;
    while (nj < sB.size() && !bEstChiffre(sB[nj])) ++nj;
    int32_t n;
    if (piLocale != nullptr) {
      n = piLocale->vnCompareChainesCourante(1, sA.c_str() + i, static_cast<int32_t>(ni - i), sB.c_str() + j,
                                             static_cast<int32_t>(nj - j));
    } else {
      n = 0;
      for (size_t a = i, b = j; n == 0 && (a < ni || b < nj); ++a, ++b) {
        if (a == ni || b == nj) {
          n = a == ni ? -1 : 1;
          break;
        }
        const wint_t ca = std::towupper(static_cast<wint_t>(sA[a]));
        const wint_t cb = std::towupper(static_cast<wint_t>(sB[b]));
        if (ca != cb) n = ca < cb ? -1 : 1;
      }
    }
    if (n != 0) return n < 0 ? -1 : 1;
    i = ni;
    j = nj;
  }
  if (i < sA.size()) return 1;
  if (j < sB.size()) return -1;
  return 0;
}

const stPACKAGEPLATEFORME* pstEligible(const VersionDesc_Reader& st, const stCRITERES& stC) {
  if (st.nMajeure < stC.nMajeure) return nullptr;
  const bool bNonEstampillee = bEstNonEstampillee(stC.sVersionCourante);
  if (!bNonEstampillee && nCompareNaturel(stC.piLocale, st.sVersion, stC.sVersionCourante) <= 0) return nullptr;
  if (st.bVersionMin &&
      (bNonEstampillee || nCompareNaturel(stC.piLocale, st.sVersionMin, stC.sVersionCourante) > 0)) {
    return nullptr;
  }
  const stPACKAGEPLATEFORME* pst = nullptr;
  for (const stPACKAGEPLATEFORME& stPack : st.aPackages) {
    if (::wcscasecmp(stPack.sPlateforme.c_str(), L"linux64") == 0 && !stPack.sData.empty()) {
      pst = &stPack;
      break;
    }
  }
  if (pst == nullptr) return nullptr;
  if (stC.bMineureSeule && st.nMajeure != stC.nMajeure) return nullptr;
  if (!stC.sVersionVoulue.empty() && st.sVersion != stC.sVersionVoulue) return nullptr;
  return pst;
}

const VersionDesc_Reader* pstChoisitVersion(const std::vector<VersionDesc_Reader>& aVersions, const stCRITERES& stC) {
  const VersionDesc_Reader* pstChoix = nullptr;
  for (const VersionDesc_Reader& st : aVersions) {
    if (pstEligible(st, stC) == nullptr) continue;
    if (pstChoix == nullptr || bPlusRecente(stC.piLocale, st.sVersion, pstChoix->sVersion)) pstChoix = &st;
  }
  return pstChoix;
}

std::vector<const VersionDesc_Reader*> apDernieresParMajeure(const std::vector<VersionDesc_Reader>& aVersions,
                                                              const stCRITERES& stCriteres) {
  stCRITERES stC = stCriteres;
  stC.bMineureSeule = false;
  stC.sVersionVoulue.clear();
  std::map<uint32_t, const VersionDesc_Reader*> groupes;
  for (const VersionDesc_Reader& st : aVersions) {
    if (pstEligible(st, stC) == nullptr) continue;
    const VersionDesc_Reader*& pst = groupes[st.nMajeure];
    if (pst == nullptr || bPlusRecente(stC.piLocale, st.sVersion, pst->sVersion)) pst = &st;
  }
  std::vector<const VersionDesc_Reader*> ap;
  for (const auto& [n, pst] : groupes) ap.push_back(pst);
  std::stable_sort(ap.begin(), ap.end(),
                   [](const VersionDesc_Reader* a, const VersionDesc_Reader* b) { return a->sVersion < b->sVersion; });
  return ap;
}

std::wstring sNormaliseURLBase(const std::wstring& sURL) {
  if (sURL.empty()) return {};
  std::wstring s = sURL;
  if (s.find(L':') == std::wstring::npos) s = L"http://" + s;
  if (s.back() != L'/') s += L'/';
  return s;
}

bool bURLPackageAbsolue(const std::wstring& sData, std::wstring& sNom, std::wstring& sURLSignature) {
  const bool bSchema = (sData.size() >= 7 && sData.compare(0, 7, L"http://") == 0) ||
                       (sData.size() >= 8 && sData.compare(0, 8, L"https://") == 0);
  if (!bSchema || sData.size() < 4 || sData.compare(sData.size() - 4, 4, L".zip") != 0) return false;
  const size_t nBarre = sData.rfind(L'/');
  const size_t nDebut = nBarre == std::wstring::npos ? 0 : nBarre + 1;
  if (nDebut >= sData.size() - 4) return false;
  sNom = sData.substr(nDebut, sData.size() - 4 - nDebut);
  sURLSignature = sData.substr(0, sData.size() - 4) + L".sign";
  return true;
}

bool bNomPackageAdmis(const std::wstring& sNom) {
  return !sNom.empty() && sNom != L"." && sNom.find_first_of(L"\\/:") == std::wstring::npos &&
         sNom.find(L"..") == std::wstring::npos;
}

bool bNomEntreeAdmis(const std::wstring& sNom) {
  if (sNom.empty() || sNom[0] == L'/' || sNom[0] == L'\\' || (sNom.size() >= 2 && sNom[1] == L':')) return false;
  std::string sRelatif;
  return bCheminConfine(sNom, sRelatif);
}
