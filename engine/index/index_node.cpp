#include "engine/index/index_node.h"

#include <cstring>
#include <vector>

#include "base/digest/octets.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "base/stream/xstream.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/files/header_block.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"

namespace {

constexpr uint32_t kSource = 20;
constexpr uint32_t kInfoNom = 1;

// Header offsets.
constexpr size_t kLongueur = 2;
constexpr size_t kTampon = 4;
constexpr size_t kGenre = 8;
constexpr size_t kNombre = 9;
constexpr size_t kPrecedent = 13;
constexpr size_t kSuivant = 21;

uint16_t nSommeEnteteNoeud(const uint8_t* p) {
  const uint16_t nLongueur = tLitOctets<uint16_t>(p + kLongueur);
  return nLongueur < 3 ? 0 : nSommeBlocDescription(p + 2, nLongueur - 2u);
}

void EnteteVide(uint8_t* p, uint8_t nGenre, int64_t llPrecedent) {
  std::memset(p, 0, kTailleEnteteNoeud);
  EcritOctets<uint16_t>(p + kLongueur, kTailleEnteteNoeud);
  p[kGenre] = nGenre;
  EcritOctets<int64_t>(p + kPrecedent, llPrecedent);
  EcritOctets<int64_t>(p + kSuivant, -1);
}

}  // namespace

uint32_t nTailleNoeudCalculee(bool bGrandFichier, int32_t nCryptage, uint32_t nCapacite, uint32_t nLongueurEntree,
                              uint32_t nLargeurPoids, uint32_t nTailleEntete) {
  return nCapacite * (nLongueurEntree + (bGrandFichier ? 8 : 4) + nLargeurPoids) + (nCryptage >= 4 ? 16 : 0) +
         (nTailleEntete == 0 ? kTailleEnteteNoeud : nTailleEntete);
}

void CNode::Initialise(CFileNdx* pclFichier, uint32_t nCapacite, uint32_t nLongueurEntree, uint16_t nBitsMasque,
                       uint8_t nGenre, bool bPoids) {
  m_pclNdx = pclFichier;
  m_pclFichier = pclFichier;
  m_llPosition = -1;
  m_nCapacite = nCapacite;
  m_nLongueurEntree = nLongueurEntree;
  m_nLargeurValeur = pclFichier->nGetLargeurNumero();
  m_nTailleEntree = nLongueurEntree + m_nLargeurValeur + (bPoids ? 8 : 0);
  const size_t nEntrees = static_cast<size_t>(nCapacite + 2) * m_nTailleEntree;
  m_pDonnees = std::make_unique<uint8_t[]>(kTailleEnteteNoeud + nEntrees);
  m_abEntete = m_pDonnees.get();
  m_pEntrees = m_abEntete + kTailleEnteteNoeud;
  EnteteVide(m_abEntete, nGenre, -1);
  const uint32_t nMasque = (nBitsMasque + 7u) / 8u;
  for (uint32_t i = 0; nMasque > 0 && i < nCapacite + 2; ++i)
    std::memset(m_pEntrees + static_cast<size_t>(i) * m_nTailleEntree, 0xFF, nMasque);
  m_nCompteurValide = pclFichier->nGetCompteurTravail();
  m_bModifie = 1;
}

void CNode::LeveErreur(uint32_t nPoint, uint32_t nErreur) const {
  vLeveErreurAvecObjet(kInfoNom, m_pclNdx->vpszGetNom(), kSource, nPoint, nErreur);
}

int32_t CNode::nGetNombre() const { return tLitOctets<int32_t>(m_abEntete + kNombre); }
int64_t CNode::llGetPrecedent() const { return tLitOctets<int64_t>(m_abEntete + kPrecedent); }
int64_t CNode::llGetSuivant() const { return tLitOctets<int64_t>(m_abEntete + kSuivant); }
uint32_t CNode::nGetTampon() const { return tLitOctets<uint32_t>(m_abEntete + kTampon); }

void CNode::SetNombre(int32_t n) {
  EcritOctets<int32_t>(m_abEntete + kNombre, n);
  m_bModifie = 1;
}

void CNode::SetGenre(uint8_t nGenre) {
  m_abEntete[kGenre] = nGenre;
  m_bModifie = 1;
}

void CNode::SetPrecedent(int64_t llPosition) {
  EcritOctets<int64_t>(m_abEntete + kPrecedent, llPosition);
  m_bModifie = 1;
}

void CNode::SetSuivant(int64_t llPosition) {
  EcritOctets<int64_t>(m_abEntete + kSuivant, llPosition);
  m_bModifie = 1;
}

void CNode::Vide(int64_t llLienLibre) {
  SetNombre(0);
  SetPrecedent(llLienLibre);
  SetSuivant(-1);
}

int64_t CNode::nValeur(int32_t i) const {
  const uint8_t* p = pEntree(i) + m_nLongueurEntree;
  if (m_nLargeurValeur == 8) return tLitOctets<int64_t>(p);
  // A 4-byte -1 stays -1.
  return tLitOctets<int32_t>(p) == -1 ? -1 : static_cast<int64_t>(tLitOctets<uint32_t>(p));
}

void CNode::EcritValeur(int32_t i, int64_t llValeur) {
  uint8_t* p = m_pEntrees + static_cast<size_t>(i) * m_nTailleEntree + m_nLongueurEntree;
  if (m_nLargeurValeur == 8) {
    EcritOctets<int64_t>(p, llValeur);
  } else {
    EcritOctets<uint32_t>(p, static_cast<uint32_t>(llValeur));
  }
}

void CNode::vLit(int64_t llPosition) {
  if (llPosition != -1) m_llPosition = llPosition;
  m_nCompteurChangement = m_pclNdx->nGetCompteurChangement();
  const uint32_t nTaille = nTailleDisque();
  const bool bChiffre = m_pclNdx->nGetCryptage() != 0;
  uint32_t nLus = 0;
  try {
    if (m_llPosition < 0) {
      nLus = 0;
    } else if (!bChiffre) {
      m_pclNdx->vbLitA(m_llPosition, m_abEntete, nTaille, &nLus);
    } else {
      // The header stays clear; the entries are deciphered only when the
      // node has some.
      CZVBufferKQ& clBuffer = PrepareBuffer();
      IXStream& clFlux = *m_pclNdx->pclGetFlux();
      uint64_t nLus64 = 0;
      if (clFlux.vbPositionne(m_llPosition, 0)) clBuffer.LitFlux(clFlux, nTaille, &nLus64);
      nLus = static_cast<uint32_t>(nLus64);
      if (nLus == nTaille) std::memcpy(m_abEntete, clBuffer.pGetDonnees(), kTailleEnteteNoeud);
    }
  } catch (const CXError&) {
    // Any other failure than a short file passes on.
    if (m_llPosition + static_cast<int64_t>(nTaille) <= m_pclNdx->vllGetTaille()) throw;
    nLus = 0;
  }
  if (nLus != nTaille) {
    // A short read is a node outside the file; keep no half-read entries.
    SetNombre(0);
    LeveErreur(5, 71502);
  }
  // The length is checked before the checksum so that a damaged length
  // never makes the checksum read past the header.
  if (tLitOctets<uint16_t>(m_abEntete + kLongueur) >= kTailleEnteteNoeud + 1) {
    SetNombre(0);
    LeveErreur(2, 71501);
  }
  if (nSommeEnteteNoeud(m_abEntete) != tLitOctets<uint16_t>(m_abEntete)) {
    SetNombre(0);
    LeveErreur(1, 71502);
  }
  const int32_t nNombre = nGetNombre();
  if (nNombre < 0 || static_cast<uint32_t>(nNombre) > m_nCapacite) {
    SetNombre(0);
    LeveErreur(6, 71502);
  }
  if (bChiffre && nNombre > 0) {
    CZVBufferKQ& clBuffer = m_pclNdx->GetBuffer();
    try {
      clBuffer.PositionneDebut(kTailleEnteteNoeud);
      clBuffer.LitExact(m_pEntrees, static_cast<size_t>(m_nCapacite) * m_nTailleEntree);
    } catch (const CXError&) {
      SetNombre(0);
      LeveErreur(1, 71502);
    }
  }
  m_nCompteurValide = m_pclNdx->nGetCompteurModification();
  m_bModifie = 0;
}

uint32_t CNode::nTailleDisque() const {
  return nTailleNoeudCalculee(m_nLargeurValeur == 8, m_pclNdx->nGetCryptage(), m_nCapacite, m_nLongueurEntree,
                              m_nTailleEntree - m_nLongueurEntree - m_nLargeurValeur, 0);
}

CZVBufferKQ& CNode::PrepareBuffer() const {
  CZVBufferKQ& clBuffer = m_pclNdx->GetBuffer();
  clBuffer.SetDonnees(nullptr, 0);
  clBuffer.SetDebutZoneCodee(kTailleEnteteNoeud);
  return clBuffer;
}

void CNode::vEcrit() {
  m_nCompteurChangement = m_pclNdx->nGetCompteurChangement();
  EcritOctets<uint32_t>(m_abEntete + kTampon, nGetTampon() + 1);
  EcritOctets<uint16_t>(m_abEntete, nSommeEnteteNoeud(m_abEntete));
  const int32_t nNombre = nGetNombre();
  if (m_pclNdx->nGetCryptage() != 0) {
    // Enciphered, the entry area goes whole: its length is the cipher's.
    CZVBufferKQ& clBuffer = PrepareBuffer();
    const size_t nOctets = kTailleEnteteNoeud + (nNombre > 0 ? static_cast<size_t>(m_nCapacite) * m_nTailleEntree : 0);
    clBuffer.Ecrit(m_abEntete, nOctets);
    clBuffer.Encode();
    const auto nTaille = static_cast<uint32_t>(clBuffer.nGetTaille());
    uint32_t nEcrits = 0;
    if (!m_pclNdx->vbEcritA(m_llPosition, clBuffer.pGetDonnees(), nTaille, &nEcrits) || nEcrits != nTaille)
      LeveErreur(7, 71502);
    clBuffer.SetDonnees(nullptr, 0);
    m_bModifie = 0;
    return;
  }
  // The bytes past the count have no meaning: an empty node is its header.
  const uint32_t nTaille = kTailleEnteteNoeud + static_cast<uint32_t>(nNombre) * m_nTailleEntree;
  uint32_t nEcrits = 0;
  if (!m_pclNdx->vbEcritA(m_llPosition, m_abEntete, nTaille, &nEcrits) || nEcrits != nTaille) LeveErreur(7, 71502);
  m_bModifie = 0;
}

uint32_t CNode::vnGetTaille() { return m_nTailleEntree * (m_nCapacite + 2) + 136; }

bool CNode::vbARelire() {
  if (m_nCompteurValide == m_pclNdx->nGetCompteurModification()) return false;
  if (m_pclNdx->nGetModeVerrou() == kModeVerrouFichier &&
      m_nCompteurChangement == m_pclNdx->nGetCompteurChangement())
    return false;
  uint8_t ab[4] = {};
  uint32_t nLus = 0;
  if (!m_pclNdx->vbLitA(m_llPosition + kTampon, ab, 4, &nLus) || nLus != 4) return true;
  if (tLitOctets<uint32_t>(ab) != nGetTampon()) return true;
  m_nCompteurValide = m_pclNdx->nGetCompteurModification();
  return false;
}

int32_t CNode::nCherche(const CBTree& clArbre, const uint8_t* pValeur, uint32_t nLongueur, bool bPremiere,
                        uint32_t nMode, bool& bTrouve) const {
  // Strictly after the value (upper bound) or not below it (lower bound).
  const bool bBorneHaute = (nMode & kChercheApres) != 0 || (!bPremiere && (nMode & kChercheAvant) == 0);
  int32_t nBas = 0;
  int32_t nHaut = nGetNombre();
  while (nBas < nHaut) {
    const int32_t nMilieu = nBas + (nHaut - nBas) / 2;
    const int32_t c = clArbre.nCompare(pEntree(nMilieu), pValeur, nLongueur);
    if (c < 0 || (bBorneHaute && c == 0)) {
      nBas = nMilieu + 1;
    } else {
      nHaut = nMilieu;
    }
  }
  const int32_t i = (nMode & kChercheApres) != 0 || (bPremiere && (nMode & kChercheAvant) == 0) ? nBas : nBas - 1;
  bTrouve = i >= 0 && i < nGetNombre() && clArbre.nCompare(pEntree(i), pValeur, nLongueur) == 0;
  return i;
}

int32_t CNode::nCherchePaire(const CBTree& clArbre, const uint8_t* pEntreeCherchee, int64_t llValeur) const {
  bool bTrouve = false;
  const int32_t i = nCherche(clArbre, pEntreeCherchee, m_nLongueurEntree, true, 0, bTrouve);
  return bTrouve && nValeur(i) == llValeur ? i : -1;
}

int32_t CNode::nInsere(const CBTree& clArbre, const uint8_t* pNouvelle, int64_t llValeur) {
  bool bTrouve = false;
  const int32_t i = nCherche(clArbre, pNouvelle, m_nLongueurEntree, true, 0, bTrouve);
  if (bTrouve && nValeur(i) == llValeur) LeveErreur(3, 71502);
  const int32_t n = nGetNombre();
  // Room for capacity + 1 entries: a node overflows by one before it splits.
  if (static_cast<uint32_t>(n) > m_nCapacite) LeveErreur(6, 71502);
  uint8_t* p = m_pEntrees + static_cast<size_t>(i) * m_nTailleEntree;
  std::memmove(p + m_nTailleEntree, p, static_cast<size_t>(n - i) * m_nTailleEntree);
  std::memcpy(p, pNouvelle, m_nLongueurEntree);
  std::memset(p + m_nLongueurEntree, 0, m_nTailleEntree - m_nLongueurEntree);
  EcritValeur(i, llValeur);
  SetNombre(n + 1);
  return i;
}

int32_t CNode::nAjouteEntree(const uint8_t* pNouvelle, int64_t llValeur) {
  const int32_t n = nGetNombre();
  if (static_cast<uint32_t>(n) > m_nCapacite) LeveErreur(6, 71502);
  uint8_t* p = m_pEntrees + static_cast<size_t>(n) * m_nTailleEntree;
  std::memcpy(p, pNouvelle, m_nLongueurEntree);
  std::memset(p + m_nLongueurEntree, 0, m_nTailleEntree - m_nLongueurEntree);
  EcritValeur(n, llValeur);
  SetNombre(n + 1);
  return n;
}

void CNode::Supprime(const CBTree& clArbre, const uint8_t* pAncienne, int64_t llValeur) {
  const int32_t i = nCherchePaire(clArbre, pAncienne, llValeur);
  if (i < 0) LeveErreur(4, 71604);
  const int32_t n = nGetNombre();
  uint8_t* p = m_pEntrees + static_cast<size_t>(i) * m_nTailleEntree;
  std::memmove(p, p + m_nTailleEntree, static_cast<size_t>(n - i - 1) * m_nTailleEntree);
  SetNombre(n - 1);
}

void CNode::RemplaceSeparateur(const CBTree& clArbre, const uint8_t* pAncienne, const uint8_t* pNouvelle,
                               int64_t llValeur) {
  if (clArbre.nCompare(pAncienne, pNouvelle, m_nLongueurEntree) == 0) return;
  Supprime(clArbre, pAncienne, llValeur);
  nInsere(clArbre, pNouvelle, llValeur);
}

bool CNode::bEstDerniere(const CBTree& clArbre, const uint8_t* pEntreeCherchee) const {
  return !bEstVide() && clArbre.nCompare(pEntree(nGetNombre() - 1), pEntreeCherchee, m_nLongueurEntree) == 0;
}

void CNode::Coupe(CNode& clNouveau, bool bAjoutFin, int32_t nIndiceInsertion) {
  const int32_t n = nGetNombre();
  int32_t nPoint = (n + 1) / 2;
  if (bAjoutFin && llGetSuivant() == -1 && static_cast<uint32_t>(nIndiceInsertion + 1) == m_nCapacite)
    nPoint = static_cast<int32_t>(m_nCapacite);
  std::memcpy(clNouveau.m_pEntrees, pEntree(nPoint), static_cast<size_t>(n - nPoint) * m_nTailleEntree);
  clNouveau.SetNombre(n - nPoint);
  clNouveau.SetGenre(nGetGenre());
  clNouveau.SetPrecedent(m_llPosition);
  clNouveau.SetSuivant(llGetSuivant());
  SetNombre(nPoint);
  SetSuivant(clNouveau.m_llPosition);
}

void CNode::EcritNoeudsLibres(CFileNdx& clFichier, int64_t& llPosition, int32_t& nNombre, uint32_t nTailleNoeud) {
  const int64_t llMax = clFichier.llGetTailleMax();
  int32_t nPlace = 0;
  while (nPlace < nNombre && llPosition + static_cast<int64_t>(nPlace + 1) * nTailleNoeud <= llMax) ++nPlace;
  nNombre = nPlace;
  if (nPlace == 0) {
    llPosition = -1;
    return;
  }
  std::vector<uint8_t> tab(static_cast<size_t>(nPlace) * nTailleNoeud, 0);
  for (int32_t i = 0; i < nPlace; ++i) {
    uint8_t* p = tab.data() + static_cast<size_t>(i) * nTailleNoeud;
    EnteteVide(p, kGenreInterne, i + 1 < nPlace ? llPosition + static_cast<int64_t>(i + 1) * nTailleNoeud : -1);
    EcritOctets<uint16_t>(p, nSommeEnteteNoeud(p));
  }
  uint32_t nEcrits = 0;
  if (!clFichier.vbEcritA(llPosition, tab.data(), static_cast<uint32_t>(tab.size()), &nEcrits) ||
      nEcrits != tab.size())
    vLeveErreurAvecObjet(kInfoNom, clFichier.vpszGetNom(), kSource, 7, 71502);
}

int64_t CNode::nAjouteNoeudsLibres(CFileNdx& clFichier, int32_t nNombre, uint32_t nTailleNoeud) {
  int64_t llPosition = clFichier.vllGetTaille();
  EcritNoeudsLibres(clFichier, llPosition, nNombre, nTailleNoeud);
  return llPosition;
}
