// The YAML document model that pQueryProxy 565 hands out: a static factory,
// reference-counted elements, maps, sequences and presentations (the comments
// and blank lines around a node). Slot orders are a cross-library contract.
#pragma once

#include <cstdint>

#include "base/string/nom_standard.h"
#include "base/value/any.h"

class CXError;

inline constexpr int32_t kProxyFactoryYAML = 565;
inline constexpr uint32_t kErreurAnalyseYAML = 40140;

class IObjetYAML;
class ITableauYAML;
class IPresentationYAML;
class IVisiteurYAML;
class IGenerateurYAML;

class IElementYAML {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual bool vbVisite(IVisiteurYAML* piVisiteur) = 0;
  virtual void vSetDonneeUtilisateur(void* p) = 0;
  virtual void* vpGetDonneeUtilisateur() = 0;
  virtual IPresentationYAML* vpclGetPresentationAvant() = 0;
  virtual IPresentationYAML* vpclGetPresentationMembre() = 0;
  virtual IPresentationYAML* vpclGetPresentationApres() = 0;
  virtual CXYString<wchar_t> vsGetAncre() = 0;
  virtual CXYString<wchar_t> vsGetTag() = 0;
  virtual void vGetValeur(CAny& clValeur) = 0;
  virtual IObjetYAML* vpclGetObjet() = 0;
  virtual ITableauYAML* vpclGetTableau() = 0;

 protected:
  ~IElementYAML() = default;
};

class IObjetYAML {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual bool vbParcourtMembres(IVisiteurYAML* piVisiteur) = 0;
  virtual IPresentationYAML* vpclGetPresentationAvant() = 0;
  virtual IPresentationYAML* vpclGetPresentationApres() = 0;
  virtual IElementYAML* vpclChercheMembre(CNomStandard& clNom) = 0;
  virtual int64_t vnGetNombreMembres() = 0;
  virtual const char* vpszGetNomMembre(int64_t nIndice) = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual ~IObjetYAML() = default;
};

class ITableauYAML {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int64_t vnGetNombreElements() = 0;
  virtual bool vbParcourtElements(IVisiteurYAML* piVisiteur) = 0;
  virtual IElementYAML* vpclGetElement(int64_t nIndice) = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual ~ITableauYAML() = default;
};

class IPresentationYAML {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t vnGetVersion() = 0;
  // Text entries as they are, line breaks as CR LF; null when empty.
  virtual CXYString<wchar_t> vcszGetPresentation() = 0;
  virtual void vSetPresentation(const wchar_t* pszTexte) = 0;
  virtual ~IPresentationYAML() = default;
};

// Laid out like the JSON visitor: a first operation this model never calls,
// then the five visits; what they return is ignored.
class IVisiteurYAML {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnVisiteValeur(const CAny& clValeur) = 0;
  virtual int32_t vnVisiteObjet(IObjetYAML* piObjet) = 0;
  virtual int32_t vnVisiteMembre(CNomStandard& clNom, IElementYAML* piMembre) = 0;
  virtual int32_t vnVisiteTableau(ITableauYAML* piTableau) = 0;
  virtual int32_t vnVisiteElement(IElementYAML* piElement) = 0;

 protected:
  ~IVisiteurYAML() = default;
};

class IFactoryYAML {
 public:
  virtual int32_t vnGetVersion() = 0;
  // Null after filling the error (when given) on a syntax error.
  virtual IElementYAML* vpclAnalyse(const char* pszTexte, CXError* pclErreur) = 0;
  // A new writer (generateur_yaml.h) with one reference for the caller.
  virtual IGenerateurYAML* vpclCreeGenerateur() = 0;
  virtual IPresentationYAML* vpclCreePresentation() = 0;

 protected:
  ~IFactoryYAML() = default;
};

// The one static factory; never counted or freed.
IFactoryYAML* piGetFactoryYAML();

// A new wide string holding the 8-bit text converted from the code page.
CXYString<wchar_t> sDepuisTexte(const char* pszTexte, int32_t nPageCode);
