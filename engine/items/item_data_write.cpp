// Writing field values: language values, raw bytes, value sources and the
// text form of arrays into the record.
#include <algorithm>
#include <cstring>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "engine/access/data_access.h"
#include "engine/base/keys/key_values.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"
#include "engine/items/item_converter.h"
#include "engine/items/item_data.h"
#include "engine/items/item_stored_values.h"
#include "engine/records/memo_value.h"

namespace {

constexpr uint32_t kSource = 14;
constexpr uint32_t kErreurNonDisponible = 73269;
constexpr uint32_t kErreurRubriqueSansNull = 71047;
constexpr uint32_t kErreurAccesSansNull = 71039;
constexpr uint32_t kProprieteEcritureReservee = 0x04000000 | 0x08000000;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeTampon = 29;
constexpr uint16_t kTypeTexteW = 16;
constexpr uint16_t kTypeTexteWPointeur = 110;
constexpr uint16_t kTypeMotDePasse = 160;
constexpr uint16_t kTypeObjet = 111;
constexpr uint32_t kInfoNomAcces = 6;
constexpr uint32_t kInfoNomRubrique = 7;

bool bTypeOctets(uint16_t n) { return n == kTypeBinaire || n == kTypeTampon; }

// The value's text for messages; empty when it has none.
std::wstring sTexteValeur(const CAny& clValeur) {
  CAny clCopie = clValeur;
  clCopie.SetNull(false);
  const wchar_t* psz = nullptr;
  if (clCopie.nGetChaineWConvertie(&psz, nullptr) > 99 || psz == nullptr) return {};
  return psz;
}

}  // namespace

bool CItemData::bNullPossible(int32_t nLeve) const {
  if (m_pclAcces->bLectureDifferee() || m_pclAcces->bLectureDifferee2()) return true;
  const wchar_t* pszAcces = m_pclAccesVisible != nullptr ? m_pclAccesVisible->pszGetNom() : L"";
  if (bAccesSupporteNull()) {
    if (m_pclItem->bNullAutorise()) return true;
    if (nLeve < 0) return false;
    vLeveErreurKQ(kSource, 36, kErreurRubriqueSansNull, pszAcces, vpszGetNom());
  }
  if (nLeve < 0) return false;
  vLeveErreurKQ(kSource, 33, kErreurAccesSansNull, pszAcces);
}

void CItemData::LeveErreurConversion(const CAny& clValeur) const {
  const wchar_t* pszAcces = m_pclAccesVisible != nullptr ? m_pclAccesVisible->pszGetNom() : L"";
  try {
    LeveErreurConversionRubrique(m_pclAccesVisible, *m_pclItem, clValeur, 2);
  } catch (CXError& e) {
    e.AjouteInfo(kInfoNomAcces, pszAcces);
    e.AjouteInfo(kInfoNomRubrique, vpszGetNom());
    throw;
  }
}

void CItemData::MarqueModifie(CRecord& clEnregistrement) const {
  // Stored values changed: what the record computed from them is stale.
  clEnregistrement.vInvalideValeursCalculees();
  if (m_bClasseMemo) clEnregistrement.SetValeurModifiee(m_nIndiceMemo);
}

void CItemData::EcritMemo(const CAny& clValeur, CRecord& clEnregistrement) {
  CAny clCopie = clValeur;
  std::string s;
  if (!bEncodeValeurMemo(*m_pclItem, clCopie, s)) LeveErreurConversion(clValeur);
  CMemo* pclMemo = clEnregistrement.pGetValeurRubrique(m_pclAcces, m_pclItem, m_nIndiceMemo, true);
  if (pclMemo == nullptr) vLeveErreurKQ(kSource, 12, kErreurNonDisponible);
  pclMemo->vSetContenu(s.data(), static_cast<uint32_t>(s.size()));
}

void CItemData::EcritElementConverti(CAny& clValeur, CRecord& clEnregistrement, int64_t nIndice, uint32_t) {
  if (m_bClasseMemo) {
    EcritMemo(clValeur, clEnregistrement);
  } else {
    std::string s;
    int32_t nEncodage = 0;
    if (!bEncodeValeur(*m_pclItem, clValeur, s, nEncodage)) LeveErreurConversion(clValeur);
    const uint32_t n = static_cast<uint32_t>(s.size());
    // Zero bytes after the value: a record write never reads a terminator
    // past what it was given.
    s.append(4, '\0');
    clEnregistrement.EcritRubrique(*m_pclItem, nEncodage, s.data(), n,
                                   nIndice < 0 ? 0 : static_cast<uint32_t>(nIndice));
  }
  SetNonNull(clEnregistrement, true);
  MarqueModifie(clEnregistrement);
}

void CItemData::EcritValeur(const CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, uint32_t dwOptions) {
  CRecord* pcl = pEnregistrement(pclEnregistrement);
  if (pcl == nullptr) vLeveErreurKQ(kSource, 12, kErreurNonDisponible);
  CRecord& clEnregistrement = *pcl;
  const CItem& r = *m_pclItem;
  // 1. Null.
  if (clValeur.bNull()) {
    bNullPossible(1);
    SetNonNull(clEnregistrement, false);
    MarqueModifie(clEnregistrement);
    return;
  }
  // 2, 3. Values stored through the item's converter.
  if ((r.nStockage == 23 || r.nStockage == 24) && r.pConvertisseur != nullptr) {
    const uint32_t nTaille = r.nStockage == 23 ? 4 : r.nTaille;
    std::string s(nTaille, '\0');
    CAny clCopie = clValeur;
    if ((dwOptions & 1) != 0 && clCopie.nGetCode() >= 16 && clCopie.nGetCode() <= 25) {
      clCopie.nConvertit(kTypeTexteW, nullptr, 0);
    }
    _CXErrorModule7 e;
    if (!r.pConvertisseur->vbConvertit(clCopie, s.data(), nTaille, e)) LeveErreurConversion(clValeur);
    vEcritOctetsEnregistrement(clEnregistrement, 0, s.data(), nTaille, nIndice);
    return;
  }
  // 4, 5. Secure passwords and language objects belong to the virtual
  // machine's objects and the geometry layer.
  if (r.wTypeValeur == kTypeMotDePasse || r.wTypeValeur == kTypeObjet) vLeveErreurKQ(kSource, 13, kErreurNonDisponible);
  // 6. Conversion to the item's language type.
  CAny clCopie = clValeur;
  clCopie.Noyau().SetType(static_cast<uint16_t>(clCopie.nGetType() & ~kDrapeauxNull));
  uint16_t nCible = r.wTypeValeur;
  if (nCible == kTypeTampon) nCible = kTypeBinaire;
  // Texts kept as UTF-8 are encoded from their wide form.
  if (r.nStockage == 27) nCible = kTypeTexteW;
  if (r.nStockage == 21 && nCible == kTypeTexteWPointeur) nCible = kTypeTexteW;
  const bool bOctetsTelsQuels = bTypeOctets(clCopie.nGetCode()) && bTypeOctets(r.wTypeValeur);
  if (!bOctetsTelsQuels) {
    if (clCopie.nGetCode() == kTypeTampon) {
      std::string s;
      const void* p = nullptr;
      size_t n = 0;
      if (clCopie.Noyau().vnGetAdresseDonnee(p) <= 99 && clCopie.Noyau().vnGetTailleDonneeSansZero(n) <= 99 &&
          p != nullptr) {
        s.assign(static_cast<const char*>(p), n);
      }
      clCopie.ChangeType(kTypeBinaire);
      clCopie.Noyau().vSetDonneeTaille(s.data(), s.size());
    }
    const bool bTexteVide = clCopie.nGetCode() == kTypeTexteW && sTexteValeur(clCopie).empty();
    const int32_t nCode = clCopie.nConvertit(nCible, nullptr, 0);
    // An empty text stands for the empty value of any type.
    if (nCode > 1 && bTexteVide) {
      clCopie.ChangeType(nCible);
    } else if (nCode > 1) {
      LeveErreurConversion(clValeur);
    }
  }
  // 7. Bytes.
  EcritElementConverti(clCopie, clEnregistrement, nIndice, dwOptions);
}

bool CItemData::vbEcritValeurGardee(CRecord* pclEnregistrement, const CAny& clValeur, int64_t nIndice,
                                    uint32_t dwOptions, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 54, [&] {
    EcritValeur(clValeur, pclEnregistrement, nIndice, dwOptions);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbEcritValeurEx(const CAny& clValeur, int64_t nIndice, bool bForce, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 13, [&] {
    if (!bVerifieIndiceEcriture(nIndice, bForce, pclErreur)) return false;
    CAny clCopie = clValeur;
    if ((clCopie.nGetType() & kDrapeauxNull) != 0) {
      if (m_pclAcces->bContexteAvecNull()) {
        bNullPossible(1);
        clCopie.Noyau().SetType(static_cast<uint16_t>((clCopie.nGetType() & ~kTypeNullParDefaut) | kTypeNull));
      } else {
        clCopie.ChangeType(kTypeTexteW);
        clCopie.Noyau().SetType(kTypeTexteW);
      }
    }
    EcritValeur(clCopie, nullptr, nIndice, 0);
    m_wEtat |= kEtatLuEcrit;
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbEcritValeurControlee(const CAny& clValeur, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 34, [&] {
    const CItem& r = *m_pclItem;
    const wchar_t* pszAcces = m_pclAccesVisible != nullptr ? m_pclAccesVisible->pszGetNom() : L"";
    if (r.vbCleComposee()) vLeveErreurKQ(kSource, 18, 71007, pszAcces, vpszGetNom());
    if (!r.pszExpression.empty()) vLeveErreurKQ(kSource, 31, 71056, pszAcces, vpszGetNom());
    if ((r.dwProprietes & kProprieteEcritureReservee) != 0) vLeveErreurKQ(kSource, 60, 71060, pszAcces, vpszGetNom());
    EcritValeur(clValeur, nullptr, nIndice, 0);
    m_wEtat |= kEtatLuEcrit;
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

bool CItemData::vbEcritOctets(const void* pOctets, int64_t nLongueur, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 12, [&] {
    if (!bVerifieIndiceEcriture(nIndice, false, pclErreur)) return false;
    const auto* p = static_cast<const uint8_t*>(pOctets);
    if (nLongueur < 0) {
      nLongueur = 0;
      if (m_pclItem->nStockage == 17 && !m_pclItem->vbCleComposee() && p != nullptr) {
        uint16_t nMot = 0;
        std::memcpy(&nMot, p, 2);
        nLongueur = nMot;
        p += 2;
      }
    }
    CRecord* pcl = pEnregistrementCourant();
    if (pcl == nullptr) vLeveErreurKQ(kSource, 12, kErreurNonDisponible);
    vEcritOctetsEnregistrement(*pcl, 0, p, static_cast<uint32_t>(nLongueur), nIndice);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

void CItemData::vEcritOctetsEnregistrement(CRecord& clEnregistrement, int32_t nOptionEcriture, const void* pOctets,
                                           uint32_t nLongueur, int64_t nIndice) {
  if (m_bClasseMemo) {
    CMemo* pclMemo = clEnregistrement.pGetValeurRubrique(m_pclAcces, m_pclItem, m_nIndiceMemo, true);
    if (pclMemo == nullptr) vLeveErreurKQ(kSource, 12, kErreurNonDisponible);
    pclMemo->vSetContenu(pOctets, nLongueur);
  } else {
    // The bytes are copied with zeros after them, so that a text written
    // without its terminator is never read past its end.
    std::string s(static_cast<const char*>(pOctets), pOctets != nullptr ? nLongueur : 0);
    s.append(4, '\0');
    clEnregistrement.EcritRubrique(*m_pclItem, nOptionEcriture, s.data(), static_cast<uint32_t>(s.size() - 4),
                                   nIndice < 0 ? 0 : static_cast<uint32_t>(nIndice));
  }
  SetNonNull(clEnregistrement, true);
  MarqueModifie(clEnregistrement);
}

bool CItemData::vbLitDepuis(ISourceValeur* pclSource, int64_t nIndice, CXError* pclErreur) {
  return bPointEntreeKQ(pclErreur, kSource, 44, [&] {
    if (!bVerifieIndiceEcriture(nIndice, false, pclErreur)) return false;
    CRecord* pcl = pEnregistrementCourant();
    if (pcl == nullptr) vLeveErreurKQ(kSource, 12, kErreurNonDisponible);
    const CItem& r = *m_pclItem;
    uint8_t* pDestination = pcl->vpGetAdresseEcriture(
        static_cast<uint32_t>(r.vnPositionElement(nIndice < 0 ? 0 : static_cast<uint32_t>(nIndice))));
    bool bValeur = true;
    if (pclSource != nullptr && pclSource->vbEstNull()) {
      bNullPossible(1);
      std::memset(pDestination, 0, r.nTaille);
      bValeur = false;
    } else if (pclSource != nullptr) {
      uint32_t dwOptions = 0x40000;
      if (r.nType == 14) dwOptions |= 0x100;
      if (r.nType == 11) dwOptions |= 0x200;
      if (!pclSource->vbCopieOctets(pDestination, r.wTypeValeur, dwOptions, r.nTaille)) return false;
    } else {
      std::memset(pDestination, 0, r.nTaille);
    }
    MarqueModifie(*pcl);
    SetNonNull(*pcl, bValeur);
    if (pclErreur != nullptr) pclErreur->Efface();
    return true;
  });
}

void CItemData::EcritValeurTexte(const CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur) {
  VerifieIndiceTexte(nIndice, true, true);
  if (nIndice >= 0 || m_pclItem->nDimension == 1) return EcritValeur(clValeur, nullptr, nIndice, 0);
  CAny clTexte = clValeur;
  clTexte.SetNull(false);
  const wchar_t* psz = nullptr;
  if (clTexte.nGetChaineWConvertie(&psz, nullptr) > 99) LeveErreurConversion(clValeur);
  EcritElementsDepuisTexte(psz != nullptr ? psz : L"", pszSeparateur);
}

void CItemData::EcritElementsDepuisTexte(const std::wstring& sTexte, const wchar_t* pszSeparateur) {
  const std::wstring sSeparateur = pszSeparateur != nullptr ? pszSeparateur : L"";
  size_t nDebut = 0;
  for (uint32_t i = 0; i < m_pclItem->nDimension; ++i) {
    const size_t nFin = sSeparateur.empty() ? std::wstring::npos : sTexte.find(sSeparateur, nDebut);
    const std::wstring sPartie = sTexte.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
    CAny clPartie;
    clPartie.ChangeType(kTypeTexteW);
    clPartie.Noyau().vSetChaineWTaille(sPartie.data(), static_cast<int32_t>(sPartie.size()));
    EcritValeur(clPartie, nullptr, i, 0);
    if (nFin == std::wstring::npos) break;
    nDebut = nFin + sSeparateur.size();
  }
}

void CItemData::CopieValeurEnregistrement(const CRecord& clDe, CRecord& clVers) {
  const CItem& r = *m_pclItem;
  if (r.vbCleComposee() || bCalculeALecture()) return;
  if (m_bClasseMemo) {
    CMemo* pclSource = const_cast<CRecord&>(clDe).pGetValeurRubrique(nullptr, &r, m_nIndiceMemo, false);
    if (pclSource != nullptr) {
      CMemo* pclCible = clVers.pGetValeurRubrique(m_pclAcces, &r, m_nIndiceMemo, true);
      if (pclCible != nullptr) pclSource->vCopieVers(*pclCible, true, false);
    } else {
      clVers.vLibereValeurRubrique(m_nIndiceMemo, false);
    }
  } else {
    std::memcpy(clVers.vpGetAdresseEcriture(r.nPosition), clDe.vpGetAdresseLecture(r.nPosition),
                static_cast<size_t>(r.vnGetTailleTotale()));
  }
  SetNonNull(clVers, bNonNull(&clDe));
  MarqueModifie(clVers);
}
