#include "base/file/zvl_element.h"

#include <cerrno>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"

CIXZVLElement::CIXZVLElement(IZVLElement* pclElement) : m_pclElement(pclElement) { m_pclElement->vAjouteRef(); }

CIXZVLElement::~CIXZVLElement() { m_pclElement->vRelease(); }

void CIXZVLElement::Refuse(uint32_t nMessage, const wchar_t* pszNom) {
  m_pclErreur->Efface();
  m_pclErreur->SetNiveau(kNiveauErreur);
  m_pclErreur->SetInfoModule(&gstInfoModule, true);
  m_pclErreur->AjouteMessageRessource(&gstInfoModule, nMessage, pszNom != nullptr ? pszNom : L"");
}

bool CIXZVLElement::vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t, int32_t nCreation, uint32_t,
                            int32_t* pbCree) {
  m_pclErreur->Efface();
  if (pbCree != nullptr) *pbCree = 0;
  if (nAcces == kAccesEcriture || nAcces == kAccesLectureEcriture) {
    Refuse(kMessageElementEnEcriture, pszNom);
    return false;
  }
  const bool b =
      m_pclElement->vbOuvre(m_pclErreur, pszNom, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
  if (b && nCreation == kCreationSiAbsent) errno = EEXIST;
  return b;
}

void CIXZVLElement::vFerme() { m_pclElement->vFerme(); }

bool CIXZVLElement::vbRouvre(int32_t nAcces, int32_t, int32_t nCreation, uint32_t) {
  if (nAcces == kAccesEcriture || nAcces == kAccesLectureEcriture) {
    Refuse(kMessageElementEnEcriture, vpszGetNom());
    return false;
  }
  const bool b = m_pclElement->vbRouvre(m_pclErreur, kAccesLecture, kVerrouAucun, kCreationExistant, 0);
  if (b && nCreation == kCreationSiAbsent) errno = EEXIST;
  return b;
}

bool CIXZVLElement::vbEcritA(int64_t, const void*, uint32_t, uint32_t*) {
  Refuse(kMessageEcritureElement, vpszGetNom());
  return false;
}

bool CIXZVLElement::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return m_pclElement->vbLitA(m_pclErreur, llOffset, pTampon, nOctets, pnLus);
}

bool CIXZVLElement::vbEcrit(const void*, uint32_t, uint32_t*) {
  Refuse(kMessageEcritureElement, vpszGetNom());
  return false;
}

bool CIXZVLElement::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return m_pclElement->vbLit(m_pclErreur, pTampon, nOctets, pnLus);
}

bool CIXZVLElement::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  return m_pclElement->vbPositionne(m_pclErreur, llOffset, nOrigine);
}

int64_t CIXZVLElement::vllGetTaille() { return m_pclElement->vllGetTaille(m_pclErreur); }
int64_t CIXZVLElement::vllPositionneFin() { return m_pclElement->vllPositionneFin(m_pclErreur); }

bool CIXZVLElement::vbSetTaille(int64_t, int32_t) {
  Refuse(kMessageEcritureElement, vpszGetNom());
  return false;
}

bool CIXZVLElement::vbAgranditDe(int64_t) {
  Refuse(kMessageEcritureElement, vpszGetNom());
  return false;
}

bool CIXZVLElement::vbEcritFormateListeW(const wchar_t*, va_list) {
  Refuse(kMessageEcritureElement, vpszGetNom());
  return false;
}

bool CIXZVLElement::vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque,
                                uint32_t dwOptions) {
  return m_pclElement->vbLitLigneW(m_pclErreur, pszDestination, nCapacite, pbTronque, dwOptions);
}

bool CIXZVLElement::vbCopieVers(IXStream*, int64_t) { return false; }
