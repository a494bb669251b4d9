// Record writes of a native table: adding, modifying, writing at a number,
// deleting and crossing out, with the steps the generic record pipelines
// call (data file, keys, unique check) and the automatic identifier.
//
// Every write holds the data file's header write lock and the record's
// write lock for its time, brackets the index trees with a write access,
// and repeats after a communication error while attempts are left. The
// record ends in the lock kind the caller asked (the one it held before
// when it asked none).
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/errors/error_numbers.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/index_access_scope.h"
#include "engine/files/record_seal.h"
#include "engine/files/table_description_fic.h"
#include "engine/files/table_kq.h"
#include "engine/files/table_kq_keys.h"
#include "engine/index/index_file.h"
#include "engine/items/item.h"
#include "engine/manager/kq_manager.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"
#include "engine/tables/lock_stop.h"
#include "engine/tables/locks.h"

namespace {

constexpr uint32_t kSource = 30;
constexpr uint32_t kInfoAcces = 6;
constexpr uint64_t kUneTentative = 0x20000000;
constexpr uint64_t kSansControleUnicite = 0x8000;
constexpr uint64_t kNouvelIdentifiant = 0x200;
constexpr uint64_t kIdentifiantImporte = 0x100;
constexpr uint64_t kIdentifiantGarde = 0x400;

[[noreturn]] void LeveAcces(uint32_t nPoint, uint32_t nErreur, CDataAccess* pclAcces) {
  _CXErrorModule7 e(nErreur, pszNomAcces(pclAcces));
  AjouteLigneErreurInterne(e, kSource, nPoint);
  e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
  throw e;
}

}  // namespace

int32_t CTableKQ::nGenreVerrou(uint64_t nOptions) {
  if ((nOptions & 0x8) != 0) return 1;
  if ((nOptions & 0x10) != 0) return 2;
  if ((nOptions & 0x20) != 0) return 3;
  return 0;
}

template <class F>
void CTableKQ::AvecTentatives(uint64_t nOptions, F&& fTentative) {
  const CKQManager* pclManager = pclGetKQManager();
  int32_t nEssais = pclManager != nullptr ? pclManager->nGetNbEssais(1) : 50;
  nEssais = (nOptions & kUneTentative) != 0 ? 1 : (nEssais < 0 ? 2100000000 : nEssais + 1);
  for (int32_t n = 1;; ++n) {
    try {
      fTentative();
      return;
    } catch (const CXError& e) {
      // Lock conflicts count among these errors: a stopped wait is not
      // tried again.
      const std::atomic<bool>* pbArret = pbGetArretVerrous();
      if (n >= nEssais || !bEstErreurCommunication(e.dwGetNumero()) || e.nGetErreurSysteme() == EINTR ||
          (pbArret != nullptr && pbArret->load(std::memory_order_acquire))) {
        throw;
      }
    }
    vAttenteAleatoire();
  }
}

const CItem* CTableKQ::pclRubriqueIdentifiant() const {
  for (uint32_t i = 0; i < m_pDescription->nGetNbRubriques(); ++i) {
    const CItem* p = m_pDescription->pGetRubrique(i);
    if (p != nullptr && (p->nType == 24 || p->nType == 38) && p->bOccupePlace()) return p;
  }
  return nullptr;
}

void CTableKQ::AffecteIdentifiantAuto(const CRecordKQ* pclAncien, CRecordKQ& clRecord, uint64_t nOptions) {
  const CItem* p = pclRubriqueIdentifiant();
  if (p == nullptr) return;
  const uint32_t nTaille = p->nType == 24 ? 8 : 4;
  if ((nOptions & kNouvelIdentifiant) != 0 ||
      ((nOptions & (kIdentifiantImporte | kIdentifiantGarde)) == 0 &&
       (pclAncien == nullptr || pclAncien->vbSupprime()))) {
    pclFic->AffecteIdentifiant(*p, clRecord);
  } else if ((nOptions & (kIdentifiantImporte | kIdentifiantGarde)) == 0) {
    std::memcpy(clRecord.vpGetAdresseEcriture(p->nPosition), pclAncien->vpGetAdresseLecture(p->nPosition), nTaille);
  } else if ((nOptions & kIdentifiantImporte) != 0) {
    pclFic->MajDernierIdentifiant(*p, clRecord);
  }
}

// --- steps of the generic pipelines ------------------------------------------------------

void CTableKQ::xEcritNouveau(CDataAccess*, CRecord& clRecord, uint64_t nOptions, uint16_t* pnCompteur,
                             uint32_t* pnDate) {
  auto& r = static_cast<CRecordKQ&>(clRecord);
  pclFic->AjouteEnregistrement(r, nOptions);
  *pnCompteur = static_cast<uint16_t>(r.vnGetNbModif() - 1);
  *pnDate = r.vnGetDateModif();
}

void CTableKQ::xEcritModification(CDataAccess*, const CRecord&, CRecord& clNouveau, uint64_t) {
  pclFic->ModifieEnregistrement(static_cast<CRecordKQ&>(clNouveau));
}

void CTableKQ::xEcritSuppression(CDataAccess*, CLinkedRecord*, CRecord& clRecord, uint64_t, bool) {
  pclFic->SupprimeEnregistrement(static_cast<CRecordKQ&>(clRecord), true);
}

void CTableKQ::xEcritRayure(CDataAccess*, CLinkedRecord*, CRecord& clRecord, uint64_t, bool) {
  pclFic->RayeEnregistrement(static_cast<CRecordKQ&>(clRecord));
}

void CTableKQ::xAjouteCles(CDataAccess*, const CRecord* pclAncien, const CRecord& clNouveau, uint64_t) {
  if (tabpBTree.empty()) return;
  CClesTableKQ clCles(*m_pDescription, tabpBTree);
  clCles.AjouteCles(static_cast<const CRecordKQ&>(clNouveau), clNouveau.vllGetNumeroEnregistrement(),
                    static_cast<const CRecordKQ*>(pclAncien));
}

void CTableKQ::xRetireCles(CDataAccess*, const CRecord& clRecord, const CRecord* pclNouveau) {
  if (tabpBTree.empty()) return;
  CClesTableKQ clCles(*m_pDescription, tabpBTree);
  clCles.RetireCles(static_cast<const CRecordKQ&>(clRecord), clRecord.vllGetNumeroEnregistrement(),
                    static_cast<const CRecordKQ*>(pclNouveau));
}

void CTableKQ::xVerifieUnicite(CDataAccess* pclAcces, const CRecord& clNouveau, const CRecord* pclAncien,
                               uint64_t nOptions) {
  if ((nOptions & kSansControleUnicite) != 0 || tabpBTree.empty()) return;
  CClesTableKQ clCles(*m_pDescription, tabpBTree);
  const int64_t llNumero = pclAncien != nullptr ? pclAncien->vllGetNumeroEnregistrement() : -1;
  uint32_t nCle = 0;
  int64_t llExistant = -1;
  if (!clCles.bDoublon(static_cast<const CRecordKQ&>(clNouveau), llNumero, &nCle, &llExistant)) return;
  _CXErrorModule7 e(0);
  vLeveErreurDoublon(e, pszNomAcces(pclAcces), m_pDescription->pGetCle(nCle)->pszNom.c_str(), llExistant, llNumero,
                     pclAncien != nullptr);
  throw e;
}

int64_t CTableKQ::nNbEnregistrements() { return vnNombreEmplacements(); }

// --- adding -----------------------------------------------------------------------------------

void CTableKQ::vAjoute(CDataAccess* pclAcces, CRecordKQ& clRecord, uint64_t nOptions) {
  CVerrou v(*this);
  Appelant(pclAcces);
  const int32_t nGenre = nGenreVerrou(nOptions);
  const int64_t llNumeroAvant = clRecord.m_llNumero;
  const int64_t llPositionAvant = clRecord.m_llPosition;
  AvecTentatives(nOptions, [&] {
    pclFic->BloqueEntete(kVerrouEnteteEcriture);
    int64_t llVerrou = -1;
    try {
      // The counters as they are now, under the lock: the number the data
      // file will give is locked first.
      pclFic->nNbEnregistrementsActifs(true);
      if (nGenre >= 2) {
        llVerrou = pclFic->nNumeroProchainAjout();
        pclFic->BloqueEnregistrementMode(llVerrou, nGenre);
      }
      AffecteIdentifiantAuto(nullptr, clRecord, nOptions);
      clRecord.vRAZMarque20();
      clRecord.m_llNumero = -1;
      {
        CPorteeAccesIndex clIndex(pclNdx, kAccesIndexEcriture);
        xAjoute(pclAcces, clRecord, nOptions, nullptr, nullptr, nullptr);
      }
    } catch (...) {
      clRecord.m_llNumero = llNumeroAvant;
      clRecord.m_llPosition = llPositionAvant;
      pclFic->LibereVerrouEntete(kVerrouEnteteEcriture);
      if (llVerrou != -1) {
        try {
          pclFic->DebloqueEnregistrement(llVerrou);
        } catch (...) {
        }
      }
      throw;
    }
    pclFic->LibereVerrouEntete(kVerrouEnteteEcriture);
  });
}

// --- modifying, deleting, crossing out ---------------------------------------------------------

template <class F>
void CTableKQ::EcritSousVerrou(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions, F&& fEcriture) {
  const int32_t nGenre = nGenreVerrou(nOptions);
  // The record's lock before: a record the caller holds is written under
  // the exclusive kind and keeps its lock afterwards.
  const int32_t nAvant = pclFic->nEtatVerrou(llNumero, 0);
  int32_t nEcriture = nAvant >= 2 ? kNiveauExclusif : nGenre;
  if (nGenre >= 2) nEcriture = nGenre;
  const int32_t nFinal = nGenre != 0 ? nGenre : nAvant;
  AvecTentatives(nOptions, [&] {
    pclFic->BloqueEnregistrementPourEcriture(llNumero, nEcriture);
    try {
      fEcriture();
    } catch (...) {
      try {
        pclFic->DebloqueEnregistrementApresEcriture(llNumero, nAvant, nEcriture, 0);
      } catch (...) {
      }
      throw;
    }
    pclFic->DebloqueEnregistrementApresEcriture(llNumero, nFinal, nEcriture, 0);
  });
  (void)pclAcces;
}

void CTableKQ::vModifie(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clNouveau, uint64_t nOptions,
                        const CRecordKQ* pclLu) {
  CVerrou v(*this);
  Appelant(pclAcces);
  if (m_pclDescFic->vbScelle()) LeveAcces(29, 74500, pclAcces);
  VerifieNumeroVerrou(llNumero);
  EcritSousVerrou(pclAcces, llNumero, nOptions, [&] {
    CRecordKQStack clAncien(nTailleDonnees(), nNbNullables());
    pclFic->LitEnregistrementNumero(llNumero, clAncien, 0, false);
    if (pclLu != nullptr) VerifieConflit(pclAcces, *pclLu, clNouveau, clAncien);
    // The values to write keep what the caller gave when the write fails.
    std::unique_ptr<CRecordKQ> pclCopie(clNouveau.vpDuplique(4));
    try {
      clNouveau.m_llNumero = llNumero;
      clNouveau.m_llPosition = pclFic->nPositionEnregistrement(llNumero);
      AffecteIdentifiantAuto(&clAncien, clNouveau, nOptions);
      clNouveau.vSetNbModif(static_cast<uint16_t>(clAncien.vnGetNbModif() + 1));
      clNouveau.HorodateModif();
      clNouveau.vRAZMarque20();
      CPorteeAccesIndex clIndex(pclNdx, kAccesIndexEcriture);
      if (clAncien.vbSupprime()) {
        // A deleted slot has no keys: the new values enter afresh.
        xReecrit(pclAcces, clAncien, clNouveau, nOptions, false);
      } else {
        xModifie(pclAcces, clAncien, clNouveau, nullptr, nullptr, nOptions);
      }
    } catch (...) {
      clNouveau.vCopieDepuis(*pclCopie, 4);
      throw;
    }
  });
}

void CTableKQ::VerifieConflit(CDataAccess* pclAcces, const CRecordKQ& clLu, CRecordKQ& clNouveau,
                              const CRecordKQ& clStocke) {
  if (clLu.vbSupprime() && clStocke.vbSupprime()) return;
  const bool bConflit = (clLu.vbActif() && !clStocke.vbActif()) || (clLu.vbRaye() && clStocke.vbSupprime()) ||
                        !clLu.vbEgal(clStocke, true) || clLu.vnGetNbModif() != clStocke.vnGetNbModif();
  if (!bConflit) return;
  // Someone else wrote the record since the caller read it: the caller
  // gets the record as stored and the items in conflict.
  vLeveErreurConflit(pszListeRubriquesConflit(pclAcces, clLu, clNouveau, clStocke), pclAcces, clNouveau, clStocke);
}

void CTableKQ::xEcritANumero(CDataAccess*, const CRecord&, CRecord& clRecord, uint64_t) {
  pclFic->ModifieEnregistrement(static_cast<CRecordKQ&>(clRecord));
}

void CTableKQ::vEcrit(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, uint64_t nOptions) {
  CVerrou v(*this);
  Appelant(pclAcces);
  if (llNumero < 1) throw CXException_EOF(llNumero);
  if (m_pclDescFic->vbScelle() && llNumero != pclFic->nNbEnregistrementsActifs(true) + 1)
    LeveAcces(38, 74500, pclAcces);
  EcritSousVerrou(pclAcces, llNumero, nOptions, [&] {
    std::unique_ptr<CRecordKQ> pclCopie(clRecord.vpDuplique(4));
    try {
      clRecord.vRAZMarque20();
      clRecord.vRAZMarque10();
      if (llNumero <= vnNombreEmplacements()) {
        CRecordKQStack clAncien(nTailleDonnees(), nNbNullables());
        pclFic->LitEnregistrementNumero(llNumero, clAncien, 0, false);
        AffecteIdentifiantAuto(&clAncien, clRecord, nOptions);
        clRecord.m_llNumero = llNumero;
        clRecord.vSetNbModif(static_cast<uint16_t>(clAncien.vnGetNbModif() + 1));
        clRecord.HorodateModif();
        // The keys are left as they are: a reindex brings them in line.
        pclFic->ModifieEnregistrement(clRecord);
      } else {
        AffecteIdentifiantAuto(nullptr, clRecord, nOptions);
        clRecord.HorodateModif();
        bool bCree = false;
        pclFic->EcritAuNumero(llNumero, clRecord, &bCree);
      }
    } catch (...) {
      clRecord.vCopieDepuis(*pclCopie, 4);
      throw;
    }
  });
}

void CTableKQ::Enleve(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions, bool bRayure) {
  CVerrou v(*this);
  Appelant(pclAcces);
  if (m_pclDescFic->vbScelle()) LeveAcces(bRayure ? 54 : 53, 74500, pclAcces);
  VerifieNumeroVerrou(llNumero);
  EcritSousVerrou(pclAcces, llNumero, nOptions, [&] {
    CRecordKQStack r(nTailleDonnees(), nNbNullables());
    pclFic->LitEnregistrementNumero(llNumero, r, nOptions & 0x10000000, false);
    if (r.vbSupprime()) {
      if (!bRayure) return;
      _CXErrorModule7 e(70402, static_cast<long long>(llNumero));
      AjouteLigneErreurInterne(e, kSource, 11);
      throw e;
    }
    if (bRayure && r.vbRaye()) return;
    r.vRAZMarque20();
    CPorteeAccesIndex clIndex(pclNdx, kAccesIndexEcriture);
    if (bRayure) {
      xRaye(pclAcces, r, nullptr, nOptions, false, false);
    } else {
      xSupprime(pclAcces, r, nullptr, nOptions, false, true);
    }
  });
}

void CTableKQ::vSupprime(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions) {
  Enleve(pclAcces, llNumero, nOptions, false);
}

void CTableKQ::vRaye(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions) {
  Enleve(pclAcces, llNumero, nOptions, true);
}

void CTableKQ::vLibereRayes(CDataAccess* pclAcces) {
  CVerrou v(*this);
  Appelant(pclAcces);
  pclFic->SupprimeRayes();
}

uint32_t CTableKQ::nTailleDonnees() const { return pclFic->pclGetDescription()->vnTailleDonnees(); }
uint32_t CTableKQ::nNbNullables() const { return pclFic->pclGetDescription()->vnNbNullables(); }
