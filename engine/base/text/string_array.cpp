#include "engine/base/text/string_array.h"

#include "engine/base/text/charsets.h"

#include "base/buffer/zv_buffer.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

const wchar_t* pszTexteDe(const void* p) { return (*static_cast<CTString* const*>(p))->pszGet(); }

int nCompareCroissant(const void* a, const void* b) { return std::wcscmp(pszTexteDe(a), pszTexteDe(b)); }
int nCompareSansCasse(const void* a, const void* b) { return ::wcscasecmp(pszTexteDe(a), pszTexteDe(b)); }
int nCompareDecroissant(const void* a, const void* b) { return std::wcscmp(pszTexteDe(b), pszTexteDe(a)); }

}  // namespace

CTStringArray::~CTStringArray() { vnSupprimeTout(); }

void* CTStringArray::vpInitRepete(const void* pElement, int32_t n) {
  const CTString* pModele = *static_cast<CTString* const*>(pElement);
  const CTString sModele(pModele != nullptr ? pModele->pszGet() : L"");
  vnSupprimeTout();
  if (n <= 0) return nullptr;
  Prevoit(n);
  while (m_nNombre < n) vpAjoute(sModele);
  return m_pDonnees;
}

CTString** CTStringArray::pAjouteChaine(CTString* ps) {
  std::unique_ptr<CTString> pGarde(ps);
  auto** pPlace = pAjoute(ps);
  pGarde.release();
  return pPlace;
}

CTString** CTStringArray::vpAjoute(const wchar_t* psz) { return pAjouteChaine(new CTString(psz)); }

void CTStringArray::vAjouteTableau(const CTStringArray& clAutre) {
  const int32_t n = clAutre.nGetNombre();  // fixed first: the other list may be this one
  Prevoit(n);
  for (int32_t i = 0; i < n; ++i) vpAjoute(clAutre[i]->pszGet());
}

CTString** CTStringArray::vpInsere(const wchar_t* psz, int32_t i) {
  auto pChaine = std::make_unique<CTString>(psz);
  auto** pPlace = pInsere(pChaine.get(), i);
  pChaine.release();
  return pPlace;
}

CTString** CTStringArray::vpRemplace(const wchar_t* psz, int32_t i) {
  auto* pNouvelle = new CTString(psz);
  delete (*this)[i];
  (*this)[i] = pNouvelle;
  return &(*this)[i];
}

void CTStringArray::vSupprime(int32_t i) {
  delete (*this)[i];
  nSupprime(i, 1);
}

int32_t CTStringArray::vnSupprimeTout() {
  const int32_t n = m_nNombre;
  for (int32_t i = 0; i < n; ++i) delete (*this)[i];
  m_nNombre = 0;
  return n;
}

int32_t CTStringArray::vnCherche(const wchar_t* psz, bool bExact, int32_t nDebut) {
  if (psz == nullptr) psz = L"";
  for (int32_t i = nDebut < 0 ? 0 : nDebut; i < m_nNombre; ++i) {
    const CTString& s = *(*this)[i];
    if (bExact ? std::wcscmp(s.pszGet(), psz) == 0 : s.bEgalSansCasseNiAccent(psz)) return i;
  }
  return -1;
}

void CTStringArray::Trie(int (*pfnCompare)(const void*, const void*)) {
  if (m_nNombre > 1) std::qsort(m_pDonnees, static_cast<size_t>(m_nNombre), sizeof(CTString*), pfnCompare);
}

void CTStringArray::vTrie() { Trie(nCompareCroissant); }
void CTStringArray::vTrieSansCasse() { Trie(nCompareSansCasse); }
void CTStringArray::vTrieDecroissant() { Trie(nCompareDecroissant); }

bool CTStringArray::vbJoint(CTString& sSortie, const wchar_t* pszSeparateur) {
  if (m_nNombre == 0) return true;
  const size_t nSeparateur = pszSeparateur != nullptr ? std::wcslen(pszSeparateur) : 0;
  size_t nTotal = nSeparateur * static_cast<size_t>(m_nNombre - 1);
  for (int32_t i = 0; i < m_nNombre; ++i) nTotal += static_cast<size_t>((*this)[i]->nLongueur());
  if (nTotal > INT32_MAX - 1) return false;
  wchar_t* p = sSortie.pszAlloue(static_cast<int32_t>(nTotal));
  if (p == nullptr) return false;
  for (int32_t i = 0; i < m_nNombre; ++i) {
    if (i > 0 && nSeparateur > 0) {
      std::wmemcpy(p, pszSeparateur, nSeparateur);
      p += nSeparateur;
    }
    const auto n = static_cast<size_t>((*this)[i]->nLongueur());
    std::wmemcpy(p, (*this)[i]->pszGet(), n);
    p += n;
  }
  *p = 0;
  return true;
}

void CTStringArray::vDecoupe(const CTString& sTexte, const wchar_t* pszSeparateur) {
  vnSupprimeTout();
  const wchar_t* psz = sTexte.pszGet();
  if (*psz == 0) return;
  const size_t nSeparateur = pszSeparateur != nullptr ? std::wcslen(pszSeparateur) : 0;
  if (nSeparateur == 0) {
    vpAjoute(psz);
    return;
  }
  // One pass over the text: each part ends at the next separator or the end.
  for (;;) {
    const wchar_t* pFin = std::wcsstr(psz, pszSeparateur);
    const size_t n = pFin != nullptr ? static_cast<size_t>(pFin - psz) : std::wcslen(psz);
    pAjouteChaine(new CTString(psz, static_cast<int32_t>(n)));
    if (pFin == nullptr) return;
    psz = pFin + nSeparateur;
  }
}

void CTStringArray::vDecoupe(const wchar_t* pszTexte, const wchar_t* pszSeparateur) {
  vDecoupe(CTString(pszTexte), pszSeparateur);
}

void CTStringArray::vAjouteRepete(const wchar_t* psz, int32_t n) {
  Prevoit(n);
  for (int32_t i = 0; i < n; ++i) vpAjoute(psz);
}

CTString** CTStringArray::vpAjouteN(const wchar_t* psz, int32_t n) { return pAjouteChaine(new CTString(psz, n)); }

void CTStringArray::vRetireFin(int32_t n) {
  if (n <= 0) return;
  for (int32_t i = m_nNombre - n; i < m_nNombre; ++i) delete (*this)[i];
  RetireFin(n);
}

CTStringPL::~CTStringPL() { vnVide(); }

CTStringML* CTStringPL::vpCreeElement(int32_t nLangue) {
  auto* p = new CTStringML;
  p->nValeur = nLangue;
  return p;
}

CTStringML* CTStringPL::vpCreeElement(const CTStringML& clElement, int32_t nLangue) {
  auto* p = new CTStringML{clElement.sTexte, nLangue};
  return p;
}

CTStringML* CTStringPL::vpCopieElement(const CTStringML& clElement) { return new CTStringML{clElement.sTexte, clElement.nValeur}; }

int32_t CTStringPL::vnVide() {
  const int32_t n = m_tabElements.nGetNombre();
  for (int32_t i = 0; i < n; ++i) delete m_tabElements[i];
  m_tabElements.RetireFin(n);
  m_nValeur = 0;
  return n;
}

void CTStringPL::Ajoute(CTStringML* pElement) {
  std::unique_ptr<CTStringML> pGarde(pElement);
  m_tabElements.pAjoute(pElement);
  pGarde.release();
}

bool CTStringPL::bLit(CZVBuffer& clBuffer, const stFOURNISSEURLANGUE* pclFournisseur, int32_t nModeChaine) {
  try {
    vnVide();
    int32_t nNombre = 0;
    if (!clBuffer.bLitValeur(m_nValeur) || !clBuffer.bLitValeur(nNombre)) return false;
    if (nNombre < 1) return true;
    // The count comes from the data: room is made only for what can be there
    // (four bytes of language number at least per element).
    const uint64_t nPossible = clBuffer.nGetReste() / sizeof(int32_t);
    if (m_tabElements.nGetCapacite() < nNombre && static_cast<uint64_t>(nNombre) <= nPossible) {
      m_tabElements.Prevoit(nNombre);
    }
    for (int32_t i = 0; i < nNombre; ++i) {
      int32_t nLangue = 0;
      if (!clBuffer.bLitValeur(nLangue)) return false;
      CTStringML* pElement = vpCreeElement(nLangue);
      if (pElement == nullptr) {
        clBuffer.bSauteChaine(nModeChaine);
      } else {
        int32_t nCharset = nCharsetDeLangue(nLangue);
        if (pclFournisseur != nullptr) {
          IReglagesLangue* pclReglages =
              pclFournisseur->pTable->pfn(const_cast<stFOURNISSEURLANGUE*>(pclFournisseur), nLangue, 0);
          if (pclReglages == nullptr) {
            delete pElement;
            return false;
          }
          nCharset = pclReglages->vnGetCharset();
          pclReglages->vLibere();
        }
        clBuffer.bLitChaine(pElement->sTexte, nModeChaine, nCodePageDepuisCharset(nCharset));
      }
      Ajoute(pElement);
    }
    return true;
  } catch (...) {
    return false;
  }
}
