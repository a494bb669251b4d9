#include "math/stats/statistiques.h"

#include <cmath>
#include <vector>

#include "math/matrix/matrice_creuse.h"
#include "math/matrix/registre_matrices.h"

namespace {

// The series of a matrix, read once; false (code 5) when there is no
// matrix of that name.
bool bSerie(CRegistreMatrices& r, const wchar_t* pszNom, int32_t k, int32_t nSens, std::vector<double>& serie,
            int32_t& nCode) {
  CMatriceCreuse* m = r.pclTrouveMatrice(pszNom);
  if (m == nullptr) {
    nCode = kStatInconnueOuDepassement;
    return false;
  }
  const bool bColonne = nSens != 0;
  const uint32_t n = bColonne ? m->nGetLignes() : m->nGetColonnes();
  serie.assign(n, 0.0);
  const auto nFixe = static_cast<uint32_t>(k - 1);
  if (k < 1 || nFixe >= (bColonne ? m->nGetColonnes() : m->nGetLignes())) return true;
  if (bColonne) {
    for (uint32_t i = 0; i < n; ++i) serie[i] = m->dLitElement(i, nFixe);
  } else {
    m->PourChaqueCellule(nFixe, [&serie](uint32_t c, double v) { serie[c] = v; });
  }
  return true;
}

bool bNonVide(const std::vector<double>& serie, int32_t& nCode) {
  if (!serie.empty()) return true;
  nCode = kStatSerieVide;
  return false;
}

double rEchec(int32_t& nCode, int32_t n) {
  nCode = n;
  return 0;
}

double rSommeDe(const std::vector<double>& s) {
  double r = 0;
  for (double x : s) r += x;
  return r;
}

// The variance of a series of two or more elements, in two passes; 0 with
// the code on failure.
double rVarianceDe(const std::vector<double>& s, bool bEchantillon, int32_t& nCode) {
  if (s.size() < 2) return rEchec(nCode, kStatUnSeul);
  const double rSomme = rSommeDe(s);
  if (!std::isfinite(rSomme)) return rEchec(nCode, kStatInconnueOuDepassement);
  const double n = static_cast<double>(s.size());
  const double m = rSomme / n;
  double rCarres = 0, rEcarts = 0;
  for (double x : s) {
    const double d = x - m;
    rCarres += d * d;
    rEcarts += d;
  }
  // The second sum corrects the rounding of the mean; it never makes the
  // sum of squares negative.
  rCarres -= rEcarts * rEcarts / n;
  if (rCarres < 0) rCarres = 0;
  if (!std::isfinite(rCarres)) return rEchec(nCode, kStatInconnueOuDepassement);
  nCode = 0;
  return rCarres / (bEchantillon ? n - 1 : n);
}

double rEcartTypeDe(const std::vector<double>& s, bool bEchantillon, int32_t& nCode) {
  const double v = rVarianceDe(s, bEchantillon, nCode);
  if (nCode != 0) return 0;
  if (v < 0) return rEchec(nCode, kStatNonPositif);
  return std::sqrt(v);
}

}  // namespace

double CStatistiques::rSomme(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  nCode = 0;
  return rSommeDe(s);
}

double CStatistiques::rMinimum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  double r = s[0];
  for (double x : s) {
    if (x < r) r = x;
  }
  nCode = 0;
  return r;
}

double CStatistiques::rMaximum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  double r = s[0];
  for (double x : s) {
    if (x > r) r = x;
  }
  nCode = 0;
  return r;
}

double CStatistiques::rMoyenne(const wchar_t* pszNom, int32_t nGenre, int32_t k, int32_t nSens, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  const double n = static_cast<double>(s.size());
  switch (nGenre) {
    case kMoyenneGeometrique: {
      double l = 0;
      for (double x : s) {
        if (x <= 0) return rEchec(nCode, kStatNonPositif);
        l += std::log(x);
        if (l >= HUGE_VAL) return rEchec(nCode, kStatInconnueOuDepassement);
      }
      nCode = 0;
      return std::exp(l / n);
    }
    case kMoyenneHarmonique: {
      double h = 0;
      for (double x : s) {
        if (x == 0) return rEchec(nCode, kStatZero);
        h += 1 / x;
      }
      nCode = 0;
      return n / h;
    }
    case kMoyenneGeometriqueProduit: {
      double p = 1;
      for (double x : s) {
        p *= x;
        if (p >= HUGE_VAL) return rEchec(nCode, kStatInconnueOuDepassement);
      }
      if (p <= 0) return rEchec(nCode, kStatNonPositif);
      nCode = 0;
      return std::exp(std::log(p) / n);
    }
    default:
      nCode = 0;
      return rSommeDe(s) / n;
  }
}

double CStatistiques::rVariance(const wchar_t* pszNom, int32_t k, int32_t nSens, bool bEchantillon, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  return rVarianceDe(s, bEchantillon, nCode);
}

double CStatistiques::rEcartType(const wchar_t* pszNom, int32_t k, int32_t nSens, bool bEchantillon, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  return rEcartTypeDe(s, bEchantillon, nCode);
}

double CStatistiques::rEcartMoyen(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  std::vector<double> s;
  if (!bSerie(m_clRegistre, pszNom, k, nSens, s, nCode) || !bNonVide(s, nCode)) return 0;
  if (s.size() < 2) return rEchec(nCode, kStatUnSeul);
  const double m = rSommeDe(s) / static_cast<double>(s.size());
  double r = 0;
  for (double x : s) r += std::fabs(x - m);
  nCode = 0;
  return r / static_cast<double>(s.size());
}

double CStatistiques::rCovariance(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens, int32_t& nCode) {
  std::vector<double> sa, sb;
  if (!bSerie(m_clRegistre, pszNom, a, nSens, sa, nCode) || !bNonVide(sa, nCode)) return 0;
  bSerie(m_clRegistre, pszNom, b, nSens, sb, nCode);
  const double n = static_cast<double>(sa.size());
  const double ma = rSommeDe(sa) / n, mb = rSommeDe(sb) / n;
  double r = 0;
  for (size_t i = 0; i < sa.size(); ++i) r += (sb[i] - mb) * (sa[i] - ma);
  nCode = 0;
  return r / n;
}

double CStatistiques::rCorrelation(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens, int32_t& nCode) {
  const double c = rCovariance(pszNom, a, b, nSens, nCode);
  if (nCode != 0) return 0;
  std::vector<double> sa, sb;
  bSerie(m_clRegistre, pszNom, a, nSens, sa, nCode);
  bSerie(m_clRegistre, pszNom, b, nSens, sb, nCode);
  const double da = rEcartTypeDe(sa, false, nCode);
  if (nCode != 0) return 0;
  const double db = rEcartTypeDe(sb, false, nCode);
  if (nCode != 0) return 0;
  if (da == 0 || db == 0) return rEchec(nCode, kStatZero);
  return c / (da * db);
}
