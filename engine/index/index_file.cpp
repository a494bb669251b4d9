#include "engine/index/index_file.h"

#include <algorithm>
#include <cstring>

#include "base/digest/octets.h"
#include "base/error/xerror.h"
#include "base/stream/stream_modes.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/header_block.h"
#include "engine/files/retries.h"
#include "engine/files/table_description_fic.h"
#include "engine/tables/locks.h"

namespace {

constexpr uint32_t kSource = 7;
constexpr uint32_t kInfoNom = 1;

// Offsets inside the 41-byte index header.
constexpr size_t kOctetCreation = 2;
constexpr size_t kOctetModification = 4;
constexpr size_t kCompteur = 5;
constexpr size_t kVersionStructure = 9;
constexpr size_t kNbRacines = 13;
constexpr size_t kSommeRacines = 15;
constexpr size_t kPositionRacines = 17;

uint16_t nSommeEntete(const uint8_t* p) { return nSommeBlocDescription(p + 2, kTailleEnteteIndex - 2); }

}  // namespace

CFileNdx::CFileNdx(uint16_t nNbRacines, int32_t nFormat) : m_tabRacines(nNbRacines, -1), m_nFormat(nFormat) {
  SetType(kTypeFichierNdx);
  EcritOctets<int64_t>(m_abEntete41 + kPositionRacines, -1);
  EcritOctets<uint16_t>(m_abEntete41 + kNbRacines, nNbRacines);
}

CFileNdx::~CFileNdx() { LibereBlocsCache(); }

void CFileNdx::LeveErreur(uint32_t nPoint, uint32_t nErreur) {
  vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, nPoint, nErreur);
}

uint32_t CFileNdx::nGetCompteurModification() const { return tLitOctets<uint32_t>(m_abEntete41 + kCompteur); }

int64_t CFileNdx::llGetTailleMax() const { return bGrandFichier() ? 0x3FFFFFFFFFFFFFFF : 0x7FFFFFFF; }

bool CFileNdx::vbLitEntete(int64_t& llOffset) {
  const bool b = CKQFile::vbLitEntete(llOffset);
  m_llPositionVersion = llOffset;
  uint8_t abVersion[4] = {};
  uint32_t nLus = 0;
  vbLitA(llOffset, abVersion, 4, &nLus);
  const uint32_t nFormat = tLitOctets<uint32_t>(abVersion) >> 16;
  if (nLus != 4 || nFormat < 4 || nFormat > 6) LeveErreur(1, 71501);
  vApresOuverture();
  LitEnteteIndex(true);
  LitRacines();
  llOffset += 4 + kTailleEnteteIndex;
  return b;
}

void CFileNdx::vEcritEntete(int64_t& llOffset) {
  CKQFile::vEcritEntete(llOffset);
  m_llPositionVersion = llOffset;
  const uint32_t nFormat = m_nFormat == 1 ? 5 : m_nFormat == 2 ? 6 : 4;
  uint8_t abVersion[4];
  EcritOctets<uint32_t>(abVersion, (nFormat << 16) + 1);
  uint32_t nEcrits = 0;
  vbEcritA(llOffset, abVersion, 4, &nEcrits);
  EcritEnteteIndex();
  llOffset += 4 + kTailleEnteteIndex;
}

void CFileNdx::vRemplitErreurSignature(uint32_t nLus, CXError& clErreur) {
  clErreur.Efface();
  nSetErreurInterne(clErreur, kSource, nLus == 0 ? 9 : 10, &gstInfoModule, nLus == 0 ? 71502 : 70606);
}

void CFileNdx::vSetVersionStructure(uint32_t nVersion) {
  EcritOctets<uint32_t>(m_abEntete41 + kVersionStructure, nVersion);
}

uint32_t CFileNdx::vnGetVersionStructure() { return tLitOctets<uint32_t>(m_abEntete41 + kVersionStructure); }

void CFileNdx::vPrepareNouvelEntete() {
  m_abEntete41[kOctetModification] = 0;
  EcritOctets<int64_t>(m_abEntete41 + kPositionRacines, -1);
  const uint32_t n = nGetCompteurModification() + 1;
  EcritOctets<uint32_t>(m_abEntete41 + kCompteur, n);
  m_nCompteurTravail = n + 1;
}

void CFileNdx::SetRacine(uint32_t nCle, int64_t llPosition) { m_tabRacines.at(nCle) = llPosition; }

int64_t CFileNdx::nGetRacine(uint32_t nCle) const { return m_tabRacines.at(nCle); }

void CFileNdx::LitEnteteIndex(bool bSansControle) {
  // Another writer holding the header makes the read wait, within the
  // engine's retry count.
  EssaieKQ(this, m_llPositionVersion + 4, kTailleEnteteIndex, kTypeEssaisEntete, [&] {
    uint32_t nLus = 0;
    if (!vbLitA(m_llPositionVersion + 4, m_abEntete41, kTailleEnteteIndex, &nLus) || nLus != kTailleEnteteIndex)
      LeveErreur(3, 71502);
  });
  // Nobody in this process is creating the index: the creation that set the
  // byte was interrupted.
  if (m_abEntete41[kOctetCreation] != 0 && !m_bCreateur) LeveErreur(6, 71502);
  if (bSansControle) return;
  if (nSommeEntete(m_abEntete41) != tLitOctets<uint16_t>(m_abEntete41)) LeveErreur(3, 71502);
  // A writer stopped in the middle of a change; holding both file locks,
  // this object is that writer.
  if (m_abEntete41[kOctetModification] == 1 && nGetNbVerrous() < 2) LeveErreur(2, 71502);
}

void CFileNdx::LitRacines() {
  const int64_t llPosition = tLitOctets<int64_t>(m_abEntete41 + kPositionRacines);
  const uint16_t nNb = tLitOctets<uint16_t>(m_abEntete41 + kNbRacines);
  if (llPosition < 0 || nNb == 0 || nNb != m_tabRacines.size()) LeveErreur(7, 71502);
  const uint32_t nTaille = nNb * 8u;
  uint32_t nLus = 0;
  if (!vbLitA(llPosition, m_tabRacines.data(), nTaille, &nLus) || nLus != nTaille) {
    if (vllGetTaille() < llPosition + nTaille) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), 20, 8, 71502);
    LeveErreur(4, 71502);
  }
  const uint16_t nSomme = nSommeBlocDescription(reinterpret_cast<const uint8_t*>(m_tabRacines.data()), nTaille);
  if (nSomme != tLitOctets<uint16_t>(m_abEntete41 + kSommeRacines)) LeveErreur(4, 71502);
}

void CFileNdx::EcritEnteteIndex() {
  if (m_nProfondeurEcriture > 0) m_abEntete41[kOctetModification] = 1;
  EcritOctets<uint16_t>(m_abEntete41, nSommeEntete(m_abEntete41));
  uint32_t nEcrits = 0;
  if (!vbEcritA(m_llPositionVersion + 4, m_abEntete41, kTailleEnteteIndex, &nEcrits)) LeveErreur(11, 71502);
}

void CFileNdx::EcritRacinesEtEntete() {
  const auto nTaille = static_cast<uint32_t>(m_tabRacines.size() * 8);
  const auto* p = reinterpret_cast<const uint8_t*>(m_tabRacines.data());
  EcritOctets<uint16_t>(m_abEntete41 + kSommeRacines, nSommeBlocDescription(p, nTaille));
  // Each commit appends a new copy: the header write below is the switch,
  // so a crash before it leaves the previous table in force.
  const int64_t llFin = vllGetTaille();
  uint32_t nEcrits = 0;
  if (!vbEcritA(llFin, p, nTaille, &nEcrits)) LeveErreur(12, 71502);
  EcritOctets<int64_t>(m_abEntete41 + kPositionRacines, llFin);
  EcritEnteteIndex();
}

void CFileNdx::EcritRacines() {
  m_bModifie = true;
  EcritOctets<uint32_t>(m_abEntete41 + kCompteur, m_nCompteurTravail);
  EcritRacinesEtEntete();
}

void CFileNdx::DebutAcces(int32_t nMode) {
  if (m_nProfondeurEcriture == 0) LitEnteteIndex(false);
  if (nMode == kAccesIndexLecture) {
    if (m_nProfondeurEcriture == 0) m_nCompteurTravail = nGetCompteurModification();
    ++m_nProfondeurLecture;
    return;
  }
  if (m_nProfondeurEcriture == 0) {
    m_bModifie = false;
    m_abEntete41[kOctetModification] = 1;
    m_nCompteurTravail = nGetCompteurModification() + 1;
  }
  ++m_nProfondeurEcriture;
}

void CFileNdx::FinAcces(int32_t nMode) {
  if (nMode == kAccesIndexLecture) {
    if (m_nProfondeurLecture > 0) --m_nProfondeurLecture;
    return;
  }
  if (m_nProfondeurEcriture == 0 || --m_nProfondeurEcriture > 0) return;
  if (m_bModifie) {
    m_abEntete41[kOctetModification] = 0;
    EcritOctets<uint32_t>(m_abEntete41 + kCompteur, m_nCompteurTravail);
    EcritEnteteIndex();
    m_bModifie = false;
  } else {
    m_abEntete41[kOctetModification] = 0;
    --m_nCompteurTravail;
  }
}

void CFileNdx::SetProgressionCreation(uint32_t nPourcentage, bool bEcrit) {
  const uint32_t n = std::min<uint32_t>(nPourcentage, 100);
  m_bCreateur = n != 0;
  m_abEntete41[kOctetCreation] = static_cast<uint8_t>(n);
  if (bEcrit) EcritEnteteIndex();
}

void CFileNdx::FinCreation() {
  ++m_nCompteurTravail;
  m_abEntete41[kOctetModification] = 0;
  m_abEntete41[kOctetCreation] = 0;
  m_bCreateur = false;
  EcritOctets<uint32_t>(m_abEntete41 + kCompteur, m_nCompteurTravail);
  EcritRacinesEtEntete();
}

void CFileNdx::vApresOuverture() {
  if (m_pclVerrous == nullptr) return;
  m_pclVerrous->SetZone(m_llPositionVersion + 4, kTailleEnteteIndex);
  m_pclVerrous->SetBase(bGrandFichier());
}

void CFileNdx::vSetNbRacines(const CTableDesc& clDescription) {
  const uint32_t n = clDescription.nGetNbCles();
  if (n > 0xFFFF) LeveErreur(7, 71502);
  SetNbRacines(static_cast<uint16_t>(n));
}

void CFileNdx::SetNbRacines(uint16_t nNbRacines) {
  m_tabRacines.assign(nNbRacines, -1);
  EcritOctets<uint16_t>(m_abEntete41 + kNbRacines, nNbRacines);
}

void CFileNdx::VerrouilleFichier(CDataAccess* pclAcces, uint32_t nContexte, int32_t nType) {
  if (nType == kVerrouIndexPartage) {
    if (nGetNbVerrous() == 0 && m_pclVerrous != nullptr) {
      m_pclVerrous->nBloqueFichierPartage(pclAcces, nContexte, kNiveauLecture);
      m_bPartageTenu = true;
    }
    ++m_nVerrous4;
  } else if (nType == kVerrouIndexExclusif) {
    if (m_nVerrous6 == 0 && m_pclVerrous != nullptr) m_pclVerrous->nBloqueFichier(pclAcces, nContexte, 3);
    ++m_nVerrous6;
  }
}

void CFileNdx::DeverrouilleFichier(CDataAccess* pclAcces, uint32_t nContexte, int32_t nType) {
  if (nType == kVerrouIndexPartage && m_nVerrous4 > 0) {
    --m_nVerrous4;
  } else if (nType == kVerrouIndexExclusif && m_nVerrous6 > 0) {
    if (--m_nVerrous6 == 0 && m_pclVerrous != nullptr) m_pclVerrous->DebloqueFichier(nContexte, 1, 0);
  } else {
    return;
  }
  // The shared lock goes once nothing is held any more, whichever kind
  // was released last: it is never left behind with both counts at 0.
  if (nGetNbVerrous() == 0 && m_bPartageTenu) {
    m_bPartageTenu = false;
    if (m_pclVerrous != nullptr) m_pclVerrous->DebloqueFichierPartage(pclAcces, nContexte, kNiveauLecture);
  }
}

bool CFileNdx::Cree(const wchar_t* pszChemin, const CTableDesc& clDescription, CFileFic& clFic,
                    CDataAccess* pclAcces, uint32_t nContexte) {
  int32_t nCryptage = clDescription.m_nCryptageNdx;
  SetCle(clFic.pGetCle(), nTailleCle(nCryptage));
  vSetNbRacines(clDescription);
  vSetVersionStructure(clFic.vnGetVersionStructure());
  const CDescriptionFic* pclDescFic = clFic.pclGetDescription();
  const auto* pclTable = dynamic_cast<const CDescriptionTable*>(pclDescFic);
  // The kind-3 variant of the index files stays clear without a password.
  const bool bVariante = pclTable != nullptr && (pclTable->m_byVariantes3 & 2) != 0;
  if (nCryptage == 3 && bVariante && !clFic.bMotDePasseDefini()) nCryptage = 0;
  const bool bGrand = pclDescFic != nullptr ? pclDescFic->vbGrandFichier() : clFic.bGrandFichier();
  Reinitialise(pszChemin, clFic.pszGetTexte1(), clFic.pszGetTexte2(), bGrand, nCryptage, 0, 0, kAccesLectureEcriture,
               kVerrouAucun, kCreationSiAbsent, 0);
  if (nGetNbVerrous() == 0) VerrouilleFichier(pclAcces, nContexte, kVerrouIndexPartage);
  try {
    m_abEntete41[kOctetModification] = 1;
    vbSetTaille(m_llPositionVersion + 4, 0);
    SetProgressionCreation(1, true);
  } catch (const CXError&) {
    m_bCreateur = false;
    DeverrouilleFichier(pclAcces, nContexte, kVerrouIndexPartage);
    return false;
  }
  return true;
}

CFileFTX::CFileFTX(uint16_t nNbRacines) : CFileNdx(nNbRacines, 0) {}

void CFileFTX::vSetNbRacines(const CTableDesc& clDescription) {
  const uint32_t n = clDescription.nGetNbIndexTexte();
  if (n > 0xFFFF) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 7, 71502);
  SetNbRacines(static_cast<uint16_t>(n));
}
