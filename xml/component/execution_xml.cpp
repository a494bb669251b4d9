#include "xml/component/execution_xml.h"

#include "xml/dom/bibliotheque_xml.h"

bool CDLLExecutionXML::vbInitialise() {
  InitialiseBibliothequeXML();
  return true;
}
