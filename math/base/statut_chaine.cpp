#include "math/base/statut_chaine.h"

#include <cerrno>
#include <string>

#include "base/error/xerror.h"
#include "math/base/erreurs_math.h"

namespace {

constexpr uint32_t kMessageMemoire = 25193;

}  // namespace

void SetErreurStatutChaine(CXError& clErreur, const stINFOMODULE* pstModule, int32_t nStatut, int32_t a, int32_t b) {
  switch (nStatut) {
    case 0: clErreur.Efface(); break;
    case 1: clErreur.nSetErreur(pstModule, kErrChaine1, a, b); break;
    case 100:
      clErreur.Efface();
      clErreur.InsereMessageRessource(pstModule, kMessageMemoire);
      clErreur.SetErreurSysteme(ENOMEM);
      break;
    case 101: clErreur.nSetErreur(pstModule, kErrChaine101, a, b); break;
    case 104:
    case 106: {
      const std::wstring sA = std::to_wstring(a), sB = std::to_wstring(b);
      clErreur.nSetErreur(pstModule, nStatut == 104 ? kErrChaine104 : kErrChaine106, sA.c_str(), sB.c_str());
      break;
    }
    case 105: clErreur.nSetErreur(pstModule, kErrChaine105, a, b); break;
    case 107: clErreur.nSetErreur(pstModule, kErrChaine107, a, b); break;
    default: break;
  }
}
