// The XML manager's schema loads (service slots 9 and 18).
#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/xsd/document_xsd.h"
#include "xml/xsd/validation_xsd.h"

namespace {

constexpr uint32_t kErreurSchemaImports = 40131;

bool bTypeSource(uint8_t nCode) { return nCode == 16 || nCode == 110 || nCode == 18 || nCode == 19 || nCode == 28 || nCode == 29; }

}  // namespace

void* CGestionnaireXML::vpChargeSchema(const CAny* pclSource, int32_t nMode, void*, int32_t nOptions, CXError* pclErreur) {
  CXError clLocale{&gstInfoModule};
  CXError* pe = pclErreur != nullptr ? pclErreur : &clLocale;
  if (pclSource == nullptr || !bTypeSource(pclSource->nGetCode())) return nullptr;
  CDocumentXSD* p = pclChargeSchemaValeur(*pclSource, nMode, nOptions, pe);
  if (p == nullptr) {
    pe->SetNiveau(2);
    return nullptr;
  }
  return static_cast<IDocumentXSD*>(p);
}

// Import bundles are not read by this build: the load fails as a bundle
// that holds no schema would.
void* CGestionnaireXML::vpChargeSchemaImports(void*, int32_t, CXError* pclErreur) {
  if (pclErreur != nullptr) {
    if (!pclErreur->bEstErreur()) LeveErreurXML(pclErreur, kErreurSchemaImports);
    pclErreur->SetNiveau(2);
  }
  return nullptr;
}
