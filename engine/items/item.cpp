#include "engine/items/item.h"

#include <cstring>
#include <cwctype>

#include "base/convert/guid_texte.h"
#include "base/string/text_helpers.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/unicode_collation.h"
#include "engine/items/item_cells.h"
#include "engine/items/item_types.h"

namespace {

constexpr uint32_t kSource = 81;

constexpr uint32_t kErreurVerrou = 71005;
constexpr uint32_t kErreurDimension = 71011;
constexpr uint32_t kErreurTaille = 71014;
constexpr uint32_t kErreurConstante = 72302;

constexpr uint32_t kDimensionMax = 255;
constexpr uint32_t kTailleMax = 65535;
constexpr uint32_t kTailleCleDecimal = 32;

std::atomic<const IFabriqueCollateur*> g_pFabriqueCollateur{nullptr};

std::wstring sNormalise(const wchar_t* psz) {
  if (psz == nullptr || *psz == 0) return {};
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, nullptr, 0, psz, -1);
  if (n <= 0) return psz;
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  const int32_t nEcrit = nConvertitChaineLocaleW(kMapSansCasseNiAccent, s.data(), n + 1, psz, -1);
  s.resize(nEcrit > 0 && nEcrit <= n + 1 ? wcsnlen(s.c_str(), static_cast<size_t>(nEcrit)) : 0);
  return s;
}

}  // namespace

void InstalleFabriqueCollateur(const IFabriqueCollateur* pFabrique) { g_pFabriqueCollateur.store(pFabrique); }
const IFabriqueCollateur* pGetFabriqueCollateur() {
  const IFabriqueCollateur* p = g_pFabriqueCollateur.load();
  return p != nullptr ? p : &clFabriqueCollateurService();
}

CItem::CItem() { Reinitialise(); }

CItem::CItem(const CItem& clAutre) : stChampsRubrique(clAutre), tabValeursDefaut(clAutre.tabValeursDefaut) {
  std::lock_guard<std::mutex> verrou(clAutre.m_mutexCollateur);
  m_pCollateurDetenu = clAutre.m_pCollateurDetenu;
  m_pCollateur.store(clAutre.m_pCollateur.load());
  m_bCollateurCherche.store(clAutre.m_bCollateurCherche.load());
  pRubriqueComposee = nullptr;
  SetRubriqueComposee(clAutre.pRubriqueComposee);
  Verrouille(false);
  for (stCOMPOSANTE& st : tabComposantes) {
    if (st.pRubrique == &clAutre) st.pRubrique = this;
  }
}

CItem::~CItem() { SetRubriqueComposee(nullptr); }

void CItem::Reinitialise() {
  nNumero = nNumero2 = 0;
  nType = 0;
  nStockage = -1;
  wTypeValeur = 0;
  nTaille = nTailleCleCache = nTailleMasqueNull = nPosition = 0;
  nPositionMemo = 0;
  wOptions = 0;
  wOptions2 = 0x2000;
  dwProprietes = kProprieteDefaut;
  nNumeroCle = nNumeroIndex2064 = nNumeroIndex2065 = nReference = -1;
  for (std::wstring* p : {&pszNom, &pszNomNormalise, &pszNomComplet, &pszInfo1, &pszInfo2, &pszInfo3, &pszInfo4,
                          &pszInfo5, &pszFichierOrigine, &pszRubriqueOrigine, &pszExpression, &pszExpression2,
                          &pszCollationDecrite, &pszNomCollation}) {
    p->clear();
  }
  LibereCollateur();
  SetRubriqueComposee(nullptr);
  tabNomsComposantes.clear();
  tabComposantes.clear();
  bEtat &= static_cast<uint8_t>(~0x3E);
  bStockage = 0;
  bJournal = false;
  nOptionTroisEtats = 0;
  std::memset(guidRubrique, 0, sizeof guidRubrique);
  tabValeursDefaut.clear();
  tabValeursDefaut.resize(1);
  nDimension = 1;
  nParametre1 = nParametre2 = -1;
  nParametre3 = 0;
  pConvertisseur = nullptr;
}

void CItem::CItemDecrit(const stDescriptionRubrique& st) {
  nReference = st.nReference;
  nNumero = st.nNumero;
  nNumero2 = st.nNumero2;
  nNumeroCle = st.nNumeroCle;
  nNumeroIndex2064 = st.nNumeroIndex2064;
  nNumeroIndex2065 = st.nNumeroIndex2065;
  nTailleCleCache = 0;
  wOptions = 0;
  wOptions2 = 0x2000;
  dwProprietes = kProprieteDefaut;
  bEtat &= static_cast<uint8_t>(~0x3F);
  nType = st.nType;
  nStockage = nTypeInterneRubrique(nType);
  wTypeValeur = static_cast<uint16_t>(nTypeValeurRubrique(nType));
  nParametre1 = nParametre2 = -1;
  nParametre3 = 0;
  if (nStockage == 30 || nStockage == 31) nParametre1 = nParametre2 = 0;
  nTaille = st.nTaille;
  nPosition = st.nPosition;
  SetModeNull(bNullPossible(nStockage) ? st.nModeNull : 0);
  pszNom = st.pszNom != nullptr ? st.pszNom : L"";
  pszNomNormalise = sNormalise(st.pszNom);
  pszFichierOrigine = st.pszFichier != nullptr ? st.pszFichier : L"";
  pszRubriqueOrigine = st.pszRubriqueOrigine != nullptr ? st.pszRubriqueOrigine : L"";
  if (st.pGUID != nullptr) {
    std::memcpy(guidRubrique, st.pGUID, sizeof guidRubrique);
  } else {
    std::memset(guidRubrique, 0, sizeof guidRubrique);
  }
  nDimension = st.nDimension == 0 ? 1 : st.nDimension;
  RedimensionneCellules(nDimension);
  vSetComposanteCle(0, this, kOptionCroissant);
  if (nType == 41) vSetTailleCle(kTailleCleDecimal);
}

// --- Lifetime.

int32_t CItem::nAddRef() { return m_clCompteurs.nAjoute(false); }
int32_t CItem::nAddRefExterne() { return m_clCompteurs.nAjoute(true); }

int32_t CItem::nRelease() {
  bool bDernier;
  const int32_t n = m_clCompteurs.nRelache(false, bDernier);
  if (bDernier) delete this;
  return n;
}

int32_t CItem::nReleaseExterne() {
  bool bDernier;
  const int32_t n = m_clCompteurs.nRelache(true, bDernier);
  if (bDernier) delete this;
  return n;
}

int32_t CItem::nGetRefInterne() const { return m_clCompteurs.nGet(false); }
int32_t CItem::nGetRefExterne() const { return m_clCompteurs.nGet(true); }

// --- Type.

void CItem::SetType(int32_t nNouveauType) {
  nType = nNouveauType;
  nStockage = nTypeInterneRubrique(nType);
  wTypeValeur = static_cast<uint16_t>(nTypeValeurRubrique(nType));
  if (!bNullPossible(nStockage)) SetModeNull(0);
  nTailleCleCache = 0;
  if (nType == 41) vSetTailleCle(kTailleCleDecimal);
}

int32_t CItem::vbSetType(int32_t nCodeExterne, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  const int32_t n = nTypeCodeExterne(nCodeExterne);
  if (n < 0 || nCodeExterne < 0) return nRemplitErreurKQ(pclErreur, kSource, 10, kErreurConstante);
  SetType(n);
  return 1;
}

int32_t CItem::vnGetTypeExterne() const { return nCodeExterneType(nType); }

bool CItem::vbEstNumerique() const {
  return (nStockage >= 2 && nStockage <= 11) || nStockage == 14 || nStockage == 16 || nStockage == 19 ||
         nStockage == 22;
}

uint32_t CItem::vnGetTailleUtile() const {
  switch (nStockage) {
    case 1: return nTaille > 0 ? nTaille - 1 : 0;
    case 17: return vbCleComposee() ? nTaille : (nTaille >= 2 ? nTaille - 2 : 0);
    case 20: return nTaille >= 2 ? (nTaille - 2) / 2 : 0;
    default: return nTaille;
  }
}

bool CItem::bAccepteBornes() const {
  return (nStockage >= 2 && nStockage <= 11) || nStockage == 14 || nStockage == 16 || nStockage == 19 ||
         nStockage == 22;
}

// --- Setters.

bool CItem::bVerifieVerrou(CXError* pclErreur) const {
  if (!bVerrouille()) return true;
  nRemplitErreurKQ(pclErreur, kSource, 15, kErreurVerrou, pszNom.c_str());
  return false;
}

void CItem::Verrouille(bool bVerrou) {
  bEtat = static_cast<uint8_t>(bVerrou ? bEtat | kEtatVerrouille : bEtat & ~kEtatVerrouille);
}

int32_t CItem::vbSetNom(const wchar_t* pszNouveauNom, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 20, [&] {
    std::wstring s = pszNouveauNom != nullptr ? pszNouveauNom : L"";
    std::wstring sN = sNormalise(pszNouveauNom);
    pszNom.swap(s);
    pszNomNormalise.swap(sN);
    return true;
  });
}

int32_t CItem::vbSetDimension(int64_t nNouvelle, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  if (nNouvelle < 1 || nNouvelle > kDimensionMax) {
    return nRemplitErreurKQ(pclErreur, kSource, 16, kErreurDimension, static_cast<int32_t>(nNouvelle),
                            pszNom.c_str());
  }
  return bPointEntreeKQ(pclErreur, kSource, 21, [&] {
    RedimensionneCellules(static_cast<size_t>(nNouvelle));
    nDimension = static_cast<uint32_t>(nNouvelle);
    return true;
  });
}

int32_t CItem::vbSetTaille(int64_t nNouvelle, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  if (nNouvelle < 1 || nNouvelle > kTailleMax) {
    return nRemplitErreurKQ(pclErreur, kSource, 17, kErreurTaille, pszNom.c_str(), static_cast<int32_t>(nNouvelle));
  }
  nTaille = static_cast<uint32_t>(nNouvelle);
  if (nType != 41) nTailleCleCache = 0;
  return 1;
}

int32_t CItem::vbSetInfo1(const wchar_t* psz, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 22, [&] {
    pszInfo1 = psz != nullptr ? psz : L"";
    return true;
  });
}

int32_t CItem::vbSetInfo2(const wchar_t* psz, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  return bPointEntreeKQ(pclErreur, kSource, 23, [&] {
    pszInfo2 = psz != nullptr ? psz : L"";
    return true;
  });
}

int32_t CItem::vbSetGUIDTexte(const wchar_t* psz, CXError* pclErreur) {
  if (!bVerifieVerrou(pclErreur)) return 0;
  GUID guid;
  nGUIDDepuisTexte(guid, psz);
  static_assert(sizeof guid == sizeof guidRubrique);
  std::memcpy(guidRubrique, &guid, sizeof guidRubrique);
  return 1;
}

int32_t CItem::vbSetNullInterdit(int32_t bInterdit) {
  dwProprietes = bInterdit != 0 ? dwProprietes | kProprieteNullInterdit : dwProprietes & ~kProprieteNullInterdit;
  return 1;
}

// --- Null support.

void CItem::SetModeNull(int32_t nMode) {
  if (nMode == 0) {
    dwProprietes &= ~(kProprieteNull | kProprieteNullMode2);
    nTailleMasqueNull = 0;
    return;
  }
  dwProprietes |= kProprieteNull;
  if (nMode == 2) dwProprietes |= kProprieteNullMode2;
  if (nTailleCleCache != 0) nTailleMasqueNull = static_cast<uint32_t>((tabComposantes.size() + 7) / 8);
}

int32_t CItem::nModeNull() const {
  if ((dwProprietes & kProprieteNullMode2) != 0) return 2;
  return (dwProprietes & kProprieteNull) != 0 ? 1 : 0;
}

bool CItem::bNullAutorise() const {
  return nDimension <= 1 && nType != 24 && nType != 38 && nType != 46 && nType != 47 && !vbCleComposee() &&
         !vbCleUnique() && vbNullPermis();
}

// --- Collator.

const ICollateur* CItem::pGetCollateur() const {
  if (const ICollateur* p = m_pCollateur.load(std::memory_order_acquire)) return p;
  if (m_bCollateurCherche.load(std::memory_order_acquire)) return nullptr;
  std::lock_guard<std::mutex> verrou(m_mutexCollateur);
  if (!m_bCollateurCherche.load(std::memory_order_relaxed)) {
    const IFabriqueCollateur* pFabrique = pGetFabriqueCollateur();
    if (pFabrique != nullptr && bTexteCollationne(nStockage, wOptions)) {
      m_pCollateurDetenu = pFabrique->vpCreeCollateur(pszNomCollation, (wOptions & kOption80) != 0);
      m_pCollateur.store(m_pCollateurDetenu.get(), std::memory_order_release);
    }
    m_bCollateurCherche.store(true, std::memory_order_release);
  }
  return m_pCollateur.load(std::memory_order_acquire);
}

void CItem::vSetCollateur(std::shared_ptr<const ICollateur> pCollateur) {
  std::lock_guard<std::mutex> verrou(m_mutexCollateur);
  m_pCollateurDetenu = std::move(pCollateur);
  m_pCollateur.store(m_pCollateurDetenu.get());
  m_bCollateurCherche.store(true);
}

void CItem::LibereCollateur() {
  std::lock_guard<std::mutex> verrou(m_mutexCollateur);
  m_pCollateur.store(nullptr);
  m_pCollateurDetenu.reset();
  m_bCollateurCherche.store(false);
}
