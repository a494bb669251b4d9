// A JSON Schema compiled for checking instances: drafts 4, 6, 7, 2019-09 and
// 2020-12 over nlohmann-json values (objects with sorted members).
//
// Compiling indexes every schema resource ($id, anchors, dynamic and
// recursive anchors) of the document and of the documents its references
// reach through the resolver, resolves every static reference, and turns
// each schema object into a node that holds its keywords ready to run.
// Checking walks the nodes over the instance; violations are reported in the
// order the keywords run. A compiled schema is immutable once built, but a
// check uses matcher state of its patterns: one thread at a time.
//
// Decimal numbers that must compare exactly (currency, decimals of the
// language) travel as binary values of subtype kSousTypeDecimal holding
// their decimal text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zvschema {

using Json = nlohmann::json;

enum class EVersion { k4, k6, k7, k201909, k202012 };

inline constexpr uint8_t kSousTypeDecimal = 3;

struct CViolation {
  std::string sInstance;    // JSON Pointer of the value in the instance
  std::string sEvaluation;  // JSON Pointer of the keyword along the evaluation
  std::string sMotCle;
  std::string sMessage;
};

// Gives the document of an absolute URI (without fragment), or null when it
// cannot be had.
using FResolveur = std::function<const Json*(const std::string& sURI)>;

struct COptionsSchema {
  EVersion eVersionDefaut = EVersion::k202012;
  std::string sBase;
  bool bFormats = false;
  FResolveur fResolveur;
};

class CSchemaJSON {
 public:
  // Throws std::invalid_argument when the document is not a schema or a
  // reference cannot be resolved.
  static std::unique_ptr<CSchemaJSON> pCompile(const Json& document, const COptionsSchema& options);
  ~CSchemaJSON();
  CSchemaJSON(const CSchemaJSON&) = delete;
  CSchemaJSON& operator=(const CSchemaJSON&) = delete;

  // Whether the instance conforms; the violations go to pViolations when it
  // is given (all of them), otherwise the check stops at the first one.
  // Throws std::runtime_error for a schema that applies itself to the same
  // value without end.
  bool bValide(const Json& instance, std::vector<CViolation>* pViolations) const;

  struct CImplementation;

 private:
  explicit CSchemaJSON(std::unique_ptr<CImplementation> p);
  std::unique_ptr<CImplementation> m_p;
};

// Reads strict JSON (RFC 8259) nested at most 1024 deep; throws
// nlohmann::json::parse_error (a std::exception) otherwise.
Json LitJSON(std::string_view texte);

// The version a $schema identifier names; false when it names none known.
bool bVersionDeSchema(const std::string& sIdentifiant, EVersion& eVersion);

}  // namespace zvschema
