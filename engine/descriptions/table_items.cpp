// Items, keys and indexes of a table description: the three ways items
// enter it, the record layout and the derived lists, lookups and walks,
// the default key, and the predicates the file layer asks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "base/convert/guid_texte.h"
#include "base/string/text_helpers.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 40;

constexpr uint32_t kErreurNomPris = 72110;
constexpr uint32_t kErreurIdAuto = 72111;
constexpr uint32_t kErreurCleUnique = 72141;
constexpr uint32_t kErreurCleUniqueNull = 72142;
constexpr uint32_t kErreurIntrouvable = 71036;

constexpr uint32_t kComparaisonNoms = 3;  // ignore case and accents

bool bMemeNom(const std::wstring& a, const wchar_t* b) {
  return nCompareChainesLocale(a.c_str(), b != nullptr ? b : L"", kComparaisonNoms) == 0;
}

bool bIdAuto(const CItem& c) { return c.nType == 24 || c.nType == 38; }

uint32_t nBorne(uint64_t n) { return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n); }

}  // namespace

// --- Adding items.

void CTableDesc::vAjouteListes(CItem* pRubrique) {
  // The caller removes the item from m_tabRubriques when this throws.
  const size_t nCles = m_tabCles.size();
  const size_t nMemos = m_tabMemos.size();
  const size_t n200 = m_tabRubriques200.size();
  try {
    if (pRubrique->vbEstCle()) {
      m_tabCles.push_back(pRubrique);
      m_nNbCles = std::max<uint32_t>(m_nNbCles, static_cast<uint32_t>(m_tabCles.size()));
    }
    if (CItem::bStockageMemo(pRubrique->nStockage)) {
      m_tabMemos.push_back(pRubrique);
      m_nNbMemos = std::max<uint32_t>(m_nNbMemos, static_cast<uint32_t>(m_tabMemos.size()));
    }
    if ((pRubrique->wOptions & CItem::kOptionIndex2064) != 0) {
      m_tabRubriques200.push_back(pRubrique);
    } else if ((pRubrique->wOptions & CItem::kOptionIndex2065) != 0) {
      m_tabRubriquesIndexees.push_back(pRubrique);
    }
  } catch (...) {
    m_tabCles.resize(nCles);
    m_tabMemos.resize(nMemos);
    m_tabRubriques200.resize(n200);
    throw;
  }
}

void CTableDesc::vAjouteEnFin(CItem* pRubrique) {
  m_tabRubriques.push_back(pRubrique);
  try {
    vAjouteListes(pRubrique);
  } catch (...) {
    m_tabRubriques.pop_back();
    throw;
  }
  pRubrique->nAddRef();
  m_nNbRubriques = std::max<uint32_t>(m_nNbRubriques, static_cast<uint32_t>(m_tabRubriques.size()));
}

void CTableDesc::nAjouteRubrique(CItem* pRubrique, bool bPositionne, bool bSansTaille) {
  CItem& c = *pRubrique;
  const uint64_t nFin = nFinRubrique(c);
  if (m_nGenre == 3) c.nPositionMemo = static_cast<int32_t>(c.nPosition - 4 * m_tabMemos.size() + 1);
  c.bStockage = static_cast<uint8_t>(bPositionne ? c.bStockage | CItem::kStockagePositionne
                                                 : c.bStockage & ~CItem::kStockagePositionne);
  vAjouteEnFin(pRubrique);
  if (!bSansTaille && c.bOccupePlace()) {
    m_nTailleEnregistrement = std::max(m_nTailleEnregistrement, static_cast<uint32_t>(nFin));
    m_nNbValeurs = nBorne(uint64_t{m_nNbValeurs} + c.nDimension);
  }
  m_pCleDefaut = nullptr;
}

void CTableDesc::vAjouteRubriqueCumul(CItem* pRubrique) {
  CItem& c = *pRubrique;
  const uint64_t nTotal = uint64_t{c.nDimension} * c.nTaille;
  if (c.bOccupePlace() && uint64_t{m_nTailleEnregistrement} + nTotal > UINT32_MAX) {
    vLeveErreurKQ(kSource, 90, 72326);
  }
  if (m_nGenre == 3) c.nPositionMemo = static_cast<int32_t>(c.nPosition - 4 * m_tabMemos.size());
  c.bStockage |= CItem::kStockagePositionne;
  vAjouteEnFin(pRubrique);
  if (c.bOccupePlace()) {
    m_nTailleEnregistrement += static_cast<uint32_t>(nTotal);
    m_nNbValeurs = nBorne(uint64_t{m_nNbValeurs} + c.nDimension);
  }
  m_pCleDefaut = nullptr;
}

bool CTableDesc::bNomPris(const CItem& clRubrique, const CItem** ppAutre) const {
  for (const CItem* p : m_tabRubriques) {
    if (p != &clRubrique && bMemeNom(p->pszNom, clRubrique.pszNom.c_str())) {
      *ppAutre = p;
      return true;
    }
  }
  return false;
}

void CTableDesc::vInsereRubrique(CItem* pRubrique) {
  CItem& c = *pRubrique;
  c.pszNomComplet = m_pszNom + L"." + c.pszNom;
  c.AppliqueCollation();
  const CItem* pAutre = nullptr;
  if (bNomPris(c, &pAutre)) vLeveErreurKQ(kSource, 42, kErreurNomPris, c.pszNom.c_str(), m_pszNom.c_str());
  if (bIdAuto(c)) {
    if (const CItem* pId = pGetIdAuto()) {
      vLeveErreurKQ(kSource, 43, kErreurIdAuto, c.pszNom.c_str(), m_pszNom.c_str(), pId->pszNom.c_str());
    }
  }
  if (c.vbCleUnique()) {
    if ((c.dwProprietes & CItem::kProprieteNullInterdit) == 0) {
      vLeveErreurKQ(kSource, 56, kErreurCleUniqueNull, c.pszNom.c_str(), m_pszNom.c_str());
    }
    for (const CItem* p : m_tabRubriques) {
      if (p->vbCleUnique()) {
        vLeveErreurKQ(kSource, 55, kErreurCleUnique, c.pszNom.c_str(), m_pszNom.c_str(), p->pszNom.c_str());
      }
    }
  }
  const uint64_t nPlace = uint64_t{c.nDimension} * c.nTaille;
  if (c.bOccupePlace() && uint64_t{m_nTailleEnregistrement} + nPlace > UINT32_MAX) vLeveErreurKQ(kSource, 90, 72326);

  if (m_tabRubriques.empty()) {
    m_tabRubriques.push_back(pRubrique);
  } else {
    const CItem& clDernier = *m_tabRubriques.back();
    if (!clDernier.vbCleComposee() && (clDernier.bOccupePlace() || c.bSansPlace())) {
      const uint64_t nFin = nFinRubrique(clDernier);
      m_tabRubriques.push_back(pRubrique);
      c.nPosition = static_cast<uint32_t>(nFin);
      c.nNumero = clDernier.nNumero + 1;
      c.nNumero2 = clDernier.nNumero2 + 1;
    } else {
      size_t p = 0;
      if (m_tabRubriques.size() > 1) {
        p = m_tabRubriques.size() - 1;
        for (size_t i = 1; i < m_tabRubriques.size(); ++i) {
          const CItem& x = *m_tabRubriques[i];
          if (x.vbCleComposee() || (x.bSansPlace() && c.bOccupePlace())) {
            p = i;
            break;
          }
        }
      }
      if (p == 0) {
        const CItem& d = *m_tabRubriques[0];
        c.nPosition = d.nPosition;
        c.nNumero = d.nNumero;
        c.nNumero2 = d.nNumero2;
      } else {
        const CItem& a = *m_tabRubriques[p - 1];
        c.nPosition = static_cast<uint32_t>(nFinRubrique(a));
        c.nNumero = a.nNumero + 1;
        c.nNumero2 = a.nNumero2 + 1;
      }
      for (size_t i = p; i < m_tabRubriques.size(); ++i) {
        if (uint64_t{m_tabRubriques[i]->nPosition} + nPlace > UINT32_MAX) vLeveErreurKQ(kSource, 90, 72326);
      }
      m_tabRubriques.insert(m_tabRubriques.begin() + static_cast<std::ptrdiff_t>(p), pRubrique);
      for (size_t i = p + 1; i < m_tabRubriques.size(); ++i) {
        CItem& x = *m_tabRubriques[i];
        ++x.nNumero;
        ++x.nNumero2;
        x.nPosition += static_cast<uint32_t>(nPlace);
      }
    }
  }
  ++m_nNbRubriques;
  c.nAddRef();
  vReconstruitCles();
  vReconstruitRubriques200();
  vNumeroteIndex();
  vReconstruitMemos();
  if (c.bOccupePlace()) {
    m_nTailleEnregistrement += static_cast<uint32_t>(nPlace);
    m_nNbValeurs = nBorne(uint64_t{m_nNbValeurs} + c.nDimension);
  }
  m_pCleDefaut = nullptr;
}

void CTableDesc::vCalculePositions() {
  uint64_t nTaille = 0;
  uint64_t nValeurs = 0;
  uint64_t nCourant = 0;
  for (CItem* p : m_tabRubriques) {
    const uint64_t nPlace = uint64_t{p->nDimension} * p->nTaille;
    if (nCourant + nPlace > UINT32_MAX) vLeveErreurKQ(kSource, 90, 72326);
    p->nPosition = static_cast<uint32_t>(nCourant);
    if (p->bOccupePlace()) {
      nTaille = std::max(nTaille, nCourant + nPlace);
      nValeurs += p->nDimension;
    }
    nCourant += nPlace;
  }
  m_nTailleEnregistrement = static_cast<uint32_t>(nTaille);
  m_nNbValeurs = nBorne(nValeurs);
}

void CTableDesc::vReconstruitCles() {
  m_tabCles.clear();
  for (CItem* p : m_tabRubriques) {
    if (!p->vbEstCle()) continue;
    p->nNumeroCle = static_cast<int32_t>(m_tabCles.size());
    m_tabCles.push_back(p);
  }
  m_nNbCles = static_cast<uint32_t>(m_tabCles.size());
}

void CTableDesc::vReconstruitRubriques200() {
  m_tabRubriques200.clear();
  for (CItem* p : m_tabRubriques) {
    if ((p->wOptions & CItem::kOptionIndex2064) == 0) continue;
    p->nNumeroIndex2064 = static_cast<int32_t>(m_tabRubriques200.size());
    m_tabRubriques200.push_back(p);
  }
}

void CTableDesc::vReconstruitMemos() {
  m_tabMemos.clear();
  for (CItem* p : m_tabRubriques) {
    if (CItem::bStockageMemo(p->nStockage)) m_tabMemos.push_back(p);
  }
  m_nNbMemos = static_cast<uint32_t>(m_tabMemos.size());
}

void CTableDesc::vNumeroteIndex() {
  m_tabRubriquesIndexees.clear();
  // A spatial key is never also a vector key, as the preparation decides.
  for (CItem* p : m_tabRubriques) {
    if ((p->wOptions & CItem::kOptionIndex2065) == 0 || (p->wOptions & CItem::kOptionIndex2064) != 0) continue;
    p->nNumeroIndex2065 = static_cast<int32_t>(m_tabRubriquesIndexees.size());
    m_tabRubriquesIndexees.push_back(p);
  }
  const auto nBase = static_cast<int32_t>(m_tabRubriquesIndexees.size());
  for (size_t j = 0; j < m_tabIndexSemantique.size(); ++j) {
    const CIndexSemanticDesc& clIndex = *m_tabIndexSemantique[j];
    for (CItem* p : m_tabRubriques) {
      if (std::memcmp(p->guidRubrique, clIndex.abIdentifiant, 16) == 0) {
        p->nNumeroIndex2065 = nBase + static_cast<int32_t>(j);
        break;
      }
    }
  }
}

void CTableDesc::vAjouteIndexTexte(std::shared_ptr<CFTDesc> pIndex) { m_tabIndexTexte.push_back(std::move(pIndex)); }

void CTableDesc::vAjouteIndexSemantique(std::shared_ptr<CIndexSemanticDesc> pIndex, bool bAvecRubrique) {
  CIndexSemanticDesc& clIndex = *pIndex;
  m_tabIndexSemantique.push_back(std::move(pIndex));
  if (bAvecRubrique) {
    const wchar_t* pszIndex = clIndex.sNom.pszGet() != nullptr ? clIndex.sNom.pszGet() : L"";
    // The identifier: the hash of the index name, as 16 hexadecimal digits
    // twice, so that index and item find each other from the name alone.
    const size_t nHash = std::hash<std::wstring>{}(std::wstring(pszIndex));
    char szHexa[17];
    std::snprintf(szHexa, sizeof szHexa, "%016llx", static_cast<unsigned long long>(nHash));
    const std::string sGUID = std::string(szHexa) + szHexa;
    GUID guid;
    nGUIDDepuisTexteA(guid, sGUID.c_str());
    std::memcpy(clIndex.abIdentifiant, &guid, 16);

    CItem* p = new CItem;
    p->nAddRef();
    try {
      p->pszNom = std::wstring(pszIndex) + L"_interne";
      p->SetType(54);
      p->dwProprietes |= CItem::kProprieteInterne | CItem::kProprieteVecteur;
      p->nDimension = 1;
      p->nTaille = 8;
      std::memcpy(p->guidRubrique, &guid, 16);
      vInsereRubrique(p);
    } catch (...) {
      m_tabIndexSemantique.pop_back();
      p->nRelease();
      throw;
    }
    p->nRelease();
  }
  vNumeroteIndex();
}

void CTableDesc::vAjouteAlias(const wchar_t* pszAlias, const wchar_t* pszRubrique) {
  if (!m_hashAlias.AjouteAlias(pszAlias, nullptr, pszRubrique)) throw std::bad_alloc();
}

// --- Finding items.

const wchar_t* CTableDesc::pszResoutAlias(const wchar_t* pszNomRubrique) const {
  return m_hashAlias.pszResoutAlias(pszNomRubrique, pszNomRubrique);
}

CItem* CTableDesc::pChercheRubrique(const wchar_t* pszNomRubrique) const {
  if (pszNomRubrique == nullptr) return nullptr;
  const wchar_t* pszNom = pszResoutAlias(pszNomRubrique);
  for (CItem* p : m_tabRubriques) {
    if (bMemeNom(p->pszNom, pszNom)) return p;
  }
  return nullptr;
}

CItem* CTableDesc::pChercheRubriqueRef(const wchar_t* pszNomRubrique) const {
  CItem* p = pChercheRubrique(pszNomRubrique);
  if (p != nullptr) p->nAddRef();
  return p;
}

CItem* CTableDesc::pChercheRubriqueOuErreur(const wchar_t* pszNomRubrique) const {
  CItem* p = pChercheRubrique(pszNomRubrique);
  if (p == nullptr) {
    vLeveErreurKQ(kSource, 31, kErreurIntrouvable, pszNomRubrique != nullptr ? pszNomRubrique : L"",
                  m_pszNom.c_str());
  }
  return p;
}

CItem* CTableDesc::pChercheRubriqueNomNormalise(const wchar_t* pszNomNormalise) const {
  for (CItem* p : m_tabRubriques) {
    if (pszNomNormalise != nullptr && p->pszNomNormalise == pszNomNormalise) return p;
  }
  return nullptr;
}

CItem* CTableDesc::pChercheRubriqueParGUID(const uint8_t* pGUID) const {
  for (CItem* p : m_tabRubriques) {
    if (std::memcmp(p->guidRubrique, pGUID, 16) == 0) return p;
  }
  return nullptr;
}

CFTDesc* CTableDesc::pChercheIndexTexte(const wchar_t* pszNomIndex) const {
  for (const auto& p : m_tabIndexTexte) {
    if (bMemeNom(p->sNom, pszNomIndex)) return p.get();
  }
  return nullptr;
}

CIndexSemanticDesc* CTableDesc::pChercheIndexSemantique(const wchar_t* pszNomIndex) const {
  for (const auto& p : m_tabIndexSemantique) {
    const wchar_t* psz = p->sNom.pszGet() != nullptr ? p->sNom.pszGet() : L"";
    if (nCompareChainesLocale(psz, pszNomIndex != nullptr ? pszNomIndex : L"", kComparaisonNoms) == 0) {
      return p.get();
    }
  }
  return nullptr;
}

CIndexSemanticDesc* CTableDesc::pChercheIndexSemantiqueDeRubrique(const CItem& clRubrique) const {
  for (const auto& p : m_tabIndexSemantique) {
    if (std::memcmp(p->abIdentifiant, clRubrique.guidRubrique, 16) == 0) return p.get();
  }
  return nullptr;
}

// --- Walks, each bounded by its list.

namespace {

CItem* pElement(const std::vector<CItem*>& tab, uint32_t n) { return n < tab.size() ? tab[n] : nullptr; }

CItem* pAvecRef(CItem* p) {
  if (p != nullptr) p->nAddRef();
  return p;
}

}  // namespace

CItem* CTableDesc::pGetRubrique(uint32_t n) const { return pElement(m_tabRubriques, n); }
CItem* CTableDesc::pGetCle(uint32_t n) const { return pElement(m_tabCles, n); }
CItem* CTableDesc::pGetCleRef(uint32_t n) const { return pAvecRef(n < m_nNbCles ? pGetCle(n) : nullptr); }
CItem* CTableDesc::pGetMemo(uint32_t n) const { return pElement(m_tabMemos, n); }
CItem* CTableDesc::pGetMemoRef(uint32_t n) const { return pAvecRef(n < m_nNbMemos ? pGetMemo(n) : nullptr); }
CItem* CTableDesc::pGetRubrique200(uint32_t n) const { return pElement(m_tabRubriques200, n); }
CItem* CTableDesc::pGetRubriqueIndexee(uint32_t n) const { return pElement(m_tabRubriquesIndexees, n); }

CFTDesc* CTableDesc::pGetIndexTexte(uint32_t n) const {
  return n < m_tabIndexTexte.size() ? m_tabIndexTexte[n].get() : nullptr;
}

CIndexSemanticDesc* CTableDesc::pGetIndexSemantique(uint32_t n) const {
  return n < m_tabIndexSemantique.size() ? m_tabIndexSemantique[n].get() : nullptr;
}

uint32_t CTableDesc::nGetNbRubriquesVisibles() const {
  const size_t nFin = std::min<size_t>(m_nNbRubriques, m_tabRubriques.size());
  uint32_t n = 0;
  for (size_t i = 0; i < nFin; ++i) n += (m_tabRubriques[i]->dwProprietes & CItem::kProprieteInterne) == 0 ? 1 : 0;
  return n;
}

CItem* CTableDesc::pGetRubriqueVisible(uint32_t n) const {
  const size_t nFin = std::min<size_t>(m_nNbRubriques, m_tabRubriques.size());
  for (size_t i = 0; i < nFin && n < m_nNbRubriques; ++i) {
    if ((m_tabRubriques[i]->dwProprietes & CItem::kProprieteInterne) != 0) continue;
    if (n-- == 0) return pAvecRef(m_tabRubriques[i]);
  }
  return nullptr;
}

uint32_t CTableDesc::nIndiceMemo(uint32_t n) const {
  const CItem* p = pGetRubrique(n);
  const auto it = std::find(m_tabMemos.begin(), m_tabMemos.end(), p);
  return p != nullptr && it != m_tabMemos.end() ? static_cast<uint32_t>(it - m_tabMemos.begin()) : 0;
}

uint32_t CTableDesc::nIndiceRubriqueDuMemo(uint32_t n) const {
  const CItem* p = pGetMemo(n);
  const auto it = std::find(m_tabRubriques.begin(), m_tabRubriques.end(), p);
  return p != nullptr && it != m_tabRubriques.end() ? static_cast<uint32_t>(it - m_tabRubriques.begin()) : 0;
}

CItem* CTableDesc::pGetIdAuto() const {
  for (CItem* p : m_tabRubriques) {
    if (bIdAuto(*p)) return p;
  }
  return nullptr;
}

CItem* CTableDesc::pGetCleDefaut() {
  if (m_pCleDefaut != nullptr || m_tabRubriques.empty()) return m_pCleDefaut;
  CItem* p46 = nullptr;
  CItem* p47 = nullptr;
  CItem* apClasse[3] = {};
  const size_t nFin = std::min<size_t>(m_nNbRubriques, m_tabRubriques.size());
  for (size_t i = 0; i < nFin; ++i) {
    CItem* p = m_tabRubriques[i];
    if (bIdAuto(*p)) return m_pCleDefaut = p;
    if (p->nType == 46 && p46 == nullptr) p46 = p;
    if (p->nType == 47 && p47 == nullptr) p47 = p;
    if (p->nType == 46 || p->nType == 47 || CItem::bStockageMemo(p->nStockage)) continue;
    const int nClasse = p->wOptions >= CItem::kOptionCleDoublons ? 0 : p->wOptions >= CItem::kOptionComposite ? 1 : 2;
    if (apClasse[nClasse] == nullptr || p->nTaille < apClasse[nClasse]->nTaille) apClasse[nClasse] = p;
  }
  for (CItem* p : {p46, p47, apClasse[0], apClasse[1], apClasse[2], m_tabRubriques[0]}) {
    if (p != nullptr) return m_pCleDefaut = p;
  }
  return nullptr;
}

// --- Predicates.

namespace {

template <class F>
bool bUne(const std::vector<CItem*>& tab, uint32_t nNombre, F&& f) {
  const size_t nFin = std::min<size_t>(nNombre, tab.size());
  for (size_t i = 0; i < nFin; ++i) {
    if (f(*tab[i])) return true;
  }
  return false;
}

template <class F>
uint32_t nCompte(const std::vector<CItem*>& tab, uint32_t nNombre, F&& f) {
  const size_t nFin = std::min<size_t>(nNombre, tab.size());
  uint32_t n = 0;
  for (size_t i = 0; i < nFin; ++i) n += f(*tab[i]) ? 1 : 0;
  return n;
}

}  // namespace

bool CTableDesc::bATypeLangage39ou40() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return c.nType == 39 || c.nType == 40; });
}
bool CTableDesc::bATypeLangage42ou43() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return c.nType == 42 || c.nType == 43; });
}
bool CTableDesc::bATypeStockage28() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return c.nStockage == 28; });
}
bool CTableDesc::bAMemoOccupant() const {
  return bUne(m_tabMemos, m_nNbMemos, [](const CItem& c) { return !c.bSansPlace(); });
}
bool CTableDesc::bAIndicateur26() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return (c.dwProprietes & (1u << 26)) != 0; });
}
bool CTableDesc::bARubriqueSansPlace() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return c.bSansPlace(); });
}
bool CTableDesc::bARubriqueAttachee20() const {
  return bUne(m_tabRubriques, m_nNbRubriques, [](const CItem& c) {
    return !c.pszExpression.empty() && (c.bEtat & (CItem::kEtatStocke10 | CItem::kEtatStocke20)) == CItem::kEtatStocke20;
  });
}
bool CTableDesc::bCleSurMemo() const {
  return bUne(m_tabMemos, m_nNbMemos, [](const CItem& c) { return c.vbEstCle(); });
}
bool CTableDesc::bIndexTexteSurMemo() const {
  for (const auto& p : m_tabIndexTexte) {
    for (const std::wstring& s : p->tabRubriques) {
      const CItem* pRubrique = pChercheRubrique(s.c_str());
      if (pRubrique != nullptr && CItem::bStockageMemo(pRubrique->nStockage)) return true;
    }
  }
  return false;
}
uint32_t CTableDesc::nNbRubriquesAttachees() const {
  return nCompte(m_tabRubriques, m_nNbRubriques, [](const CItem& c) { return !c.pszExpression.empty(); });
}
uint32_t CTableDesc::nNbComposantesMarquees() const {
  return nCompte(m_tabRubriques, m_nNbRubriques, [](const CItem& c) {
    for (const stCOMPOSANTE& st : c.tabComposantes) {
      if ((st.nOptions & 1) != 0) return true;
    }
    return false;
  });
}
