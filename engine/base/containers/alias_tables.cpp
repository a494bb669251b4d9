#include "engine/base/containers/alias_tables.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "base/string/text_helpers.h"
#include "engine/base/containers/engine_alloc.h"
#include "engine/base/containers/linguistic_keys.h"

namespace {

constexpr uint32_t kTailleInitiale = 7;
constexpr uint32_t kMapSansAccent = 2;

int nCompareSimple(uint64_t nCleA, uint64_t nCleB) {
  return wcscasecmp(reinterpret_cast<const wchar_t*>(nCleA), reinterpret_cast<const wchar_t*>(nCleB));
}

uint32_t nHacheSimple(uint64_t nCle) {
  uint32_t h = 0;
  for (const auto* p = reinterpret_cast<const wchar_t*>(nCle); *p != 0; ++p)
    h += static_cast<uint32_t>(std::towupper(static_cast<wint_t>(*p)));
  return h;
}

void ChoisitFonctions(CHashTableBounce& table, int32_t nModeCle) {
  table.SetFonctionCompare(nModeCle == 0 ? nCompareSimple : nCompareCleLinguistique);
  table.SetFonctionHachage(nModeCle == 0 ? nHacheSimple : nHacheCleLinguistique);
}

uint64_t Cle(const wchar_t* psz) { return reinterpret_cast<uint64_t>(psz); }

wchar_t* pszAlloueTexte(size_t nLongueur) {
  return static_cast<wchar_t*>(pAlloueOuException(nTailleTableauOuException(sizeof(wchar_t), nLongueur + 1)));
}

// Trailing white space off; unless the text is the single "/", back slashes
// become slashes and trailing separators go.
void NormaliseChemin(wchar_t* psz) {
  SupprimeEspacesFin(psz);
  if (std::wcscmp(psz, L"/") == 0) return;
  for (wchar_t* p = psz; *p != 0; ++p)
    if (*p == L'\\') *p = L'/';
  size_t n = std::wcslen(psz);
  while (n > 0 && psz[n - 1] == L'/') psz[--n] = 0;
}

}  // namespace

struct CHashAliasName::STAlias {
  wchar_t* pszCible;
  wchar_t* pszNom;
  wchar_t* pszSecond;
};

CHashAliasName::CHashAliasName(int32_t nModeCle) : CHashTableBounce(kTailleInitiale), m_nModeCle(nModeCle) {
  ChoisitFonctions(*this, nModeCle);
}

CHashAliasName::~CHashAliasName() { VideAlias(); }

void CHashAliasName::PrepareTexte(wchar_t* pszDestination, size_t nTaille, const wchar_t* pszSource) const {
  const size_t nSource = std::wcslen(pszSource);
  if (m_nModeCle != 0) {
    const int32_t n = nConvertitChaineLocaleW(kMapSansAccent, pszDestination, static_cast<int32_t>(nTaille - 1),
                                              pszSource, static_cast<int32_t>(nSource));
    pszDestination[n > 0 ? n : 0] = 0;
  } else {
    std::wmemcpy(pszDestination, pszSource, nSource + 1);
  }
  SupprimeEspacesFin(pszDestination);
}

CHashAliasName::STAlias* CHashAliasName::pChercheAlias(const wchar_t* pszCle) const {
  uint64_t nValeur = 0;
  return bCherche(Cle(pszCle), &nValeur) ? reinterpret_cast<STAlias*>(nValeur) : nullptr;
}

void CHashAliasName::Libere(STAlias* pAlias) {
  std::free(pAlias->pszCible);
  std::free(pAlias->pszNom);
  std::free(pAlias->pszSecond);
  std::free(pAlias);
}

void CHashAliasName::Retire(STAlias* pAlias) {
  bSupprime(Cle(pAlias->pszNom));
  if (pAlias->pszSecond != nullptr) bSupprime(Cle(pAlias->pszSecond));
  Libere(pAlias);
}

bool CHashAliasName::AjouteAlias(const wchar_t* pszNom, const wchar_t* pszSecond, const wchar_t* pszCible) {
  const size_t nNom = std::wcslen(pszNom);
  const size_t nSecond = pszSecond != nullptr ? std::wcslen(pszSecond) : 0;
  if (nNom > kLongueurNomMax || nSecond > kLongueurNomMax) return false;

  auto* pAlias = static_cast<STAlias*>(pAlloueOuException(sizeof(STAlias)));
  *pAlias = {};
  try {
    const size_t nCible = std::wcslen(pszCible);
    pAlias->pszCible = pszAlloueTexte(nCible);
    pAlias->pszNom = pszAlloueTexte(nNom);
    if (pszSecond != nullptr) pAlias->pszSecond = pszAlloueTexte(nSecond);
    PrepareTexte(pAlias->pszCible, nCible + 1, pszCible);
    PrepareTexte(pAlias->pszNom, nNom + 1, pszNom);
    if (pszSecond != nullptr) {
      PrepareTexte(pAlias->pszSecond, nSecond + 1, pszSecond);
      // A second name equal to the name adds nothing.
      if (pGetFonctionCompare()(Cle(pAlias->pszNom), Cle(pAlias->pszSecond)) == 0) {
        std::free(pAlias->pszSecond);
        pAlias->pszSecond = nullptr;
      }
    }
    // The chain from the target must not come back to one of the new names.
    const PFNCOMPARE pfnCompare = pGetFonctionCompare();
    for (const wchar_t* pszEtape = pAlias->pszCible; pszEtape != nullptr;) {
      if (pfnCompare(Cle(pszEtape), Cle(pAlias->pszNom)) == 0 ||
          (pAlias->pszSecond != nullptr && pfnCompare(Cle(pszEtape), Cle(pAlias->pszSecond)) == 0)) {
        Libere(pAlias);
        return false;
      }
      const STAlias* pSuivant = pChercheAlias(pszEtape);
      pszEtape = pSuivant != nullptr ? pSuivant->pszCible : nullptr;
    }
    // Room first, so that the removals and additions below cannot fail half-way.
    if (nGetCapacite() - nGetNombre() < 2) bAgrandit();
  } catch (...) {
    Libere(pAlias);
    throw;
  }
  if (STAlias* pAncien = pChercheAlias(pAlias->pszNom)) Retire(pAncien);
  if (pAlias->pszSecond != nullptr) {
    if (STAlias* pAncien = pChercheAlias(pAlias->pszSecond)) Retire(pAncien);
  }
  Ajoute(Cle(pAlias->pszNom), reinterpret_cast<uint64_t>(pAlias));
  if (pAlias->pszSecond != nullptr) Ajoute(Cle(pAlias->pszSecond), reinterpret_cast<uint64_t>(pAlias));
  return true;
}

void CHashAliasName::SupprimeAlias(const wchar_t* pszNom) {
  if (std::wcslen(pszNom) > kLongueurNomMax) return;
  wchar_t asz[kLongueurNomMax + 1];
  PrepareTexte(asz, kLongueurNomMax + 1, pszNom);
  if (STAlias* pAlias = pChercheAlias(asz)) Retire(pAlias);
}

template <class F>
void CHashAliasName::PourChaqueAliasDeCible(const wchar_t* pszCible, F&& f) {
  // Each record is seen once, under its own name.
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  uint64_t nCle = 0;
  while (bEnumere(nPosition, false, &nValeur, &nCle)) {
    auto* pAlias = reinterpret_cast<STAlias*>(nValeur);
    if (nCle != Cle(pAlias->pszNom) || nCompareChainesLocale(pAlias->pszCible, pszCible, 3) != 0) continue;
    if (!f(pAlias)) {
      FinEnumeration();
      return;
    }
  }
}

void CHashAliasName::SupprimeAliasDeCible(const wchar_t* pszCible) {
  std::vector<STAlias*> aTrouves;
  PourChaqueAliasDeCible(pszCible, [&](STAlias* pAlias) {
    aTrouves.push_back(pAlias);
    return true;
  });
  for (STAlias* pAlias : aTrouves) Retire(pAlias);
}

bool CHashAliasName::bExtraitAliasDeCible(const wchar_t* pszCible, wchar_t** ppszNom, wchar_t** ppszSecond) {
  *ppszNom = *ppszSecond = nullptr;
  STAlias* pTrouve = nullptr;
  PourChaqueAliasDeCible(pszCible, [&](STAlias* pAlias) {
    pTrouve = pAlias;
    return false;
  });
  if (pTrouve == nullptr) return false;
  bSupprime(Cle(pTrouve->pszNom));
  if (pTrouve->pszSecond != nullptr) bSupprime(Cle(pTrouve->pszSecond));
  *ppszNom = pTrouve->pszNom;
  *ppszSecond = pTrouve->pszSecond;
  std::free(pTrouve->pszCible);
  std::free(pTrouve);
  return true;
}

const wchar_t* CHashAliasName::pszResoutAlias(const wchar_t* pszNom, const wchar_t* pszDefaut) const {
  if (std::wcslen(pszNom) > kLongueurNomMax) return pszDefaut;
  wchar_t asz[kLongueurNomMax + 1];
  PrepareTexte(asz, kLongueurNomMax + 1, pszNom);
  const STAlias* pAlias = pChercheAlias(asz);
  if (pAlias == nullptr) return pszDefaut;
  // Chains have no cycles (AjouteAlias refuses them), so this ends.
  while (const STAlias* pSuivant = pChercheAlias(pAlias->pszCible)) pAlias = pSuivant;
  return pAlias->pszCible;
}

const wchar_t* CHashAliasName::pszGetCibleAlias(const wchar_t* pszNom, const wchar_t* pszDefaut) const {
  if (std::wcslen(pszNom) > kLongueurNomMax) return pszDefaut;
  wchar_t asz[kLongueurNomMax + 1];
  PrepareTexte(asz, kLongueurNomMax + 1, pszNom);
  const STAlias* pAlias = pChercheAlias(asz);
  return pAlias != nullptr ? pAlias->pszCible : pszDefaut;
}

void CHashAliasName::CopieAlias(CHashAliasName& clAutre) {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  uint64_t nCle = 0;
  try {
    while (clAutre.bEnumere(nPosition, false, &nValeur, &nCle)) {
      const auto* pAlias = reinterpret_cast<const STAlias*>(nValeur);
      if (nCle == Cle(pAlias->pszNom)) AjouteAlias(pAlias->pszNom, pAlias->pszSecond, pAlias->pszCible);
    }
  } catch (...) {
    clAutre.FinEnumeration();
    throw;
  }
}

void CHashAliasName::VideAlias() {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  uint64_t nCle = 0;
  while (bEnumere(nPosition, true, &nValeur, &nCle)) {
    auto* pAlias = reinterpret_cast<STAlias*>(nValeur);
    if (pAlias->pszSecond != nullptr) bSupprime(Cle(nCle == Cle(pAlias->pszNom) ? pAlias->pszSecond : pAlias->pszNom));
    Libere(pAlias);
  }
}

CHashFileName::CHashFileName(int32_t nModeCle) : CHashTableBounce(kTailleInitiale), m_nModeCle(nModeCle) {
  ChoisitFonctions(*this, nModeCle);
}

CHashFileName::~CHashFileName() {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  uint64_t nCle = 0;
  while (bEnumere(nPosition, true, &nValeur, &nCle)) {
    std::free(reinterpret_cast<wchar_t*>(nCle));
    std::free(reinterpret_cast<wchar_t*>(nValeur));
  }
}

bool CHashFileName::AjouteNom(const wchar_t* pszChemin, const wchar_t* pszRemplacement) {
  const size_t nChemin = std::wcslen(pszChemin);
  if (nChemin > kLongueurNomMax) return false;
  const size_t nRemplacement = std::wcslen(pszRemplacement);
  wchar_t* pszCle = pszAlloueTexte(nChemin);
  wchar_t* pszValeur = nullptr;
  try {
    pszValeur = pszAlloueTexte(nRemplacement);
    if (nGetCapacite() == nGetNombre()) bAgrandit();
  } catch (...) {
    std::free(pszCle);
    std::free(pszValeur);
    throw;
  }
  std::wmemcpy(pszCle, pszChemin, nChemin + 1);
  std::wmemcpy(pszValeur, pszRemplacement, nRemplacement + 1);
  NormaliseChemin(pszCle);
  NormaliseChemin(pszValeur);
  SupprimeEtLibere(pszCle);
  Ajoute(Cle(pszCle), Cle(pszValeur));
  return true;
}

void CHashFileName::SupprimeNom(const wchar_t* pszChemin) {
  if (std::wcslen(pszChemin) > kLongueurNomMax) return;
  wchar_t asz[kLongueurNomMax + 1];
  std::wcscpy(asz, pszChemin);
  NormaliseChemin(asz);
  SupprimeEtLibere(asz);
}

void CHashFileName::SupprimeEtLibere(const wchar_t* pszNormalise) {
  uint64_t nCle = 0;
  uint64_t nValeur = 0;
  if (bSupprime(Cle(pszNormalise), &nValeur, &nCle)) {
    std::free(reinterpret_cast<wchar_t*>(nCle));
    std::free(reinterpret_cast<wchar_t*>(nValeur));
  }
}

const wchar_t* CHashFileName::pszGetRemplacement(const wchar_t* pszChemin, const wchar_t* pszDefaut) const {
  if (std::wcslen(pszChemin) > kLongueurNomMax) return pszDefaut;
  wchar_t asz[kLongueurNomMax + 1];
  std::wcscpy(asz, pszChemin);
  NormaliseChemin(asz);
  uint64_t nValeur = 0;
  return bCherche(Cle(asz), &nValeur) ? reinterpret_cast<const wchar_t*>(nValeur) : pszDefaut;
}

void CHashFileName::CopieNoms(CHashFileName& clAutre) {
  uint32_t nPosition = 0;
  uint64_t nValeur = 0;
  uint64_t nCle = 0;
  try {
    while (clAutre.bEnumere(nPosition, false, &nValeur, &nCle))
      AjouteNom(reinterpret_cast<const wchar_t*>(nCle), reinterpret_cast<const wchar_t*>(nValeur));
  } catch (...) {
    clAutre.FinEnumeration();
    throw;
  }
}
