// Completion and checks of an item in its table description: what a
// program or an analysis leaves unset gets its default when the table
// description is finalised, and a description that cannot work is refused
// before the table is used.
#include <algorithm>
#include <cstring>

#include "base/system/uuid.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_cells.h"

namespace {

constexpr uint32_t kSource = 13;
constexpr uint32_t kTailleMax = 65535;
constexpr uint32_t kTailleCleDecimal = 32;
constexpr uint32_t kChiffresDecimalMax = 38;
constexpr uint32_t kProprieteNulls = 0x00A00000;
constexpr uint32_t kProprieteModes = 0x0C000000;
constexpr uint32_t kPropriete02 = 0x02000000;
constexpr uint32_t kProprieteFichierExterne = 0x40000000;

bool bStockageObjet(int32_t n) { return n == 30 || n == 31; }

[[noreturn]] void Refuse(uint32_t nPlace, uint32_t nErreur, const CItem& r) {
  vLeveErreurKQ(kSource, nPlace, nErreur, r.pszNom.c_str());
}

}  // namespace

uint32_t CItem::nLargeurComposante(const CItem& c) {
  if (c.nStockage == 1) return c.nTaille > 0 ? c.nTaille - 1 : 0;
  if (c.nStockage == 20) return c.nTaille >= 2 ? c.nTaille - 2 : 0;
  return c.nTaille;
}

void CItem::CompleteDansTable(const CTableDesc& clDesc, bool bComposite, const stREGLESTABLE& st) {
  const bool bCleMemo = vbEstCle() && (nStockage == 12 || nStockage == 21 || nStockage == 27);
  if (!(bCleMemo && tabNomsComposantes.size() < 2)) nTailleCleCache = nTailleMasqueNull = 0;
  if (!pszExpression.empty()) nType = 0;

  // Null support.
  if (nStockage == 28 || bStockageObjet(nStockage)) {
    dwProprietes &= ~kProprieteNulls;
    nTailleMasqueNull = 0;
    if (bStockageObjet(nStockage)) bEtat |= kEtatDefautNull;
  } else {
    SetModeNull(st.nModeNull);
  }

  if (bComposite || tabNomsComposantes.size() >= 2) {
    wOptions = wOptions >= kOptionCle2062 ? static_cast<uint16_t>(wOptions | kOptionComposite)
                                          : static_cast<uint16_t>((wOptions & 0x1FFF) | kOptionComposite | kOptionCle2062);
    if ((wOptions & (kOptionCroissant | kOptionDecroissant)) == 0) wOptions |= kOptionCroissant;
    nType = 28;
    nStockage = 17;
    wTypeValeur = 28;
    nTaille = 0;
    if (bComposite && tabNomsComposantes.empty()) {
      for (const stCOMPOSANTE& c : tabComposantes) {
        if (c.pRubrique != nullptr) nTaille += nLargeurComposante(*c.pRubrique);
      }
    } else {
      for (size_t i = 0; i < tabNomsComposantes.size(); ++i) {
        const CItem* pComposante = clDesc.pChercheRubrique(tabNomsComposantes[i].c_str());
        if (pComposante == nullptr) {
          if (!st.bTolerant) {
            vLeveErreurKQ(kSource, 27, 71036, tabNomsComposantes[i].c_str(), clDesc.pszGetNom().c_str());
          }
          // The tolerated missing name costs the last entry of the array.
          if (!tabComposantes.empty()) tabComposantes.pop_back();
          continue;
        }
        if (bStockageMemo(pComposante->nStockage)) {
          vLeveErreurKQ(kSource, 29, 71022, pszNom.c_str(), tabNomsComposantes[i].c_str(), pszNom.c_str());
        }
        if (pComposante->vbCleComposee()) vLeveErreurKQ(kSource, 30, 71017);
        if (pComposante->nStockage == 28) vLeveErreurKQ(kSource, 97, 71071);
        const uint16_t nOptions = i < tabComposantes.size() ? tabComposantes[i].nOptions : 0;
        const bool bSansSens = (nOptions & (kOptionCroissant | kOptionDecroissant)) == 0;
        vSetComposanteCle(i, pComposante, bSansSens ? uint16_t{kOptionCroissant} : nOptions);
        nTaille += nLargeurComposante(*pComposante);
        if (bSansSens) {
          const int32_t nSens = !pComposante->vbEstCle() || !pComposante->bDecroissant() ? 1010 : 1011;
          vbSetSensTriConstante(nSens, static_cast<int64_t>(i), nullptr);
        }
      }
    }
  } else {
    // Automatic identifiers are keys with duplicates unless unique.
    if (nType == 24 || nType == 38 || nType == 46 || nType == 47) {
      if (!vbCleUnique()) wOptions = static_cast<uint16_t>((wOptions & 0x1FFF) | kOptionCleDoublons);
      if (nType == 46 || nType == 47) dwProprietes |= kProprieteNullInterdit;
    } else if (vbCleUnique()) {
      dwProprietes |= kProprieteNullInterdit;
    }
    if (vbEstCle() && (wOptions & (kOptionCroissant | kOptionDecroissant)) == 0) wOptions |= kOptionCroissant;
    vSetComposanteCle(0, this, wOptions);
    tabComposantes[0].nTailleCle = 0;
    if (nType == 41) {
      if (nParametre1 < 0) nParametre1 = 32;
      if (nParametre2 < 0) nParametre2 = static_cast<int32_t>(kChiffresDecimalMax) - nParametre1;
      vSetTailleCle(kTailleCleDecimal);
    }
    if (nType == 11) {
      if (nTaille == 0) {
        nTaille = 4;
      } else if (nTaille == 1 || nTaille == 3 || nTaille == 5 || nTaille == 7) {
        ++nTaille;
      } else if (nTaille > 9) {
        nTaille = 9;
      }
    }
    const uint32_t g = nTailleCleCache;
    if (bCleMemo && g != 0) vSetTailleCle(nStockage == 21 ? 2 * g + 2 : g + 1);
    if (nType != 43) {
      const uint32_t nDecimales = static_cast<uint32_t>(std::max(nParametre2, 0));
      const uint32_t nChiffres = static_cast<uint32_t>(std::max(nParametre1, 0)) + nDecimales;
      const uint32_t n = nTailleStockageRubrique(nType, nTaille, nChiffres, nDecimales);
      if (n > kTailleMax) vLeveErreurKQ(kSource, 60, 71014, pszNom.c_str(), static_cast<int>(n));
      if (n != 0) nTaille = n;
    }
    if (nStockage == 20 || nStockage == 21) AppliqueCollation();
  }

  // Default cells: one per element, each of the item's value type.
  RedimensionneCellules(nDimension);
  for (stCelluleDefaut& c : tabValeursDefaut) {
    if ((c.bDrapeaux & stCelluleDefaut::kDrapeauExpression) != 0) continue;
    if (bStockageMemo(nStockage) || nStockage == 28) {
      c.clValeur.ChangeType(16);
      continue;
    }
    if (c.clValeur.nGetCode() == 0) {
      c.clValeur.ChangeType(wTypeValeur);
      continue;
    }
    const uint16_t nDrapeaux = c.clValeur.nGetType() & kDrapeauxNull;
    if (c.clValeur.nConvertit(wTypeValeur, nullptr, 0) > 1) vLeveErreurKQ(kSource, 61, 71051, pszNom.c_str());
    c.clValeur.Noyau().SetType(static_cast<uint16_t>(c.clValeur.nGetType() | nDrapeaux));
  }
  if ((dwProprietes & kProprieteModes) == 0) dwProprietes &= ~kPropriete02;
}

void CItem::ValideDescription(IRecepteurAvertissements* pclRecepteur, const stREGLESTABLE& st) const {
  const size_t nNoms = tabNomsComposantes.size();
  const bool bTableau = nDimension > 1;
  if (pszNom.empty()) vLeveErreurKQ(kSource, 20, 71034);
  const bool bCleOuIndex = vbIndex2064() || vbEstCle() || nNoms >= 2;
  if ((bEtat & kEtatDefautNull) != 0 &&
      (bTableau || nType == 24 || nType == 38 || nType == 46 || nType == 47 || vbCleComposee() || !vbNullPermis() ||
       vbCleUnique())) {
    Refuse(59, 71048, *this);
  }
  if (bCleOuIndex) {
    if (bTableau) Refuse(28, 71015, *this);
    if (nStockage == 28) Refuse(96, 71068, *this);
    if (vbIndex2064() && nStockage != 29) Refuse(107, 71091, *this);
    if (vbIndex2064() && nNoms >= 2) Refuse(108, 71092, *this);
    if (vbEstCle() && nStockage == 29) Refuse(105, 71089, *this);
    if (vbIndex2065() && !bStockageObjet(nStockage)) Refuse(113, 75306, *this);
    if (vbIndex2065() && nNoms >= 2) Refuse(114, 75307, *this);
    if (vbEstCle() && bStockageObjet(nStockage)) Refuse(115, 75308, *this);
  }
  if (nStockage == 29 && bTableau) Refuse(109, 71093, *this);
  if (bStockageObjet(nStockage) && bTableau) Refuse(110, 71094, *this);
  if ((dwProprietes & kProprieteFichierExterne) != 0) {
    if (nStockage != 13 || !pszExpression.empty()) Refuse(54, 71008, *this);
    if (nNoms >= 2) Refuse(57, 71023, *this);
  }
  auto ControleModes = [&] {
    if ((dwProprietes & kProprieteModes) == 0) return;
    if (bTableau) Refuse(80, 71061, *this);
    if (nType != 10 && nType != 11 && nType != 14 && nType != 34) Refuse(79, 71059, *this);
  };
  if (!pszExpression.empty() && (dwProprietes & kProprieteFichierExterne) == 0) return ControleModes();
  if (nNoms < 2) {
    if (nStockage == -1) Refuse(21, 71035, *this);
    const bool bTailleType = nType == 2 || nType == 23 || nType == 28 || nType == 39;
    if (bTailleType && nTaille == 0) vLeveErreurKQ(kSource, 22, 71014, pszNom.c_str(), 0);
    if (nType == 28 && nTaille >= 65534) vLeveErreurKQ(kSource, 43, 71014, pszNom.c_str(), static_cast<int>(nTaille));
    if (nType == 39 && nTaille >= 32767) vLeveErreurKQ(kSource, 42, 71014, pszNom.c_str(), static_cast<int>(nTaille));
    if ((nType == 2 || nType == 23) && nTaille > 65534) {
      vLeveErreurKQ(kSource, 42, 71014, pszNom.c_str(), static_cast<int>(nTaille));
    }
  }
  if (bStockageMemo(nStockage)) {
    if (nNoms >= 2) Refuse(57, 71023, *this);
    if (vbEstCle() && nStockage == 13) Refuse(57, 71023, *this);
    if (vbEstCle() && nTailleCleCache == 0) vLeveErreurKQ(kSource, 58, 71077, pszNom.c_str(), 0);
    if (bTableau) Refuse(14, 71021, *this);
  }
  if (nType == 24 || nType == 38) {
    if ((wOptions & 0xE000) == kOptionCle2062) Refuse(31, 71019, *this);
    if (bTableau) Refuse(2, 71018, *this);
  }
  if (nType == 46 || nType == 47) {
    if ((wOptions & 0xE000) == kOptionCle2062) Refuse(82, 71062, *this);
    if (bTableau) Refuse(83, 71063, *this);
  }
  if (nStockage == 28 && !st.bMotsDePasseAdmis) Refuse(98, 71072, *this);
  if (nStockage == 28 && !bNullAutorise()) Refuse(99, 71075, *this);
  if ((nStockage == 23 || nStockage == 24) && pConvertisseur == nullptr) {
    Refuse(nStockage == 23 ? 61 : 62, 71050, *this);
  }
  ControleModes();
  if (pclRecepteur != nullptr && (nStockage == 20 || nStockage == 21) && pszNomCollation.empty() &&
      pszCollationDecrite.empty()) {
    _CXErrorModule7 e(73716, pszNom.c_str());
    pclRecepteur->vAvertit(e);
  }
}

bool CItem::bRetireComposante(const CItem* pclComposante) {
  if (!vbCleComposee()) return false;
  const auto it = std::find_if(tabComposantes.begin(), tabComposantes.end(),
                               [&](const stCOMPOSANTE& c) { return c.pRubrique == pclComposante; });
  if (it == tabComposantes.end()) return false;
  const uint32_t nLargeur = nLargeurComposante(*pclComposante);
  nTaille = nTaille >= nLargeur ? nTaille - nLargeur : 0;
  nTailleCleCache = 0;
  tabComposantes.erase(it);
  return true;
}

bool CItem::bGenereGUIDSiVide() {
  static const uint8_t kZero[16] = {};
  if (std::memcmp(guidRubrique, kZero, sizeof kZero) != 0) return false;
  const int n = nCreeUUIDSequentiel(guidRubrique);
  return n == 0 || n == kUUIDNoeudLocal;
}
