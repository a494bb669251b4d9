#include "engine/index/btree.h"
#include "engine/index/btree_layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "base/digest/octets.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/key_compare.h"
#include "engine/files/header_block.h"
#include "engine/files/retries.h"
#include "engine/index/index_file.h"
#include "engine/index/index_node.h"
#include "engine/items/item.h"

using namespace arbre;

namespace {

constexpr uint32_t kSource = 2;
constexpr uint32_t kInfoNom = 1;

int32_t nSigne(int n) { return (n > 0) - (n < 0); }

// The system codes of a refused lock (0x80000000 to 0x80000002) and of a
// refused access: the failures another program's lock can cause.
bool bEstConflit(const CXError& e) {
  const int32_t n = e.nGetErreurSysteme();
  return n <= -2147483646 || n == 13;
}

}  // namespace

// The nodes from the lowest one that absorbs a change down to the leaf.
struct CBTree::stChemin {
  CNode* a[kProfondeurMax] = {};
  int32_t n = 0;
};

void CBTree::LeveErreur(uint32_t nPoint, uint32_t nErreur) const {
  vLeveErreurAvecObjet(kInfoNom, m_pclNdx != nullptr ? m_pclNdx->vpszGetNom() : L"", kSource, nPoint, nErreur);
}

uint32_t CBTree::nCapacitePour(uint32_t nLongueurEntree, int32_t nCryptage) {
  const uint32_t s = nLongueurEntree + kTailleEnteteNoeud + (nCryptage >= 4 && nCryptage <= 6 ? 16 : 0);
  return s <= 156 ? 2500 / s : 16;
}

uint32_t CBTree::nGetCapacite() const { return tLitOctets<uint32_t>(m_abEntete + kCapacite); }
uint32_t CBTree::nGetHauteur() const { return m_abEntete[kHauteur]; }
int64_t CBTree::llGetRacine() const { return tLitOctets<int64_t>(m_abEntete + kRacine); }

uint32_t CBTree::nTailleNoeud() const {
  return nTailleNoeudCalculee(m_pclNdx->bGrandFichier(), m_pclNdx->nGetCryptage(), nGetCapacite(), m_nLongueurEntree,
                              m_pclNdx->vbEstTexteIntegral() ? 8 : 0, 0);
}

int64_t CBTree::llNoeudsMax() const { return m_pclNdx->vllGetTaille() / nTailleNoeud() + 1; }

CZVBlock* CBTree::vpCreeBloc(uint64_t) {
  auto* p = new CNode();
  p->Initialise(m_pclNdx, nGetCapacite(), m_nLongueurEntree, m_nBitsMasque, kGenreInterne,
                m_pclNdx->vbEstTexteIntegral());
  return p;
}

int32_t CBTree::nCompare(const uint8_t* pEntree, const uint8_t* pValeur, uint32_t nLongueur) const {
  const uint32_t nCle = std::min(nLongueur, m_nLongueurCle);
  const uint32_t nMasque = nOctetsMasque(m_nBitsMasque);
  int32_t n;
  if (m_pclCle == nullptr || nCle < nMasque) {
    n = nCle == 0 ? 0 : nSigne(std::memcmp(pEntree, pValeur, nCle));
  } else {
    // Both sides over the same length, so that a prefix compares equal.
    stValeurCle a;
    stValeurCle b;
    a.pMasque = pEntree;
    b.pMasque = pValeur;
    a.nBitsMasque = b.nBitsMasque = m_nBitsMasque;
    a.pOctets = pEntree + nMasque;
    b.pOctets = pValeur + nMasque;
    a.nLongueur = b.nLongueur = nCle - nMasque;
    n = nCompareValeursCleCroissant(*m_pclCle, a, b);
  }
  if (n != 0 || nLongueur <= m_nLongueurCle) return n;
  // Equal keys: the record-number bytes as stored.
  return nSigne(std::memcmp(pEntree + m_nLongueurCle, pValeur + m_nLongueurCle, nLongueur - m_nLongueurCle));
}

void CBTree::Prepare(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque) {
  m_pclNdx = pclFichier;
  m_nBitsMasque = nBitsMasque;
  m_nLongueurCle = nLongueurCle;
  m_nLongueurEntree = nLongueurCle + pclFichier->nGetLargeurNumero();
  m_tabA.assign(m_nLongueurEntree, 0);
  m_tabB.assign(m_nLongueurEntree, 0);
  m_tabC.assign(m_nLongueurEntree, 0);
}

void CBTree::Ouvre(CFileNdx* pclFichier, int64_t llPositionEntete, bool bAjoutFin, bool bDecroissant,
                   uint16_t nComposantes) {
  m_pclNdx = pclFichier;
  m_llPositionEntete = llPositionEntete;
  m_bAjoutFin = bAjoutFin;
  m_bDecroissant = bDecroissant;
  m_nCompteurCopie = pclFichier->nGetCompteurModification() - 1;
  RelitEntete();
  const uint16_t nBits = pclFichier->nGetFormat() == 0 ? 0 : nComposantes;
  Prepare(pclFichier, tLitOctets<uint16_t>(m_abEntete + kLongueurSansMasque) + nOctetsMasque(nBits), nBits);
  if (nGetCapacite() != nCapacitePour(m_nLongueurEntree, pclFichier->nGetCryptage())) LeveErreur(8, 71502);
}

void CBTree::PrepareEntete(uint32_t nLongueurCle, uint16_t nBitsMasque) {
  m_tabStatistiques.clear();
  std::memset(m_abEntete, 0, kTailleEnteteArbre);
  EcritOctets<uint16_t>(m_abEntete + kLongueurEntete, kTailleEnteteArbre);
  m_abEntete[kHauteur] = 1;
  EcritOctets<uint32_t>(m_abEntete + kCapacite, nCapacitePour(m_nLongueurEntree, m_pclNdx->nGetCryptage()));
  EcritOctets<uint16_t>(m_abEntete + kLongueurSansMasque,
                        static_cast<uint16_t>(nLongueurCle - nOctetsMasque(nBitsMasque)));
  EcritOctets<int64_t>(m_abEntete + kPositionStatistiques, -1);
  EcritOctets<int64_t>(m_abEntete + kRacine, -1);
  m_bEnteteModifie = true;
}

int64_t CBTree::Cree(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque, bool bAjoutFin,
                     bool bDecroissant) {
  Prepare(pclFichier, nLongueurCle, nBitsMasque);
  m_bAjoutFin = bAjoutFin;
  m_bDecroissant = bDecroissant;
  PrepareEntete(nLongueurCle, nBitsMasque);
  m_llPositionEntete = pclFichier->vllGetTaille();
  int64_t llLibre = m_llPositionEntete + kTailleEnteteArbre;
  int32_t nNombre = 2;
  CNode::EcritNoeudsLibres(*pclFichier, llLibre, nNombre, nTailleNoeud());
  EcritOctets<int64_t>(m_abEntete + kLibre, llLibre);
  try {
    CreeRacine();
  } catch (...) {
    EcritEntete();
    throw;
  }
  pclFichier->SetModifie();
  EcritEntete();
  return m_llPositionEntete;
}

void CBTree::Essaie(int64_t llZone, int64_t llLongueur, const std::function<void()>& fLecture) {
  // The budget is only looked up once a read has met a lock.
  std::optional<CEssaisKQ> essais;
  for (;;) {
    try {
      fLecture();
      return;
    } catch (const CXError& e) {
      if (!essais) essais.emplace(m_pclNdx, llZone, llLongueur, kTypeEssaisEntete);
      // A raised stop ends the wait before the next pause.
      if (bEstConflit(e) && m_pbArret != nullptr && m_pbArret->load(std::memory_order_relaxed)) {
        _CXErrorModule7 clConflit(71311);
        clConflit.SetNiveau(2);
        clConflit.SetErreurSysteme(EINTR);
        clConflit.AjouteInfo(kInfoNom, m_pclNdx->vpszGetNom());
        throw clConflit;
      }
      essais->Echec(e);
    }
  }
}

void CBTree::RelitEntete() {
  if (m_nCompteurCopie == m_pclNdx->nGetCompteurModification()) return;
  Essaie(m_llPositionEntete, kTailleEnteteArbre, [&] {
    uint32_t nLus = 0;
    if (!m_pclNdx->vbLitA(m_llPositionEntete, m_abEntete, kTailleEnteteArbre, &nLus) || nLus != kTailleEnteteArbre)
      LeveErreur(8, 71502);
  });
  if (m_abEntete[kReserveNul] != 0) LeveErreur(7, 71502);
  const uint16_t nLongueur = tLitOctets<uint16_t>(m_abEntete + kLongueurEntete);
  // The length first: a larger one would sum bytes past the header.
  if (nLongueur > kTailleEnteteArbre) LeveErreur(9, 71501);
  const uint16_t nSomme = nLongueur < 3 ? 0 : nSommeBlocDescription(m_abEntete + 2, nLongueur - 2u);
  if (nSomme != tLitOctets<uint16_t>(m_abEntete)) LeveErreur(8, 71502);
  // A height the path cannot hold is a damaged header, not a deep tree.
  if (nGetHauteur() == 0 || nGetHauteur() > kProfondeurMax) LeveErreur(8, 71502);
  m_nCompteurCopie = m_pclNdx->nGetCompteurModification();
  m_tabStatistiques.clear();
}

void CBTree::EcritEntete() {
  if (m_bEnteteModifie) {
    EcritOctets<uint16_t>(m_abEntete, nSommeBlocDescription(m_abEntete + 2, kTailleEnteteArbre - 2));
    uint32_t nEcrits = 0;
    if (!m_pclNdx->vbEcritA(m_llPositionEntete, m_abEntete, kTailleEnteteArbre, &nEcrits)) LeveErreur(10, 71502);
    m_bEnteteModifie = false;
  }
  m_nCompteurCopie = m_pclNdx->nGetCompteurTravail();
}

CNode* CBTree::pLitNoeud(int64_t llPosition) {
  CNode* pclNoeud = nullptr;
  Essaie(llPosition, nTailleNoeud(), [&] { pclNoeud = pLitNoeudUneFois(llPosition); });
  return pclNoeud;
}

CNode* CBTree::pLitNoeudUneFois(int64_t llPosition) {
  CZVCache& clCache = *pclGetCacheKQ();
  CZVBlock* p = nullptr;
  clCache.LitBloc(*this, m_pclNdx, llPosition, &p, 0);
  auto* pclNoeud = static_cast<CNode*>(p);
  if (pclNoeud->nGetLongueurEntree() != m_nLongueurEntree || pclNoeud->nGetCapacite() != nGetCapacite()) {
    // A block cached for another tree of the file at the same place.
    clCache.RemetBloc(p);
    p->vnRelease();
    clCache.LibereBlocsFichier(m_pclNdx);
    clCache.LitBloc(*this, m_pclNdx, llPosition, &p, 0);
    pclNoeud = static_cast<CNode*>(p);
    if (pclNoeud->nGetLongueurEntree() != m_nLongueurEntree || pclNoeud->nGetCapacite() != nGetCapacite()) {
      AbandonneNoeud(pclNoeud);
      LeveErreur(12, 71502);
    }
  }
  return pclNoeud;
}

void CBTree::RelacheNoeud(CNode*& pclNoeud) {
  if (pclNoeud == nullptr) return;
  if (pclNoeud->m_bModifie != 0)
    pclNoeud->m_nCompteurValide = std::max(pclNoeud->m_nCompteurValide, m_pclNdx->nGetCompteurTravail());
  CNode* p = pclNoeud;
  pclNoeud = nullptr;
  try {
    pclGetCacheKQ()->RemetBloc(p);
  } catch (...) {
    p->vnRelease();
    throw;
  }
  p->vnRelease();
}

void CBTree::AbandonneNoeud(CNode*& pclNoeud) {
  if (pclNoeud == nullptr) return;
  if (pclNoeud->m_bModifie != 0) {
    // The cache keeps the object: bring back what the file holds.
    try {
      pclNoeud->vLit(-1);
    } catch (...) {
    }
    pclNoeud->m_bModifie = 0;
  }
  CNode* p = pclNoeud;
  pclNoeud = nullptr;
  pclGetCacheKQ()->RemetBloc(p);
  p->vnRelease();
}

void CBTree::ConstruitEntree(uint8_t* pEntree, const uint8_t* pCle, int64_t llEnregistrement) const {
  std::memcpy(pEntree, pCle, m_nLongueurCle);
  if (m_pclNdx->nGetLargeurNumero() == 8) {
    EcritOctets<int64_t>(pEntree + m_nLongueurCle, llEnregistrement);
  } else {
    EcritOctets<uint32_t>(pEntree + m_nLongueurCle, static_cast<uint32_t>(llEnregistrement));
  }
}

void CBTree::ConstruitCleVirtuelle(uint8_t* pEntree) const {
  // Above every key under the comparison in use: present components, the
  // highest bytes, the highest record-number bytes; what the comparison
  // turns round gets the lowest bytes instead.
  std::memset(pEntree, 0xFF, m_nLongueurEntree);
  if (m_pclCle == nullptr) return;
  const CItem& clCle = *m_pclCle;
  const uint32_t nMasque = nOctetsMasque(m_nBitsMasque);
  if (clCle.bCompositeAvecTexteNormalise()) {
    if (!clCle.vbCleComposee()) {
      // A collated text compared downwards: the lowest text.
      if (clCle.bDecroissant()) std::memset(pEntree + nMasque, 0, m_nLongueurCle - nMasque);
      return;
    }
    uint32_t nPosition = nMasque;
    for (size_t i = 0; i < clCle.nNbComposantes() && nPosition < m_nLongueurCle; ++i) {
      const uint32_t n = std::min(clCle.nTailleComposante(i), m_nLongueurCle - nPosition);
      if (clCle.bComposanteNormalisee(i) && (clCle.tabComposantes[i].nOptions & CItem::kOptionDecroissant) != 0)
        std::memset(pEntree + nPosition, 0, n);
      nPosition += n;
    }
    return;
  }
  // Null mode 2 of a descending key puts a null after a value in the
  // components that sort the other way: there the virtual key is null.
  if (clCle.vbCleComposee() && clCle.nModeNull() == 2 && clCle.bDecroissant()) {
    for (size_t i = 0; i < clCle.nNbComposantes() && i < m_nBitsMasque; ++i) {
      if ((clCle.tabComposantes[i].nOptions & CItem::kOptionDecroissant) == 0)
        pEntree[i / 8] = static_cast<uint8_t>(pEntree[i / 8] & ~(0x80u >> (i % 8)));
    }
  }
}

CNode* CBTree::pPrendNoeudLibre() {
  const int64_t llTete = tLitOctets<int64_t>(m_abEntete + kLibre);
  if (llTete == -1) LeveErreur(11, 70601);
  CNode* p = pLitNoeud(llTete);
  // A node in use on the free list would be given twice.
  if (!p->bEstVide()) {
    AbandonneNoeud(p);
    LeveErreur(2, 71502);
  }
  int64_t llLien = p->llGetPrecedent();
  if (llLien == -1) llLien = CNode::nAjouteNoeudsLibres(*m_pclNdx, 2, nTailleNoeud());
  EcritOctets<int64_t>(m_abEntete + kLibre, llLien);
  p->SetPrecedent(-1);
  p->SetSuivant(-1);
  m_bEnteteModifie = true;
  return p;
}

void CBTree::LibereNoeud(CNode& clNoeud) {
  const int64_t llPrecedent = clNoeud.llGetPrecedent();
  const int64_t llSuivant = clNoeud.llGetSuivant();
  CNode* p = nullptr;
  if (llPrecedent != -1) {
    p = pLitNoeud(llPrecedent);
    p->SetSuivant(llSuivant);
    RelacheNoeud(p);
  }
  if (llSuivant != -1) {
    try {
      p = pLitNoeud(llSuivant);
      p->SetPrecedent(llPrecedent);
      RelacheNoeud(p);
    } catch (...) {
      AbandonneNoeud(p);
      if (llPrecedent != -1) {
        p = pLitNoeud(llPrecedent);
        p->SetSuivant(clNoeud.m_llPosition);
        RelacheNoeud(p);
      }
      throw;
    }
  }
  clNoeud.Vide(tLitOctets<int64_t>(m_abEntete + kLibre));
  clNoeud.SetGenre(kGenreInterne);
  EcritOctets<int64_t>(m_abEntete + kLibre, clNoeud.m_llPosition);
  m_bEnteteModifie = true;
}

void CBTree::CreeRacine() {
  ConstruitCleVirtuelle(m_tabA.data());
  CNode* p = pPrendNoeudLibre();
  p->SetGenre(kGenreRacineFeuille);
  p->nInsere(*this, m_tabA.data(), -1);
  EcritOctets<int64_t>(m_abEntete + kRacine, p->m_llPosition);
  m_abEntete[kHauteur] = 1;
  RelacheNoeud(p);
}

void CBTree::ReduitRacine() {
  while (nGetHauteur() > 1) {
    CNode* pRacine = pLitNoeud(llGetRacine());
    if (pRacine->nGetNombre() != 1) {
      RelacheNoeud(pRacine);
      return;
    }
    CNode* pEnfant = nullptr;
    try {
      pEnfant = pLitNoeud(pRacine->nValeur(0));
      LibereNoeud(*pRacine);
      m_abEntete[kHauteur] = static_cast<uint8_t>(nGetHauteur() - 1);
      pEnfant->SetGenre(nGetHauteur() == 1 ? kGenreRacineFeuille : kGenreRacine);
      EcritOctets<int64_t>(m_abEntete + kRacine, pEnfant->m_llPosition);
      m_bEnteteModifie = true;
      RelacheNoeud(pRacine);
      RelacheNoeud(pEnfant);
    } catch (...) {
      AbandonneNoeud(pEnfant);
      AbandonneNoeud(pRacine);
      throw;
    }
  }
}

void CBTree::DescendChemin(stChemin& stChem, bool bInsertion) {
  const uint32_t nHauteur = nGetHauteur();
  CNode* p = pLitNoeud(llGetRacine());
  stChem.a[stChem.n++] = p;
  for (uint32_t nNiveau = 1; nNiveau < nHauteur; ++nNiveau) {
    bool bTrouve = false;
    const int32_t i = p->nCherche(*this, m_tabA.data(), m_nLongueurEntree, true, 0, bTrouve);
    if (i >= p->nGetNombre()) LeveErreur(13, 71502);
    CNode* pEnfant = pLitNoeud(p->nValeur(i));
    // Leaves are exactly the last level: anything else is a damaged link.
    const bool bFeuille = (pEnfant->nGetGenre() & kGenreFeuille) != 0;
    if (pEnfant->bEstVide() || bFeuille != (nNiveau + 1 == nHauteur)) {
      AbandonneNoeud(pEnfant);
      LeveErreur(13, 71502);
    }
    const bool bGarde = bInsertion ? pEnfant->bEstPleine() : bTrouve;
    if (!bGarde) {
      while (stChem.n > 0) RelacheNoeud(stChem.a[--stChem.n]);
    }
    stChem.a[stChem.n++] = pEnfant;
    p = pEnfant;
  }
  if (stChem.n == 1 && (p->nGetGenre() & kGenreFeuille) == 0) LeveErreur(17, 71502);
}

bool CBTree::bNumeroValide(int64_t llEnregistrement) const {
  // -1 is the virtual key's value; a 4-byte entry cannot hold more.
  return llEnregistrement >= 0 && (m_pclNdx->nGetLargeurNumero() == 8 || llEnregistrement < 0xFFFFFFFFLL);
}

void CBTree::Ajoute(const uint8_t* pCle, int64_t llEnregistrement, stPositionCleArbre* pstPosition) {
  if (!bNumeroValide(llEnregistrement)) vLeveErreurAvecObjet(kInfoNom, m_pclNdx->vpszGetNom(), 20, 3, 71502);
  RelitEntete();
  ConstruitEntree(m_tabA.data(), pCle, llEnregistrement);
  stChemin stChem;
  try {
    DescendChemin(stChem, true);
    if (stChem.n >= kProfondeurMax && stChem.a[stChem.n - 1]->bEstPleine()) LeveErreur(6, 70203);
    Insere(stChem, llEnregistrement, pstPosition);
  } catch (...) {
    while (stChem.n > 0) AbandonneNoeud(stChem.a[--stChem.n]);
    EcritEntete();
    throw;
  }
  m_pclNdx->SetModifie();
  EcritEntete();
}

void CBTree::Insere(stChemin& stChem, int64_t llEnregistrement, stPositionCleArbre* pstPosition) {
  const CNode& clFeuille = *stChem.a[stChem.n - 1];
  std::memcpy(m_tabB.data(), clFeuille.pEntree(clFeuille.nGetNombre() - 1), m_nLongueurEntree);
  int64_t llValeur = llEnregistrement;
  CNode* pNouveau = nullptr;
  CNode* pVoisin = nullptr;
  try {
    for (int32_t j = stChem.n - 1; j >= 0; --j) {
      CNode* p = stChem.a[j];
      const bool bFeuille = j == stChem.n - 1;
      const int32_t i = p->nInsere(*this, m_tabA.data(), llValeur);
      if (static_cast<uint32_t>(p->nGetNombre()) <= nGetCapacite()) {
        if (bFeuille && pstPosition != nullptr) {
          int64_t ll = 0;
          Place(*pstPosition, *p, i, ll);
        }
        while (stChem.n > 0) RelacheNoeud(stChem.a[--stChem.n]);
        return;
      }
      pNouveau = pPrendNoeudLibre();
      p->Coupe(*pNouveau, m_bAjoutFin && !m_bDecroissant, i);
      if (pNouveau->llGetSuivant() != -1) {
        pVoisin = pLitNoeud(pNouveau->llGetSuivant());
        pVoisin->SetPrecedent(pNouveau->m_llPosition);
        RelacheNoeud(pVoisin);
      }
      if (bFeuille && pstPosition != nullptr) {
        int64_t ll = 0;
        if (i < p->nGetNombre()) {
          Place(*pstPosition, *p, i, ll);
        } else {
          Place(*pstPosition, *pNouveau, i - p->nGetNombre(), ll);
        }
      }
      if (j == 0) {
        if (p->m_llPosition != llGetRacine()) LeveErreur(13, 71502);
        CNode* pRacine = pPrendNoeudLibre();
        pRacine->SetGenre(kGenreRacine);
        pRacine->nInsere(*this, p->pEntree(p->nGetNombre() - 1), p->m_llPosition);
        pRacine->nInsere(*this, pNouveau->pEntree(pNouveau->nGetNombre() - 1), pNouveau->m_llPosition);
        const uint8_t nGenre = nGetHauteur() == 1 ? kGenreFeuille : kGenreInterne;
        p->SetGenre(nGenre);
        pNouveau->SetGenre(nGenre);
        EcritOctets<int64_t>(m_abEntete + kRacine, pRacine->m_llPosition);
        m_abEntete[kHauteur] = static_cast<uint8_t>(nGetHauteur() + 1);
        m_bEnteteModifie = true;
        RelacheNoeud(pRacine);
        RelacheNoeud(pNouveau);
        stChem.n = 0;
        RelacheNoeud(p);
        return;
      }
      CNode* pParent = stChem.a[j - 1];
      std::memcpy(m_tabC.data(), pParent->pEntree(pParent->nGetNombre() - 1), m_nLongueurEntree);
      pParent->RemplaceSeparateur(*this, m_tabB.data(), p->pEntree(p->nGetNombre() - 1), p->m_llPosition);
      std::swap(m_tabB, m_tabC);
      std::memcpy(m_tabA.data(), pNouveau->pEntree(pNouveau->nGetNombre() - 1), m_nLongueurEntree);
      llValeur = pNouveau->m_llPosition;
      RelacheNoeud(pNouveau);
      stChem.n = j;
      RelacheNoeud(p);
    }
  } catch (...) {
    AbandonneNoeud(pVoisin);
    AbandonneNoeud(pNouveau);
    throw;
  }
}

void CBTree::Supprime(const uint8_t* pCle, int64_t llEnregistrement) {
  if (!bNumeroValide(llEnregistrement)) vLeveErreurAvecObjet(kInfoNom, m_pclNdx->vpszGetNom(), 20, 4, 71604);
  RelitEntete();
  ConstruitEntree(m_tabA.data(), pCle, llEnregistrement);
  stChemin stChem;
  try {
    DescendChemin(stChem, false);
    Retire(stChem, llEnregistrement);
  } catch (...) {
    while (stChem.n > 0) AbandonneNoeud(stChem.a[--stChem.n]);
    EcritEntete();
    throw;
  }
  m_pclNdx->SetModifie();
  EcritEntete();
}

void CBTree::Retire(stChemin& stChem, int64_t llEnregistrement) {
  int64_t llValeur = llEnregistrement;
  for (int32_t j = stChem.n - 1; j >= 0; --j) {
    CNode* p = stChem.a[j];
    const bool bDerniere = p->bEstDerniere(*this, m_tabA.data());
    p->Supprime(*this, m_tabA.data(), llValeur);
    llValeur = p->m_llPosition;
    const bool bRacine = p->m_llPosition == llGetRacine();
    if (p->bEstVide() && !bRacine) {
      if (j == 0) LeveErreur(13, 71502);
      LibereNoeud(*p);
      stChem.n = j;
      RelacheNoeud(p);
      continue;
    }
    if (bRacine) {
      while (stChem.n > 0) RelacheNoeud(stChem.a[--stChem.n]);
      ReduitRacine();
      return;
    }
    if (bDerniere) {
      const uint8_t* pNouvelle = p->pEntree(p->nGetNombre() - 1);
      for (int32_t m = j - 1; m >= 0; --m)
        stChem.a[m]->RemplaceSeparateur(*this, m_tabA.data(), pNouvelle, stChem.a[m + 1]->m_llPosition);
    }
    while (stChem.n > 0) RelacheNoeud(stChem.a[--stChem.n]);
    return;
  }
}

bool CBTree::bEstCleVirtuelle(const CNode& clNoeud, int32_t i) const {
  return clNoeud.llGetSuivant() == -1 && i == clNoeud.nGetNombre() - 1;
}

bool CBTree::bChercheCle(const uint8_t* pCle, int64_t& llEnregistrement) {
  RelitEntete();
  llEnregistrement = -1;
  CNode* p = pDescendVersFeuille(pCle, m_nLongueurCle, true, false);
  bool bTrouve = false;
  const int32_t i = p->nCherche(*this, pCle, m_nLongueurCle, true, 0, bTrouve);
  bTrouve = bTrouve && !bEstCleVirtuelle(*p, i);
  if (bTrouve) llEnregistrement = p->nValeur(i);
  RelacheNoeud(p);
  return bTrouve;
}

CNode* CBTree::pDescendVersFeuille(const uint8_t* pValeur, uint32_t nLongueur, bool bPremiere, bool bDerniere) {
  const uint32_t nHauteur = nGetHauteur();
  CNode* p = pLitNoeud(llGetRacine());
  for (uint32_t nNiveau = 1; nNiveau < nHauteur; ++nNiveau) {
    int32_t i = 0;
    if (pValeur != nullptr) {
      bool bTrouve = false;
      // A last-occurrence search goes to the first child bounding entries
      // above the value: equal keys may end there.
      i = p->nCherche(*this, pValeur, nLongueur, true, bPremiere ? 0 : kChercheApres, bTrouve);
      i = std::min(i, p->nGetNombre() - 1);
    } else if (bDerniere) {
      i = p->nGetNombre() - 1;
    }
    const int64_t llEnfant = i >= 0 ? p->nValeur(i) : -1;
    RelacheNoeud(p);
    if (llEnfant < 0) LeveErreur(13, 71502);
    p = pLitNoeud(llEnfant);
    const bool bFeuille = (p->nGetGenre() & kGenreFeuille) != 0;
    if (p->bEstVide() || bFeuille != (nNiveau + 1 == nHauteur)) {
      RelacheNoeud(p);
      LeveErreur(13, 71502);
    }
  }
  return p;
}

CNode* CBTree::pFeuilleVoisine(CNode*& pclNoeud, bool bSuivante) {
  const int64_t llVoisin = bSuivante ? pclNoeud->llGetSuivant() : pclNoeud->llGetPrecedent();
  if (llVoisin == -1) {
    RelacheNoeud(pclNoeud);
    return nullptr;
  }
  CNode* pVoisin = nullptr;
  try {
    pVoisin = pLitNoeud(llVoisin);
    // The links must agree both ways and the entries keep rising along the
    // level; a damaged file can thus never make a reading go round.
    const int64_t llRetour = bSuivante ? pVoisin->llGetPrecedent() : pVoisin->llGetSuivant();
    bool bSain = llRetour == pclNoeud->m_llPosition && !pVoisin->bEstVide() &&
                 (pVoisin->nGetGenre() & kGenreFeuille) != 0;
    if (bSain) {
      const CNode& clBas = bSuivante ? *pclNoeud : *pVoisin;
      const CNode& clHaut = bSuivante ? *pVoisin : *pclNoeud;
      bSain = nCompare(clBas.pEntree(clBas.nGetNombre() - 1), clHaut.pEntree(0), m_nLongueurEntree) < 0;
    }
    if (!bSain) LeveErreur(5, 71502);
  } catch (...) {
    RelacheNoeud(pVoisin);
    RelacheNoeud(pclNoeud);
    throw;
  }
  RelacheNoeud(pclNoeud);
  return pVoisin;
}

void CBTree::Place(stPositionCleArbre& stPosition, const CNode& clFeuille, int32_t i, int64_t& llEnregistrement) const {
  stPosition.llFeuille = clFeuille.m_llPosition;
  stPosition.nTamponFeuille = clFeuille.nGetTampon();
  stPosition.nIndice = i;
  stPosition.llEnregistrement = llEnregistrement = clFeuille.nValeur(i);
  stPosition.bPositionne = true;
  stPosition.tabEntree.assign(clFeuille.pEntree(i), clFeuille.pEntree(i) + m_nLongueurEntree);
}

bool CBTree::bLitExtremite(int64_t& llEnregistrement, stPositionCleArbre& stPosition, bool bDerniere) {
  RelitEntete();
  stPosition.Reinitialise();
  llEnregistrement = -1;
  CNode* p = pDescendVersFeuille(nullptr, 0, true, bDerniere);
  int32_t i = bDerniere ? p->nGetNombre() - 2 : 0;
  if (i < 0) {
    // The last leaf holds the virtual key only.
    p = pFeuilleVoisine(p, false);
    if (p == nullptr) return false;
    i = p->nGetNombre() - 1;
  }
  const bool bVide = bEstCleVirtuelle(*p, i);
  if (!bVide) Place(stPosition, *p, i, llEnregistrement);
  RelacheNoeud(p);
  return !bVide;
}

bool CBTree::bCherche(int64_t& llEnregistrement, stPositionCleArbre& stPosition, const uint8_t* pValeur,
                      uint32_t nLongueur, bool bPremiere, bool bMemorise) {
  RelitEntete();
  stPosition.Reinitialise();
  llEnregistrement = -1;
  nLongueur = std::min(nLongueur, m_nLongueurEntree);
  if (bMemorise) stPosition.tabValeur.assign(pValeur, pValeur + nLongueur);
  CNode* p = pDescendVersFeuille(pValeur, nLongueur, bPremiere, false);
  bool bTrouve = false;
  int32_t i = p->nCherche(*this, pValeur, nLongueur, bPremiere, 0, bTrouve);
  if (i < 0) {
    p = pFeuilleVoisine(p, false);
    if (p == nullptr) return false;
    i = p->nGetNombre() - 1;
    bTrouve = nCompare(p->pEntree(i), pValeur, nLongueur) == 0;
  }
  if (bEstCleVirtuelle(*p, i)) {
    RelacheNoeud(p);
    return false;
  }
  Place(stPosition, *p, i, llEnregistrement);
  RelacheNoeud(p);
  return bTrouve;
}

void stPositionCleArbre::Reinitialise() {
  llFeuille = -1;
  nTamponFeuille = 0;
  nIndice = -1;
  llEnregistrement = -1;
  bPositionne = false;
  tabEntree.clear();
  tabValeur.clear();
}

bool CBTree::bSousBorneBasse(const stPositionCleArbre& stPosition, const uint8_t* pEntree) const {
  const auto& b = stPosition.tabBorneBasse;
  return stPosition.bBornes && !b.empty() &&
         nCompare(pEntree, b.data(), static_cast<uint32_t>(std::min<size_t>(b.size(), m_nLongueurEntree))) < 0;
}

bool CBTree::bSurBorneHaute(const stPositionCleArbre& stPosition, const uint8_t* pEntree) const {
  const auto& b = stPosition.tabBorneHaute;
  return stPosition.bBornes && !b.empty() &&
         nCompare(pEntree, b.data(), static_cast<uint32_t>(std::min<size_t>(b.size(), m_nLongueurEntree))) > 0;
}

CNode* CBTree::pRetrouve(stPositionCleArbre& stPosition, int32_t& i, bool& bIntacte, bool& bTrouve) {
  const uint8_t* pGardee = stPosition.tabEntree.data();
  CNode* p = nullptr;
  i = stPosition.nIndice;
  bIntacte = false;
  bTrouve = false;
  if (stPosition.bPositionne && stPosition.llFeuille != -1) {
    try {
      p = pLitNoeud(stPosition.llFeuille);
    } catch (const CXError& e) {
      // Another program holding the leaf is an answer; anything else (the
      // leaf gone, reused, damaged) is settled by a search from the root.
      if (e.dwGetNumero() == 71311) throw;
      stPosition.bPositionne = false;
    }
  }
  if (p != nullptr) {
    const bool bMemeFeuille = p->nGetTampon() == stPosition.nTamponFeuille && (p->nGetGenre() & kGenreFeuille) != 0;
    bIntacte = bMemeFeuille && i >= 0 && i < p->nGetNombre() &&
               nCompare(p->pEntree(i), pGardee, m_nLongueurEntree) == 0;
    if (!bIntacte && bMemeFeuille) {
      i = p->nCherche(*this, pGardee, m_nLongueurEntree, true, 0, bIntacte);
    }
    if (bIntacte) {
      bTrouve = true;
      return p;
    }
    RelacheNoeud(p);
  }
  p = pDescendVersFeuille(pGardee, m_nLongueurEntree, true, false);
  i = p->nCherche(*this, pGardee, m_nLongueurEntree, true, 0, bTrouve);
  return p;
}

bool CBTree::bLitDeplace(int64_t& llEnregistrement, stPositionCleArbre& stPosition, int32_t nDeplacement, uint32_t n,
                         bool bDistinct, uint32_t* pnCompteur) {
  RelitEntete();
  llEnregistrement = -1;
  if (pnCompteur != nullptr) *pnCompteur = 0;
  if (stPosition.llFeuille == -1 || stPosition.tabEntree.size() != m_nLongueurEntree) return false;
  const bool bSuivant = nDeplacement == 1;
  const uint32_t nDemande = n;
  const int64_t llDepart = stPosition.llEnregistrement;
  int32_t i = -1;
  bool bIntacte = false;
  bool bTrouve = false;
  CNode* p = pRetrouve(stPosition, i, bIntacte, bTrouve);
  // The kept entry is gone: the entry in its place already lies after it,
  // so a forward move starts just before it.
  if (!bTrouve && n > 0 && bSuivant) --i;
  // The key the distinct moves compare with.
  std::vector<uint8_t>& tabCle = m_tabC;
  std::memcpy(tabCle.data(), stPosition.tabEntree.data(), m_nLongueurEntree);
  bool bCompte = pnCompteur != nullptr;
  bool bPas = false;
  for (;;) {
    if (i >= p->nGetNombre()) {
      p = pFeuilleVoisine(p, true);
      i = 0;
    } else if (i < 0) {
      p = pFeuilleVoisine(p, false);
      if (p != nullptr) i = p->nGetNombre() - 1;
    }
    if (p == nullptr) break;
    if (bEstCleVirtuelle(*p, i)) {
      RelacheNoeud(p);
      break;
    }
    if (bPas) {
      const uint8_t* e = p->pEntree(i);
      if (bCompte) {
        // Counting ends at the first step that leaves the bounds.
        if (bSuivant ? bSurBorneHaute(stPosition, e) : bSousBorneBasse(stPosition, e)) {
          bCompte = false;
        } else {
          ++*pnCompteur;
        }
      }
      if (!bDistinct || nCompare(e, tabCle.data(), m_nLongueurCle) != 0) {
        --n;
        std::memcpy(tabCle.data(), e, m_nLongueurEntree);
      }
    }
    if (n == 0) break;
    i += bSuivant ? 1 : -1;
    bPas = true;
  }
  if (p == nullptr) {
    stPosition.nIndice = -1;
    stPosition.bPositionne = false;
    return false;
  }
  Place(stPosition, *p, i, llEnregistrement);
  RelacheNoeud(p);
  if (nDemande > 0 && llEnregistrement == llDepart && bIntacte) LeveErreur(16, 71502);
  return true;
}

bool CBTree::bLitCourant(int64_t& llEnregistrement, stPositionCleArbre& stPosition, bool* pbFin) {
  RelitEntete();
  llEnregistrement = -1;
  if (pbFin != nullptr) *pbFin = false;
  if (stPosition.llFeuille == -1 || stPosition.tabEntree.size() != m_nLongueurEntree) return false;
  int32_t i = -1;
  bool bIntacte = false;
  bool bTrouve = false;
  CNode* p = pRetrouve(stPosition, i, bIntacte, bTrouve);
  if (i >= p->nGetNombre()) {
    p = pFeuilleVoisine(p, true);
    i = 0;
  }
  if (p == nullptr || bEstCleVirtuelle(*p, i)) {
    // Nothing is left at or after the entry: the last one.
    RelacheNoeud(p);
    if (pbFin != nullptr) *pbFin = true;
    return bLitExtremite(llEnregistrement, stPosition, true);
  }
  Place(stPosition, *p, i, llEnregistrement);
  RelacheNoeud(p);
  return true;
}

// What one level holds against a position: its entries, those before the
// position's entry, before the lower bound and up to the upper bound, and
// its nodes with their counts from left to right.
struct CBTree::stNiveau {
  int64_t llTotal = 0;
  int64_t llAvant = 0;
  int64_t llBasse = 0;
  int64_t llHaute = 0;
  std::vector<std::pair<int64_t, int32_t>> tabNoeuds;
};

void CBTree::CompteNiveau(uint32_t nNiveau, const stPositionCleArbre& stPosition, const uint8_t* pEntree,
                          stNiveau& st) {
  CNode* p = pLitNoeud(llGetRacine());
  for (uint32_t l = 0; l < nNiveau; ++l) {
    const int64_t llEnfant = p->bEstVide() ? -1 : p->nValeur(0);
    RelacheNoeud(p);
    if (llEnfant < 0) LeveErreur(13, 71502);
    p = pLitNoeud(llEnfant);
  }
  const auto& basse = stPosition.tabBorneBasse;
  const auto& haute = stPosition.tabBorneHaute;
  const bool bBasse = stPosition.bBornes && !basse.empty();
  const bool bHaute = stPosition.bBornes && !haute.empty();
  const auto nBasse = static_cast<uint32_t>(std::min<size_t>(basse.size(), m_nLongueurEntree));
  const auto nHaute = static_cast<uint32_t>(std::min<size_t>(haute.size(), m_nLongueurEntree));
  bool bAvantFini = pEntree == nullptr;
  bool bBasseFinie = !bBasse;
  bool bHauteFinie = !bHaute;
  const int64_t llMax = llNoeudsMax();
  try {
    for (int64_t k = 0;; ++k) {
      const int32_t n = p->nGetNombre();
      st.tabNoeuds.emplace_back(p->m_llPosition, n);
      const uint8_t* pDerniere = n > 0 ? p->pEntree(n - 1) : nullptr;
      bool b = false;
      // Each rank: the whole node while its last entry lies before the
      // value, then the place inside the first node that does not.
      if (!bAvantFini) {
        if (pDerniere != nullptr && nCompare(pDerniere, pEntree, m_nLongueurEntree) < 0) {
          st.llAvant += n;
        } else {
          st.llAvant += p->nCherche(*this, pEntree, m_nLongueurEntree, true, 0, b);
          bAvantFini = true;
        }
      }
      if (!bBasseFinie) {
        if (pDerniere != nullptr && nCompare(pDerniere, basse.data(), nBasse) < 0) {
          st.llBasse += n;
        } else {
          st.llBasse += p->nCherche(*this, basse.data(), nBasse, true, 0, b);
          bBasseFinie = true;
        }
      }
      if (!bHauteFinie) {
        if (pDerniere != nullptr && nCompare(pDerniere, haute.data(), nHaute) <= 0) {
          st.llHaute += n;
        } else {
          st.llHaute += p->nCherche(*this, haute.data(), nHaute, true, kChercheApres, b);
          bHauteFinie = true;
        }
      }
      st.llTotal += n;
      const int64_t llSuivant = p->llGetSuivant();
      const int64_t llIci = p->m_llPosition;
      RelacheNoeud(p);
      if (llSuivant == -1) break;
      if (k > llMax) LeveErreur(5, 71502);
      p = pLitNoeud(llSuivant);
      if (p->llGetPrecedent() != llIci || p->bEstVide()) LeveErreur(5, 71502);
    }
  } catch (...) {
    RelacheNoeud(p);
    throw;
  }
}

namespace {

uint32_t nNiveauPrecision(int32_t nPrecision, uint32_t nHauteur) {
  uint32_t n = 1;
  if (nPrecision == kPrecisionNiveau2) n = 2;
  if (nPrecision == kPrecisionNiveau3) n = 3;
  if (nPrecision == kPrecisionNiveau4) n = 4;
  return std::min(n, nHauteur) - 1;
}

}  // namespace

uint32_t CBTree::nGetPosition(const stPositionCleArbre& stPosition, int32_t nPrecision) {
  RelitEntete();
  if (!stPosition.bPositionne || stPosition.tabEntree.size() != m_nLongueurEntree) return kPositionAucune;
  const uint8_t* pEntree = stPosition.tabEntree.data();
  if (bSousBorneBasse(stPosition, pEntree) || bSurBorneHaute(stPosition, pEntree)) return kPositionAucune;
  const uint32_t nNiveau = nNiveauPrecision(nPrecision, nGetHauteur());
  const bool bFeuilles = nNiveau + 1 == nGetHauteur();
  stNiveau st;
  CompteNiveau(nNiveau, stPosition, pEntree, st);
  // The leaves' last entry is the virtual key.
  const int64_t llTotal = st.llTotal - (bFeuilles ? 1 : 0);
  const int64_t llBas = stPosition.bBornes && !stPosition.tabBorneBasse.empty() ? st.llBasse : 0;
  int64_t llHaut = llTotal;
  // Above the leaves, the child that holds the upper bound's last keys
  // is the first one past it.
  if (stPosition.bBornes && !stPosition.tabBorneHaute.empty())
    llHaut = std::min(llTotal, st.llHaute + (bFeuilles ? 0 : 1));
  const int64_t N = llHaut - llBas;
  const int64_t P = st.llAvant - llBas + 1;
  if (N <= 0 || P < 1 || P > N) return kPositionAucune;
  return static_cast<uint32_t>((P * 1000 + N - 1) / N);
}

int64_t CBTree::AllerPosition(stPositionCleArbre& stPosition, uint32_t nPourMille, int32_t nPrecision) {
  RelitEntete();
  nPourMille = std::clamp<uint32_t>(nPourMille, 1, 1000);
  const uint32_t nNiveau = nNiveauPrecision(nPrecision, nGetHauteur());
  const bool bFeuilles = nNiveau + 1 == nGetHauteur();
  stNiveau st;
  CompteNiveau(nNiveau, stPosition, nullptr, st);
  const int64_t llTotal = st.llTotal - (bFeuilles ? 1 : 0);
  const int64_t llBas = stPosition.bBornes && !stPosition.tabBorneBasse.empty() ? st.llBasse : 0;
  int64_t llHaut = llTotal;
  if (stPosition.bBornes && !stPosition.tabBorneHaute.empty())
    llHaut = std::min(llTotal, st.llHaute + (bFeuilles ? 0 : 1));
  const int64_t N = llHaut - llBas;
  stPosition.Reinitialise();
  if (N <= 0) return -1;
  int64_t t = llBas + N * (nPourMille - 1) / 1000;
  size_t k = 0;
  while (k + 1 < st.tabNoeuds.size() && t >= st.tabNoeuds[k].second) t -= st.tabNoeuds[k++].second;
  CNode* p = pLitNoeud(st.tabNoeuds[k].first);
  auto i = static_cast<int32_t>(t);
  try {
    if (i >= p->nGetNombre()) LeveErreur(5, 71502);
    // Down through entry t's child, then through the middle entries.
    for (uint32_t l = nNiveau + 1; l < nGetHauteur(); ++l) {
      const int64_t llEnfant = p->nValeur(i);
      RelacheNoeud(p);
      p = pLitNoeud(llEnfant);
      if (p->bEstVide()) LeveErreur(13, 71502);
      i = p->nGetNombre() / 2;
    }
    if ((p->nGetGenre() & kGenreFeuille) == 0) LeveErreur(17, 71502);
  } catch (...) {
    RelacheNoeud(p);
    throw;
  }
  if (bEstCleVirtuelle(*p, i)) {
    if (i > 0) {
      --i;
    } else {
      p = pFeuilleVoisine(p, false);
      if (p == nullptr) return -1;
      i = p->nGetNombre() - 1;
    }
  }
  int64_t llEnregistrement = -1;
  Place(stPosition, *p, i, llEnregistrement);
  RelacheNoeud(p);
  return llEnregistrement;
}

void CBTree::Verifie() {
  RelitEntete();
  const int64_t llMax = llNoeudsMax();
  // The free list: empty nodes, and no more of them than the file holds.
  int64_t llLibre = tLitOctets<int64_t>(m_abEntete + kLibre);
  for (int64_t k = 0; llLibre != -1; ++k) {
    if (k > llMax) LeveErreur(2, 71502);
    CNode* p = pLitNoeud(llLibre);
    const bool bVide = p->bEstVide();
    llLibre = p->llGetPrecedent();
    RelacheNoeud(p);
    if (!bVide) LeveErreur(2, 71502);
  }
  // Level by level: each level is the sequence of children its parent
  // level names, linked both ways, rising, and each parent entry is its
  // child's last entry.
  std::vector<int64_t> tabEnfants{llGetRacine()};
  std::vector<uint8_t> tabSeparateurs;
  const uint32_t nHauteur = nGetHauteur();
  for (uint32_t nNiveau = 0; nNiveau < nHauteur; ++nNiveau) {
    const bool bFeuilles = nNiveau + 1 == nHauteur;
    std::vector<int64_t> tabSuivants;
    std::vector<uint8_t> tabSeparateursSuivants;
    int64_t llPosition = tabEnfants.front();
    int64_t llPrecedent = -1;
    std::vector<uint8_t> tabDerniere;
    for (size_t k = 0; llPosition != -1; ++k) {
      if (k >= tabEnfants.size() || llPosition != tabEnfants[k]) LeveErreur(k == 0 ? 17 : 3, 71502);
      CNode* p = pLitNoeud(llPosition);
      try {
        const int32_t n = p->nGetNombre();
        if (n == 0 || ((p->nGetGenre() & kGenreFeuille) != 0) != bFeuilles) LeveErreur(17, 71502);
        if (p->llGetPrecedent() != llPrecedent) LeveErreur(5, 71502);
        for (int32_t i = 0; i < n; ++i) {
          const uint8_t* e = p->pEntree(i);
          if (!tabDerniere.empty() && nCompare(tabDerniere.data(), e, m_nLongueurEntree) >= 0) LeveErreur(5, 71502);
          tabDerniere.assign(e, e + m_nLongueurEntree);
          if (!bFeuilles) {
            tabSuivants.push_back(p->nValeur(i));
            tabSeparateursSuivants.insert(tabSeparateursSuivants.end(), e, e + m_nLongueurEntree);
          }
        }
        if (nNiveau > 0 && nCompare(p->pEntree(n - 1), tabSeparateurs.data() + k * m_nLongueurEntree,
                                    m_nLongueurEntree) != 0)
          LeveErreur(4, 71502);
        llPrecedent = llPosition;
        llPosition = p->llGetSuivant();
        RelacheNoeud(p);
      } catch (...) {
        RelacheNoeud(p);
        throw;
      }
    }
    if (tabEnfants.size() != 0 && llPrecedent != -1 && tabEnfants.back() != llPrecedent) LeveErreur(1, 71502);
    tabEnfants.swap(tabSuivants);
    tabSeparateurs.swap(tabSeparateursSuivants);
  }
}
