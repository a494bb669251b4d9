// The XML component's execution object: its start sets libxml2 up for the
// component (once per process; see xml/dom/bibliotheque_xml.h), its end
// lets go of the service object.
#pragma once

#include "base/component/execution.h"

class CDLLExecutionXML : public CBaseExecutionDLL {
 public:
  bool vbInitialise() override;
  // The service object of the component is released and forgotten, and the
  // documents opened under a name are closed.
  void vFinExecution(void*, void*, void*, void*) override;
};
