// Our RTF read by tools written elsewhere (LibreOffice, unrtf, pdftotext,
// python-docx), and their RTF read by us: the texts and run formats must
// agree. Each test skips, naming the tool, when the tool is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/cp1252.h"
#include "base/text/utf.h"
#include "tests/e2e/interop_outils.h"
#include "tests/e2e/rtf_component_fixture.h"

using namespace interop;

namespace {

// The lines of a text with their blanks trimmed, empty lines dropped, NBSP
// read as a space: the layouts of line ends and spacing differ between
// writers, the words and their order must not.
std::vector<std::string> Lignes(std::string s) {
  std::vector<std::string> r;
  for (size_t i; (i = s.find("\xc2\xa0")) != std::string::npos;) s.replace(i, 2, " ");
  std::istringstream is(s);
  for (std::string sLigne; std::getline(is, sLigne);) {
    for (char& c : sLigne) {
      if (c == '\t' || c == '\r' || c == '\f') c = ' ';
    }
    std::string sCompacte;
    for (char c : sLigne) {
      if (c == ' ' && (sCompacte.empty() || sCompacte.back() == ' ')) continue;
      sCompacte += c;
    }
    while (!sCompacte.empty() && sCompacte.back() == ' ') sCompacte.pop_back();
    if (sCompacte.rfind("\xef\xbb\xbf", 0) == 0) sCompacte.erase(0, 3);
    if (!sCompacte.empty()) r.push_back(sCompacte);
  }
  return r;
}

std::vector<std::string> Mots(const std::vector<std::string>& lignes) {
  std::vector<std::string> r;
  for (const std::string& l : lignes) {
    std::istringstream is(l);
    for (std::string m; is >> m;) r.push_back(m);
  }
  return r;
}

std::wstring sLatin1(const std::string& s) {
  std::wstring r;
  for (char c : s) r += static_cast<wchar_t>(static_cast<uint8_t>(c));
  return r;
}

class Interop : public ComposanteRtf, protected CDossierOutils {
 protected:
  void SetUp() override {
    ComposanteRtf::SetUp();
    CreeDossier("rtf_interop");
  }
  void TearDown() override {
    SupprimeDossier();
    ComposanteRtf::TearDown();
  }
};

// The HTML of the format table: one run of each format, and a link.
const wchar_t* const kpszHtmlFormats =
    L"<p>Plain start</p>"
    L"<p><b>bold run</b> <i>italic run</i> <u>underlined run</u> <s>struck run</s></p>"
    L"<p><font size=5>large run</font> <font color=\"#FF0000\">red run</font> "
    L"<font face=\"Courier New\">courier run</font></p>"
    L"<p><a href=\"https://example.com/page?a=1\">link run</a> and caf\u00e9 \u65e5\u672c</p>";

TEST_F(Interop, OurRtfReadByLibreOfficeAndPdftotext) {
  if (!bOutil("/usr/bin/soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  if (!bOutil("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string sRtf = sHtmlEnRtf(ValeurW(kpszHtmlFormats));
  ASSERT_FALSE(sRtf.empty());
  const std::vector<std::string> attendu = Lignes(sUTF8(sHtmlEnTexte(ValeurW(kpszHtmlFormats))));
  ASSERT_EQ(attendu.size(), 4u);
  Ecrit(m_dossier / "formats.rtf", sRtf);
  ASSERT_TRUE(bLibreOffice("'txt:Text (encoded):UTF8'", {"formats.rtf"}));
  EXPECT_EQ(Lignes(sLit(m_dossier / "formats.txt")), attendu);
  ASSERT_TRUE(bLibreOffice("pdf", {"formats.rtf"}));
  std::string sPdf;
  ASSERT_TRUE(bExecute("pdftotext -enc UTF-8 " + (m_dossier / "formats.pdf").string() + " -", &sPdf));
  EXPECT_EQ(Lignes(sPdf), attendu);
}

// unrtf writes Latin-1 text and knows the 8-bit code pages: the HTML is given
// as bytes of the host's code page, so that the RTF is written in it.
TEST_F(Interop, OurRtfReadByUnrtf) {
  if (!bOutil("/usr/bin/unrtf")) GTEST_SKIP() << "unrtf is not installed";
  const std::string sHtml =
      "<h2>Title</h2><p>Caf\xe9 <b>cr\xe8me</b> &amp; <i>na\xefve</i> \xe0 l'\xe9" "cole</p>"
      "<ul><li>one<li>two</ul><table><tr><td>a</td><td>b</td></tr></table><p>End.</p>";
  const std::string sRtf = sHtmlEnRtf(ValeurBinaire(sHtml));
  ASSERT_EQ(sRtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  Ecrit(m_dossier / "latin.rtf", sRtf);
  std::string sUnrtf;
  ASSERT_TRUE(bExecute("unrtf --text " + (m_dossier / "latin.rtf").string(), &sUnrtf));
  // unrtf ends a line at each tab: the words of the text, in order, are
  // those that our own reader finds in the same RTF.
  std::vector<std::string> lignes;
  for (const std::string& s : Lignes(sUTF8(sLatin1(sUnrtf)))) {
    if (s.rfind("###", 0) != 0 && s != "-----------------") lignes.push_back(s);
  }
  std::wstring sRtfW;
  for (char c : sRtf) sRtfW += static_cast<wchar_t>(static_cast<uint8_t>(c));
  EXPECT_EQ(Mots(lignes), Mots(Lignes(sUTF8(sRtfEnTexte(sRtfW.c_str())))));
  EXPECT_EQ(Mots(lignes).size(), 14u);
}

TEST_F(Interop, RunFormatsOfOurRtfSeenThroughDocx) {
  if (!bOutil("/usr/bin/soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  if (access("/usr/lib/python3/dist-packages/docx", F_OK) != 0) GTEST_SKIP() << "python3-docx is not installed";
  Ecrit(m_dossier / "formats.rtf", sHtmlEnRtf(ValeurW(kpszHtmlFormats)));
  ASSERT_TRUE(bLibreOffice("docx:\"MS Word 2007 XML\"", {"formats.rtf"}));
  // One line per run with text: text|bold|italic|underline|strike|size|colour|face|link.
  const char* pszScript = R"PY(
import sys, docx
from docx.text.run import Run
d = docx.Document(sys.argv[1])
ns = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
rid = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id'
for p in d.paragraphs:
    for child in p._p:
        runs, link = [], ''
        if child.tag == ns + 'r':
            runs = [child]
        elif child.tag == ns + 'hyperlink':
            runs = child.findall(ns + 'r')
            link = d.part.rels[child.get(rid)].target_ref if child.get(rid) else ''
        for r in runs:
            run = Run(r, p)
            if not run.text.strip():
                continue
            f = run.font
            colour = str(f.color.rgb) if f.color is not None and f.color.type is not None else ''
            print('|'.join([run.text.strip(), str(bool(run.bold)), str(bool(run.italic)), str(bool(run.underline)),
                            str(bool(f.strike)), str(f.size.pt if f.size else ''), colour, f.name or '', link]))
)PY";
  Ecrit(m_dossier / "runs.py", pszScript);
  std::string sRuns;
  ASSERT_TRUE(bExecute("/usr/bin/python3 " + (m_dossier / "runs.py").string() + " " +
                           (m_dossier / "formats.docx").string(),
                       &sRuns));
  auto Run = [&](const std::string& sTexte) {
    std::istringstream is(sRuns);
    for (std::string s; std::getline(is, s);) {
      if (s.rfind(sTexte + "|", 0) == 0) return s;
    }
    ADD_FAILURE() << "no run " << sTexte << " in\n" << sRuns;
    return std::string();
  };
  auto Champ = [](const std::string& s, int n) {
    std::istringstream is(s);
    std::string sChamp;
    for (int i = 0; i <= n; ++i) std::getline(is, sChamp, '|');
    return sChamp;
  };
  EXPECT_EQ(Champ(Run("bold run"), 1), "True");
  EXPECT_EQ(Champ(Run("italic run"), 2), "True");
  EXPECT_EQ(Champ(Run("underlined run"), 3), "True");
  EXPECT_EQ(Champ(Run("struck run"), 4), "True");
  EXPECT_EQ(Champ(Run("large run"), 5), "18.0");
  EXPECT_EQ(Champ(Run("red run"), 6), "FF0000");
  EXPECT_EQ(Champ(Run("courier run"), 7), "Courier New");
  EXPECT_EQ(Champ(Run("link run"), 8), "https://example.com/page?a=1");
  EXPECT_EQ(Champ(Run("bold run"), 2), "False");
}

TEST_F(Interop, LibreOfficeRtfReadByUs) {
  if (!bOutil("/usr/bin/soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  if (access("/usr/lib/python3/dist-packages/docx", F_OK) != 0) GTEST_SKIP() << "python3-docx is not installed";
  // Documents made with python-docx: accents, CJK, emoji, tabs, a table and a link.
  const char* pszScript = R"PY(
import sys, docx
from docx.oxml.shared import OxmlElement, qn
d = docx.Document()
d.add_paragraph('Accents: \u00e9t\u00e9 \u00e0 l\u2019\u00e9cole, \u00c5ngstr\u00f6m, na\u00efve')
d.add_paragraph('CJK: \u65e5\u672c\u8a9e\u306e\u6587\u7ae0 \u4e2d\u6587 \ud55c\uad6d\uc5b4')
d.add_paragraph('Emoji: \U0001F600 and \U0001F680 end')
d.add_paragraph('Tabs:\tone\ttwo')
t = d.add_table(rows=2, cols=2)
for i, row in enumerate(t.rows):
    for j, cell in enumerate(row.cells):
        cell.text = 'cell %d%d' % (i, j)
p = d.add_paragraph('See ')
rid = d.part.relate_to('https://example.org/', 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink', is_external=True)
h = OxmlElement('w:hyperlink'); h.set(qn('r:id'), rid)
r = OxmlElement('w:r'); tx = OxmlElement('w:t'); tx.text = 'the site'; r.append(tx); h.append(r); p._p.append(h)
d.add_paragraph('Last paragraph.')
d.save(sys.argv[1])
)PY";
  Ecrit(m_dossier / "make.py", pszScript);
  ASSERT_TRUE(bExecute("/usr/bin/python3 " + (m_dossier / "make.py").string() + " " +
                       (m_dossier / "source.docx").string()));
  ASSERT_TRUE(bLibreOffice("rtf", {"source.docx"}));
  ASSERT_TRUE(bLibreOffice("'txt:Text (encoded):UTF8'", {"source.docx"}));
  const std::string sRtfOctets = sLit(m_dossier / "source.rtf");
  ASSERT_FALSE(sRtfOctets.empty());
  // RTF is 7-bit text here: the host's code page reads it as it is.
  const std::wstring sRtf = sLatin(sRtfOctets);
  const std::vector<std::string> attendu = Lignes(sLit(m_dossier / "source.txt"));
  // Function 14 gives the text; cells come one per line from LibreOffice, one
  // per tab from us: compare the words in order.
  const std::vector<std::string> nous = Lignes(sUTF8(sRtfEnTexte(sRtf.c_str())));
  EXPECT_EQ(Mots(nous), Mots(attendu));
  // Function 2 then the HTML reader give the same text.
  const std::wstring sHtml = sRtfEnHtml(sRtf.c_str());
  EXPECT_EQ(Mots(Lignes(sUTF8(sHtmlEnTexte(ValeurW(sHtml.c_str()))))), Mots(attendu));
}

}  // namespace
