#include "math/binding/composante_math.h"

#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "math/base/statut_chaine.h"
#include "math/numeric/fonctions_reelles.h"
#include "math/numeric/fonctions_valeurs.h"
#include "math/units/unites.h"

CComposanteMath::CComposanteMath() : CYJLibrary(&gstInfoModule) {}

bool CComposanteMath::vbInitialise() {
  m_nErreurFinanciere = 0;
  m_nErreurStatistique = 0;
  return true;
}

void CComposanteMath::vTermine() { m_clRegistre.DetruitTout(); }

void CComposanteMath::Leve(uint32_t nErreur) {
  if (nErreur != 0) nSetErreur(&gstInfoModule, nErreur);
}

void CComposanteMath::Leve(const stERREURMATH& e) {
  if (e.nStatutChaine != 0) {
    SetErreurStatutChaine(*vpclGetErreur(), &gstInfoModule, e.nStatutChaine, 16, 16);
  } else if (e.bArgument) {
    nSetErreur(&gstInfoModule, e.nErreur, e.nArgument);
  } else {
    Leve(e.nErreur);
  }
}

// ---- Numeric functions ---------------------------------------------------

CAny CComposanteMath::ValeurAbsolue(int32_t n) { return clValeurAbsolue(n); }
CAny CComposanteMath::ValeurAbsolue(int64_t n) { return clValeurAbsolue(n); }
CAny CComposanteMath::ValeurAbsolue(double r) { return clValeurAbsolue(r); }
CAny CComposanteMath::ValeurAbsolue(const stMONNAIE& st) { return clValeurAbsolue(st); }
CAny CComposanteMath::ValeurAbsolue(IDecimalVM* p) { return clValeurAbsolue(p); }
int64_t CComposanteMath::llValeurAbsolueDuree(int64_t d) { return ::llValeurAbsolueDuree(d); }

// The operation with the error its routine sets.
#define ZV_MATH_TYPEE(...) \
  { return tAvecErreur([&](uint32_t& nErreur) { return __VA_ARGS__; }); }
CAny CComposanteMath::Arrondi(int32_t n, int32_t d) ZV_MATH_TYPEE(clArrondi(n, d, nErreur))
CAny CComposanteMath::Arrondi(double r, int32_t d) ZV_MATH_TYPEE(clArrondi(r, d, nErreur))
CAny CComposanteMath::Arrondi(const stMONNAIE& st, int32_t d) ZV_MATH_TYPEE(clArrondi(st, d, nErreur))
CAny CComposanteMath::Arrondi(IDecimalVM* p, int32_t d) ZV_MATH_TYPEE(clArrondi(p, d, nErreur))
CAny CComposanteMath::ArrondiHaut(int64_t n, int32_t d) ZV_MATH_TYPEE(clArrondiSens(n, d, true, nErreur))
CAny CComposanteMath::ArrondiHaut(double r, int32_t d) ZV_MATH_TYPEE(clArrondiSens(r, d, true, nErreur))
CAny CComposanteMath::ArrondiHaut(const stMONNAIE& st, int32_t d)
    ZV_MATH_TYPEE(clArrondiSens(st, d, true, nErreur))
CAny CComposanteMath::ArrondiHaut(IDecimalVM* p, int32_t d) ZV_MATH_TYPEE(clArrondiSens(p, d, true, nErreur))
CAny CComposanteMath::ArrondiBas(int64_t n, int32_t d) ZV_MATH_TYPEE(clArrondiSens(n, d, false, nErreur))
CAny CComposanteMath::ArrondiBas(double r, int32_t d) ZV_MATH_TYPEE(clArrondiSens(r, d, false, nErreur))
CAny CComposanteMath::ArrondiBas(const stMONNAIE& st, int32_t d)
    ZV_MATH_TYPEE(clArrondiSens(st, d, false, nErreur))
CAny CComposanteMath::ArrondiBas(IDecimalVM* p, int32_t d) ZV_MATH_TYPEE(clArrondiSens(p, d, false, nErreur))
CAny CComposanteMath::Factorielle(int32_t n) ZV_MATH_TYPEE(clFactorielle(n, nErreur))

int64_t CComposanteMath::llArrondiDuree(int64_t d, int64_t nPas, bool bHaut)
    ZV_MATH_TYPEE(::llArrondiDuree(d, nPas, bHaut, nErreur))
CDateTime CComposanteMath::dtArrondiDateHeure(const CDateTime& dt, int64_t nPas, bool bHaut)
    ZV_MATH_TYPEE(::dtArrondiDateHeure(dt, nPas, bHaut, nErreur))

CAny CComposanteMath::PartieDecimale(int32_t n) { return clPartieDecimale(n); }
CAny CComposanteMath::PartieDecimale(double r) { return clPartieDecimale(r); }
CAny CComposanteMath::PartieDecimale(const stMONNAIE& st) { return clPartieDecimale(st); }
CAny CComposanteMath::PartieDecimale(IDecimalVM* p) { return clPartieDecimale(p); }
CAny CComposanteMath::PartieEntiere(int32_t n) { return clPartieEntiere(n); }
CAny CComposanteMath::PartieEntiere(double r) { return clPartieEntiere(r); }
CAny CComposanteMath::PartieEntiere(const stMONNAIE& st) { return clPartieEntiere(st); }
CAny CComposanteMath::PartieEntiere(IDecimalVM* p) { return clPartieEntiere(p); }

double CComposanteMath::rExponentielle(double x) ZV_MATH_TYPEE(::rExponentielle(x, nErreur))
double CComposanteMath::rPuissance(double x, double y) ZV_MATH_TYPEE(::rPuissance(x, y, nErreur))
double CComposanteMath::rRacine(double x, double k) ZV_MATH_TYPEE(::rRacine(x, k, nErreur))
double CComposanteMath::rLogarithme(double x) ZV_MATH_TYPEE(::rLogarithme(x, nErreur))
double CComposanteMath::rLogarithme10(double x) ZV_MATH_TYPEE(::rLogarithme10(x, nErreur))
double CComposanteMath::rTangente(double x) ZV_MATH_TYPEE(::rTangente(x, nErreur))
double CComposanteMath::rCotangente(double x) ZV_MATH_TYPEE(::rCotangente(x, nErreur))
int64_t CComposanteMath::llPartieHaute(int64_t v, int32_t n) ZV_MATH_TYPEE(::llPartieHaute(v, n, nErreur))
int64_t CComposanteMath::llPartieBasse(int64_t v, int32_t n) ZV_MATH_TYPEE(::llPartieBasse(v, n, nErreur))
int32_t CComposanteMath::nReduit32(uint64_t v) ZV_MATH_TYPEE(::nReduit32(v, nErreur))

#undef ZV_MATH_TYPEE

double CComposanteMath::rCosinus(double x) { return ::rCosinus(x); }
double CComposanteMath::rSinus(double x) { return ::rSinus(x); }
double CComposanteMath::rArcSinus(double x) { return ::rArcSinus(x); }
double CComposanteMath::rArcCosinus(double x) { return ::rArcCosinus(x); }
double CComposanteMath::rArcTangente(double x) { return ::rArcTangente(x); }
double CComposanteMath::rArcTangente2(double y, double x) { return ::rArcTangente2(y, x); }
int32_t CComposanteMath::nAssembleMots(int32_t nHaut, int32_t nBas) { return ::nAssembleMots(nHaut, nBas); }
CAny CComposanteMath::PlusProcheMultiple(IDecimalVM* a, IDecimalVM* b) { return clPlusProcheMultiple(a, b); }

// ---- Units -----------------------------------------------------------------

CAny CComposanteMath::ConvertitUnite(CAny& clValeur, const wchar_t* pszA, const wchar_t* pszB) {
  CAny clResultat;
  const wchar_t* pszInconnu = nullptr;
  int32_t nCode = 0;
  switch (nConvertitUnite(clResultat, clValeur, pszA, pszB, pszInconnu, nCode)) {
    case 0: break;
    case kErrUniteInconnue: nSetErreur(&gstInfoModule, kErrUniteInconnue, pszInconnu); break;
    case kErrCalculVM: nSetErreur(&gstInfoModule, kErrCalculVM, nCode); break;
    case kErrGrandeursDifferentes: nSetErreur(&gstInfoModule, kErrGrandeursDifferentes, pszA, pszB); break;
    default: nSetErreur(&gstInfoModule, kErrSansChemin, pszA, pszB); break;
  }
  return clResultat;
}

// ---- Matrices ----------------------------------------------------------------

#define ZV_MATH_REGISTRE(Appel)         \
  {                                     \
    stERREURMATH e;                     \
    auto resultat = m_clRegistre.Appel; \
    Leve(e);                            \
    return resultat;                    \
  }
bool CComposanteMath::bCreeMatrice(const wchar_t* pszNom) ZV_MATH_REGISTRE(bCree(pszNom, e))
bool CComposanteMath::bRemplitMatrice(const wchar_t* pszNom, double v, int32_t n, int32_t p)
    ZV_MATH_REGISTRE(bRemplit(pszNom, v, n, p, e))
bool CComposanteMath::bCopieMatrice(const wchar_t* a, const wchar_t* b) ZV_MATH_REGISTRE(bCopie(a, b, e))
bool CComposanteMath::bEcritElement(const wchar_t* pszNom, double v, int32_t r, int32_t c)
    ZV_MATH_REGISTRE(bEcritElement(pszNom, v, r, c, e))
double CComposanteMath::rLitElement(const wchar_t* pszNom, int32_t r, int32_t c)
    ZV_MATH_REGISTRE(rLitElement(pszNom, r, c, e))
int32_t CComposanteMath::nNbLignes(const wchar_t* pszNom) ZV_MATH_REGISTRE(nLignes(pszNom, e))
int32_t CComposanteMath::nNbColonnes(const wchar_t* pszNom) ZV_MATH_REGISTRE(nColonnes(pszNom, e))
bool CComposanteMath::bProduit(const wchar_t* a, const wchar_t* b, const wchar_t* d) ZV_MATH_REGISTRE(bProduit(a, b, d, e))
bool CComposanteMath::bSomme(const wchar_t* a, const wchar_t* b, const wchar_t* d) ZV_MATH_REGISTRE(bSomme(a, b, d, e))
double CComposanteMath::rDeterminant(const wchar_t* pszNom) ZV_MATH_REGISTRE(rDeterminant(pszNom, e))
bool CComposanteMath::bTranspose(const wchar_t* a, const wchar_t* b) ZV_MATH_REGISTRE(bTranspose(a, b, e))
bool CComposanteMath::bInverse(const wchar_t* a, const wchar_t* b) ZV_MATH_REGISTRE(bInverse(a, b, e))
int32_t CComposanteMath::nDerniereErreurMatrice(const wchar_t* pszNom) ZV_MATH_REGISTRE(nDerniereErreur(pszNom, e))
CXYString<wchar_t> CComposanteMath::sLigneEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat)
    ZV_MATH_REGISTRE(sEnTexte(pszNom, k, pszFormat, true, e))
CXYString<wchar_t> CComposanteMath::sColonneEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat)
    ZV_MATH_REGISTRE(sEnTexte(pszNom, k, pszFormat, false, e))
#undef ZV_MATH_REGISTRE

stSANSRESULTAT CComposanteMath::SupprimeMatrice(const wchar_t* pszNom) {
  m_clRegistre.Supprime(pszNom);
  return {};
}

stSANSRESULTAT CComposanteMath::CompacteMatrice(const wchar_t* pszNom) {
  stERREURMATH e;
  m_clRegistre.Compacte(pszNom, e);
  Leve(e);
  return {};
}

stSANSRESULTAT CComposanteMath::MultiplieParNombre(const wchar_t* pszNom, double x) {
  stERREURMATH e;
  m_clRegistre.MultiplieParNombre(pszNom, x, e);
  Leve(e);
  return {};
}

stSANSRESULTAT CComposanteMath::AjouteNombre(const wchar_t* pszNom, double x) {
  stERREURMATH e;
  m_clRegistre.AjouteNombre(pszNom, x, e);
  Leve(e);
  return {};
}

bool CComposanteMath::bMatriceExiste(const wchar_t* pszNom) { return m_clRegistre.bExiste(pszNom); }

// ---- Financial functions and statistics ----------------------------------------

double CComposanteMath::rAmortissementDegressif(double C, double S, double L, int32_t P, int32_t M) {
  return m_clFinancier.rAmortissementDegressif(C, S, L, P, M, m_nErreurFinanciere);
}
double CComposanteMath::rAmortissementLineaire(double C, double S, double L) {
  return m_clFinancier.rAmortissementLineaire(C, S, L, m_nErreurFinanciere);
}
double CComposanteMath::rTauxInteret(double N, double B, double Q) {
  return m_clFinancier.rTauxInteret(N, B, Q, m_nErreurFinanciere);
}
double CComposanteMath::rPartInterets(double K, double R, int32_t n, double N, double) {
  return m_clFinancier.rPartInterets(K, R, n, N, m_nErreurFinanciere);
}
double CComposanteMath::rNombrePeriodes(double A, double R, double Q) {
  return m_clFinancier.rNombrePeriodes(A, R, Q, m_nErreurFinanciere);
}
bool CComposanteMath::bTableauAmortissement(const wchar_t* pszNom, int32_t nType, double K, double R, double N) {
  return m_clFinancier.bTableauAmortissement(pszNom, nType, K, R, N, m_nErreurFinanciere);
}
double CComposanteMath::rValeurActuelleNette(double R, const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clFinancier.rValeurActuelleNette(R, pszNom, k, nSens, m_nErreurFinanciere);
}
double CComposanteMath::rValeurActuelle(double A, double B, int32_t n, double R, int32_t T) {
  return m_clFinancier.rValeurActuelle(A, B, n, R, T, m_nErreurFinanciere);
}
double CComposanteMath::rValeurFuture(double A, double B, int32_t n, double R, int32_t T) {
  return m_clFinancier.rValeurFuture(A, B, n, R, T, m_nErreurFinanciere);
}
double CComposanteMath::rPaiement(double K, int32_t n, double R) {
  return m_clFinancier.rPaiement(K, n, R, m_nErreurFinanciere);
}

double CComposanteMath::rSomme(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rSomme(pszNom, k, nSens, m_nErreurStatistique);
}
double CComposanteMath::rMinimum(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rMinimum(pszNom, k, nSens, m_nErreurStatistique);
}
double CComposanteMath::rMaximum(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rMaximum(pszNom, k, nSens, m_nErreurStatistique);
}
double CComposanteMath::rMoyenne(const wchar_t* pszNom, int32_t nGenre, int32_t k, int32_t nSens) {
  return m_clStatistiques.rMoyenne(pszNom, nGenre, k, nSens, m_nErreurStatistique);
}
double CComposanteMath::rVarianceEchantillon(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rVariance(pszNom, k, nSens, true, m_nErreurStatistique);
}
double CComposanteMath::rVariancePopulation(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rVariance(pszNom, k, nSens, false, m_nErreurStatistique);
}
double CComposanteMath::rEcartTypeEchantillon(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rEcartType(pszNom, k, nSens, true, m_nErreurStatistique);
}
double CComposanteMath::rEcartTypePopulation(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rEcartType(pszNom, k, nSens, false, m_nErreurStatistique);
}
double CComposanteMath::rEcartMoyen(const wchar_t* pszNom, int32_t k, int32_t nSens) {
  return m_clStatistiques.rEcartMoyen(pszNom, k, nSens, m_nErreurStatistique);
}
double CComposanteMath::rCovariance(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens) {
  return m_clStatistiques.rCovariance(pszNom, a, b, nSens, m_nErreurStatistique);
}
double CComposanteMath::rCorrelation(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens) {
  return m_clStatistiques.rCorrelation(pszNom, a, b, nSens, m_nErreurStatistique);
}
