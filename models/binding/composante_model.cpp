#include "models/binding/composante_model.h"

#include "base/component/vm_interfaces.h"

void CComposanteModel::vTermine() {
  if (m_pclExtension != nullptr) {
    m_pclExtension->vnRelease();
    m_pclExtension = nullptr;
  }
}

void* CComposanteModel::vpExecute(int32_t nValeur) {
  switch (nValeur) {
    case 0: return &m_sChaine;
    case 1: return &m_pclExtension;
    default: return nullptr;
  }
}
