// What the document model's tests share: libxml2 set up as the component
// does it, an error object of module 4, and loading from text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"

class CTestXML : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseBibliothequeXML(); }

  // A new document object loaded from the text; the test releases it.
  CXMLDocumentRido* pclCharge(const std::string& sTexte, uint32_t nOptions = 0) {
    auto* pcl = new CXMLDocumentRido;
    m_clErreur.Efface();
    pcl->bCharge(sTexte.data(), sTexte.size(), L"", L"", &m_clErreur, nOptions, nullptr);
    return pcl;
  }

  CXError m_clErreur{&gstInfoModule};
};
