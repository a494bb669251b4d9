#include "math/finance/financier.h"

#include <cmath>
#include <memory>

#include "math/matrix/matrice_creuse.h"
#include "math/matrix/registre_matrices.h"

namespace {

bool bInfini(double x) { return x >= HUGE_VAL; }

double rEchec(int32_t& nCode, int32_t n) {
  nCode = n;
  return 0;
}

double rSucces(int32_t& nCode, double r) {
  nCode = 0;
  return r;
}

}  // namespace

double CFinancier::rAmortissementDegressif(double C, double S, double L, int32_t P, int32_t M, int32_t& nCode) {
  if (L == 0) return rEchec(nCode, kFinPeriodesNulles);
  if (C == 0) return rEchec(nCode, kFinCoutNul);
  if (M > 12 || M == 0) return rEchec(nCode, kFinMois);
  if ((M == 12 && P > L) || (M < 12 && P > L + 1)) return rEchec(nCode, kFinAuDelaDeLaVie);
  double d = std::pow(S / C, 1 / L);
  if (bInfini(d)) return rEchec(nCode, kFinDepassement);
  d = std::round((1 - d) * 1000) / 1000;
  const double rPremier = M * (d * C) / 12;
  if (P == 1) return rSucces(nCode, rPremier);
  double rTotal = rPremier;
  if (P - 2 <= kPeriodesIterees) {
    for (int32_t p = 2; p <= P - 1; ++p) rTotal = rTotal + (C - rTotal) * d;
  } else {
    // What remains after the first period shrinks by 1 - d each period.
    rTotal = C - (C - rPremier) * std::pow(1 - d, P - 2);
  }
  const double rAmortissement = (C - rTotal) * d;
  if (M < 12 && P == L + 1) return rSucces(nCode, (rAmortissement / 12) * (12 - M));
  return rSucces(nCode, rAmortissement);
}

double CFinancier::rAmortissementLineaire(double C, double S, double L, int32_t& nCode) {
  if (L == 0) return rEchec(nCode, kFinPeriodesNulles);
  return rSucces(nCode, (C - S) / L);
}

double CFinancier::rTauxInteret(double N, double B, double Q, int32_t& nCode) {
  if (B == 0) return rEchec(nCode, kFinMontantNul);
  double x = -80, rPas = 0.01, rHaut = 80;
  bool bPointValide = false;
  while (x <= rHaut) {
    const double g = x / 100;
    const double h = (-Q * g - B) / -B;
    if (bInfini(h) || bInfini(1 + g)) return rEchec(nCode, kFinDepassement);
    // Past a rate at which the payment no longer covers the interest, no
    // number of periods repays the amount: the scan has gone beyond the
    // rate and narrows its step, as when the periods exceed N.
    const bool bAuDela = h <= 0 && 1 + g > 0 && bPointValide;
    if (!bAuDela && (h <= 0 || 1 + g <= 0)) return rEchec(nCode, kFinLogarithme);
    const double n = bAuDela ? HUGE_VAL : -std::log(h) / std::log(1 + g);
    if (!bAuDela && bInfini(n)) return rEchec(nCode, kFinDepassement);
    bPointValide = true;
    if (std::fabs(n - N) * 1000000 < 5) return rSucces(nCode, x);
    if (n > N) {
      if (rPas <= 1e-7) break;
      rHaut = x;
      x -= rPas;
      rPas /= 10;
      continue;
    }
    x += rPas;
  }
  if (std::fabs(x - rHaut) < rPas) return rSucces(nCode, x);
  return rEchec(nCode, kFinSansTaux);
}

double CFinancier::rPartInterets(double K, double R, int32_t n, double N, int32_t& nCode) {
  if (N == 0) return rEchec(nCode, kFinPeriodesNulles);
  if (n > N) return rEchec(nCode, kFinPeriodeAuDela);
  if (R == 0) return rSucces(nCode, 0);
  const double r = R / 100;
  const double q = std::pow(1 + r, -N);
  if (bInfini(q)) return rEchec(nCode, kFinDepassement);
  if (q == 1) return rEchec(nCode, kFinActualisation);
  double I = K * r;
  if (bInfini(I)) return rEchec(nCode, kFinDepassement);
  const double P = I / (1 - q);
  if (bInfini(P)) return rEchec(nCode, kFinDepassement);
  if (n >= 2) {
    // Period after period the interest moves away from the payment by a
    // factor 1 + r: I(n) = P - (P - I(1)) (1 + r)^(n-1). The difference
    // P - I(1) = K r q / (1 - q) is taken in that form, not by subtracting
    // two close values, whose rounding the factor would multiply.
    I = P - K * r * q / (1 - q) * std::pow(1 + r, n - 1);
    if (bInfini(std::fabs(I))) return rEchec(nCode, kFinDepassement);
  }
  return rSucces(nCode, -I);
}

double CFinancier::rNombrePeriodes(double A, double R, double Q, int32_t& nCode) {
  if (A == 0) return rEchec(nCode, kFinMontantNul);
  if (R == 0) return rSucces(nCode, Q / -A);
  const double r = R / 100;
  const double t = Q * r;
  if (bInfini(t)) return rEchec(nCode, kFinDepassement);
  const double h = (t + A) / A;
  if (bInfini(std::fabs(h))) return rEchec(nCode, kFinDepassement);
  if (1 + r <= 0) return rEchec(nCode, kFinLogarithme);
  if (h == 0) return rEchec(nCode, kFinRapportNul);
  const double n = std::log(std::fabs(h)) / std::log(1 + r);
  if (bInfini(n)) return rEchec(nCode, kFinDepassement);
  return rSucces(nCode, -n);
}

bool CFinancier::bTableauAmortissement(const wchar_t* pszNom, int32_t nType, double K, double R, double N,
                                       int32_t& nCode) {
  if (nType > 2) {
    nCode = kFinTypeTableau;
    return false;
  }
  if (N == 0 || N > kPeriodesIterees) {
    nCode = kFinPeriodesNulles;
    return false;
  }
  m_clRegistre.SupprimeMatriceNommee(pszNom);
  auto m = std::make_unique<CMatriceCreuse>(pszNom);
  nCode = 0;
  if (R == 0) return true;
  const double r = R / 100;
  auto Ligne = [&m](uint32_t i, double a, double b, double c, double d, double e) {
    const double v[] = {a, b, c, d, e};
    for (uint32_t j = 0; j < 5; ++j) m->SetElement(i, j, v[j]);
  };
  if (nType == 2) {
    const double q = std::pow(1 + r, -N);
    if (bInfini(q)) {
      nCode = kFinDepassement;
      return true;
    }
    if (q == 1) {
      nCode = kFinActualisation;
      return true;
    }
    if (N > 0) {
      const double P = K * r / (1 - q);
      double I = K * r;
      for (uint32_t i = 0; i < N; ++i) {
        const double rPrincipal = P - I;
        K -= rPrincipal;
        Ligne(i, i + 1, K, I, rPrincipal, P);
        I = I + (I - P) * r;
      }
    }
  } else if (nType == 1) {
    if (N > 0) {
      const double a = K / N;
      for (uint32_t i = 0; i < N; ++i) {
        const double c = K - i * a;
        Ligne(i, i + 1, c, r * c, a, r * c + a);
      }
    }
  } else if (nType == 0) {
    const double d = r * K;
    if (N > 0) {
      for (uint32_t i = 0; i < N; ++i) Ligne(i, i + 1, K, d, 0, d);
      const auto nDernier = static_cast<int64_t>(std::trunc(N));
      if (nDernier >= 1) {
        m->SetElement(static_cast<uint32_t>(nDernier - 1), 3, K);
        m->SetElement(static_cast<uint32_t>(nDernier - 1), 4, d + K);
      }
    }
  }
  m_clRegistre.bEnregistreMatrice(m.release());
  return true;
}

double CFinancier::rValeurActuelleNette(double R, const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode) {
  CMatriceCreuse* m = m_clRegistre.pclTrouveMatrice(pszNom);
  if (m == nullptr) return rEchec(nCode, kFinMatriceInconnue);
  const bool bColonne = nSens != 0;
  const uint32_t n = bColonne ? m->nGetLignes() : m->nGetColonnes();
  if (n == 0) return rEchec(nCode, kFinSerieVide);
  const auto nFixe = static_cast<uint32_t>(k - 1);
  const bool bDedans = k >= 1 && nFixe < (bColonne ? m->nGetColonnes() : m->nGetLignes());
  const double r = R / 100;
  double rSomme = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const double e = std::pow(1 + r, i + 1.0);
    if (bInfini(e)) return rEchec(nCode, kFinDepassement);
    if (e == 0) return rEchec(nCode, kFinActualisation);
    const double x = !bDedans ? 0 : (bColonne ? m->dLitElement(i, nFixe) : m->dLitElement(nFixe, i));
    rSomme += x / e;
    if (bInfini(rSomme)) return rEchec(nCode, kFinDepassement);
  }
  return rSucces(nCode, rSomme);
}

double CFinancier::rValeurActuelle(double A, double B, int32_t n, double R, int32_t T, int32_t& nCode) {
  if (R == 0) return rSucces(nCode, -A * n - B);
  const double r = R / 100;
  const double f = std::pow(1 + r, n);
  if (bInfini(f)) return rEchec(nCode, kFinDepassement);
  if (f == 0) return rEchec(nCode, kFinActualisation);
  double v = (f - 1) * A / r;
  if (bInfini(v)) return rEchec(nCode, kFinDepassement);
  if (T != 0) v *= 1 + r;
  if (bInfini(v)) return rEchec(nCode, kFinDepassement);
  v += B;
  if (bInfini(v)) return rEchec(nCode, kFinDepassement);
  return rSucces(nCode, -v / f);
}

double CFinancier::rValeurFuture(double A, double B, int32_t n, double R, int32_t T, int32_t& nCode) {
  if (R == 0) return rSucces(nCode, -B * n - A);
  const double r = R / 100;
  const double f = std::pow(1 + r, n);
  if (bInfini(f)) return rEchec(nCode, kFinDepassement);
  const double x = T != 0 ? (A + B) * f - B : A * f;
  if (bInfini(x)) return rEchec(nCode, kFinDepassement);
  const double y = (f - 1) * B / r + x;
  if (y <= -HUGE_VAL) return rEchec(nCode, kFinDepassement);
  return rSucces(nCode, -y);
}

double CFinancier::rPaiement(double K, int32_t n, double R, int32_t& nCode) {
  if (R == 0) {
    if (n == 0) return rEchec(nCode, kFinPaiementSansPeriode);
    const double p = -K / n;
    if (bInfini(p)) return rEchec(nCode, kFinDepassement);
    return rSucces(nCode, p);
  }
  const double r = R / 100;
  const double q = std::pow(1 + r, -n);
  if (bInfini(q)) return rEchec(nCode, kFinDepassement);
  if (q == 1) return rEchec(nCode, kFinActualisation);
  const double p = -K * r / (1 - q);
  if (bInfini(p)) return rEchec(nCode, kFinDepassement);
  return rSucces(nCode, p);
}
