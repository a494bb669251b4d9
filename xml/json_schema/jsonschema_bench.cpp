// Benchmark of JSON Schema checking: a generated instance (50 MB by
// default, an array of records) against a schema of a few dozen keywords,
// checked by this validator and by Debian's python3-jsonschema on the same
// files in the same run. Both must give the same verdict and the same
// number of violations (some records are made to break the schema); the
// ratio of the checking times (ours / python's) is printed. Reading the
// text is timed apart.
//
//   jsonschema_bench [MB]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "xml/json_schema/schema_json.h"

namespace {

using Horloge = std::chrono::steady_clock;

double rSecondes(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

constexpr const char* kSchema = R"({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "type": "array",
  "items": {"$ref": "#/$defs/article"},
  "$defs": {
    "article": {
      "type": "object",
      "required": ["id", "nom", "prix", "tags", "stock"],
      "additionalProperties": false,
      "properties": {
        "id": {"type": "integer", "minimum": 0},
        "nom": {"type": "string", "minLength": 1, "maxLength": 64, "pattern": "^Article [0-9]+$"},
        "prix": {"type": "number", "exclusiveMinimum": 0, "multipleOf": 0.25},
        "actif": {"type": "boolean"},
        "tags": {"type": "array", "items": {"enum": ["a", "b", "c", "d"]}, "uniqueItems": true, "maxItems": 4},
        "stock": {"$ref": "#/$defs/stock"},
        "code": {"type": "string", "format": "uuid"}
      }
    },
    "stock": {
      "type": "object",
      "properties": {"qte": {"type": "integer", "minimum": 0, "maximum": 1000}, "lieu": {"type": ["string", "null"]}},
      "required": ["qte"],
      "if": {"properties": {"qte": {"const": 0}}},
      "then": {"properties": {"lieu": {"type": "null"}}}
    }
  }
})";

std::string sInstance(size_t nOctets) {
  std::string s = "[";
  for (size_t i = 0; s.size() < nOctets; ++i) {
    if (i > 0) s += ",\n";
    const bool bFaux = i % 10007 == 5;  // a few records break the schema
    s += "{\"id\":" + std::to_string(i) + ",\"nom\":\"Article " + std::to_string(i) + "\",\"prix\":" +
         std::to_string(i % 1000 + 1) + (i % 2 == 0 ? ".5" : ".75") + ",\"actif\":" + (i % 3 == 0 ? "true" : "false") +
         ",\"tags\":[\"a\",\"" + (bFaux ? "a" : "b") + "\"],\"stock\":{\"qte\":" + std::to_string(i % 50) +
         ",\"lieu\":" + (i % 50 == 0 ? "null" : "\"R" + std::to_string(i % 9) + "\"") + "}}";
  }
  s += "]";
  return s;
}

constexpr const char* kScript = R"(
import json, sys, time
from jsonschema import validators
schema = json.load(open(sys.argv[1]))
t0 = time.monotonic()
instance = json.load(open(sys.argv[2]))
t1 = time.monotonic()
v = validators.validator_for(schema)(schema)
n = sum(1 for _ in v.iter_errors(instance))
t2 = time.monotonic()
print(t1 - t0, t2 - t1, n)
)";

}  // namespace

int main(int argc, char** argv) {
  const size_t nMo = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 50;
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("jsonschema_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);
  const std::string sTexte = sInstance(nMo * 1000000);
  std::ofstream(dossier / "schema.json") << kSchema;
  std::ofstream(dossier / "instance.json") << sTexte;
  std::ofstream(dossier / "check.py") << kScript;

  zvschema::COptionsSchema o;
  auto t0 = Horloge::now();
  const zvschema::Json instance = zvschema::LitJSON(sTexte);
  const double rLecture = rSecondes(t0);
  auto pSchema = zvschema::CSchemaJSON::pCompile(zvschema::LitJSON(kSchema), o);
  t0 = Horloge::now();
  std::vector<zvschema::CViolation> v;
  pSchema->bValide(instance, &v);
  const double rNous = rSecondes(t0);
  std::printf("ours     read %7.3f s   check %7.3f s   violations %zu\n", rLecture, rNous, v.size());

  double rLecturePy = 0, rPython = 0;
  long nPython = -1;
  const std::string sCommande = "/usr/bin/python3 '" + (dossier / "check.py").string() + "' '" + (dossier / "schema.json").string() +
                                "' '" + (dossier / "instance.json").string() + "'";
  if (FILE* f = popen(sCommande.c_str(), "r")) {
    if (std::fscanf(f, "%lf %lf %ld", &rLecturePy, &rPython, &nPython) != 3) nPython = -1;
    pclose(f);
  }
  std::filesystem::remove_all(dossier);
  if (nPython < 0) {
    std::printf("python3-jsonschema did not run\n");
    return 1;
  }
  std::printf("python   read %7.3f s   check %7.3f s   violations %ld\n", rLecturePy, rPython, nPython);
  if (static_cast<long>(v.size()) != nPython) {
    std::printf("DISAGREE: %zu violations here, %ld in python\n", v.size(), nPython);
    return 1;
  }
  std::printf("ours / python: check %.3f (below 1: faster)\n", rNous / rPython);
  return 0;
}
