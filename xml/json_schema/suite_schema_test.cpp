// Debian's json-schema-test-suite (drafts 4, 6 and 7): every case of every
// file, the optional ones with format checking. Its remote documents
// (http://localhost:1234/...) and the drafts' meta-schemas are given to the
// resolver from files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "xml/json_schema/schema_json.h"

namespace fs = std::filesystem;
using zvschema::Json;

namespace {

fs::path DossierSuite() {
  const char* psz = std::getenv("ZV_JSON_SCHEMA_SUITE");
  return psz != nullptr ? fs::path(psz) : fs::path("/usr/share/json-schema-test-suite");
}

// The meta-schemas, as Debian's python3-jsonschema ships them.
const fs::path kDossierMeta = "/usr/lib/python3/dist-packages/jsonschema/schemas";

Json Lit(const fs::path& p) {
  std::ifstream f(p);
  return Json::parse(f);
}

class CDocuments {
 public:
  const Json* pCherche(const std::string& sURI) {
    auto i = m_cache.find(sURI);
    if (i != m_cache.end()) return &i->second;
    fs::path p;
    const std::string sLocal = "http://localhost:1234/";
    if (sURI.compare(0, sLocal.size(), sLocal) == 0) {
      p = DossierSuite() / "remotes" / sURI.substr(sLocal.size());
    } else if (sURI == "http://json-schema.org/draft-04/schema") {
      p = kDossierMeta / "draft4.json";
    } else if (sURI == "http://json-schema.org/draft-06/schema") {
      p = kDossierMeta / "draft6.json";
    } else if (sURI == "http://json-schema.org/draft-07/schema") {
      p = kDossierMeta / "draft7.json";
    }
    if (p.empty() || !fs::is_regular_file(p)) return nullptr;
    return &(m_cache[sURI] = Lit(p));
  }

 private:
  std::map<std::string, Json> m_cache;
};

struct CBrouillon {
  const char* pszDossier;
  zvschema::EVersion eVersion;
};

class SuiteSchema : public ::testing::TestWithParam<CBrouillon> {};

TEST_P(SuiteSchema, EveryCaseGivesTheExpectedVerdict) {
  const fs::path dossier = DossierSuite() / "tests" / GetParam().pszDossier;
  if (!fs::is_directory(dossier)) {
    GTEST_SKIP() << "json-schema-test-suite not found at " << dossier
                 << " (install Debian's json-schema-test-suite, or set ZV_JSON_SCHEMA_SUITE)";
  }
  CDocuments documents;
  int nCas = 0;
  std::vector<std::string> echecs;
  for (const auto& e : fs::recursive_directory_iterator(dossier)) {
    if (e.path().extension() != ".json") continue;
    const bool bOptionnel = e.path().string().find("/optional/") != std::string::npos;
    const Json fichier = Lit(e.path());
    for (const Json& groupe : fichier) {
      zvschema::COptionsSchema o;
      o.eVersionDefaut = GetParam().eVersion;
      o.sBase = "zvxml://schema.invalid/jsonschema";
      o.bFormats = bOptionnel;
      o.fResolveur = [&](const std::string& s) { return documents.pCherche(s); };
      const std::string sGroupe = e.path().filename().string() + ": " + groupe["description"].get<std::string>();
      std::unique_ptr<zvschema::CSchemaJSON> pSchema;
      try {
        pSchema = zvschema::CSchemaJSON::pCompile(groupe["schema"], o);
      } catch (const std::exception& x) {
        echecs.push_back(sGroupe + ": not compiled: " + x.what());
        continue;
      }
      for (const Json& cas : groupe["tests"]) {
        ++nCas;
        std::vector<zvschema::CViolation> v;
        const bool bAttendu = cas["valid"].get<bool>();
        const bool bSilencieux = pSchema->bValide(cas["data"], nullptr);
        const bool bComplet = pSchema->bValide(cas["data"], &v);
        if (bSilencieux != bAttendu || bComplet != bAttendu || bComplet != v.empty()) {
          echecs.push_back(sGroupe + " / " + cas["description"].get<std::string>());
        }
      }
    }
  }
  EXPECT_GT(nCas, 100);
  std::string s;
  for (const auto& x : echecs) s += x + "\n";
  EXPECT_TRUE(echecs.empty()) << echecs.size() << " of " << nCas << " cases fail:\n" << s;
}

INSTANTIATE_TEST_SUITE_P(Brouillons, SuiteSchema,
                         ::testing::Values(CBrouillon{"draft4", zvschema::EVersion::k4},
                                           CBrouillon{"draft6", zvschema::EVersion::k6},
                                           CBrouillon{"draft7", zvschema::EVersion::k7}),
                         [](const auto& i) { return std::string(i.param.pszDossier); });

}  // namespace
