// The XML component's library object: what pQueryProxy(60) hands to the
// virtual machine and on which the function stubs call one operation each.
// Errors of the language functions go to the object's error object
// (module 4), where the virtual machine reads them after the call.
//
// Nothing is locked here: documents are used by the thread of the call.
#pragma once

#include <cstdint>
#include <string>

#include "base/component/yj_library.h"

class CObjetComposante;
class CAny;
struct stINDISPONIBLE;

inline constexpr int32_t kModuleXML = 4;

class CComposanteXML : public CYJLibrary {
 public:
  CComposanteXML();

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleXML; }

  // Function 44: a document object loaded from a content source (a file
  // path, or the content itself); always a new object, holding the loading
  // error at level 2 on failure.
  // A value that holds a file path names the file; any other value is the
  // content (wide text of the language is 32-bit little-endian).
  CObjetComposante* pclChargeDocument(const CAny* pclSource, int32_t nOptions, int32_t nDrapeaux);
  // Every function whose layer is not built yet: "not available".
  stINDISPONIBLE Indisponible();
};
