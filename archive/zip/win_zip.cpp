// The engine's reading side: opening, the central directory, lookups and the
// reading of one entry. The writing side is in win_zip_ecriture.cpp.
#include "archive/zip/win_zip.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <new>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"

namespace {

constexpr size_t kTailleCacheRepertoire = 32768;

std::wstring sAvecSlash(std::wstring s) {
  std::replace(s.begin(), s.end(), L'\\', L'/');
  return s;
}

std::wstring sAvecAntislash(std::wstring s) {
  std::replace(s.begin(), s.end(), L'/', L'\\');
  return s;
}

// Same path once separators and trailing blanks are set aside.
bool bMemeChemin(const std::wstring& a, const std::wstring& b) {
  auto fin = [](const std::wstring& s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == L' ') --n;
    return n;
  };
  const size_t na = fin(a), nb = fin(b);
  if (na != nb) return false;
  for (size_t i = 0; i < na; ++i) {
    const wchar_t ca = a[i] == L'\\' ? L'/' : a[i];
    const wchar_t cb = b[i] == L'\\' ? L'/' : b[i];
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace

CWinZip::CWinZip() = default;

CWinZip::~CWinZip() {
  vFermeLecture();
  if (m_bEcriture) nFinitEcriture();
  if (m_bDeflate) deflateEnd(&m_deflate);
}

void CWinZip::vReinitialise() {
  vFermeLecture();
  vAbandonneEcriture();
  m_fin = stFINZIP{};
  m_llPositionFin = 0;
  m_llAjout = 0;
  m_nDisqueVolumes = 0;
  m_llRepertoireVolumes = 0;
  m_debutsVolumes.clear();
  m_entrees.clear();
  m_index.clear();
  m_nCourant = -1;
  m_nCurseur = 0;
  m_sNomCourant.clear();
  m_sExtension.clear();
  m_sMotDePasse.clear();
  m_bZip64 = false;
  m_bMultiDisque = false;
  m_nNiveau = 6;
  m_bUtf8 = false;
  m_repertoireMemorise.clear();
  m_repertoireMemorise.shrink_to_fit();
}

int CWinZip::nOuvre(const std::string& sChemin, bool bCreation) {
  vReinitialise();
  m_llDecalage = m_llDecalageOuverture;
  m_sChemin = sChemin;
  if (bCreation) {
    m_llPositionFin = m_llDecalage;
    return kZipOk;
  }
  return nLitRepertoire();
}

bool CWinZip::bChangeMotDePasse(const wchar_t* pszMotDePasse) {
  m_sMotDePasse = pszMotDePasse ? pszMotDePasse : L"";
  for (wchar_t c : m_sMotDePasse) {
    if (static_cast<int32_t>(c) <= 0) {
      m_sMotDePasse.clear();
      return false;
    }
  }
  return true;
}

const stFICZIP* CWinZip::pEntreeCourante() const {
  if (m_nCourant < 0 || static_cast<size_t>(m_nCourant) >= m_entrees.size()) return nullptr;
  return m_entrees[static_cast<size_t>(m_nCourant)].get();
}

int CWinZip::nLitRepertoire() {
  if (!m_pFlux || !m_pFlux->bEstOuvert()) return kZipErreurES;
  const int64_t llTaille = m_pFlux->llTaille();
  if (llTaille < 0) return kZipErreurES;
  // The archive starts at the given offset: one outside the file, or an end
  // record found in front of it, is not the archive asked for.
  if (m_llDecalageOuverture < 0 || m_llDecalageOuverture > llTaille) return kZipMauvaiseArchive;
  int64_t llFin = 0;
  if (const int nCode = nChercheFin(*m_pFlux, llTaille, llFin); nCode != kZipOk) return nCode;
  if (llFin < m_llDecalageOuverture) return kZipMauvaiseArchive;

  unsigned char f[kTailleFin];
  size_t nLu = 0;
  if (!m_pFlux->bPositionne(llFin) || !m_pFlux->bLit(f, sizeof f, nLu)) return kZipErreurES;
  if (nLu != sizeof f) return kZipMauvaiseArchive;
  m_fin.nDisque = nLit16(f + 4);
  m_fin.nDisqueRepertoire = nLit16(f + 6);
  m_fin.llEntreesDisque = nLit16(f + 8);
  m_fin.llEntreesTotal = nLit16(f + 10);
  m_fin.llTailleRepertoire = nLit32(f + 12);
  m_fin.llOffsetRepertoire = nLit32(f + 16);
  m_fin.nLongueurCommentaire = nLit16(f + 20);
  {
    // The comment may run past the end of a damaged file: only what is
    // there is decoded, its announced length is kept.
    const size_t nDispo = static_cast<size_t>(
        std::min<int64_t>(m_fin.nLongueurCommentaire, llTaille - llFin - static_cast<int64_t>(kTailleFin)));
    std::string sCommentaire(nDispo, '\0');
    if (!m_pFlux->bLit(sCommentaire.data(), nDispo, nLu)) return kZipErreurES;
    m_fin.sCommentaire = sDepuisCp1252(sCommentaire.data(), nLu);
  }
  m_bMultiDisque = m_fin.llEntreesDisque != m_fin.llEntreesTotal || m_fin.nDisque != 0 || m_fin.nDisqueRepertoire != 0;
  m_llPositionFin = llFin;

  const bool bMarque64 = m_fin.llOffsetRepertoire == kMax32;
  const int64_t llFinRepertoire = static_cast<int64_t>(m_fin.llOffsetRepertoire + m_fin.llTailleRepertoire);
  if ((bMarque64 || llFin - llFinRepertoire >= static_cast<int64_t>(kTailleLocalisateur64)) &&
      llFin >= static_cast<int64_t>(kTailleLocalisateur64)) {
    unsigned char l[kTailleLocalisateur64];
    if (!m_pFlux->bPositionne(llFin - static_cast<int64_t>(kTailleLocalisateur64)) || !m_pFlux->bLit(l, sizeof l, nLu))
      return kZipErreurES;
    if (nLu == sizeof l && nLit32(l) == kSignatureLocalisateur64) {
      const uint64_t llOffset64 = nLit64(l + 8);
      const uint64_t llPosition64 = llOffset64 + static_cast<uint64_t>(m_llDecalageOuverture);
      if (llOffset64 > static_cast<uint64_t>(llTaille) || llPosition64 + kTailleFin64 > static_cast<uint64_t>(llTaille))
        return kZipMauvaiseArchive;
      unsigned char z[kTailleFin64];
      if (!m_pFlux->bPositionne(static_cast<int64_t>(llPosition64)) || !m_pFlux->bLit(z, sizeof z, nLu))
        return kZipErreurES;
      if (nLu != sizeof z || nLit32(z) != kSignatureFin64) return kZipMauvaiseArchive;
      const uint64_t llTailleEnregistrement = nLit64(z + 4);
      if (llTailleEnregistrement > static_cast<uint64_t>(llFin) - 32) return kZipMauvaiseArchive;
      m_fin.nDisque = nLit32(z + 16);
      m_fin.nDisqueRepertoire = nLit32(z + 20);
      m_fin.llEntreesDisque = nLit64(z + 24);
      m_fin.llEntreesTotal = nLit64(z + 32);
      m_fin.llTailleRepertoire = nLit64(z + 40);
      m_fin.llOffsetRepertoire = nLit64(z + 48);
      m_llPositionFin = llFin - static_cast<int64_t>(llTailleEnregistrement) - 32;
      // Its counts and offsets only fit the zip64 records: rewriting them
      // must keep those records.
      m_bZip64 = true;
      m_bMultiDisque = m_fin.llEntreesDisque != m_fin.llEntreesTotal || m_fin.nDisque != 0 ||
                       m_fin.nDisqueRepertoire != 0;
    } else if (bMarque64) {
      return kZipMauvaiseArchive;
    }
  }
  // The directory starts on an earlier volume of a split archive: its
  // pieces are gathered from the volumes before its headers are read.
  if (m_bMultiDisque && m_fin.nDisqueRepertoire < m_fin.nDisque) return nLitRepertoireVolumes();
  if (m_fin.llOffsetRepertoire > static_cast<uint64_t>(llTaille) ||
      m_fin.llTailleRepertoire > static_cast<uint64_t>(llTaille) ||
      static_cast<int64_t>(m_fin.llOffsetRepertoire + m_fin.llTailleRepertoire) > m_llPositionFin)
    return kZipMauvaiseArchive;
  m_llDecalage = m_llPositionFin - static_cast<int64_t>(m_fin.llOffsetRepertoire + m_fin.llTailleRepertoire);
  m_llAjout = static_cast<int64_t>(m_fin.llOffsetRepertoire);
  return nLitEntetesCentraux(*m_pFlux, m_llDecalage + static_cast<int64_t>(m_fin.llOffsetRepertoire), llTaille);
}

std::string CWinZip::sCheminVolume(uint32_t nDisque) const {
  const size_t nBarre = m_sChemin.rfind('/');
  const size_t nPoint = m_sChemin.rfind('.');
  const bool bExtension = nPoint != std::string::npos && (nBarre == std::string::npos || nPoint > nBarre);
  char sz[16];
  std::snprintf(sz, sizeof sz, ".z%02u", nDisque + 1);
  return (bExtension ? m_sChemin.substr(0, nPoint) : m_sChemin) + sz;
}

int CWinZip::nLitRepertoireVolumes() {
  // From the directory's volume, at its offset, through every following
  // volume to the end records of the last one (the archive's own file).
  // Each piece must lie inside its volume, and together they must make the
  // announced size, before the headers are read from the gathered copy.
  const int nMemoire = ::memfd_create("zvzip-repertoire", MFD_CLOEXEC);
  if (nMemoire < 0) return kZipErreurES;
  CPosixFile copie;
  copie.vAdopte(nMemoire);
  uint64_t llReste = m_fin.llTailleRepertoire;
  std::vector<unsigned char> bloc(kTailleCacheRepertoire);
  for (uint32_t nDisque = m_fin.nDisqueRepertoire; nDisque <= m_fin.nDisque && llReste > 0; ++nDisque) {
    CPosixFile volume;
    CPosixFile* pVolume = m_pFlux;
    if (nDisque != m_fin.nDisque) {
      if (!volume.bOuvre(sCheminVolume(nDisque), kAccesLecture)) return kZipErreurES;
      pVolume = &volume;
    }
    const int64_t llTailleVolume = nDisque == m_fin.nDisque ? m_llPositionFin : pVolume->llTaille();
    int64_t llDebut = nDisque == m_fin.nDisqueRepertoire ? static_cast<int64_t>(m_fin.llOffsetRepertoire) : 0;
    if (llTailleVolume < 0 || llDebut > llTailleVolume || !pVolume->bPositionne(llDebut)) return kZipMauvaiseArchive;
    uint64_t llPiece = std::min<uint64_t>(llReste, static_cast<uint64_t>(llTailleVolume - llDebut));
    llReste -= llPiece;
    while (llPiece > 0) {
      size_t nLu = 0;
      const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(llPiece, bloc.size()));
      if (!pVolume->bLit(bloc.data(), nDemande, nLu) || nLu != nDemande || !copie.bEcrit(bloc.data(), nLu)) {
        return kZipErreurES;
      }
      llPiece -= nLu;
    }
  }
  if (llReste != 0) return kZipMauvaiseArchive;
  m_llDecalage = 0;
  m_llAjout = static_cast<int64_t>(m_fin.llOffsetRepertoire);
  const int64_t llCopie = copie.llTaille();
  return nLitEntetesCentraux(copie, 0, llCopie);
}

int CWinZip::nLitEntetesCentraux(CPosixFile& flux, int64_t llDebut, int64_t llTailleFichier) {
  const uint64_t llTotal = m_fin.llEntreesTotal;
  const uint64_t llTailleRepertoire = m_fin.llTailleRepertoire;
  if (llTailleRepertoire == 0 && (&flux != m_pFlux || llDebut == m_llPositionFin)) {
    if (llTotal != 0) return kZipMauvaiseArchive;
    return kZipOk;
  }
  // Every header takes at least 46 bytes of the directory, which lies in the
  // file: a count that cannot fit is refused before anything is reserved.
  if (llTotal > llTailleRepertoire / kTailleEnteteCentrale || llDebut + static_cast<int64_t>(llTailleRepertoire) > llTailleFichier)
    return kZipMauvaiseArchive;
  try {
    m_entrees.reserve(static_cast<size_t>(llTotal));
  } catch (const std::bad_alloc&) {
    return kZipMemoire;
  }
  CLecteurTampon lecteur(flux, kTailleCacheRepertoire);
  if (!lecteur.bPositionne(llDebut)) return kZipErreurES;
  std::vector<unsigned char> variable;
  uint64_t llConsomme = 0;
  for (uint64_t i = 0; i < llTotal; ++i) {
    unsigned char h[kTailleEnteteCentrale];
    if (llConsomme + kTailleEnteteCentrale > llTailleRepertoire || !lecteur.bLitExact(h, sizeof h)) {
      m_entrees.clear();
      return kZipMauvaiseArchive;
    }
    const size_t nVariable = static_cast<size_t>(nLit16(h + 28)) + nLit16(h + 30) + nLit16(h + 32);
    llConsomme += kTailleEnteteCentrale + nVariable;
    variable.resize(nVariable);
    if (llConsomme > llTailleRepertoire || !lecteur.bLitExact(variable.data(), nVariable)) {
      m_entrees.clear();
      return kZipMauvaiseArchive;
    }
    auto pEntree = std::make_unique<stFICZIP>();
    bool bZip64 = false;
    if (nDecodeEnteteCentrale(h, variable.data(), nVariable, *pEntree, bZip64) != kZipOk) {
      m_entrees.clear();
      return kZipMauvaiseArchive;
    }
    if (bZip64) m_bZip64 = true;
    m_entrees.push_back(std::move(pEntree));
  }
  vReconstruitIndex();
  return kZipOk;
}

void CWinZip::vReconstruitIndex() {
  m_index.clear();
  m_index.reserve(m_entrees.size());
  for (size_t i = 0; i < m_entrees.size(); ++i) m_index.emplace(m_entrees[i]->sNom, static_cast<int>(i));
}

int CWinZip::nPremiereEntree() {
  m_nCurseur = 0;
  return nEntreeSuivante();
}

int CWinZip::nEntreeSuivante(bool bRedemarre) {
  if (bRedemarre) m_nCurseur = 0;
  if (static_cast<size_t>(m_nCurseur) >= m_entrees.size()) {
    m_nCurseur = 0;
    return kZipFinListe;
  }
  m_nCourant = m_nCurseur++;
  return kZipOk;
}

int CWinZip::nChercheNom(const std::wstring& sNomDonne, bool bSensibleCasse) {
  const std::wstring sNom = sAvecSlash(sNomDonne);
  if (!m_index.empty()) {
    const auto it = m_index.find(sNom);
    if (it != m_index.end() && (!bSensibleCasse || m_entrees[static_cast<size_t>(it->second)]->sNom == sNom)) {
      m_nCourant = it->second;
      return kZipOk;
    }
  }
  const std::wstring sAntislash = sAvecAntislash(sNom);
  auto bEgal = [bSensibleCasse](const std::wstring& a, const std::wstring& b) {
    return bSensibleCasse ? a == b : bMemeChemin(a, b);
  };
  for (int nPasse = 0; nPasse < 3; ++nPasse) {
    for (size_t i = 0; i < m_entrees.size(); ++i) {
      const std::wstring& sEntree = m_entrees[i]->sNom;
      const bool bTrouve = nPasse == 0   ? bEgal(sEntree, sNom)
                           : nPasse == 1 ? bEgal(sEntree, sAntislash)
                                         : bEgal(sAvecAntislash(sEntree), sAntislash);
      if (bTrouve) {
        m_nCourant = static_cast<int>(i);
        return kZipOk;
      }
    }
  }
  return kZipErreurES;
}

const wchar_t* CWinZip::pszNomCourant() {
  const stFICZIP* pEntree = pEntreeCourante();
  m_sNomCourant = pEntree ? sAvecAntislash(pEntree->sNom) : std::wstring();
  return m_sNomCourant.c_str();
}

int CWinZip::nVerifieEnteteLocale(stFICZIP& entree, int64_t& llDonnees) {
  unsigned char h[kTailleEnteteLocale];
  size_t nLu = 0;
  const int64_t llPosition = m_llDecalage + entree.llOffsetLocal;
  if (!m_pFlux->bPositionne(llPosition) || !m_pFlux->bLit(h, sizeof h, nLu)) return kZipErreurES;
  if (nLu != sizeof h || nLit32(h) != kSignatureLocale) return kZipMauvaiseArchive;
  const uint16_t nVersion = nLit16(h + 4);
  const uint16_t nFlags = nLit16(h + 6);
  const uint16_t nMethode = nLit16(h + 8);
  const uint32_t nCrc = nLit32(h + 14);
  uint64_t llStockee = nLit32(h + 18);
  uint64_t llOrigine = nLit32(h + 22);
  const uint16_t nLongueurNom = nLit16(h + 26);
  const uint16_t nLongueurExtra = nLit16(h + 28);
  const bool bDescripteur = (nFlags & kFlagDescripteur) != 0;
  if (nMethode != entree.nMethode) return kZipMauvaiseArchive;
  if (nMethode != kMethodeStockee && nMethode != kMethodeDeflate) return kZipMethodeNonGeree;
  if (!bDescripteur && nCrc != entree.nCrc) return kZipMauvaiseArchive;
  if (nLongueurNom != entree.nLongueurNom) return kZipMauvaiseArchive;

  std::string sVariable(static_cast<size_t>(nLongueurNom) + nLongueurExtra, '\0');
  if (!m_pFlux->bLit(sVariable.data(), sVariable.size(), nLu)) return kZipErreurES;
  if (nLu != sVariable.size()) return kZipMauvaiseArchive;
  const std::wstring sNomLocal = sDecodeNom(sVariable.data(), nLongueurNom, (nFlags & kFlagUtf8) != 0);
  if (wcscasecmp(sNomLocal.c_str(), entree.sNom.c_str()) != 0) return kZipMauvaiseArchive;
  if (nVersion == kVersionZip64 && llOrigine == kMax32) {
    const unsigned char* pBloc = nullptr;
    size_t nBloc = 0;
    const auto* pExtra = reinterpret_cast<const unsigned char*>(sVariable.data()) + nLongueurNom;
    if (bBlocZip64(pExtra, nLongueurExtra, pBloc, nBloc) && nBloc >= 8) {
      llOrigine = nLit64(pBloc);
      if (nBloc >= 16) llStockee = nLit64(pBloc + 8);
    }
  }
  if (!bDescripteur && nVersion != kVersionZip64 && llStockee != entree.llTailleStockee) return kZipMauvaiseArchive;
  if (!bDescripteur && llOrigine != entree.llTailleOrigine) return kZipMauvaiseArchive;

  llDonnees = entree.llOffsetLocal + static_cast<int64_t>(kTailleEnteteLocale + sVariable.size());
  if (entree.bChiffre) {
    if (entree.llTailleStockee < kTailleEnteteChiffre) return kZipMauvaiseArchive;
    if (!m_pFlux->bLit(entree.abEnteteChiffre, kTailleEnteteChiffre, nLu)) return kZipErreurES;
    if (nLu != kTailleEnteteChiffre) return kZipMauvaiseArchive;
    llDonnees += static_cast<int64_t>(kTailleEnteteChiffre);
  }
  return kZipOk;
}

void CWinZip::vFermeLecture() {
  if (m_bInflate) inflateEnd(&m_inflate);
  m_bInflate = false;
  m_bLecture = false;
  m_bEntierLecture = false;
}

bool CWinZip::bPrepareLectureEntiere() {
  const size_t nStockes = static_cast<size_t>(m_llStockesRestants);
  m_stockesEntiers.resize(nStockes);
  size_t nLu = 0;
  if (!m_pFlux->bPositionne(m_llDecalage + m_llPositionDonnees) ||
      !m_pFlux->bLit(m_stockesEntiers.data(), nStockes, nLu) || nLu != nStockes)
    return false;
  if (m_bChiffreLecture) m_cleLecture.vDechiffre(m_stockesEntiers.data(), nStockes);
  m_llPositionDonnees += static_cast<int64_t>(nStockes);
  m_llStockesRestants = 0;
  m_donneesLues.resize(static_cast<size_t>(m_llOrigineRestants));
  m_nServis = 0;
  if (m_deflateEntier.bDecompresse(m_stockesEntiers.data(), nStockes, m_donneesLues.data(), m_donneesLues.size())) {
    m_bEntierPret = true;
    return true;
  }
  // Not what the directory announced: zlib's stream reads it as it would
  // have from the file, to the same end.
  m_bEntierLecture = false;
  m_inflate = z_stream{};
  if (inflateInit2(&m_inflate, -MAX_WBITS) != Z_OK) return false;
  m_bInflate = true;
  m_entree.swap(m_stockesEntiers);
  m_nEntreeDebut = 0;
  m_nEntreeFin = nStockes;
  return true;
}

int CWinZip::nOuvreEntree() {
  if (!pEntreeCourante()) return kZipPasDEntree;
  vFermeLecture();
  stFICZIP& entree = *m_entrees[static_cast<size_t>(m_nCourant)];
  int64_t llDonnees = 0;
  if (const int nCode = nVerifieEnteteLocale(entree, llDonnees); nCode != kZipOk) return nCode;
  uint64_t llStockes = entree.llTailleStockee;
  if (entree.bChiffre) {
    m_cleLecture.vInitialise(m_sMotDePasse);
    unsigned char abEntete[kTailleEnteteChiffre];
    std::copy(std::begin(entree.abEnteteChiffre), std::end(entree.abEnteteChiffre), abEntete);
    m_cleLecture.vDechiffre(abEntete, sizeof abEntete);
    const unsigned char cAttendu = (entree.nFlags & kFlagDescripteur) ? static_cast<unsigned char>(entree.nDateHeure >> 8)
                                                                      : static_cast<unsigned char>(entree.nCrc >> 24);
    if (abEntete[11] != cAttendu) return kZipMauvaisMotDePasse;
    llStockes -= kTailleEnteteChiffre;
  }
  if (!m_bMultiDisque) {
    // Data announced past the end of the file: the entry is damaged.
    const int64_t llTaille = m_pFlux->llTaille();
    if (llTaille < 0) return kZipErreurES;
    if (llStockes > static_cast<uint64_t>(llTaille) ||
        m_llDecalage + llDonnees > llTaille - static_cast<int64_t>(llStockes))
      return kZipMauvaiseArchive;
  }
  m_nMethodeLecture = entree.nMethode;
  // A bounded entry of one file is inflated whole, at first read.
  m_bEntierLecture = m_nMethodeLecture == kMethodeDeflate && !m_bMultiDisque && entree.llTailleOrigine > 0 &&
                     entree.llTailleOrigine <= CDeflateEntier::kTailleMax && llStockes <= CDeflateEntier::kTailleMax;
  m_bEntierPret = false;
  if (m_nMethodeLecture == kMethodeDeflate && !m_bEntierLecture) {
    m_inflate = z_stream{};
    const int nZ = inflateInit2(&m_inflate, -MAX_WBITS);
    if (nZ != Z_OK) return nZ == Z_MEM_ERROR ? kZipMemoire : kZipErreurES;
    m_bInflate = true;
  }
  if (m_entree.size() != kTailleTamponDonnees) m_entree.resize(kTailleTamponDonnees);
  m_nEntreeDebut = m_nEntreeFin = 0;
  m_bChiffreLecture = entree.bChiffre;
  m_nCrcAttendu = entree.nCrc;
  m_nCrcLecture = 0;
  m_llStockesRestants = llStockes;
  m_llOrigineRestants = entree.llTailleOrigine;
  m_llPositionDonnees = llDonnees;
  m_bLecture = true;
  return kZipOk;
}

bool CWinZip::bLitDonnees(void* pBuffer, size_t nLongueur, size_t& nProduits) {
  nProduits = 0;
  if (!m_bLecture) return false;
  if (nLongueur == 0) return true;
  nLongueur = static_cast<size_t>(std::min<uint64_t>(nLongueur, m_llOrigineRestants));
  if (nLongueur == 0) return true;
  auto* pSortie = static_cast<unsigned char*>(pBuffer);
  if (m_bEntierLecture && !m_bEntierPret && !bPrepareLectureEntiere()) return false;
  if (m_bEntierLecture) {
    nProduits = std::min(nLongueur, m_donneesLues.size() - m_nServis);
    std::copy_n(m_donneesLues.data() + m_nServis, nProduits, pSortie);
    m_nCrcLecture = CDeflateEntier::nCrc32(m_nCrcLecture, pSortie, nProduits);
    m_nServis += nProduits;
    m_llOrigineRestants -= nProduits;
    return nProduits > 0;
  }
  bool bFinFlux = false;
  while (nProduits < nLongueur && !bFinFlux) {
    if (m_nEntreeDebut == m_nEntreeFin && m_llStockesRestants > 0) {
      const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(m_entree.size(), m_llStockesRestants));
      size_t nLu = 0;
      if (!m_pFlux->bPositionne(m_llDecalage + m_llPositionDonnees) || !m_pFlux->bLit(m_entree.data(), nDemande, nLu))
        return false;
      if (nLu == 0) {
        if (!m_bMultiDisque) return false;
        // The rest lies on the next volume, once the owner has switched
        // the stream.
        if (nProduits == 0) m_llPositionDonnees = 0;
        return true;
      }
      if (m_bChiffreLecture) m_cleLecture.vDechiffre(m_entree.data(), nLu);
      m_llPositionDonnees += static_cast<int64_t>(nLu);
      m_llStockesRestants -= nLu;
      m_nEntreeDebut = 0;
      m_nEntreeFin = nLu;
    }
    const size_t nDisponible = m_nEntreeFin - m_nEntreeDebut;
    size_t nFait = 0;
    if (m_nMethodeLecture == kMethodeDeflate) {
      m_inflate.next_in = m_entree.data() + m_nEntreeDebut;
      m_inflate.avail_in = static_cast<uInt>(nDisponible);
      m_inflate.next_out = pSortie + nProduits;
      m_inflate.avail_out = static_cast<uInt>(std::min<size_t>(nLongueur - nProduits, UINT32_MAX));
      const int nZ = inflate(&m_inflate, Z_SYNC_FLUSH);
      m_nEntreeDebut += nDisponible - m_inflate.avail_in;
      nFait = static_cast<size_t>(m_inflate.next_out - (pSortie + nProduits));
      if (nZ == Z_STREAM_END) {
        bFinFlux = true;
      } else if (nZ != Z_OK && !(nZ == Z_BUF_ERROR && nFait > 0)) {
        return false;
      }
      // Input exhausted with nothing more to come: the data ends early.
      if (nFait == 0 && !bFinFlux && m_nEntreeDebut == m_nEntreeFin && m_llStockesRestants == 0) return false;
    } else {
      if (nDisponible == 0) break;
      nFait = std::min(nDisponible, nLongueur - nProduits);
      std::copy_n(m_entree.data() + m_nEntreeDebut, nFait, pSortie + nProduits);
      m_nEntreeDebut += nFait;
    }
    m_nCrcLecture = CDeflateEntier::nCrc32(m_nCrcLecture, pSortie + nProduits, nFait);
    m_llOrigineRestants -= nFait;
    nProduits += nFait;
  }
  return nProduits > 0 || m_bMultiDisque;
}

int CWinZip::nFermeEntree(bool bLecture, bool bGarde) {
  if (!bLecture) {
    if (!bGarde) {
      if (!m_bEcriture) return kZipOk;
      vAbandonneEcriture();
      return nEcritRepertoire(false, false);
    }
    if (m_bMultiDisque) return kZipMultiDisque;
    return nFinitEcriture();
  }
  if (!m_bLecture) return kZipOk;
  const bool bComplet = m_llOrigineRestants == 0;
  vFermeLecture();
  return bComplet && m_nCrcLecture != m_nCrcAttendu ? kZipErreurCrc : kZipOk;
}
