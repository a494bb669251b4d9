// The financial functions: depreciation, annuities, interest rate, number of
// periods, net present value of a matrix row or column and the amortisation
// table written into a named matrix. Rates are in percent. They never raise:
// each sets the last financial code (0 success; 1 a life or number of
// periods of 0, or a table of more than a million rows; 2 an empty series
// for the net present value; 3 a payment over 0
// periods at a rate of 0; 4 a period beyond the periods; 5 a table type
// other than 0, 1, 2; 6 an amount of 0 that divides; 7 a logarithm of 0 or
// below; 8 a cost of 0; 9 no matrix of that name; 10 an overflow; 11 a
// discount factor of 1 or 0; 12 a ratio of 0 under the logarithm; 13 no
// rate found; 14 a period beyond the life; 15 a month outside 1 to 12) and
// gives the stated value (0 mostly) on failure. Outflows come out negative.
#pragma once

#include <cstdint>

class CRegistreMatrices;

inline constexpr int32_t kFinPeriodesNulles = 1;
inline constexpr int32_t kFinSerieVide = 2;
inline constexpr int32_t kFinPaiementSansPeriode = 3;
inline constexpr int32_t kFinPeriodeAuDela = 4;
inline constexpr int32_t kFinTypeTableau = 5;
inline constexpr int32_t kFinMontantNul = 6;
inline constexpr int32_t kFinLogarithme = 7;
inline constexpr int32_t kFinCoutNul = 8;
inline constexpr int32_t kFinMatriceInconnue = 9;
inline constexpr int32_t kFinDepassement = 10;
inline constexpr int32_t kFinActualisation = 11;
inline constexpr int32_t kFinRapportNul = 12;
inline constexpr int32_t kFinSansTaux = 13;
inline constexpr int32_t kFinAuDelaDeLaVie = 14;
inline constexpr int32_t kFinMois = 15;

// Loops over periods run up to this count; beyond it the closed forms of
// the same recurrences are used, and the amortisation table refuses.
inline constexpr double kPeriodesIterees = 1e6;

class CFinancier {
 public:
  explicit CFinancier(CRegistreMatrices& clRegistre) : m_clRegistre(clRegistre) {}

  double rAmortissementDegressif(double C, double S, double L, int32_t P, int32_t M, int32_t& nCode);
  double rAmortissementLineaire(double C, double S, double L, int32_t& nCode);
  double rTauxInteret(double N, double B, double Q, int32_t& nCode);
  double rPartInterets(double K, double R, int32_t n, double N, int32_t& nCode);
  double rNombrePeriodes(double A, double R, double Q, int32_t& nCode);
  bool bTableauAmortissement(const wchar_t* pszNom, int32_t nType, double K, double R, double N, int32_t& nCode);
  double rValeurActuelleNette(double R, const wchar_t* pszNom, int32_t k, int32_t nSens, int32_t& nCode);
  double rValeurActuelle(double A, double B, int32_t n, double R, int32_t T, int32_t& nCode);
  double rValeurFuture(double A, double B, int32_t n, double R, int32_t T, int32_t& nCode);
  double rPaiement(double K, int32_t n, double R, int32_t& nCode);

 private:
  CRegistreMatrices& m_clRegistre;
};
