// The named matrices of a component object and the routines of the matrix
// language functions. Names compare without regard to letter case; a lookup
// scans from the last registered matrix to the first. The registry owns its
// matrices. Routines that produce a matrix under a destination name compute
// it from the operands first and only then replace the destination, so a
// destination that names an operand receives the result.
//
// Row and column numbers count from 1 here. A routine reports the error the
// component raises in stERREURMATH (number 0: none); failures that the
// functions only record in the matrix's own error code raise nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/string/xystring.h"

class CMatriceCreuse;

struct stERREURMATH {
  uint32_t nErreur = 0;
  bool bArgument = false;  // the message takes nArgument
  int32_t nArgument = 0;
  // Status of the string layer when the text export could not grow its
  // result (0: none).
  int32_t nStatutChaine = 0;
  void Set(uint32_t n) { nErreur = n; }
  void Set(uint32_t n, int32_t nArg) {
    nErreur = n;
    bArgument = true;
    nArgument = nArg;
  }
};

class CRegistreMatrices {
 public:
  CRegistreMatrices() = default;
  ~CRegistreMatrices() { DetruitTout(); }
  CRegistreMatrices(const CRegistreMatrices&) = delete;
  CRegistreMatrices& operator=(const CRegistreMatrices&) = delete;

  CMatriceCreuse* pclTrouveMatrice(const wchar_t* pszNom) const;
  bool bEnregistreMatrice(CMatriceCreuse* pcl);
  bool bDetruitMatrice(CMatriceCreuse* pcl);
  void SupprimeMatriceNommee(const wchar_t* pszNom);
  bool bMatriceEnregistree(const CMatriceCreuse* pcl) const;
  // Destroys every matrix.
  void DetruitTout();
  // The matrix takes the name, replacing any matrix of that name.
  void Remplace(const wchar_t* pszNom, CMatriceCreuse* pcl);
  size_t nNombre() const { return m_apMatrices.size(); }

  bool bCree(const wchar_t* pszNom, stERREURMATH& e);
  void Supprime(const wchar_t* pszNom) { SupprimeMatriceNommee(pszNom); }
  bool bRemplit(const wchar_t* pszNom, double v, int32_t nLignes, int32_t nColonnes, stERREURMATH& e);
  bool bCopie(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e);
  bool bEcritElement(const wchar_t* pszNom, double v, int32_t r, int32_t c, stERREURMATH& e);
  double rLitElement(const wchar_t* pszNom, int32_t r, int32_t c, stERREURMATH& e);
  void Compacte(const wchar_t* pszNom, stERREURMATH& e);
  int32_t nLignes(const wchar_t* pszNom, stERREURMATH& e);
  int32_t nColonnes(const wchar_t* pszNom, stERREURMATH& e);
  bool bProduit(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination, stERREURMATH& e);
  void MultiplieParNombre(const wchar_t* pszNom, double x, stERREURMATH& e);
  bool bSomme(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination, stERREURMATH& e);
  void AjouteNombre(const wchar_t* pszNom, double x, stERREURMATH& e);
  double rDeterminant(const wchar_t* pszNom, stERREURMATH& e);
  bool bTranspose(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e);
  bool bInverse(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e);
  int32_t nDerniereErreur(const wchar_t* pszNom, stERREURMATH& e);
  bool bExiste(const wchar_t* pszNom) const { return pclTrouveMatrice(pszNom) != nullptr; }
  // One row (bLigne) or one column as text: the elements in the format f
  // ("f", "8.2f", ".3e", "5d"…, a leading "%" allowed), separated by tabs.
  CXYString<wchar_t> sEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat, bool bLigne,
                              stERREURMATH& e);

 private:
  CMatriceCreuse* pclTrouve(const wchar_t* pszNom, stERREURMATH& e) const;

  std::vector<CMatriceCreuse*> m_apMatrices;
};

// The printf format of one element built from a format of the export, or
// false when it is refused ("%8.2f" from "8.2f"; "5.2d" gives "%5d").
bool bFormatElement(const wchar_t* pszFormat, wchar_t* pszSortie, size_t nTaille);
