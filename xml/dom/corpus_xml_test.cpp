// The document model against the references of the platform on a crafted
// corpus (encodings, byte-order marks, CDATA, entities, namespaces,
// processing instructions, document types, and documents that are not well
// formed): the saved text of a loaded document is canonically equal to the
// input (xmllint --c14n), the verdict of well-formedness is expat's (Python's
// xml.etree), and XPath results are lxml's, in the same order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "xml/dom/attribut_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/test_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/xpath_xml.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(ZV_SOURCE_DIR) / "xml/dom/test_corpus";
constexpr const char* kXmllint = "/usr/bin/xmllint";
constexpr const char* kPython = "/usr/bin/python3";

std::string sLit(const fs::path& s) {
  std::ifstream f(s, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Output of a command (its exit status in *pnStatut).
std::string sSortie(const std::string& sCommande, int* pnStatut = nullptr) {
  std::string s;
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return s;
  std::array<char, 4096> ab;
  size_t n;
  while ((n = fread(ab.data(), 1, ab.size(), f)) > 0) s.append(ab.data(), n);
  const int nStatut = pclose(f);
  if (pnStatut != nullptr) *pnStatut = nStatut;
  return s;
}

class CorpusXML : public CTestXML {
 protected:
  void SetUp() override {
    m_sTemp = fs::temp_directory_path() / ("xml_corpus_" + std::to_string(getpid()));
    fs::create_directories(m_sTemp);
  }
  void TearDown() override { fs::remove_all(m_sTemp); }
  static std::vector<fs::path> Fichiers() {
    std::vector<fs::path> a;
    for (const auto& e : fs::directory_iterator(kCorpus)) a.push_back(e.path());
    std::sort(a.begin(), a.end());
    return a;
  }
  fs::path m_sTemp;
};

TEST_F(CorpusXML, SauvegardeCanoniquementEgaleALEntree) {
  if (access(kXmllint, X_OK) != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  int nCompares = 0;
  for (const fs::path& sFichier : Fichiers()) {
    if (sFichier.filename().string().rfind("mal_", 0) == 0) continue;
    const std::string sOctets = sLit(sFichier);
    CXMLDocumentRido* pcl = pclCharge(sOctets, kChargeGardeBlancs);
    ASSERT_NE(pcl->pGetDocumentSiPresent(), nullptr) << sFichier;
    const fs::path sSauve = m_sTemp / sFichier.filename();
    ASSERT_TRUE(pcl->bSauve(&m_clErreur, sSauve.wstring().c_str(), 0)) << sFichier;
    const std::string sAttendu = sSortie(std::string(kXmllint) + " --c14n '" + sFichier.string() + "'");
    EXPECT_FALSE(sAttendu.empty()) << sFichier;
    EXPECT_EQ(sSortie(std::string(kXmllint) + " --c14n '" + sSauve.string() + "'"), sAttendu) << sFichier;
    pcl->vLibere();
    ++nCompares;
  }
  EXPECT_GE(nCompares, 10);
}

TEST_F(CorpusXML, VerdictsDeBonneFormeCommeExpat) {
  if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string sScript =
      "import sys, glob, xml.etree.ElementTree as E\n"
      "for f in sorted(glob.glob(sys.argv[1] + '/*.xml')):\n"
      "    try:\n        E.parse(f); print('1', f)\n"
      "    except Exception:\n        print('0', f)\n";
  std::ofstream(m_sTemp / "verdicts.py") << sScript;
  std::istringstream sVerdicts(sSortie(std::string(kPython) + " '" + (m_sTemp / "verdicts.py").string() + "' '" +
                                       kCorpus.string() + "'"));
  int nVerdicts = 0;
  std::string sVerdict, sChemin;
  while (sVerdicts >> sVerdict >> sChemin) {
    CXMLDocumentRido* pcl = pclCharge(sLit(sChemin));
    EXPECT_EQ(pcl->pGetDocumentSiPresent() != nullptr, sVerdict == "1") << sChemin;
    pcl->vLibere();
    ++nVerdicts;
  }
  EXPECT_EQ(nVerdicts, static_cast<int>(Fichiers().size()));
}

// Items of a result as both sides write them: E:name, T:text, A:name=value,
// and a scalar as its text.
std::string sResultat(const CXPathResultatRido& cl) {
  if (cl.bEstScalaire()) return "S:" + sVersUTF8(cl.sGetValeurTexte()) + "\n";
  std::string s;
  for (int32_t i = 0; i < cl.nNbNoeuds(); ++i) {
    const CXMLNoeudRido& clNoeud = *cl.pclGetNoeud(i);
    s += clNoeud.nGetGenre() == kGenreElement ? "E:" + sVersUTF8(clNoeud.sGetNom()) + "\n"
                                              : "T:" + sVersUTF8(clNoeud.sGetValeur()) + "\n";
  }
  for (int32_t i = 0; i < cl.nNbAttributs(); ++i) {
    s += "A:" + sVersUTF8(cl.pclGetAttribut(i)->sGetNom()) + "=" + sVersUTF8(cl.pclGetAttribut(i)->sGetValeur()) + "\n";
  }
  return s;
}

TEST_F(CorpusXML, XPathCommeLxml) {
  if (sSortie(std::string(kPython) + " -c 'import lxml' 2>&1").find("Error") != std::string::npos ||
      access(kPython, X_OK) != 0) {
    GTEST_SKIP() << "python3-lxml is not installed";
  }
  const std::string sDocument =
      "<r n='1'><a i='1' j='x'>un</a><!--c--><a i='2'>deux<b>trois</b></a><?p q?><c>4.5</c><c>-2</c>"
      "<d><![CDATA[cinq]]></d></r>";
  const char* const kapszExpressions[] = {
      "count(//*)", "//a", "//a/@*", "//@i | //a", "//text()", "string(/r/a[2])", "sum(//c)", "//a[@i=2]/b",
      "boolean(//z)", "name(/*)", "//c[. > 0]", "/r/*[last()]", "//a[1]/following-sibling::*", "//node()[self::b]",
      "concat(//a[1], '-', //c[2])", "//comment()", "count(//@*)", "//*[starts-with(name(), 'a')]/text()",
      "//d/text()", "number('x')", "//a/ancestor::*",
  };
  std::ofstream(m_sTemp / "doc.xml") << sDocument;
  std::ofstream fExpressions(m_sTemp / "expressions.txt");
  for (const char* psz : kapszExpressions) fExpressions << psz << "\n";
  fExpressions.close();
  const std::string sScript =
      "import sys\n"
      "from lxml import etree\n"
      "doc = etree.parse(sys.argv[1])\n"
      "def num(v):\n"
      "    if v != v: return 'NaN'\n"
      "    return ('%.15g' % v)\n"
      "for e in open(sys.argv[2]).read().splitlines():\n"
      "    r = doc.xpath(e)\n"
      "    print('#' + e)\n"
      "    if isinstance(r, bool): print('S:' + ('1' if r else '0')); continue\n"
      "    if isinstance(r, float): print('S:' + num(r)); continue\n"
      "    if isinstance(r, str): print('S:' + r); continue\n"
      "    nodes, attrs = [], []\n"
      "    for x in r:\n"
      "        if isinstance(x, str):\n"
      "            if getattr(x, 'is_attribute', False): attrs.append('A:%s=%s' % (x.attrname, x))\n"
      "            else: nodes.append('T:' + x)\n"
      "        elif isinstance(x.tag, str): nodes.append('E:' + x.tag)\n"
      "    for l in nodes + attrs: print(l)\n";
  std::ofstream(m_sTemp / "reference_lxml.py") << sScript;
  const std::string sLxml = sSortie(std::string(kPython) + " '" + (m_sTemp / "reference_lxml.py").string() + "' '" +
                                    (m_sTemp / "doc.xml").string() + "' '" + (m_sTemp / "expressions.txt").string() + "'");
  std::map<std::string, std::string> attendus;
  std::istringstream sLignes(sLxml);
  std::string sLigne, sCourante;
  while (std::getline(sLignes, sLigne)) {
    if (!sLigne.empty() && sLigne[0] == '#') {
      sCourante = sLigne.substr(1);
      attendus[sCourante];
    } else {
      attendus[sCourante] += sLigne + "\n";
    }
  }
  ASSERT_EQ(attendus.size(), std::size(kapszExpressions)) << sLxml;
  CXMLDocumentRido* pcl = pclCharge(sDocument);
  for (const char* psz : kapszExpressions) {
    CXPathResultatRido* pclResultat = pcl->pEvalueXPath(sDepuisUTF8(psz).c_str(), &m_clErreur);
    EXPECT_EQ(sResultat(*pclResultat), attendus[psz]) << psz;
    pclResultat->vLibere();
  }
  pcl->vLibere();
}

}  // namespace
