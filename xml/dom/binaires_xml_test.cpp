#include "xml/dom/binaires_xml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstring>
#include <thread>

#include "xml/dom/bibliotheque_xml.h"

namespace {

CXYString<char> sOctets(const char* psz) {
  CXYString<char> s;
  s.nAffecte(psz, static_cast<int32_t>(std::strlen(psz)));
  return s;
}

std::string sLu(xmlNodePtr p) {
  CXYString<char> s;
  if (!bGetBinaireNoeud(p, s)) return "-";
  return std::string(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()));
}

class BinairesXML : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseBibliothequeXML(); }
  void TearDown() override { VideBinairesNoeuds(); }
};

TEST_F(BinairesXML, ValeursSuiventLesCopiesEtDisparaissentAvecLesNoeuds) {
  const char kXML[] = "<r><a/><b><c/></b></r>";
  xmlDocPtr pDoc = xmlReadMemory(kXML, sizeof kXML - 1, nullptr, nullptr, 0);
  xmlNodePtr pR = xmlDocGetRootElement(pDoc);
  xmlNodePtr pB = pR->children->next;
  SetBinaireNoeud(pR, sOctets("1"));
  SetBinaireNoeud(pR, sOctets("2"));
  SetBinaireNoeud(pB, sOctets("b"));
  EXPECT_EQ(sLu(pR), "2");
  SupprimeBinaireNoeud(pR->children);  // has none
  EXPECT_EQ(sLu(pB), "b");
  // A deep copy, and a copy with fewer children.
  xmlNodePtr pCopie = xmlDocCopyNode(pR, pDoc, 1);
  CopieBinairesSousArbre(pCopie, pR);
  EXPECT_EQ(sLu(pCopie), "2");
  EXPECT_EQ(sLu(pCopie->children->next), "b");
  EXPECT_EQ(sLu(pCopie->children), "-");
  xmlNodePtr pCourt = xmlNewDocNode(pDoc, nullptr, BAD_CAST "x", nullptr);
  xmlAddChild(pCourt, xmlNewDocNode(pDoc, nullptr, BAD_CAST "y", nullptr));
  CopieBinairesSousArbre(pCourt, pR);
  EXPECT_EQ(sLu(pCourt), "2");
  EXPECT_EQ(sLu(pCourt->children), "-");
  xmlFreeNode(pCourt);
  // Freed nodes lose their values, also when freed on another thread.
  xmlFreeNode(pCopie);
  std::thread([pDoc] { xmlFreeDoc(pDoc); }).join();
  CXYString<char> s;
  EXPECT_FALSE(bGetBinaireNoeud(pR, s));
  EXPECT_FALSE(bGetBinaireNoeud(pB, s));
}

}  // namespace
