// The data file's header: reading, writing, crash-safe rewriting, keys and
// the identifier range.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "base/crypt/crypt_home_made.h"
#include "base/crypt/system_random.h"
#include "base/digest/octets.h"
#include "base/digest/sha.h"
#include "base/string/tstring.h"
#include "engine/base/io/utf8_path.h"
#include "engine/base/crypto/crypt_aes.h"
#include "engine/base/crypto/pbkdf2.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/files/data_file.h"
#include "engine/files/header_block.h"
#include "engine/files/retries.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 5;
constexpr uint32_t kInfoNom = 1;
constexpr uint32_t kMagicReprise = 0x57525A51;  // "QZRW"
constexpr uint32_t kMorceauMax = 65536;
constexpr int64_t kLimite32 = (int64_t{1} << 31) - 1;
constexpr int64_t kLimite64 = (int64_t{1} << 62) - 1;

void (*gpfnSuiviReecriture)(int64_t) = nullptr;

void Suivi(int64_t n) {
  if (gpfnSuiviReecriture != nullptr) gpfnSuiviReecriture(n);
}

// Whole-buffer positioned I/O on a descriptor; false on failure.
bool bEcritTout(int fd, const void* p, size_t n, int64_t llOffset) {
  const auto* q = static_cast<const uint8_t*>(p);
  while (n > 0) {
    const ssize_t k = pwrite(fd, q, n, llOffset);
    if (k <= 0) return false;
    q += k;
    n -= static_cast<size_t>(k);
    llOffset += k;
  }
  return true;
}

bool bLitTout(int fd, void* p, size_t n, int64_t llOffset) {
  auto* q = static_cast<uint8_t*>(p);
  while (n > 0) {
    const ssize_t k = pread(fd, q, n, llOffset);
    if (k <= 0) return false;
    q += k;
    n -= static_cast<size_t>(k);
    llOffset += k;
  }
  return true;
}

// The recovery file: a fixed part, then the new header image.
struct stReprise {
  uint32_t nMagic;
  uint32_t nTailleImage;
  int64_t llSource;       // old start of record 1
  int64_t llDestination;  // new start of record 1
  int64_t llFin;          // old end of the records
  int64_t llMorceau;
  int64_t llFaits;        // chunks moved so far, from the end
};
constexpr int64_t kPositionFaits = offsetof(stReprise, llFaits);

int64_t nNbMorceaux(const stReprise& r) {
  const int64_t llLongueur = r.llFin - r.llSource;
  return llLongueur <= 0 ? 0 : (llLongueur + r.llMorceau - 1) / r.llMorceau;
}

// Moves the tail by chunks no longer than the shift, from the last one,
// marking each one done in the recovery file: a chunk's destination never
// overlaps a source still to be copied, so the move can start again at the
// first chunk not marked.
bool bDeplaceFin(int fd, int fdReprise, stReprise& r) {
  const int64_t n = nNbMorceaux(r);
  std::string sTampon(static_cast<size_t>(r.llMorceau), '\0');
  for (int64_t i = r.llFaits; i < n; ++i) {
    const int64_t llDebut = r.llSource + (n - 1 - i) * r.llMorceau;
    const auto nOctets = static_cast<size_t>(std::min(r.llMorceau, r.llFin - llDebut));
    if (!bLitTout(fd, sTampon.data(), nOctets, llDebut)) return false;
    if (!bEcritTout(fd, sTampon.data(), nOctets, llDebut + (r.llDestination - r.llSource))) return false;
    if (fdatasync(fd) != 0) return false;
    r.llFaits = i + 1;
    if (!bEcritTout(fdReprise, &r.llFaits, sizeof r.llFaits, kPositionFaits) || fdatasync(fdReprise) != 0)
      return false;
    Suivi(r.llFaits);
  }
  return true;
}

void SynchroniseRepertoire(const std::string& sChemin) {
  const size_t n = sChemin.rfind('/');
  const std::string sDossier = n == std::string::npos ? "." : (n == 0 ? "/" : sChemin.substr(0, n));
  const int fd = open(sDossier.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

[[noreturn]] void LeveReprise(const wchar_t* pszNom) { vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 14, 70404); }

// Applies a recovery file: finishes the move, writes the header image,
// removes the file. The descriptor is the data file opened for writing.
void AppliqueReprise(int fd, const std::string& sReprise, const wchar_t* pszNom) {
  const int fdReprise = open(sReprise.c_str(), O_RDWR);
  if (fdReprise < 0) LeveReprise(pszNom);
  stReprise r{};
  std::string sImage;
  bool bBon = bLitTout(fdReprise, &r, sizeof r, 0) && r.nMagic == kMagicReprise && r.llMorceau > 0 &&
              r.llSource >= 0 && r.llDestination >= r.llSource && r.llFin >= r.llSource &&
              r.nTailleImage <= (1u << 30);
  if (bBon) {
    sImage.resize(r.nTailleImage);
    bBon = bLitTout(fdReprise, sImage.data(), sImage.size(), sizeof r) && bDeplaceFin(fd, fdReprise, r) &&
           bEcritTout(fd, sImage.data(), sImage.size(), kTailleEnteteBinaire) && fdatasync(fd) == 0;
  }
  close(fdReprise);
  if (!bBon) LeveReprise(pszNom);
  unlink(sReprise.c_str());
  SynchroniseRepertoire(sReprise);
  Suivi(-1);
}

}  // namespace

void CFileFic::SetSuiviReecriture(void (*pfnSuivi)(int64_t)) { gpfnSuiviReecriture = pfnSuivi; }

std::wstring CFileFic::sCheminReprise(const wchar_t* pszChemin) { return std::wstring(pszChemin) + L".rw~"; }

CFileFic::CFileFic(CDescriptionFic* pclDescription) : m_pclDescription(pclDescription) {
  SetType(kTypeFichierFic);
  m_pclDescription->nAddRef();
  vInitCompteurs();
  CalculeTailleEnregistrement();
}

CFileFic::~CFileFic() { m_pclDescription->vnRelease(); }

uint32_t CFileFic::nCalculeVersion() const {
  return (m_pclDescription->vnNiveauCompatibilite() << 16) | kFormatFic;
}

void CFileFic::VerifieVersion(uint32_t nVersion, const wchar_t* pszNom) {
  const uint32_t nNiveau = nVersion >> 16;
  if (nNiveau < 5) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 5, 70414);
  if (nNiveau > 31) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 2, 70401);
  if ((nVersion & 0xFFFF) <= 2) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 9, 70414);
}

void CFileFic::CalculeTailleEnregistrement() {
  const uint32_t nNullables = m_pclDescription->vnNbNullables();
  uint64_t n = std::max<uint64_t>(8, m_pclDescription->vnTailleDonnees()) + 8 + (uint64_t{nNullables} + 7) / 8;
  const int32_t nCryptage = m_pclDescription->vnCryptageFic();
  if (nCryptage >= 4 && nCryptage <= 6) n += 16;
  // A record slot the 32-bit size cannot count is refused, never wrapped.
  if (n > UINT32_MAX) vLeveErreurKQ(kSource, 16, 70418);
  m_nTailleEnregistrement = static_cast<uint32_t>(n);
}

void CFileFic::PreparePositions(int64_t llDebutEnregistrements) {
  m_llPositionCompteurs = kPositionBlocDescription + m_nR;
  AppliqueZoneVerrou();
  m_llPosition1 = llDebutEnregistrements + m_nTailleEnregistrement;
  m_llLimite = m_pclDescription->vbGrandFichier() ? kLimite64 : kLimite32;
}

// --- keys -----------------------------------------------------------------

void CFileFic::SetMotDePasse(const uint8_t* pMotDePasse, uint32_t nTaille) {
  std::memset(m_abMotDePasse, 0, sizeof m_abMotDePasse);
  if (pMotDePasse != nullptr) std::memcpy(m_abMotDePasse, pMotDePasse, std::min<uint32_t>(nTaille, 32));
  m_bMotDePasse = pMotDePasse != nullptr && nTaille > 0 ? 1 : 0;
  MajCle();
}

void CFileFic::MajCle() {
  uint8_t abCle[32];
  CalculeCle(abCle, m_abMotDePasse);
  SetCle(abCle, 32);
  std::memset(abCle, 0, sizeof abCle);
}

void CFileFic::CalculeCle(uint8_t abCle[32], const uint8_t abMotDePasse[32]) const {
  std::memset(abCle, 0, 32);
  const int32_t nCryptage = m_pclDescription->vnCryptageFic();
  if (nCryptage < 4) {
    std::memcpy(abCle, abMotDePasse, 16);
    return;
  }
  static const uint8_t kZero[16] = {};
  if (std::memcmp(abMotDePasse, kZero, 16) == 0) return;
  const uint32_t L = nTailleCle(nCryptage);
  DeriveClePBKDF2SHA512(abMotDePasse, L, m_stCle.abSel, 16, m_stCle.nIterations, abCle, L);
}

bool CFileFic::bVerifieMotDePasse(const uint8_t abCandidat[32]) {
  const int32_t nCryptage = m_pclDescription->vnCryptageFic();
  uint8_t abCle[32];
  CalculeCle(abCle, abCandidat);
  bool bBon = bControleCleValide(m_stCle, nCryptage, abCandidat, abCle);
  // Files written with the key check off may hold the key itself.
  if (!bBon && !m_pclDescription->vbControleCle()) {
    bBon = std::memcmp(m_stCle.abControle, abCle, nTailleCle(nCryptage)) == 0;
  }
  std::memset(abCle, 0, sizeof abCle);
  return bBon;
}

// --- header blocks ----------------------------------------------------------

void CFileFic::PrepareBlocs(std::string& sTailles, std::string& sDescription, uint32_t nVersion) {
  const int32_t nCryptage = m_pclDescription->vnCryptageFic();
  // The verifier form is always written, whatever the key-check option:
  // the record key itself never goes into the file.
  ConstruitControleCle(m_stCle, nCryptage, m_abMotDePasse, pGetCle());
  m_bProtege = m_bMotDePasse != 0;
  m_pclDescription->vSetMotDePasseStocke(m_bProtege);
  CZVBufferKQ clBloc(1, 1, 0, 100, nullptr);
  CleBlocEntete(clBloc, kPositionBlocTailles);
  clBloc.EcritRepete(0, 2);
  clBloc.Ecrit(m_stCle.abControle, 16);
  m_pclDescription->vEcrit(clBloc, nVersion, m_stCle, m_nLangue, m_llDateCreation);
  const uint16_t nSomme = nSommeBlocDescription(clBloc.pGetDonnees() + 2, clBloc.nGetTaille() - 2);
  clBloc.PositionneDebut(0);
  clBloc.Ecrit(&nSomme, 2);
  clBloc.Encode();
  sDescription.assign(reinterpret_cast<const char*>(clBloc.pGetDonnees()), clBloc.nGetTaille());
  m_nS = static_cast<uint32_t>(sDescription.size());
  (void)sTailles;
}

void CFileFic::PrepareCipherEnregistrement(bool bDefaut) {
  CZVBufferKQ& clBuffer = GetBuffer();
  clBuffer.SetDonnees(nullptr, 0);
  if (bDefaut) {
    // Record 0 is enciphered with the header key, never with the record key.
    CZVBufferKQ clEntete(1, 0, 0, 100, nullptr);
    CleBlocEntete(clEntete, kPositionBlocTailles);
    const int32_t nMode = clBuffer.nGetModeChiffrement() == 2 || clBuffer.nGetModeChiffrement() == 3
                              ? clBuffer.nGetModeChiffrement()
                              : 1;
    clBuffer.SetCryptageCle(nMode, clEntete.pclGetCrypteur()->vpGetCle(), 16);
    clBuffer.bSetCompression(0);
    clBuffer.SetDebutZoneCodee(0);
    return;
  }
  int32_t nCryptage = m_pclDescription->vnCryptageFic();
  if (nCryptage == 3 && m_pclDescription->vbVariante3Fic() && m_bMotDePasse == 0) nCryptage = 0;
  clBuffer.SetCryptageCle(nCryptage, pGetCle(), nTailleCle(nCryptage));
  clBuffer.bSetCompression(0);
  const uint32_t nNullables = m_pclDescription->vnNbNullables();
  clBuffer.SetDebutZoneCodee(nCryptage >= 4 ? 0 : 8 + (nNullables + 7) / 8);
}

void CFileFic::ConstruitImage(uint32_t nR, std::string& sImage) {
  // The caller has built the description block (m_nS) into sImage's tail
  // beforehand: sImage holds the size block and the description block.
  m_nR = nR;
  std::string sTailles(24, '\0');
  uint32_t a[6] = {m_nVersion, m_nVersionStructure, m_nCompteurStructure2, m_nCompteurStructure3, m_nR, m_nS};
  std::memcpy(sTailles.data(), a, sizeof a);
  CZVBufferKQ clTailles(1, 0, 0, 100, nullptr);
  CleBlocEntete(clTailles, kPositionBlocTailles);
  clTailles.Ecrit(sTailles.data(), 24);
  clTailles.Encode();
  std::string sResultat(reinterpret_cast<const char*>(clTailles.pGetDonnees()), clTailles.nGetTaille());
  sResultat += sImage;
  sResultat.resize(24 + m_nR, '\0');
  if (m_nR - m_nS >= 24 && (m_pclDescription->vbPlageIdentifiants() || m_llReservation != 0 ||
                            m_llDernierIdentifiantPlage != 0)) {
    int64_t ll[3] = {m_llReservation, m_llPremierIdentifiant, m_llDernierIdentifiantPlage};
    std::memcpy(sResultat.data() + 24 + m_nR - 24, ll, 24);
  }
  ++m_stCompteurs.nModification;
  m_bCompteursModifies = false;
  uint8_t abCompteurs[kTailleCompteurs];
  EcritBlocCompteurs(abCompteurs, m_stCompteurs);
  sResultat.append(reinterpret_cast<const char*>(abCompteurs), kTailleCompteurs);
  // Record 0, the default record, in its slot.
  PrepareCipherEnregistrement(true);
  CRecordKQ& clDefaut = m_pclDescription->GetEnregistrementDefaut();
  CZVBufferKQ& clBuffer = GetBuffer();
  clBuffer.Ecrit(clDefaut.pGetBuffer(), clDefaut.nGetTailleEntete() + clDefaut.nGetTailleDonnees());
  clBuffer.Encode();
  std::string sDefaut(reinterpret_cast<const char*>(clBuffer.pGetDonnees()), clBuffer.nGetTaille());
  sDefaut.resize(std::max<size_t>(sDefaut.size(), m_nTailleEnregistrement), '\0');
  sResultat += sDefaut;
  PrepareCipherEnregistrement(false);
  sImage.swap(sResultat);
  PreparePositions(kPositionBlocDescription + m_nR + kTailleCompteurs);
}

void CFileFic::vEcritEntete(int64_t& llOffset) {
  m_bDrapeauMode = m_pclDescription->vbPlageIdentifiants() ? 1 : 0;
  m_bGrandFichier = m_pclDescription->vbGrandFichier() ? 1 : 0;
  m_nCryptage = m_pclDescription->vnCryptageFic();
  m_nCompression = 0;
  StockeNoms();
  if (m_nCryptage >= 4 && m_bMotDePasse == 0) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 17, 70417);
  if (m_nCryptage >= 4) {
    static const uint8_t kZero[16] = {};
    if (std::memcmp(m_stCle.abSel, kZero, 16) == 0) nRemplitAleatoire(m_stCle.abSel, 16, nullptr);
  }
  MajCle();
  CKQFile::vEcritEntete(llOffset);
  CalculeTailleEnregistrement();
  m_nVersion = nCalculeVersion();
  std::string sTailles, sImage;
  PrepareBlocs(sTailles, sImage, m_nVersion);
  ConstruitImage(m_nS + kMargeDescription, sImage);
  uint32_t nEcrits = 0;
  vbEcritA(llOffset, sImage.data(), static_cast<uint32_t>(sImage.size()), &nEcrits);
  llOffset = m_llPosition1 - m_nTailleEnregistrement;
}

void CFileFic::StockeNoms() {
  CopieTexteEntete(m_szTexte1, m_pclDescription->vpszNom1());
  CopieTexteEntete(m_szTexte2, m_pclDescription->vpszNom2());
}

void CFileFic::ReecritEntete(CDescriptionFic* pclNouvelle) {
  const bool bNouvelle = pclNouvelle != nullptr;
  if (bNouvelle) {
    pclNouvelle->nAddRef();
    m_pclDescription->vnRelease();
    m_pclDescription = pclNouvelle;
    uint8_t abId[16];
    nRemplitAleatoire(abId, sizeof abId, nullptr);
    m_pclDescription->vSetIdentifiant(abId);
    m_llDateCreation = static_cast<int64_t>(std::time(nullptr));
    m_nVersion = nCalculeVersion();
  } else if (m_nVersion == 0) {
    m_nVersion = nCalculeVersion();
  }
  if (!bNouvelle) BloqueEntete(kVerrouEnteteEcriture);
  try {
    m_bCompteursModifies = true;
    std::memset(m_abEntete, 0, sizeof m_abEntete);
    m_bGrandFichier = m_pclDescription->vbGrandFichier() ? 1 : 0;
    m_bDrapeauMode = m_pclDescription->vbPlageIdentifiants() ? 1 : 0;
    int32_t nCryptage = m_pclDescription->vnCryptageFic();
    if (nCryptage == 3 && m_pclDescription->vbVariante3Fic() && m_bMotDePasse == 0) nCryptage = 0;
    m_nCryptage = nCryptage;
    m_nCompression = 0;
    StockeNoms();
    ImageEnteteDepuisChamps();
    const int64_t llAncien1 = m_llPosition1;
    const int64_t llFin = vllGetTaille();
    CalculeTailleEnregistrement();
    std::string sTailles, sImage;
    PrepareBlocs(sTailles, sImage, m_nVersion);
    const int64_t N = kPositionBlocDescription + m_nS + kTailleCompteurs + m_nTailleEnregistrement;
    stReprise r{};
    r.nMagic = kMagicReprise;
    r.llSource = llAncien1;
    r.llFin = std::max(llFin, llAncien1);
    if (llAncien1 < N) {
      ConstruitImage(m_nS + kMargeDescription, sImage);
    } else {
      ConstruitImage(static_cast<uint32_t>(m_nS + (llAncien1 - N)), sImage);
    }
    r.llDestination = m_llPosition1;
    r.llMorceau = std::min<int64_t>(kMorceauMax, std::max<int64_t>(r.llDestination - r.llSource, 1));
    std::string sComplet(reinterpret_cast<const char*>(m_abEntete), kTailleEnteteKQ);
    sComplet += sImage;
    r.nTailleImage = static_cast<uint32_t>(sComplet.size());
    // The new header and the move are written to the recovery file first.
    const std::string sReprise = sCheminUTF8(sCheminReprise(vpszGetNom()).c_str());
    const int fdReprise = open(sReprise.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fdReprise < 0) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 15, 70404);
    const bool bEcrit = bEcritTout(fdReprise, &r, sizeof r, 0) &&
                        bEcritTout(fdReprise, sComplet.data(), sComplet.size(), sizeof r) && fsync(fdReprise) == 0;
    close(fdReprise);
    if (!bEcrit) {
      unlink(sReprise.c_str());
      vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 15, 70404);
    }
    SynchroniseRepertoire(sReprise);
    Suivi(0);
    const int fd = open(sCheminUTF8(vpszGetNom()).c_str(), O_RDWR);
    if (fd < 0) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 15, 70404);
    try {
      AppliqueReprise(fd, sReprise, vpszGetNom());
    } catch (...) {
      close(fd);
      throw;
    }
    close(fd);
    m_llPositionEntete = kTailleEnteteBinaire;
    LibereBlocsCache();
  } catch (...) {
    if (!bNouvelle) LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  if (!bNouvelle) LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::TermineReecriture() {
  const std::string sReprise = sCheminUTF8(sCheminReprise(vpszGetNom()).c_str());
  if (access(sReprise.c_str(), F_OK) != 0) return;
  const int fd = open(sCheminUTF8(vpszGetNom()).c_str(), O_RDWR);
  if (fd < 0) LeveReprise(vpszGetNom());
  try {
    AppliqueReprise(fd, sReprise, vpszGetNom());
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
}

bool CFileFic::vbLitEntete(int64_t& llOffset) {
  TermineReecriture();
  CKQFile::vbLitEntete(llOffset);
  const wchar_t* pszNom = vpszGetNom();
  const int64_t llTaille = vllGetTaille();
  if (llTaille < kPositionBlocDescription) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 16, 70418);
  // Size block.
  uint8_t abTailles[24];
  LitBloc(kPositionBlocTailles, abTailles, 24, kTypeEssaisEntete);
  CZVBufferKQ clBloc(1, 0, 0, 100, nullptr);
  CleBlocEntete(clBloc, kPositionBlocTailles);
  clBloc.SetDonneesCodees(abTailles, 24);
  uint32_t a[6];
  clBloc.LitExact(a, sizeof a);
  VerifieVersion(a[0], pszNom);
  const uint32_t nR = a[4];
  const uint32_t nS = a[5];
  if (nS < 2 || nS > nR ||
      kPositionBlocDescription + static_cast<int64_t>(nR) + kTailleCompteurs > llTaille)
    vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 16, 70418);
  // Description block.
  std::string sBloc(nS, '\0');
  LitBloc(kPositionBlocDescription, sBloc.data(), nS, kTypeEssaisEntete);
  clBloc.bSetCompression(1);
  clBloc.SetDonneesCodees(sBloc.data(), nS);
  CDescriptionFic* pclLue = nullptr;
  stMateriauCle stCle = m_stCle;
  int32_t nLangue = 0;
  int64_t llDate = -1;
  try {
    uint16_t nSomme = 0;
    clBloc.LitExact(&nSomme, 2);
    if (nSomme != nSommeBlocDescription(clBloc.pGetDonnees() + 2, clBloc.nGetTaille() - 2))
      vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 3, 70404);
    if (clBloc.nGetReste() < 16) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 15, 70418);
    clBloc.LitExact(stCle.abControle, 16);
    pclLue = m_pclDescription->vpclLit(clBloc, a[0], stCle, nLangue, llDate);
  } catch (const CZVBufferKQ::CXZVBufferError& e) {
    // A block that does not decode was damaged; one that ends too soon is
    // short.
    if (e.dwGetNumero() == CZVBufferKQ::kErreurDecodage) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 3, 70404);
    vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 16, 70418);
  }
  pclLue->nAddRef();
  // The names come from the header's name fields.
  pclLue->vSetNoms(m_szTexte1, m_szTexte2);
  pclLue->vSetPlageIdentifiants(bDrapeauMode());
  const bool bMotDePasseStocke = pclLue->vbMotDePasseStocke();
  if (m_bDescriptionDonnee) {
    CTString sMessages;
    const bool bEgale = m_pclDescription->vbCompare(*pclLue, sMessages);
    if (bEgale) m_pclDescription->vSetIdentifiant(pclLue->vpGetIdentifiant());
    pclLue->vnRelease();
    if (!bEgale)
      vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 4, 72109, pszNom, sMessages.pszGet(), 0u,
                           0u);
  } else {
    m_pclDescription->vnRelease();
    m_pclDescription = pclLue;
  }
  m_nVersion = a[0];
  m_nVersionStructure = a[1];
  m_nCompteurStructure2 = std::min(a[2], a[1]);
  m_nCompteurStructure3 = std::min(a[3], a[1]);
  m_nR = nR;
  m_nS = nS;
  m_stCle = stCle;
  m_nLangue = nLangue;
  m_llDateCreation = llDate;
  m_pclDescription->vSetVersionStructure(m_nVersionStructure);
  // The record key depends on the cipher kind and salt just read.
  MajCle();
  // Files written before the flag bit was kept: an AES file always has a
  // password, another one has one when the empty password does not verify.
  static const uint8_t kVide[32] = {};
  m_bProtege = bMotDePasseStocke || m_pclDescription->vnCryptageFic() >= 4 || !bVerifieMotDePasse(kVide);
  m_pclDescription->vSetMotDePasseStocke(m_bProtege);
  CalculeTailleEnregistrement();
  PreparePositions(kPositionBlocDescription + m_nR + kTailleCompteurs);
  // The default record is always in the file: a description announcing
  // records longer than what the file holds is damaged, and no buffer is
  // made for it.
  if (m_llPosition1 > llTaille) vLeveErreurAvecObjet(kInfoNom, pszNom, kSource, 16, 70418);
  LitCompteurs();
  // Record 0: the default record.
  CRecordKQ& clDefaut = m_pclDescription->GetEnregistrementDefaut();
  PrepareCipherEnregistrement(true);
  clDefaut.m_pclFichier = this;
  clDefaut.m_pclBufferIO = &GetBuffer();
  clDefaut.m_llNumero = 0;
  try {
    clDefaut.LitDepuisFichierAcces(m_llPosition1 - m_nTailleEnregistrement, m_pclDescription->vbAutoriseNull());
  } catch (...) {
    PrepareCipherEnregistrement(false);
    throw;
  }
  clDefaut.m_pclBufferIO = nullptr;
  clDefaut.m_pclFichier = nullptr;
  PrepareCipherEnregistrement(false);
  // Identifier range, when the description area has room for it.
  m_llReservation = m_llPremierIdentifiant = m_llDernierIdentifiantPlage = 0;
  if (m_nR - m_nS >= 24) {
    int64_t ll[3];
    LitBloc(kPositionBlocDescription + m_nR - 24, ll, 24, kTypeEssaisEntete);
    m_llReservation = std::max<int64_t>(ll[0], 0);
    if (ll[2] > 0 && ll[1] >= 0 && ll[1] < ll[2]) {
      m_llPremierIdentifiant = ll[1];
      m_llDernierIdentifiantPlage = ll[2];
    }
  }
  llOffset = m_llPosition1 - m_nTailleEnregistrement;
  return true;
}

void CFileFic::SetLangue(int32_t nLangue) {
  if (nLangue == m_nLangue) return;
  if ((m_nVersion & 0xFFFF) < 10) {
    if (m_nVersion != 0x00050009) vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 6, 70409);
    m_nVersion = 0x0005000A;
  }
  m_nLangue = nLangue;
  ReecritEntete(nullptr);
}

// --- identifier range -------------------------------------------------------

void CFileFic::GetPlageIdentifiants(int64_t* pllPremier, int64_t* pllDernier) const {
  if (m_llDernierIdentifiantPlage == 0) {
    *pllPremier = 1;
    *pllDernier = INT64_MAX;
  } else {
    *pllPremier = m_llPremierIdentifiant;
    *pllDernier = m_llDernierIdentifiantPlage;
  }
}

void CFileFic::EcritPlageIdentifiants(int64_t llPremier, int64_t llDernier, const int64_t* pllReservation) {
  if (m_nR - m_nS < 24) return;
  if (pllReservation != nullptr) {
    int64_t ll[3] = {*pllReservation, llPremier, llDernier};
    EcritBloc(kPositionBlocDescription + m_nR - 24, ll, 24, kTypeEssaisEntete);
    m_llReservation = *pllReservation;
  } else {
    int64_t ll[2] = {llPremier, llDernier};
    EcritBloc(kPositionBlocDescription + m_nR - 16, ll, 16, kTypeEssaisEntete);
  }
  vbSynchronise();
  if (llDernier == 0 || llPremier >= llDernier || llPremier < 0 || llDernier < 0) {
    m_llPremierIdentifiant = m_llDernierIdentifiantPlage = 0;
    return;
  }
  m_llPremierIdentifiant = llPremier;
  m_llDernierIdentifiantPlage = llDernier;
  BloqueEntete(kVerrouEnteteEcriture);
  try {
    LitCompteurs();
    if (m_stCompteurs.llDernierIdentifiant < llPremier) {
      m_stCompteurs.llDernierIdentifiant = llPremier - 1;
      m_bCompteursModifies = true;
      EcritCompteurs();
    }
  } catch (...) {
    LibereVerrouEntete(kVerrouEnteteEcriture);
    throw;
  }
  LibereVerrouEntete(kVerrouEnteteEcriture);
}

void CFileFic::ReserveIdentifiants(int64_t nNombre, int64_t* pllPremier, int64_t* pllDernier) {
  if (nNombre < 1) {
    *pllPremier = *pllDernier = 0;
    return;
  }
  int64_t llReservation = 0;
  // An overflow would hand out identifiers a second time.
  if (__builtin_add_overflow(m_llReservation, nNombre, &llReservation))
    vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 11, 70405);
  EcritPlageIdentifiants(m_llPremierIdentifiant, m_llDernierIdentifiantPlage, &llReservation);
  *pllPremier = llReservation - nNombre + 1;
  *pllDernier = llReservation;
}

int64_t CFileFic::nIdentifiantSuivant() {
  if (m_pclDescription->vbPlageIdentifiants() && m_llDernierIdentifiantPlage != 0 &&
      m_stCompteurs.llDernierIdentifiant >= m_llDernierIdentifiantPlage)
    vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 11, 70405);
  if (m_stCompteurs.llDernierIdentifiant == INT64_MAX)
    vLeveErreurAvecObjet(kInfoNom, vpszGetNom(), kSource, 11, 70405);
  ++m_stCompteurs.llDernierIdentifiant;
  m_bCompteursModifies = true;
  return m_stCompteurs.llDernierIdentifiant;
}

void CFileFic::MajDernierIdentifiant(int64_t llIdentifiant) {
  if (llIdentifiant > m_stCompteurs.llDernierIdentifiant) {
    m_stCompteurs.llDernierIdentifiant = llIdentifiant;
    m_bCompteursModifies = true;
  }
}

namespace {
constexpr int32_t kTypeIdentifiant8 = 24;
}

void CFileFic::AffecteIdentifiant(const CItem& clRubrique, CRecordKQ& clRecord) {
  const int64_t ll = nIdentifiantSuivant();
  const uint32_t n = clRubrique.nType == kTypeIdentifiant8 ? 8 : 4;
  const auto n32 = static_cast<int32_t>(ll);
  clRecord.EcritRubrique(clRubrique, 0, n == 8 ? static_cast<const void*>(&ll) : &n32, n, 0);
}

void CFileFic::MajDernierIdentifiant(const CItem& clRubrique, const CRecordKQ& clRecord) {
  const uint8_t* p = clRecord.pGetAdresseElement(clRubrique, 0);
  int64_t ll = 0;
  if (clRubrique.nType == kTypeIdentifiant8) {
    std::memcpy(&ll, p, 8);
  } else {
    int32_t n = 0;
    std::memcpy(&n, p, 4);
    ll = n;
  }
  MajDernierIdentifiant(ll);
}
