#include "engine/base/text/random_text.h"

#include <cmath>
#include <new>
#include <string>

namespace {

constexpr uint32_t kModule = 2147483647u;
constexpr int32_t kLettres = 27;  // a to z, then a column that is never chosen
constexpr int32_t kLigneDebutMot = 26;

// Weights of the word lengths 0 to 11.
constexpr double kLongueurs[12] = {0, 0, 2, 8, 3, 6, 9, 5, 5, 3, 2, 1};

// Weights of each letter given the previous one (rows a to z, then the first
// letter of a word). The columns k, w, y and z are 0 everywhere, so those
// letters never occur; x follows only a and e; q only starts a word, and
// since words have at least two letters and q and j lead only to u, a q is
// always followed by u.
constexpr double kSuites[kLettres][kLettres] = {
    //  a  b  c  d  e  f  g  h  i  j  k  l  m   n  o  p  q  r   s   t  u  v  w  x  y  z
    {0, 4, 6, 5, 1, 2, 3, 0, 8, 0, 0, 9, 7, 12, 0, 4, 0, 10, 9, 12, 6, 3, 0, 1, 0, 0, 0},  // a
    {5, 0, 0, 0, 6, 0, 0, 0, 5, 0, 0, 3, 0, 0, 3, 0, 0, 4, 1, 0, 4, 0, 0, 0, 0, 0, 0},  // b
    {8, 0, 1, 0, 7, 0, 0, 1, 6, 0, 0, 2, 0, 0, 7, 0, 0, 2, 0, 6, 5, 0, 0, 0, 0, 0, 0},  // c
    {6, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0},  // d
    {3, 1, 5, 3, 1, 1, 2, 0, 2, 0, 0, 5, 6, 10, 1, 3, 0, 9, 10, 7, 3, 2, 0, 2, 0, 0, 0},  // e
    {4, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 2, 0, 0, 3, 0, 0, 3, 0, 0, 4, 0, 0, 0, 0, 0, 0},  // f
    {4, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 1, 0, 3, 2, 0, 0, 3, 0, 0, 4, 0, 0, 0, 0, 0, 0},  // g
    {4, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // h
    {6, 2, 7, 3, 4, 1, 2, 0, 0, 0, 0, 4, 3, 10, 6, 1, 0, 2, 9, 9, 5, 2, 0, 0, 0, 0, 0},  // i
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0},  // j
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // k
    {7, 0, 0, 1, 6, 0, 0, 0, 7, 0, 0, 3, 1, 0, 4, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0, 0},  // l
    {7, 1, 0, 0, 6, 0, 0, 0, 6, 0, 0, 0, 1, 1, 4, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0},  // m
    {7, 0, 3, 4, 6, 0, 1, 0, 7, 0, 0, 0, 0, 1, 4, 0, 0, 0, 3, 9, 3, 1, 0, 0, 0, 0, 0},  // n
    {1, 2, 3, 2, 1, 1, 1, 0, 0, 0, 0, 3, 5, 8, 0, 3, 0, 8, 5, 3, 4, 2, 0, 0, 0, 0, 0},  // o
    {6, 0, 0, 0, 6, 0, 0, 0, 4, 0, 0, 2, 0, 0, 4, 1, 0, 6, 0, 2, 4, 0, 0, 0, 0, 0, 0},  // p
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0},  // q
    {7, 0, 1, 1, 9, 0, 1, 0, 7, 0, 0, 0, 1, 1, 4, 0, 0, 1, 2, 3, 3, 1, 0, 0, 0, 0, 0},  // r
    {5, 0, 3, 0, 6, 0, 0, 0, 6, 0, 0, 0, 0, 0, 3, 2, 0, 0, 3, 8, 5, 0, 0, 0, 0, 0, 0},  // s
    {7, 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0, 2, 7, 0, 0, 0, 0, 0, 0},  // t
    {4, 1, 2, 1, 3, 0, 0, 0, 3, 0, 0, 3, 5, 4, 1, 1, 0, 4, 8, 5, 0, 0, 0, 0, 0, 0, 0},  // u
    {4, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // v
    {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // w
    {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0},  // x
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // y
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // z
    {65, 7, 33, 39, 94, 21, 2, 6, 40, 5, 0, 33, 37, 43, 9, 37, 34, 17, 40, 11, 20, 56, 0, 0, 0, 0, 0},  // first
};

// The first index whose cumulative share reaches u; a weight of 0 is never
// chosen, even for u = 0.
int32_t nChoixPondere(const double* pPoids, int32_t n, double u) {
  double dSomme = 0;
  for (int32_t i = 0; i < n; ++i) dSomme += pPoids[i];
  double dCumul = 0;
  int32_t nDernier = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (pPoids[i] <= 0) continue;
    dCumul += pPoids[i];
    nDernier = i;
    if (dCumul / dSomme >= u) return i;
  }
  return nDernier;  // the last share counts as exactly 1
}

}  // namespace

CGenerateurStandardMinimal::CGenerateurStandardMinimal(int64_t nGraine) {
  int64_t n = nGraine % kModule;
  if (n < 0) n += kModule;
  m_nEtat = n == 0 ? 1 : static_cast<uint32_t>(n);
}

uint32_t CGenerateurStandardMinimal::nSuivant() {
  m_nEtat = static_cast<uint32_t>(uint64_t{m_nEtat} * 16807u % kModule);
  return m_nEtat;
}

double CGenerateurStandardMinimal::dUniforme() {
  constexpr double kEtendue = kModule - 1.0;
  const double x1 = nSuivant();
  const double x2 = nSuivant();
  const double u = (x1 - 1 + (x2 - 1) * kEtendue) / (kEtendue * kEtendue);
  return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

CXYString<wchar_t> sTexteAleatoire(int32_t nMots, int64_t nGraine) {
  CXYString<wchar_t> sResultat;
  if (nMots <= 0) return sResultat;
  CGenerateurStandardMinimal clGenerateur(nGraine);
  std::wstring sTexte;
  for (int32_t nMot = 0; nMot < nMots; ++nMot) {
    const int32_t nLongueur = nChoixPondere(kLongueurs, 12, clGenerateur.dUniforme());
    int32_t nLigne = kLigneDebutMot;
    for (int32_t i = 0; i < nLongueur; ++i) {
      nLigne = nChoixPondere(kSuites[nLigne], kLettres, clGenerateur.dUniforme());
      sTexte += static_cast<wchar_t>(L'a' + nLigne);
    }
    sTexte += L' ';
  }
  sTexte.pop_back();
  if (sResultat.nAffecte(sTexte.data(), static_cast<int32_t>(sTexte.size())) >= 100) throw std::bad_alloc();
  return sResultat;
}
