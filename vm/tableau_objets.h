// The stand-in's array of language objects, as a program hands one to a
// component (IYJTableau): each element holds one reference to its object,
// released with the array.
#pragma once

#include <vector>

#include "base/object/yj_tableau.h"
#include "vm/zvvm.h"

namespace zvvm {

class ZVVM_API CTableauObjets final : public IYJTableau {
 public:
  CTableauObjets() = default;
  ~CTableauObjets();
  CTableauObjets(const CTableauObjets&) = delete;
  CTableauObjets& operator=(const CTableauObjets&) = delete;

  // Adds an element (null: an element without object); one more reference.
  void Ajoute(IObjetComposante* pclObjet);

  int32_t vnNombre() override { return static_cast<int32_t>(m_apObjets.size()); }
  bool vbElement(int32_t nIndice, IObjetComposante** ppclElement) override;

 private:
  std::vector<IObjetComposante*> m_apObjets;
};

}  // namespace zvvm
