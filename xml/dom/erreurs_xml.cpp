#include "xml/dom/erreurs_xml.h"

#include <cstdarg>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"

void LeveErreurXML(CXError* pclErreur, uint32_t nErreur, ...) {
  if (pclErreur == nullptr) return;
  va_list args;
  va_start(args, nErreur);
  pclErreur->nSetErreurV(&gstInfoModule, nErreur, args);
  va_end(args);
}
