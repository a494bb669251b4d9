// The JSON Schema validator as other libraries reach it (pQueryProxy 566):
// checks answer 0 (valid), 1 (violations found) or 2 (could not check).
// Slot order is a cross-library contract; not reference counted (vDetruit
// frees it).
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CXError;
class IElementJSON;

inline constexpr int32_t kProxyValidateurJSONSchema = 566;

class IValidateurJSONSchema {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual void vDetruit() = 0;
  // Flags bit 0: the "format" keyword is checked.
  virtual bool vbCompileSchema(const char* pszSchema, const char* pszFragment, uint32_t nFlags, CXError* pclErreur) = 0;
  virtual int32_t vnValideTexte(const char* pszJSON, CXError* pclErreur) = 0;
  virtual int32_t vnValideElement(IElementJSON* piElement, CXError* pclErreur) = 0;
  virtual int32_t vnGetNombreErreurs() = 0;
  virtual bool vbGetErreur(int32_t nIndice, CXYString<char>* psInstance, CXYString<char>* psEvaluation,
                           CXYString<char>* psMotCle, CXYString<char>* psMessage) = 0;
  virtual void vGetTexteErreurs(CXYString<char>& sTexte) = 0;

 protected:
  ~IValidateurJSONSchema() = default;
};
