// The field value object itself: counting, attachment, getters, index
// checks, the null properties, value holders and description changes.
#include "engine/items/item_data.h"

#include "base/buffer/zv_buffer.h"

#include "engine/access/data_access.h"
#include "engine/access/data_access_parameters.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/items/item_management.h"

namespace {

constexpr uint32_t kSource = 14;
constexpr uint32_t kErreurNonAttache = 71024;
constexpr uint32_t kErreurTableau = 71010;
constexpr uint32_t kErreurIndice = 71013;
constexpr uint32_t kErreurCleComposee = 71007;
constexpr uint32_t kErreurCalcule = 71056;
constexpr uint32_t kErreurReserve = 71060;
constexpr uint32_t kErreurInvisible = 71036;
constexpr uint32_t kErreurAccesSansNull = 71039;
constexpr uint32_t kErreurRubriqueSansNull = 71043;

constexpr uint32_t kProprieteEcritureReservee = 0x04000000 | 0x08000000;
constexpr int32_t kProprieteNull = 92;
constexpr int32_t kProprieteNullPossible = 132;

const wchar_t* pszNomAcces(const CDataAccess* p) { return p != nullptr ? p->pszGetNom() : L""; }

}  // namespace

CItemData::CItemData(CDataAccess* pclAcces, CItem* pclItem, void* pUtilisateur)
    : m_pclAcces(pclAcces), m_pclAccesVisible(pclAcces), m_pclItem(pclItem), m_pUtilisateur(pUtilisateur) {
  if (m_pclItem != nullptr) m_pclItem->nAddRef();
  // The settings live with the parameters of the access's file name, under
  // the item's name, so that every access of that name shares them.
  CDataAccessParameters* pclParametres = pclAcces != nullptr ? pclAcces->pGetParametres() : nullptr;
  if (pclParametres != nullptr && pclItem != nullptr) {
    bool bCree = false;
    m_pclGestion = pclParametres->pGetStatutItem(pclItem->pszNom.c_str(), true, bCree);
    if (!bCree) m_pclGestion->nAddRef();
  } else {
    m_pclGestion = new CItemManagment;
    m_pclGestion->nAddRef();
  }
  m_tabValeurs.assign(pclItem != nullptr ? pclItem->nDimension : 1, nullptr);
}

CItemData::~CItemData() { vDetache(); }

void CItemData::Attache() {
  m_nAttache.fetch_add(1);
  m_nRef.fetch_add(1);
}

int32_t CItemData::nDetache() {
  if (m_nAttache.fetch_sub(1) == 1) vDetache();
  return vnRelease();
}

int32_t CItemData::vnRelease() {
  const int32_t n = m_nRef.fetch_sub(1) - 1;
  if (n == 0) delete this;
  return n;
}

void CItemData::LiberePorteurs() {
  for (stPorteurValeur*& p : m_tabValeurs) {
    if (p != nullptr && --p->nRef == 0) delete p;
    p = nullptr;
  }
}

void CItemData::vDetache() {
  if ((m_wEtat & kEtatDetache) != 0) return;
  LiberePorteurs();
  if (m_pclGestion != nullptr) m_pclGestion->vnRelease();
  m_pclGestion = nullptr;
  if (m_pclItem != nullptr) m_pclItem->nRelease();
  m_pclItem = nullptr;
  m_pclAcces = m_pclAccesVisible = nullptr;
  m_wEtat |= kEtatDetache;
}

CItem* CItemData::vpGetItem() {
  if (m_nAttache.load() <= 0 || m_pclItem == nullptr) return nullptr;
  m_pclItem->nAddRefExterne();
  return m_pclItem;
}

const wchar_t* CItemData::vpszGetNom() const { return m_pclItem != nullptr ? m_pclItem->pszNom.c_str() : L""; }

// --- Getters.

#define ZV_SI_ATTACHE(expr) (m_nAttache.load() > 0 && m_pclItem != nullptr ? (expr) : 0)

uint16_t CItemData::vnGetTypeValeur() const { return ZV_SI_ATTACHE(m_pclItem->wTypeValeur); }
uint32_t CItemData::vnGetTaille() const { return ZV_SI_ATTACHE(m_pclItem->nTaille); }
uint32_t CItemData::vnGetDimension() const { return ZV_SI_ATTACHE(m_pclItem->nDimension); }
bool CItemData::vbEstUtilisable() const { return ZV_SI_ATTACHE((m_wEtat & kEtatUtilisable) != 0); }
bool CItemData::vbEstCle() const { return ZV_SI_ATTACHE(m_pclItem->vbEstCle()); }
bool CItemData::vbEstCleComposee() const { return ZV_SI_ATTACHE(m_pclItem->vbCleComposee()); }
int32_t CItemData::vnGetType() const { return ZV_SI_ATTACHE(m_pclItem->nType); }

#undef ZV_SI_ATTACHE

int32_t CItemData::vnGetGenreCle() const {
  if (m_pclItem == nullptr) return 0;
  return (m_pclItem->wOptions >> 8) | (m_pclItem->vbEstCle() ? 1 : 0);
}
bool CItemData::vbOption200() const {
  return m_pclItem != nullptr && (m_pclItem->wOptions & CItem::kOptionIndex2064) != 0;
}
bool CItemData::vbEstMemo() const { return m_pclItem != nullptr && CItem::bStockageMemo(m_pclItem->nStockage); }
int32_t CItemData::vnGetNumero2() const { return m_pclItem != nullptr ? static_cast<int16_t>(m_pclItem->nNumero2) : 0; }

bool CItemData::vbModifiable() const {
  if (m_pclItem == nullptr) return false;
  return !m_pclItem->vbCleComposee() && m_pclItem->pszExpression.empty() &&
         (m_pclItem->dwProprietes & (kProprieteEcritureReservee | CItem::kProprieteInterne)) == 0 &&
         (m_wEtat & kEtatVisible) != 0;
}

bool CItemData::bAccesSupporteNull() const { return m_pclAcces != nullptr && m_pclAcces->nOptionDescription51(); }

bool CItemData::vbNullAutorise() const { return bAccesSupporteNull() && m_pclItem->bNullAutorise(); }

int64_t CItemData::vnGetLongueurUtile(int64_t nIndice, CXError* pclErreur) {
  if (!bVerifieIndicePropriete(nIndice, 23, pclErreur)) return 0;
  const uint64_t n = m_pclItem->vnGetTailleUtile();
  return static_cast<int64_t>(nIndice < 0 ? n * m_pclItem->nDimension : n);
}

uint16_t CItemData::vSetMarque(bool bMarque) {
  m_wEtat = static_cast<uint16_t>(bMarque ? (m_wEtat | kEtatMarque) : (m_wEtat & ~kEtatMarque));
  return m_wEtat;
}

void CItemData::SetEtatCleParcours(bool bCle, uint16_t wOptionsRecherche) {
  const uint16_t wBits = kEtatCleParcours | kEtatRecherche10 | kEtatRecherche20;
  m_wEtat = static_cast<uint16_t>(m_wEtat & ~wBits);
  if (bCle) m_wEtat = static_cast<uint16_t>(m_wEtat | kEtatCleParcours | (wOptionsRecherche & 0x30));
}

uint32_t CItemData::nGetGestionEspace() const { return m_pclGestion != nullptr ? m_pclGestion->nGestionEspace : 0; }
uint32_t CItemData::nSetGestionEspace(uint32_t n) { return m_pclGestion != nullptr ? m_pclGestion->nSet(15, n) : 0; }
uint32_t CItemData::nGetModeGestion() const { return m_pclGestion != nullptr ? m_pclGestion->nModeGestion : 0; }
uint32_t CItemData::nSetModeGestion(uint32_t n) { return m_pclGestion != nullptr ? m_pclGestion->nSet(0, n) : 0; }

CItemManagment* CItemData::pSetGestion(CItemManagment* pclGestion) {
  if (pclGestion != nullptr) pclGestion->nAddRef();
  CItemManagment* pclAncien = m_pclGestion;
  m_pclGestion = pclGestion;
  return pclAncien;
}

// --- Index checks.

bool CItemData::bVerifieIndiceLecture(int64_t& nIndice, CXError* pclErreur) const {
  if (m_nAttache.load() <= 0 || m_pclItem == nullptr || (m_wEtat & kEtatUtilisable) == 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 19, kErreurNonAttache) != 0;
  }
  const CItem& r = *m_pclItem;
  if (nIndice == -1 && r.nDimension != 1) {
    return nRemplitErreurKQ(pclErreur, kSource, 20, kErreurTableau, pszNomAcces(m_pclAccesVisible), vpszGetNom()) != 0;
  }
  if (nIndice != -1 && (nIndice < 1 || nIndice > static_cast<int64_t>(r.nDimension))) {
    return nRemplitErreurKQ(pclErreur, kSource, 21, kErreurIndice, static_cast<int>(nIndice),
                            pszNomAcces(m_pclAccesVisible), vpszGetNom()) != 0;
  }
  if ((m_wEtat & kEtatVisible) == 0 || (r.dwProprietes & CItem::kProprieteInterne) != 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 23, kErreurInvisible, vpszGetNom(), pszNomAcces(m_pclAccesVisible)) !=
           0;
  }
  if (nIndice != -1) --nIndice;
  return true;
}

bool CItemData::bVerifieIndiceEcriture(int64_t& nIndice, bool bForce, CXError* pclErreur) const {
  if (m_nAttache.load() <= 0 || m_pclItem == nullptr || (m_wEtat & kEtatUtilisable) == 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 19, kErreurNonAttache) != 0;
  }
  const CItem& r = *m_pclItem;
  const wchar_t* pszAcces = pszNomAcces(m_pclAccesVisible);
  if (nIndice == -1 && r.nDimension != 1) {
    return nRemplitErreurKQ(pclErreur, kSource, 20, kErreurTableau, pszAcces, vpszGetNom()) != 0;
  }
  if (nIndice != -1 && (nIndice < 1 || nIndice > static_cast<int64_t>(r.nDimension))) {
    return nRemplitErreurKQ(pclErreur, kSource, 21, kErreurIndice, static_cast<int>(nIndice), pszAcces,
                            vpszGetNom()) != 0;
  }
  if (r.vbCleComposee()) return nRemplitErreurKQ(pclErreur, kSource, 22, kErreurCleComposee, pszAcces, vpszGetNom()) != 0;
  if (!r.pszExpression.empty()) {
    return nRemplitErreurKQ(pclErreur, kSource, 56, kErreurCalcule, pszAcces, vpszGetNom()) != 0;
  }
  if (!bForce && (r.dwProprietes & kProprieteEcritureReservee) != 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 59, kErreurReserve, pszAcces, vpszGetNom()) != 0;
  }
  if ((m_wEtat & kEtatVisible) == 0 || (r.dwProprietes & CItem::kProprieteInterne) != 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 23, kErreurInvisible, vpszGetNom(), pszAcces) != 0;
  }
  if (nIndice != -1) --nIndice;
  return true;
}

bool CItemData::bVerifieIndicePropriete(int64_t& nIndice, int32_t nCode, CXError* pclErreur) const {
  if (m_nAttache.load() <= 0 || m_pclItem == nullptr || (m_wEtat & kEtatUtilisable) == 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 24, kErreurNonAttache) != 0;
  }
  const CItem& r = *m_pclItem;
  if (nIndice != -1) {
    const bool bSansBorne = r.nStockage == 13 && ((nCode >= 115 && nCode <= 118) || nCode == 120);
    const int64_t nBorne = r.vbCleComposee() ? static_cast<int64_t>(r.nNbComposantes()) : r.nDimension;
    if (!bSansBorne && (nIndice < 1 || nIndice > nBorne)) {
      return nRemplitErreurKQ(pclErreur, kSource, 25, kErreurIndice, static_cast<int>(nIndice),
                              pszNomAcces(m_pclAccesVisible), vpszGetNom()) != 0;
    }
  }
  if ((m_wEtat & kEtatVisible) == 0 || (r.dwProprietes & CItem::kProprieteInterne) != 0) {
    return nRemplitErreurKQ(pclErreur, kSource, 26, kErreurInvisible, vpszGetNom(), pszNomAcces(m_pclAccesVisible)) !=
           0;
  }
  if (nIndice != -1) --nIndice;
  return true;
}

// --- Properties.

bool CItemData::vbSetPropriete(int64_t nIndice, int32_t nCode, const CAny& clValeur, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 0, [&] {
    if (!bVerifieIndicePropriete(nIndice, nCode, pclErreur)) return false;
    if (nCode != kProprieteNull) vLeveErreurKQ(kSource, 0, 73269);
    if (!bAccesSupporteNull()) vLeveErreurKQ(kSource, 37, kErreurAccesSansNull, pszNomAcces(m_pclAccesVisible));
    if (!m_pclItem->bNullAutorise()) vLeveErreurKQ(kSource, 38, kErreurRubriqueSansNull, vpszGetNom());
    // Booleans and integers say whether the item becomes null; a value of
    // any other type makes it null.
    bool bNull = true;
    const uint8_t nType = clValeur.nGetCode();
    if (nType == 1 || nType == 4 || nType == 8) bNull = clValeur.Noyau().tLit<int32_t>() != 0;
    CRecord* pcl = pEnregistrementCourant();
    if (pcl != nullptr) SetNonNull(*pcl, !bNull);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbGetPropriete(int64_t nIndice, int32_t nCode, CAny& clValeur, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 0, [&] {
    if (!bVerifieIndicePropriete(nIndice, nCode, pclErreur)) return false;
    bool b = false;
    if (nCode == kProprieteNullPossible) {
      b = vbNullAutorise();
    } else if (nCode == kProprieteNull) {
      if (bAccesSupporteNull() && (m_pclAcces->bLectureDifferee2() || m_pclItem->bNullAutorise())) {
        if (!bCalculeALecture()) {
          b = !bNonNull();
        } else {
          CAny clLue;
          vLitValeur(clLue, nullptr, -1, 0);
          b = clLue.bNull();
        }
      }
    } else {
      vLeveErreurKQ(kSource, 0, 73269);
    }
    clValeur.ChangeType(1);
    clValeur.Noyau().Ecrit<int32_t>(b ? 1 : 0);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

// --- Value holders.

stPorteurValeur* CItemData::vpGetValeurElement(int64_t nIndice) {
  const size_t n = nIndice < 0 ? 0 : static_cast<size_t>(nIndice);
  if (n >= m_tabValeurs.size()) m_tabValeurs.resize(n + 1, nullptr);
  if (m_tabValeurs[n] == nullptr) {
    auto* p = new stPorteurValeur;
    if (m_pclItem != nullptr) p->clValeur.ChangeType(m_pclItem->wTypeValeur);
    m_tabValeurs[n] = p;
  }
  return m_tabValeurs[n];
}

void CItemData::vnLitValeurElement(int64_t nIndice) {
  stPorteurValeur* p = vpGetValeurElement(nIndice);
  vLitValeur(p->clValeur, nullptr, m_pclItem->nDimension > 1 ? nIndice : -1, 0);
}

void CItemData::vnRafraichitValeurElement(int64_t nIndice) {
  struct stVERROU {
    CDataAccess* p;
    explicit stVERROU(CDataAccess* a) : p(a) {
      if (p != nullptr) p->nVerrouille();
    }
    ~stVERROU() {
      if (p != nullptr) p->nDeverrouille();
    }
  } stVerrou(m_pclAcces);
  vnLitValeurElement(nIndice);
}

void CItemData::RedimensionnePorteurs(size_t n) {
  for (size_t i = n; i < m_tabValeurs.size(); ++i) {
    stPorteurValeur* p = m_tabValeurs[i];
    if (p != nullptr && --p->nRef == 0) delete p;
  }
  m_tabValeurs.resize(n, nullptr);
}

// --- Description changes.

bool CItemData::bDescriptionsIncompatibles(const CItem& a, const CItem& b) {
  if (a.vbEstCle() != b.vbEstCle()) return true;
  auto bFamilleTexte = [](uint16_t t) {
    switch (t) {
      case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25:
      case 81: case 110: case 128: case 129: case 134: return true;
      default: return false;
    }
  };
  const bool bNombreA = a.wTypeValeur >= 1 && a.wTypeValeur <= 15;
  const bool bNombreB = b.wTypeValeur >= 1 && b.wTypeValeur <= 15;
  if ((bNombreA && bFamilleTexte(b.wTypeValeur)) || (bNombreB && bFamilleTexte(a.wTypeValeur))) return true;
  auto bTexte = [](uint16_t t) { return t == 16 || t == 18 || t == 19 || t == 110; };
  if (!bTexte(a.wTypeValeur) || !bTexte(b.wTypeValeur)) return false;
  return ((a.wOptions ^ b.wOptions) & 0xE0) != 0;
}

void CItemData::SetDescription(CItem* pclNouveau) {
  if (pclNouveau == m_pclItem) return;
  if (pclNouveau != nullptr) pclNouveau->nAddRef();
  if (m_pclItem != nullptr) m_pclItem->nRelease();
  m_pclItem = pclNouveau;
}

void CItemData::vChangeDescription(CItem* pclNouveau) {
  if (pclNouveau == nullptr || m_pclItem == nullptr) return SetDescription(pclNouveau);
  const CItem& a = *m_pclItem;
  const bool bEquivalent = a.nType == pclNouveau->nType && a.nTaille == pclNouveau->nTaille &&
                           a.nDimension == pclNouveau->nDimension && a.nPosition == pclNouveau->nPosition &&
                           a.wOptions == pclNouveau->wOptions && a.dwProprietes == pclNouveau->dwProprietes;
  if (!bEquivalent) {
    // The behaviour follows membership of the whole memo set: a text or
    // binary memo (kinds 12, 13) keeps its value in the memo value, never
    // in an 8-byte reference read as the value.
    const bool bMemoAvant = CItem::bStockageMemo(a.nStockage);
    const bool bMemoApres = CItem::bStockageMemo(pclNouveau->nStockage);
    if (bMemoAvant != bMemoApres) m_bClasseMemo = bMemoApres;
  }
  SetDescription(pclNouveau);
  if (!bEquivalent) RedimensionnePorteurs(pclNouveau->nDimension);
}

// --- State form.

namespace {

constexpr uint16_t kBitsEtat[] = {CItemData::kEtatCleParcours, CItemData::kEtatRecherche10,
                                  CItemData::kEtatCalculRequete, CItemData::kEtatVisible};
constexpr uint32_t kOptionAvecPosition = 0x100;

}  // namespace

bool CItemData::vbEcritEtat(CZVBuffer& clBuffer, uint32_t dwOptions) const {
  bool b = clBuffer.bEcritValeur(kTagEtat) && clBuffer.bEcritValeur(dwOptions);
  for (uint16_t wBit : kBitsEtat) b = b && clBuffer.bEcritValeur(uint32_t{(m_wEtat & wBit) != 0 ? 1u : 0u});
  // No key position is kept yet: its place says so.
  if (b && (dwOptions & kOptionAvecPosition) != 0) b = clBuffer.bEcritValeur(uint8_t{0});
  return b;
}

bool CItemData::vbLitEtat(CZVBuffer& clBuffer) {
  uint32_t dwOptions = 0;
  if (!clBuffer.bLitValeur(dwOptions)) return false;
  uint16_t wEtat = m_wEtat;
  for (uint16_t wBit : kBitsEtat) {
    uint32_t n = 0;
    if (!clBuffer.bLitValeur(n)) return false;
    wEtat = static_cast<uint16_t>(n != 0 ? (wEtat | wBit) : (wEtat & ~wBit));
  }
  m_wEtat = wEtat;
  if ((dwOptions & kOptionAvecPosition) == 0) return true;
  uint8_t nTag = 0;
  // A key position's form cannot be read back without a key position.
  return clBuffer.bLitValeur(nTag) && nTag == 0;
}
