// Benchmark of the engine's JSON reader and writer against two widely used
// libraries, on the same generated documents in the same run: a document of
// mixed records (texts with escapes and non-ASCII characters, integers, reals,
// booleans, nulls, nested objects and arrays) and a document of reals only.
//
// Reading: the engine's reader builds its node tree; nlohmann-json parses into
// its tree; simdjson parses into its DOM with its parser kept (allocated
// once, as a server reading many documents does). Writing: the engine's
// writer writes the engine's tree token by token; nlohmann-json dumps its
// tree; simdjson serialises its DOM. All three trees must hold the same
// values (checked through nlohmann-json's comparison), and so must what the
// engine wrote. Prints the times and the ratios.
//
// Every measure is the best of five runs, and the heap is not handed back to
// the system between runs: each reader then works on memory it has touched
// before, as simdjson's kept parser does, and the ratios compare parsing
// rather than the cost of the system's page faults.
//
// Usage: json_bench [megabytes of each document, 100 by default]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <random>
#include <simdjson.h>
#include <string>

#include "base/string/xystring.h"
#include "engine/base/json/json_reader.h"
#include "engine/base/json/json_tree_writer_test.h"
#include "engine/base/json/pool_blocs.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

// Best of a few runs: the machine is shared, the minimum is the steadiest.
template <class F>
double MeilleurTemps(int nEssais, F f) {
  double dMeilleur = 1e300;
  for (int i = 0; i < nEssais; ++i) {
    const auto debut = Horloge::now();
    f();
    const double d = Secondes(debut);
    if (d < dMeilleur) dMeilleur = d;
  }
  return dMeilleur;
}

std::string Reel(std::mt19937_64& alea) {
  std::uniform_real_distribution<double> loi(-1e6, 1e6);
  char ac[32];
  std::snprintf(ac, sizeof ac, "%.17g", loi(alea) * std::pow(10.0, static_cast<int>(alea() % 20) - 10));
  return ac;
}

std::string DocumentMixte(size_t nOctets) {
  std::mt19937_64 alea(7);
  static const char* const kNoms[] = {"Ana", "Bj\xC3\xB6rn", "Chlo\xC3\xA9", "D\\u00e9sir\\u00e9", "Eve \\\"E\\\"",
                                      "Fran\xC3\xA7ois", "\xE6\x9D\xB1\xE4\xBA\xAC", "Zo\xC3\xAB\\n(2)"};
  std::string s = "[";
  s.reserve(nOctets + 1024);
  for (uint64_t i = 0; s.size() < nOctets; ++i) {
    if (i != 0) s += ",\n";
    s += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + kNoms[alea() % 8] + "\",\"active\":" +
         (alea() % 2 ? "true" : "false") + ",\"score\":" + Reel(alea) + ",\"count\":" +
         std::to_string(static_cast<int64_t>(alea() % 2000000) - 1000000) + ",\"tags\":[\"t" +
         std::to_string(alea() % 100) + "\",\"path/to/item\",null],\"where\":{\"lat\":" + Reel(alea) +
         ",\"lon\":" + Reel(alea) + ",\"note\":\"line one\\nline two\\ttabbed\"}}";
  }
  return s + "]";
}

std::string DocumentReels(size_t nOctets) {
  std::mt19937_64 alea(11);
  std::string s = "[";
  s.reserve(nOctets + 1024);
  for (uint64_t i = 0; s.size() < nOctets; ++i) {
    s += i != 0 ? ",[" : "[";
    for (int j = 0; j < 8; ++j) s += (j != 0 ? "," : "") + Reel(alea);
    s += "]";
  }
  return s + "]";
}

bool bMesure(const char* pszNom, const std::string& sDocument) {
  std::printf("%s: %.1f MB\n", pszNom, sDocument.size() / 1e6);
  constexpr int kEssais = 5;

  // Reading.
  CPoolBlocs pool;
  const uint8_t* pRacine = nullptr;
  // The previous tree is freed outside the measure, as the other two keep
  // or reuse theirs.
  double dLectureMoteur = 1e300;
  for (int i = 0; i < kEssais; ++i) {
    pool.Libere();
    const auto debut = Horloge::now();
    JsonSyntaxError erreur;
    pRacine = pAnalyseJSON(sDocument.c_str(), erreur, pool);
    dLectureMoteur = std::min(dLectureMoteur, Secondes(debut));
  }
  if (pRacine == nullptr) {
    std::printf("  the engine's reader refused the document\n");
    return false;
  }
  nlohmann::json jn;
  double dLectureNlohmann = 1e300;
  for (int i = 0; i < kEssais; ++i) {
    jn = nullptr;
    const auto debut = Horloge::now();
    jn = nlohmann::json::parse(sDocument);
    dLectureNlohmann = std::min(dLectureNlohmann, Secondes(debut));
  }
  const simdjson::padded_string texteSimd(sDocument);
  simdjson::dom::parser parseur;
  if (parseur.allocate(texteSimd.size()) != simdjson::SUCCESS) return false;
  simdjson::dom::element racineSimd;
  bool bSimdValide = true;
  const double dLectureSimd = MeilleurTemps(kEssais, [&] { bSimdValide = !parseur.parse(texteSimd).get(racineSimd); });
  if (!bSimdValide) {
    std::printf("  simdjson refused the document\n");
    return false;
  }

  // Writing.
  CXYString<char> sMoteur;
  int32_t nCode = 0;
  const double dEcritureMoteur = MeilleurTemps(kEssais, [&] {
    sMoteur.Vide();
    CEcrivainArbreJSON ecrivain;
    nCode = ecrivain.nEcrit(sMoteur, pRacine);
  });
  if (nCode != 0) {
    std::printf("  the engine's writer failed with %d\n", nCode);
    return false;
  }
  std::string sNlohmann;
  const double dEcritureNlohmann = MeilleurTemps(kEssais, [&] { sNlohmann = jn.dump(); });
  std::string sSimd;
  const double dEcritureSimd = MeilleurTemps(kEssais, [&] { sSimd = simdjson::to_string(racineSimd); });

  // Agreement: the engine's tree as written, and simdjson's, hold nlohmann's
  // values.
  const std::string sEcritMoteur(sMoteur.pGetTexte(), static_cast<size_t>(sMoteur.nLongueur()));
  const bool bMoteurAccord = nlohmann::json::parse(sEcritMoteur) == jn;
  const bool bSimdAccord = nlohmann::json::parse(sSimd) == jn;
  std::printf("  agreement: engine %s, simdjson %s\n", bMoteurAccord ? "yes" : "NO", bSimdAccord ? "yes" : "NO");

  std::printf("  read : engine %.3f s, nlohmann %.3f s, simdjson %.3f s -> engine/nlohmann %.2f, engine/simdjson %.2f\n",
              dLectureMoteur, dLectureNlohmann, dLectureSimd, dLectureMoteur / dLectureNlohmann,
              dLectureMoteur / dLectureSimd);
  std::printf("  write: engine %.3f s, nlohmann %.3f s, simdjson %.3f s -> engine/nlohmann %.2f, engine/simdjson %.2f\n",
              dEcritureMoteur, dEcritureNlohmann, dEcritureSimd, dEcritureMoteur / dEcritureNlohmann,
              dEcritureMoteur / dEcritureSimd);
  std::printf("  written: engine %.1f MB, nlohmann %.1f MB, simdjson %.1f MB\n", sEcritMoteur.size() / 1e6,
              sNlohmann.size() / 1e6, sSimd.size() / 1e6);
  return bMoteurAccord && bSimdAccord;
}

}  // namespace

int main(int argc, char** argv) {
  const double dMo = argc > 1 ? std::strtod(argv[1], nullptr) : 100.0;
  const auto nOctets = static_cast<size_t>(dMo * 1e6);
  mallopt(M_TRIM_THRESHOLD, INT32_MAX);
  bool bAccord = bMesure("mixed records", DocumentMixte(nOctets));
  bAccord = bMesure("reals", DocumentReels(nOctets)) && bAccord;
  if (!bAccord) std::printf("the results differ\n");
  return bAccord ? 0 : 1;
}
