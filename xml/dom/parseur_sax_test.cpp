#include "xml/dom/parseur_sax.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "xml/base/script_python.h"
#include "xml/dom/test_xml.h"

namespace {

std::string sHexa(const char* p, size_t n) {
  static const char kChiffres[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    s += kChiffres[c >> 4];
    s += kChiffres[c & 15];
  }
  return s;
}

std::string sOuVide(const char* p) { return p != nullptr ? p : ""; }

// One line an event, in the form the Python side prints: declarations
// before their element (as expat reports them), adjacent character data
// joined and written in hexadecimal.
class CRecepteurTrace final : public IRecepteurSAX {
 public:
  void vDebutElement(const char* pszLocal, const char*, const char* pszURI, int32_t nNb,
                     const char** ppszNamespaces) override {
    FinTexte();
    for (int32_t i = 0; i < nNb; ++i) {
      m_v.push_back("N " + sOuVide(ppszNamespaces[2 * i]) + "=" + sOuVide(ppszNamespaces[2 * i + 1]));
    }
    m_v.push_back("S {" + sOuVide(pszURI) + "}" + pszLocal);
  }
  void vFinElement(const char* pszLocal, const char*, const char* pszURI) override {
    FinTexte();
    m_v.push_back("E {" + sOuVide(pszURI) + "}" + pszLocal);
  }
  void vNamespace(const char*, const char*) override { ++m_nNamespaces; }
  void vAttribut(const char* pszLocal, const char*, const char* pszURI, const char* pszValeur) override {
    m_v.push_back("A {" + sOuVide(pszURI) + "}" + pszLocal + "=" + sHexa(pszValeur, std::strlen(pszValeur)));
  }
  void vTexte(const char* p, int32_t n) override { m_sTexte.append(p, static_cast<size_t>(n)); }
  void vErreur(const wchar_t*) override { ++m_nErreurs; }
  void vAvertissement(const wchar_t*) override {}
  void FinTexte() {
    if (!m_sTexte.empty()) m_v.push_back("T " + sHexa(m_sTexte.data(), m_sTexte.size()));
    m_sTexte.clear();
  }
  std::vector<std::string> m_v;
  std::string m_sTexte;
  int m_nNamespaces = 0;
  int m_nErreurs = 0;
};

class ParseurSAX : public CTestXML {};

TEST_F(ParseurSAX, EventsOfOneElement) {
  CRecepteurTrace cl;
  const std::string s = "<a xmlns:p='urn:p' xmlns='urn:d' x='1' p:y='2' z='" + std::string(2000, 'v') + "'>t<![CDATA[<c>]]>u</a>";
  ASSERT_TRUE(CParseurSAX(cl).bAnalyse(s.data(), s.size(), 0));
  cl.FinTexte();
  EXPECT_EQ(cl.m_nNamespaces, 2);
  ASSERT_EQ(cl.m_v.size(), 8u);
  EXPECT_EQ(cl.m_v[2], "S {urn:d}a");
  EXPECT_EQ(cl.m_v[3], "A {}x=31");
  EXPECT_EQ(cl.m_v[4], "A {urn:p}y=32");
  EXPECT_EQ(cl.m_v[5].size(), std::string("A {}z=").size() + 4000);  // complete and terminated
  EXPECT_EQ(cl.m_v[6], "T " + sHexa("t<c>u", 5));
  CRecepteurTrace clMauvais;
  EXPECT_FALSE(CParseurSAX(clMauvais).bAnalyse("<a><b></a>", 10, 0));
  EXPECT_GE(clMauvais.m_nErreurs, 1);
}

// A buffer far larger than the parser's lookup limit is read in pieces.
TEST_F(ParseurSAX, LargeBufferParses) {
  std::string s = "<r>";
  const std::string sElement = "<e a='1'>" + std::string(100, 'x') + "</e>";
  while (s.size() < (size_t{12} << 20)) s += sElement;
  s += "</r>";
  CRecepteurTrace cl;
  EXPECT_TRUE(CParseurSAX(cl).bAnalyse(s.data(), s.size(), 0));
  EXPECT_EQ(cl.m_nErreurs, 0);
}

// The event sequence of each document equals the one Python's xml.sax
// (expat, namespaces on) reports; documents that are not well formed fail
// on both sides.
TEST_F(ParseurSAX, SameEventsAsPythonSax) {
  if (access(kPythonTests, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::vector<std::string> asDocuments = {
      "<a/>",
      "<?xml version='1.0' encoding='UTF-8'?>\n<r>\n  <e k=\"v\">texte \xC3\xA9t\xC3\xA9</e>\n</r>",
      "<r xmlns='urn:d' xmlns:q='urn:q'><q:e q:a='1' b='2'/><f/></r>",
      "<r>a&amp;b&lt;c&#233;&#x1F600;</r>",
      "<r><![CDATA[x<y]]>z<!-- commentaire --><?pi data?></r>",
      "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r>t</r>",
      "<r a='&#10;&#9;x'>\r\n</r>",
      "<r><a>",
      "<r></s>",
      "<a:r/>",
      "<r x='1' x='2'/>",
  };
  std::vector<std::string> asLignes;
  std::string sNous;
  for (const std::string& s : asDocuments) {
    asLignes.push_back(sHexa(s.data(), s.size()));
    CRecepteurTrace cl;
    const bool b = CParseurSAX(cl).bAnalyse(s.data(), s.size(), 0);
    cl.FinTexte();
    if (b) {
      for (const std::string& sLigne : cl.m_v) sNous += sLigne + "\n";
    } else {
      sNous += "ERROR\n";
    }
    sNous += "--\n";
  }
  const std::string sScript =
      "import sys, xml.sax, xml.sax.handler, io\n"
      "class H(xml.sax.handler.ContentHandler):\n"
      "  def __init__(s): s.v=[]; s.t=''\n"
      "  def ft(s):\n"
      "    if s.t: s.v.append('T '+s.t.encode('utf-8').hex())\n"
      "    s.t=''\n"
      "  def startPrefixMapping(s,p,u): s.ft(); s.v.append('N %s=%s'%(p or '',u))\n"
      "  def startElementNS(s,n,q,a):\n"
      "    s.ft(); s.v.append('S {%s}%s'%(n[0] or '',n[1]))\n"
      "    for k in a.getNames(): s.v.append('A {%s}%s=%s'%(k[0] or '',k[1],a.getValue(k).encode('utf-8').hex()))\n"
      "  def endElementNS(s,n,q): s.ft(); s.v.append('E {%s}%s'%(n[0] or '',n[1]))\n"
      "  def characters(s,c): s.t+=c\n"
      "for l in open(sys.argv[1]):\n"
      "  d=bytes.fromhex(l.strip()); h=H(); p=xml.sax.make_parser()\n"
      "  p.setFeature(xml.sax.handler.feature_namespaces,True); p.setContentHandler(h)\n"
      "  try:\n"
      "    p.parse(io.BytesIO(d)); h.ft(); print('\\n'.join(h.v))\n"
      "  except xml.sax.SAXParseException: print('ERROR')\n"
      "  print('--')\n";
  EXPECT_EQ(sLanceScriptPython(sScript, asLignes), sNous);
}

}  // namespace
