// CBTree beside its search, insert and delete paths: the bulk load of a
// rebuild, the key-statistics block and its estimates, the text report of
// the tree's shape and the background pre-read.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <thread>

#include "base/digest/octets.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/utf8_path.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/files/header_block.h"
#include "engine/index/btree.h"
#include "engine/index/btree_layout.h"
#include "engine/index/index_file.h"
#include "engine/index/index_node.h"
#include "engine/items/item.h"

using namespace arbre;

namespace {

constexpr uint32_t kSource = 2;
constexpr uint32_t kInfoNom = 1;

uint32_t nLongueurStatistiques(uint32_t nEchantillons, uint32_t nLongueurCle) {
  return (nEchantillons + 1) * nLongueurCle + kTailleEnteteStatistiques;
}

uint32_t nDateMaintenant() {
  const auto t = static_cast<int64_t>(std::time(nullptr));
  return t < 0 || t > 0x7FFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(t);
}

}  // namespace

// --- bulk load ---------------------------------------------------------------

struct CBTree::stConstruction {
  // The node being filled on each level, and how many were closed there.
  struct stNiveau {
    std::unique_ptr<CNode> pNoeud;
    int64_t llFermes = 0;
  };
  std::vector<stNiveau> tabNiveaux;
  int64_t llFin = 0;
  uint32_t nParNoeud = 0;
  uint32_t nTailleNoeud = 0;
  std::vector<uint8_t> tabPrecedente;
  std::vector<uint8_t> tabDerniere;
  int64_t llAjoutees = 0;
  // Statistics built along the load.
  std::vector<uint8_t> tabBloc;
  int64_t llPas = 0;
  uint32_t nPris = 0;
};

struct CBTree::stPrechargement {
  std::thread clFil;
  std::atomic<bool> bArret{false};
};

// Here, where the load and pre-read states are complete types.
CBTree::CBTree(const CItem* pclCle) : m_pclCle(pclCle) {}

CBTree::~CBTree() { ArretePrechargement(); }

void CBTree::DebuteConstruction(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque, bool bAjoutFin,
                                bool bDecroissant, uint32_t nTauxRemplissage) {
  Prepare(pclFichier, nLongueurCle, nBitsMasque);
  m_bAjoutFin = bAjoutFin;
  m_bDecroissant = bDecroissant;
  PrepareEntete(nLongueurCle, nBitsMasque);
  auto p = std::make_unique<stConstruction>();
  const uint32_t nPourcentage = bAjoutFin ? 100 : std::min<uint32_t>(nTauxRemplissage, 100) / 2 + 50;
  p->nParNoeud = std::max<uint32_t>(1, nGetCapacite() * nPourcentage / 100);
  p->nTailleNoeud = nTailleNoeud();
  p->llFin = pclFichier->vllGetTaille();
  p->tabPrecedente.assign(m_nLongueurEntree, 0);
  p->tabDerniere.assign(m_nLongueurEntree, 0);
  m_pConstruction = std::move(p);
}

void CBTree::AbandonneConstruction() { m_pConstruction.reset(); }

uint32_t CBTree::nNombreEchantillons(int64_t a) const {
  if (m_nLongueurCle > 10) a = a / m_nLongueurCle * 10;
  return static_cast<uint32_t>(std::clamp<int64_t>(a, 100, 65535));
}

void CBTree::DebuteStatistiques(int64_t llTotal, uint32_t nEchantillons) {
  stConstruction& c = *m_pConstruction;
  nEchantillons = std::min<uint32_t>(nEchantillons, 65535);
  c.tabBloc.assign(nLongueurStatistiques(nEchantillons, m_nLongueurCle), 0);
  const auto nPris = static_cast<uint16_t>(std::clamp<int64_t>(llTotal, 0, nEchantillons));
  EcritOctets<int64_t>(c.tabBloc.data() + kStatTotal, llTotal);
  EcritOctets<uint16_t>(c.tabBloc.data() + kStatNombre, nPris);
  EcritOctets<uint32_t>(m_abEntete + kTailleStatistiques, static_cast<uint32_t>(c.tabBloc.size()));
  c.llPas = nPris == 0 ? 0 : (llTotal + nPris - 1) / nPris;
  c.nPris = 0;
  c.llAjoutees = 0;
}

void CBTree::AjouteTrie(const uint8_t* pCle, int64_t llEnregistrement) {
  stConstruction& c = *m_pConstruction;
  if (!bNumeroValide(llEnregistrement)) vLeveErreurAvecObjet(kInfoNom, m_pclNdx->vpszGetNom(), 20, 3, 71502);
  ConstruitEntree(m_tabA.data(), pCle, llEnregistrement);
  // Out of order, the tree would be wrong without anybody noticing.
  if (c.llAjoutees > 0 && nCompare(c.tabPrecedente.data(), m_tabA.data(), m_nLongueurEntree) >= 0)
    LeveErreur(5, 71502);
  if (!c.tabBloc.empty()) {
    uint8_t* pBloc = c.tabBloc.data();
    if (c.llAjoutees > 0 && nCompare(c.tabPrecedente.data(), pCle, m_nLongueurCle) == 0)
      EcritOctets<int64_t>(pBloc + kStatDoublons, tLitOctets<int64_t>(pBloc + kStatDoublons) + 1);
    if (c.llPas > 0 && c.llAjoutees % c.llPas == 0 && c.nPris < tLitOctets<uint16_t>(pBloc + kStatNombre)) {
      std::memcpy(pBloc + kTailleEnteteStatistiques + static_cast<size_t>(c.nPris) * m_nLongueurCle, pCle,
                  m_nLongueurCle);
      ++c.nPris;
    }
  }
  std::memcpy(c.tabPrecedente.data(), m_tabA.data(), m_nLongueurEntree);
  ++c.llAjoutees;
  PousseNiveau(0, m_tabA.data(), llEnregistrement);
}

// Appends the entry to the level's node; a full node is closed first: it
// is written linked to the next one and its last entry goes a level up.
void CBTree::PousseNiveau(uint32_t nNiveau, const uint8_t* pEntree, int64_t llValeur) {
  stConstruction& c = *m_pConstruction;
  CFileNdx& clFichier = *m_pclNdx;
  if (nNiveau >= static_cast<uint32_t>(kProfondeurMax))
    vLeveErreurAvecObjet(kInfoNom, clFichier.vpszGetNom(), kSource, 6, 70203);
  const auto Alloue = [&] {
    if (c.llFin + c.nTailleNoeud > clFichier.llGetTailleMax())
      vLeveErreurAvecObjet(kInfoNom, clFichier.vpszGetNom(), kSource, 11, 70601);
    const int64_t ll = c.llFin;
    c.llFin += c.nTailleNoeud;
    return ll;
  };
  if (nNiveau >= c.tabNiveaux.size()) {
    auto p = std::make_unique<CNode>();
    p->Initialise(&clFichier, nGetCapacite(), m_nLongueurEntree, 0,
                  nNiveau == 0 ? kGenreFeuille : kGenreInterne, clFichier.vbEstTexteIntegral());
    p->m_llPosition = Alloue();
    c.tabNiveaux.push_back({std::move(p), 0});
  }
  CNode* p = c.tabNiveaux[nNiveau].pNoeud.get();
  if (static_cast<uint32_t>(p->nGetNombre()) >= c.nParNoeud) {
    const int64_t llFerme = p->m_llPosition;
    const int64_t llNouveau = Alloue();
    p->SetSuivant(llNouveau);
    p->vEcrit();
    std::vector<uint8_t> tabDerniere(p->pEntree(p->nGetNombre() - 1),
                                     p->pEntree(p->nGetNombre() - 1) + m_nLongueurEntree);
    ++c.tabNiveaux[nNiveau].llFermes;
    p->Vide(llFerme);
    p->m_llPosition = llNouveau;
    PousseNiveau(nNiveau + 1, tabDerniere.data(), llFerme);
    p = c.tabNiveaux[nNiveau].pNoeud.get();
  }
  p->nAjouteEntree(pEntree, llValeur);
}

int64_t CBTree::TermineConstruction(uint32_t nValeur) {
  stConstruction& c = *m_pConstruction;
  ConstruitCleVirtuelle(m_tabA.data());
  PousseNiveau(0, m_tabA.data(), -1);
  // Closing each level's last node gives the level above its last entry;
  // the top level's only node is the root.
  for (size_t l = 0; l < c.tabNiveaux.size(); ++l) {
    CNode& clNoeud = *c.tabNiveaux[l].pNoeud;
    const bool bFeuille = l == 0;
    if (l + 1 == c.tabNiveaux.size() && c.tabNiveaux[l].llFermes == 0) {
      clNoeud.SetGenre(bFeuille ? kGenreRacineFeuille : kGenreRacine);
      clNoeud.vEcrit();
      EcritOctets<int64_t>(m_abEntete + kRacine, clNoeud.m_llPosition);
      m_abEntete[kHauteur] = static_cast<uint8_t>(l + 1);
      break;
    }
    clNoeud.SetSuivant(-1);
    clNoeud.vEcrit();
    std::memcpy(c.tabDerniere.data(), clNoeud.pEntree(clNoeud.nGetNombre() - 1), m_nLongueurEntree);
    PousseNiveau(static_cast<uint32_t>(l + 1), c.tabDerniere.data(), clNoeud.m_llPosition);
  }
  int64_t llPosition = c.llFin;
  if (!c.tabBloc.empty()) {
    EcritOctets<uint16_t>(c.tabBloc.data() + kStatNombre, static_cast<uint16_t>(c.nPris));
    EcritOctets<int64_t>(m_abEntete + kPositionStatistiques, llPosition);
    EcritBlocStatistiques(c.tabBloc, nValeur);
    llPosition += static_cast<int64_t>(c.tabBloc.size()) + (m_pclNdx->nGetCryptage() >= 4 ? 16 : 0);
  }
  int32_t nNombre = 2;
  int64_t llLibre = llPosition;
  CNode::EcritNoeudsLibres(*m_pclNdx, llLibre, nNombre, c.nTailleNoeud);
  EcritOctets<int64_t>(m_abEntete + kLibre, llLibre);
  if (nNombre > 0) llPosition += static_cast<int64_t>(nNombre) * c.nTailleNoeud;
  m_llPositionEntete = llPosition;
  m_bEnteteModifie = true;
  EcritEntete();
  m_pclNdx->SetModifie();
  m_pConstruction.reset();
  return m_llPositionEntete;
}

// --- key statistics ----------------------------------------------------------

void CBTree::EcritBlocStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nValeur) {
  uint8_t* p = tabBloc.data();
  const uint32_t nLongueur =
      std::min<uint32_t>(nLongueurStatistiques(tLitOctets<uint16_t>(p + kStatNombre), m_nLongueurCle),
                         static_cast<uint32_t>(tabBloc.size()));
  EcritOctets<uint32_t>(p + kStatValeur, nValeur);
  EcritOctets<uint32_t>(p + kStatDate, nDateMaintenant());
  EcritOctets<uint16_t>(p, nSommeBlocDescription(p + 2, nLongueur - 2));
  int64_t llPosition = tLitOctets<int64_t>(m_abEntete + kPositionStatistiques);
  if (llPosition == -1) {
    llPosition = m_pclNdx->vllGetTaille();
    EcritOctets<int64_t>(m_abEntete + kPositionStatistiques, llPosition);
    m_bEnteteModifie = true;
  }
  // The whole block is enciphered.
  CZVBufferKQ& clBuffer = m_pclNdx->GetBuffer();
  clBuffer.SetDonnees(nullptr, 0);
  clBuffer.SetDebutZoneCodee(0);
  clBuffer.Ecrit(p, tabBloc.size());
  clBuffer.Encode();
  const auto nTaille = static_cast<uint32_t>(clBuffer.nGetTaille());
  uint32_t nEcrits = 0;
  const bool b = m_pclNdx->vbEcritA(llPosition, clBuffer.pGetDonnees(), nTaille, &nEcrits) && nEcrits == nTaille;
  clBuffer.SetDonnees(nullptr, 0);
  if (!b) LeveErreur(10, 71502);
  m_tabStatistiques = tabBloc;
}

bool CBTree::bLitBlocStatistiques(std::vector<uint8_t>& tab) {
  const int64_t llPosition = tLitOctets<int64_t>(m_abEntete + kPositionStatistiques);
  const uint32_t nTaille = tLitOctets<uint32_t>(m_abEntete + kTailleStatistiques);
  if (llPosition == -1) return false;
  if (nTaille < kTailleEnteteStatistiques) LeveErreur(15, 71502);
  const uint32_t nDisque = nTaille + (m_pclNdx->nGetCryptage() >= 4 ? 16 : 0);
  if (llPosition < 0 || llPosition + nDisque > m_pclNdx->vllGetTaille()) LeveErreur(14, 71502);
  tab.resize(nDisque);
  uint32_t nLus = 0;
  if (!m_pclNdx->vbLitA(llPosition, tab.data(), nDisque, &nLus) || nLus != nDisque) LeveErreur(14, 71502);
  if (m_pclNdx->nGetCryptage() != 0) {
    CZVBufferKQ& clBuffer = m_pclNdx->GetBuffer();
    clBuffer.SetDonnees(nullptr, 0);
    clBuffer.SetDebutZoneCodee(0);
    clBuffer.SetDonneesCodees(tab.data(), nDisque);
    bool bLu = true;
    try {
      clBuffer.LitExact(tab.data(), nTaille);
    } catch (const CXError&) {
      bLu = false;
    }
    clBuffer.SetDonnees(nullptr, 0);
    if (!bLu) LeveErreur(10, 71502);
  }
  tab.resize(nTaille);
  return true;
}

bool CBTree::bLitStatistiques() {
  if (!m_tabStatistiques.empty()) return true;
  std::vector<uint8_t> tab;
  if (!bLitBlocStatistiques(tab)) return false;
  const uint32_t nLongueur = nLongueurStatistiques(tLitOctets<uint16_t>(tab.data() + kStatNombre), m_nLongueurCle);
  if (nLongueur > tab.size()) LeveErreur(15, 71502);
  if (nSommeBlocDescription(tab.data() + 2, nLongueur - 2) != tLitOctets<uint16_t>(tab.data())) LeveErreur(10, 71502);
  m_tabStatistiques = std::move(tab);
  return true;
}

void CBTree::CalculeStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nEchantillons) {
  RelitEntete();
  nEchantillons = std::min<uint32_t>(nEchantillons, 65535);
  const uint32_t K = m_nLongueurCle;
  const uint32_t nStockee = tLitOctets<uint32_t>(m_abEntete + kTailleStatistiques);
  const bool bPlace = tLitOctets<int64_t>(m_abEntete + kPositionStatistiques) != -1 &&
                      nStockee >= nLongueurStatistiques(nEchantillons, K);
  tabBloc.assign(bPlace ? nStockee : nLongueurStatistiques(nEchantillons, K), 0);
  uint8_t* pBloc = tabBloc.data();
  EcritOctets<uint16_t>(pBloc + kStatNombre, static_cast<uint16_t>(nEchantillons));
  // The entries of the leaf level, the virtual key excluded.
  const int64_t llMax = llNoeudsMax();
  int64_t llTotal = -1;
  {
    CNode* p = pDescendVersFeuille(nullptr, 0, true, false);
    for (int64_t k = 0; p != nullptr; ++k) {
      if (k > llMax) {
        RelacheNoeud(p);
        LeveErreur(5, 71502);
      }
      llTotal += p->nGetNombre();
      p = pFeuilleVoisine(p, true);
    }
  }
  EcritOctets<int64_t>(pBloc + kStatTotal, llTotal);
  if (llTotal <= 0 || nEchantillons == 0) return;
  const int64_t llPas = (llTotal + nEchantillons - 1) / nEchantillons;
  int64_t llDoublons = 0;
  uint32_t nPris = 0;
  int64_t llCompteur = 0;
  const uint8_t* pPrecedente = nullptr;
  CNode* p = pDescendVersFeuille(nullptr, 0, true, false);
  std::vector<uint8_t> tabPrecedente(K);
  int32_t i = 0;
  while (p != nullptr) {
    if (i >= p->nGetNombre()) {
      p = pFeuilleVoisine(p, true);
      i = 0;
      continue;
    }
    if (bEstCleVirtuelle(*p, i)) {
      RelacheNoeud(p);
      break;
    }
    const uint8_t* e = p->pEntree(i++);
    if (pPrecedente == nullptr) {
      std::memcpy(pBloc + kTailleEnteteStatistiques, e, K);
      nPris = 1;
    } else {
      if (nCompare(e, tabPrecedente.data(), K) == 0) ++llDoublons;
      ++llCompteur;
      if (llCompteur % llPas == 0 && nPris < nEchantillons)
        std::memcpy(pBloc + kTailleEnteteStatistiques + static_cast<size_t>(nPris++) * K, e, K);
    }
    std::memcpy(tabPrecedente.data(), e, K);
    pPrecedente = tabPrecedente.data();
  }
  // The last entry closes the samples.
  std::memcpy(pBloc + kTailleEnteteStatistiques + static_cast<size_t>(nPris) * K, tabPrecedente.data(), K);
  EcritOctets<uint16_t>(pBloc + kStatNombre, static_cast<uint16_t>(nPris));
  EcritOctets<int64_t>(pBloc + kStatDoublons, llDoublons);
}

void CBTree::EcritStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nValeur) {
  RelitEntete();
  if (tabBloc.size() < kTailleEnteteStatistiques) LeveErreur(15, 71502);
  const uint32_t n = tLitOctets<uint16_t>(tabBloc.data() + kStatNombre);
  if (tabBloc.size() < nLongueurStatistiques(n, m_nLongueurCle)) LeveErreur(15, 71502);
  // A block that no longer fits its place is written at the end.
  if (tabBloc.size() > tLitOctets<uint32_t>(m_abEntete + kTailleStatistiques) ||
      tLitOctets<int64_t>(m_abEntete + kPositionStatistiques) == -1) {
    EcritOctets<int64_t>(m_abEntete + kPositionStatistiques, -1);
    EcritOctets<uint32_t>(m_abEntete + kTailleStatistiques, static_cast<uint32_t>(tabBloc.size()));
    m_bEnteteModifie = true;
  }
  try {
    EcritBlocStatistiques(tabBloc, nValeur);
  } catch (...) {
    EcritEntete();
    throw;
  }
  m_pclNdx->SetModifie();
  EcritEntete();
}

bool CBTree::bEstimeIntervalle(int64_t& llTotal, int64_t& llDoublons, int64_t* pllEstimation, const uint8_t* pBasse,
                               uint32_t nBasse, const uint8_t* pHaute, uint32_t nHaute) {
  RelitEntete();
  llTotal = llDoublons = 0;
  if (pllEstimation != nullptr) *pllEstimation = 0;
  if (!bLitStatistiques()) return false;
  const uint8_t* pBloc = m_tabStatistiques.data();
  llTotal = tLitOctets<int64_t>(pBloc + kStatTotal);
  llDoublons = tLitOctets<int64_t>(pBloc + kStatDoublons);
  if (pllEstimation == nullptr) return true;
  const int32_t n = tLitOctets<uint16_t>(pBloc + kStatNombre);
  const uint32_t K = m_nLongueurCle;
  const auto S = [&](int32_t i) { return pBloc + kTailleEnteteStatistiques + static_cast<size_t>(i) * K; };
  nBasse = std::min(nBasse, K);
  nHaute = std::min(nHaute, K);
  // Bisection over S[0..n]; an equal sample ends it.
  const auto nBissection = [&](const uint8_t* pBorne, uint32_t nLongueur) {
    int32_t lo = 0;
    int32_t hi = n;
    while (lo <= hi) {
      const int32_t m = lo + (hi - lo) / 2;
      const int32_t c = nCompare(S(m), pBorne, nLongueur);
      if (c == 0) return m;
      if (c < 0) {
        lo = m + 1;
      } else {
        hi = m - 1;
      }
    }
    return lo > n ? lo - 1 : lo;
  };
  int32_t nBas = 0;
  if (pBasse != nullptr && nBasse > 0) {
    int32_t i = nBissection(pBasse, nBasse);
    while (i >= 0 && nCompare(S(i), pBasse, nBasse) >= 0) --i;
    nBas = std::max(i, 0);
  }
  int32_t nHaut = n;
  if (pHaute != nullptr) {
    int32_t i = 0;
    if (nHaute > 0) {
      i = nBissection(pHaute, nHaute);
      while (i < n && nCompare(S(i), pHaute, nHaute) == 0) ++i;
    } else if (m_pclCle != nullptr && (m_pclCle->nStockage == 20 || m_pclCle->nStockage == 1)) {
      // An empty bound passes over the empty samples.
      const size_t nOctets = m_pclCle->nStockage == 20 ? 2 : 1;
      const uint32_t nMasque = nOctetsMasque(m_nBitsMasque);
      const auto bVide = [&](int32_t k) {
        const uint8_t* p = S(k) + nMasque;
        return nMasque + nOctets <= K && std::all_of(p, p + nOctets, [](uint8_t b) { return b == 0; });
      };
      while (i < n && bVide(i)) ++i;
    }
    nHaut = i;
  }
  if (n > 0 && nHaut >= nBas) *pllEstimation = (llTotal + n - 1) / n * (nHaut - nBas);
  return true;
}

uint32_t CBTree::nDateStatistiques(uint32_t& nValeur) {
  RelitEntete();
  nValeur = 0;
  // The time stamp alone is taken unchecked.
  std::vector<uint8_t> tab;
  if (m_tabStatistiques.empty() && !bLitBlocStatistiques(tab)) return 0;
  const uint8_t* p = m_tabStatistiques.empty() ? tab.data() : m_tabStatistiques.data();
  nValeur = tLitOctets<uint32_t>(p + kStatValeur);
  return tLitOctets<uint32_t>(p + kStatDate);
}

// --- text report -------------------------------------------------------------

namespace {

struct stDecompte {
  uint32_t nNoeuds = 0;
  uint32_t nMin = 0;
  uint32_t nMax = 0;
  int64_t llTotal = 0;
  void Ajoute(uint32_t n) {
    nMin = nNoeuds == 0 ? n : std::min(nMin, n);
    nMax = std::max(nMax, n);
    ++nNoeuds;
    llTotal += n;
  }
};

template <class... A>
void AjouteFormate(std::wstring& s, const wchar_t* pszFormat, A... a) {
  wchar_t sz[256];
  const int n = std::swprintf(sz, 256, pszFormat, a...);
  if (n > 0) s.append(sz, static_cast<size_t>(n));
}

}  // namespace

void CBTree::EcritStatistiquesTexte(std::wstring& sTexte) {
  RelitEntete();
  const uint32_t nHauteur = nGetHauteur();
  const int64_t llMax = llNoeudsMax();
  AjouteFormate(sTexte, L"  Hauteur de l'arbre : %d\r\n", static_cast<int>(nHauteur));
  sTexte += L"   Nombre de clés dans chaque noeud pour chaque niveau (la clé virtuelle est comptée)\r\n";
  int64_t llDebut = llGetRacine();
  for (uint32_t l = 0; l < nHauteur && llDebut != -1; ++l) {
    AjouteFormate(sTexte, L"      Niveau %d : ", static_cast<int>(l));
    int64_t llPosition = llDebut;
    llDebut = -1;
    for (int64_t k = 0; llPosition != -1 && k <= llMax; ++k) {
      CNode* p = pLitNoeud(llPosition);
      if (k == 0 && l + 1 < nHauteur && !p->bEstVide()) llDebut = p->nValeur(0);
      AjouteFormate(sTexte, L"%d ", p->nGetNombre());
      llPosition = p->llGetSuivant();
      RelacheNoeud(p);
    }
    sTexte += L"\r\n";
  }
  // Inner nodes and leaves, from the root down; a subtree that fails to
  // read is left out, the rest is reported.
  stDecompte stNoeuds;
  stDecompte stFeuilles;
  std::vector<std::pair<int64_t, uint32_t>> tabPile{{llGetRacine(), 0}};
  while (!tabPile.empty()) {
    const auto [llPosition, nNiveau] = tabPile.back();
    tabPile.pop_back();
    CNode* p = nullptr;
    try {
      p = pLitNoeud(llPosition);
    } catch (const CXError&) {
      continue;
    }
    const uint8_t nGenre = p->nGetGenre();
    const auto n = static_cast<uint32_t>(p->nGetNombre());
    if (nGenre == kGenreRacine || nGenre == kGenreInterne) {
      stNoeuds.Ajoute(n);
      if (nNiveau + 1 < nHauteur)
        for (int32_t i = p->nGetNombre() - 1; i >= 0; --i) tabPile.emplace_back(p->nValeur(i), nNiveau + 1);
    } else if (nGenre == kGenreFeuille || nGenre == kGenreRacineFeuille) {
      stFeuilles.Ajoute(n);
    }
    RelacheNoeud(p);
  }
  const uint32_t nCapacite = nGetCapacite();
  const auto Decompte = [&](const stDecompte& d) {
    AjouteFormate(sTexte, L"    - Nombre de noeuds                      : %u\r\n", d.nNoeuds);
    AjouteFormate(sTexte, L"    - Nombre maximum de clés par noeud      : %u\r\n", nCapacite);
    AjouteFormate(sTexte, L"    - Nombre total de clés                  : %lld\r\n", static_cast<long long>(d.llTotal));
    AjouteFormate(sTexte, L"    - Nombre min effectif de clés par noeud : %u\r\n", d.nMin);
    AjouteFormate(sTexte, L"    - Nombre max effectif de clés par noeud : %u\r\n", d.nMax);
    const double dTaux = d.nNoeuds == 0 || nCapacite == 0
                             ? 0.0
                             : static_cast<double>(d.llTotal) / d.nNoeuds * 100.0 / nCapacite;
    AjouteFormate(sTexte, L"    - Remplissage des noeuds                : %u%%\r\n", static_cast<uint32_t>(dTaux));
  };
  sTexte += L"   Statistiques sur les noeuds\r\n";
  Decompte(stNoeuds);
  sTexte += L"   Statistiques sur les feuilles (il y a toujours au moins une clé supplémentaire)\r\n";
  Decompte(stFeuilles);
}

// --- pre-read ----------------------------------------------------------------

void CBTree::LancePrechargement() {
  ArretePrechargement();
  if (m_pclNdx == nullptr) return;
  try {
    std::string sChemin = sCheminUTF8(m_pclNdx->vpszGetNom());
    auto p = std::make_unique<stPrechargement>();
    std::atomic<bool>* pbArret = &p->bArret;
    p->clFil = std::thread([sChemin = std::move(sChemin), pbArret] {
      // Below the callers' priority; a refusal changes nothing.
      (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 15);
      const int fd = open(sChemin.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      std::vector<char> tab(1 << 20);
      for (off_t o = 0; !pbArret->load(std::memory_order_relaxed);) {
        const ssize_t n = pread(fd, tab.data(), tab.size(), o);
        if (n <= 0) break;
        o += n;
      }
      close(fd);
    });
    m_pPrechargement = std::move(p);
  } catch (...) {
    // The pre-read is a hint: whatever stops it is no failure.
  }
}

void CBTree::ArretePrechargement() {
  if (m_pPrechargement == nullptr) return;
  m_pPrechargement->bArret = true;
  if (m_pPrechargement->clFil.joinable()) m_pPrechargement->clFil.join();
  m_pPrechargement.reset();
}
