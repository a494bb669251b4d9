// CMatriceCreuse: a named two-dimensional table of reals stored sparsely.
// Only non-zero elements take a cell; all the cells of a matrix live in one
// pool, and each row keeps its cells in a circular doubly linked list
// through pool indexes. Cell 0 of the pool is a sentinel that never holds an
// element; freed cells are chained through their next index from the free
// head and reused before the pool grows. Rows and columns count from 0 and
// only grow: a write beyond them grows them, whatever the value written.
//
// Every operation writes the matrix's last error code (0, or 30008 memory,
// 30009 outside, 30011 dimensions, 30012 not invertible, 30013 singular);
// a write that fails leaves the matrix as it was. A matrix is used by one
// thread at a time.
//
// The determinant, the inverse and the product work on dense copies
// (row-major arrays of reals), with the operations of Crout's decomposition
// with implicit scaling in their usual order.
#pragma once

#include <cstddef>
#include <cstdint>

struct STCelluleMatrice {
  uint32_t nIndice;
  int32_t nColonne;
  uint32_t nSuivante;
  uint32_t nPrecedente;
  double rValeur;
};

// A row: the head of its cell list, its cell count, the cell the last
// search found (searches start there, so that walking a row in order costs
// one step an element) and the row's largest column (a column beyond it is
// known absent without a search).
struct STLigneMatrice {
  uint32_t nTete;  // 0 for an empty row
  uint32_t nCellules;
  uint32_t nCurseur;     // 0: none
  int32_t nColonneMax;   // -1 for an empty row
};

inline constexpr size_t kLongueurNomMatrice = 255;
// The largest row count a matrix takes: a write beyond it is refused with
// 30008 instead of asking for the descriptors of every row before it.
inline constexpr uint32_t kLignesMax = 10000000;
// Cells added to a full pool: at least this many, and half the pool.
inline constexpr uint32_t kPasPool = 100;

class CMatriceCreuse {
 public:
  explicit CMatriceCreuse(const wchar_t* pszNom);
  ~CMatriceCreuse();
  CMatriceCreuse(const CMatriceCreuse&) = delete;
  CMatriceCreuse& operator=(const CMatriceCreuse&) = delete;

  const wchar_t* pszGetNom() const { return m_szNom; }
  void SetNom(const wchar_t* pszNom);
  uint32_t nGetLignes() const { return m_nLignes; }
  uint32_t nGetColonnes() const { return m_nColonnes; }
  uint16_t nGetErreur() const { return m_nErreur; }
  void SetErreur(uint16_t n) { m_nErreur = n; }
  // Cells handed out (the sentinel included) and the head of the free list.
  uint32_t nGetUtilisees() const { return m_nUtilisees; }
  uint32_t nGetCellulesAllouees() const { return m_nUtilisees + m_nReserve; }
  // Changes with every write; with the serial number (unique to each matrix
  // of the process) it tells whether a copy of the content is still valid.
  uint64_t nGetVersion() const { return m_nVersion; }
  uint64_t nGetSerie() const { return m_nSerie; }

  // 0 for an absent element; 30009 and 0 outside the counts.
  double dGetElement(uint32_t r, uint32_t c);
  // The element without the bound check or the error code (the position
  // must lie inside the counts).
  double dLitElement(uint32_t r, uint32_t c) const;
  void SetElement(uint32_t r, uint32_t c, double v);
  // Calls f(column, value) for every cell of row r, in list order.
  template <class F>
  void PourChaqueCellule(uint32_t r, F f) const {
    const STLigneMatrice& l = m_pLignes[r];
    uint32_t n = l.nTete;
    for (uint32_t k = 0; k < l.nCellules; ++k) {
      f(static_cast<uint32_t>(m_pPool[n].nColonne), m_pPool[n].rValeur);
      n = m_pPool[n].nSuivante;
    }
  }

  // Writes every position of the source (zeros included) into this matrix;
  // stops at the first write error.
  void CopieDepuis(CMatriceCreuse& clSource);
  void MultiplieParNombre(double x);
  // A dense copy (rows × columns reals, row by row), or null without memory
  // (30008).
  double* pdVersTableau();
  // Makes the matrix n × p from a dense array (its non-zero elements).
  bool RemplitDepuisTableau(const double* pd, uint32_t n, uint32_t p);

 private:
  bool bReserveLignes(uint32_t nLignes);
  // The cell of column c in row r, or 0: outward from the row's cursor,
  // which moves to the cell found.
  uint32_t nChercheCellule(const STLigneMatrice& l, int32_t c) const;
  bool bEcritDansLigne(uint32_t r, int32_t c, double v);
  uint32_t nPrendCellule();
  void LibereCellule(uint32_t n);

  wchar_t m_szNom[kLongueurNomMatrice + 1] = {};
  STLigneMatrice* m_pLignes = nullptr;
  STCelluleMatrice* m_pPool = nullptr;
  uint32_t m_nUtilisees = 0;
  uint32_t m_nTeteLibre = 0;
  uint32_t m_nColonnes = 0;
  uint32_t m_nLignes = 0;
  uint16_t m_nErreur = 0;
  bool m_bExtension = false;
  uint32_t m_nReserve = 0;
  uint32_t m_nCapaciteLignes = 0;
  uint64_t m_nVersion = 0;
  uint64_t m_nSerie;
};

// New matrices (owned by the caller), or null with the error in the source.
CMatriceCreuse* pclCopieMatrice(CMatriceCreuse& clSource);
CMatriceCreuse* pclTransposeMatrice(CMatriceCreuse& clSource);
// Different sizes: 30011 in a.
CMatriceCreuse* pclSommeMatrices(CMatriceCreuse& a, CMatriceCreuse& b);
// a's columns must equal b's rows (the caller checks); 30008 in a without
// memory.
CMatriceCreuse* pclProduitMatrices(CMatriceCreuse& a, CMatriceCreuse& b);
// 0 for a singular matrix (error 0); 30011 for a matrix that is not square
// or has no rows.
double dDeterminant(CMatriceCreuse& m);
// Null with 30011 (not square), 30012 (singular) or 30008 in m.
CMatriceCreuse* pclInverseMatrice(CMatriceCreuse& m);

// Crout's decomposition of the dense n × n array in place, with the
// permutation (row numbers from 1) and the sign of the row exchanges:
// 0, 30013 for a singular matrix (a zero row or a zero pivot), 30008
// without memory.
uint16_t nDecomposeLU(double* a, uint32_t n, uint32_t* pnPermutation, int16_t& nSigne);
// Solves with the decomposed array, in place in b.
void ResoutLU(const double* a, uint32_t n, const uint32_t* pnPermutation, double* b);
