// Benchmark of the XML component's JSON reader and writer on a generated
// text (100 MB by default): parse then compact write, against nlohmann-json
// and Python's json module on the same bytes in the same run. The record
// counts and the sums of one integer member must agree; the ratios (time of
// the component / time of the peer) are printed. Then YAML (a twentieth of
// the size): the component's reader and writer against Python's YAML module
// with its C loader and dumper (CSafeLoader, CSafeDumper).
//
//   xml_json_bench [MB]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "xml/json/analyse_json.h"
#include "xml/json/ecrit_json.h"
#include "xml/json/element_json.h"
#include "xml/yaml/contenu_yaml.h"
#include "xml/yaml/generateur_yaml.h"

namespace {

using Horloge = std::chrono::steady_clock;

double rSecondes(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

std::string sTexte(size_t nOctets) {
  std::string s = "[";
  for (size_t i = 0; s.size() < nOctets; ++i) {
    if (i > 0) s += ",\n";
    s += "{\"id\":" + std::to_string(i) + ",\"nom\":\"Article n\\u00b0" + std::to_string(i) +
         " \\\"choisi\\\"\",\"prix\":" + std::to_string(i % 1000) + "." + std::to_string(i % 97) +
         ",\"actif\":" + (i % 3 == 0 ? "true" : "false") + ",\"tags\":[\"a\",\"b" + std::to_string(i % 7) +
         "\"],\"stock\":{\"qte\":" + std::to_string(i % 50) + ",\"lieu\":null}}";
  }
  s += "]";
  return s;
}

struct stMesures {
  double rLecture = 0, rEcriture = 0;
  long nRecords = -1;
  long long nSomme = 0;
  size_t nTaille = 0;
};

void Affiche(const char* pszNom, const stMesures& m) {
  std::printf("%-10s parse %7.3f s   write %7.3f s   records %ld   sum %lld   written %zu bytes\n", pszNom,
              m.rLecture, m.rEcriture, m.nRecords, m.nSomme, m.nTaille);
}

stMesures MesureComposante(const std::string& s) {
  stMesures m;
  auto t0 = Horloge::now();
  CElementJSON* pcl = pclAnalyseJSON(s.c_str());
  m.rLecture = rSecondes(t0);
  if (pcl == nullptr || pcl->pclTableau() == nullptr) return m;
  m.nRecords = static_cast<long>(pcl->pclTableau()->Elements().size());
  for (CElementJSON* p : pcl->pclTableau()->Elements()) {
    const CObjetJSON* pclObjet = p->pclObjet();
    if (pclObjet == nullptr || pclObjet->Membres().empty()) continue;
    const CAny* pclId = pclObjet->Membres()[0]->pclValeur()->vpclGetValeur();
    if (pclId == nullptr) continue;
    if (pclId->nGetCode() == 8) m.nSomme += pclId->Noyau().tLit<int32_t>();
    if (pclId->nGetCode() == 9) m.nSomme += pclId->Noyau().tLit<int64_t>();
  }
  t0 = Horloge::now();
  CXYString<char> sSortie;
  COptionsJSON stOptions;
  stOptions.bCompact = true;
  bEcritElementJSON(*pcl, stOptions, sSortie);
  m.rEcriture = rSecondes(t0);
  m.nTaille = static_cast<size_t>(sSortie.nLongueur());
  pcl->Release();
  return m;
}

stMesures MesureNlohmann(const std::string& s) {
  stMesures m;
  auto t0 = Horloge::now();
  const nlohmann::json j = nlohmann::json::parse(s);
  m.rLecture = rSecondes(t0);
  m.nRecords = static_cast<long>(j.size());
  for (const auto& r : j) m.nSomme += r["id"].get<long long>();
  t0 = Horloge::now();
  m.nTaille = j.dump().size();
  m.rEcriture = rSecondes(t0);
  return m;
}

// Runs a Python script on the file; it prints two times, the record count,
// the sum and the size written.
stMesures MesureScriptPython(const std::filesystem::path& sFichier, const std::string& sScript) {
  stMesures m;
  const auto sScriptChemin = sFichier.parent_path() / (sFichier.filename().string() + ".py");
  std::ofstream(sScriptChemin) << sScript;
  const std::string sCommande = "/usr/bin/python3 '" + sScriptChemin.string() + "' '" + sFichier.string() + "'";
  if (FILE* f = popen(sCommande.c_str(), "r")) {
    if (std::fscanf(f, "%lf %lf %ld %lld %zu", &m.rLecture, &m.rEcriture, &m.nRecords, &m.nSomme, &m.nTaille) != 5) {
      m.nRecords = -1;
    }
    pclose(f);
  }
  std::filesystem::remove(sScriptChemin);
  return m;
}

stMesures MesurePython(const std::filesystem::path& sFichier) {
  return MesureScriptPython(
      sFichier,
      "import sys, time, json\n"
      "data = open(sys.argv[1], 'rb').read().decode('utf-8')\n"
      "t = time.perf_counter(); v = json.loads(data); a = time.perf_counter() - t\n"
      "t = time.perf_counter(); out = json.dumps(v, separators=(',', ':')); b = time.perf_counter() - t\n"
      "print(a, b, len(v), sum(r['id'] for r in v), len(out.encode('utf-8')))\n");
}

std::string sTexteYAML(size_t nOctets) {
  std::string s;
  for (size_t i = 0; s.size() < nOctets; ++i) {
    s += "- id: " + std::to_string(i) + "\n  nom: Article n\u00b0" + std::to_string(i) + " choisi\n  prix: " +
         std::to_string(i % 1000) + "." + std::to_string(i % 97 + 1) + "\n  actif: " + (i % 3 == 0 ? "true" : "false") +
         "\n  tags: [a, b" + std::to_string(i % 7) + "]\n";
  }
  return s;
}

stMesures MesureComposanteYAML(const std::string& s) {
  stMesures m;
  auto t0 = Horloge::now();
  IElementYAML* pi = piGetFactoryYAML()->vpclAnalyse(s.c_str(), nullptr);
  m.rLecture = rSecondes(t0);
  ITableauYAML* piTableau = pi != nullptr ? pi->vpclGetTableau() : nullptr;
  if (piTableau == nullptr) return m;
  m.nRecords = static_cast<long>(piTableau->vnGetNombreElements());
  IGenerateurYAML* piEcrit = piGetFactoryYAML()->vpclCreeGenerateur();
  double rEcriture = 0;
  CNomStandardStatique clId(L"id");
  const wchar_t* apszNoms[] = {L"id", L"nom", L"prix", L"actif"};
  for (long i = 0; i < m.nRecords; ++i) {
    IElementYAML* piElement = piTableau->vpclGetElement(i);
    IObjetYAML* piObjet = piElement != nullptr ? piElement->vpclGetObjet() : nullptr;
    if (piObjet != nullptr) {
      if (IElementYAML* piId = piObjet->vpclChercheMembre(clId)) {
        CAny cl;
        piId->vGetValeur(cl);
        if (cl.nGetCode() == 8) m.nSomme += cl.Noyau().tLit<int32_t>();
        if (cl.nGetCode() == 9) m.nSomme += cl.Noyau().tLit<int64_t>();
        piId->Release();
      }
      // The writer's share: the record's scalars written as one map.
      CAny aValeurs[4];
      for (int k = 0; k < 4; ++k) {
        CNomStandardStatique clNom(apszNoms[k]);
        if (IElementYAML* piMembre = piObjet->vpclChercheMembre(clNom)) {
          piMembre->vGetValeur(aValeurs[k]);
          piMembre->Release();
        }
      }
      const auto t1 = Horloge::now();
      piEcrit->vnDebutObjet();
      for (int k = 0; k < 4; ++k) {
        piEcrit->vnEcritNomMembre(apszNoms[k]);
        piEcrit->vbEcritValeur(aValeurs[k]);
      }
      piEcrit->vFinObjet();
      rEcriture += rSecondes(t1);
      piObjet->Release();
    }
    if (piElement != nullptr) piElement->Release();
  }
  const auto t1 = Horloge::now();
  m.nTaille = static_cast<size_t>(piEcrit->vsGetTexte().nGetLongueurOctets());
  m.rEcriture = rEcriture + rSecondes(t1);
  piEcrit->Release();
  piTableau->Release();
  pi->Release();
  return m;
}

stMesures MesurePythonYAML(const std::filesystem::path& sFichier) {
  return MesureScriptPython(
      sFichier,
      "import sys, time, yaml\n"
      "data = open(sys.argv[1], 'rb').read().decode('utf-8')\n"
      "t = time.perf_counter(); v = yaml.load(data, Loader=yaml.CSafeLoader); a = time.perf_counter() - t\n"
      "w = [{k: r[k] for k in ('id', 'nom', 'prix', 'actif')} for r in v]\n"
      "t = time.perf_counter(); out = yaml.dump_all(w, Dumper=yaml.CSafeDumper, allow_unicode=True, sort_keys=False)\n"
      "b = time.perf_counter() - t\n"
      "print(a, b, len(v), sum(r['id'] for r in v), len(out.encode('utf-8')))\n");
}

}  // namespace

int main(int argc, char** argv) {
  const size_t nMo = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const std::string s = sTexte(nMo << 20);
  const auto sFichier = std::filesystem::temp_directory_path() / ("xml_json_bench_" + std::to_string(getpid()));
  std::ofstream(sFichier, std::ios::binary) << s;
  std::printf("text of %zu bytes\n", s.size());
  // Each side runs twice and keeps its best times: the first run of a
  // process also pays for growing its heap.
  const auto Meilleur = [](stMesures a, const stMesures& b) {
    a.rLecture = std::min(a.rLecture, b.rLecture);
    a.rEcriture = std::min(a.rEcriture, b.rEcriture);
    return a;
  };
  const stMesures mComposante = Meilleur(MesureComposante(s), MesureComposante(s));
  const stMesures mNlohmann = Meilleur(MesureNlohmann(s), MesureNlohmann(s));
  const stMesures mPython = Meilleur(MesurePython(sFichier), MesurePython(sFichier));
  std::filesystem::remove(sFichier);
  Affiche("component", mComposante);
  Affiche("nlohmann", mNlohmann);
  Affiche("python", mPython);
  if (mComposante.nRecords != mNlohmann.nRecords || mComposante.nRecords != mPython.nRecords ||
      mComposante.nSomme != mNlohmann.nSomme || mComposante.nSomme != mPython.nSomme) {
    std::printf("results differ\n");
    return 1;
  }
  const auto Ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("component / nlohmann: parse %.2f  write %.2f\n", Ratio(mComposante.rLecture, mNlohmann.rLecture),
              Ratio(mComposante.rEcriture, mNlohmann.rEcriture));
  std::printf("component / python:   parse %.2f  write %.2f\n", Ratio(mComposante.rLecture, mPython.rLecture),
              Ratio(mComposante.rEcriture, mPython.rEcriture));

  const std::string sYAML = sTexteYAML(std::max<size_t>((nMo << 20) / 20, size_t{1} << 16));
  std::ofstream(sFichier, std::ios::binary) << sYAML;
  std::printf("YAML text of %zu bytes\n", sYAML.size());
  const stMesures mYAML = MesureComposanteYAML(sYAML);
  const stMesures mPythonYAML = MesurePythonYAML(sFichier);
  std::filesystem::remove(sFichier);
  Affiche("component", mYAML);
  Affiche("python", mPythonYAML);
  if (mYAML.nRecords != mPythonYAML.nRecords || mYAML.nSomme != mPythonYAML.nSomme) {
    std::printf("YAML results differ\n");
    return 1;
  }
  std::printf("component / python CSafeLoader: parse %.2f   / CSafeDumper: write %.2f\n",
              Ratio(mYAML.rLecture, mPythonYAML.rLecture), Ratio(mYAML.rEcriture, mPythonYAML.rEcriture));
  return 0;
}
