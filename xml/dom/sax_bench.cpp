// Benchmark of the XML service's push writer and event parser: the writer
// produces a generated document (200 MB by default), the parser reads it
// back; Python's pyexpat parses the same file and Python's XMLGenerator
// writes the same records in the same run. Element counts and text sizes
// must agree; the ratios (time of the component / time of the peer) are
// printed.
//
//   sax_bench [MB]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/parseur_sax.h"
#include "xml/dom/writer_push_xml.h"

namespace {

using Horloge = std::chrono::steady_clock;

double rSecondes(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

class CSortieTexte final : public ISortieWriterPushXML {
 public:
  int32_t vnEcrit(const char* p, int32_t n) override {
    s.append(p, static_cast<size_t>(n));
    return n;
  }
  std::string s;
};

class CCompte final : public IRecepteurSAX {
 public:
  void vDebutElement(const char*, const char*, const char*, int32_t, const char**) override { ++nElements; }
  void vFinElement(const char*, const char*, const char*) override {}
  void vNamespace(const char*, const char*) override {}
  void vAttribut(const char*, const char*, const char*, const char*) override { ++nAttributs; }
  void vTexte(const char*, int32_t n) override { nTexte += n; }
  void vErreur(const wchar_t*) override {}
  void vAvertissement(const wchar_t*) override {}
  long nElements = 0, nAttributs = 0, nTexte = 0;
};

// Records of the document: how many fit in the size asked.
long nRecords(size_t nOctets) { return static_cast<long>(nOctets / 120); }

}  // namespace

int main(int argc, char** argv) {
  const size_t nMo = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  InitialiseBibliothequeXML();
  const long n = nRecords(nMo << 20);
  CSortieTexte clSortie;
  clSortie.s.reserve((nMo << 20) + (nMo << 18));
  IWriterPushXML* pi = pclNouveauWriterPushXML(&clSortie);
  auto t0 = Horloge::now();
  pi->vbEcritDebutDocument("UTF-8", nullptr, "1.0", 0);
  pi->vbEcritDebutElement("articles", nullptr, nullptr, nullptr);
  for (long i = 0; i < n; ++i) {
    const std::string sId = std::to_string(i);
    pi->vbEcritDebutElement("article", nullptr, nullptr, nullptr);
    pi->vbEcritAttribut("id", sId.c_str(), nullptr, nullptr, nullptr);
    pi->vbEcritDebutElement("nom", nullptr, nullptr, nullptr);
    pi->vbEcritTexteA(("Article n\xC2\xB0" + sId + " <choisi> & livr\xC3\xA9").c_str(), nullptr);
    pi->vbEcritFinElement(nullptr, nullptr);
    pi->vbEcritDebutElement("prix", nullptr, nullptr, nullptr);
    pi->vbEcritTexteA(std::to_string(i % 1000).c_str(), nullptr);
    pi->vbEcritFinElement(nullptr, nullptr);
    pi->vbEcritFinElement(nullptr, nullptr);
  }
  pi->vbEcritFinDocument(nullptr);
  const double rEcriture = rSecondes(t0);
  pi->Release();
  CCompte clCompte;
  t0 = Horloge::now();
  const bool bLu = CParseurSAX(clCompte).bAnalyse(clSortie.s.data(), clSortie.s.size(), 0);
  const double rLecture = rSecondes(t0);
  const auto sFichier = std::filesystem::temp_directory_path() / ("sax_bench_" + std::to_string(getpid()));
  std::ofstream(sFichier, std::ios::binary) << clSortie.s;
  std::printf("document of %zu bytes, %ld records\n", clSortie.s.size(), n);
  const std::string sScript =
      "import sys, time, io, xml.parsers.expat\n"
      "from xml.sax.saxutils import XMLGenerator\n"
      "data = open(sys.argv[1], 'rb').read(); n = int(sys.argv[2])\n"
      "c = [0, 0, 0]\n"
      "def s(name, attrs): c[0] += 1; c[1] += len(attrs)\n"
      "def t(d): c[2] += len(d.encode('utf-8'))\n"
      "p = xml.parsers.expat.ParserCreate(); p.StartElementHandler = s; p.CharacterDataHandler = t\n"
      "p.buffer_text = True\n"
      "t0 = time.perf_counter(); p.Parse(data, True); a = time.perf_counter() - t0\n"
      "out = io.StringIO(); g = XMLGenerator(out, 'utf-8')\n"
      "t0 = time.perf_counter(); g.startDocument(); g.startElement('articles', {})\n"
      "for i in range(n):\n"
      "  g.startElement('article', {'id': str(i)}); g.startElement('nom', {})\n"
      "  g.characters('Article n\\u00b0%d <choisi> & livr\\u00e9' % i); g.endElement('nom')\n"
      "  g.startElement('prix', {}); g.characters(str(i % 1000)); g.endElement('prix'); g.endElement('article')\n"
      "g.endElement('articles'); g.endDocument(); b = time.perf_counter() - t0\n"
      "print(a, b, c[0], c[1], c[2])\n";
  const auto sScriptChemin = sFichier.parent_path() / ("sax_bench_" + std::to_string(getpid()) + ".py");
  std::ofstream(sScriptChemin) << sScript;
  double rLecturePy = 0, rEcriturePy = 0;
  long nElementsPy = -1, nAttributsPy = -1, nTextePy = -1;
  const std::string sCommande =
      "/usr/bin/python3 '" + sScriptChemin.string() + "' '" + sFichier.string() + "' " + std::to_string(n);
  if (FILE* f = popen(sCommande.c_str(), "r")) {
    if (std::fscanf(f, "%lf %lf %ld %ld %ld", &rLecturePy, &rEcriturePy, &nElementsPy, &nAttributsPy, &nTextePy) != 5) {
      nElementsPy = -1;
    }
    pclose(f);
  }
  std::filesystem::remove(sScriptChemin);
  std::filesystem::remove(sFichier);
  std::printf("component  write %7.3f s   parse %7.3f s   elements %ld   attributes %ld   text %ld bytes\n", rEcriture,
              rLecture, clCompte.nElements, clCompte.nAttributs, clCompte.nTexte);
  std::printf("python     write %7.3f s   parse %7.3f s   elements %ld   attributes %ld   text %ld bytes\n",
              rEcriturePy, rLecturePy, nElementsPy, nAttributsPy, nTextePy);
  if (!bLu || clCompte.nElements != nElementsPy || clCompte.nAttributs != nAttributsPy || clCompte.nTexte != nTextePy) {
    std::printf("results differ\n");
    return 1;
  }
  const auto Ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("component / python: write (XMLGenerator) %.2f   parse (pyexpat) %.2f\n", Ratio(rEcriture, rEcriturePy),
              Ratio(rLecture, rLecturePy));
  return 0;
}
