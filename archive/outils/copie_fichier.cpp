// The file copy of the path helpers goes through the framework's disk file
// (its stream constants clash with those of the zip engine's file, which the
// other helpers use).
#include "archive/outils/chemins.h"

#include "base/file/disk_file.h"

bool bCopieFichierVers(const wchar_t* pszCible, const wchar_t* pszSource, int64_t llOffset, int64_t llOctets) {
  if (pszCible == nullptr || pszSource == nullptr) return false;
  // The disk file turns "\\" into "/" in both paths.
  auto* pclSource = new CDiskFile;
  pclSource->nAddRef();
  const bool b = pclSource->vbOuvre(pszSource, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr) &&
                 pclSource->vbCopieVersFichier(pszCible, llOffset, llOctets);
  pclSource->vnRelease();
  return b;
}
