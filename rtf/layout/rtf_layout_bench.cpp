// Benchmark of RTF layout: generates an RTF document of paragraphs around a
// table of 1,000 rows, reads it into the logical document and lays it out
// (with its rendered elements) as another component does through the parser
// factory, and runs Debian's unrtf --text on the same file. The letters of
// our plain text and of unrtf's must agree; the times and our time over
// unrtf's are printed (below 1: we are faster).
//
// Usage: rtf_layout_bench [megabytes of RTF, default 10] [seconds given to
// unrtf, default 900]
// unrtf's time grows with the square of the number of paragraphs (about 35 s
// for 1 MB here): when it does not finish in time, the bound on the ratio is
// printed and the texts are not compared. The file lives in a temporary
// folder removed at the end. Exit status 1 when a step fails or the texts
// disagree.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "richtext/conversion_texte.h"
#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/reader/parseur_rtf.h"

namespace fs = std::filesystem;

namespace {

std::string sGenereRtf(size_t nOctets) {
  std::mt19937_64 alea(20261218);
  auto Mot = [&] {
    std::string s(2 + alea() % 9, 'a');
    for (char& c : s) c = static_cast<char>('a' + alea() % 26);
    return s;
  };
  std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                  "{\\colortbl;\\red255\\green0\\blue0;}\n";
  s.reserve(nOctets + 4096);
  auto Paragraphe = [&] {
    s += "\\pard ";
    const int n = 10 + static_cast<int>(alea() % 60);
    for (int i = 0; i < n; ++i) {
      s += alea() % 8 == 0 ? "{\\b " + Mot() + "}" : Mot();
      s += alea() % 20 == 0 ? "\\tab " : " ";
    }
    s += "\\par\n";
  };
  const size_t nMoitie = nOctets / 2;
  while (s.size() < nMoitie) Paragraphe();
  for (int i = 0; i < 1000; ++i) {
    s += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\cellx2000\\clcbpat1\\cellx5000\\cellx8000\\pard\\intbl ";
    for (int c = 0; c < 3; ++c) s += Mot() + " " + Mot() + "\\cell ";
    s += "\\row\n";
  }
  s += "\\pard\n";
  while (s.size() < nOctets) Paragraphe();
  return s + "}";
}

std::string sLettres(const std::string& s) {
  std::string r;
  for (char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) r += c;
  }
  return r;
}

double dDepuis(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const size_t nMega = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
  const unsigned long nLimite = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 900;
  const char* pszTmp = std::getenv("TMPDIR");
  const fs::path dossier = fs::path(pszTmp != nullptr ? pszTmp : "/tmp") / ("rtf_layout_bench_" + std::to_string(getpid()));
  fs::create_directories(dossier);
  const std::string sRtf = sGenereRtf(nMega * 1000000);
  const fs::path fichier = dossier / "doc.rtf";
  std::ofstream(fichier, std::ios::binary) << sRtf;
  std::printf("RTF of %.1f MB with a table of 1,000 rows\n", static_cast<double>(sRtf.size()) / 1e6);

  // Read and laid out, the rendered elements made, as a drawing component does.
  auto t0 = std::chrono::steady_clock::now();
  auto* pParseur = new CParseurRTF(sRtf);
  auto* pDestination = new CDestinationDC(96, 96);
  bool bOk = pParseur->vbAnalyse(pDestination, {800, 1 << 30});
  const int32_t nElements = pParseur->vnGetNbElement();
  const int32_t nHauteur = pParseur->vnGetHauteur(pDestination, 800);
  const double dNous = dDepuis(t0);
  std::wstring sTexte;
  pParseur->Document().GetTexte(sTexte);
  pDestination->Release();
  pParseur->vRelease();

  t0 = std::chrono::steady_clock::now();
  const fs::path sortie = dossier / "unrtf.txt";
  const int nCode = std::system(("timeout " + std::to_string(nLimite) + " unrtf --text " + fichier.string() + " > " +
                                  sortie.string() + " 2>/dev/null")
                                     .c_str());
  const double dUnrtf = dDepuis(t0);
  // timeout answers 124 when it stopped the command.
  const bool bFini = !(WIFEXITED(nCode) && WEXITSTATUS(nCode) == 124);
  bOk = bOk && (!bFini || nCode == 0);
  std::ifstream f(sortie, std::ios::binary);
  std::ostringstream os;
  os << f.rdbuf();
  std::string sUnrtf = os.str();
  // unrtf heads its text with a comment block of its own.
  const size_t nDebut = sUnrtf.find("-----------------\n");
  if (nDebut != std::string::npos) sUnrtf.erase(0, nDebut + 18);
  fs::remove_all(dossier);

  const bool bAccord = !bFini || sLettres(sOctetsDepuisTexte(sTexte, 1252)) == sLettres(sUnrtf);
  std::printf("ours (read and laid out, %d elements, height %d px): %.3f s\n", nElements, nHauteur, dNous);
  if (bFini) {
    std::printf("unrtf --text: %.3f s\n", dUnrtf);
    std::printf("ours / unrtf: %.3f\n", dUnrtf > 0 ? dNous / dUnrtf : 0.0);
  } else {
    std::printf("unrtf --text: not done after %lu s (texts not compared)\n", nLimite);
    std::printf("ours / unrtf: below %.4f\n", dNous / static_cast<double>(nLimite));
  }
  if (!bOk || !bAccord) {
    std::printf("FAILED: %s\n", bOk ? "the texts disagree" : "a step failed");
    return 1;
  }
  return 0;
}
