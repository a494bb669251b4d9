// Reading field values: from the record into language values, raw bytes,
// value receivers and the text form of arrays.
#include <algorithm>
#include <cstring>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_data.h"
#include "engine/items/item_stored_values.h"
#include "engine/records/memo_value.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 14;
constexpr uint32_t kErreurNonDisponible = 73269;
constexpr uint32_t kErreurInterne = 72326;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeTampon = 29;
constexpr uint16_t kTypeTexteWPointeur = 110;

// Whether a stored value's bit in the record says it holds one.
bool bBitValeur(const CRecord& clEnregistrement, int32_t nBit) {
  const auto* pclKQ = dynamic_cast<const CRecordKQ*>(&clEnregistrement);
  if (pclKQ == nullptr || nBit < 0 || static_cast<uint32_t>(nBit) >= pclKQ->nGetNbNullables()) return true;
  return pclKQ->bBitNonNull(static_cast<uint32_t>(nBit));
}

}  // namespace

CRecord* CItemData::pEnregistrementCourant() const {
  return m_pclAcces != nullptr ? m_pclAcces->vpGetEnregistrement() : nullptr;
}

bool CItemData::bNonNull(const CRecord* pclEnregistrement) const {
  if (pclEnregistrement == nullptr) pclEnregistrement = pEnregistrementCourant();
  if (pclEnregistrement == nullptr || m_pclItem == nullptr || m_pclItem->vbCleComposee()) return true;
  if (!m_pclItem->vbSupporteNull()) return true;
  const CTableDesc* pclDesc = m_pclAcces != nullptr ? m_pclAcces->pGetTableDesc() : nullptr;
  return pclDesc == nullptr || bBitValeur(*pclEnregistrement, pclDesc->nGetNumeroBit(*m_pclItem));
}

void CItemData::SetNonNull(CRecord& clEnregistrement, bool bNonNullValeur) const {
  if (m_pclItem->vbCleComposee()) return;
  const CTableDesc* pclDesc = m_pclAcces != nullptr ? m_pclAcces->pGetTableDesc() : nullptr;
  auto* pclKQ = dynamic_cast<CRecordKQ*>(&clEnregistrement);
  const int32_t nBit = pclDesc != nullptr ? pclDesc->nGetNumeroBit(*m_pclItem) : -1;
  if (pclKQ != nullptr && nBit >= 0 && static_cast<uint32_t>(nBit) < pclKQ->nGetNbNullables()) {
    pclKQ->SetBitNonNull(static_cast<uint32_t>(nBit), bNonNullValeur);
  }
  // A memo that becomes null loses its content.
  if (!bNonNullValeur && m_bClasseMemo) clEnregistrement.vLibereValeurRubrique(m_nIndiceMemo, false);
}

bool CItemData::bCalculeALecture() const {
  return m_pclItem != nullptr && !m_pclItem->pszExpression.empty() &&
         (m_pclItem->bEtat & (CItem::kEtatStocke10 | CItem::kEtatStocke20)) == 0;
}

void CItemData::LectureDiffereeEnAttente() {
  const CRecord* pcl = pEnregistrementCourant();
  if ((pcl == nullptr || pcl->vllGetNumeroEnregistrement() == -1) && m_pclAcces->bLectureDifferee() &&
      m_pclAcces->bLectureDifferee2()) {
    m_pclAcces->vLit(0, 1);
  }
}

void CItemData::LitStocke(CAny& clValeur, CRecord& clEnregistrement, int64_t nIndice, uint32_t) const {
  const CItem& r = *m_pclItem;
  if (m_bClasseMemo) {
    const CMemo* pclMemo = clEnregistrement.pGetValeurRubrique(nullptr, &r, m_nIndiceMemo, false);
    const uint8_t* p = pclMemo != nullptr ? pclMemo->vpGetContenu() : nullptr;
    DecodeValeurMemo(r, p, p != nullptr ? pclMemo->vnGetTaille() : 0, clValeur);
  } else if (nIndice < 0 && r.nDimension > 1) {
    // The whole array: its stored bytes.
    clValeur.ChangeType(kTypeBinaire);
    clValeur.Noyau().vSetDonneeTaille(clEnregistrement.pGetAdresseElement(r, 0), r.vnGetTailleTotale());
  } else {
    DecodeValeurStockee(r, clEnregistrement.pGetAdresseElement(r, nIndice < 0 ? 0 : static_cast<uint32_t>(nIndice)),
                        clValeur);
  }
  if (!bNonNull(&clEnregistrement)) clValeur.SetNull(true);
}

void CItemData::vLitValeur(CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, uint32_t dwOptions) {
  if (bCalculeALecture()) {
    // Computed items need the query layer's expression compiler, which
    // this layer does not reach yet.
    vLeveErreurKQ(kSource, 3, kErreurNonDisponible);
  }
  CRecord* pcl = pEnregistrement(pclEnregistrement);
  if (pcl == nullptr) {
    // No current record: the empty value of the item, null.
    clValeur.ChangeType(m_pclItem->wTypeValeur);
    clValeur.SetNull(true);
    return;
  }
  LitStocke(clValeur, *pcl, nIndice, dwOptions);
}

bool CItemData::vbLitValeurEx(CAny& clValeur, int64_t nIndice, bool bMarqueNull, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 41, [&] {
    if (!bVerifieIndiceLecture(nIndice, pclErreur)) return false;
    LectureDiffereeEnAttente();
    vLitValeur(clValeur, nullptr, nIndice, 0);
    if (clValeur.bNull()) {
      clValeur.SetNull(false);
      if (bMarqueNull) clValeur.Noyau().SetType(static_cast<uint16_t>(clValeur.nGetType() | kTypeNullParDefaut));
    }
    if (m_pclItem->nStockage == 1 && nGetGestionEspace() != 0) AppliqueGestionEspace(clValeur);
    m_wEtat |= kEtatLuEcrit;
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbLitValeurGardee(CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 53, [&] {
    vLitValeur(clValeur, pclEnregistrement, nIndice, 0);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

void CItemData::AppliqueGestionEspace(CAny& clValeur) const {
  // Both null flags end cleared: the text is what the item shows.
  clValeur.Noyau().SetType(static_cast<uint16_t>(clValeur.nGetType() & ~kDrapeauxNull));
  if (clValeur.nConvertit(19, nullptr, 0) > 99) return;
  const char* psz = nullptr;
  std::string s;
  if (clValeur.Noyau().vnGetChaineA(psz) <= 99 && psz != nullptr) s = psz;
  if (nGetGestionEspace() == 2) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
  } else if (nGetGestionEspace() == 1) {
    s.resize(m_pclItem->nTaille > 0 ? m_pclItem->nTaille - 1 : 0, ' ');
  }
  clValeur.ChangeType(19);
  clValeur.Noyau().vSetChaineATaille(s.data(), static_cast<int32_t>(s.size()));
}

bool CItemData::vbLitOctets(void* pBuffer, uint32_t* pnLongueur, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 42, [&] {
    if (!bVerifieIndiceLecture(nIndice, pclErreur)) return false;
    // Without a capacity the item's bytes could run past the caller's
    // buffer: the read is refused.
    if (pnLongueur == nullptr || pBuffer == nullptr) {
      _CXErrorModule7 e(kErreurInterne);
      e.AjouteDetailFormate(L"%ls", kMarqueurErreurInterne);
      AjouteLigneErreurInterne(e, kSource, 42);
      throw e;
    }
    LectureDiffereeEnAttente();
    const CItem& r = *m_pclItem;
    std::string s;
    CRecord* pcl = pEnregistrementCourant();
    if (pcl != nullptr) {
      if (r.vbCleComposee()) {
        for (size_t i = 0; i < r.nNbComposantes(); ++i) {
          const CItem* pComposante = r.tabComposantes[i].pRubrique;
          if (pComposante == nullptr) continue;
          std::string sComposante(pComposante->nTaille, '\0');
          const uint32_t n = pcl->LitOctetsRubriqueAvecLongueur(sComposante.data(), *pComposante, 0);
          sComposante.resize(std::min<size_t>(n, CItem::nLargeurBrute(*pComposante)));
          s += sComposante;
        }
      } else {
        s.assign(nIndice < 0 ? r.vnGetTailleTotale() : r.nTaille, '\0');
        s.resize(pcl->LitOctetsRubriqueAvecLongueur(s.data(), r, static_cast<int32_t>(nIndice)));
      }
    }
    if (r.nStockage == 1 && nGetGestionEspace() != 0 && !s.empty()) {
      s.resize(strnlen(s.data(), s.size()));
      if (nGetGestionEspace() == 2) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        s.resize(r.nTaille, '\0');
      } else {
        s.resize(r.nTaille > 0 ? r.nTaille - 1 : 0, ' ');
        s.push_back('\0');
      }
    }
    const size_t n = std::min<size_t>(s.size(), *pnLongueur);
    std::memcpy(pBuffer, s.data(), n);
    *pnLongueur = static_cast<uint32_t>(n);
    m_wEtat |= kEtatLuEcrit;
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbEcritVers(IRecepteurValeur& clRecepteur, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 43, [&] {
    if (!bVerifieIndiceLecture(nIndice, pclErreur)) return false;
    LectureDiffereeEnAttente();
    const CItem& r = *m_pclItem;
    bool bAccepte;
    if (r.vbCleComposee()) {
      CAny clValeur;
      vLitValeur(clValeur, nullptr, nIndice, 0);
      std::string s;
      const void* p = nullptr;
      size_t n = 0;
      if (clValeur.nGetCode() == kTypeBinaire && clValeur.Noyau().vnGetAdresseDonnee(p) <= 99 &&
          clValeur.Noyau().vnGetTailleDonneeSansZero(n) <= 99 && p != nullptr) {
        s.assign(static_cast<const char*>(p), n);
      }
      bAccepte = clRecepteur.vbRecoitOctets(s.data(), false, kTypeTampon, false, 0, s.size());
    } else if (bCalculeALecture() || m_bClasseMemo) {
      CAny clValeur;
      vLitValeur(clValeur, nullptr, nIndice, 0);
      bAccepte = clRecepteur.vbRecoitValeur(clValeur);
    } else {
      CRecord* pcl = pEnregistrementCourant();
      if (pcl == nullptr) return false;
      const bool bNullAcces = bAccesSupporteNull();
      uint32_t dwOptions = 0;
      if (r.nStockage == 1 && nGetGestionEspace() == 1) dwOptions |= 0x10000;
      if (r.nStockage == 1 && nGetGestionEspace() == 2) dwOptions |= 0x20000;
      if (r.nType == 14) dwOptions |= 0x100;
      if (r.nType == 11) dwOptions |= 0x200;
      uint64_t nTaille = r.nTaille;
      if (r.nType == 41) {
        const uint32_t nApres = static_cast<uint32_t>(std::max(r.nParametre2, 0));
        nTaille = ((static_cast<uint32_t>(std::max(r.nParametre1, 0)) + nApres) << 8) | nApres;
      }
      bAccepte = clRecepteur.vbRecoitOctets(
          pcl->pGetAdresseElement(r, nIndice < 0 ? 0 : static_cast<uint32_t>(nIndice)), bNullAcces && !bNonNull(pcl),
          r.wTypeValeur, bNullAcces && r.bNullAutorise(), dwOptions, nTaille);
    }
    if (!bAccepte) return false;
    m_wEtat |= kEtatLuEcrit;
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

// --- Text form of arrays.

void CItemData::VerifieIndiceTexte(int64_t& nIndice, bool bTableauAdmis, bool bCalculRefuse) const {
  const CItem& r = *m_pclItem;
  const wchar_t* pszAcces = m_pclAccesVisible != nullptr ? m_pclAccesVisible->pszGetNom() : L"";
  if ((m_wEtat & kEtatVisible) == 0 || (r.dwProprietes & CItem::kProprieteInterne) != 0) {
    vLeveErreurKQ(kSource, 2, 71036, vpszGetNom(), pszAcces);
  }
  if (nIndice != -1 && (nIndice < 1 || nIndice > static_cast<int64_t>(r.nDimension))) {
    vLeveErreurKQ(kSource, 10, 71013, static_cast<int>(nIndice), pszAcces, vpszGetNom());
  }
  if (r.vbCleComposee()) vLeveErreurKQ(kSource, 11, 71007, pszAcces, vpszGetNom());
  if (bCalculRefuse && !r.pszExpression.empty()) vLeveErreurKQ(kSource, 57, 71056, pszAcces, vpszGetNom());
  if (nIndice != -1) {
    --nIndice;
  } else if (r.nDimension < 2) {
    if (!bTableauAdmis) nIndice = 0;
  } else if (!bTableauAdmis) {
    vLeveErreurKQ(kSource, 32, 71010, pszAcces, vpszGetNom());
  }
}

void CItemData::LitValeurTexte(CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur) {
  VerifieIndiceTexte(nIndice, true, false);
  if (nIndice >= 0 || m_pclItem->nDimension == 1) return vLitValeur(clValeur, nullptr, nIndice, 0);
  const std::wstring s = JoinElements(pszSeparateur, nullptr);
  clValeur.ChangeType(kTypeTexteWPointeur);
  clValeur.Noyau().vSetChaineWTaille(s.data(), static_cast<int32_t>(s.size()));
}

std::wstring CItemData::JoinElements(const wchar_t* pszSeparateur, CRecord* pclEnregistrement) {
  // Every element keeps its place, empty ones included, so that splitting
  // the text at the separator gives each element back where it was.
  const std::wstring_view sSeparateur = pszSeparateur != nullptr ? pszSeparateur : L"";
  std::wstring s;
  for (uint32_t i = 0; i < m_pclItem->nDimension; ++i) {
    if (i > 0) s += sSeparateur;
    CAny clElement;
    vLitValeur(clElement, pclEnregistrement, i, 0);
    clElement.SetNull(false);
    const wchar_t* psz = nullptr;
    if (clElement.nGetChaineWConvertie(&psz, nullptr) <= 99 && psz != nullptr) s += psz;
  }
  return s;
}
