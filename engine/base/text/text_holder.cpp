#include "engine/base/text/text_holder.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "engine/base/containers/engine_alloc.h"

namespace {

template <typename Car>
size_t nLongueur(const Car* psz) {
  if constexpr (sizeof(Car) == 1)
    return std::strlen(psz);
  else
    return std::wcslen(psz);
}

template <typename Car>
void* pCopieTexte(const Car* psz) {
  if (psz == nullptr) return nullptr;
  const size_t nOctets = (nLongueur(psz) + 1) * sizeof(Car);
  void* p = pAlloueOuException(nOctets);
  std::memcpy(p, psz, nOctets);
  return p;
}

template <typename Car>
bool bQueDesBlancs(const Car* psz) {
  for (; *psz != 0; ++psz)
    if (*psz != ' ' && *psz != '\t') return false;
  return true;
}

}  // namespace

STChaineAOuW::STChaineAOuW(const STChaineAOuW& stAutre) { Copie(stAutre); }

STChaineAOuW& STChaineAOuW::operator=(const STChaineAOuW& stAutre) {
  Copie(stAutre);
  return *this;
}

// The copy is made before the old text is freed: the source may be this
// holder's own text, and a failed allocation leaves the holder as it was.
void STChaineAOuW::SetChaineW(const wchar_t* psz) {
  void* pCopie = pCopieTexte(psz);
  std::free(pTexte);
  pTexte = pCopie;
  nDrapeaux = static_cast<uint8_t>((nDrapeaux | kLarge) & ~kOption);
}

void STChaineAOuW::SetChaineA(const char* psz) {
  void* pCopie = pCopieTexte(psz);
  std::free(pTexte);
  pTexte = pCopie;
  nDrapeaux = static_cast<uint8_t>(nDrapeaux & ~kLarge);
}

bool STChaineAOuW::Copie(const STChaineAOuW& stAutre) {
  if (&stAutre == this) return (nDrapeaux & kOption) != 0;
  if (stAutre.bEstLarge()) {
    SetChaineW(static_cast<const wchar_t*>(stAutre.pTexte));
  } else {
    SetChaineA(static_cast<const char*>(stAutre.pTexte));
    nDrapeaux = static_cast<uint8_t>((nDrapeaux & ~kOption) | (stAutre.nDrapeaux & kOption));
  }
  return (nDrapeaux & kOption) != 0;
}

void STChaineAOuW::Libere() {
  std::free(pTexte);
  pTexte = nullptr;
  nDrapeaux = static_cast<uint8_t>(nDrapeaux & ~kLarge);
}

void STChaineAOuW::ReprendSansCopie(const STChaineAOuW& stAutre) {
  nDrapeaux = stAutre.bEstLarge() ? kLarge : static_cast<uint8_t>(stAutre.nDrapeaux & kOption);
  pTexte = stAutre.pTexte;
}

bool STChaineAOuW::bEstVide() const {
  if (pTexte == nullptr) return true;
  return bEstLarge() ? *static_cast<const wchar_t*>(pTexte) == 0 : *static_cast<const char*>(pTexte) == 0;
}

bool STChaineAOuW::bEstBlanc() const {
  if (pTexte == nullptr) return true;
  return bEstLarge() ? bQueDesBlancs(static_cast<const wchar_t*>(pTexte))
                     : bQueDesBlancs(static_cast<const char*>(pTexte));
}

void STChaineAOuW::GetChaineW(CXYString<wchar_t>& sSortie) const {
  int32_t nCode = 0;
  if (pTexte == nullptr) {
    sSortie.Vide();
  } else if (bEstLarge()) {
    nCode = sSortie.nAffecte(static_cast<const wchar_t*>(pTexte));
  } else {
    CTString sLarge;
    sLarge.CopieDepuisA(static_cast<const char*>(pTexte), -1, 1252);
    if (sLarge.nLongueur() == 0 && static_cast<const char*>(pTexte)[0] != 0) throw std::bad_alloc();
    nCode = sSortie.nAffecte(sLarge.pszGet());
  }
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
}
