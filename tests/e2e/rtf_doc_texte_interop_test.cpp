// RTF into a text document against LibreOffice: a corpus of hand-written RTF
// and of RTF that LibreOffice writes from documents made with python-docx is
// filled into the recording double by the parser factory, and separately
// converted by LibreOffice to docx and read with python-docx. Paragraph
// texts and order, tabs, page size, orientation and margins, tables (rows,
// cells, column widths, texts, shading), bookmarks and picture sizes must
// agree; the known differences are in kastDifferences below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "rtf/layout/interfaces_parseur.h"
#include "tests/e2e/doc_texte_double.h"
#include "tests/e2e/interop_outils.h"
#include "vm/zvvm.h"

extern "C" int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*);

using namespace interop;

namespace {

// Differences that are expected, not checked:
// - run formats: RTF text runs are written with the font description of
//   rendered RTF text (Arial, 12 points, no style), so bold, italic and
//   colours are not carried over;
// - empty paragraphs: LibreOffice keeps the paragraph that an RTF text's
//   last mark closes and the one after a table; ours has them only when
//   content follows, so empty paragraphs are left out of the comparison;
// - lengths: LibreOffice converts twips with 1 twip = 635 EMU, we divide by
//   0.0567: sizes agree within 0.2 %;
// - a picture's size is its goal size from the RTF; LibreOffice may keep its
//   own cropping and scaling.

// Writes the documents made with python-docx and a PNG picture.
const char* const kpszFabrique = R"PY(
import sys, struct, zlib, docx
from docx.shared import Cm
from docx.enum.section import WD_ORIENT
from docx.oxml.shared import OxmlElement, qn

def png(w, h):
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    raw = b''.join(b'\x00' + b'\x80\x20\x20' * w for _ in range(h))
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')

folder = sys.argv[1]
open(folder + '/pic.png', 'wb').write(png(60, 40))
d = docx.Document()
s = d.sections[0]
s.orientation = WD_ORIENT.LANDSCAPE
s.page_width, s.page_height = Cm(29.7), Cm(21)
s.left_margin = s.right_margin = Cm(2)
s.top_margin = s.bottom_margin = Cm(1.5)
d.add_paragraph('First paragraph with caf\u00e9')
p = d.add_paragraph('Tabs:\tone\ttwo')
p = d.add_paragraph('Before ')
bs = OxmlElement('w:bookmarkStart'); bs.set(qn('w:id'), '7'); bs.set(qn('w:name'), 'place')
be = OxmlElement('w:bookmarkEnd'); be.set(qn('w:id'), '7')
p._p.append(bs); r = p.add_run('marked'); p._p.append(be); p.add_run(' after')
t = d.add_table(rows=2, cols=3)
t.style = 'Table Grid'
for i, row in enumerate(t.rows):
    for j, cell in enumerate(row.cells):
        cell.text = 'c%d%d' % (i, j)
d.add_paragraph('Between')
d.add_picture(folder + '/pic.png', width=Cm(4), height=Cm(2))
d.add_paragraph('Last paragraph.')
d.save(folder + '/made.docx')
)PY";

// One line per fact of a docx: S page, P paragraph, B bookmark, I picture,
// T table, R row (cell texts and fills).
const char* const kpszLecteur = R"PY(
import sys, docx
from docx.text.paragraph import Paragraph
from docx.table import Table
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
WP = '{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}'
um = lambda v: int(round(int(v) / 36.0))
d = docx.Document(sys.argv[1])
s = d.sections[0]
print('S|%d|%d|%d|%d|%d|%d|%d' % (um(s.page_width), um(s.page_height), int(s.page_width > s.page_height),
      um(s.left_margin), um(s.top_margin), um(s.right_margin), um(s.bottom_margin)))
def text(el):
    out = ''
    for r in el.iter(W + 'r'):
        for c in r:
            if c.tag == W + 't': out += c.text or ''
            elif c.tag == W + 'tab': out += '\t'
    return out
for child in d.element.body.iterchildren():
    if child.tag == W + 'p':
        t = text(child)
        if t.strip(): print('P|' + t)
        for b in child.iter(W + 'bookmarkStart'):
            if not b.get(W + 'name').startswith('_'): print('B|' + b.get(W + 'name'))
        for e in child.iter(WP + 'extent'): print('I|%d|%d' % (um(e.get('cx')), um(e.get('cy'))))
    elif child.tag == W + 'tbl':
        grid = [um(int(g.get(W + 'w')) * 635) for g in child.iter(W + 'gridCol')]
        rows = child.findall(W + 'tr')
        print('T|%d|%s' % (len(rows), ','.join(str(g) for g in grid)))
        for tr in rows:
            cells = []
            for tc in tr.findall(W + 'tc'):
                shd = tc.find(W + 'tcPr/' + W + 'shd')
                fill = shd.get(W + 'fill') if shd is not None and shd.get(W + 'fill') not in (None, 'auto') else ''
                cells.append(' '.join(text(p) for p in tc.findall(W + 'p') if text(p).strip()) + '~' + fill.upper())
            print('R|' + '|'.join(cells))
)PY";

IParseurFactory* pclFabrique() {
  auto* pRacine = reinterpret_cast<IServiceRacine*>(
      Execution(kExecutionService, reinterpret_cast<void*>(7), nullptr, nullptr, nullptr));
  return static_cast<IParseurFactory*>(pRacine->vpGetServiceVM(2, 5, L"ParseurFactory", nullptr, nullptr));
}

std::string sHexa(int32_t n) {
  char sz[8];
  std::snprintf(sz, sizeof sz, "%06X", n & 0xFFFFFF);
  return sz;
}

// The same facts from the double, in the same form.
std::vector<std::string> Faits(const doubledoc::CDocument& doc) {
  std::vector<std::string> r;
  const auto& f = doc.format;
  r.push_back("S|" + std::to_string(f.nLargeur) + "|" + std::to_string(f.nHauteur) + "|" +
              std::to_string(f.bPaysage ? 1 : 0) + "|" + std::to_string(f.anMarges[0]) + "|" +
              std::to_string(f.anMarges[1]) + "|" + std::to_string(f.anMarges[2]) + "|" +
              std::to_string(f.anMarges[3]));
  for (const auto& b : doc.blocs) {
    if (b.pParagraphe != nullptr) {
      std::string sCourant;
      std::vector<std::string> suite;
      auto Termine = [&] {
        bool bTexte = sCourant.find_first_not_of(" \t") != std::string::npos;
        if (bTexte) r.push_back("P|" + sCourant);
        for (auto& s : suite) r.push_back(s);
        sCourant.clear();
        suite.clear();
      };
      for (const auto& e : b.pParagraphe->elements) {
        using E = doubledoc::CElement;
        switch (e->eGenre) {
          case E::Saut: Termine(); break;
          case E::Texte: sCourant += sUTF8(e->sTexte); break;
          case E::Tab: sCourant += '\t'; break;
          case E::DebutSignet: suite.push_back("B|" + sUTF8(e->sTexte)); break;
          case E::Image: suite.push_back("I|" + std::to_string(e->nLargeur) + "|" + std::to_string(e->nHauteur)); break;
          default: break;
        }
      }
      Termine();
    } else {
      const auto& t = *b.pTableau;
      std::string s = "T|" + std::to_string(t.lignes.size()) + "|";
      for (size_t i = 0; i < t.colonnes.size(); ++i) s += (i > 0 ? "," : "") + std::to_string(t.colonnes[i]);
      r.push_back(s);
      for (const auto& l : t.lignes) {
        std::string sLigne = "R";
        for (const auto& c : l->cellules) {
          std::string sTexte;
          for (const auto& x : c->paragraphe.Textes()) {
            if (!x.empty()) sTexte += (sTexte.empty() ? "" : " ") + sUTF8(x);
          }
          sLigne += "|" + sTexte + "~" + (c->nFond == -1 ? "" : sHexa(((c->nFond & 0xFF) << 16) | (c->nFond & 0xFF00) |
                                                                        ((c->nFond >> 16) & 0xFF)));
        }
        r.push_back(sLigne);
      }
    }
  }
  return r;
}

// Two facts agree when their texts do and their numbers differ by 0.2 % at most.
bool bAccord(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty() || a[0] != b[0] || (a[0] != 'S' && a[0] != 'T' && a[0] != 'I')) return false;
  std::vector<std::string> pa, pb;
  for (auto [s, p] : {std::pair{a, &pa}, std::pair{b, &pb}}) {
    std::string x;
    for (char c : s + "|") {
      if (c == '|' || c == ',') {
        p->push_back(x);
        x.clear();
      } else {
        x += c;
      }
    }
  }
  if (pa.size() != pb.size()) return false;
  for (size_t i = 1; i < pa.size(); ++i) {
    const double da = std::atof(pa[i].c_str()), db = std::atof(pb[i].c_str());
    if (std::abs(da - db) > 0.002 * std::max(std::abs(da), std::abs(db)) + 1) return false;
  }
  return true;
}

class RtfDocumentTexteLibreOffice : public ::testing::Test, protected CDossierOutils {
 protected:
  void SetUp() override { CreeDossier("rtf_doctt"); }
  void TearDown() override { SupprimeDossier(); }
};

TEST_F(RtfDocumentTexteLibreOffice, CorpusAgrees) {
  if (!bOutil("/usr/bin/soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  if (access("/usr/lib/python3/dist-packages/docx", F_OK) != 0) GTEST_SKIP() << "python3-docx is not installed";
  Ecrit(m_dossier / "fabrique.py", kpszFabrique);
  Ecrit(m_dossier / "lecteur.py", kpszLecteur);
  ASSERT_TRUE(bExecute("/usr/bin/python3 " + (m_dossier / "fabrique.py").string() + " " + m_dossier.string()));
  const std::string sBordures = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                                "\\clbrdrr\\brdrs\\brdrw10";
  const std::string sLigne = "\\trowd\\trgaph108" + sBordures + "\\clcbpat2\\cellx2268" + sBordures + "\\cellx5670";
  Ecrit(m_dossier / "hand.rtf",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb851\n"
        "\\pard First {\\b bold} and {\\i italic}\\par Tabs:\\tab one\\tab two\\par "
        "{\\*\\bkmkstart mark}Marked{\\*\\bkmkend mark} text\\par\n" +
            sLigne + "\\pard\\intbl a1\\cell b1\\cell\\row\n" + sLigne +
            "\\pard\\intbl a2\\cell b2\\cell\\row\n\\pard After the table\\par}");
  ASSERT_TRUE(bLibreOffice("rtf", {"made.docx"}));
  ASSERT_TRUE(bLibreOffice("docx:\"MS Word 2007 XML\"", {"hand.rtf", "made.rtf"}));
  size_t nFaits = 0;
  for (const char* pszNom : {"hand", "made"}) {
    const std::string sRtf = sLit(m_dossier / (std::string(pszNom) + ".rtf"));
    ASSERT_FALSE(sRtf.empty()) << pszNom;
    doubledoc::CDocument doc;
    IParseurFactory* f = pclFabrique();
    IParseurRtf2DocTT* p = f->vpCreeParseurRtf2DocTT(sRtf.c_str());
    IConvertisseurRtf2DocTT* c = f->vpCreeConvertisseurRtf2DocTT();
    ASSERT_TRUE(c->bConvertit(p, &doc, nullptr)) << pszNom;
    c->Release();
    p->Release();
    f->vRelease();
    std::string sLibre;
    ASSERT_TRUE(bExecute("/usr/bin/python3 " + (m_dossier / "lecteur.py").string() + " " +
                             (m_dossier / (std::string(pszNom) + ".docx")).string(),
                         &sLibre));
    std::vector<std::string> libre;
    std::istringstream is(sLibre);
    for (std::string s; std::getline(is, s);) libre.push_back(s);
    const std::vector<std::string> nous = Faits(doc);
    std::string sDetail;
    for (const auto& s : nous) sDetail += "  ours: " + s + "\n";
    for (const auto& s : libre) sDetail += "  LibreOffice: " + s + "\n";
    ASSERT_EQ(nous.size(), libre.size()) << pszNom << "\n" << sDetail;
    for (size_t i = 0; i < nous.size(); ++i) EXPECT_TRUE(bAccord(nous[i], libre[i])) << pszNom << "\n" << sDetail;
    nFaits += nous.size();
  }
  EXPECT_GE(nFaits, 20u);
}

}  // namespace
