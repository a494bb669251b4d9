#include "math/stats/statistiques.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "math/matrix/matrice_creuse.h"
#include "math/matrix/registre_matrices.h"

namespace {

constexpr size_t kVoies = 8;
// Two lanes a register: four registers hold the eight partial sums.
typedef double DEUXREELS __attribute__((vector_size(16)));

// The sum in interleaved partial sums, then the partial sums pairwise.
template <class F>
double rSommeVoies(const std::vector<double>& s, F f) {
  DEUXREELS a[kVoies / 2] = {};
  const size_t n = s.size(), nPlein = n - n % kVoies;
  const double* p = s.data();
  for (size_t i = 0; i < nPlein; i += kVoies) {
    for (size_t v = 0; v < kVoies / 2; ++v) {
      DEUXREELS x;
      std::memcpy(&x, p + i + 2 * v, sizeof x);
      a[v] += f(x);
    }
  }
  double r[kVoies];
  std::memcpy(r, a, sizeof r);
  for (size_t i = nPlein; i < n; ++i) r[i - nPlein] += f(DEUXREELS{s[i], 0})[0];
  return ((r[0] + r[1]) + (r[2] + r[3])) + ((r[4] + r[5]) + (r[6] + r[7]));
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
  return rSommeVoies(s, [](DEUXREELS x) { return x; });
}

// The variance of a series of two or more elements, in two passes; 0 with
// the code on failure.
double rVarianceDe(const std::vector<double>& s, bool bEchantillon, int32_t& nCode) {
  if (s.size() < 2) return rEchec(nCode, kStatUnSeul);
  const double rSomme = rSommeDe(s);
  if (!std::isfinite(rSomme)) return rEchec(nCode, kStatInconnueOuDepassement);
  const double n = static_cast<double>(s.size());
  const double m = rSomme / n;
  double rCarres = rSommeVoies(s, [m](DEUXREELS x) { return (x - m) * (x - m); });
  const double rEcarts = rSommeVoies(s, [m](DEUXREELS x) { return x - m; });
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

const std::vector<double>* CStatistiques::pSerie(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  CMatriceCreuse* m = m_clRegistre.pclTrouveMatrice(pszNom);
  if (m == nullptr) {
    nCode = kStatInconnueOuDepassement;
    return nullptr;
  }
  const bool bColonne = nSens != 0;
  for (const stSERIE& st : m_aSeries) {
    if (st.nMatrice == m->nGetSerie() && st.nVersion == m->nGetVersion() && st.k == k && st.bColonne == bColonne &&
        st.valeurs.size() == (bColonne ? m->nGetLignes() : m->nGetColonnes())) {
      return &st.valeurs;
    }
  }
  stSERIE& st = m_aSeries[m_nProchaine];
  m_nProchaine = (m_nProchaine + 1) % std::size(m_aSeries);
  st = {m->nGetSerie(), m->nGetVersion(), k, bColonne, {}};
  std::vector<double>& serie = st.valeurs;
  const uint32_t n = bColonne ? m->nGetLignes() : m->nGetColonnes();
  serie.assign(n, 0.0);
  const auto nFixe = static_cast<uint32_t>(k - 1);
  if (k < 1 || nFixe >= (bColonne ? m->nGetColonnes() : m->nGetLignes())) return &serie;
  if (bColonne) {
    for (uint32_t i = 0; i < n; ++i) serie[i] = m->dLitElement(i, nFixe);
  } else {
    m->PourChaqueCellule(nFixe, [&serie](uint32_t c, double v) { serie[c] = v; });
  }
  return &serie;
}

double CStatistiques::rSomme(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  nCode = 0;
  return rSommeDe(s);
}

double CStatistiques::rMinimum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  double r = s[0];
  for (double x : s) {
    if (x < r) r = x;
  }
  nCode = 0;
  return r;
}

double CStatistiques::rMaximum(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  double r = s[0];
  for (double x : s) {
    if (x > r) r = x;
  }
  nCode = 0;
  return r;
}

double CStatistiques::rMoyenne(const wchar_t* pszNom, int32_t nGenre, int32_t k, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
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
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  return rVarianceDe(s, bEchantillon, nCode);
}

double CStatistiques::rEcartType(const wchar_t* pszNom, int32_t k, int32_t nSens, bool bEchantillon, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  return rEcartTypeDe(s, bEchantillon, nCode);
}

double CStatistiques::rEcartMoyen(const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* p = pSerie(pszNom, k, nSens, nCode);
  if (p == nullptr || !bNonVide(*p, nCode)) return 0;
  const std::vector<double>& s = *p;
  if (s.size() < 2) return rEchec(nCode, kStatUnSeul);
  const double m = rSommeDe(s) / static_cast<double>(s.size());
  double r = 0;
  for (double x : s) r += std::fabs(x - m);
  nCode = 0;
  return r / static_cast<double>(s.size());
}

double CStatistiques::rCovariance(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens, int32_t& nCode) {
  const std::vector<double>* pa = pSerie(pszNom, a, nSens, nCode);
  if (pa == nullptr || !bNonVide(*pa, nCode)) return 0;
  const std::vector<double>& sa = *pa;
  const std::vector<double>& sb = *pSerie(pszNom, b, nSens, nCode);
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
  const double da = rEcartTypeDe(*pSerie(pszNom, a, nSens, nCode), false, nCode);
  if (nCode != 0) return 0;
  const double db = rEcartTypeDe(*pSerie(pszNom, b, nSens, nCode), false, nCode);
  if (nCode != 0) return 0;
  if (da == 0 || db == 0) return rEchec(nCode, kStatZero);
  return c / (da * db);
}
