#include "base/object/objet_composante.h"

#include "base/component/execution.h"

CObjetComposanteBase::~CObjetComposanteBase() {
  if (m_pclHote != nullptr) m_pclHote->vLibere();
  if (m_pclParent != nullptr) m_pclParent->vLibere();
}

bool CObjetComposanteBase::vbEstMemeObjet(IObjetBase* pclAutre) {
  if (pclAutre == nullptr) return false;
  IObjetComposante* pclComposante = pclAutre->vnAddRef();
  const bool bMeme = pclComposante == static_cast<IObjetComposante*>(this);
  if (pclComposante != nullptr) pclComposante->vLibere();
  return bMeme;
}

bool CObjetComposanteBase::vbEstMonInterface(const void* p) { return p == static_cast<IObjetComposante*>(this); }

bool CObjetComposanteBase::vpQueryInterface(void** ppReponse, ITypeLangageVM* pType, void* p1, void* p2) {
  if (ppReponse == nullptr) return false;
  *ppReponse = nullptr;
  if (m_pclHote != nullptr) return m_pclHote->vbQueryInterface(ppReponse, pType, p1, p2);
  ITypeLangageVM* pPropre = vpGetTypeLangage();
  if (pPropre != nullptr && (pPropre == pType || pPropre->vbDeriveDe(pType))) {
    *ppReponse = vpGetObjet();
    return true;
  }
  return false;
}

void* CObjetComposanteBase::vpQueryInterfaceSimple(ITypeLangageVM* pType) {
  return pType != nullptr && pType == vpGetTypeLangage() ? vpGetObjet() : nullptr;
}

int64_t CObjetComposanteBase::vpAppelleHote(void* a, void* b, void** ppReponse) {
  if (ppReponse == nullptr) return 0;
  *ppReponse = m_pclHote != nullptr ? m_pclHote->vpAppelle(this, vpGetTypeLangage(), vnGetClasse(), a, b) : nullptr;
  return 0;
}

bool CObjetComposanteBase::bAssureObjetHote(void* a, void* b, void* c) {
  if (m_pclHote == nullptr) {
    IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
    if (pclRegistre != nullptr) m_pclHote = pclRegistre->vpCreeObjetHote(this, a, b, c);
  }
  return m_pclHote != nullptr;
}

void* CObjetComposanteBase::vpGetOuCreeObjetHote(void* a, void* b, void* c) {
  return bAssureObjetHote(a, b, c) ? m_pclHote->vpGetReponse(a, c, b) : nullptr;
}

void* CObjetComposanteBase::vpGetOuCreeObjetHoteType(ITypeLangageVM* pType) {
  return bAssureObjetHote(pType, nullptr, nullptr) ? m_pclHote->vpGetReponseType() : nullptr;
}

IObjetBase* CObjetComposanteBase::vpNotifieParent() {
  if (m_pclParent != nullptr) m_pclParent->vAjouteReference();
  return m_pclParent;
}

void* CObjetComposanteBase::vpSetParent(IObjetBase** ppParent) {
  if (ppParent == nullptr) return nullptr;
  IObjetBase* pclAncien = m_pclParent;
  m_pclParent = *ppParent;
  *ppParent = nullptr;
  if (pclAncien == nullptr) return vpGetObjet();
  pclAncien->vLibere();
  return nullptr;
}

IObjetComposante* CObjetComposante::vnAddRef() {
  vAjouteReference();
  return this;
}

void CObjetComposante::vAjouteReference() { __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }

void CObjetComposante::vLibere() {
  if (__atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL) == 0) delete this;
}
