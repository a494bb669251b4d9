// The mathematics component's library object: what pQueryProxy(60) and the
// description record's creation function hand to the virtual machine, and
// on which every generated stub calls one operation. It holds the named
// matrices and the two last-error codes of the financial and statistics
// functions; the operations raise the module's errors on the library's
// error object and answer the documented value, as the routines give them.
//
// The object takes no lock: one component object serves one caller at a
// time.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"
#include "base/datetime/date_time.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/currency.h"
#include "math/base/erreurs_math.h"
#include "math/finance/financier.h"
#include "math/matrix/registre_matrices.h"
#include "math/stats/statistiques.h"

class IDecimalVM;

// The result of the operations of functions without one.
struct stSANSRESULTAT {};

class CComposanteMath : public CYJLibrary {
 public:
  CComposanteMath();

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleMath; }
  // Clears the two last-error codes.
  bool vbInitialise() override;
  // Destroys every matrix.
  void vTermine() override;

  CRegistreMatrices& Registre() { return m_clRegistre; }

  // Numeric functions (1 to 22, 68, 71 to 76).
  CAny ValeurAbsolue(int32_t n);
  CAny ValeurAbsolue(int64_t n);
  CAny ValeurAbsolue(double r);
  CAny ValeurAbsolue(const stMONNAIE& st);
  CAny ValeurAbsolue(IDecimalVM* p);
  int64_t llValeurAbsolueDuree(int64_t d);
  CAny Arrondi(int32_t n, int32_t nDecimales);
  CAny Arrondi(double r, int32_t nDecimales);
  CAny Arrondi(const stMONNAIE& st, int32_t nDecimales);
  CAny Arrondi(IDecimalVM* p, int32_t nDecimales);
  CAny ArrondiHaut(int64_t n, int32_t nDecimales);
  CAny ArrondiHaut(double r, int32_t nDecimales);
  CAny ArrondiHaut(const stMONNAIE& st, int32_t nDecimales);
  CAny ArrondiHaut(IDecimalVM* p, int32_t nDecimales);
  CAny ArrondiBas(int64_t n, int32_t nDecimales);
  CAny ArrondiBas(double r, int32_t nDecimales);
  CAny ArrondiBas(const stMONNAIE& st, int32_t nDecimales);
  CAny ArrondiBas(IDecimalVM* p, int32_t nDecimales);
  int64_t llArrondiDuree(int64_t d, int64_t nPas, bool bHaut);
  CDateTime dtArrondiDateHeure(const CDateTime& dt, int64_t nPas, bool bHaut);
  CAny PartieDecimale(int32_t n);
  CAny PartieDecimale(double r);
  CAny PartieDecimale(const stMONNAIE& st);
  CAny PartieDecimale(IDecimalVM* p);
  CAny PartieEntiere(int32_t n);
  CAny PartieEntiere(double r);
  CAny PartieEntiere(const stMONNAIE& st);
  CAny PartieEntiere(IDecimalVM* p);
  double rExponentielle(double x);
  double rPuissance(double x, double y);
  double rRacine(double x, double k);
  double rLogarithme(double x);
  double rLogarithme10(double x);
  double rCosinus(double x);
  double rSinus(double x);
  double rTangente(double x);
  double rCotangente(double x);
  double rArcSinus(double x);
  double rArcCosinus(double x);
  double rArcTangente(double x);
  double rArcTangente2(double y, double x);
  int32_t nEtBinaire(int32_t a, int32_t b) { return a & b; }
  int32_t nOuBinaire(int32_t a, int32_t b) { return a | b; }
  int32_t nOuExclusifBinaire(int32_t a, int32_t b) { return a ^ b; }
  int32_t nNonBinaire(int32_t a) { return ~a; }
  int64_t llPartieHaute(int64_t v, int32_t nTaille);
  int64_t llPartieBasse(int64_t v, int32_t nTaille);
  int32_t nAssembleMots(int32_t nHaut, int32_t nBas);
  int32_t nReduit32(uint64_t v);
  CAny Factorielle(int32_t n);
  CAny PlusProcheMultiple(IDecimalVM* a, IDecimalVM* b);

  // Unit conversion (67).
  CAny ConvertitUnite(CAny& clValeur, const wchar_t* pszA, const wchar_t* pszB);

  // Matrices (23 to 42, 66, 69).
  bool bCreeMatrice(const wchar_t* pszNom);
  stSANSRESULTAT SupprimeMatrice(const wchar_t* pszNom);
  bool bRemplitMatrice(const wchar_t* pszNom, double v, int32_t nLignes, int32_t nColonnes);
  bool bCopieMatrice(const wchar_t* pszSource, const wchar_t* pszDestination);
  bool bEcritElement(const wchar_t* pszNom, double v, int32_t r, int32_t c);
  double rLitElement(const wchar_t* pszNom, int32_t r, int32_t c);
  stSANSRESULTAT CompacteMatrice(const wchar_t* pszNom);
  int32_t nNbLignes(const wchar_t* pszNom);
  int32_t nNbColonnes(const wchar_t* pszNom);
  bool bProduit(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination);
  stSANSRESULTAT MultiplieParNombre(const wchar_t* pszNom, double x);
  bool bSomme(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination);
  stSANSRESULTAT AjouteNombre(const wchar_t* pszNom, double x);
  double rDeterminant(const wchar_t* pszNom);
  bool bTranspose(const wchar_t* pszSource, const wchar_t* pszDestination);
  bool bInverse(const wchar_t* pszSource, const wchar_t* pszDestination);
  int32_t nDerniereErreurMatrice(const wchar_t* pszNom);
  bool bMatriceExiste(const wchar_t* pszNom);
  CXYString<wchar_t> sLigneEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat);
  CXYString<wchar_t> sColonneEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat);

  // Financial functions (43 to 53, 70).
  int32_t nDerniereErreurFinanciere() const { return m_nErreurFinanciere; }
  double rAmortissementDegressif(double C, double S, double L, int32_t P, int32_t M);
  double rAmortissementLineaire(double C, double S, double L);
  double rTauxInteret(double N, double B, double Q);
  // The fifth real is accepted and has no effect.
  double rPartInterets(double K, double R, int32_t n, double N, double);
  double rNombrePeriodes(double A, double R, double Q);
  bool bTableauAmortissement(const wchar_t* pszNom, int32_t nType, double K, double R, double N);
  double rValeurActuelleNette(double R, const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rValeurActuelle(double A, double B, int32_t n, double R, int32_t T);
  double rValeurFuture(double A, double B, int32_t n, double R, int32_t T);
  double rPaiement(double K, int32_t n, double R);

  // Statistics (54 to 65).
  int32_t nDerniereErreurStatistique() const { return m_nErreurStatistique; }
  double rSomme(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rMinimum(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rMaximum(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rMoyenne(const wchar_t* pszNom, int32_t nGenre, int32_t k, int32_t nSens);
  double rVarianceEchantillon(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rVariancePopulation(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rEcartTypeEchantillon(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rEcartTypePopulation(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rEcartMoyen(const wchar_t* pszNom, int32_t k, int32_t nSens);
  double rCovariance(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens);
  double rCorrelation(const wchar_t* pszNom, int32_t a, int32_t b, int32_t nSens);

 private:
  // Raises the error on the library's error object (0: nothing).
  void Leve(uint32_t nErreur);
  void Leve(const stERREURMATH& e);
  // Runs f(nErreur) and raises the error it sets.
  template <class F>
  auto tAvecErreur(F f) {
    uint32_t nErreur = 0;
    auto t = f(nErreur);
    Leve(nErreur);
    return t;
  }

  CRegistreMatrices m_clRegistre;
  int32_t m_nErreurFinanciere = 0;
  int32_t m_nErreurStatistique = 0;
  CFinancier m_clFinancier{m_clRegistre};
  CStatistiques m_clStatistiques{m_clRegistre};
};
