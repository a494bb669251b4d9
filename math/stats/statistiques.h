// Statistics over one column or one row of a named matrix (or two of them
// for the covariance and the correlation). They never raise: each sets a
// last-error code (0 success, 1 empty series, 2 a single element, 3 a value
// that must be above 0, 4 an element or a deviation of 0 that would divide,
// 5 no matrix of that name or an overflow) and gives 0 when it fails.
//
// A series is column k (direction not 0), one element per row, or row k
// (direction 0), one per column; k counts from 1 and a k outside the matrix
// reads zeros. Variances are computed in two passes (the mean first), which
// keeps them exact enough for large values with small spread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CRegistreMatrices;

inline constexpr int32_t kStatSerieVide = 1;
inline constexpr int32_t kStatUnSeul = 2;
inline constexpr int32_t kStatNonPositif = 3;
inline constexpr int32_t kStatZero = 4;
inline constexpr int32_t kStatInconnueOuDepassement = 5;

// Kinds of mean: 1 geometric through logarithms, 2 harmonic, 3 geometric
// through the product, any other arithmetic.
inline constexpr int32_t kMoyenneGeometrique = 1;
inline constexpr int32_t kMoyenneHarmonique = 2;
inline constexpr int32_t kMoyenneGeometriqueProduit = 3;

// The object keeps the last two series it read, with the serial number and
// version of their matrix: statistics asked one after another of the same
// unchanged column read it once. Sums run in eight interleaved partial sums,
// which the processor adds side by side and which round no worse than one
// running sum.
class CStatistiques {
 public:
  explicit CStatistiques(CRegistreMatrices& clRegistre) : m_clRegistre(clRegistre) {}

  double rSomme(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);
  double rMinimum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);
  double rMaximum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);
  double rMoyenne(const wchar_t* pszNom, int32_t nGenre, int32_t k, int32_t nSens, int32_t& nCode);
  double rVariance(const wchar_t* pszNom, int32_t k, int32_t nSens, bool bEchantillon, int32_t& nCode);
  double rEcartType(const wchar_t* pszNom, int32_t k, int32_t nSens, bool bEchantillon, int32_t& nCode);
  double rEcartMoyen(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);
  double rCovariance(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens, int32_t& nCode);
  double rCorrelation(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens, int32_t& nCode);

 private:
  struct stSERIE {
    uint64_t nMatrice = 0;  // serial number of the matrix; 0: empty slot
    uint64_t nVersion = 0;
    int32_t k = 0;
    bool bColonne = false;
    std::vector<double> valeurs;
  };
  // The series of a matrix, or null (code 5) when there is no matrix of that
  // name.
  const std::vector<double>* pSerie(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);

  CRegistreMatrices& m_clRegistre;
  stSERIE m_aSeries[2];
  size_t m_nProchaine = 0;
};
