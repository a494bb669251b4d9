// Benchmark of the document model on a generated document (50 MB by
// default): load, XPath count and save, against bare libxml2 calls and
// Python's lxml on the same bytes in the same run. The results must agree
// (element counts, saved sizes); the ratios are printed.
//
//   xml_bench [MB]
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

using Horloge = std::chrono::steady_clock;

double rSecondes(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

std::string sDocument(size_t nOctets) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
  for (size_t i = 0; s.size() < nOctets; ++i) {
    s += "  <article id=\"" + std::to_string(i) + "\" rayon=\"r" + std::to_string(i % 17) + "\"><nom>Article n°" +
         std::to_string(i) + " &amp; fils</nom><prix>" + std::to_string(i % 1000) + ".5</prix><![CDATA[note <" +
         std::to_string(i) + ">]]></article>\n";
  }
  s += "</catalogue>\n";
  return s;
}

struct stMesures {
  double rCharge = 0, rXPath = 0, rSauve = 0;
  long nCompte = -1;
  size_t nTaille = 0;
};

void Affiche(const char* pszNom, const stMesures& m) {
  std::printf("%-12s load %7.3f s   xpath %7.3f s   save %7.3f s   count %ld   saved %zu bytes\n", pszNom, m.rCharge,
              m.rXPath, m.rSauve, m.nCompte, m.nTaille);
}

constexpr const char* kExpression = "count(//article[@rayon='r3'])";

stMesures MesureComposante(const std::string& s) {
  stMesures m;
  auto t0 = Horloge::now();
  auto* pcl = new CXMLDocumentRido;
  pcl->bCharge(s.data(), s.size(), L"", L"", nullptr, kChargeGardeBlancs, nullptr);
  m.rCharge = rSecondes(t0);
  t0 = Horloge::now();
  CXPathResultatRido* pclResultat = pcl->pEvalueXPath(L"count(//article[@rayon='r3'])", nullptr);
  m.rXPath = rSecondes(t0);
  m.nCompte = static_cast<long>(pclResultat->rGetNombre());
  pclResultat->vLibere();
  t0 = Horloge::now();
  m.nTaille = pcl->sExporteTexte(nullptr, 0).size();
  m.rSauve = rSecondes(t0);
  pcl->vLibere();
  return m;
}

int nEcrit(void* p, const char* pOctets, int n) {
  static_cast<std::string*>(p)->append(pOctets, static_cast<size_t>(n));
  return n;
}

stMesures MesureLibXML(const std::string& s) {
  stMesures m;
  auto t0 = Horloge::now();
  xmlDocPtr pDoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, XML_PARSE_HUGE);
  m.rCharge = rSecondes(t0);
  t0 = Horloge::now();
  xmlXPathContextPtr pContexte = xmlXPathNewContext(pDoc);
  xmlXPathObjectPtr pResultat = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(kExpression), pContexte);
  m.rXPath = rSecondes(t0);
  m.nCompte = static_cast<long>(pResultat->floatval);
  xmlXPathFreeObject(pResultat);
  xmlXPathFreeContext(pContexte);
  t0 = Horloge::now();
  std::string sSortie;
  xmlSaveCtxtPtr pSauve = xmlSaveToIO(&nEcrit, nullptr, &sSortie, "UTF-8", XML_SAVE_AS_XML);
  xmlSaveDoc(pSauve, pDoc);
  xmlSaveClose(pSauve);
  m.rSauve = rSecondes(t0);
  m.nTaille = sSortie.size();
  xmlFreeDoc(pDoc);
  return m;
}

stMesures MesureLxml(const std::filesystem::path& sFichier) {
  stMesures m;
  const std::string sScript =
      "import sys, time\nfrom lxml import etree\n"
      "data = open(sys.argv[1], 'rb').read()\n"
      "p = etree.XMLParser(huge_tree=True)\n"
      "t = time.perf_counter(); doc = etree.fromstring(data, p).getroottree(); a = time.perf_counter() - t\n"
      "t = time.perf_counter(); n = doc.xpath(\"count(//article[@rayon='r3'])\"); b = time.perf_counter() - t\n"
      "t = time.perf_counter(); out = etree.tostring(doc, xml_declaration=True, encoding='UTF-8'); "
      "c = time.perf_counter() - t\n"
      "print(a, b, c, int(n), len(out))\n";
  const auto sScriptChemin = sFichier.parent_path() / "xml_bench_lxml.py";
  std::ofstream(sScriptChemin) << sScript;
  const std::string sCommande = "/usr/bin/python3 '" + sScriptChemin.string() + "' '" + sFichier.string() + "'";
  if (FILE* f = popen(sCommande.c_str(), "r")) {
    if (std::fscanf(f, "%lf %lf %lf %ld %zu", &m.rCharge, &m.rXPath, &m.rSauve, &m.nCompte, &m.nTaille) != 5) {
      m.nCompte = -1;
    }
    pclose(f);
  }
  std::filesystem::remove(sScriptChemin);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t nMo = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  InitialiseBibliothequeXML();
  const std::string s = sDocument(nMo << 20);
  const auto sFichier = std::filesystem::temp_directory_path() / ("xml_bench_" + std::to_string(getpid()) + ".xml");
  std::ofstream(sFichier, std::ios::binary) << s;
  std::printf("document of %zu bytes\n", s.size());
  // Each side runs twice and keeps its best times: the first run of a
  // process also pays for growing its heap.
  const auto Meilleur = [](stMesures a, const stMesures& b) {
    a.rCharge = std::min(a.rCharge, b.rCharge);
    a.rXPath = std::min(a.rXPath, b.rXPath);
    a.rSauve = std::min(a.rSauve, b.rSauve);
    return a;
  };
  const stMesures mComposante = Meilleur(MesureComposante(s), MesureComposante(s));
  const stMesures mLibXML = Meilleur(MesureLibXML(s), MesureLibXML(s));
  const stMesures mLxml = Meilleur(MesureLxml(sFichier), MesureLxml(sFichier));
  std::filesystem::remove(sFichier);
  Affiche("component", mComposante);
  Affiche("libxml2", mLibXML);
  Affiche("lxml", mLxml);
  if (mComposante.nCompte != mLibXML.nCompte || mComposante.nCompte != mLxml.nCompte ||
      mComposante.nTaille != mLibXML.nTaille) {
    std::printf("results differ\n");
    return 1;
  }
  const auto Ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("component / lxml:    load %.2f  xpath %.2f  save %.2f\n", Ratio(mComposante.rCharge, mLxml.rCharge),
              Ratio(mComposante.rXPath, mLxml.rXPath), Ratio(mComposante.rSauve, mLxml.rSauve));
  std::printf("component / libxml2: load %.2f  xpath %.2f  save %.2f\n", Ratio(mComposante.rCharge, mLibXML.rCharge),
              Ratio(mComposante.rXPath, mLibXML.rXPath), Ratio(mComposante.rSauve, mLibXML.rSauve));
  return 0;
}
