#include "xml/dom/sauve_xml.h"

#include <gtest/gtest.h>

#include "xml/dom/test_xml.h"

namespace {

class SauveXML : public CTestXML {};

TEST_F(SauveXML, DrapeauxDeclarationEtIndentation) {
  CXMLDocumentRido* pcl = pclCharge("<a><b>1</b></a>");
  std::string s;
  ASSERT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, 0, nullptr));
  EXPECT_EQ(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b>1</b></a>\n");
  ASSERT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, kSauveSansDeclaration, nullptr));
  EXPECT_EQ(s, "<a><b>1</b></a>\n");
  ASSERT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, kSauveIndente, nullptr));
  EXPECT_EQ(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>1</b>\n</a>\n");
  pcl->vLibere();
}

TEST_F(SauveXML, EncodageInconnuLaisseLaSortieVide) {
  CXMLDocumentRido* pcl = pclCharge("<a/>");
  std::string s = "x";
  EXPECT_FALSE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, 0, "NO-SUCH-ENCODING"));
  EXPECT_TRUE(s.empty());
  pcl->vLibere();
}

TEST_F(SauveXML, EncodageDeclareDuDocument) {
  CXMLDocumentRido* pcl = pclCharge("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
  std::string s;
  ASSERT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, kSauveSansDeclaration, nullptr));
  EXPECT_EQ(s, "<a>\xE9</a>\n");
  pcl->vLibere();
}

TEST_F(SauveXML, FilsSeparesParUnSautDeLigne) {
  CXMLDocumentRido* pcl = pclCharge("<r><a/><b/><c/></r>");
  xmlNodePtr pRacine = xmlDocGetRootElement(pcl->pGetDocumentSiPresent());
  std::string s;
  EXPECT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), pRacine).bSauveFils(s, kSauveIndente, "UTF-8"));
  EXPECT_EQ(s, "<a/>\n<b/>\n<c/>");
  EXPECT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), pRacine).bSauveFils(s, 0, "UTF-8"));
  EXPECT_EQ(s, "<a/><b/><c/>");
  EXPECT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), pRacine->children).bSauveFils(s, 0, "UTF-8"));
  EXPECT_EQ(s, "");
  pcl->vLibere();
}

TEST_F(SauveXML, NamespacesEchappes) {
  CXMLDocumentRido* pcl = pclCharge("<a xmlns:p='u\"v>w'/>");
  std::string s;
  ASSERT_TRUE(CSauveXML(pcl->pGetDocumentSiPresent(), nullptr).bSauve(s, kSauveSansDeclaration | kSauveNamespacesEchappes,
                                                                    nullptr));
  EXPECT_EQ(s, "<a xmlns:p=\"u&quot;v&gt;w\"/>\n");
  // The tree keeps its value.
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(pcl->pGetDocumentSiPresent())->nsDef->href),
               "u\"v>w");
  pcl->vLibere();
}

}  // namespace
