// The data file's records, deleted list, counters and locks.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "engine/base/errors/engine_error.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/files/data_file.h"
#include "engine/files/header_block.h"
#include "engine/files/retries.h"
#include "engine/manager/kq_manager.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"
#include "engine/tables/locks.h"

namespace {

constexpr uint32_t kSource = 5;
constexpr uint32_t kInfoNom = 1;
constexpr uint32_t kInfoNumero = 12;
constexpr uint64_t kGardeCompteurEtDate = 1ull << 42;
constexpr uint64_t kGardeValeursRecord = 1ull << 41;
constexpr uint64_t kGardeDate = 1ull << 43;
constexpr uint64_t kLectureSansAttente = 0x10000000;
constexpr int32_t kTentativesEcriture = 21;

}  // namespace

// --- blocks and counters ----------------------------------------------------

void CFileFic::LitBloc(int64_t llPosition, void* pDestination, uint32_t nOctets, int32_t nType) {
  EssaieKQ(this, llPosition, nOctets, nType, [&] {
    uint32_t nLus = 0;
    vbLitA(llPosition, pDestination, nOctets, &nLus);
    if (nLus < nOctets) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 16, 70418);
  });
}

void CFileFic::EcritBloc(int64_t llPosition, const void* pSource, uint32_t nOctets, int32_t nType) {
  EssaieKQ(this, llPosition, nOctets, nType, [&] {
    uint32_t nEcrits = 0;
    vbEcritA(llPosition, pSource, nOctets, &nEcrits);
  });
}

void CFileFic::vInitCompteurs() {
  m_stCompteurs = stCompteurs{};
  m_bCompteursModifies = true;
}

void CFileFic::LitCompteurs() {
  uint8_t ab[kTailleCompteurs];
  LitBloc(m_llPositionCompteurs, ab, kTailleCompteurs, kTypeEssaisEntete);
  LitBlocCompteurs(ab, m_stCompteurs);
}

void CFileFic::RelitCompteursSousVerrou() {
  // An outer holder of the write lock read them when it took the lock and
  // may have changed them since (an identifier given): they stay.
  if (m_anVerrousEntete[1] <= 1) LitCompteurs();
}

void CFileFic::EcritCompteurs() {
  ++m_stCompteurs.nModification;
  uint8_t ab[kTailleCompteurs];
  EcritBlocCompteurs(ab, m_stCompteurs);
  EcritBloc(m_llPositionCompteurs, ab, m_bCompteursModifies ? kTailleCompteurs : 4, kTypeEssaisEntete);
  m_bCompteursModifies = false;
}

int64_t CFileFic::nNbEnregistrementsActifs(bool bRelit) {
  if (bRelit) {
    BloqueEntete(kVerrouEnteteLecture);
    LitCompteurs();
    LibereVerrouEntete(kVerrouEnteteLecture);
  }
  return m_stCompteurs.llActifs;
}

int64_t CFileFic::nNbEnregistrementsSupprimes(bool bRelit) {
  nNbEnregistrementsActifs(bRelit);
  return m_stCompteurs.llSupprimes;
}

int64_t CFileFic::nNbEnregistrementsRayes(bool bRelit) {
  nNbEnregistrementsActifs(bRelit);
  return m_stCompteurs.llRayes;
}

uint32_t CFileFic::nLitCompteurModification() {
  nNbEnregistrementsActifs(true);
  return m_stCompteurs.nModification;
}

void CFileFic::SetCompteurs(int64_t llActifs, int64_t llRayes, int64_t llSupprimes) {
  m_stCompteurs.llActifs = llActifs;
  m_stCompteurs.llRayes = llRayes;
  m_stCompteurs.llSupprimes = llSupprimes;
  m_bCompteursModifies = true;
  EcritCompteurs();
}

void CFileFic::TronqueApres(int64_t n) {
  m_stCompteurs.llSupprimes = m_stCompteurs.llRayes = 0;
  m_stCompteurs.llTeteSupprimes = -1;
  m_bCompteursModifies = true;
  EcritCompteurs();
  vbSetTaille(nPositionEnregistrement(n), 0);
}

void CFileFic::vVide() {
  LibereBlocsCache();
  vbSetTaille(m_llPosition1, 0);
  vInitCompteurs();
  m_stCompteurs.nModification = 0;
  EcritCompteurs();
  vbSynchronise();
}

// --- locks ------------------------------------------------------------------
//
// Every lock goes through the file's CLocks for the caller the table set
// (SetAppelant): header locks are the lock block (the counter block) taken
// at level 4 or 6, record locks the bytes of the record's slot.

void CFileFic::BloqueEntete(int32_t nType) {
  int32_t& nCompte = m_anVerrousEntete[nType == kVerrouEnteteEcriture ? 1 : 0];
  // A read lock is not taken while this object holds the write lock.
  if (nCompte++ > 0 || (nType == kVerrouEnteteLecture && m_anVerrousEntete[1] > 0)) return;
  try {
    GetLocks().nBloqueModification(m_pclAppelant, m_nCtxAppelant,
                                   nType == kVerrouEnteteEcriture ? kNiveauModification : kNiveauLecture);
  } catch (CXError& e) {
    --nCompte;
    if (vpszGetNom() != nullptr) e.AjouteInfo(kInfoNom, vpszGetNom());
    throw;
  }
}

void CFileFic::LibereVerrouEntete(int32_t nType) {
  int32_t& nCompte = m_anVerrousEntete[nType == kVerrouEnteteEcriture ? 1 : 0];
  if (nCompte <= 0) return;
  if (--nCompte > 0) return;
  if (nType == kVerrouEnteteLecture && m_anVerrousEntete[1] > 0) return;
  GetLocks().DebloqueModification(m_pclAppelant, m_nCtxAppelant,
                                  nType == kVerrouEnteteEcriture ? kNiveauModification : kNiveauLecture);
  // A header rewrite moved the counter block while its lock was held: the
  // lock block follows it once nothing is held on the old one.
  if (m_anVerrousEntete[0] == 0 && m_anVerrousEntete[1] == 0) AppliqueZoneVerrou();
}

void CFileFic::AppliqueZoneVerrou() {
  if (m_anVerrousEntete[0] == 0 && m_anVerrousEntete[1] == 0) GetLocks().SetZone(m_llPositionCompteurs, kTailleCompteurs);
}

template <class F>
auto CFileFic::AvecNumero(int64_t n, F&& fOperation) {
  try {
    return fOperation(nPositionEnregistrement(n), static_cast<int64_t>(m_nTailleEnregistrement));
  } catch (CXError& e) {
    e.AjouteInfo(kInfoNumero, &n);
    throw;
  }
}

void CFileFic::BloqueLecture(int64_t n) {
  AvecNumero(n, [&](int64_t o, int64_t t) {
    return GetLocks().nBloqueTemporaire(m_nCtxAppelant, o, t, kNiveauLecture, 0);
  });
}

void CFileFic::BloqueLectureAvecEssais(int64_t n) {
  CLocks& clLocks = GetLocks();
  // A record held by a writer elsewhere is asked again after a pause, R
  // more times; a stop of the caller ends the wait at once.
  for (int32_t nReste = clLocks.nGetNbEssais();; --nReste) {
    try {
      BloqueLecture(n);
      return;
    } catch (const CXError& e) {
      if (e.dwGetNumero() != 71311 || e.nGetErreurSysteme() == EINTR || nReste <= 0) throw;
    }
    clLocks.Attends();
  }
}

void CFileFic::DebloqueLecture(int64_t n) {
  GetLocks().nDebloqueTemporaire(m_nCtxAppelant, nPositionEnregistrement(n), m_nTailleEnregistrement,
                                 kNiveauLecture);
}

bool CFileFic::bEnregistrementLibre(int64_t n) {
  return !GetLocks().bEstBloque(m_nCtxAppelant, nPositionEnregistrement(n), m_nTailleEnregistrement, false);
}

int32_t CFileFic::BloqueEnregistrementMode(int64_t n, int32_t nGenre, int32_t nSecondaire) {
  return AvecNumero(n, [&](int64_t o, int64_t t) {
    return GetLocks().nBloqueEnregistrement(m_pclAppelant, m_nCtxAppelant, o, t, nGenre, nSecondaire);
  });
}

void CFileFic::DebloqueEnregistrement(int64_t n) {
  AvecNumero(n, [&](int64_t o, int64_t t) {
    if (CLockDesc* p = GetLocks().pDebloqueEnregistrement(m_nCtxAppelant, o, t, kLibereTout)) p->vnRelease();
    return 0;
  });
}

int32_t CFileFic::nEtatVerrou(int64_t n, int32_t nQuel) {
  return GetLocks().nGetNiveau(m_nCtxAppelant, nullptr, nPositionEnregistrement(n), m_nTailleEnregistrement, nQuel);
}

void CFileFic::BloqueEnregistrementPourEcriture(int64_t n, int32_t nGenre) {
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    // The writes nested inside keep the counters read here.
    RelitCompteursSousVerrou();
    AvecNumero(n, [&](int64_t o, int64_t t) {
      // Kinds 2 and 3 take the record's lock for good; below, the record is
      // held exclusively for the time of the write only.
      if (nGenre >= kNiveauEcriture) {
        return GetLocks().nBloqueEnregistrement(m_pclAppelant, m_nCtxAppelant, o, t, nGenre, 0);
      }
      return GetLocks().nBloqueTemporaire(m_nCtxAppelant, o, t, kNiveauEcritureTemporaire, 0);
    });
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
}

void CFileFic::DebloqueEnregistrementApresEcriture(int64_t n, int32_t nMode, int32_t nGenre, int32_t nGarde) {
  try {
    AvecNumero(n, [&](int64_t o, int64_t t) {
      CLocks& clLocks = GetLocks();
      // The level the record keeps: the mode asked, or the transaction's
      // kind that holds it to the end of the transaction.
      const int32_t nFinal = nGarde >= kNiveauEcriture ? std::max(nGarde, nMode) : nMode;
      if (nGenre < kNiveauEcriture) {
        clLocks.nDebloqueTemporaire(m_nCtxAppelant, o, t, kNiveauEcritureTemporaire);
        if (nFinal >= kNiveauEcriture) clLocks.nBloqueEnregistrement(m_pclAppelant, m_nCtxAppelant, o, t, nFinal, 0);
      } else if (nFinal < kNiveauEcriture) {
        if (CLockDesc* p = clLocks.pDebloqueEnregistrement(m_nCtxAppelant, o, t, kLibereTout)) p->vnRelease();
      } else if (nFinal != nGenre) {
        clLocks.nBloqueEnregistrement(m_pclAppelant, m_nCtxAppelant, o, t, nFinal, 0);
      }
      return 0;
    });
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

// --- positions ----------------------------------------------------------------

int64_t CFileFic::nPositionEnregistrement(int64_t n) const {
  return n == -1 ? -1 : (n - 1) * m_nTailleEnregistrement + m_llPosition1;
}

namespace {
int64_t nNbSlots(int64_t llTaille, int64_t llPosition1, uint32_t nTaille) {
  return llTaille < llPosition1 ? 0 : (llTaille - llPosition1) / nTaille;
}
}  // namespace

void CFileFic::VerifieNumero(int64_t n) {
  if (n < 1 || n > nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement)) throw CXException_EOF(n);
}

int64_t CFileFic::nNumeroProchainAjout() {
  if (m_stCompteurs.llTeteSupprimes != -1) return m_stCompteurs.llTeteSupprimes;
  return nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement) + 1;
}

CRecordKQ& CFileFic::EnregistrementTravail() {
  const uint32_t nDonnees = std::max<uint32_t>(8, m_pclDescription->vnTailleDonnees());
  if (m_pTravail == nullptr || m_pTravail->nGetTailleDonnees() != nDonnees ||
      m_pTravail->nGetNbNullables() != m_pclDescription->vnNbNullables()) {
    m_pTravail = std::make_unique<CRecordKQ>(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
  }
  return *m_pTravail;
}

void CFileFic::LierRecord(CRecordKQ& r) {
  r.m_pclFichier = this;
  r.m_pclBufferIO = &GetBuffer();
  r.m_llPosition = nPositionEnregistrement(r.m_llNumero);
}

CRecordKQ* CFileFic::pclNouvelEnregistrement() {
  CRecordKQ& clDefaut = m_pclDescription->GetEnregistrementDefaut();
  auto* p = clDefaut.vpDuplique(4);
  p->m_llNumero = -1;
  LierRecord(*p);
  return p;
}

// --- reading --------------------------------------------------------------------

[[noreturn]] void CFileFic::LeveListeEndommagee() {
  vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 10, 70413, vpszGetNom());
}

void CFileFic::LitEnregistrementNumero(int64_t n, CRecordKQ& r, uint64_t nDrapeaux, bool bVerrouLecture) {
  VerifieNumero(n);
  r.m_llNumero = n;
  LierRecord(r);
  if (bVerrouLecture) BloqueLectureAvecEssais(n);
  try {
    EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
             [&] { r.LitDepuisFichier(r.m_llPosition, m_pclDescription->vbAutoriseNull()); });
    AttendFinEcriture(n, r, nDrapeaux);
  } catch (CXError& e) {
    if (bVerrouLecture) DebloqueLecture(n);
    e.AjouteInfo(kInfoNumero, &n);
    throw;
  } catch (...) {
    if (bVerrouLecture) DebloqueLecture(n);
    throw;
  }
  if (bVerrouLecture) DebloqueLecture(n);
}

void CFileFic::AttendFinEcriture(int64_t n, CRecordKQ& r, uint64_t nDrapeaux) {
  if ((nDrapeaux & kLectureSansAttente) != 0 || !r.vbMarque20()) return;
  for (int32_t i = 1; i <= kTentativesEcriture; ++i) {
    // A writer that has gone leaves its record lockable.
    if (bEnregistrementLibre(n)) return;
    r.LitDepuisFichier(r.m_llPosition, m_pclDescription->vbAutoriseNull());
    if (!r.vbMarque20()) return;
    if (bEnregistrementLibre(n)) return;
    if (i < kTentativesEcriture) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  _CXErrorModule7 e(72502, static_cast<long long>(n), m_pclDescription->vpszNom1(), vpszGetNom());
  AjouteLigneErreurInterne(e, kSource, 7);
  e.AjouteInfo(kInfoNom, vpszGetNom());
  e.AjouteInfo(kInfoNumero, &n);
  throw e;
}

int32_t CFileFic::nEtatEnregistrement(int64_t n) {
  CRecordKQ r(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
  VerifieNumero(n);
  r.m_llNumero = n;
  LierRecord(r);
  EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
           [&] { r.LitEnteteDepuisFichier(r.m_llPosition, true); });
  return ::nEtatEnregistrement(r);
}

void CFileFic::EchangeEnteteEnregistrement(int64_t n, uint16_t* pnCompteur, uint32_t* pnDate, uint8_t* pnEtat,
                                           int32_t nMode) {
  if (pnCompteur == nullptr && pnDate == nullptr) return;
  VerifieNumero(n);
  CRecordKQ& r = EnregistrementTravail();
  r.m_llNumero = n;
  LierRecord(r);
  EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
           [&] { r.LitDepuisFichier(r.m_llPosition, true); });
  const uint16_t nAncienCompteur = r.vnGetNbModif();
  const uint32_t nAncienneDate = r.vnGetDateModif();
  if (nMode > 0) {
    if (pnCompteur != nullptr) r.vSetNbModif(*pnCompteur);
    if (pnDate != nullptr) r.vSetDateModif(*pnDate);
    // Header only when the cipher leaves it in clear; whole otherwise.
    EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement, [&] { r.EcritEntete(); });
  }
  if (nMode == 0 || nMode == 2) {
    if (pnCompteur != nullptr) *pnCompteur = nAncienCompteur;
    if (pnDate != nullptr) *pnDate = nAncienneDate;
    if (pnEtat != nullptr) *pnEtat = r.pGetBuffer()[0];
  }
}

// --- the deleted list ------------------------------------------------------------

int64_t CFileFic::nAlloueNumero(CRecordKQ& clTemp, uint16_t* pnCompteur, uint32_t* pnDate) {
  const int64_t nSlots = nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement);
  const int64_t llTete = m_stCompteurs.llTeteSupprimes;
  if (llTete == -1) {
    const int64_t llPosition = m_llPosition1 + nSlots * m_nTailleEnregistrement;
    if (llPosition + m_nTailleEnregistrement > m_llLimite)
      vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 8, 70601);
    *pnCompteur = 0;
    *pnDate = 0;
    return nSlots + 1;
  }
  // The head must be a slot of the file holding a deleted record that is
  // in the list: anything else is damage, and a live record is never
  // taken for a free one.
  if (llTete < 1 || llTete > nSlots) LeveListeEndommagee();
  clTemp.m_llNumero = llTete;
  LierRecord(clTemp);
  EssaieKQ(this, clTemp.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement,
           [&] { clTemp.LitDepuisFichier(clTemp.m_llPosition, true); });
  const int64_t llSuivant = clTemp.llGetLien();
  if (!clTemp.vbSupprime() || clTemp.vbMarque20() || llSuivant == llTete ||
      (llSuivant != -1 && (llSuivant < 1 || llSuivant > nSlots)))
    LeveListeEndommagee();
  m_stCompteurs.llTeteSupprimes = llSuivant;
  m_stCompteurs.llSupprimes = std::max<int64_t>(m_stCompteurs.llSupprimes - 1, 0);
  m_bCompteursModifies = true;
  *pnCompteur = clTemp.vnGetNbModif();
  *pnDate = clTemp.vnGetDateModif();
  return llTete;
}

void CFileFic::RetireDeListeSupprimes(int64_t n) {
  const int64_t nSlots = nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement);
  CRecordKQ r(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
  auto Lit = [&](int64_t m) {
    if (m < 1 || m > nSlots) LeveListeEndommagee();
    r.m_llNumero = m;
    LierRecord(r);
    r.LitDepuisFichier(r.m_llPosition, true);
    if (!r.vbSupprime()) LeveListeEndommagee();
  };
  int64_t llCourant = m_stCompteurs.llTeteSupprimes;
  if (llCourant == -1) return;
  if (llCourant == n) {
    Lit(n);
    m_stCompteurs.llTeteSupprimes = r.llGetLien();
  } else {
    // At most as many steps as the list counts: a cycle is damage.
    for (int64_t nPas = 0;; ++nPas) {
      if (nPas > m_stCompteurs.llSupprimes) LeveListeEndommagee();
      Lit(llCourant);
      const int64_t llSuivant = r.llGetLien();
      if (llSuivant == -1) return;
      if (llSuivant == n) {
        CRecordKQ clCible(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
        clCible.m_llNumero = n;
        LierRecord(clCible);
        clCible.LitDepuisFichier(clCible.m_llPosition, true);
        r.SetLien(clCible.llGetLien());
        r.Ecrit();
        break;
      }
      llCourant = llSuivant;
    }
  }
  m_stCompteurs.llSupprimes = std::max<int64_t>(m_stCompteurs.llSupprimes - 1, 0);
  m_bCompteursModifies = true;
}

void CFileFic::ComblePlage(int64_t nNombre) {
  if (nNombre <= 0) return;
  const int64_t nSlots = nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement);
  CRecordKQ r(m_pclDescription->vnTailleDonnees(), m_pclDescription->vnNbNullables());
  r.vSetSupprime();
  r.HorodateModif();
  for (int64_t i = 1; i <= nNombre; ++i) {
    r.m_llNumero = nSlots + i;
    LierRecord(r);
    r.SetLien(i < nNombre ? nSlots + i + 1 : m_stCompteurs.llTeteSupprimes);
    r.Ecrit();
  }
  m_stCompteurs.llTeteSupprimes = nSlots + 1;
  m_stCompteurs.llSupprimes += nNombre;
  m_bCompteursModifies = true;
}

// --- changes ------------------------------------------------------------------------

void CFileFic::AjouteEnregistrement(CRecordKQ& r, uint64_t nDrapeaux) {
  BloqueEntete(kVerrouEnteteEcriture);
  const stCompteurs stAvant = m_stCompteurs;
  try {
    RelitCompteursSousVerrou();
    const stCompteurs stLus = m_stCompteurs;
    CRecordKQ& clTemp = EnregistrementTravail();
    uint16_t nCompteur = 0;
    uint32_t nDate = 0;
    try {
      r.m_llNumero = nAlloueNumero(clTemp, &nCompteur, &nDate);
      LierRecord(r);
      if ((nDrapeaux & kGardeCompteurEtDate) != 0) {
        r.vSetNbModif(nCompteur);
        r.vSetDateModif(nDate);
      } else if ((nDrapeaux & kGardeValeursRecord) == 0) {
        r.vSetNbModif(static_cast<uint16_t>(nCompteur + 1));
        if ((nDrapeaux & kGardeDate) == 0) r.HorodateModif();
      }
      // The record first: counters that count a record never written
      // would point the list at a slot that is not free.
      EssaieKQ(this, r.m_llPosition, m_nTailleEnregistrement, kTypeEssaisEnregistrement, [&] { r.Ecrit(); });
      ++m_stCompteurs.llActifs;
      m_bCompteursModifies = true;
      EcritCompteurs();
    } catch (...) {
      m_stCompteurs = stLus;
      throw;
    }
  } catch (...) {
    if (m_stCompteurs.nModification == stAvant.nModification) m_stCompteurs = stAvant;
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::SupprimeEnregistrement(CRecordKQ& r, bool) {
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    RelitCompteursSousVerrou();
    const stCompteurs stLus = m_stCompteurs;
    try {
      if (r.vbRaye()) {
        m_stCompteurs.llRayes = std::max<int64_t>(m_stCompteurs.llRayes - 1, 0);
      } else if (r.vbActif()) {
        m_stCompteurs.llActifs = std::max<int64_t>(m_stCompteurs.llActifs - 1, 0);
      }
      LierRecord(r);
      r.SetLien(m_stCompteurs.llTeteSupprimes);
      r.EcritSupprime();
      if (!r.vbMarque20()) {
        ++m_stCompteurs.llSupprimes;
        m_stCompteurs.llTeteSupprimes = r.m_llNumero;
      }
      m_bCompteursModifies = true;
      EcritCompteurs();
    } catch (...) {
      m_stCompteurs = stLus;
      throw;
    }
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::RayeEnregistrement(CRecordKQ& r) {
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    RelitCompteursSousVerrou();
    LierRecord(r);
    r.EcritRaye(true, false);
    ++m_stCompteurs.llRayes;
    m_stCompteurs.llActifs = std::max<int64_t>(m_stCompteurs.llActifs - 1, 0);
    m_bCompteursModifies = true;
    EcritCompteurs();
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::ModifieEnregistrement(CRecordKQ& r) {
  const int64_t nSlots = nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement);
  if (r.m_llNumero > nSlots) {
    bool bCree = false;
    EcritAuNumero(r.m_llNumero, r, &bCree);
    return;
  }
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    RelitCompteursSousVerrou();
    CRecordKQ& clAncien = EnregistrementTravail();
    clAncien.m_llNumero = r.m_llNumero;
    LierRecord(clAncien);
    clAncien.LitDepuisFichier(clAncien.m_llPosition, true);
    LierRecord(r);
    auto Baisse = [](int64_t& n) { n = std::max<int64_t>(n - 1, 0); };
    const bool bAncienListe = clAncien.vbSupprime() && !clAncien.vbMarque20();
    if (r.vbActif() && !clAncien.vbActif()) {
      if (bAncienListe) RetireDeListeSupprimes(r.m_llNumero);
      if (clAncien.vbRaye()) Baisse(m_stCompteurs.llRayes);
      ++m_stCompteurs.llActifs;
    } else if (r.vbSupprime() && !clAncien.vbSupprime()) {
      Baisse(clAncien.vbActif() ? m_stCompteurs.llActifs : m_stCompteurs.llRayes);
      r.SetLien(m_stCompteurs.llTeteSupprimes);
      m_stCompteurs.llTeteSupprimes = r.m_llNumero;
      ++m_stCompteurs.llSupprimes;
    } else if (r.vbRaye() && !clAncien.vbRaye()) {
      if (clAncien.vbActif()) Baisse(m_stCompteurs.llActifs);
      if (bAncienListe) RetireDeListeSupprimes(r.m_llNumero);
      ++m_stCompteurs.llRayes;
    }
    m_bCompteursModifies = true;
    r.Ecrit();
    EcritCompteurs();
  } catch (CXError& e) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    e.AjouteInfo(kInfoNumero, &r.m_llNumero);
    throw;
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::EcritAuNumero(int64_t n, CRecordKQ& r, bool* pbCree) {
  const int64_t nSlots = nNbSlots(vllGetTaille(), m_llPosition1, m_nTailleEnregistrement);
  if (n >= 1 && n <= nSlots) {
    LitEnregistrementNumero(n, r, 0, false);
    *pbCree = false;
    return;
  }
  if (n < 1) throw CXException_EOF(n);
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    RelitCompteursSousVerrou();
    ComblePlage(n - nSlots - 1);
    r.m_llNumero = n;
    LierRecord(r);
    r.vSetNbModif(1);
    if (r.vnGetDateModif() == 0) r.HorodateModif();
    if (r.vbSupprime()) {
      r.SetLien(m_stCompteurs.llTeteSupprimes);
      m_stCompteurs.llTeteSupprimes = n;
      ++m_stCompteurs.llSupprimes;
    } else if (r.vbRaye()) {
      ++m_stCompteurs.llRayes;
    } else {
      ++m_stCompteurs.llActifs;
    }
    r.Ecrit();
    m_bCompteursModifies = true;
    EcritCompteurs();
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
  *pbCree = true;
}
