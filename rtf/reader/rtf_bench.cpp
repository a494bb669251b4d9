// Benchmark of the RTF conversions: generates an RTF document (formatted
// paragraphs, fonts, colours, a few tables and Unicode characters), converts
// it to text and to HTML with this component's reader and writer and with
// Debian's unrtf (--text, --html), then the HTML of it to text with our HTML
// reader and with html2text. The words of the texts must agree; the times
// and our figures over theirs are printed (below 1: we are faster).
//
// Usage: rtf_bench [megabytes of RTF, default 50]
// Files live in a temporary folder removed at the end. Exit status 1 when a
// step fails or the texts disagree.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "richtext/conversion_texte.h"
#include "richtext/prod_html.h"
#include "rtf/html/html_parseur.h"

namespace fs = std::filesystem;

namespace {

std::string sGenereRtf(size_t nOctets) {
  std::mt19937_64 alea(20261218);
  std::vector<std::string> mots;
  for (int i = 0; i < 2000; ++i) {
    std::string s(2 + alea() % 9, 'a');
    for (char& c : s) c = static_cast<char>('a' + alea() % 26);
    mots.push_back(s);
  }
  std::string s =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New "
      "Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n";
  s.reserve(nOctets + 4096);
  size_t nParagraphe = 0;
  while (s.size() < nOctets) {
    if (++nParagraphe % 50 == 0) {
      s += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\cellx3000\\clcbpat1\\cellx6000\\pard\\intbl ";
      s += mots[alea() % mots.size()] + "\\cell " + mots[alea() % mots.size()] + "\\cell\\row\\pard\n";
      continue;
    }
    s += "\\pard\\f" + std::to_string(alea() % 2) + "\\fs" + std::to_string(20 + 2 * (alea() % 6)) + " ";
    const int nMots = 10 + static_cast<int>(alea() % 60);
    for (int i = 0; i < nMots; ++i) {
      const std::string& m = mots[alea() % mots.size()];
      switch (alea() % 16) {
        case 0: s += "{\\b " + m + "}"; break;
        case 1: s += "{\\i " + m + "}"; break;
        case 2: s += "{\\cf1 " + m + "}"; break;
        case 3: s += m + "\\'e9"; break;
        default: s += m; break;
      }
      s += ' ';
    }
    s += "\\par\n";
  }
  return s + "}";
}

double dChrono(const std::function<bool()>& fn, bool& bOk) {
  const auto t0 = std::chrono::steady_clock::now();
  bOk = fn() && bOk;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool bCommande(const std::string& s) { return std::system((s + " 2>/dev/null").c_str()) == 0; }

std::string sLit(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream os;
  os << f.rdbuf();
  return os.str();
}

// The ASCII letters of a text, in order: accents, spacing and markup of the
// tools differ (html2text drops the blanks at element edges), the letters
// do not.
std::string sLettres(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) r += c;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t nMega = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const char* pszTmp = std::getenv("TMPDIR");
  const fs::path dossier = fs::path(pszTmp != nullptr ? pszTmp : "/tmp") / ("rtf_bench_" + std::to_string(getpid()));
  fs::create_directories(dossier);
  const std::string sRtf = sGenereRtf(nMega * 1000000);
  const fs::path fichierRtf = dossier / "doc.rtf";
  std::ofstream(fichierRtf, std::ios::binary) << sRtf;
  std::printf("RTF of %.1f MB\n", static_cast<double>(sRtf.size()) / 1e6);

  bool bOk = true;
  std::wstring sHtml;
  const double dHtml = dChrono(
      [&] {
        CProdHTMLEx prod;
        prod.ReserveSortie(sRtf.size());
        CLecteurRTFEx lecteur;
        lecteur.AjouteTraitement(&prod);
        lecteur.vEcritOctets(sRtf.data(), sRtf.size());
        const bool b = lecteur.bLit();
        sHtml = prod.sPrendResultat();
        return b;
      },
      bOk);
  std::string sHtmlOctets;
  std::wstring sTexte;
  const double dTexteHtml = dChrono(
      [&] {
        sHtmlOctets = sOctetsDepuisTexte(sHtml, 1252);
        CHtmlParseur parseur;
        if (!parseur.bAnalyse(sHtmlOctets.data(), sHtmlOctets.size(), 1252)) return false;
        parseur.GenereTexte(sTexte, 1252, L"\t", 2);
        return true;
      },
      bOk);
  const std::string sNotreTexte = sOctetsDepuisTexte(sTexte, 1252);
  std::ofstream(dossier / "doc.html", std::ios::binary) << sHtmlOctets;

  const double dUnrtfTexte = dChrono(
      [&] { return bCommande("unrtf --text " + fichierRtf.string() + " > " + (dossier / "u.txt").string()); }, bOk);
  const double dUnrtfHtml = dChrono(
      [&] { return bCommande("unrtf --html " + fichierRtf.string() + " > " + (dossier / "u.html").string()); }, bOk);
  const double dHtml2text = dChrono(
      [&] {
        return bCommande("html2text -nobs -width 1000000 " + (dossier / "doc.html").string() + " > " +
                         (dossier / "h.txt").string());
      },
      bOk);

  const std::string sNous = sLettres(sNotreTexte);
  const std::string sUnrtf = sLettres(sLit(dossier / "u.txt"));
  const std::string sHtml2text = sLettres(sLit(dossier / "h.txt"));
  if (std::getenv("ZV_BENCH_GARDE") == nullptr) fs::remove_all(dossier);
  if (!bOk) {
    std::fprintf(stderr, "a step failed (are unrtf and html2text installed?)\n");
    return 1;
  }
  // unrtf's text starts with a header of its own.
  const bool bAccord = sUnrtf.ends_with(sNous) && sUnrtf.size() - sNous.size() < 512 && sHtml2text == sNous;
  std::printf("letters of the texts: ours %zu, unrtf %zu, html2text %zu: %s\n", sNous.size(), sUnrtf.size(),
              sHtml2text.size(), bAccord ? "agree" : "DISAGREE");
  std::printf("RTF to text:  ours %.2f s (RTF to HTML %.2f s + HTML to text %.2f s), unrtf --text %.2f s, ratio %.2f\n",
              dHtml + dTexteHtml, dHtml, dTexteHtml, dUnrtfTexte, (dHtml + dTexteHtml) / dUnrtfTexte);
  std::printf("RTF to HTML:  ours %.2f s, unrtf --html %.2f s, ratio %.2f\n", dHtml, dUnrtfHtml, dHtml / dUnrtfHtml);
  std::printf("HTML to text: ours %.2f s, html2text %.2f s, ratio %.2f\n", dTexteHtml, dHtml2text,
              dTexteHtml / dHtml2text);
  return bAccord ? 0 : 1;
}
