#include "engine/items/item.h"

int32_t CItem::nModeNull() const {
  if ((nOptions & kOptionNullMode2) != 0) return 2;
  return (nOptions & kOptionNullMode1) != 0 ? 1 : 0;
}

uint32_t CItem::nTailleMasqueNullCle() const {
  if (!bAvecMasqueNull()) return 0;
  const size_t n = bComposite() ? vComposantes.size() : 1;
  return static_cast<uint32_t>((n + 7) / 8);
}

bool CItem::bComposanteNormalisee(size_t i) const {
  const stCOMPOSANTE& st = vComposantes[i];
  return st.pRubrique != nullptr && bTexteCollationne(st.pRubrique->nGenre, st.nOptions) &&
         st.pRubrique->pCollateur != nullptr;
}

bool CItem::bCompositeAvecTexteNormalise() const {
  if (bTexteNormalise()) return true;
  for (size_t i = 0; i < vComposantes.size(); ++i) {
    if (bComposanteNormalisee(i)) return true;
  }
  return false;
}

uint32_t CItem::nTailleComposante(size_t i) const {
  return vComposantes[i].pRubrique != nullptr ? vComposantes[i].pRubrique->nTaille : 0;
}

bool CItem::bAccepteBornes() const {
  return (nGenre >= 2 && nGenre <= 11) || nGenre == 14 || nGenre == 16 || nGenre == 19 || nGenre == 22;
}
