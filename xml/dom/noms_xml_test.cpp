#include "xml/dom/noms_xml.h"

#include <gtest/gtest.h>

namespace {

struct stCas {
  const wchar_t* pszTexte;
  int nMode;
  bool bChemin;
  const char* pszAttendu;
};

TEST(NomsXML, ConversionParMode) {
  const stCas kCas[] = {
      {L"1abc", kNomSimple, false, "_abc"},
      {L"a b", kNomSimple, false, "a_b"},
      {L"été", kNomSimple, false, "\xC3\xA9t\xC3\xA9"},
      {L"été", kNomAnsi, false, "\xC3\xA9t\xC3\xA9"},
      {L"ns:name", kNomQualifie, false, "ns:name"},
      {L"ns:name", kNomSimple, false, "ns_name"},
      {L"a:b:c", kNomQualifie, false, "a:b_c"},
      {L"a\u00B7b", kNomSimple, false, "a\xC2\xB7" "b"},
      {L"a\u00B7b", kNomAnsi, false, "a_b"},
      {L"a/b c", kNomSimple, true, "a/b_c"},
      {L"a/b c", kNomAnsi, true, "a/b_c"},
      {L"a//b", kNomSimple, true, "a//b"},
      // Characters at 192 and above that are not letters are not kept.
      {L"a\u037Eb", kNomSimple, false, "a_b"},
      {L"a\u2000b", kNomSimple, false, "a_b"},
      {L"-x", kNomSimple, false, "_x"},
      {L"x-1.y", kNomSimple, false, "x-1.y"},
  };
  for (const auto& c : kCas) {
    std::string s;
    NomXMLValideChemin(c.pszTexte, s, c.nMode, c.bChemin);
    EXPECT_EQ(s, c.pszAttendu) << "mode " << c.nMode;
  }
}

TEST(NomsXML, TexteVideLaisseLaSortie) {
  std::string s = "avant";
  NomXMLValide(L"", s, kNomSimple);
  NomXMLValide(nullptr, s, kNomQualifie);
  EXPECT_EQ(s, "avant");
}

TEST(NomsXML, Validite) {
  EXPECT_TRUE(bNomXMLValide("p:x", true));
  EXPECT_FALSE(bNomXMLValide("p:x", false));
  EXPECT_FALSE(bNomXMLValide("", false));
  EXPECT_FALSE(bNomXMLValide("a b", false));
}

}  // namespace
