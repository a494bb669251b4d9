#include "vm/tableau_objets.h"

#include "base/object/objet_composante.h"

namespace zvvm {

CTableauObjets::~CTableauObjets() {
  for (IObjetComposante* pcl : m_apObjets) {
    if (pcl != nullptr) pcl->vLibere();
  }
}

void CTableauObjets::Ajoute(IObjetComposante* pclObjet) {
  if (pclObjet != nullptr) pclObjet->vAjouteReference();
  m_apObjets.push_back(pclObjet);
}

bool CTableauObjets::vbElement(int32_t nIndice, IObjetComposante** ppclElement) {
  if (nIndice < 0 || nIndice >= vnNombre()) return false;
  *ppclElement = m_apObjets[static_cast<size_t>(nIndice)];
  return true;
}

}  // namespace zvvm
