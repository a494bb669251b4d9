#include "base/object/objet_cible.h"

#include "base/component/execution.h"

CObjetCible::~CObjetCible() {
  if (m_pclCible != nullptr) m_pclCible->vLibere();
}

bool CObjetCible::bAttache(void* a, void* p, void* b, void* c) {
  if (m_pclCible == nullptr) {
    IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
    if (pclRegistre == nullptr) return false;
    m_pclCible = pclRegistre->vpCreeCible(this, p, b, c);
    if (m_pclCible == nullptr) return false;
  }
  return m_pclCible->vbAttache(a, p, b, &m_nMot, c);
}

void CObjetCible::Detache() {
  if (m_pclCible == nullptr) return;
  m_pclCible->vDetache();
  m_pclCible->vLibere();
  m_pclCible = nullptr;
}

int64_t CObjetCible::nRelaie(void* a, void* b, void* c, void* d) {
  return m_pclCible != nullptr ? m_pclCible->vnRelaie(a, b, c, d) : 1;
}
