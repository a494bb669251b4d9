#include "archive/formats/zv_zip.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "archive/base/progression_zip.h"
#include "archive/formats/codes_archive.h"
#include "archive/formats/zvz_lecteur.h"
#include "archive/outils/chemins.h"
#include "archive/outils/dates_disque.h"
#include "archive/outils/liste_noms.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"
#include "base/crypt/crypt_rc5.h"

namespace {

// Source bytes are compressed in chunks of this size, one block each.
constexpr size_t kTailleMorceau = 262139;
constexpr size_t kTailleBlocExtraction = 32768;
// The catalogue keeps sizes in 32 bits.
constexpr uint64_t kTailleMax = 4294967289ull;
constexpr uint64_t kStockeeMax = 0xFFFFFFFFull;

std::string sSysteme(const std::wstring& s) { return sVersUtf8(s); }

using zvz::vAjoute32;
using zvz::nLit32;
using zvz::kSignature;
using zvz::kTailleEntete;
using zvz::kTailleEnteteVolumes;
using zvz::kVolumesMax;
using zvz::kVolumeMulti;
using zvz::kIndiceVolume;

std::wstring sNomNormalise(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  std::replace(s.begin(), s.end(), L'\\', L'/');
  if (!s.empty() && s[0] == L'/') s.erase(0, 1);
  return s;
}



}  // namespace

CZVZip::CZVZip() : m_compresseur(kTypeBlocLZW) {
  m_nType = kArchiveZVZip;
  m_bEcriture = 1;
  m_nVolumes = 1;
}

CZVZip::~CZVZip() {
  // Data appended in a batch that never ended has no catalogue yet: closing
  // writes it rather than lose the entries.
  if (m_bOuvert && !m_bCatalogueEcrit) nFinModification();
  m_clRepertoire.vVide();
  m_clFichier.vFerme();
}

CCryptRC5* CZVZip::pclChiffre() {
  if (m_sMotDePasse.empty()) return nullptr;
  if (!m_pclChiffre || m_sCleChiffre != m_sMotDePasse) {
    // The key is the 16-byte digest of the password's UTF-8 bytes.
    m_pclChiffre = std::make_unique<CCryptRC5>();
    const std::string s = sVersUtf8(m_sMotDePasse);
    uint8_t abCle[16];
    m_pclChiffre->vInitialiseCle(abCle, reinterpret_cast<const uint8_t*>(s.data()), s.size());
    if (!m_pclChiffre->vSetCle128(abCle)) {
      m_pclChiffre.reset();
      return nullptr;
    }
    m_sCleChiffre = m_sMotDePasse;
  }
  return m_pclChiffre.get();
}

int64_t CZVZip::llFinDonnees() const { return llOffsetEntree(m_clRepertoire.nNombreEntrees()); }

int64_t CZVZip::llOffsetEntree(int nPosition) const {
  int64_t ll = m_llDebut + kTailleEntete;
  for (int i = 0; i < nPosition; ++i) ll += static_cast<int64_t>(m_clRepertoire.pEntree(i)->m_llTailleStockee);
  return ll;
}

// Reads positions of the single-file form: from the archive's own file, or,
// for a split archive, from the volume holding them (volume 0 is the open
// archive file; the others are opened when first needed, one at a time).
class CZVZip::CSource final : public ISourceZVZ {
 public:
  CSource(CZVZip& archive, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees)
      : m_archive(archive), m_pfnQuestion(pfnQuestion), m_pDonnees(pDonnees) {}

  bool bLitA(int64_t llPosition, void* p, size_t n) override {
    auto* pOctets = static_cast<unsigned char*>(p);
    while (n > 0) {
      int32_t nVolume = 0;
      int64_t llDansVolume = 0, llReste = 0;
      if (!bSitue(llPosition, nVolume, llDansVolume, llReste)) return false;
      CPosixFile* pclFichier = pclVolume(nVolume);
      const size_t nMorceau = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), llReste));
      size_t nLu = 0;
      if (pclFichier == nullptr || !pclFichier->bPositionne(llDansVolume) ||
          !pclFichier->bLit(pOctets, nMorceau, nLu) || nLu != nMorceau)
        return false;
      pOctets += nMorceau;
      llPosition += static_cast<int64_t>(nMorceau);
      n -= nMorceau;
    }
    return true;
  }
  // A volume asked for was not given: the read stopped on the user's word.
  bool bAbandon() const { return m_bAbandon; }

 private:
  // The volume, offset in it and bytes left in it of a position.
  bool bSitue(int64_t llPosition, int32_t& nVolume, int64_t& llDansVolume, int64_t& llReste) const {
    if (!m_archive.m_bMultiVolume) {
      nVolume = 0;
      llDansVolume = llPosition;
      llReste = INT64_MAX;
      return true;
    }
    const int64_t llDonnee = llPosition - kTailleEntete;
    const int64_t llPremier = m_archive.llPremierMorceau(m_archive.m_llTailleVolume, m_archive.m_llReserve);
    const int64_t llCatalogue = m_archive.m_clRepertoire.nTailleCatalogue();
    if (llDonnee < 0) return false;
    if (llDonnee < llPremier) {
      nVolume = 0;
      llDansVolume = kTailleEnteteVolumes + llCatalogue + llDonnee;
      llReste = llPremier - llDonnee;
      return true;
    }
    const int64_t llParVolume = m_archive.m_llTailleVolume - kTailleEntete;
    const int64_t llIndice = (llDonnee - llPremier) / llParVolume + 1;
    if (llIndice >= m_archive.m_nVolumes) return false;
    nVolume = static_cast<int32_t>(llIndice);
    llDansVolume = kTailleEntete + (llDonnee - llPremier) % llParVolume;
    llReste = m_archive.m_llTailleVolume - llDansVolume;
    return true;
  }

  CPosixFile* pclVolume(int32_t nVolume) {
    if (nVolume == 0) return &m_archive.m_clFichier;
    if (nVolume == m_nVolume) return &m_volume;
    m_volume.vFerme();
    m_nVolume = -1;
    const std::wstring sChemin = m_archive.sCheminVolume(sSansExtension(m_archive.m_sChemin), nVolume);
    if (m_archive.nOuvreVolumeDemande(m_volume, sChemin, nVolume + 1, m_pfnQuestion, m_pDonnees) != 0) {
      m_bAbandon = true;
      return nullptr;
    }
    // The volume must be the one asked for, of this archive's size.
    unsigned char ab[kTailleEntete];
    size_t nLu = 0;
    if (!m_volume.bLit(ab, sizeof ab, nLu) || nLu != sizeof ab || std::memcmp(ab, kSignature, sizeof kSignature) != 0 ||
        ab[7] != (kVolumeMulti | nVolume)) {
      m_volume.vFerme();
      return nullptr;
    }
    m_nVolume = nVolume;
    return &m_volume;
  }

  CZVZip& m_archive;
  pfnQUESTIONVOLUME m_pfnQuestion;
  void* m_pDonnees;
  CPosixFile m_volume;
  int32_t m_nVolume = -1;
  bool m_bAbandon = false;
};

std::unique_ptr<CZVZip::CSource> CZVZip::pSource(pfnQUESTIONVOLUME pfnQuestion, void* pDonnees) {
  return std::make_unique<CSource>(*this, pfnQuestion, pDonnees);
}

std::wstring CZVZip::sCheminVolume(const std::wstring& sBase, int32_t nVolume) const {
  if (nVolume == 0) return m_sChemin;
  wchar_t sz[16];
  std::swprintf(sz, 16, L".%03d", nVolume);
  return sBase + sz;
}

int64_t CZVZip::llPremierMorceau(int64_t llTailleVolume, int64_t llReserve) const {
  return llTailleVolume - llReserve - m_clRepertoire.nTailleCatalogue() - kTailleEnteteVolumes;
}

int32_t CZVZip::nOuvreVolumes(int64_t llTailleFichier) {
  // Volume count and size behind the header, the catalogue behind them;
  // none is taken on trust.
  unsigned char ab[5];
  size_t nLu = 0;
  if (!m_clFichier.bLit(ab, sizeof ab, nLu) || nLu != sizeof ab) return kCodeEndommage;
  const int32_t nVolumes = ab[0];
  const int64_t llTailleVolume = nLit32(ab + 1);
  if (nVolumes < 1 || nVolumes > kVolumesMax || llTailleVolume < kTailleVolumeMin ||
      llTailleFichier > llTailleVolume || !m_clRepertoire.bLitCatalogue(m_clFichier)) {
    return kCodeEndommage;
  }
  m_nVolumes = nVolumes;
  m_llTailleVolume = llTailleVolume;
  m_llReserve = llTailleVolume - llTailleFichier;
  m_bMultiVolume = 1;
  int64_t llDonnees = 0;
  for (int i = 0; i < m_clRepertoire.nNombreEntrees(); ++i) {
    const CRepEntree& e = *m_clRepertoire.pEntree(i);
    if (e.bEstRepertoire() && e.m_llTailleStockee != 0) return kCodeEndommage;
    llDonnees += static_cast<int64_t>(e.m_llTailleStockee);
  }
  // The first piece fills the first volume behind its catalogue, and the
  // volumes announced hold the rest.
  const int64_t llPremier = llPremierMorceau(m_llTailleVolume, m_llReserve);
  if (llPremier < 0 || m_clFichier.llPosition() + llPremier != llTailleFichier || llPremier > llDonnees ||
      llDonnees - llPremier > (m_llTailleVolume - kTailleEntete) * (m_nVolumes - 1)) {
    return kCodeEndommage;
  }
  m_bEcriture = 0;
  m_clRepertoire.vClasseEntrees();
  return 0;
}

int32_t CZVZip::nCree(const wchar_t* pszChemin) {
  m_clFichier.vFerme();
  m_clRepertoire.vVide();
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  m_bEcriture = 1;
  m_bMultiVolume = 0;
  m_nVolumes = 1;
  m_llDebut = 0;
  m_bOuvert = 0;
  m_bCatalogueEcrit = true;
  CPosixFile clFichier;
  if (!clFichier.bOuvre(sSysteme(m_sChemin), kAccesLectureEcriture, kCreationVide)) return nErreur(kCodeCreation);
  unsigned char ab[16] = {};
  std::memcpy(ab, kSignature, sizeof kSignature);
  vAjoute32(ab + 12, 4);  // an empty catalogue: its count alone
  return nErreur(clFichier.bEcrit(ab, sizeof ab) ? 0 : kCodeMoteur);
}

int32_t CZVZip::nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) {
  m_clFichier.vFerme();
  m_clRepertoire.vVide();
  m_bOuvert = 0;
  m_bOuvertEcriture = 0;
  m_bCatalogueEcrit = true;
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  m_bEcriture = nOptions & 1;
  m_llDebut = llDebut;
  m_bMultiVolume = 0;
  m_nVolumes = 1;
  const std::string sChemin = sSysteme(m_sChemin);
  if (!m_clFichier.bOuvre(sChemin, m_bEcriture ? kAccesLectureEcriture : kAccesLecture) &&
      !(m_bEcriture && m_clFichier.bOuvre(sChemin, kAccesLecture) && (m_bEcriture = 0, true))) {
    return nErreur(kCodeAbsent);
  }
  m_bOuvertEcriture = m_bEcriture;
  auto echec = [&](int32_t nCode) {
    m_clFichier.vFerme();
    m_bOuvertEcriture = 0;
    m_clRepertoire.vVide();
    return nErreur(nCode);
  };
  const int64_t llTaille = m_clFichier.llTaille();
  unsigned char abEntete[kTailleEntete];
  size_t nLu = 0;
  if (llDebut < 0 || llTaille < 0 || !m_clFichier.bPositionne(llDebut) ||
      !m_clFichier.bLit(abEntete, sizeof abEntete, nLu) || nLu != sizeof abEntete ||
      std::memcmp(abEntete, kSignature, sizeof kSignature) != 0) {
    return echec(kCodeEndommage);
  }
  // A later volume opened as the archive.
  if ((abEntete[7] & kIndiceVolume) != 0) return echec(kCodeIndice);
  if ((abEntete[7] & kVolumeMulti) != 0) {
    if (llDebut != 0) return echec(kCodeEndommage);
    if (const int32_t nCode = nOuvreVolumes(llTaille); nCode != 0) return echec(nCode);
    m_bOuvert = 1;
    return nErreur(0);
  }
  // The catalogue's size, then the catalogue, which must fill exactly what
  // lies between the entries' data and its size.
  unsigned char abTaille[4];
  if (llTaille < llDebut + kTailleEntete + 8 || !m_clFichier.bPositionne(llTaille - 4) ||
      !m_clFichier.bLit(abTaille, 4, nLu) || nLu != 4) {
    return echec(kCodeEndommage);
  }
  const int64_t llCatalogue = nLit32(abTaille);
  const int64_t llDebutCatalogue = llTaille - 4 - llCatalogue;
  if (llCatalogue < 4 || llDebutCatalogue < llDebut + kTailleEntete || !m_clFichier.bPositionne(llDebutCatalogue) ||
      !m_clRepertoire.bLitCatalogue(m_clFichier) || m_clFichier.llPosition() != llTaille - 4) {
    return echec(kCodeEndommage);
  }
  // The stored sizes must account for the data exactly, and a directory
  // holds none (directories move behind files below, which must not move
  // any data).
  int64_t llDonnees = 0;
  for (int i = 0; i < m_clRepertoire.nNombreEntrees(); ++i) {
    const CRepEntree& e = *m_clRepertoire.pEntree(i);
    if (e.bEstRepertoire() && e.m_llTailleStockee != 0) return echec(kCodeEndommage);
    llDonnees += static_cast<int64_t>(e.m_llTailleStockee);
  }
  if (llDebut + kTailleEntete + llDonnees != llDebutCatalogue) return echec(kCodeEndommage);
  m_clRepertoire.vClasseEntrees();
  m_bOuvert = 1;
  return nErreur(0);
}

void CZVZip::vAccesFichier(bool bOuvre) {
  if (m_bEcriture) {
    vAccesFichierEcriture(bOuvre);
  } else {
    vAccesFichierLecture(bOuvre);
  }
}

void CZVZip::vAccesFichierLecture(bool bOuvre) {
  if (!bOuvre) {
    m_clFichier.vFerme();
    return;
  }
  if (!m_clFichier.bEstOuvert()) m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLecture);
}

void CZVZip::vAccesFichierEcriture(bool bOuvre) {
  if (!bOuvre) {
    m_clFichier.vFerme();
    m_bOuvertEcriture = 0;
    return;
  }
  if (m_bOuvertEcriture && m_clFichier.bEstOuvert()) return;
  m_clFichier.vFerme();
  m_bOuvertEcriture = m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLectureEcriture) ? 1 : 0;
}

int32_t CZVZip::nVerifieModifiable() {
  if (!m_bOuvert) return kCodeFermee;
  if (m_bMultiVolume) return kCodeMultiVolume;
  if (!m_bEcriture) return kCodeLectureSeule;
  vAccesFichierEcriture(true);
  return m_bOuvertEcriture ? 0 : kCodeCreation;
}

int32_t CZVZip::nRetireCatalogue() {
  if (!m_bCatalogueEcrit) return 0;
  if (!m_clFichier.bChangeTaille(llFinDonnees())) return kCodeMoteur;
  m_bCatalogueEcrit = false;
  return 0;
}

int32_t CZVZip::nEcritCatalogue() {
  const int64_t llFin = llFinDonnees();
  unsigned char abTaille[4];
  vAjoute32(abTaille, static_cast<uint32_t>(m_clRepertoire.nTailleCatalogue()));
  if (!m_clFichier.bPositionne(llFin) || m_clRepertoire.nEcritCatalogue(m_clFichier) != 0 ||
      !m_clFichier.bEcrit(abTaille, sizeof abTaille) || !m_clFichier.bChangeTaille(m_clFichier.llPosition())) {
    return kCodeMoteur;
  }
  m_bCatalogueEcrit = true;
  return 0;
}

int32_t CZVZip::nDebutModification() {
  if (!m_bOuvert) return kCodeFermee;
  if (m_bMultiVolume) return kCodeMultiVolume;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nCode;
  return nRetireCatalogue();
}

int32_t CZVZip::nFinModification() {
  if (!m_bOuvert || m_bCatalogueEcrit) return 0;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nCode;
  return nEcritCatalogue();
}

template <class FLit>
int32_t CZVZip::nCompresse(uint64_t llTaille, bool bEcritTout, CJaugeZip* pclJauge, uint64_t& llStockee, FLit fLit) {
  llStockee = 0;
  if (const int32_t nCode = nRetireCatalogue(); nCode != 0) return nCode;
  const int64_t llDebutEntree = llFinDonnees();
  CCryptRC5* pclCle = pclChiffre();
  if (!m_sMotDePasse.empty() && pclCle == nullptr) return kCodeMemoire;
  auto echec = [&](int32_t nCode) {
    // The archive as it was: the entry's blocks cut off, the catalogue back.
    m_clFichier.bChangeTaille(llDebutEntree);
    if (bEcritTout) nEcritCatalogue();
    return nCode;
  };
  try {
    m_morceau.resize(kTailleMorceau);
    m_bloc.resize(CZVZFile::kTailleBlocMax);
  } catch (const std::bad_alloc&) {
    return echec(kCodeMemoire);
  }
  if (!m_clFichier.bPositionne(llDebutEntree)) return echec(kCodeMoteur);
  const uint64_t nMorceaux = (llTaille + kTailleMorceau - 1) / kTailleMorceau;
  uint64_t llLus = 0;
  for (uint64_t i = 0; i < nMorceaux; ++i) {
    const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(kTailleMorceau, llTaille - llLus));
    size_t nLu = 0;
    if (!fLit(m_morceau.data(), nDemande, nLu)) return echec(kCodeCreation);
    if (nLu == 0) break;  // the source shrank since its size was read
    llLus += nLu;
    m_compresseur.Decrit(m_morceau.data(), nLu, m_bloc.data(), m_bloc.size());
    const uint32_t nBloc = m_compresseur.nCompresse();
    if (nBloc == kTailleInvalide || nBloc == 0 || nBloc > m_bloc.size()) return echec(kCodeCreation);
    if (pclCle != nullptr) {
      const size_t nEntete = m_bloc[0] == kTypeBlocStocke ? kTailleEnteteStocke : kTailleEnteteLZW;
      if (nBloc > nEntete && !pclCle->vChiffreDonnees(m_bloc.data() + nEntete, nBloc - nEntete, nullptr))
        return echec(kCodeCreation);
    }
    if (!m_clFichier.bEcrit(m_bloc.data(), nBloc)) return echec(kCodeCreation);
    llStockee += nBloc;
    // The catalogue keeps the stored size in 32 bits: more would misplace
    // every later entry.
    if (llStockee > kStockeeMax) return echec(kCodeTropGrand);
    if (i + 1 < nMorceaux && !CJaugeZip::bAvance(pclJauge, static_cast<int32_t>((i + 1) * 100 / nMorceaux), -1))
      return echec(kCodeArretAjout);
  }
  if (!CJaugeZip::bAvance(pclJauge, 100, -1)) return echec(kCodeArretAjout);
  return 0;
}

int32_t CZVZip::nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t, bool bEcritTout,
                               CJaugeZip* pclJauge) {
  const std::wstring sNom = sNomNormalise(pszChemin);
  m_sFichierErreur = pszFichier != nullptr ? pszFichier : L"";
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  if (m_sFichierErreur.empty() || sNom.empty()) return nErreur(kCodeAbsent);
  const std::string sSource = sSysteme(m_sFichierErreur);
  // The archive itself, through any path to it, would grow while it is read.
  if (bMemeFichier(m_sFichierErreur, m_sChemin)) return nErreur(kCodeArchiveElleMeme);
  struct stat st {};
  if (::stat(sSource.c_str(), &st) != 0) return nErreur(kCodeAbsent);
  if (!S_ISDIR(st.st_mode) && static_cast<uint64_t>(st.st_size) > kTailleMax) return nErreur(kCodeTropGrand);
  std::wstring sStocke = sNom;
  if (S_ISDIR(st.st_mode) && sStocke.back() != L'/') sStocke += L'/';
  if (m_clRepertoire.bContientEntree(sStocke)) return nErreur(kCodeExisteDeja);
  bool bPerte = false;
  sVersCp1252(sStocke, &bPerte);
  if (bPerte) return nErreur(kCodeAbsent);  // the catalogue holds 8-bit names
  const int32_t nProtege = m_sMotDePasse.empty() ? 0 : 1;
  uint64_t llStockee = 0;
  if (!S_ISDIR(st.st_mode)) {
    CPosixFile clSource;
    if (!clSource.bOuvre(sSource, kAccesLecture)) {
      return nErreur(errno == EACCES || errno == EBUSY ? kCodeLectureSource : kCodeCreation);
    }
    const int32_t nCode = nCompresse(static_cast<uint64_t>(st.st_size), bEcritTout, pclJauge, llStockee,
                                     [&](void* p, size_t n, size_t& nLu) { return clSource.bLit(p, n, nLu); });
    if (nCode != 0) return nErreur(nCode);
  }
  if (!m_clRepertoire.bAjouteEntreeFichier(m_sFichierErreur, sStocke, llStockee, nProtege, m_sMotDePasse.c_str())) {
    m_clFichier.bChangeTaille(llFinDonnees());
    if (bEcritTout) nEcritCatalogue();
    return nErreur(kCodeCreation);
  }
  return nErreur(bEcritTout ? nEcritCatalogue() : 0);
}

int32_t CZVZip::nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t, bool bEcritTout,
                              CJaugeZip* pclJauge) {
  const std::wstring sNom = sNomNormalise(pszNom);
  m_sFichierErreur = sNom;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  if (sNom.empty() || (pDonnees == nullptr && nTaille != 0)) return nErreur(kCodeAbsent);
  if (nTaille > kTailleMax) return nErreur(kCodeTropGrand);
  if (m_clRepertoire.bContientEntree(sNom)) return nErreur(kCodeExisteDeja);
  bool bPerte = false;
  sVersCp1252(sNom, &bPerte);
  if (bPerte) return nErreur(kCodeAbsent);
  uint64_t llLu = 0, llStockee = 0;
  const int32_t nCode = nCompresse(nTaille, bEcritTout, pclJauge, llStockee, [&](void* p, size_t n, size_t& nLu) {
    nLu = static_cast<size_t>(std::min<uint64_t>(n, nTaille - llLu));
    std::memcpy(p, static_cast<const unsigned char*>(pDonnees) + llLu, nLu);
    llLu += nLu;
    return true;
  });
  if (nCode != 0) return nErreur(nCode);
  m_clRepertoire.bAjouteEntreeMemoire(sNom, llStockee, nTaille, 0, m_sMotDePasse.empty() ? 0 : 1,
                                      m_sMotDePasse.c_str());
  return nErreur(bEcritTout ? nEcritCatalogue() : 0);
}

int32_t CZVZip::nPrepareExtraction(const wchar_t* pszNom, int& nPosition) {
  if (!m_bOuvert) return kCodeFermee;
  nPosition = m_clRepertoire.nPositionEntree(sNomNormalise(pszNom));
  if (nPosition < 0) return kCodeAbsent;
  vCompteExtractionUnitaire();
  const CRepEntree& e = *m_clRepertoire.pEntree(nPosition);
  // A protected entry needs its password; an unprotected one is refused
  // while a password is set, as the format always did.
  if (e.m_nMotDePasse != 0 ? m_sMotDePasse.empty() || !e.bVerifieMotDePasse(m_sMotDePasse.c_str())
                           : !m_sMotDePasse.empty()) {
    return kCodeMotDePasse;
  }
  if (!m_clFichier.bEstOuvert()) vAccesFichier(true);
  return m_clFichier.bEstOuvert() ? 0 : kCodeAbsent;
}

int32_t CZVZip::nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                                void* pDonnees, int64_t,
                                int32_t, uint32_t nDrapeaux, CJaugeZip* pclJauge) {
  vSupprimeSiRemplace(nDrapeaux, pszDestination);
  m_sFichierErreur = pszDestination != nullptr ? pszDestination : L"";
  int nPosition = -1;
  if (const int32_t nCode = nPrepareExtraction(pszNom, nPosition); nCode != 0) return nErreur(nCode);
  const CRepEntree& e = *m_clRepertoire.pEntree(nPosition);
  if (e.m_llTaille == 0) {
    if (e.bEstRepertoire()) {
      if (m_sFichierErreur.empty()) return nErreur(0);
      if (nOuvreDestination(pszDestination, true) != 0) return nErreur(kCodeCreation);
      PoseDateRepertoire(sSysteme(m_sFichierErreur), e.m_stModification);
    } else {
      const int nDescripteur = nOuvreDestination(pszDestination, false);
      if (nDescripteur < 0) return nErreur(kCodeCreation);
      PoseDate(nDescripteur, e.m_stModification);
      ::close(nDescripteur);
    }
    return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
  }
  std::unique_ptr<CSource> pclSource = pSource(pfnQuestion, pDonnees);
  CZVZFile clLecteur(*pclSource, llOffsetEntree(nPosition), e.m_llTailleStockee, pclChiffre());
  const int nDescripteur = nOuvreDestination(pszDestination, false);
  if (nDescripteur < 0) return nErreur(kCodeCreation);
  std::vector<unsigned char> bloc(kTailleBlocExtraction);
  uint64_t llEcrits = 0;
  int32_t nCode = 0;
  while (llEcrits < e.m_llTaille && nCode == 0) {
    size_t nLu = 0;
    const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(bloc.size(), e.m_llTaille - llEcrits));
    if (!clLecteur.bLit(bloc.data(), nDemande, nLu)) {
      nCode = pclSource->bAbandon() ? kCodeAbandon : kCodeEndommage;
      break;
    }
    if (nLu == 0) break;
    for (size_t nFait = 0; nFait < nLu && nCode == 0;) {
      const ssize_t n = ::write(nDescripteur, bloc.data() + nFait, nLu - nFait);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) nCode = errno == ENOSPC ? kCodeDisquePlein : kCodeEcriture;
      else nFait += static_cast<size_t>(n);
    }
    llEcrits += nLu;
    if (nCode == 0 && llEcrits < e.m_llTaille &&
        !CJaugeZip::bAvance(pclJauge, static_cast<int32_t>(llEcrits * 100 / e.m_llTaille), -1)) {
      nCode = kCodeArretProgression;
    }
  }
  if (nCode == 0) PoseDate(nDescripteur, e.m_stModification);
  if (::close(nDescripteur) != 0 && nCode == 0) nCode = errno == ENOSPC ? kCodeDisquePlein : kCodeEcriture;
  if (nCode != 0) return nErreur(nCode);
  if (llEcrits != e.m_llTaille) return nErreur(kCodeEndommage);
  return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
}

int32_t CZVZip::nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                       void* pDonnees, CJaugeZip* pclJauge) {
  m_sFichierErreur = pszNom != nullptr ? pszNom : L"";
  clTampon.vSetTaille(0);
  int nPosition = -1;
  if (const int32_t nCode = nPrepareExtraction(pszNom, nPosition); nCode != 0) return nErreur(nCode);
  const CRepEntree& e = *m_clRepertoire.pEntree(nPosition);
  if (e.m_llTaille == 0) return nErreur(0);
  clTampon.vSetTaille(e.m_llTaille);
  if (clTampon.nGetTaille() != e.m_llTaille) return nErreur(kCodeMemoire);
  std::unique_ptr<CSource> pclSource = pSource(pfnQuestion, pDonnees);
  CZVZFile clLecteur(*pclSource, llOffsetEntree(nPosition), e.m_llTailleStockee, pclChiffre());
  auto* p = static_cast<unsigned char*>(clTampon.pGetDonnees());
  uint64_t llLu = 0;
  int32_t nCode = 0;
  while (llLu < e.m_llTaille) {
    size_t nLu = 0;
    const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(kTailleBlocExtraction, e.m_llTaille - llLu));
    if (!clLecteur.bLit(p + llLu, nDemande, nLu)) {
      nCode = pclSource->bAbandon() ? kCodeAbandon : kCodeEndommage;
      break;
    }
    if (nLu == 0) break;
    llLu += nLu;
    if (llLu < e.m_llTaille && !CJaugeZip::bAvance(pclJauge, static_cast<int32_t>(llLu * 100 / e.m_llTaille), -1)) {
      nCode = kCodeArretProgression;
      break;
    }
  }
  if (nCode == 0 && llLu != e.m_llTaille) nCode = kCodeEndommage;
  if (nCode == 0 && !CJaugeZip::bAvance(pclJauge, 100, -1)) nCode = kCodeArretProgression;
  if (nCode != 0) clTampon.vSetTaille(0);
  return nErreur(nCode);
}

int32_t CZVZip::nReecritSans(const std::vector<int>& positions, CJaugeZip* pclJauge) {
  // The new archive beside the old one (same file system), renamed over it
  // once whole: a failure anywhere leaves the old archive untouched.
  const std::string sChemin = sSysteme(m_sChemin);
  std::string sTemporaire = sChemin + ".zvzXXXXXX";
  const int nTemporaire = ::mkstemp(sTemporaire.data());
  if (nTemporaire < 0) return kCodeCreation;
  CPosixFile clNouveau;
  clNouveau.vAdopte(nTemporaire);
  auto echec = [&](int32_t nCode) {
    clNouveau.vFerme();
    ::unlink(sTemporaire.c_str());
    return nCode;
  };
  // The bytes in front of the archive and its header, then the data of the
  // entries that stay.
  std::vector<unsigned char> tampon(1 << 16);
  auto bCopie = [&](int64_t llDe, int64_t llLongueur) {
    if (!m_clFichier.bPositionne(llDe)) return false;
    while (llLongueur > 0) {
      size_t nLu = 0;
      const size_t n = static_cast<size_t>(std::min<int64_t>(llLongueur, static_cast<int64_t>(tampon.size())));
      if (!m_clFichier.bLit(tampon.data(), n, nLu) || nLu != n || !clNouveau.bEcrit(tampon.data(), n)) return false;
      llLongueur -= static_cast<int64_t>(n);
    }
    return true;
  };
  if (!bCopie(0, m_llDebut + kTailleEntete)) return echec(kCodeCreation);
  int64_t llOffset = m_llDebut + kTailleEntete;
  size_t j = 0;
  for (int i = 0; i < m_clRepertoire.nNombreEntrees(); ++i) {
    const int64_t llStockee = static_cast<int64_t>(m_clRepertoire.pEntree(i)->m_llTailleStockee);
    if (j < positions.size() && positions[j] == i) {
      ++j;
    } else if (!bCopie(llOffset, llStockee)) {
      return echec(kCodeCreation);
    }
    llOffset += llStockee;
  }
  // The catalogue without them, from the highest position down.
  CRepertoire clAncien;
  for (int i = 0; i < m_clRepertoire.nNombreEntrees(); ++i) {
    clAncien.bAjouteEntree(std::make_unique<CRepEntree>(*m_clRepertoire.pEntree(i)));
  }
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    CJaugeZip::vTexte(pclJauge, m_clRepertoire.pEntree(*it)->m_sNom.c_str());
    m_clRepertoire.vSupprimeEntree(*it);
    CJaugeZip::bAvance(pclJauge, 100, -1);
  }
  auto restaure = [&](int32_t nCode) {
    m_clRepertoire.vVide();
    for (int i = 0; i < clAncien.nNombreEntrees(); ++i) {
      m_clRepertoire.bAjouteEntree(std::make_unique<CRepEntree>(*clAncien.pEntree(i)));
    }
    return echec(nCode);
  };
  unsigned char abTaille[4];
  vAjoute32(abTaille, static_cast<uint32_t>(m_clRepertoire.nTailleCatalogue()));
  if (m_clRepertoire.nEcritCatalogue(clNouveau) != 0 || !clNouveau.bEcrit(abTaille, sizeof abTaille) ||
      ::fsync(nTemporaire) != 0) {
    return restaure(kCodeCreation);
  }
  struct stat st {};
  if (::stat(sChemin.c_str(), &st) == 0) ::fchmod(nTemporaire, st.st_mode & 07777);
  if (::rename(sTemporaire.c_str(), sChemin.c_str()) != 0) return restaure(kCodeCreation);
  clNouveau.vFerme();
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_bCatalogueEcrit = true;
  vAccesFichier(true);
  return 0;
}

int32_t CZVZip::nSupprimeFichier(const wchar_t* pszNom) {
  const std::wstring sNom = sNomNormalise(pszNom);
  m_sFichierErreur = sNom;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  const int nPosition = m_clRepertoire.nPositionEntree(sNom);
  if (nPosition < 0) return nErreur(kCodeAbsent);
  if (!m_bCatalogueEcrit) {
    if (const int32_t nCode = nEcritCatalogue(); nCode != 0) return nErreur(nCode);
  }
  return nErreur(nReecritSans({nPosition}, nullptr));
}

int32_t CZVZip::nSupprimeListe(const wchar_t* pszListe, CJaugeZip* pclJauge) {
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  std::vector<int> positions;
  PourChaqueNom(pszListe, [&](const std::wstring& sLigne) {
    const int n = m_clRepertoire.nPositionEntree(sNomNormalise(sLigne.c_str()));
    if (n >= 0) positions.push_back(n);
  });
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  if (positions.empty()) return nErreur(kCodeReouverture);
  if (!m_bCatalogueEcrit) {
    if (const int32_t nCode = nEcritCatalogue(); nCode != 0) return nErreur(nCode);
  }
  CJaugeZip::vNombreEtapes(pclJauge, static_cast<int32_t>(positions.size()) + 1);
  return nErreur(nReecritSans(positions, pclJauge));
}

int32_t CZVZip::nSupprimeTout() {
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  const std::wstring sChemin = m_sChemin;
  if (const int32_t nCode = nCree(sChemin.c_str()); nCode != 0) return nCode;
  return nOuvre(sChemin.c_str(), 1, 0);
}

int32_t CZVZip::nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool bValide) {
  const std::wstring sNouveau = sNomNormalise(pszNom);
  m_sFichierErreur = sNouveau;
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (nIndice < 1 || nIndice > m_clRepertoire.nNombreEntrees()) return nErreur(kCodeIndice);
  if (sNouveau.empty()) return nErreur(kCodeAbsent);
  const int nExistant = m_clRepertoire.nPositionEntree(sNouveau);
  if (nExistant >= 0 && nExistant != nIndice - 1) return nErreur(kCodeExisteDeja);
  bool bPerte = false;
  sVersCp1252(sNouveau, &bPerte);
  if (bPerte) return nErreur(kCodeAbsent);
  if (bValide) {
    if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  }
  m_clRepertoire.bRenommeEntree(nIndice - 1, sNouveau);
  if (!bValide) return nErreur(0);
  return nErreur(nEcritCatalogue());
}

int32_t CZVZip::nChangeMotDePasse(const wchar_t* pszMotDePasse) {
  m_sMotDePasse = pszMotDePasse != nullptr ? pszMotDePasse : L"";
  return nErreur(0);
}

int32_t CZVZip::nMotDePasse(std::wstring& sMotDePasse) {
  sMotDePasse = m_sMotDePasse;
  return 0;
}

int32_t CZVZip::nChangeNiveauCompression(int32_t) { return nErreur(kCodeSansNiveau); }

int32_t CZVZip::nNiveauCompression() { return kCodeSansNiveau; }

int32_t CZVZip::nChangeOptionsArchive(int32_t nOptions) {
  const int32_t nAvant = m_nOptions;
  m_nOptions = nOptions;
  return nAvant;
}

const wchar_t* CZVZip::pszExtensionVolume(int32_t nVolume) {
  if (nVolume == 0) {
    const size_t nPoint = m_sChemin.rfind(L'.');
    const size_t nSeparateur = m_sChemin.find_last_of(L"/\\");
    m_sExtensionVolume =
        nPoint != std::wstring::npos && (nSeparateur == std::wstring::npos || nPoint > nSeparateur) ? m_sChemin.substr(nPoint) : L"";
  } else {
    wchar_t sz[16];
    std::swprintf(sz, 16, L".%03d", nVolume);
    m_sExtensionVolume = sz;
  }
  return m_sExtensionVolume.c_str();
}

void CZVZip::vChangeNomsUTF8(bool) {}

int64_t CZVZip::nTailleArchive() {
  int64_t ll = m_clRepertoire.nTailleCatalogue() + (m_bMultiVolume ? 8 * static_cast<int64_t>(m_nVolumes) + 5 : 12);
  for (int i = 0; i < m_clRepertoire.nNombreEntrees(); ++i) {
    ll += static_cast<int64_t>(m_clRepertoire.pEntree(i)->m_llTailleStockee);
  }
  return ll;
}
