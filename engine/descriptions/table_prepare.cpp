// Preparation of a table description before it describes records: names
// and directories get their defaults, items go to record order and get
// their numbers and offsets, derived lists are rebuilt, the semantic
// indexes are tied to their items, the default record is built; and the
// checks run before a table is created or an item or index is added.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/convert/guid_texte.h"
#include "base/string/text_helpers.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 40;

constexpr wchar_t kMarqueurCreation[] = L"##CREATION##\t##CREATION##\t##CREATION##";
constexpr wchar_t kNomInterne[] = L"___INTERNAL___";
constexpr wchar_t kGUIDInterne[] = L"7b747ce63a9946b696bf80747227cba3";

bool bTexte(const CItem& c) { return c.nStockage == 20 || c.nStockage == 21; }

bool bMemeNom(const std::wstring& a, const std::wstring& b) {
  return nCompareChainesLocale(a.c_str(), b.c_str(), 3) == 0;
}

}  // namespace

void CTableDesc::vFinalise(bool bCalcules, bool bInterne, bool bDisposition) {
  if (m_pszNomPhysique.empty()) m_pszNomPhysique = m_pszNom;
  if (m_pszExtension.empty()) m_pszExtension = L".fic";
  if (m_pszRepertoireResolu.empty()) vSetRepertoire(L"./");
  if (m_pszRepertoireBase.empty()) vSetRepertoireBase(L"./");
  vOrdonneRubriques();
  vCalculeDisposition();
  vPropageOption8000();
  if (bCalcules) {
    // Calculated memo items join the memo list; stored calculated items
    // move the layout.
    bool bStocke = false;
    for (CItem* p : m_tabRubriques) {
      if (p->pszExpression.empty()) continue;
      bStocke |= (p->bEtat & CItem::kEtatStocke10) != 0;
    }
    if (bStocke) vCalculePositions();
  }
  vNumeroteIndexSemantiques();
  if (bInterne) vAjouteRubriqueInterne();
  if (bDisposition) vCalculePositions();
  vCreeEnregistrementDefaut();
  for (CItem* p : m_tabRubriques) {
    if (bTexte(*p)) continue;
    p->pszCollationDecrite.clear();
    p->pszNomCollation.clear();
  }
  m_pCleDefaut = nullptr;
}

bool CTableDesc::bFinalise(CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 0, [&] {
    vFinalise(true, true, true);
    return true;
  });
}

void CTableDesc::vOrdonneRubriques() {
  // Stored items first (their order kept), then non-stored calculated
  // items, then composite keys.
  const auto nGroupe = [](const CItem* p) { return p->vbCleComposee() ? 2 : p->bSansPlace() ? 1 : 0; };
  std::stable_sort(m_tabRubriques.begin(), m_tabRubriques.end(),
                   [&](const CItem* a, const CItem* b) { return nGroupe(a) < nGroupe(b); });
}

void CTableDesc::vCalculeDisposition() {
  m_tabCles.clear();
  m_tabMemos.clear();
  m_tabRubriques200.clear();
  m_tabRubriquesIndexees.clear();
  uint64_t nValeurs = 0;
  uint64_t nCourant = 0;
  for (size_t i = 0; i < m_tabRubriques.size(); ++i) {
    CItem& c = *m_tabRubriques[i];
    c.nNumeroCle = -1;
    if (c.vbEstCle()) {
      c.nNumeroCle = static_cast<int32_t>(m_tabCles.size());
      m_tabCles.push_back(&c);
    }
    if ((c.wOptions & CItem::kOptionIndex2064) != 0) {
      c.nNumeroIndex2064 = static_cast<int32_t>(m_tabRubriques200.size());
      m_tabRubriques200.push_back(&c);
    } else if ((c.wOptions & CItem::kOptionIndex2065) != 0) {
      c.nNumeroIndex2065 = static_cast<int32_t>(m_tabRubriquesIndexees.size());
      m_tabRubriquesIndexees.push_back(&c);
    }
    if (CItem::bStockageMemo(c.nStockage)) m_tabMemos.push_back(&c);
    const uint64_t nPlace = uint64_t{c.nDimension} * c.nTaille;
    if (nCourant + nPlace > UINT32_MAX) vLeveErreurKQ(kSource, 90, 72326);
    c.nPosition = static_cast<uint32_t>(nCourant);
    c.nNumero = c.nNumero2 = static_cast<int32_t>(i);
    if (c.bOccupePlace()) nValeurs += c.nDimension;
    c.pszNomComplet = m_pszNom + L"." + c.pszNom;
    const int32_t nTroisEtats = static_cast<int32_t>((m_dwOptions >> 20) & 3);
    if (nTroisEtats != 0 && c.nStockage != 28 && c.nStockage != 30 && c.nStockage != 31) {
      c.nOptionTroisEtats = nTroisEtats;
    }
    nCourant += nPlace;
  }
  // The counts follow the lists: a header's announced counts never make a
  // walk past them.
  m_nNbCles = static_cast<uint32_t>(m_tabCles.size());
  m_nNbMemos = static_cast<uint32_t>(m_tabMemos.size());
  m_nNbRubriques = static_cast<uint32_t>(m_tabRubriques.size());
  m_nNbValeurs = nValeurs > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(nValeurs);
  if ((m_nOptionC & 3) != 0 &&
      std::none_of(m_tabRubriques.begin(), m_tabRubriques.end(), [](const CItem* p) { return p->bJournal; })) {
    for (CItem* p : m_tabRubriques) p->bJournal = !p->vbCleComposee();
  }
}

void CTableDesc::vPropageOption8000() {
  for (CItem* p : m_tabRubriques) {
    if (!p->vbCleUnique()) continue;
    if (!p->vbCleComposee()) {
      p->dwProprietes |= CItem::kProprieteNullInterdit;
      continue;
    }
    for (const stCOMPOSANTE& st : p->tabComposantes) {
      if (st.pRubrique != nullptr && st.pRubrique != p) {
        const_cast<CItem*>(st.pRubrique)->dwProprietes |= CItem::kProprieteNullInterdit;
      }
    }
  }
}

void CTableDesc::vNumeroteIndexSemantiques() {
  // Vector indexes are numbered after the vector keys, whether the
  // description was just prepared or its items were edited since.
  vNumeroteIndex();
}

void CTableDesc::vAjouteRubriqueInterne() {
  if ((m_dwOptions & kOptionInterne) == 0) return;
  m_dwOptions |= kOptionAES;
  if (pChercheRubrique(kNomInterne) != nullptr) return;
  CItem* p = new CItem;
  p->nAddRef();
  try {
    p->pszNom = kNomInterne;
    p->SetType(23);
    p->nTaille = 32;
    p->dwProprietes |= CItem::kProprieteInterne;
    p->vbSetGUIDTexte(kGUIDInterne, nullptr);
    vInsereRubrique(p);
  } catch (...) {
    p->nRelease();
    throw;
  }
  p->nRelease();
}

void CTableDesc::vCreeEnregistrementDefaut() {
  const IFabriqueEnregistrement* pF = pGetFabriqueEnregistrement();
  if (pF == nullptr) return;
  CRecord* pNouveau = pF->vpCreeEnregistrement(*this, -1);
  if (pNouveau == nullptr) return;
  try {
    int32_t nStocke = 0;
    int32_t nMemo = 0;
    const size_t nFin = std::min<size_t>(m_nNbRubriques, m_tabRubriques.size());
    for (size_t i = 0; i < nFin; ++i) {
      CItem& c = *m_tabRubriques[i];
      if (!c.bOccupePlace()) continue;
      const int32_t nAncien = c.nNumero;
      c.nNumero = nStocke;
      const bool bPresent = c.nStockage != 28 && (c.bEtat & CItem::kEtatDefautNull) == 0;
      try {
        if (CItem::bStockageMemo(c.nStockage)) {
          pF->vInitialiseRubrique(*pNouveau, c, bPresent, nMemo++);
        } else {
          for (uint32_t n = 0; n < c.nDimension; ++n) {
            if (c.vpGetValeurDefautN(n) != nullptr) pF->vSetValeurDefaut(*pNouveau, c, n);
          }
          pF->vInitialiseRubrique(*pNouveau, c, bPresent, -1);
        }
      } catch (...) {
        c.nNumero = nAncien;
        throw;
      }
      c.nNumero = nAncien;
      ++nStocke;
    }
  } catch (...) {
    pF->vReleaseEnregistrement(pNouveau);
    throw;
  }
  CRecord* pAncien = m_pEnregistrementDefaut;
  m_pEnregistrementDefaut = pNouveau;
  if (pAncien != nullptr) pF->vReleaseEnregistrement(pAncien);
}

void CTableDesc::vResoutCollationsCreation(const CTableDesc* pAncienne, const wchar_t* pszTexte, int32_t nLangue) {
  std::wstring sDefaut;
  if (pAncienne != nullptr && !pAncienne->m_pszCollation.empty()) {
    sDefaut = pAncienne->m_pszCollation;
  } else if (pszTexte != nullptr && *pszTexte != 0) {
    sDefaut = pszTexte;
  }
  if (sDefaut.empty() && pAncienne != nullptr) {
    for (const CItem* p : pAncienne->m_tabRubriques) {
      if (bTexte(*p) && p->pszCollationDecrite == kMarqueurCreation && !p->pszNomCollation.empty()) {
        sDefaut = p->pszNomCollation;
        break;
      }
    }
    if (sDefaut.empty()) {
      for (const CItem* p : pAncienne->m_tabRubriques) {
        if (bTexte(*p) && p->pszCollationDecrite != kMarqueurCreation) {
          sDefaut = p->pszNomCollation;
          break;
        }
      }
    }
  }
  if (sDefaut.empty()) sDefaut = nLangue == 12 ? L"FR\tFR\t" : nLangue == 10 ? L"ES\tES\t" : L"EN\tUS\t";
  for (CItem* p : m_tabRubriques) {
    if (!bTexte(*p) || p->pszCollationDecrite != kMarqueurCreation) continue;
    std::wstring sCollation = sDefaut;
    if (pAncienne != nullptr) {
      const std::wstring sNom = pAncienne->pszResoutAlias(p->pszNom.c_str());
      for (const CItem* q : pAncienne->m_tabRubriques) {
        if (bMemeNom(q->pszNom, sNom) && !q->pszNomCollation.empty()) {
          sCollation = q->pszNomCollation;
          break;
        }
      }
    }
    p->vSetCollation(sCollation.c_str());
  }
}

void CTableDesc::vResoutCollationsContexte(const wchar_t* pszCollationContexte) {
  const std::wstring sCollation = pszCollationContexte != nullptr ? pszCollationContexte : L"";
  for (CItem* p : m_tabRubriques) {
    if (!bTexte(*p) || p->pszCollationDecrite != kMarqueurCreation) continue;
    if (sCollation.empty()) vLeveErreurKQ(kSource, 30, 71046, p->pszNom.c_str());
    p->vSetCollation(sCollation.c_str());
  }
  m_pszCollation = sCollation;
}

void CTableDesc::vAttribueIdentifiants() {
  static constexpr uint8_t kZero[16] = {};
  for (CItem* p : m_tabRubriques) {
    if (std::memcmp(p->guidRubrique, kZero, 16) != 0) continue;
    GUID guid;
    if (!bCreeGUID(guid)) vLeveErreurKQ(kSource, 91, 72326);
    std::memcpy(p->guidRubrique, &guid, 16);
  }
}

void CTableDesc::vVerifieCreation(const wchar_t* pszNomFichier) const {
  const wchar_t* psz = pszNomFichier != nullptr ? pszNomFichier : L"";
  if (m_pszNom.empty()) vLeveErreurKQ(kSource, 17, 72121, psz);
  if (m_nGenre == -1) vLeveErreurKQ(kSource, 18, 72122, psz);
  const int32_t an[3] = {m_nCryptageFic, m_nCryptageNdx, m_nCryptageMmo};
  static constexpr struct {
    int32_t nMethode;
    uint32_t nPoint;
  } kAES[] = {{4, 47}, {5, 49}, {6, 50}};
  for (const auto& st : kAES) {
    const bool bUn = std::find(std::begin(an), std::end(an), st.nMethode) != std::end(an);
    const bool bTous = std::count(std::begin(an), std::end(an), st.nMethode) == 3;
    if (bUn && !bTous) vLeveErreurKQ(kSource, st.nPoint, 72137, psz);
  }
  if (m_nCryptageFic >= 4 && m_nCryptageFic <= 6 && (m_dwOptions & kOptionAES) == 0) {
    vLeveErreurKQ(kSource, 48, 72138, psz);
  }
}

void CTableDesc::vVerifieNouvelleRubrique(const CItem& clRubrique) const {
  const bool bId = clRubrique.nType == 24 || clRubrique.nType == 38;
  for (const CItem* p : m_tabRubriques) {
    if (bMemeNom(p->pszNom, clRubrique.pszNom)) {
      vLeveErreurKQ(kSource, 19, 72110, clRubrique.pszNom.c_str(), m_pszNom.c_str());
    }
    if (bId && (p->nType == 24 || p->nType == 38)) {
      vLeveErreurKQ(kSource, 20, 72111, clRubrique.pszNom.c_str(), m_pszNom.c_str(), p->pszNom.c_str());
    }
    if (clRubrique.vbCleUnique() && p->vbCleUnique()) {
      vLeveErreurKQ(kSource, 54, 72141, clRubrique.pszNom.c_str(), m_pszNom.c_str(), p->pszNom.c_str());
    }
  }
}

void CTableDesc::vVerifieNouvelIndexTexte(const CFTDesc& clIndex) const {
  for (const auto& p : m_tabIndexTexte) {
    if (wcscasecmp(p->sNom.c_str(), clIndex.sNom.c_str()) == 0) {
      vLeveErreurKQ(kSource, 28, 72129, clIndex.sNom.c_str(), m_pszNom.c_str());
    }
  }
}

void CTableDesc::vVerifieNouvelIndexSemantique(const CIndexSemanticDesc& clIndex) const {
  const wchar_t* pszNouveau = clIndex.sNom.pszGet() != nullptr ? clIndex.sNom.pszGet() : L"";
  for (const auto& p : m_tabIndexSemantique) {
    const wchar_t* psz = p->sNom.pszGet() != nullptr ? p->sNom.pszGet() : L"";
    if (wcscasecmp(psz, pszNouveau) == 0) vLeveErreurKQ(kSource, 67, 72152, pszNouveau, m_pszNom.c_str());
  }
}
