// Drafts 2019-09 and 2020-12, which Debian's test suite does not cover:
// crafted cases whose verdicts, instance locations and failing keywords
// must equal those of Debian's python3-jsonschema, run on the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "xml/json_schema/schema_json.h"

namespace fs = std::filesystem;
using zvschema::Json;

namespace {

const fs::path kCas = fs::path(ZV_SOURCE_DIR) / "xml/json_schema/test_corpus/cas_recents.json";

constexpr const char* kScript = R"(
import json, sys
try:
    import jsonschema
    from jsonschema import validators
except ImportError:
    print("absent"); sys.exit(0)
out = []
for c in json.load(open(sys.argv[1])):
    v = validators.validator_for(c["schema"], default=jsonschema.Draft202012Validator)(c["schema"])
    for inst in c["instances"]:
        errs = list(v.iter_errors(inst))
        out.append({"valid": not errs,
                    "locations": sorted("".join("/" + str(p).replace("~", "~0").replace("/", "~1")
                                                for p in e.absolute_path) for e in errs),
                    "keywords": sorted(e.validator for e in errs)})
print(json.dumps(out))
)";

std::string Sortie(const std::string& sCommande) {
  std::string s;
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return s;
  char sz[4096];
  size_t n;
  while ((n = fread(sz, 1, sizeof sz, f)) > 0) s.append(sz, n);
  pclose(f);
  return s;
}

TEST(SchemaRecents, VerdictsLocationsAndKeywordsEqualPythonJsonschema) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is missing";
  const fs::path script = fs::temp_directory_path() / ("zv_jsonschema_" + std::to_string(getpid()) + ".py");
  std::ofstream(script) << kScript;
  const std::string sReponse = Sortie("/usr/bin/python3 " + script.string() + " " + kCas.string());
  fs::remove(script);
  if (sReponse.rfind("absent", 0) == 0) GTEST_SKIP() << "python3-jsonschema is not installed (scripts/install-deps.sh)";
  const Json attendus = Json::parse(sReponse);
  std::ifstream f(kCas);
  const Json cas = Json::parse(f);
  size_t k = 0;
  for (const Json& c : cas) {
    zvschema::COptionsSchema o;
    o.sBase = "zvxml://schema.invalid/jsonschema";
    auto pSchema = zvschema::CSchemaJSON::pCompile(c["schema"], o);
    for (const Json& inst : c["instances"]) {
      ASSERT_LT(k, attendus.size());
      const Json& a = attendus[k++];
      std::vector<zvschema::CViolation> v;
      const bool b = pSchema->bValide(inst, &v);
      std::vector<std::string> lieux, mots;
      for (const auto& x : v) {
        lieux.push_back(x.sInstance);
        mots.push_back(x.sMotCle);
      }
      std::sort(lieux.begin(), lieux.end());
      std::sort(mots.begin(), mots.end());
      SCOPED_TRACE(c["schema"].dump() + " on " + inst.dump());
      EXPECT_EQ(b, a["valid"].get<bool>());
      EXPECT_EQ(b, pSchema->bValide(inst, nullptr));
      EXPECT_EQ(lieux, a["locations"].get<std::vector<std::string>>());
      EXPECT_EQ(mots, a["keywords"].get<std::vector<std::string>>());
    }
  }
  EXPECT_EQ(k, attendus.size());
}

}  // namespace

namespace {

// The strict tree of draft 2019-09: $recursiveRef in the tree schema lands
// on the outermost resource with $recursiveAnchor, so the strict schema's
// unevaluatedProperties reaches every level. (python3-jsonschema 4.10.3
// stops at the first level here, which is why this case is not compared.)
TEST(SchemaRecents, RecursiveRefExtendsTheOutermostSchema) {
  const Json schema = Json::parse(R"({"$schema": "https://json-schema.org/draft/2019-09/schema",
    "$id": "https://exemple.test/strict", "$recursiveAnchor": true, "$ref": "https://exemple.test/arbre",
    "unevaluatedProperties": false,
    "$defs": {"arbre": {"$id": "https://exemple.test/arbre", "$recursiveAnchor": true, "type": "object",
      "properties": {"data": true, "children": {"type": "array", "items": {"$recursiveRef": "#"}}}}}})");
  auto p = zvschema::CSchemaJSON::pCompile(schema, {});
  std::vector<zvschema::CViolation> v;
  EXPECT_FALSE(p->bValide(Json::parse(R"({"children": [{"daat": 1}]})"), &v));
  ASSERT_FALSE(v.empty());
  EXPECT_TRUE(p->bValide(Json::parse(R"({"children": [{"data": 1, "children": []}]})"), nullptr));
  // The tree alone, without the strict schema around it, admits the typo.
  auto pArbre = zvschema::CSchemaJSON::pCompile(schema["$defs"]["arbre"], {});
  EXPECT_TRUE(pArbre->bValide(Json::parse(R"({"children": [{"daat": 1}]})"), nullptr));
}

}  // namespace
