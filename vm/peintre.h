// The stand-in's painting service "MainPnt" (proxy 47, module 61) and the
// journal of what its painters drew, for the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "base/object/interfaces_peintre.h"

#define ZVVM_API __attribute__((visibility("default")))

namespace zvvm {

inline constexpr int32_t kPeintureRemplissage = 1;
inline constexpr int32_t kPeintureLigne = 2;      // rc holds the two points
inline constexpr int32_t kPeintureRectangle = 3;  // an outline
inline constexpr int32_t kPeintureImage = 4;

struct stOPERATIONPEINTRE {
  int32_t nGenre = 0;
  tagRECT rc{};
  uint32_t nCouleur = 0;
  int32_t nStyle = 0;
  int32_t nLargeur = 0;
  int32_t nLargeurImage = 0;
  int32_t nHauteurImage = 0;
};

// The main object of a lookup (a new one each time, released by vLibere),
// null for another number or name, or while the service is set absent.
void* pServicePeinture(int32_t nService, const wchar_t* pszNom);

ZVVM_API std::vector<stOPERATIONPEINTRE> astGetPeinture();
ZVVM_API void VidePeinture();
ZVVM_API int32_t nNbPeintresCrees();
ZVVM_API int32_t nNbDemandesPeinture();
ZVVM_API void SetPeintureAbsente(bool bAbsente);
// A main object for a test that plays another component.
ZVVM_API IMainPnt* pclCreeMainPnt();

}  // namespace zvvm
