// Inside a compiled schema: the schema resources, the compiled nodes and the
// value comparisons the keywords need. Only the schema's own files include it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "xml/json_schema/expression_schema.h"
#include "xml/json_schema/schema_json.h"

namespace zvschema {

struct CNoeud;

// A schema resource: a document root or a subschema with its own $id.
struct CRessource {
  std::string sURI;
  const Json* pRacine = nullptr;
  EVersion eVersion = EVersion::k202012;
  bool bAncreRecursive = false;
  std::map<std::string, const Json*, std::less<>> ancresDynamiques;
  // Filled at the end of compiling, for the checks.
  CNoeud* pNoeudRacine = nullptr;
  std::map<std::string, CNoeud*, std::less<>> noeudsDynamiques;
};

// Bits of the "type" keyword.
enum : uint32_t {
  kTypeNull = 1,
  kTypeBooleen = 2,
  kTypeObjet = 4,
  kTypeTableau = 8,
  kTypeNombre = 16,
  kTypeChaine = 32,
  kTypeEntier = 64,
  kTypePresent = 0x80000000u,
};

struct CMotifSchema {
  std::string sTexte;
  std::unique_ptr<CExpressionSchema> pExpression;
};

struct CNoeud {
  const Json* pJson = nullptr;
  EVersion eVersion = EVersion::k202012;
  const CRessource* pRessource = nullptr;
  bool bBooleen = false;  // a true or false schema
  bool bValeurBooleen = true;

  // References.
  CNoeud* pRef = nullptr;
  bool bRefSeule = false;  // drafts up to 7: $ref hides its siblings
  CNoeud* pRefDynamique = nullptr;
  std::string sAncreDynamique;  // set when the static target carries that dynamic anchor
  CNoeud* pRefRecursive = nullptr;
  bool bRefRecursiveDynamique = false;

  // Any instance.
  uint32_t nTypes = 0;
  const Json* pEnum = nullptr;
  const Json* pConst = nullptr;
  std::vector<CNoeud*> allOf, anyOf, oneOf;
  CNoeud* pNot = nullptr;
  CNoeud* pIf = nullptr;
  CNoeud* pThen = nullptr;
  CNoeud* pElse = nullptr;

  // Numbers.
  const Json* pMinimum = nullptr;
  const Json* pMaximum = nullptr;
  const Json* pMinimumExclusif = nullptr;
  const Json* pMaximumExclusif = nullptr;
  bool bMinimumExclusif = false;  // draft 4's boolean forms
  bool bMaximumExclusif = false;
  const Json* pMultiple = nullptr;

  // Strings.
  int64_t nLongueurMin = -1;
  int64_t nLongueurMax = -1;
  std::unique_ptr<CMotifSchema> pMotif;
  std::string sFormat;
  std::string sEncodageContenu;
  std::string sTypeContenu;

  // Arrays.
  std::vector<CNoeud*> prefixe;  // items as an array, or prefixItems
  CNoeud* pItems = nullptr;      // the items after the prefix (all of them without one)
  const char* pszMotItems = "items";
  const char* pszMotReste = "items";
  CNoeud* pContains = nullptr;
  int64_t nContainsMin = -1;
  int64_t nContainsMax = -1;
  int64_t nItemsMin = -1;
  int64_t nItemsMax = -1;
  bool bUniques = false;
  CNoeud* pItemsNonEvalues = nullptr;

  // Objects.
  std::vector<std::pair<std::string, CNoeud*>> proprietes;
  std::vector<std::pair<CMotifSchema, CNoeud*>> motifs;
  CNoeud* pProprietesAdditionnelles = nullptr;
  std::vector<std::string> requises;
  int64_t nProprietesMin = -1;
  int64_t nProprietesMax = -1;
  CNoeud* pNomsProprietes = nullptr;
  std::vector<std::pair<std::string, std::vector<std::string>>> dependancesRequises;
  std::vector<std::pair<std::string, CNoeud*>> dependancesSchemas;
  const char* pszMotDependanceRequise = "dependentRequired";
  const char* pszMotDependanceSchema = "dependentSchemas";
  CNoeud* pProprietesNonEvaluees = nullptr;
};

struct CSchemaJSON::CImplementation {
  COptionsSchema options;
  std::vector<std::unique_ptr<Json>> documents;
  std::unordered_map<std::string, std::unique_ptr<CRessource>> ressources;
  std::unordered_map<std::string, const Json*> ancres;  // "uri#name"
  struct CInfo {
    std::string sBase;
    EVersion eVersion;
    CRessource* pRessource;
  };
  std::unordered_map<const Json*, CInfo> infos;
  std::unordered_map<const Json*, std::unique_ptr<CNoeud>> noeuds;
  CNoeud* pRacine = nullptr;

  void Indexe(const Json& j, std::string sBase, EVersion eVersion, CRessource* pRessource);
  CRessource* pRessource(const std::string& sURI);
  const Json* pResout(const std::string& sBase, const std::string& sReference, std::string* psURI = nullptr);
  CNoeud* pNoeud(const Json& j);
  void Remplit(CNoeud& n, const Json& j, const CInfo& info);

  bool bEvalue(const Json& instance, std::vector<CViolation>* pSortie) const;
};

// Numbers of the instance or of the schema, decimals included.
bool bEstNombre(const Json& j);
bool bEstEntier(const Json& j);
// -1, 0, 1; both must be numbers.
int nCompareNombres(const Json& a, const Json& b);
bool bMultipleDe(const Json& x, const Json& diviseur);
// A total order on values where numbers compare by value (1 equals 1.0).
int nCompareValeurs(const Json& a, const Json& b);
// Number of characters of a UTF-8 text.
int64_t nCaracteres(std::string_view s);

}  // namespace zvschema
