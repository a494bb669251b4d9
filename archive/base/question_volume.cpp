#include "archive/base/question_volume.h"

#include <cstdio>

#include "archive/base/zvzip_base.h"
#include "archive/outils/boite_message.h"
#include "base/error/xerror.h"

namespace {

// OK and Cancel with a warning icon.
constexpr uint32_t kStyleQuestionVolume = 49;

int32_t nQuestion(void* pDonnees, const wchar_t* pszTitre) {
  const auto* pstQuestion = static_cast<const stQUESTIONVOLUME*>(pDonnees);
  if (pstQuestion == nullptr) return 0;
  const wchar_t* pszTexte = pstQuestion->pclErreur != nullptr ? pstQuestion->pclErreur->pszGetMessage() : L"";
  if (*pszTexte == 0 && pstQuestion->pszChemin != nullptr) pszTexte = pstQuestion->pszChemin;
  const int32_t nReponse = nMessageBox(nullptr, pszTexte, pszTitre, kStyleQuestionVolume);
  // The console takes an ended input for OK: asked again, it would try the
  // missing volume forever.
  if (nReponse == kReponseOK && std::feof(stdin)) return 0;
  return nReponse == kReponseOK ? 1 : 0;
}

}  // namespace

int32_t nQuestionVolumeDefaut(int32_t, void* pDonnees) { return nQuestion(pDonnees, L"Tamrel - Dravik"); }

int32_t nQuestionVolumeLangage(int32_t, void* pDonnees) { return nQuestion(pDonnees, L"Tamrel \u00A9 Dravik"); }
