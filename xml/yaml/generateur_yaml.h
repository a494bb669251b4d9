// The YAML writer that the factory of pQueryProxy 565 hands out: driven by
// a stream of calls (maps, sequences, keys, values, comments, anchors and
// aliases), it produces one UTF-8 YAML text through the YAML library's
// emitter with its default settings. The slot order is a cross-library
// contract. One thread at a time.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CAny;
class CXError;
class IPresentationYAML;

class IGenerateurYAML {
 public:
  virtual int32_t vnGetVersion() = 0;  // 3
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  // The presentation's comments and line breaks, then one line break when
  // bSautLigne; the presentation must be one of this component's.
  virtual void vEcritPresentation(IPresentationYAML* piPresentation, bool bSautLigne) = 0;
  virtual bool vbEcritValeur(const CAny& clValeur) = 0;
  virtual int32_t vnDebutObjet() = 0;
  virtual int32_t vnEcritNomMembre(const wchar_t* pszNom) = 0;
  virtual void vApresNomMembre() = 0;
  virtual void vFinObjet() = 0;
  virtual int32_t vnDebutTableau() = 0;
  virtual int32_t vnStyleBloc() = 0;
  virtual void vApresElement() = 0;
  virtual void vFinTableau() = 0;
  // The text written so far (UTF-8); a null string when nothing was.
  virtual CXYString<char> vsGetTexte() = 0;
  // Always null: a call that breaks the structure stops the writing, and the
  // text stays what was written before it.
  virtual CXError* vpclGetErreur() = 0;
  virtual void vEcritAncre(const wchar_t* pszNom) = 0;
  virtual void vEcritAlias(const wchar_t* pszNom) = 0;
  virtual void vTermine() = 0;

 protected:
  ~IGenerateurYAML() = default;
};

// A new writer with one reference for the caller.
IGenerateurYAML* pclNouveauGenerateurYAML();
