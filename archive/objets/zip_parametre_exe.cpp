#include "archive/objets/zip_parametre_exe.h"

#include "archive/binding/zip_stubs.h"

namespace {

constexpr int32_t kMembreExecutable = 139;
constexpr int32_t kMembreOption = 140;
constexpr int32_t kMembreTexte1 = 141;
constexpr int32_t kMembreDrapeauA = 145;
constexpr int32_t kMembreDrapeauE = 149;
constexpr size_t kMotOption = 4;
constexpr size_t kMotDrapeauE = 5;
// The option bit of each flag A to D, then E.
constexpr int32_t kaBitsDrapeaux[] = {64, 2, 8, 32, 0, 128};
// Only these bits of the option word reach the build.
constexpr int32_t kMasqueOption = 1 | 4;

}  // namespace

ITypeLangageVM* CZipParametreCreationExe::vpGetTypeLangage() {
  return static_cast<ITypeLangageVM*>(pTypeZip(kTypeParametreExeZip));
}

CZipParametreCreationExe* CZipParametreCreationExe::pclDe(IObjetComposante* pclObjet) {
  // Known by the handle the virtual machine gave the type: before it gave
  // one, no object can be told from another component's.
  const void* pType = pTypeZip(kTypeParametreExeZip);
  if (pclObjet == nullptr || pType == nullptr || pclObjet->vpGetTypeLangage() != pType) return nullptr;
  return static_cast<CZipParametreCreationExe*>(pclObjet->vpGetObjet());
}

void CZipParametreCreationExe::Reinitialise() {
  m_sExecutable.clear();
  for (std::wstring& s : m_asTextes) s.clear();
  for (int32_t& n : m_anMots) n = 0;
  m_anMots[kMotOption] = 1;
}

void CZipParametreCreationExe::Copie(const CZipParametreCreationExe* pclSource) {
  if (pclSource == nullptr || pclSource == this) return;
  m_sExecutable = pclSource->m_sExecutable;
  for (size_t i = 0; i < 6; ++i) m_anMots[i] = pclSource->m_anMots[i];
  for (size_t i = 0; i < 4; ++i) m_asTextes[i] = pclSource->m_asTextes[i];
}

int32_t CZipParametreCreationExe::nOptionConstruction() const {
  int32_t n = m_anMots[kMotOption] & kMasqueOption;
  for (size_t i = 0; i < 6; ++i) {
    if (i != kMotOption && m_anMots[i] != 0) n |= kaBitsDrapeaux[i];
  }
  return n;
}

std::wstring* CZipParametreCreationExe::pTexte(int32_t nMembre) {
  if (nMembre == kMembreExecutable) return &m_sExecutable;
  if (!bTexte(nMembre)) return nullptr;
  return &m_asTextes[nMembre - kMembreTexte1];
}

const std::wstring& CZipParametreCreationExe::sTexte(int32_t nMembre) const {
  static const std::wstring s_sVide;
  const std::wstring* ps = const_cast<CZipParametreCreationExe*>(this)->pTexte(nMembre);
  return ps != nullptr ? *ps : s_sVide;
}

void CZipParametreCreationExe::SetTexte(int32_t nMembre, const wchar_t* pszTexte) {
  if (std::wstring* ps = pTexte(nMembre)) *ps = pszTexte != nullptr ? pszTexte : L"";
}

int32_t* CZipParametreCreationExe::pMot(int32_t nMembre) {
  if (nMembre == kMembreOption) return &m_anMots[kMotOption];
  if (nMembre == kMembreDrapeauE) return &m_anMots[kMotDrapeauE];
  if (nMembre >= kMembreDrapeauA && nMembre < kMembreDrapeauE) return &m_anMots[nMembre - kMembreDrapeauA];
  return nullptr;
}

int32_t CZipParametreCreationExe::nMot(int32_t nMembre) const {
  const int32_t* pn = const_cast<CZipParametreCreationExe*>(this)->pMot(nMembre);
  return pn != nullptr ? *pn : 0;
}

void CZipParametreCreationExe::SetMot(int32_t nMembre, int32_t n) {
  if (int32_t* pn = pMot(nMembre)) *pn = n;
}
