#include "math/matrix/matrice_creuse.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>

#include "base/string/text_helpers.h"
#include "math/base/erreurs_math.h"

namespace {

// The matrix error codes are the component's error numbers, all below 2^16.
constexpr uint16_t nCode(uint32_t nErreur) { return static_cast<uint16_t>(nErreur); }
constexpr uint16_t kMemoire = nCode(kErrMemoire);

// Dense arrays are freed by free (they come from calloc).
struct stLibere {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using TABLEAU = std::unique_ptr<T[], stLibere>;

template <class T>
TABLEAU<T> tabAlloue(size_t n) {
  if (n == 0) n = 1;
  return TABLEAU<T>(static_cast<T*>(std::calloc(n, sizeof(T))));
}

// rows × columns, or 0 when the product does not fit a size.
size_t nTailleDense(uint32_t n, uint32_t p) {
  size_t r = 0;
  if (__builtin_mul_overflow(static_cast<size_t>(n), static_cast<size_t>(p), &r) || r > SIZE_MAX / sizeof(double)) {
    return 0;
  }
  return r;
}

}  // namespace

namespace {

std::atomic<uint64_t> g_nSeries{0};

}  // namespace

CMatriceCreuse::CMatriceCreuse(const wchar_t* pszNom) : m_nSerie(++g_nSeries) {
  SetNom(pszNom);
  m_pPool = static_cast<STCelluleMatrice*>(std::calloc(1, sizeof(STCelluleMatrice)));
  if (m_pPool == nullptr) {
    m_nErreur = kMemoire;
    return;
  }
  m_pPool[0] = {0, -1, 0, 0, 0};
  m_nUtilisees = 1;
}

CMatriceCreuse::~CMatriceCreuse() {
  std::free(m_pLignes);
  std::free(m_pPool);
}

void CMatriceCreuse::SetNom(const wchar_t* pszNom) {
  nCopieChaineW(m_szNom, kLongueurNomMatrice + 1, pszNom != nullptr ? pszNom : L"", -1);
}

uint32_t CMatriceCreuse::nChercheCellule(const STLigneMatrice& l, int32_t c) const {
  if (l.nCellules == 0 || c > l.nColonneMax) return 0;
  // Outward from the cursor (the head when there is none): the cursor, the
  // cell after it, the cell before it, then one step further each way.
  const uint32_t nDepart = l.nCurseur != 0 ? l.nCurseur : l.nTete;
  uint32_t nAvant = nDepart, nArriere = m_pPool[nDepart].nPrecedente;
  uint32_t nTrouve = 0;
  for (uint32_t nVues = 0; nVues < l.nCellules && nTrouve == 0; nVues += 2) {
    if (m_pPool[nAvant].nColonne == c) {
      nTrouve = nAvant;
    } else if (nVues + 1 < l.nCellules && m_pPool[nArriere].nColonne == c) {
      nTrouve = nArriere;
    }
    nAvant = m_pPool[nAvant].nSuivante;
    nArriere = m_pPool[nArriere].nPrecedente;
  }
  // The cursor is a hint of the search, not part of the row's content.
  if (nTrouve != 0) const_cast<STLigneMatrice&>(l).nCurseur = nTrouve;
  return nTrouve;
}

double CMatriceCreuse::dLitElement(uint32_t r, uint32_t c) const {
  const uint32_t n = nChercheCellule(m_pLignes[r], static_cast<int32_t>(c));
  return n != 0 ? m_pPool[n].rValeur : 0;
}

double CMatriceCreuse::dGetElement(uint32_t r, uint32_t c) {
  m_nErreur = 0;
  if (r >= m_nLignes || c >= m_nColonnes) {
    m_nErreur = nCode(kErrPosition);
    return 0;
  }
  return dLitElement(r, c);
}

// The logical row count grows to exactly the rows written; the storage
// grows by half again, so that filling a matrix row by row stays linear.
bool CMatriceCreuse::bReserveLignes(uint32_t nLignes) {
  if (nLignes > kLignesMax) return false;
  if (nLignes > m_nCapaciteLignes) {
    uint64_t nCapacite = m_nCapaciteLignes + m_nCapaciteLignes / 2;
    if (nCapacite < nLignes) nCapacite = nLignes;
    if (nCapacite > kLignesMax) nCapacite = kLignesMax;
    auto* p = static_cast<STLigneMatrice*>(std::realloc(m_pLignes, nCapacite * sizeof(STLigneMatrice)));
    if (p == nullptr) return false;
    m_pLignes = p;
    m_nCapaciteLignes = static_cast<uint32_t>(nCapacite);
  }
  for (uint32_t i = m_nLignes; i < nLignes; ++i) m_pLignes[i] = {0, 0, 0, -1};
  m_nLignes = nLignes;
  return true;
}

void CMatriceCreuse::SetElement(uint32_t r, uint32_t c, double v) {
  m_nErreur = 0;
  if (m_pPool == nullptr || r >= kLignesMax || c >= static_cast<uint32_t>(INT32_MAX) ||
      (r >= m_nLignes && !bReserveLignes(r + 1))) {
    m_nErreur = kMemoire;
    return;
  }
  m_bExtension = c >= m_nColonnes;
  const bool bOk = bEcritDansLigne(r, static_cast<int32_t>(c), v);
  m_bExtension = false;
  if (!bOk) {
    m_nErreur = kMemoire;
    return;
  }
  if (c >= m_nColonnes) m_nColonnes = c + 1;
}

uint32_t CMatriceCreuse::nPrendCellule() {
  if (m_nTeteLibre != 0) {
    const uint32_t n = m_nTeteLibre;
    m_nTeteLibre = m_pPool[n].nSuivante;
    if (m_nTeteLibre != 0) m_pPool[m_nTeteLibre].nPrecedente = 0;
    return n;
  }
  if (m_nReserve == 0) {
    const uint64_t nCroissance = m_nUtilisees / 2 > kPasPool ? m_nUtilisees / 2 : kPasPool;
    if (m_nUtilisees + nCroissance > UINT32_MAX) return 0;
    auto* p = static_cast<STCelluleMatrice*>(std::realloc(m_pPool, (m_nUtilisees + nCroissance) * sizeof(STCelluleMatrice)));
    if (p == nullptr) return 0;
    m_pPool = p;
    m_nReserve = static_cast<uint32_t>(nCroissance);
  }
  --m_nReserve;
  return m_nUtilisees++;
}

void CMatriceCreuse::LibereCellule(uint32_t n) {
  m_pPool[n].nPrecedente = 0;
  m_pPool[n].nSuivante = m_nTeteLibre;
  if (m_nTeteLibre != 0) m_pPool[m_nTeteLibre].nPrecedente = n;
  m_nTeteLibre = n;
}

bool CMatriceCreuse::bEcritDansLigne(uint32_t r, int32_t c, double v) {
  ++m_nVersion;
  STLigneMatrice& l = m_pLignes[r];
  if (const uint32_t n = m_bExtension ? 0 : nChercheCellule(l, c); n != 0) {
    STCelluleMatrice& cell = m_pPool[n];
    cell.rValeur = v;
    if (v != 0 || std::isnan(v)) return true;
    l.nCurseur = 0;
    if (--l.nCellules == 0) {
      l.nTete = 0;
      l.nColonneMax = -1;
    } else {
      m_pPool[cell.nPrecedente].nSuivante = cell.nSuivante;
      m_pPool[cell.nSuivante].nPrecedente = cell.nPrecedente;
      if (l.nTete == n) l.nTete = cell.nSuivante;
      if (c == l.nColonneMax) {
        l.nColonneMax = -1;
        PourChaqueCellule(r, [&l](uint32_t nColonne, double) {
          if (static_cast<int32_t>(nColonne) > l.nColonneMax) l.nColonneMax = static_cast<int32_t>(nColonne);
        });
      }
    }
    LibereCellule(n);
    return true;
  }
  if (v == 0) return true;
  const uint32_t n = nPrendCellule();
  if (n == 0) return false;
  STCelluleMatrice& cell = m_pPool[n];
  cell.nIndice = n;
  cell.nColonne = c;
  cell.rValeur = v;
  STLigneMatrice& ligne = m_pLignes[r];
  if (ligne.nCellules == 0) {
    cell.nSuivante = cell.nPrecedente = n;
  } else {
    STCelluleMatrice& tete = m_pPool[ligne.nTete];
    cell.nSuivante = ligne.nTete;
    cell.nPrecedente = tete.nPrecedente;
    m_pPool[tete.nPrecedente].nSuivante = n;
    tete.nPrecedente = n;
  }
  ligne.nTete = n;
  ++ligne.nCellules;
  if (c > ligne.nColonneMax) ligne.nColonneMax = c;
  return true;
}

void CMatriceCreuse::CopieDepuis(CMatriceCreuse& clSource) {
  m_nErreur = 0;
  for (uint32_t i = 0; i < clSource.m_nLignes; ++i) {
    for (uint32_t j = 0; j < clSource.m_nColonnes; ++j) {
      SetElement(i, j, clSource.dLitElement(i, j));
      if (m_nErreur != 0) return;
    }
  }
}

void CMatriceCreuse::MultiplieParNombre(double x) {
  m_nErreur = 0;
  for (uint32_t i = 0; i < m_nLignes; ++i) {
    for (uint32_t j = 0; j < m_nColonnes; ++j) {
      SetElement(i, j, dLitElement(i, j) * x);
      if (m_nErreur != 0) return;
    }
  }
}

double* CMatriceCreuse::pdVersTableau() {
  const size_t nTaille = nTailleDense(m_nLignes, m_nColonnes);
  auto pd = nTaille != 0 || m_nLignes == 0 || m_nColonnes == 0 ? tabAlloue<double>(nTaille) : nullptr;
  if (pd == nullptr) {
    m_nErreur = kMemoire;
    return nullptr;
  }
  for (uint32_t i = 0; i < m_nLignes; ++i) {
    double* pLigne = pd.get() + static_cast<size_t>(i) * m_nColonnes;
    PourChaqueCellule(i, [pLigne](uint32_t c, double v) { pLigne[c] = v; });
  }
  return pd.release();
}

bool CMatriceCreuse::RemplitDepuisTableau(const double* pd, uint32_t n, uint32_t p) {
  m_nErreur = 0;
  if (n > m_nLignes && !bReserveLignes(n)) {
    m_nErreur = kMemoire;
    return false;
  }
  m_nLignes = n;
  m_nColonnes = p;
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < p; ++j) {
      const double v = pd[static_cast<size_t>(i) * p + j];
      if (v != 0 && !bEcritDansLigne(i, static_cast<int32_t>(j), v)) {
        m_nErreur = kMemoire;
        return false;
      }
    }
  }
  return true;
}

namespace {

// A new matrix, or null with its error given to the source.
CMatriceCreuse* pclResultat(std::unique_ptr<CMatriceCreuse> p, CMatriceCreuse& clSource) {
  if (p->nGetErreur() != 0) {
    clSource.SetErreur(p->nGetErreur());
    return nullptr;
  }
  return p.release();
}

}  // namespace

CMatriceCreuse* pclCopieMatrice(CMatriceCreuse& clSource) {
  auto p = std::make_unique<CMatriceCreuse>(clSource.pszGetNom());
  if (p->nGetErreur() == 0) p->CopieDepuis(clSource);
  return pclResultat(std::move(p), clSource);
}

CMatriceCreuse* pclTransposeMatrice(CMatriceCreuse& clSource) {
  clSource.SetErreur(0);
  auto p = std::make_unique<CMatriceCreuse>(L"~transposee");
  for (uint32_t i = 0; i < clSource.nGetLignes() && p->nGetErreur() == 0; ++i) {
    for (uint32_t j = 0; j < clSource.nGetColonnes() && p->nGetErreur() == 0; ++j) {
      p->SetElement(j, i, clSource.dLitElement(i, j));
    }
  }
  return pclResultat(std::move(p), clSource);
}

CMatriceCreuse* pclSommeMatrices(CMatriceCreuse& a, CMatriceCreuse& b) {
  a.SetErreur(0);
  if (a.nGetLignes() != b.nGetLignes() || a.nGetColonnes() != b.nGetColonnes()) {
    a.SetErreur(nCode(kErrDimensions));
    return nullptr;
  }
  auto p = std::make_unique<CMatriceCreuse>(a.pszGetNom());
  for (uint32_t i = 0; i < a.nGetLignes() && p->nGetErreur() == 0; ++i) {
    for (uint32_t j = 0; j < a.nGetColonnes() && p->nGetErreur() == 0; ++j) {
      p->SetElement(i, j, a.dLitElement(i, j) + b.dLitElement(i, j));
    }
  }
  return pclResultat(std::move(p), a);
}

CMatriceCreuse* pclProduitMatrices(CMatriceCreuse& a, CMatriceCreuse& b) {
  a.SetErreur(0);
  const uint32_t n = a.nGetLignes(), m = a.nGetColonnes(), p = b.nGetColonnes();
  TABLEAU<double> pa(a.pdVersTableau()), pb(b.pdVersTableau());
  const size_t nTaille = nTailleDense(n, p);
  auto pc = pa != nullptr && pb != nullptr && (nTaille != 0 || n == 0 || p == 0) ? tabAlloue<double>(nTaille) : nullptr;
  if (pc == nullptr) {
    a.SetErreur(kMemoire);
    return nullptr;
  }
  // For each element the sum runs over k in increasing order; the loops
  // are ordered for the cache.
  for (uint32_t i = 0; i < n; ++i) {
    double* c = pc.get() + static_cast<size_t>(i) * p;
    const double* ai = pa.get() + static_cast<size_t>(i) * m;
    for (uint32_t k = 0; k < m; ++k) {
      const double x = ai[k];
      const double* bk = pb.get() + static_cast<size_t>(k) * p;
      for (uint32_t j = 0; j < p; ++j) c[j] += x * bk[j];
    }
  }
  auto r = std::make_unique<CMatriceCreuse>(a.pszGetNom());
  if (r->nGetErreur() == 0) r->RemplitDepuisTableau(pc.get(), n, p);
  return pclResultat(std::move(r), a);
}

uint16_t nDecomposeLU(double* a, uint32_t n, uint32_t* pnPermutation, int16_t& nSigne) {
  nSigne = 1;
  if (n == 0) return 0;
  auto echelle = tabAlloue<double>(n);
  if (echelle == nullptr) return kMemoire;
  auto A = [a, n](uint32_t i, uint32_t j) -> double& { return a[static_cast<size_t>(i) * n + j]; };
  for (uint32_t i = 0; i < n; ++i) {
    double big = 0;
    for (uint32_t j = 0; j < n; ++j) {
      const double d = std::fabs(A(i, j));
      if (d > big) big = d;
    }
    if (big == 0) return nCode(kErrSinguliere);
    echelle[i] = 1 / big;
  }
  for (uint32_t j = 0; j < n; ++j) {
    for (uint32_t i = 0; i < j; ++i) {
      double s = A(i, j);
      for (uint32_t k = 0; k < i; ++k) s -= A(i, k) * A(k, j);
      A(i, j) = s;
    }
    double big = 0;
    uint32_t nPivot = j;
    for (uint32_t i = j; i < n; ++i) {
      double s = A(i, j);
      for (uint32_t k = 0; k < j; ++k) s -= A(i, k) * A(k, j);
      A(i, j) = s;
      const double d = std::fabs(s) * echelle[i];
      if (d >= big) {
        big = d;
        nPivot = i;
      }
    }
    if (nPivot != j) {
      for (uint32_t k = 0; k < n; ++k) {
        const double t = A(nPivot, k);
        A(nPivot, k) = A(j, k);
        A(j, k) = t;
      }
      nSigne = static_cast<int16_t>(-nSigne);
      echelle[nPivot] = echelle[j];
    }
    pnPermutation[j] = nPivot + 1;
    if (A(j, j) == 0) return nCode(kErrSinguliere);
    if (j + 1 != n) {
      const double rInverse = 1 / A(j, j);
      for (uint32_t i = j + 1; i < n; ++i) A(i, j) = rInverse * A(i, j);
    }
  }
  return 0;
}

void ResoutLU(const double* a, uint32_t n, const uint32_t* pnPermutation, double* b) {
  auto A = [a, n](uint32_t i, uint32_t j) { return a[static_cast<size_t>(i) * n + j]; };
  uint32_t nPremier = 0;
  for (uint32_t i = 1; i <= n; ++i) {
    const uint32_t ip = pnPermutation[i - 1];
    double s = b[ip - 1];
    b[ip - 1] = b[i - 1];
    if (nPremier != 0) {
      for (uint32_t j = nPremier; j <= i - 1; ++j) s -= A(i - 1, j - 1) * b[j - 1];
    } else if (s != 0) {
      nPremier = i;
    }
    b[i - 1] = s;
  }
  for (uint32_t i = n; i >= 1; --i) {
    double s = b[i - 1];
    for (uint32_t j = i + 1; j <= n; ++j) s -= A(i - 1, j - 1) * b[j - 1];
    b[i - 1] = s / A(i - 1, i - 1);
  }
}

double dDeterminant(CMatriceCreuse& m) {
  m.SetErreur(0);
  const uint32_t n = m.nGetLignes();
  if (n == 0 || n != m.nGetColonnes()) {
    m.SetErreur(nCode(kErrDimensions));
    return 0;
  }
  if (n == 1) return m.dLitElement(0, 0);
  TABLEAU<double> a(m.pdVersTableau());
  auto perm = tabAlloue<uint32_t>(n);
  if (a == nullptr || perm == nullptr) {
    m.SetErreur(kMemoire);
    return 0;
  }
  int16_t nSigne = 1;
  if (nDecomposeLU(a.get(), n, perm.get(), nSigne) != 0) return 0;
  double d = 1;
  for (uint32_t i = 0; i < n; ++i) d *= a[static_cast<size_t>(i) * n + i];
  return nSigne == -1 ? -d : d;
}

CMatriceCreuse* pclInverseMatrice(CMatriceCreuse& m) {
  m.SetErreur(0);
  const uint32_t n = m.nGetLignes();
  if (n != m.nGetColonnes()) {
    m.SetErreur(nCode(kErrDimensions));
    return nullptr;
  }
  TABLEAU<double> a(m.pdVersTableau());
  auto perm = tabAlloue<uint32_t>(n);
  auto colonne = tabAlloue<double>(n);
  const size_t nTaille = nTailleDense(n, n);
  auto inverse = tabAlloue<double>(nTaille);
  if (a == nullptr || perm == nullptr || colonne == nullptr || inverse == nullptr) {
    m.SetErreur(kMemoire);
    return nullptr;
  }
  int16_t nSigne = 1;
  if (const uint16_t nErreur = nDecomposeLU(a.get(), n, perm.get(), nSigne); nErreur != 0) {
    m.SetErreur(nErreur == nCode(kErrSinguliere) ? nCode(kErrNonInversible)
                                                                         : nErreur);
    return nullptr;
  }
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) colonne[j] = j == i ? 1 : 0;
    ResoutLU(a.get(), n, perm.get(), colonne.get());
    for (uint32_t j = 0; j < n; ++j) inverse[static_cast<size_t>(j) * n + i] = colonne[j];
  }
  auto r = std::make_unique<CMatriceCreuse>(m.pszGetNom());
  if (r->nGetErreur() == 0) r->RemplitDepuisTableau(inverse.get(), n, n);
  return pclResultat(std::move(r), m);
}
