#include "engine/index/index_semantic_desc.h"

#include <cstring>

void CIndexSemanticDesc::Initialise() {
  sNom.Vide();
  std::memset(abIdentifiant, 0, sizeof abIdentifiant);
}
