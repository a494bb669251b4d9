// The JSON Schema validator that the component hands out (pQueryProxy 566):
// one schema text compiled, then JSON texts or JSON elements checked against
// it, with the violations of the last check kept as records.
//
// Checks answer 0 (valid), 1 (violations found) or 2 (could not check).
// Records are sorted shallowest instance location first; records of equal
// depth keep the order in which the keywords ran. One validator serves one
// thread at a time; it is not reference counted (vDetruit frees it).
#pragma once

#include <cstdint>
#include <memory>

#include "base/string/xystring.h"
#include "xml/json_schema/interface_json_schema.h"

class CXError;

class CValideurJSONSchema {
 public:
  CValideurJSONSchema();
  ~CValideurJSONSchema();
  CValideurJSONSchema(const CValideurJSONSchema&) = delete;
  CValideurJSONSchema& operator=(const CValideurJSONSchema&) = delete;

  bool bCompileSchema(const char* pszSchema, const char* pszFragment, uint32_t nFlags, CXError* pclErreur);
  int32_t nValideTexte(const char* pszJSON, CXError* pclErreur);
  int32_t nValideElement(IElementJSON* piElement, CXError* pclErreur);
  int32_t nGetNombreErreurs() const;
  bool bGetErreur(int32_t nIndice, CXYString<char>* psInstance, CXYString<char>* psEvaluation, CXYString<char>* psMotCle,
                  CXYString<char>* psMessage) const;
  CXYString<char> sTexteErreurs() const;

  class CImplementation;

 private:
  std::unique_ptr<CImplementation> m_pImplementation;
};

class CValidateurJSONSchema final : public IValidateurJSONSchema {
 public:
  int32_t vnGetVersion() override { return 1; }
  void vDetruit() override { delete this; }
  bool vbCompileSchema(const char* pszSchema, const char* pszFragment, uint32_t nFlags, CXError* pclErreur) override {
    return m_clValideur.bCompileSchema(pszSchema, pszFragment, nFlags, pclErreur);
  }
  int32_t vnValideTexte(const char* pszJSON, CXError* pclErreur) override {
    return m_clValideur.nValideTexte(pszJSON, pclErreur);
  }
  int32_t vnValideElement(IElementJSON* piElement, CXError* pclErreur) override {
    return m_clValideur.nValideElement(piElement, pclErreur);
  }
  int32_t vnGetNombreErreurs() override { return m_clValideur.nGetNombreErreurs(); }
  bool vbGetErreur(int32_t nIndice, CXYString<char>* psInstance, CXYString<char>* psEvaluation, CXYString<char>* psMotCle,
                   CXYString<char>* psMessage) override {
    return m_clValideur.bGetErreur(nIndice, psInstance, psEvaluation, psMotCle, psMessage);
  }
  void vGetTexteErreurs(CXYString<char>& sTexte) override { sTexte = m_clValideur.sTexteErreurs(); }

 private:
  ~CValidateurJSONSchema() = default;
  CValideurJSONSchema m_clValideur;
};
