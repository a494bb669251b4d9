// The interface of a compiled schema handed to other code (the XML
// manager's slot 9); slot order is a cross-library contract.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _xmlSchemaElement;
struct _xmlSchemaType;

class IDocumentXSD {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnAddRef() = 0;
  virtual int32_t vnRelease() = 0;
  virtual _xmlSchemaElement* vpGetElementGlobal(int32_t nIndice) = 0;
  virtual _xmlSchemaType* vpGetTypeGlobal(int32_t nIndice) = 0;
  virtual const char* vpszGetEspaceNomCible() = 0;
  virtual void vRecupereEmplacements(std::vector<std::wstring>& tabEmplacements) = 0;

 protected:
  ~IDocumentXSD() = default;
};
