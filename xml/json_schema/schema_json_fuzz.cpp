// Fuzz entry of schema compiling and checking: the input's first line is a
// schema, the rest an instance. Any text either fails to read or compile
// with an exception of the standard family, or compiles; a compiled schema
// checks the instance (and the schema document itself) with the same verdict
// whether or not the violations are listed, and lists some exactly when it
// refuses.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "xml/json_schema/schema_json.h"

namespace {

void Verifie(const zvschema::CSchemaJSON& s, const zvschema::Json& instance) {
  std::vector<zvschema::CViolation> v;
  const bool bComplet = s.bValide(instance, &v);
  if (bComplet != s.bValide(instance, nullptr) || bComplet != v.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::string sTexte(reinterpret_cast<const char*>(pDonnees), nTaille);
  const size_t n = sTexte.find('\n');
  const std::string sSchema = sTexte.substr(0, n);
  const std::string sInstance = n == std::string::npos ? std::string() : sTexte.substr(n + 1);
  std::unique_ptr<zvschema::CSchemaJSON> p;
  zvschema::Json schema;
  try {
    schema = zvschema::LitJSON(sSchema);
    zvschema::COptionsSchema o;
    o.sBase = "zvxml://schema.invalid/jsonschema";
    o.bFormats = (nTaille & 1) != 0;
    o.fResolveur = [&](const std::string& s) { return s == o.sBase ? &schema : nullptr; };
    p = zvschema::CSchemaJSON::pCompile(schema, o);
  } catch (const std::exception&) {
    return 0;
  }
  try {
    Verifie(*p, schema);
    Verifie(*p, zvschema::LitJSON(sInstance));
  } catch (const nlohmann::json::parse_error&) {
  } catch (const std::runtime_error&) {
    // A schema that applies itself without end: refused, not run.
  }
  return 0;
}
