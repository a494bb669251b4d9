#include "engine/files/kq_file.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "base/file/disk_file.h"
#include "base/file/path.h"
#include "base/text/code_page.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/engine_disk_file.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/files/page_cache.h"
#include "engine/files/retries.h"
#include "engine/tables/locks.h"

namespace {

constexpr uint32_t kSourceFichier = 9;
constexpr uint32_t kInfoNomFichier = 1;
constexpr uint8_t kBitGrandFichier = 0x80;
constexpr uint8_t kBitDrapeauMode = 0x40;
constexpr uint8_t kBitMode2051 = 0x20;
constexpr uint8_t kBitMode2052 = 0x10;
constexpr int32_t kCodeConflitMax = static_cast<int32_t>(0x80000002u);

void VersCP1252(uint8_t* pDestination, const wchar_t* pszSource) {
  std::memset(pDestination, 0, kTailleTexteEnteteKQ);
  const int32_t n = static_cast<int32_t>(std::wcslen(pszSource));
  if (n > 0) {
    nWideCharToMultiByte(1252, 0, pszSource, n, reinterpret_cast<char*>(pDestination), kTailleTexteEnteteKQ - 1,
                         nullptr, nullptr);
  }
  pDestination[kTailleTexteEnteteKQ - 1] = 0;
}

void DepuisCP1252(wchar_t* pszDestination, const uint8_t* pSource) {
  std::wmemset(pszDestination, 0, kTailleTexteEnteteKQ);
  const auto n = static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(pSource), kTailleTexteEnteteKQ - 1));
  if (n > 0) {
    nMultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(pSource), n, pszDestination,
                         kTailleTexteEnteteKQ - 1);
  }
}

int32_t nModeDepuisDrapeaux(uint8_t n) {
  if ((n & kBitDrapeauMode) == 0) return kModeEntete2050;
  if ((n & kBitMode2051) != 0) return kModeEntete2051;
  if ((n & kBitMode2052) != 0) return kModeEntete2052;
  return kModeEntete2050;
}

}  // namespace

void CopieTexteEntete(wchar_t* pszDestination, const wchar_t* pszSource) {
  std::wmemset(pszDestination, 0, kTailleTexteEnteteKQ);
  if (pszSource != nullptr) std::wcsncpy(pszDestination, pszSource, kTailleTexteEnteteKQ - 1);
}

// The engine's disk file, so that every stream failure throws.
IXStream* CKQFile::vpclCreeFlux(const wchar_t*, int32_t, int32_t, int32_t, uint32_t) {
  return new moteur::CDiskFile;
}

CKQFile::CKQFile() : m_pclBuffer(new CZVBufferKQ(0, 0, 100)), m_pclLocks(new CLocks(this)) {
  m_pclBuffer->nAddRef();
}

CKQFile::~CKQFile() {
  LibereBlocsCache();
  delete m_pclLocks;
  m_pclBuffer->vnRelease();
}

uint32_t CKQFile::nTailleCle(int32_t nCryptage) {
  if (nCryptage == 6) return 32;
  if (nCryptage == 5) return 24;
  return 16;
}

void CKQFile::LibereBlocsCache() {
  if (CZVCache* pclCache = pclGetCacheKQ()) pclCache->LibereBlocsFichier(this);
}

void CKQFile::vFerme() {
  LibereBlocsCache();
  // Closing frees the byte locks: only the descriptors are left to drop.
  m_pclLocks->Reinitialise();
  CZVFileBinary::vFerme();
  m_nAcces = -1;
}

CDiskFile* CKQFile::pclDisqueOuvert() const {
  IXStream* pclFlux = pclGetFlux();
  CDiskFile* pclDisque = pclFlux != nullptr ? pclFlux->vpclGetDiskFile() : nullptr;
  return pclDisque != nullptr && pclDisque->vbEstOuvert() ? pclDisque : nullptr;
}

bool CKQFile::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  CDiskFile* pclDisque = llOffset >= 0 ? pclDisqueOuvert() : nullptr;
  if (pclDisque == nullptr) return CZVFileBinary::vbLitA(llOffset, pTampon, nOctets, pnLus);
  return pclDisque->vbLitEnPosition(llOffset, pTampon, nOctets, pnLus);
}

bool CKQFile::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  CDiskFile* pclDisque = llOffset >= 0 ? pclDisqueOuvert() : nullptr;
  if (pclDisque == nullptr) return CZVFileBinary::vbEcritA(llOffset, pDonnees, nOctets, pnEcrits);
  return pclDisque->vbEcritEnPosition(llOffset, pDonnees, nOctets, pnEcrits);
}

int64_t CKQFile::vllGetTaille() {
  CDiskFile* pclDisque = pclDisqueOuvert();
  return pclDisque != nullptr ? pclDisque->vllGetTailleSansPositionner() : CZVFileBinary::vllGetTaille();
}

void CKQFile::vRemplitErreurSignature(uint32_t, CXError& e) {
  e.Efface();
  nSetErreurInterne(e, kSourceFichier, 9, &gstInfoModule, 70606);
}

void CKQFile::vRemplitErreurType(CXError& e) {
  e.Efface();
  nSetErreurInterne(e, kSourceFichier, 10, &gstInfoModule, 70606);
}

void CKQFile::StockeTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2) {
  CopieTexteEntete(m_szTexte1, pszTexte1);
  CopieTexteEntete(m_szTexte2, pszTexte2);
}

void CKQFile::ImageEnteteDepuisChamps() {
  uint8_t& nDrapeaux = m_abEntete[67];
  nDrapeaux = static_cast<uint8_t>(nDrapeaux & 0x0F);
  if (m_bGrandFichier != 0) nDrapeaux |= kBitGrandFichier;
  if (m_bDrapeauMode != 0) {
    nDrapeaux |= kBitDrapeauMode;
    if (m_nMode == kModeEntete2051) nDrapeaux |= kBitMode2051;
    if (m_nMode == kModeEntete2052) nDrapeaux |= kBitMode2052;
  } else {
    m_nMode = kModeEntete2050;
  }
  m_abEntete[68] = static_cast<uint8_t>(m_nCryptage);
  m_abEntete[69] = static_cast<uint8_t>(m_nCompression);
  VersCP1252(m_abEntete, m_szTexte1);
  VersCP1252(m_abEntete + kTailleTexteEnteteKQ, m_szTexte2);
}

void CKQFile::OuvreInterne(const wchar_t* pszChemin, int32_t nOptionOuverture, int32_t nAcces, int32_t nPartage,
                           int32_t nCreation, uint32_t dwOptions, bool bForceEcriture, uint64_t nDrapeaux) {
  auto Essaie = [&] {
    if (!bOuvreAvecEntete(pszChemin, nOptionOuverture == 1, nAcces, nPartage, nCreation, dwOptions, bForceEcriture))
      vLeveErreurDepuisErreur(*vpclGetErreur(), false);
  };
  try {
    try {
      Essaie();
    } catch (const CXError& e) {
      const bool bCreation = nCreation == kCreationSiAbsent || nCreation == kCreationVide;
      if ((nDrapeaux & kOuvreCreeRepertoires) == 0 || !bCreation || e.dwGetNumero() == 0) throw;
      const wchar_t* pszFin = std::wcsrchr(pszChemin, L'/');
      if (pszFin == nullptr) throw;
      std::wstring sDossier(pszChemin, static_cast<size_t>(pszFin - pszChemin));
      bCreeRepertoireComplet(sDossier.c_str(), nullptr);
      Essaie();
    }
  } catch (const CXError& e) {
    if (e.dwGetNumero() == 0 && e.nGetErreurSysteme() == kCodeConflitMax) {
      _CXErrorModule7 clErreur(71303, pszChemin);
      clErreur.AjouteInfo(kInfoNomFichier, pszChemin);
      throw clErreur;
    }
    throw;
  }
  m_nAcces = nAcces;
  m_nPartage = nPartage;
}

void CKQFile::Ouvre(const wchar_t* pszChemin, const wchar_t* pszTexte1, const wchar_t* pszTexte2, bool bGrandFichier,
                    int32_t nCryptage, int32_t nCompression, int32_t nOptionOuverture, int32_t nAcces,
                    int32_t nPartage, int32_t nCreation, uint32_t dwOptions, uint64_t nDrapeaux) {
  StockeTextes(pszTexte1, pszTexte2);
  m_bGrandFichier = bGrandFichier ? 1 : 0;
  m_nCryptage = nCryptage;
  m_nCompression = nCompression;
  if (nCreation == kCreationVide) vPrepareNouvelEntete();
  OuvreInterne(pszChemin, nOptionOuverture, nAcces, nPartage, nCreation, dwOptions, false, nDrapeaux);
  if (nCreation == kCreationVide) EcritImageEntete();
  vApresOuverture();
}

void CKQFile::Reinitialise(const wchar_t* pszChemin, const wchar_t* pszTexte1, const wchar_t* pszTexte2,
                           bool bGrandFichier, int32_t nCryptage, int32_t nCompression, int32_t nOptionOuverture,
                           int32_t nAcces, int32_t nPartage, int32_t nCreation, uint32_t dwOptions) {
  StockeTextes(pszTexte1, pszTexte2);
  m_bGrandFichier = bGrandFichier ? 1 : 0;
  m_nCryptage = nCryptage;
  m_nCompression = nCompression;
  vPrepareNouvelEntete();
  OuvreInterne(pszChemin, nOptionOuverture, nAcces, nPartage, nCreation, dwOptions, true, 0);
  EcritImageEntete();
  vApresOuverture();
}

bool CKQFile::vbLitEntete(int64_t& llOffset) {
  CZVFileBinary::vbLitEntete(llOffset);
  uint32_t nLus = 0;
  vbLitA(llOffset, m_abEntete, kTailleEnteteKQ, &nLus);
  // A file cut inside its engine header is not one of ours.
  if (nLus < kTailleEnteteKQ) vLeveErreurAvecObjet(kInfoNomFichier, vpszGetNom(), kSourceFichier, 9, 70606);
  m_llPositionEntete = llOffset;
  const uint8_t nDrapeaux = m_abEntete[67];
  m_bGrandFichier = (nDrapeaux & kBitGrandFichier) != 0 ? 1 : 0;
  m_bDrapeauMode = (nDrapeaux & kBitDrapeauMode) != 0 ? 1 : 0;
  m_nMode = nModeDepuisDrapeaux(nDrapeaux);
  m_nCryptage = m_abEntete[68];
  m_nCompression = m_abEntete[69];
  m_pclLocks->SetBase(m_bGrandFichier != 0);
  DepuisCP1252(m_szTexte1, m_abEntete);
  DepuisCP1252(m_szTexte2, m_abEntete + kTailleTexteEnteteKQ);
  if (m_nCryptage > 6) vLeveErreurAvecObjet(kInfoNomFichier, vpszGetNom(), kSourceFichier, 11, 70607, vpszGetNom());
  if (m_nCompression >= 2) vLeveErreurAvecObjet(kInfoNomFichier, vpszGetNom(), kSourceFichier, 12, 70608);
  m_pclBuffer->SetCryptageCle(m_nCryptage, m_abCle, nTailleCle(m_nCryptage));
  m_pclBuffer->bSetCompression(m_nCompression);
  m_pclBuffer->SetDonnees(nullptr, 0);
  llOffset += kTailleEnteteKQ;
  return true;
}

void CKQFile::vEcritEntete(int64_t& llOffset) {
  CZVFileBinary::vEcritEntete(llOffset);
  // A fresh header has no rebuild under way.
  m_abEntete[66] = 0;
  ImageEnteteDepuisChamps();
  m_pclLocks->SetBase(m_bGrandFichier != 0);
  uint32_t nEcrits = 0;
  vbEcritA(llOffset, m_abEntete, kTailleEnteteKQ, &nEcrits);
  m_llPositionEntete = llOffset;
  m_pclBuffer->SetCryptageCle(m_nCryptage, m_abCle, nTailleCle(m_nCryptage));
  m_pclBuffer->bSetCompression(m_nCompression);
  m_pclBuffer->SetDonnees(nullptr, 0);
  llOffset += kTailleEnteteKQ;
}

void CKQFile::EcritImageEntete() {
  if (m_llPositionEntete < 0) return;
  uint32_t nEcrits = 0;
  vbEcritA(m_llPositionEntete, m_abEntete, kTailleEnteteKQ, &nEcrits);
}

void CKQFile::vVide() {
  LibereBlocsCache();
  try {
    vbSetTaille(kTailleEnteteBinaire, 0);
    vPrepareNouvelEntete();
    int64_t llOffset = 0;
    vEcritEntete(llOffset);
  } catch (...) {
    CZVFileBinary::vFerme();
    throw;
  }
  vApresOuverture();
}

void CKQFile::ChangeMode(bool bRelit, int32_t nAcces, int32_t nPartage, int32_t nCreation, uint32_t dwOptions) {
  if (nCreation == kCreationVide) {
    LibereBlocsCache();
    vPrepareNouvelEntete();
    if (!bRouvreAvecEntete(bOptionEntete(), nAcces, nPartage, kCreationVide, dwOptions))
      vLeveErreurDepuisErreur(*vpclGetErreur(), false);
  } else if (bRelit) {
    LibereBlocsCache();
    if (!bRouvreAvecEntete(bOptionEntete(), nAcces, nPartage, nCreation, dwOptions))
      vLeveErreurDepuisErreur(*vpclGetErreur(), false);
  } else if (!vbRouvre(nAcces, nPartage, nCreation, dwOptions)) {
    vLeveErreurDepuisErreur(*vpclGetErreur(), false);
  }
  m_nAcces = nAcces;
  m_nPartage = nPartage;
  // The system dropped the byte locks with the old handle.
  m_pclLocks->ReprendVerrous(m_nCtxAppelant);
}

void CKQFile::ChangeModeSiBesoin(int32_t nAcces, int32_t nPartage, int32_t nCreation) {
  if (nCreation == kCreationVide) {
    ChangeMode(false, nAcces, nPartage, nCreation, 0);
    return;
  }
  const bool bSuffit = (nAcces == kAccesLecture && (m_nAcces == kAccesLecture || m_nAcces == kAccesLectureEcriture)) ||
                       (nAcces == kAccesLectureEcriture && m_nAcces == kAccesLectureEcriture);
  if (bSuffit) return;
  const int32_t nAccesAvant = m_nAcces;
  const int32_t nPartageAvant = m_nPartage;
  try {
    ChangeMode(false, nAcces, nPartage, nCreation, 0);
  } catch (...) {
    try {
      ChangeMode(false, nAccesAvant, nPartageAvant, kCreationSiAbsent, 0);
    } catch (...) {
    }
    throw;
  }
}

void CKQFile::SetCle(const uint8_t* pCle, uint32_t nTaille) {
  if (nTaille > sizeof m_abCle) nTaille = sizeof m_abCle;
  std::memset(m_abCle, 0, sizeof m_abCle);
  if (pCle != nullptr) std::memcpy(m_abCle, pCle, nTaille);
  m_pclBuffer->SetCryptageCle(m_nCryptage, m_abCle, nTailleCle(m_nCryptage));
}

void CKQFile::SetTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2) {
  StockeTextes(pszTexte1, pszTexte2);
  VersCP1252(m_abEntete, m_szTexte1);
  VersCP1252(m_abEntete + kTailleTexteEnteteKQ, m_szTexte2);
  EcritImageEntete();
}

void CKQFile::SetModeEntete(int32_t nMode) {
  if (m_bDrapeauMode == 0) vLeveErreurAvecObjet(kInfoNomFichier, vpszGetNom(), kSourceFichier, 3, 70603, vpszGetNom());
  uint8_t& nDrapeaux = m_abEntete[67];
  nDrapeaux = static_cast<uint8_t>(nDrapeaux & ~(kBitMode2051 | kBitMode2052));
  if (nMode == kModeEntete2052) nDrapeaux |= kBitMode2052;
  if (nMode == kModeEntete2051) nDrapeaux |= kBitMode2051;
  EcritImageEntete();
  m_nMode = nMode;
}

void CKQFile::SetProgression(uint8_t nPourcentage) {
  m_abEntete[66] = nPourcentage;
  EcritImageEntete();
}

uint8_t CKQFile::nLitProgression() {
  uint8_t ab[kTailleEnteteKQ];
  CEssaisKQ essais(this, m_llPositionEntete, kTailleEnteteKQ, kTypeEssaisEntete);
  for (;;) {
    try {
      uint32_t nLus = 0;
      vbLitA(m_llPositionEntete, ab, kTailleEnteteKQ, &nLus);
      return ab[66];
    } catch (CXError& e) {
      essais.Echec(e);
    }
  }
}
