// The engine's writing side: new entries, the central directory and end
// records, deletion and renaming in place, and split-volume bookkeeping.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <new>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"

namespace {

constexpr size_t kTailleCacheEcriture = 65536;
constexpr size_t kTailleCopie = 65536;
constexpr uint16_t kVersionFaiteUnix = 0x0314;

// Modification time and attribute word of a source item; the current time
// and 0 for data that comes from memory.
void vInfosSource(const std::string& sSource, int64_t& llTemps, uint32_t& nAttributs) {
  struct stat st {};
  if (!sSource.empty() && ::stat(sSource.c_str(), &st) == 0) {
    llTemps = st.st_mtime;
    nAttributs = st.st_mode & 0xFFFF;
    return;
  }
  llTemps = std::time(nullptr);
  nAttributs = 0;
}

}  // namespace

stFICZIP* CWinZip::pNouvelleEntree(const std::string& sSource, const std::wstring& sNom, uint16_t nMethode) {
  auto pEntree = std::make_unique<stFICZIP>();
  stFICZIP& e = *pEntree;
  e.nMethode = nMethode;
  e.nFlags = nMethode == kMethodeDeflate ? nFlagsNiveau(m_nNiveau) : 0;
  if (nMethode == kMethodeDeflate && !m_sMotDePasse.empty()) {
    e.bChiffre = true;
    e.sMotDePasse = m_sMotDePasse;
    e.nFlags |= kFlagChiffre | kFlagDescripteur;
  }
  e.bUtf8 = m_bUtf8;
  int64_t llTemps = 0;
  vInfosSource(sSource, llTemps, e.nAttributs);
  e.nDateHeure = nDateDosLocale(llTemps);
  vDecoupeDateDos(e);
  e.sNom = sNom;
  std::replace(e.sNom.begin(), e.sNom.end(), L'\\', L'/');
  e.sNomCode = sEncodeNom(e.sNom, e.bUtf8);
  if (e.bUtf8) e.nFlags |= kFlagUtf8;
  if (e.sNomCode.size() > 0xFFFF) return nullptr;
  e.nLongueurNom = static_cast<uint16_t>(e.sNomCode.size());
  e.nDisque = m_fin.nDisque;
  e.nVersionFaite = kVersionFaiteUnix;
  e.nVersionRequise = kVersionStandard;
  e.llOffsetLocal = m_llAjout;
  vAjouteEntree(std::move(pEntree));
  return m_entrees.back().get();
}

void CWinZip::vAjouteEntree(std::unique_ptr<stFICZIP> pEntree) {
  m_entrees.push_back(std::move(pEntree));
  m_nCourant = static_cast<int>(m_entrees.size() - 1);
  m_index.emplace(m_entrees.back()->sNom, m_nCourant);
}

void CWinZip::vRetireEntree(size_t nIndice) {
  m_entrees.erase(m_entrees.begin() + static_cast<std::ptrdiff_t>(nIndice));
  vReconstruitIndex();
  m_nCourant = m_entrees.empty() ? -1 : 0;
}

int CWinZip::nPrepareDeflate() {
  if (m_bDeflate && m_nNiveauDeflate == m_nNiveau && deflateReset(&m_deflate) == Z_OK) return Z_OK;
  if (m_bDeflate) deflateEnd(&m_deflate);
  m_deflate = z_stream{};
  const int nZ = deflateInit2(&m_deflate, m_nNiveau, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  m_bDeflate = nZ == Z_OK;
  m_nNiveauDeflate = m_nNiveau;
  return nZ;
}

int CWinZip::nEcritEnteteLocale(stFICZIP& entree, bool bAvecChiffre) {
  const std::string sEntete = sEnteteLocale(entree, entree.bZip64);
  if (!m_pFlux->bPositionne(m_llDecalage + entree.llOffsetLocal) || !m_pFlux->bEcrit(sEntete.data(), sEntete.size()))
    return kZipErreurES;
  if (bAvecChiffre) {
    unsigned char abEntete[kTailleEnteteChiffre];
    m_cleEcriture.vInitialise(entree.sMotDePasse);
    if (!bPrepareEnteteChiffre(m_cleEcriture, static_cast<uint16_t>(entree.nDateHeure & 0xFFFF), abEntete) ||
        !m_pFlux->bEcrit(abEntete, sizeof abEntete))
      return kZipErreurES;
  }
  return kZipOk;
}

int CWinZip::nDebutAjout(const std::string& sSource, const std::wstring& sNom, uint64_t llTaille) {
  if (m_bMultiDisque) return kZipMultiDisque;
  if (m_bEcriture) {
    if (const int nCode = nFinitEcriture(); nCode != kZipOk) return nCode;
  }
  stFICZIP* pEntree = nullptr;
  try {
    pEntree = pNouvelleEntree(sSource, sNom, kMethodeDeflate);
  } catch (const std::bad_alloc&) {
    return kZipMemoire;
  }
  if (!pEntree) return kZipErreurES;
  stFICZIP& e = *pEntree;
  e.llTailleOrigine = llTaille;
  // Room for 64-bit sizes is taken when the entry may need it, so that the
  // header can be rewritten in place with the final sizes.
  e.bZip64 = bTaillesZip64(e, m_bZip64, static_cast<uint64_t>(e.llOffsetLocal)) ||
             compressBound(static_cast<uLong>(llTaille)) + kTailleEnteteChiffre >= kMax32;

  // A bounded entry is gathered and compressed whole; the others, and one
  // whose compressor cannot be had, go through zlib's stream.
  m_bEntierEcriture = llTaille <= CDeflateEntier::kTailleMax && m_deflateEntier.bPrepare(m_nNiveau);
  m_donneesEntieres.clear();
  if (!m_bEntierEcriture) {
    if (const int nZ = nPrepareDeflate(); nZ != Z_OK) {
      vRetireEntree(m_entrees.size() - 1);
      return nZ == Z_MEM_ERROR ? kZipMemoire : kZipErreurES;
    }
  }
  if (m_sortie.size() != kTailleTamponDonnees) m_sortie.resize(kTailleTamponDonnees);
  m_nSortie = 0;
  m_nCrcEcriture = 0;
  m_bChiffreEcriture = e.bChiffre;
  m_bEchecEcriture = false;
  if (const int nCode = nEcritEnteteLocale(e, e.bChiffre); nCode != kZipOk) {
    vRetireEntree(m_entrees.size() - 1);
    return nCode;
  }
  m_llEcriture = m_pFlux->llPosition();
  m_bEcriture = true;
  return kZipOk;
}

bool CWinZip::bVideSortie(size_t nLongueur) {
  if (nLongueur == 0) return true;
  if (m_bChiffreEcriture) m_cleEcriture.vChiffre(m_sortie.data(), nLongueur);
  if (!m_pFlux->bPositionne(m_llEcriture) || !m_pFlux->bEcrit(m_sortie.data(), nLongueur)) {
    m_bEchecEcriture = true;
    return false;
  }
  m_llEcriture += static_cast<int64_t>(nLongueur);
  m_nSortie = 0;
  return true;
}

bool CWinZip::bEcritDonnees(const void* pDonnees, size_t nLongueur) {
  if (m_bMultiDisque || !m_bEcriture || m_bEchecEcriture) return false;
  const auto* p = static_cast<const unsigned char*>(pDonnees);
  if (m_bEntierEcriture) {
    if (nLongueur <= CDeflateEntier::kTailleMax - m_donneesEntieres.size()) {
      m_donneesEntieres.insert(m_donneesEntieres.end(), p, p + nLongueur);
      return true;
    }
    if (!bPasseAuFlux()) return false;
  }
  return bDeflateFlux(p, nLongueur);
}

bool CWinZip::bPasseAuFlux() {
  m_bEntierEcriture = false;
  if (nPrepareDeflate() != Z_OK) {
    m_bEchecEcriture = true;
    return false;
  }
  const bool bOk = bDeflateFlux(m_donneesEntieres.data(), m_donneesEntieres.size());
  m_donneesEntieres.clear();
  return bOk;
}

bool CWinZip::bEcritEntier(uint64_t& llSortie) {
  const size_t nEntree = m_donneesEntieres.size();
  m_compresseEntier.resize(m_deflateEntier.nTailleMaxCompresse(nEntree));
  const size_t nSortie =
      m_deflateEntier.nCompresse(m_donneesEntieres.data(), nEntree, m_compresseEntier.data(), m_compresseEntier.size());
  if (nSortie == 0 && nEntree > 0) return false;
  m_nCrcEcriture = CDeflateEntier::nCrc32(0, m_donneesEntieres.data(), nEntree);
  if (m_bChiffreEcriture) m_cleEcriture.vChiffre(m_compresseEntier.data(), nSortie);
  if (!m_pFlux->bPositionne(m_llEcriture) || !m_pFlux->bEcrit(m_compresseEntier.data(), nSortie)) return false;
  m_llEcriture += static_cast<int64_t>(nSortie);
  llSortie = nSortie;
  return true;
}

bool CWinZip::bDeflateFlux(const unsigned char* p, size_t nLongueur) {
  while (nLongueur > 0) {
    // zlib counts in 32 bits: feed it in pieces.
    const uInt nMorceau = static_cast<uInt>(std::min<size_t>(nLongueur, 1u << 30));
    m_nCrcEcriture = CDeflateEntier::nCrc32(m_nCrcEcriture, p, nMorceau);
    m_deflate.next_in = const_cast<Bytef*>(p);
    m_deflate.avail_in = nMorceau;
    while (m_deflate.avail_in > 0) {
      if (m_nSortie == m_sortie.size() && !bVideSortie(m_nSortie)) return false;
      m_deflate.next_out = m_sortie.data() + m_nSortie;
      m_deflate.avail_out = static_cast<uInt>(m_sortie.size() - m_nSortie);
      if (deflate(&m_deflate, Z_NO_FLUSH) == Z_STREAM_ERROR) return false;
      m_nSortie = m_sortie.size() - m_deflate.avail_out;
    }
    p += nMorceau;
    nLongueur -= nMorceau;
  }
  return true;
}

void CWinZip::vAbandonneEcriture() {
  if (!m_bEcriture) return;
  m_bEcriture = false;
  m_bEntierEcriture = false;
  if (!m_entrees.empty()) vRetireEntree(m_entrees.size() - 1);
}

bool CWinZip::bFinitFlux() {
  bool bOk = true;
  while (bOk) {
    m_deflate.next_in = nullptr;
    m_deflate.avail_in = 0;
    m_deflate.next_out = m_sortie.data() + m_nSortie;
    m_deflate.avail_out = static_cast<uInt>(m_sortie.size() - m_nSortie);
    const int nZ = deflate(&m_deflate, Z_FINISH);
    m_nSortie = m_sortie.size() - m_deflate.avail_out;
    if (nZ == Z_STREAM_END) break;
    if (nZ != Z_OK && nZ != Z_BUF_ERROR) bOk = false;
    else if (m_nSortie == m_sortie.size()) bOk = bVideSortie(m_nSortie);
  }
  return bOk && bVideSortie(m_nSortie);
}

int CWinZip::nFinitEcriture() {
  if (!m_bEcriture) return kZipOk;
  bool bOk = !m_bEchecEcriture;
  uint64_t llEntree = 0, llSortie = 0;
  bool bTexte = false;
  if (m_bEntierEcriture) {
    m_bEntierEcriture = false;
    llEntree = m_donneesEntieres.size();
    bOk = bOk && bEcritEntier(llSortie);
    bTexte = CDeflateEntier::bTexte(m_donneesEntieres.data(), m_donneesEntieres.size());
  } else {
    bOk = bOk && bFinitFlux();
    llEntree = m_deflate.total_in;
    llSortie = m_deflate.total_out;
    bTexte = m_deflate.data_type == Z_TEXT;
  }
  stFICZIP& e = *m_entrees.back();
  e.nCrc = m_nCrcEcriture;
  e.llTailleStockee = llSortie + (e.bChiffre ? kTailleEnteteChiffre : 0);
  e.llTailleOrigine = llEntree;
  e.nAttributsInternes = bTexte ? 1 : 0;
  int nCode = bOk ? kZipOk : kZipErreurES;
  if (nCode == kZipOk && e.bChiffre) {
    std::string sDescripteur;
    vAjoute32(sDescripteur, e.nCrc);
    if (e.bZip64) {
      vAjoute64(sDescripteur, e.llTailleStockee);
      vAjoute64(sDescripteur, e.llTailleOrigine);
    } else {
      vAjoute32(sDescripteur, static_cast<uint32_t>(e.llTailleStockee));
      vAjoute32(sDescripteur, static_cast<uint32_t>(e.llTailleOrigine));
    }
    if (!m_pFlux->bPositionne(m_llEcriture) || !m_pFlux->bEcrit(sDescripteur.data(), sDescripteur.size()))
      nCode = kZipErreurCrc;
    else
      m_llEcriture += static_cast<int64_t>(sDescripteur.size());
  } else if (nCode == kZipOk) {
    // Sizes that outgrew a header written without room for them would
    // corrupt the entry: it is refused instead.
    if (!e.bZip64 && (e.llTailleStockee >= kMax32 || e.llTailleOrigine >= kMax32)) nCode = kZipErreurES;
    else nCode = nEcritEnteteLocale(e, false);
  }
  if (nCode != kZipOk) {
    m_bEcriture = false;
    vRetireEntree(m_entrees.size() - 1);
    return nCode;
  }
  m_bEcriture = false;
  m_llAjout = m_llEcriture - m_llDecalage;
  m_fin.llOffsetRepertoire = static_cast<uint64_t>(m_llAjout);
  m_llPositionFin = m_llEcriture;
  return kZipOk;
}

int CWinZip::nAjouteRepertoire(const std::string& sSource, const std::wstring& sNom) {
  if (m_bMultiDisque) return kZipMultiDisque;
  if (m_bEcriture) {
    if (const int nCode = nFinitEcriture(); nCode != kZipOk) return nCode;
  }
  std::wstring sNomRepertoire = sNom;
  // Every zip reader knows a directory by its final "/".
  if (sNomRepertoire.empty() || (sNomRepertoire.back() != L'/' && sNomRepertoire.back() != L'\\'))
    sNomRepertoire.push_back(L'/');
  stFICZIP* pEntree = nullptr;
  try {
    pEntree = pNouvelleEntree(sSource, sNomRepertoire, kMethodeStockee);
  } catch (const std::bad_alloc&) {
    return kZipMemoire;
  }
  if (!pEntree) return kZipErreurES;
  pEntree->bZip64 = bTaillesZip64(*pEntree, m_bZip64, static_cast<uint64_t>(pEntree->llOffsetLocal));
  if (const int nCode = nEcritEnteteLocale(*pEntree, false); nCode != kZipOk) {
    vRetireEntree(m_entrees.size() - 1);
    return nCode;
  }
  m_llAjout = m_pFlux->llPosition() - m_llDecalage;
  m_fin.llOffsetRepertoire = static_cast<uint64_t>(m_llAjout);
  m_llPositionFin = m_pFlux->llPosition();
  return nEcritRepertoire(false, false);
}

int CWinZip::nMemoriseRepertoire(bool bVolumes, bool bGarde) {
  if (m_bMultiDisque) return kZipMultiDisque;
  m_repertoireMemorise.clear();
  if (bGarde) {
    const int64_t llTaille = m_pFlux->llTaille();
    const int64_t llDebut = m_llDecalage + static_cast<int64_t>(m_fin.llOffsetRepertoire);
    if (llTaille < 0 || llDebut > llTaille) return kZipErreurES;
    const uint64_t llLongueur = std::min<uint64_t>(m_fin.llTailleRepertoire, static_cast<uint64_t>(llTaille - llDebut));
    try {
      m_repertoireMemorise.resize(static_cast<size_t>(llLongueur));
    } catch (const std::bad_alloc&) {
      return kZipMemoire;
    }
    size_t nLu = 0;
    if (!m_pFlux->bPositionne(llDebut) || !m_pFlux->bLit(m_repertoireMemorise.data(), m_repertoireMemorise.size(), nLu) ||
        nLu != m_repertoireMemorise.size())
      return kZipErreurES;
  }
  const int64_t llCoupe = bVolumes ? m_llRepertoireVolumes : m_llDecalage + m_llAjout;
  return m_pFlux->bChangeTaille(llCoupe) ? kZipOk : kZipErreurES;
}

int CWinZip::nEcritCentral(CPosixFile& flux, bool bVolumes, bool bAvecMemorise) {
  const int64_t llPosition = bVolumes ? m_llRepertoireVolumes : m_llDecalage + m_llAjout;
  if (!flux.bPositionne(llPosition)) return kZipErreurES;
  const uint64_t llOffset = static_cast<uint64_t>(bVolumes ? m_llRepertoireVolumes : m_llAjout);
  CEcrivainTampon ecrivain(flux, kTailleCacheEcriture);
  auto bEcritEntete = [&](stFICZIP& e) {
    const uint64_t llLocal = static_cast<uint64_t>(bVolumes ? e.llOffsetRebase : e.llOffsetLocal);
    const uint32_t nDisque = bVolumes ? e.nDisqueRebase : e.nDisque;
    const std::string s = sEnteteCentrale(e, bTaillesZip64(e, m_bZip64, llLocal), llLocal, nDisque);
    return ecrivain.bEcrit(s.data(), s.size());
  };
  bool bOk = true;
  if (bAvecMemorise && !m_entrees.empty()) {
    bOk = ecrivain.bEcrit(m_repertoireMemorise.data(), m_repertoireMemorise.size()) && bEcritEntete(*m_entrees.back());
  } else {
    for (size_t i = 0; bOk && i < m_entrees.size(); ++i) bOk = bEcritEntete(*m_entrees[i]);
  }
  if (!bOk) return kZipErreurES;
  stFINZIP fin = m_fin;
  if (bVolumes) fin.nDisque = fin.nDisqueRepertoire = m_nDisqueVolumes;
  fin.llEntreesDisque = fin.llEntreesTotal = m_entrees.size();
  fin.llTailleRepertoire = ecrivain.llEcrits();
  fin.llOffsetRepertoire = llOffset;
  // Counts, sizes and offsets that do not fit the 16- and 32-bit fields
  // need the zip64 records too.
  const bool bZip64 = m_bZip64 || llOffset >= kMax32 || fin.llTailleRepertoire >= kMax32 || m_entrees.size() >= 0xFFFF;
  const uint32_t nDisques = bVolumes ? m_nDisqueVolumes + 1 : (m_bMultiDisque ? fin.nDisque + 1 : 1);
  const std::string sFin = sEnregistrementsFin(fin, bZip64, llOffset + fin.llTailleRepertoire, nDisques);
  if (!ecrivain.bEcrit(sFin.data(), sFin.size()) || !ecrivain.bVide()) return kZipErreurES;
  const int64_t llFinArchive = llPosition + static_cast<int64_t>(ecrivain.llEcrits());
  // Bytes left behind from a longer former content would follow the end
  // record and could hide it from readers.
  const int64_t llTaille = flux.llTaille();
  if (llTaille > llFinArchive && !flux.bChangeTaille(llFinArchive)) return kZipErreurES;
  if (!bVolumes) {
    m_fin.llEntreesDisque = m_fin.llEntreesTotal = fin.llEntreesTotal;
    m_fin.llTailleRepertoire = fin.llTailleRepertoire;
    m_fin.llOffsetRepertoire = llOffset;
    m_llPositionFin = llPosition + static_cast<int64_t>(fin.llTailleRepertoire);
  }
  return kZipOk;
}

int CWinZip::nEcritRepertoire(bool bVolumes, bool bAvecMemorise) {
  if (m_bMultiDisque && !bVolumes) return kZipMultiDisque;
  if (m_bEcriture) {
    if (const int nCode = nFinitEcriture(); nCode != kZipOk) return nCode;
  }
  return nEcritCentral(*m_pFlux, bVolumes, bAvecMemorise);
}

bool CWinZip::bTronqueAjout() { return m_pFlux->bChangeTaille(m_llDecalage + m_llAjout); }

uint64_t CWinZip::llLongueurDescripteur(const stFICZIP& entree) {
  if (!(entree.nFlags & kFlagDescripteur)) return 0;
  unsigned char h[kTailleEnteteLocale];
  size_t nLu = 0;
  const int64_t llLocal = m_llDecalage + entree.llOffsetLocal;
  if (!m_pFlux->bPositionne(llLocal) || !m_pFlux->bLit(h, sizeof h, nLu) || nLu != sizeof h) return kTailleDescripteur;
  const int64_t llFinDonnees = llLocal + static_cast<int64_t>(kTailleEnteteLocale + nLit16(h + 26) + nLit16(h + 28) +
                                                              entree.llTailleStockee);
  const uint64_t llTailles = entree.bZip64 ? 16 : 8;
  unsigned char s[4];
  // Other tools may start the descriptor with its own signature.
  if (m_pFlux->bPositionne(llFinDonnees) && m_pFlux->bLit(s, sizeof s, nLu) && nLu == sizeof s &&
      nLit32(s) == kSignatureDescripteur)
    return 8 + llTailles;
  return 4 + llTailles;
}

bool CWinZip::bCopieVersTemporaire(int64_t llDepuis, std::string& sTemporaire) {
  const char* pszDossier = std::getenv("TMPDIR");
  sTemporaire = std::string(pszDossier && *pszDossier ? pszDossier : "/tmp") + "/ZVZXXXXXX";
  const int nDescripteur = ::mkstemp(sTemporaire.data());
  if (nDescripteur < 0) {
    sTemporaire.clear();
    return false;
  }
  CPosixFile temporaire;
  temporaire.vAdopte(nDescripteur);
  std::vector<unsigned char> tampon(kTailleCopie);
  if (!m_pFlux->bPositionne(llDepuis)) return false;
  for (;;) {
    size_t nLu = 0;
    if (!m_pFlux->bLit(tampon.data(), tampon.size(), nLu)) return false;
    if (nLu == 0) return true;
    if (!temporaire.bEcrit(tampon.data(), nLu)) return false;
  }
}

bool CWinZip::bAjouteDepuis(const std::string& sTemporaire) {
  CPosixFile temporaire;
  if (!temporaire.bOuvre(sTemporaire, kAccesLecture) || !m_pFlux->bPositionneFin()) return false;
  std::vector<unsigned char> tampon(kTailleCopie);
  for (;;) {
    size_t nLu = 0;
    if (!temporaire.bLit(tampon.data(), tampon.size(), nLu)) return false;
    if (nLu == 0) return true;
    if (!m_pFlux->bEcrit(tampon.data(), nLu)) return false;
  }
}

void CWinZip::vDeplaceApres(int64_t llOffset, int64_t llDelta) {
  for (auto& pEntree : m_entrees)
    if (pEntree->llOffsetLocal > llOffset) pEntree->llOffsetLocal += llDelta;
  m_llAjout += llDelta;
  m_fin.llOffsetRepertoire = static_cast<uint64_t>(m_llAjout);
  m_llPositionFin = m_llDecalage + m_llAjout;
}

bool CWinZip::bSupprime(const std::wstring& sNom) {
  if (m_bMultiDisque || nChercheNom(sNom, false) != kZipOk) return false;
  if (m_bEcriture && nFinitEcriture() != kZipOk) return false;
  vFermeLecture();
  const size_t nIndice = static_cast<size_t>(m_nCourant);
  const stFICZIP& e = *m_entrees[nIndice];
  if (!bTronqueAjout()) return false;
  unsigned char h[kTailleEnteteLocale];
  size_t nLu = 0;
  const int64_t llDebut = m_llDecalage + e.llOffsetLocal;
  if (!m_pFlux->bPositionne(llDebut) || !m_pFlux->bLit(h, sizeof h, nLu) || nLu != sizeof h ||
      nLit32(h) != kSignatureLocale)
    return false;
  const uint64_t llLongueur = kTailleEnteteLocale + nLit16(h + 26) + nLit16(h + 28) + e.llTailleStockee +
                              llLongueurDescripteur(e);
  const int64_t llFinFichier = m_llDecalage + m_llAjout;
  // An entry reaching past the entry data is damaged: nothing is moved.
  if (llLongueur > static_cast<uint64_t>(llFinFichier - llDebut)) return false;
  const int64_t llFin = llDebut + static_cast<int64_t>(llLongueur);
  if (llFin == llFinFichier) {
    if (!m_pFlux->bChangeTaille(llDebut)) return false;
    m_llAjout = e.llOffsetLocal;
    m_fin.llOffsetRepertoire = static_cast<uint64_t>(m_llAjout);
    m_llPositionFin = llDebut;
  } else {
    std::string sTemporaire;
    const bool bCopie = bCopieVersTemporaire(llFin, sTemporaire);
    if (!bCopie) {
      if (!sTemporaire.empty()) ::unlink(sTemporaire.c_str());
      nEcritRepertoire(false, false);
      return false;
    }
    const int64_t llOffset = e.llOffsetLocal;
    const bool bOk = m_pFlux->bChangeTaille(llDebut) && bAjouteDepuis(sTemporaire);
    ::unlink(sTemporaire.c_str());
    if (!bOk) return false;
    vDeplaceApres(llOffset, -static_cast<int64_t>(llLongueur));
  }
  vRetireEntree(nIndice);
  return nEcritRepertoire(false, false) == kZipOk;
}

int CWinZip::nRenomme(const std::wstring& sAncienDonne, const std::wstring& sNouveauDonne) {
  std::wstring sAncien = sAncienDonne, sNouveau = sNouveauDonne;
  std::replace(sAncien.begin(), sAncien.end(), L'\\', L'/');
  std::replace(sNouveau.begin(), sNouveau.end(), L'\\', L'/');
  if (sAncien == sNouveau) return kZipOk;
  if (m_bMultiDisque) return kZipMultiDisque;
  if (nChercheNom(sAncien, false) != kZipOk) return kZipErreurES;
  if (m_bEcriture) {
    if (const int nCode = nFinitEcriture(); nCode != kZipOk) return nCode;
  }
  vFermeLecture();
  stFICZIP& e = *m_entrees[static_cast<size_t>(m_nCourant)];
  if (!bTronqueAjout()) return kZipErreurES;
  bool bUtf8 = e.bUtf8;
  const std::string sNomCode = sEncodeNom(sNouveau, bUtf8);
  if (sNomCode.size() > 0xFFFF) return kZipErreurES;
  const int64_t llTaille = m_pFlux->llTaille();
  if (sNomCode.size() > e.sNomCode.size() && !m_bZip64 && llTaille >= (int64_t{1} << 32) &&
      e.llOffsetLocal < (int64_t{1} << 32))
    return kZipRenommageZip64;
  unsigned char h[kTailleEnteteLocale];
  size_t nLu = 0;
  const int64_t llDebut = m_llDecalage + e.llOffsetLocal;
  if (!m_pFlux->bPositionne(llDebut) || !m_pFlux->bLit(h, sizeof h, nLu) || nLu != sizeof h ||
      nLit32(h) != kSignatureLocale)
    return kZipMauvaiseArchive;
  const int64_t llAncienneLongueur = static_cast<int64_t>(kTailleEnteteLocale + nLit16(h + 26) + nLit16(h + 28));
  std::string sTemporaire;
  if (!bCopieVersTemporaire(llDebut + llAncienneLongueur, sTemporaire)) {
    if (!sTemporaire.empty()) ::unlink(sTemporaire.c_str());
    return kZipErreurES;
  }
  const std::wstring sNomAvant = e.sNom;
  const std::string sCodeAvant = e.sNomCode;
  const uint16_t nFlagsAvant = e.nFlags;
  const bool bUtf8Avant = e.bUtf8;
  e.sNom = sNouveau;
  e.sNomCode = sNomCode;
  e.bUtf8 = bUtf8;
  if (bUtf8) e.nFlags |= kFlagUtf8;
  e.nLongueurNom = static_cast<uint16_t>(sNomCode.size());
  const bool bZip64Local = nLit16(h + 4) == kVersionZip64 || e.bZip64;
  e.bZip64 = e.bZip64 || bZip64Local;
  const std::string sEntete = sEnteteLocale(e, bZip64Local);
  const bool bOk = m_pFlux->bChangeTaille(llDebut) && m_pFlux->bPositionne(llDebut) &&
                   m_pFlux->bEcrit(sEntete.data(), sEntete.size()) && bAjouteDepuis(sTemporaire);
  ::unlink(sTemporaire.c_str());
  if (!bOk) {
    e.sNom = sNomAvant;
    e.sNomCode = sCodeAvant;
    e.nFlags = nFlagsAvant;
    e.bUtf8 = bUtf8Avant;
    e.nLongueurNom = static_cast<uint16_t>(sCodeAvant.size());
    return kZipErreurES;
  }
  vDeplaceApres(e.llOffsetLocal, static_cast<int64_t>(sEntete.size()) - llAncienneLongueur);
  vReconstruitIndex();
  return nEcritRepertoire(false, false);
}

int64_t CWinZip::llTailleEstimee() const {
  uint64_t llTotal = 0;
  uint64_t llRepertoire = 0;
  for (const auto& pEntree : m_entrees) {
    const stFICZIP& e = *pEntree;
    const bool bZip64 = bTaillesZip64(e, m_bZip64, static_cast<uint64_t>(e.llOffsetLocal));
    llTotal += e.llTailleStockee + nLongueurEnteteLocale(e, bZip64);
    if (e.bChiffre) llTotal += bZip64 ? 20 : kTailleDescripteur;
    llRepertoire += kTailleEnteteCentrale + e.sNomCode.size() + (bZip64 ? 28 : e.sExtra.size()) +
                    std::min(e.sCommentaire.size(), kMaxCommentaireGarde);
  }
  const bool bZip64 = m_bZip64 || llTotal >= kMax32 || m_entrees.size() >= 0xFFFF;
  llTotal += llRepertoire + kTailleFin + m_fin.nLongueurCommentaire + (bZip64 ? kTailleFin64 + kTailleLocalisateur64 : 0);
  if (m_bMultiDisque) llTotal += 4;
  return static_cast<int64_t>(llTotal);
}

void CWinZip::vRepartitVolumes(int64_t llTailleVolume, int nNombreVolumes, int64_t llReserve, int64_t llTailleArchive) {
  const int n = std::max(nNombreVolumes, 1);
  // Start of the byte range of each volume (1-based), plus the end of the
  // entry data.
  std::vector<int64_t>& debuts = m_debutsVolumes;
  debuts.assign(static_cast<size_t>(n) + 2, 0);
  const int64_t llDebutDernier = llTailleArchive + llReserve - llTailleVolume;
  if (n == 2) {
    debuts[2] = llDebutDernier;
  } else if (n > 2) {
    debuts[2] = llTailleVolume - 4;
    for (int k = 3; k <= n - 1; ++k) debuts[static_cast<size_t>(k)] = debuts[static_cast<size_t>(k) - 1] + llTailleVolume;
    debuts[static_cast<size_t>(n)] = llDebutDernier;
  }
  // The count is rounded up on a smaller divisor than the volume size: the
  // last volume's start can fall before the end of the one in front of it,
  // and copying both ranges would repeat bytes. A range never goes back.
  for (int k = 2; k <= n; ++k) {
    const size_t i = static_cast<size_t>(k);
    debuts[i] = std::clamp<int64_t>(debuts[i], debuts[i - 1], m_llAjout);
  }
  debuts[static_cast<size_t>(n) + 1] = m_llAjout;
  for (auto& pEntree : m_entrees) {
    stFICZIP& e = *pEntree;
    int k = n;
    while (k > 1 && e.llOffsetLocal < debuts[static_cast<size_t>(k)]) --k;
    e.nDisqueRebase = static_cast<uint32_t>(k - 1);
    e.llOffsetRebase = e.llOffsetLocal - debuts[static_cast<size_t>(k)] + (k == 1 ? 4 : 0);
  }
  m_nDisqueVolumes = static_cast<uint32_t>(n - 1);
  m_llRepertoireVolumes = m_llAjout - debuts[static_cast<size_t>(n)] + (n == 1 ? 4 : 0);
}

bool CWinZip::bPlageVolume(int nVolume, int64_t& llDebut, int64_t& llFin) const {
  const int n = static_cast<int>(m_debutsVolumes.size()) - 2;
  if (n < 1 || nVolume < 0 || nVolume >= n) return false;
  const size_t k = static_cast<size_t>(nVolume == 0 ? n : nVolume);
  llDebut = m_debutsVolumes[k];
  llFin = m_debutsVolumes[k + 1];
  return true;
}

void CWinZip::vRegroupeVolume(uint32_t nDisque, int64_t llLongueurSortie) {
  // The output length is the one before this volume's bytes: they follow
  // it, the first volume's without its marker.
  for (auto& pEntree : m_entrees) {
    stFICZIP& e = *pEntree;
    if (e.nDisque != nDisque) continue;
    e.nDisqueRebase = 0;
    e.llOffsetRebase = nDisque == 0 ? e.llOffsetLocal - 4 : llLongueurSortie + e.llOffsetLocal;
  }
  if (nDisque == m_fin.nDisqueRepertoire) {
    m_llRepertoireVolumes = (nDisque == 0 ? -4 : llLongueurSortie) + static_cast<int64_t>(m_fin.llOffsetRepertoire);
  }
  m_nDisqueVolumes = 0;
}

const wchar_t* CWinZip::pszExtensionVolumeEntree(int nDisque) {
  if (nDisque < 0) {
    const stFICZIP* pEntree = pEntreeCourante();
    nDisque = pEntree ? static_cast<int>(pEntree->nDisque) : 0;
  }
  const bool bDernier = static_cast<uint32_t>(nDisque) == m_fin.nDisque ||
                        (m_bZip64 && m_fin.nDisqueRepertoire == 0xFFFF);
  if (bDernier) {
    m_sExtension = L".zip";
  } else {
    wchar_t sz[16];
    std::swprintf(sz, 16, L".z%02i", nDisque + 1);
    m_sExtension = sz;
  }
  return m_sExtension.c_str();
}
