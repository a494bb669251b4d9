#include "xml/component/execution_xml.h"

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/legacy/table_documents.h"

bool CDLLExecutionXML::vbInitialise() {
  InitialiseBibliothequeXML();
  return true;
}

void CDLLExecutionXML::vFinExecution(void*, void*, void*, void*) {
  LibereGestionnaireXML();
  SupprimeTousContextes();
}
