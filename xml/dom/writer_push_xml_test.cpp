#include "xml/dom/writer_push_xml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "xml/base/script_python.h"
#include "xml/dom/test_xml.h"

namespace {

class CSortieTexte final : public ISortieWriterPushXML {
 public:
  int32_t vnEcrit(const char* p, int32_t n) override {
    if (m_bRefuse) return -1;
    m_s.append(p, static_cast<size_t>(n));
    return n;
  }
  std::string m_s;
  bool m_bRefuse = false;
};

class WriterPushXML : public CTestXML {
 protected:
  void SetUp() override { m_pi = pclNouveauWriterPushXML(&m_clSortie); }
  void TearDown() override { m_pi->Release(); }
  CSortieTexte m_clSortie;
  IWriterPushXML* m_pi = nullptr;
};

TEST_F(WriterPushXML, DocumentEscapedAndRaw) {
  EXPECT_EQ(m_pi->vnGetVersion(), 2);
  ASSERT_TRUE(m_pi->vbEcritDebutDocument("UTF-8", &m_clErreur, "1.0", 2));
  ASSERT_TRUE(m_pi->vbEcritDebutElement("r", &m_clErreur, nullptr, nullptr));
  ASSERT_TRUE(m_pi->vbEcritDeclarationNamespace("", "urn:d", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritDeclarationNamespace("p", "urn:p", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritAttribut("k", "a\"<b", &m_clErreur, nullptr, nullptr));
  ASSERT_TRUE(m_pi->vbEcritTexte(L"x < y & \u00e9", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritBrut(L"<b>&amp;</b>", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritCommentaire(L"c", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritFinDocument(&m_clErreur));
  EXPECT_EQ(m_clSortie.m_s,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" k=\"a&quot;&lt;b\">x &lt; y &amp; \xC3\xA9<b>&amp;</b><!--c--></r>\n");
  // Another document on the same object.
  m_clSortie.m_s.clear();
  ASSERT_TRUE(m_pi->vbEcritDebutDocument(nullptr, &m_clErreur, nullptr, 0));
  ASSERT_TRUE(m_pi->vbEcritDebutElement("s", &m_clErreur, nullptr, nullptr));
  ASSERT_TRUE(m_pi->vbEcritFinDocument(&m_clErreur));
  EXPECT_EQ(m_clSortie.m_s, "<?xml version=\"1.0\"?>\n<s/>\n");
}

TEST_F(WriterPushXML, RefusedCallsRaise40040) {
  m_clErreur.Efface();
  EXPECT_FALSE(m_pi->vbEcritFinElement(nullptr, &m_clErreur));  // no document
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40040u);
  ASSERT_TRUE(m_pi->vbEcritDebutDocument(nullptr, &m_clErreur, nullptr, 0));
  m_clErreur.Efface();
  EXPECT_FALSE(m_pi->vbEcritFinElement(nullptr, &m_clErreur));  // nothing open
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40040u);
  EXPECT_FALSE(m_pi->vbEcritTexte(L"", &m_clErreur));  // an empty text is none
  m_clSortie.m_bRefuse = true;
  ASSERT_TRUE(m_pi->vbEcritDebutElement("r", &m_clErreur, nullptr, nullptr));
  EXPECT_FALSE(m_pi->vbEcritFinDocument(&m_clErreur));  // the sink stops the flush
}

// A document written with namespaces, attributes, mixed content and
// comments is accepted by xmllint and read by Python's xml.etree as written.
TEST_F(WriterPushXML, AcceptedByXmllintAndPython) {
  if (access("/usr/bin/xmllint", X_OK) != 0) GTEST_SKIP() << "xmllint is not installed";
  if (access(kPythonTests, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  m_pi->vnSetIndentation(1);
  ASSERT_TRUE(m_pi->vbEcritDebutDocument("UTF-8", &m_clErreur, "1.0", 1));
  ASSERT_TRUE(m_pi->vbEcritDebutElement("racine", &m_clErreur, "a", "urn:a"));
  ASSERT_TRUE(m_pi->vbEcritAttribut("id", "1 & 2", &m_clErreur, "a", "urn:a"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(m_pi->vbEcritDebutElement("item", &m_clErreur, nullptr, nullptr));
    ASSERT_TRUE(m_pi->vbEcritAttribut("n", std::to_string(i).c_str(), &m_clErreur, nullptr, nullptr));
    ASSERT_TRUE(m_pi->vbEcritTexte(L"\u00e9t\u00e9 <>&\"'", &m_clErreur));
    ASSERT_TRUE(m_pi->vbEcritFinElement(nullptr, &m_clErreur));
  }
  ASSERT_TRUE(m_pi->vbEcritCommentaire(L" fin ", &m_clErreur));
  ASSERT_TRUE(m_pi->vbEcritFinDocument(&m_clErreur));
  char acChemin[] = "/tmp/writer_push_XXXXXX";
  const int f = mkstemp(acChemin);
  ASSERT_GE(f, 0);
  close(f);
  std::ofstream(acChemin, std::ios::binary) << m_clSortie.m_s;
  EXPECT_EQ(std::system(("/usr/bin/xmllint --noout '" + std::string(acChemin) + "'").c_str()), 0) << m_clSortie.m_s;
  const std::string sScript =
      "import sys, xml.etree.ElementTree as ET\n"
      "r = ET.parse(sys.argv[1]).getroot()\n"
      "print(r.tag, r.get('{urn:a}id'))\n"
      "for e in r: print(e.tag, e.get('n'), e.text)\n";
  const std::string sPython = std::string(kPythonTests) + " -c \"" + sScript + "\" '" + acChemin + "'";
  std::string sLu;
  if (FILE* p = popen(sPython.c_str(), "r")) {
    char ac[256];
    while (std::fgets(ac, sizeof ac, p) != nullptr) sLu += ac;
    pclose(p);
  }
  std::remove(acChemin);
  EXPECT_EQ(sLu,
            "{urn:a}racine 1 & 2\nitem 0 \xC3\xA9t\xC3\xA9 <>&\"'\nitem 1 \xC3\xA9t\xC3\xA9 <>&\"'\n"
            "item 2 \xC3\xA9t\xC3\xA9 <>&\"'\n");
}

}  // namespace
