// The update-information file "kqsql_updateinfo.json": its version entries
// as the update check reads them from the JSON element tree, and the
// choice of the versions a run may install.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IElementJSON;
class IInfoLocale;

struct stPACKAGEPLATEFORME {
  std::wstring sPlateforme;  // "PLATEFORM"
  std::wstring sData;        // "DATA": base name on the server, or an absolute package URL
};

struct VersionDesc_Reader {
  uint32_t nMajeure = 0;           // "MAJOR_VERSION"
  std::wstring sVersion;           // "VERSION"
  std::wstring sVersionMin;        // "MIN_VERSION"
  std::vector<stPACKAGEPLATEFORME> aPackages;  // "PACK"
  bool bVersionMin = false;
};

// The entries of the root's "PACK" array in file order; false when the tree
// is not readable (a required member absent, null or of the wrong type).
bool bLitInfoMiseAJour(IElementJSON* piRacine, std::vector<VersionDesc_Reader>& aVersions);

// Natural comparison: runs of digits by value, other runs through the
// locale without case (upper-cased and compared by code without one).
int32_t nCompareNaturel(IInfoLocale* piLocale, const std::wstring& sA, const std::wstring& sB);

// What one choice asks: the running program's major and comparable
// versions, the minor-only flag and the wanted VERSION (empty: any).
struct stCRITERES {
  uint32_t nMajeure = 0;
  std::wstring sVersionCourante;
  bool bMineureSeule = false;
  std::wstring sVersionVoulue;
  IInfoLocale* piLocale = nullptr;
};

// The "linux64" package with a non-empty DATA of an eligible entry, else
// null.
const stPACKAGEPLATEFORME* pstEligible(const VersionDesc_Reader& st, const stCRITERES& stCriteres);
// The newest eligible entry (the first of equal ones), or null.
const VersionDesc_Reader* pstChoisitVersion(const std::vector<VersionDesc_Reader>& aVersions,
                                            const stCRITERES& stCriteres);
// The newest eligible entry of every major version, sorted by VERSION text
// (by character codes).
std::vector<const VersionDesc_Reader*> apDernieresParMajeure(const std::vector<VersionDesc_Reader>& aVersions,
                                                              const stCRITERES& stCriteres);

// A base URL as the checker keeps it: "http://" put in front when it holds
// no ':', a final '/' added; empty stays empty.
std::wstring sNormaliseURLBase(const std::wstring& sURL);
// A package DATA that is an absolute package URL: true with the local base
// name (file name without ".zip") and the signature URL.
bool bURLPackageAbsolue(const std::wstring& sData, std::wstring& sNom, std::wstring& sURLSignature);
// A DATA base name that may name local files: no '\\', '/', ':' or "..",
// not empty, not ".".
bool bNomPackageAdmis(const std::wstring& sNom);
// An archive entry name that stays inside the extraction folder.
bool bNomEntreeAdmis(const std::wstring& sNom);
