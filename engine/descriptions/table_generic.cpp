#include "engine/descriptions/table_generic.h"

#include <cstring>
#include <ctime>
#include <new>

#include "engine/access/data_access.h"
#include "engine/access/linked_record.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/records/record.h"

namespace {

constexpr uint32_t kSource = 37;
constexpr uint32_t kInfoAcces = 6;
constexpr uint32_t kInfoRubrique = 7;
constexpr uint32_t kInfoNumero = 12;
constexpr uint32_t kMessageLiens = 630;

// Runs an undo step; a failure while undoing is swallowed so that the
// first failure is the one passed on.
template <typename F>
void Annule(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

void Horodate(CRecord& r) {
  r.vIncrementeNbModif();
  r.vSetDateModif(static_cast<uint32_t>(std::time(nullptr)));
}

// The header the record had before the write: flags 0x10 and 0x20 cleared,
// counter and time put back.
void RestaureEntete(CRecord& r, uint16_t nCompteur, uint32_t nDate) {
  r.vRAZMarque10();
  r.vRAZMarque20();
  r.vSetNbModif(nCompteur);
  r.vSetDateModif(nDate);
}

}  // namespace

// --- steps: the base does nothing ---------------------------------------------

void CTableGeneric::xEcritNouveau(CDataAccess*, CRecord&, uint64_t, uint16_t*, uint32_t*) {}
void CTableGeneric::xEcritANumero(CDataAccess*, const CRecord&, CRecord&, uint64_t) {}
void CTableGeneric::xEcritModification(CDataAccess*, const CRecord&, CRecord&, uint64_t) {}
void CTableGeneric::xEcritSuppression(CDataAccess*, CLinkedRecord*, CRecord&, uint64_t, bool) {}
void CTableGeneric::xEcritRayure(CDataAccess*, CLinkedRecord*, CRecord&, uint64_t, bool) {}
void CTableGeneric::xAjouteCles(CDataAccess*, const CRecord*, const CRecord&, uint64_t) {}
void CTableGeneric::xRetireCles(CDataAccess*, const CRecord&, const CRecord*) {}
void CTableGeneric::xModifieTexteIntegral(const CRecord&, const CRecord&) {}
void CTableGeneric::xRetireTexteIntegral(const CRecord&) {}
void CTableGeneric::xAjouteTexteIntegral(const CRecord&) {}
void CTableGeneric::xModifieSpatial(const CRecord&, const CRecord&) {}
void CTableGeneric::xAjouteSpatial(const CRecord&) {}
void CTableGeneric::xRetireSpatial(const CRecord&) {}
void CTableGeneric::xModifieSemantique(const CRecord&, const CRecord&, stZoneSemantique*) {}
void CTableGeneric::xRestaureSemantiqueModifie(const CRecord&, const CRecord&, stZoneSemantique*) {}
void CTableGeneric::xAjouteSemantique(const CRecord&) {}
void CTableGeneric::xRestaureSemantique(const CRecord&, stZoneSemantique*) {}
void CTableGeneric::xRetireSemantique(const CRecord&, stZoneSemantique*) {}
void CTableGeneric::xVerifieUnicite(CDataAccess*, const CRecord&, const CRecord*, uint64_t) {}
void CTableGeneric::xVerifieLiensAjout(CDataAccess*, const CRecord&, uint16_t, uint32_t) {}
void CTableGeneric::xVerifieLiensModification(CDataAccess*, const CRecord&, const CRecord&) {}
void CTableGeneric::xVerifieLiensSuppression(CDataAccess*, const CRecord&) {}
void CTableGeneric::xEnteteCourant(CDataAccess*, uint16_t*, uint32_t*) {}
void CTableGeneric::nLitParCle(int64_t*, CDataAccess*, const CItem&, stPositionCleArbre*, int32_t, uint64_t) {}
bool CTableGeneric::bChercheCle(int64_t*, CDataAccess*, const CItem&, stPositionCleArbre*, const uint8_t*, uint32_t,
                                bool, uint64_t) {
  return false;
}
bool CTableGeneric::bChercheCleBorne(int64_t*, CDataAccess*, const CItem&, stPositionCleArbre*, const uint8_t*,
                                     uint32_t, bool, bool, uint64_t) {
  return false;
}
int64_t CTableGeneric::nNbEnregistrements() { return -1; }

// --- errors --------------------------------------------------------------------

void LeveErreurLiens(CDataAccess* pclAcces, uint32_t nPoint) {
  try {
    throw;
  } catch (CXError& e) {
    e.InsereMessageRessource(&gstInfoModule, kMessageLiens);
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    _CXErrorModule7 e(70908);
    AjouteLigneErreurInterne(e, kSource, nPoint);
    if (pclAcces != nullptr) e.AjouteInfo(kInfoAcces, pclAcces->pszGetNom());
    throw e;
  }
}

void vLeveErreurDoublon(CXError& clErreur, const wchar_t* pszTable, const wchar_t* pszRubrique,
                        int64_t llExistant, int64_t llNumero, bool bModification) {
  _CXErrorModule7 e = bModification ? _CXErrorModule7(70914, llNumero, pszTable, pszRubrique, llExistant)
                                     : _CXErrorModule7(70907, pszTable, pszRubrique, llExistant);
  AjouteLigneErreurInterne(e, kSource, 4);
  clErreur.Copie(e);
  clErreur.AjouteInfo(kInfoAcces, pszTable);
  clErreur.AjouteInfo(kInfoRubrique, pszRubrique);
  clErreur.AjouteInfo(kInfoNumero, &llExistant);
}

// --- add and rewrite -----------------------------------------------------------

void CTableGeneric::xAjoute(CDataAccess* pclAcces, CRecord& clRecord, uint64_t nOptions, uint16_t* pnCompteur,
                            uint32_t* pnDate, CLinkedRecord*) {
  xAjouteOuReecrit(pclAcces, nullptr, clRecord, nOptions, pnCompteur, pnDate, true);
}

void CTableGeneric::xReecrit(CDataAccess* pclAcces, const CRecord& clAvant, CRecord& clRecord, uint64_t nOptions,
                             bool bVerifieLiens) {
  xAjouteOuReecrit(pclAcces, &clAvant, clRecord, nOptions, nullptr, nullptr, bVerifieLiens);
}

void CTableGeneric::xAjouteOuReecrit(CDataAccess* pclAcces, const CRecord* pclAvant, CRecord& clRecord,
                                     uint64_t nOptions, uint16_t* pnCompteur, uint32_t* pnDate, bool bVerifieLiens) {
  xVerifieUnicite(pclAcces, clRecord, pclAvant, nOptions);
  clRecord.vSetMarque10();
  uint16_t nCompteur = 0;
  uint32_t nDate = 0;
  if (pclAvant == nullptr) {
    xEcritNouveau(pclAcces, clRecord, nOptions, &nCompteur, &nDate);
    if (pnCompteur != nullptr) *pnCompteur = nCompteur;
    if (pnDate != nullptr) *pnDate = nDate;
  } else {
    nCompteur = pclAvant->vnGetNbModif();
    nDate = pclAvant->vnGetDateModif();
    xEcritANumero(pclAcces, *pclAvant, clRecord, nOptions);
  }
  // Steps taken so far, undone last first.
  int32_t nEtape = 0;
  try {
    xAjouteCles(pclAcces, nullptr, clRecord, nOptions);
    nEtape = 1;
    xAjouteTexteIntegral(clRecord);
    nEtape = 2;
    xAjouteSpatial(clRecord);
    nEtape = 3;
    xAjouteSemantique(clRecord);
    nEtape = 4;
  } catch (...) {
    if (nEtape >= 3) Annule([&] { xRetireSpatial(clRecord); });
    if (nEtape >= 2) Annule([&] { xRetireTexteIntegral(clRecord); });
    if (nEtape >= 1) Annule([&] { xRetireCles(pclAcces, clRecord, nullptr); });
    RestaureEntete(clRecord, nCompteur, nDate);
    Annule([&] { xEcritSuppression(pclAcces, nullptr, clRecord, nOptions, true); });
    throw;
  }
  if (!bVerifieLiens) return;
  try {
    xVerifieLiensAjout(pclAcces, clRecord, nCompteur, nDate);
  } catch (...) {
    clRecord.vRAZMarque20();
    clRecord.vSetNbModif(nCompteur);
    clRecord.vSetDateModif(nDate);
    Annule([&] { xSupprime(pclAcces, clRecord, nullptr, nOptions | kOptionEnteteInchange, false, true); });
    LeveErreurLiens(pclAcces, 1);
  }
}

// --- modify ----------------------------------------------------------------------

void CTableGeneric::xModifie(CDataAccess* pclAcces, CRecord& clAncien, CRecord& clNouveau, stZoneSemantique* pZone,
                             CLinkedRecord* pclCollecteur, uint64_t nOptions) {
  const bool bCollecte = pclCollecteur != nullptr && pclCollecteur->bCollecte();
  if (bCollecte) nOptions |= kOptionCollecteLiens;
  xVerifieUnicite(pclAcces, clNouveau, &clAncien, nOptions);
  const bool bIndexe = clAncien.vbMarque10();
  // Steps taken so far: 1 old keys out, 2 new values stored, 3 new keys in,
  // 4 full text, 5 spatial, 6 semantic entries, 7 links checked.
  int32_t nEtape = 0;
  bool bLiens = false;
  try {
    if (bIndexe) {
      xRetireCles(pclAcces, clAncien, &clNouveau);
      clAncien.vRAZMarque10();
    }
    nEtape = 1;
    clNouveau.vSetMarque10();
    xEcritModification(pclAcces, clAncien, clNouveau, nOptions);
    nEtape = 2;
    xAjouteCles(pclAcces, &clAncien, clNouveau, nOptions);
    nEtape = 3;
    if (bIndexe) {
      xModifieTexteIntegral(clAncien, clNouveau);
      nEtape = 4;
      xModifieSpatial(clAncien, clNouveau);
      nEtape = 5;
      xModifieSemantique(clAncien, clNouveau, pZone);
    } else {
      xAjouteTexteIntegral(clNouveau);
      nEtape = 4;
      xAjouteSpatial(clNouveau);
      nEtape = 5;
      xAjouteSemantique(clNouveau);
    }
    nEtape = 6;
    bLiens = true;
    xVerifieLiensModification(pclAcces, clAncien, clNouveau);
  } catch (...) {
    if (nEtape >= 6) {
      Annule([&] {
        if (bIndexe) {
          xRestaureSemantiqueModifie(clAncien, clNouveau, pZone);
        } else {
          xRetireSemantique(clNouveau, pZone);
        }
      });
    }
    if (nEtape >= 5) Annule([&] { bIndexe ? xModifieSpatial(clNouveau, clAncien) : xRetireSpatial(clNouveau); });
    if (nEtape >= 4) {
      Annule([&] { bIndexe ? xModifieTexteIntegral(clNouveau, clAncien) : xRetireTexteIntegral(clNouveau); });
    }
    if (nEtape >= 3) Annule([&] { xRetireCles(pclAcces, clNouveau, &clAncien); });
    if (nEtape >= 2) {
      clNouveau.vRAZMarque10();
      if (bIndexe) clAncien.vSetMarque10();
      Annule([&] { xEcritModification(pclAcces, clNouveau, clAncien, nOptions); });
    } else if (nEtape >= 1) {
      clNouveau.vRAZMarque10();
    }
    if (nEtape >= 1 && bIndexe) {
      clAncien.vSetMarque10();
      Annule([&] { xAjouteCles(pclAcces, &clNouveau, clAncien, nOptions); });
    }
    if (bLiens) LeveErreurLiens(pclAcces, 3);
    throw;
  }
  if (bCollecte) pclCollecteur->AjouteModifie(pclAcces, clAncien);
}

// --- delete and cross-out ----------------------------------------------------------

void CTableGeneric::xSupprime(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur,
                              uint64_t nOptions, bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone) {
  if (pclCollecteur != nullptr && pclCollecteur->bCollecte()) {
    xRaye(pclAcces, clRecord, pclCollecteur, nOptions | kOptionCollecteLiens, bVerifieLiens, bSuppression, pZone);
    return;
  }
  xEnleve(pclAcces, clRecord, pclCollecteur, nOptions, bVerifieLiens, bSuppression, pZone, false);
}

void CTableGeneric::xRaye(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur, uint64_t nOptions,
                          bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone) {
  xEnleve(pclAcces, clRecord, pclCollecteur, nOptions, bVerifieLiens, bSuppression, pZone, true);
}

void CTableGeneric::xEnleve(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur,
                            uint64_t nOptions, bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone,
                            bool bRayure) {
  const bool bIndexe = clRecord.vbMarque10();
  // Removals taken so far: 1 full text, 2 spatial, 3 semantic, 4 keys.
  int32_t nEtape = 0;
  const auto Retablit = [&] {
    if (nEtape >= 4) {
      clRecord.vSetMarque10();
      Annule([&] { xAjouteCles(pclAcces, nullptr, clRecord, nOptions); });
    }
    if (nEtape >= 1) Annule([&] { xAjouteTexteIntegral(clRecord); });
    if (nEtape >= 2) Annule([&] { xAjouteSpatial(clRecord); });
    if (nEtape >= 3) Annule([&] { xRestaureSemantique(clRecord, pZone); });
  };
  if (bIndexe) {
    try {
      xRetireTexteIntegral(clRecord);
      nEtape = 1;
      xRetireSpatial(clRecord);
      nEtape = 2;
      xRetireSemantique(clRecord, pZone);
      nEtape = 3;
      clRecord.vRAZMarque10();
      xRetireCles(pclAcces, clRecord, nullptr);
      nEtape = 4;
    } catch (...) {
      if (nEtape == 3) nEtape = 4;  // the keys may be half out: put them all back
      Retablit();
      throw;
    }
  }
  if (bVerifieLiens) {
    try {
      xVerifieLiensSuppression(pclAcces, clRecord);
    } catch (...) {
      Retablit();
      LeveErreurLiens(pclAcces, 2);
    }
  }
  const uint16_t nCompteurAvant = clRecord.vnGetNbModif();
  const uint32_t nDateAvant = clRecord.vnGetDateModif();
  if ((nOptions & kOptionEnteteDepuisCourant) != 0) {
    uint16_t nCompteur = nCompteurAvant;
    uint32_t nDate = nDateAvant;
    xEnteteCourant(pclAcces, &nCompteur, &nDate);
    clRecord.vSetNbModif(nCompteur);
    clRecord.vSetDateModif(nDate);
  } else if ((nOptions & kOptionEnteteInchange) == 0) {
    Horodate(clRecord);
  }
  try {
    if (bRayure) {
      xEcritRayure(pclAcces, pclCollecteur, clRecord, nOptions, bSuppression);
    } else {
      xEcritSuppression(pclAcces, pclCollecteur, clRecord, nOptions, bSuppression);
    }
  } catch (...) {
    clRecord.vSetNbModif(nCompteurAvant);
    clRecord.vSetDateModif(nDateAvant);
    Retablit();
    throw;
  }
  if (bRayure && pclCollecteur != nullptr && pclCollecteur->bCollecte()) {
    pclCollecteur->AjouteRaye(pclAcces, clRecord.vllGetNumeroEnregistrement(), clRecord.vnGetNbModif(),
                              clRecord.vnGetDateModif());
  }
}

// --- filtered walk ----------------------------------------------------------------

bool CTableGeneric::bLitSuivantFiltre(int64_t* pllNumero, CDataAccess* pclAcces, const CItem& clRubrique,
                                      stPositionCleArbre* pstPosition, int32_t& nDirection, uint64_t nOptions,
                                      IParcoursFiltre& clFiltre) {
  stPlageFiltre stPlage;
  while (clFiltre.bPlageSuivante(stPlage)) {
    if (clFiltre.bExecuteurSpatial()) {
      *pllNumero = clFiltre.llSpatialSuivant();
      if (*pllNumero != -1) return true;
      continue;
    }
    bool bTrouve;
    *pllNumero = -1;
    if (nDirection == 0 || nDirection == 2) {
      nDirection = 2;
      if (stPlage.bBasse) {
        bTrouve = bChercheCleBorne(pllNumero, pclAcces, clRubrique, pstPosition, stPlage.tabBasse.data(),
                                   static_cast<uint32_t>(stPlage.tabBasse.size()), false, stPlage.bBasseIncluse,
                                   nOptions);
      } else {
        nLitParCle(pllNumero, pclAcces, clRubrique, pstPosition, 0, nOptions);
        bTrouve = *pllNumero != -1;
      }
    } else if (nDirection == 1 || nDirection == 3) {
      nDirection = 3;
      if (stPlage.bHaute) {
        bTrouve = bChercheCleBorne(pllNumero, pclAcces, clRubrique, pstPosition, stPlage.tabHaute.data(),
                                   static_cast<uint32_t>(stPlage.tabHaute.size()), true, stPlage.bHauteIncluse,
                                   nOptions);
      } else {
        nLitParCle(pllNumero, pclAcces, clRubrique, pstPosition, 1, nOptions);
        bTrouve = *pllNumero != -1;
      }
    } else {
      return false;
    }
    if (bTrouve && clFiltre.bAccepte(*pllNumero)) return true;
  }
  return false;
}

// --- record numbers -------------------------------------------------------------------

int64_t CTableGeneric::vPositionneNumero(int64_t llCourant, bool bVerifie, int32_t nDirection) {
  switch (nDirection) {
    case 0: return 1;
    case 1: {
      const int64_t n = nNbEnregistrements();
      return n == 0 && bVerifie ? -1 : n;
    }
    case 2:
      if (bVerifie && llCourant == nNbEnregistrements()) return -1;
      return llCourant + 1;
    case 3: return llCourant == 1 ? -1 : llCourant - 1;
    default: return -1;
  }
}

// --- text padding ---------------------------------------------------------------------

void vCompleteTextesAnsi(const CTableDesc& clDescription, CRecord& clRecord) {
  for (uint32_t i = 0;; ++i) {
    const CItem* p = clDescription.pGetRubrique(i);
    if (p == nullptr) break;
    if (p->nType != 1 || p->nTaille == 0 || !p->bOccupePlace()) continue;
    for (uint32_t e = 0; e < p->nDimension; ++e) {
      const uint64_t llPosition = p->vnPositionElement(e);
      if (llPosition + p->nTaille > clDescription.nGetTailleEnregistrement()) break;
      auto* pOctets = clRecord.vpGetAdresseEcriture(static_cast<uint32_t>(llPosition));
      const size_t nTexte = strnlen(reinterpret_cast<const char*>(pOctets), p->nTaille);
      if (nTexte + 1 < p->nTaille) std::memset(pOctets + nTexte, ' ', p->nTaille - 1 - nTexte);
      pOctets[p->nTaille - 1] = 0;
    }
  }
}
