#include "base/mask/masque.h"

#include "base/string/tstring.h"

int32_t CAddRefRelease::nRelease() {
  const int32_t n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
  if (n == 0) delete this;
  return n;
}

CMasque::~CMasque() {
  if (m_pFournisseur != nullptr) m_pFournisseur->vLibere();
}

bool CMasque::vbFiltreTexte(const wchar_t* pszTexte, int32_t /*nPosition*/, CTString& sSortie) {
  sSortie.Ajoute(pszTexte);
  return true;
}

void CMasque::vAttache(IFournisseurFormat* pFournisseur, uint32_t dwOptions) {
  if (pFournisseur != nullptr) pFournisseur->vAjouteReference();
  if (m_pFournisseur != nullptr) m_pFournisseur->vLibere();
  m_pFournisseur = pFournisseur;
  m_dwOptions = dwOptions;
}
