#include "xml/json/convertisseur_json_xml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/json/analyse_json.h"
#include "xml/json/ecrit_json.h"
#include "xml/json/element_json.h"

namespace {

class ConvertisseurJSONXML : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseBibliothequeXML(); }

  // The XML of the JSON text, root element only; "" when nothing is made.
  static std::string sVersXML(const char* pszJSON, const stREGLAGESJSONXML& st = {}) {
    CElementJSON* pcl = pclAnalyseJSON(pszJSON);
    if (pcl == nullptr) return "?";
    xmlDocPtr pDocument = pDocumentDepuisJSON(pcl, st);
    pcl->Release();
    if (pDocument == nullptr) return "";
    std::string s = sXML(pDocument);
    xmlFreeDoc(pDocument);
    return s;
  }
  static std::string sXML(xmlDocPtr pDocument) {
    xmlBufferPtr pTampon = xmlBufferCreate();
    xmlNodeDump(pTampon, pDocument, xmlDocGetRootElement(pDocument), 0, 0);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(pTampon)));
    xmlBufferFree(pTampon);
    return s;
  }
  // The compact JSON of the XML text's root element.
  std::string sVersJSON(const char* pszXML, const stREGLAGESJSONXML& st = {}) {
    xmlDocPtr pDocument = xmlReadMemory(pszXML, static_cast<int>(strlen(pszXML)), nullptr, nullptr, XML_PARSE_NOBLANKS);
    if (pDocument == nullptr) return "?";
    CElementJSON* pcl = pclJSONDepuisDocument(pDocument, st, &m_clErreur);
    xmlFreeDoc(pDocument);
    if (pcl == nullptr) return "";
    CXYString<char> s;
    COptionsJSON stOptions;
    stOptions.bCompact = true;
    bEcritElementJSON(*pcl, stOptions, s);
    pcl->Release();
    return std::string(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()));
  }

  CXError m_clErreur{&gstInfoModule};
};

TEST_F(ConvertisseurJSONXML, JSONVersXMLTable) {
  stREGLAGESJSONXML stRepetes;
  stRepetes.bElementsItems = false;
  stREGLAGESJSONXML stComplet;
  stComplet.bComplet = true;
  stREGLAGESJSONXML stToutAttribut;
  stToutAttribut.bComplet = true;
  stToutAttribut.sPrefixeAttribut.clear();
  const struct {
    const char* pszJSON;
    const stREGLAGESJSONXML* pst;
    const char* pszXML;
  } kCas[] = {
      {R"({"x":1})", nullptr, "<document><x>1</x></document>"},
      {R"({"a":[1,2],"b":{"c":true}})", nullptr,
       "<document><a><item>1</item><item>2</item></a><b><c>true</c></b></document>"},
      {R"({"a":[1,2]})", &stRepetes, "<document><a>1</a><a>2</a></document>"},
      {R"({"a":[[1,2],[3]]})", &stRepetes,
       "<document><a><item>1</item><item>2</item></a><a><item>3</item></a></document>"},
      {R"({"a":[[1],[2]]})", nullptr,
       "<document><a><item><item>1</item></item><item><item>2</item></item></a></document>"},
      {R"([1,"x"])", nullptr, "<document><item>1</item><item>x</item></document>"},
      {R"({"@id":"5","%p":"urn:x","#texte":"abc"})", &stComplet,
       "<document xmlns:p=\"urn:x\" id=\"5\">abc</document>"},
      {R"({"$q":"urn:q","!CDATA":"a<b"})", &stComplet, "<document xmlns:q=\"urn:q\"><![CDATA[a<b]]></document>"},
      {R"({"a":"1","b":"2"})", &stToutAttribut, "<document a=\"1\" b=\"2\"/>"},
      // Member names that are not XML names become valid ones.
      {R"({"1a":1,"a b":2,"":3})", nullptr, "<document><_a>1</_a><a_b>2</a_b><_>3</_></document>"},
      {R"({"t":"<&>"})", nullptr, "<document><t>&lt;&amp;&gt;</t></document>"},
  };
  for (const auto& c : kCas) {
    EXPECT_EQ(sVersXML(c.pszJSON, c.pst != nullptr ? *c.pst : stREGLAGESJSONXML{}), c.pszXML) << c.pszJSON;
  }
}

TEST_F(ConvertisseurJSONXML, XMLVersJSONTable) {
  stREGLAGESJSONXML stObjetVide;
  stObjetVide.bVideNull = false;
  stREGLAGESJSONXML stComplet;
  stComplet.bComplet = true;
  const struct {
    const char* pszXML;
    const stREGLAGESJSONXML* pst;
    const char* pszJSON;
  } kCas[] = {
      {"<r><a>1</a><b>x</b><b>y</b><c/></r>", nullptr, R"({"a":1,"b":["x","y"],"c":null})"},
      {"<r><c/></r>", &stObjetVide, R"({"c":{}})"},
      {"<r><item>1</item></r>", nullptr, R"({"item":1})"},
      {"<r><item>1</item><item>2</item></r>", nullptr, "[1,2]"},
      {"<r a='1'>t</r>", nullptr, R"("t")"},
      {"<r id='5'>abc</r>", &stComplet, R"({"@id":"5","#texte":"abc"})"},
      {"<r>abc<d>1</d></r>", &stComplet, R"({"#texte":"abc","d":1})"},
      {"<r xmlns:p='urn:p'><p:e>1</p:e></r>", &stComplet, R"({"%p":"urn:p","p:e":{"$p":"urn:p","#texte":1}})"},
      {"<r><v>007</v><v>1.5</v><v>TRUE</v><v>12345678901234567890</v><v>42</v><v>-7</v><v>0</v><v>true</v></r>",
       nullptr, R"({"v":["007","1.5","TRUE","12345678901234567890",42,-7,0,true]})"},
      {"<r><a><x>1</x></a><a>t</a></r>", nullptr, R"({"a":[{"x":1},"t"]})"},
      {"<r>x<b>1</b></r>", nullptr, R"("x<b>1</b>")"},
  };
  for (const auto& c : kCas) {
    EXPECT_EQ(sVersJSON(c.pszXML, c.pst != nullptr ? *c.pst : stREGLAGESJSONXML{}), c.pszJSON) << c.pszXML;
  }
}

TEST_F(ConvertisseurJSONXML, AllerRetourEtErreurs) {
  EXPECT_EQ(sVersJSON(sVersXML(R"({"x":1})").c_str()), R"({"x":1})");
  xmlDocPtr pVide = xmlNewDoc(BAD_CAST "1.0");
  EXPECT_EQ(pclJSONDepuisDocument(pVide, {}, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40138u);
  xmlNodePtr pCommentaire = xmlNewDocComment(pVide, BAD_CAST "c");
  EXPECT_EQ(pclJSONDepuisNoeud(pCommentaire, {}, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40139u);
  xmlFreeNode(pCommentaire);
  xmlFreeDoc(pVide);
}

// What the conversion writes, xmllint reads as well-formed XML.
TEST_F(ConvertisseurJSONXML, SortieAccepteeParXmllint) {
  if (std::system("command -v xmllint > /dev/null 2>&1") != 0) GTEST_FAIL() << "xmllint (libxml2-utils) is missing";
  const std::string sXMLProduit =
      sVersXML(R"({"1 a":{"@b c":"v","x y":[1,{"":"q"}],"é":"<&>"},"%":"urn:d","$p":"urn:p"})",
               [] {
                 stREGLAGESJSONXML st;
                 st.bComplet = true;
                 return st;
               }());
  ASSERT_FALSE(sXMLProduit.empty());
  const std::string sFichier = ::testing::TempDir() + "json_vers_xml.xml";
  std::ofstream(sFichier) << sXMLProduit;
  EXPECT_EQ(std::system(("xmllint --noout " + sFichier).c_str()), 0) << sXMLProduit;
  std::remove(sFichier.c_str());
}

}  // namespace
