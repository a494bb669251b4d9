// The XML component's execution object: its start sets libxml2 up for the
// component (once per process; see xml/dom/bibliotheque_xml.h).
#pragma once

#include "base/component/execution.h"

class CDLLExecutionXML : public CBaseExecutionDLL {
 public:
  bool vbInitialise() override;
};
