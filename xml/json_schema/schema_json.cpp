// Compiling: indexing the schema resources and building the nodes.
#include "xml/json_schema/schema_json.h"

#include <stdexcept>

#include "xml/json_schema/noeud_schema.h"
#include "xml/json_schema/uri_schema.h"

namespace zvschema {

namespace {

[[noreturn]] void Refuse(const std::string& s) { throw std::invalid_argument(s); }

bool bApres(EVersion a, EVersion b) { return static_cast<int>(a) >= static_cast<int>(b); }

const char* pszMotId(EVersion e) { return e == EVersion::k4 ? "id" : "$id"; }

// Keywords whose value is one subschema, an array of them, or a map of them.
constexpr const char* kapszUn[] = {"additionalItems", "additionalProperties", "not", "contains", "propertyNames", "if",
                                   "then", "else", "unevaluatedItems", "unevaluatedProperties", "contentSchema"};
constexpr const char* kapszTableau[] = {"allOf", "anyOf", "oneOf", "prefixItems"};
constexpr const char* kapszTable[] = {"properties", "patternProperties", "definitions", "$defs", "dependentSchemas",
                                      "dependencies"};

bool bEstSchema(const Json& j) { return j.is_object() || j.is_boolean(); }

int64_t nEntier(const Json& j, const char* pszMot) {
  if (!bEstEntier(j) || nCompareNombres(j, Json(0)) < 0) Refuse(std::string("\"") + pszMot + "\" must be a non-negative integer");
  return j.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX))
         : j.is_number_integer() ? j.get<int64_t>()
                                 : static_cast<int64_t>(j.get<double>());
}

std::string SansDiese(std::string s) {
  if (!s.empty() && s.back() == '#') s.pop_back();
  return s;
}

// The library's tree builder with a bound on nesting, so that a hostile text
// cannot make the later recursive walks run out of stack.
class CLecteurBorne : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit CLecteurBorne(Json& j) : json_sax_dom_parser(j, true) {}
  bool start_object(std::size_t n) {
    Entre();
    return json_sax_dom_parser::start_object(n);
  }
  bool end_object() {
    --m_nProfondeur;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t n) {
    Entre();
    return json_sax_dom_parser::start_array(n);
  }
  bool end_array() {
    --m_nProfondeur;
    return json_sax_dom_parser::end_array();
  }

 private:
  void Entre() {
    if (++m_nProfondeur > kProfondeurMax) {
      throw Json::parse_error::create(113, 0, "nesting deeper than 1024 levels", nullptr);
    }
  }
  static constexpr size_t kProfondeurMax = 1024;
  size_t m_nProfondeur = 0;
};

}  // namespace

Json LitJSON(std::string_view texte) {
  Json j;
  CLecteurBorne l(j);
  Json::sax_parse(texte.begin(), texte.end(), &l);
  return j;
}

bool bVersionDeSchema(const std::string& sIdentifiant, EVersion& eVersion) {
  std::string s = SansDiese(sIdentifiant);
  if (s.compare(0, 8, "https://") == 0) s.erase(4, 1);
  if (s == "http://json-schema.org/draft-04/schema") {
    eVersion = EVersion::k4;
  } else if (s == "http://json-schema.org/draft-06/schema") {
    eVersion = EVersion::k6;
  } else if (s == "http://json-schema.org/draft-07/schema") {
    eVersion = EVersion::k7;
  } else if (s == "http://json-schema.org/draft/2019-09/schema") {
    eVersion = EVersion::k201909;
  } else if (s == "http://json-schema.org/draft/2020-12/schema") {
    eVersion = EVersion::k202012;
  } else {
    return false;
  }
  return true;
}

void CSchemaJSON::CImplementation::Indexe(const Json& j, std::string sBase, EVersion eVersion, CRessource* pRes) {
  if (infos.count(&j) != 0) return;
  if (j.is_object()) {
    const auto iSchema = j.find("$schema");
    if (iSchema != j.end() && iSchema->is_string() && !bVersionDeSchema(iSchema->get<std::string>(), eVersion)) {
      Refuse("unsupported $schema \"" + iSchema->get<std::string>() + "\"");
    }
    const auto iId = j.find(pszMotId(eVersion));
    const bool bRefMasque = !bApres(eVersion, EVersion::k201909) && j.contains("$ref");
    if (iId != j.end() && iId->is_string() && !bRefMasque) {
      const std::string& sId = iId->get_ref<const std::string&>();
      if (!sId.empty() && sId[0] == '#' && !bApres(eVersion, EVersion::k201909)) {
        ancres[std::string(SansFragment(sBase)) + sId] = &j;
      } else {
        sBase = SansDiese(ResoutURI(sBase, sId));
        auto& p = ressources[std::string(SansFragment(sBase))];
        if (!p) {
          p = std::make_unique<CRessource>();
          p->sURI = std::string(SansFragment(sBase));
          p->pRacine = &j;
          p->eVersion = eVersion;
        }
        pRes = p.get();
      }
    }
    if (bApres(eVersion, EVersion::k201909)) {
      const std::string sDoc(SansFragment(sBase));
      const auto iAncre = j.find("$anchor");
      if (iAncre != j.end() && iAncre->is_string()) ancres[sDoc + "#" + iAncre->get<std::string>()] = &j;
      const auto iDyn = j.find("$dynamicAnchor");
      if (eVersion == EVersion::k202012 && iDyn != j.end() && iDyn->is_string()) {
        ancres[sDoc + "#" + iDyn->get<std::string>()] = &j;
        pRes->ancresDynamiques[iDyn->get<std::string>()] = &j;
      }
      const auto iRec = j.find("$recursiveAnchor");
      if (eVersion == EVersion::k201909 && iRec != j.end() && iRec->is_boolean() && iRec->get<bool>() &&
          pRes->pRacine == &j) {
        pRes->bAncreRecursive = true;
      }
    }
    infos[&j] = CInfo{sBase, eVersion, pRes};
    for (const char* psz : kapszUn) {
      const auto i = j.find(psz);
      if (i != j.end() && bEstSchema(*i)) Indexe(*i, sBase, eVersion, pRes);
    }
    for (const char* psz : kapszTableau) {
      const auto i = j.find(psz);
      if (i != j.end() && i->is_array()) {
        for (const Json& s : *i) Indexe(s, sBase, eVersion, pRes);
      }
    }
    for (const char* psz : kapszTable) {
      const auto i = j.find(psz);
      if (i != j.end() && i->is_object()) {
        for (const Json& s : *i) {
          if (bEstSchema(s)) Indexe(s, sBase, eVersion, pRes);
        }
      }
    }
    const auto iItems = j.find("items");
    if (iItems != j.end()) {
      if (iItems->is_array()) {
        for (const Json& s : *iItems) Indexe(s, sBase, eVersion, pRes);
      } else if (bEstSchema(*iItems)) {
        Indexe(*iItems, sBase, eVersion, pRes);
      }
    }
  } else {
    infos[&j] = CInfo{sBase, eVersion, pRes};
  }
}

CRessource* CSchemaJSON::CImplementation::pRessource(const std::string& sURI) {
  const auto i = ressources.find(sURI);
  if (i != ressources.end()) return i->second.get();
  const Json* pDocument = options.fResolveur ? options.fResolveur(sURI) : nullptr;
  if (pDocument == nullptr || pDocument->is_null()) return nullptr;
  documents.push_back(std::make_unique<Json>(*pDocument));
  const Json& j = *documents.back();
  auto p = std::make_unique<CRessource>();
  p->sURI = sURI;
  p->pRacine = &j;
  p->eVersion = options.eVersionDefaut;
  CRessource* pRes = p.get();
  ressources[sURI] = std::move(p);
  Indexe(j, sURI, options.eVersionDefaut, pRes);
  pRes->eVersion = infos[&j].eVersion;
  return pRes;
}

const Json* CSchemaJSON::CImplementation::pResout(const std::string& sBase, const std::string& sReference,
                                                   std::string* psURI) {
  const std::string sURI = ResoutURI(sBase, sReference);
  if (psURI != nullptr) *psURI = sURI;
  const std::string sDoc(SansFragment(sURI));
  const std::string sFragment(Fragment(sURI));
  CRessource* pRes = pRessource(sDoc);
  if (!sFragment.empty() && sFragment[0] != '/') {
    const auto i = ancres.find(sDoc + "#" + sFragment);
    if (i != ancres.end()) return i->second;
    if (pRes == nullptr) Refuse("cannot resolve the reference \"" + sURI + "\"");
    Refuse("no anchor \"" + sFragment + "\" in \"" + sDoc + "\"");
  }
  if (pRes == nullptr) Refuse("cannot resolve the reference \"" + sURI + "\"");
  std::vector<std::string> jetons;
  if (!bDecodePointeur(sFragment, jetons)) Refuse("bad fragment in \"" + sURI + "\"");
  const Json* p = pRes->pRacine;
  for (const std::string& s : jetons) {
    if (p->is_object()) {
      const auto i = p->find(s);
      if (i == p->end()) Refuse("the reference \"" + sURI + "\" points to nothing");
      p = &*i;
    } else if (p->is_array()) {
      size_t n = 0;
      if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) {
        Refuse("the reference \"" + sURI + "\" points to nothing");
      }
      n = std::stoul(s);
      if (n >= p->size()) Refuse("the reference \"" + sURI + "\" points to nothing");
      p = &(*p)[n];
    } else {
      Refuse("the reference \"" + sURI + "\" points to nothing");
    }
  }
  if (infos.count(p) == 0) Indexe(*p, pRes->sURI, pRes->eVersion, pRes);
  return p;
}

CNoeud* CSchemaJSON::CImplementation::pNoeud(const Json& j) {
  auto& p = noeuds[&j];
  if (p) return p.get();
  p = std::make_unique<CNoeud>();
  CNoeud* pN = p.get();
  const auto iInfo = infos.find(&j);
  if (iInfo == infos.end()) Refuse("internal: schema not indexed");
  const CInfo info = iInfo->second;
  pN->pJson = &j;
  pN->eVersion = info.eVersion;
  pN->pRessource = info.pRessource;
  if (j.is_boolean()) {
    pN->bBooleen = true;
    pN->bValeurBooleen = j.get<bool>();
    return pN;
  }
  if (!j.is_object()) Refuse("a schema must be an object or a boolean");
  Remplit(*pN, j, info);
  return pN;
}

void CSchemaJSON::CImplementation::Remplit(CNoeud& n, const Json& j, const CInfo& info) {
  const EVersion e = info.eVersion;
  const bool b6 = bApres(e, EVersion::k6), b7 = bApres(e, EVersion::k7), b2019 = bApres(e, EVersion::k201909),
             b2020 = e == EVersion::k202012;
  auto un = [&](const char* psz) -> CNoeud* {
    const auto i = j.find(psz);
    if (i == j.end()) return nullptr;
    if (!bEstSchema(*i)) Refuse(std::string("\"") + psz + "\" must be a schema");
    return pNoeud(*i);
  };
  auto liste = [&](const char* psz, std::vector<CNoeud*>& v) {
    const auto i = j.find(psz);
    if (i == j.end()) return;
    if (!i->is_array() || i->empty()) Refuse(std::string("\"") + psz + "\" must be a non-empty array of schemas");
    for (const Json& s : *i) v.push_back(pNoeud(s));
  };
  auto entier = [&](const char* psz, int64_t& n) {
    const auto i = j.find(psz);
    if (i != j.end()) n = nEntier(*i, psz);
  };
  auto nombre = [&](const char* psz) -> const Json* {
    const auto i = j.find(psz);
    if (i == j.end()) return nullptr;
    if (!bEstNombre(*i)) Refuse(std::string("\"") + psz + "\" must be a number");
    return &*i;
  };

  const auto iRef = j.find("$ref");
  if (iRef != j.end() && iRef->is_string()) {
    n.pRef = pNoeud(*pResout(info.sBase, iRef->get<std::string>()));
    if (!b2019) {
      n.bRefSeule = true;
      return;
    }
  }
  if (e == EVersion::k201909) {
    const auto iRec = j.find("$recursiveRef");
    if (iRec != j.end() && iRec->is_string()) {
      const Json* p = pResout(info.sBase, iRec->get<std::string>());
      n.pRefRecursive = pNoeud(*p);
      const auto iCible = infos.find(p);
      n.bRefRecursiveDynamique = iCible != infos.end() && iCible->second.pRessource->pRacine == p &&
                                 iCible->second.pRessource->bAncreRecursive;
    }
  }
  if (b2020) {
    const auto iDyn = j.find("$dynamicRef");
    if (iDyn != j.end() && iDyn->is_string()) {
      std::string sURI;
      const Json* p = pResout(info.sBase, iDyn->get<std::string>(), &sURI);
      n.pRefDynamique = pNoeud(*p);
      const std::string sAncre(Fragment(sURI));
      const auto iA = p->is_object() ? p->find("$dynamicAnchor") : Json::const_iterator();
      if (p->is_object() && iA != p->end() && iA->is_string() && iA->get<std::string>() == sAncre) {
        n.sAncreDynamique = sAncre;
      }
    }
  }

  const auto iType = j.find("type");
  if (iType != j.end()) {
    auto bit = [&](const Json& t) -> uint32_t {
      if (!t.is_string()) Refuse("\"type\" must name types");
      const std::string& s = t.get_ref<const std::string&>();
      if (s == "null") return kTypeNull;
      if (s == "boolean") return kTypeBooleen;
      if (s == "object") return kTypeObjet;
      if (s == "array") return kTypeTableau;
      if (s == "number") return kTypeNombre;
      if (s == "string") return kTypeChaine;
      if (s == "integer") return kTypeEntier;
      Refuse("unknown type \"" + s + "\"");
    };
    if (iType->is_array()) {
      for (const Json& t : *iType) n.nTypes |= bit(t);
    } else {
      n.nTypes = bit(*iType);
    }
    // Marks the keyword as present: an empty list admits nothing.
    n.nTypes |= kTypePresent;
  }
  const auto iEnum = j.find("enum");
  if (iEnum != j.end()) {
    if (!iEnum->is_array()) Refuse("\"enum\" must be an array");
    n.pEnum = &*iEnum;
  }
  if (b6) {
    const auto iConst = j.find("const");
    if (iConst != j.end()) n.pConst = &*iConst;
  }
  liste("allOf", n.allOf);
  liste("anyOf", n.anyOf);
  liste("oneOf", n.oneOf);
  n.pNot = un("not");
  if (b7) {
    n.pIf = un("if");
    if (n.pIf != nullptr) {
      n.pThen = un("then");
      n.pElse = un("else");
    }
  }

  n.pMinimum = nombre("minimum");
  n.pMaximum = nombre("maximum");
  if (b6) {
    n.pMinimumExclusif = nombre("exclusiveMinimum");
    n.pMaximumExclusif = nombre("exclusiveMaximum");
  } else {
    const auto iMin = j.find("exclusiveMinimum"), iMax = j.find("exclusiveMaximum");
    n.bMinimumExclusif = iMin != j.end() && iMin->is_boolean() && iMin->get<bool>();
    n.bMaximumExclusif = iMax != j.end() && iMax->is_boolean() && iMax->get<bool>();
  }
  n.pMultiple = nombre("multipleOf");
  if (n.pMultiple != nullptr && nCompareNombres(*n.pMultiple, Json(0)) <= 0) Refuse("\"multipleOf\" must be above 0");

  entier("minLength", n.nLongueurMin);
  entier("maxLength", n.nLongueurMax);
  const auto iMotif = j.find("pattern");
  if (iMotif != j.end()) {
    if (!iMotif->is_string()) Refuse("\"pattern\" must be a text");
    std::string sErreur;
    n.pMotif = std::make_unique<CMotifSchema>();
    n.pMotif->sTexte = iMotif->get<std::string>();
    n.pMotif->pExpression = CExpressionSchema::pCompile(n.pMotif->sTexte, sErreur);
    if (!n.pMotif->pExpression) Refuse(sErreur);
  }
  if (options.bFormats) {
    const auto iFormat = j.find("format");
    if (iFormat != j.end() && iFormat->is_string()) n.sFormat = iFormat->get<std::string>();
    // Up to draft 7 the content keywords may be checked like formats; later
    // drafts made them annotations only.
    if (!b2019) {
      const auto iEnc = j.find("contentEncoding"), iMedia = j.find("contentMediaType");
      if (iEnc != j.end() && iEnc->is_string()) n.sEncodageContenu = iEnc->get<std::string>();
      if (iMedia != j.end() && iMedia->is_string()) n.sTypeContenu = iMedia->get<std::string>();
    }
  }

  const auto iItems = j.find("items");
  if (b2020) {
    liste("prefixItems", n.prefixe);
    n.pszMotItems = "prefixItems";
    n.pItems = un("items");
    n.pszMotReste = "items";
  } else if (iItems != j.end() && iItems->is_array()) {
    for (const Json& s : *iItems) n.prefixe.push_back(pNoeud(s));
    n.pszMotItems = "items";
    n.pItems = un("additionalItems");
    n.pszMotReste = "additionalItems";
  } else {
    n.pItems = un("items");
  }
  if (b6) {
    n.pContains = un("contains");
    if (b2019 && n.pContains != nullptr) {
      entier("minContains", n.nContainsMin);
      entier("maxContains", n.nContainsMax);
    }
  }
  entier("minItems", n.nItemsMin);
  entier("maxItems", n.nItemsMax);
  const auto iUniques = j.find("uniqueItems");
  n.bUniques = iUniques != j.end() && iUniques->is_boolean() && iUniques->get<bool>();
  if (b2019) n.pItemsNonEvalues = un("unevaluatedItems");

  const auto iProps = j.find("properties");
  if (iProps != j.end()) {
    if (!iProps->is_object()) Refuse("\"properties\" must be an object");
    for (auto i = iProps->begin(); i != iProps->end(); ++i) {
      if (!bEstSchema(i.value())) Refuse("\"properties\" must hold schemas");
      n.proprietes.emplace_back(i.key(), pNoeud(i.value()));
    }
  }
  const auto iMotifs = j.find("patternProperties");
  if (iMotifs != j.end()) {
    if (!iMotifs->is_object()) Refuse("\"patternProperties\" must be an object");
    for (auto i = iMotifs->begin(); i != iMotifs->end(); ++i) {
      std::string sErreur;
      CMotifSchema m;
      m.sTexte = i.key();
      m.pExpression = CExpressionSchema::pCompile(i.key(), sErreur);
      if (!m.pExpression) Refuse(sErreur);
      n.motifs.emplace_back(std::move(m), pNoeud(i.value()));
    }
  }
  n.pProprietesAdditionnelles = un("additionalProperties");
  const auto iRequises = j.find("required");
  if (iRequises != j.end()) {
    if (!iRequises->is_array()) Refuse("\"required\" must be an array of texts");
    for (const Json& s : *iRequises) {
      if (!s.is_string()) Refuse("\"required\" must be an array of texts");
      n.requises.push_back(s.get<std::string>());
    }
  }
  entier("minProperties", n.nProprietesMin);
  entier("maxProperties", n.nProprietesMax);
  if (b6) n.pNomsProprietes = un("propertyNames");
  auto noms = [&](const Json& t, std::vector<std::string>& v, const char* psz) {
    if (!t.is_array()) Refuse(std::string("\"") + psz + "\" must list property names");
    for (const Json& s : t) {
      if (!s.is_string()) Refuse(std::string("\"") + psz + "\" must list property names");
      v.push_back(s.get<std::string>());
    }
  };
  if (b2019) {
    const auto iReq = j.find("dependentRequired");
    if (iReq != j.end() && iReq->is_object()) {
      for (auto i = iReq->begin(); i != iReq->end(); ++i) {
        n.dependancesRequises.emplace_back(i.key(), std::vector<std::string>());
        noms(i.value(), n.dependancesRequises.back().second, "dependentRequired");
      }
    }
    const auto iSch = j.find("dependentSchemas");
    if (iSch != j.end() && iSch->is_object()) {
      for (auto i = iSch->begin(); i != iSch->end(); ++i) n.dependancesSchemas.emplace_back(i.key(), pNoeud(i.value()));
    }
    n.pProprietesNonEvaluees = un("unevaluatedProperties");
  } else {
    const auto iDep = j.find("dependencies");
    if (iDep != j.end() && iDep->is_object()) {
      n.pszMotDependanceRequise = n.pszMotDependanceSchema = "dependencies";
      for (auto i = iDep->begin(); i != iDep->end(); ++i) {
        if (i.value().is_array()) {
          n.dependancesRequises.emplace_back(i.key(), std::vector<std::string>());
          noms(i.value(), n.dependancesRequises.back().second, "dependencies");
        } else {
          if (!bEstSchema(i.value())) Refuse("\"dependencies\" must hold schemas or name lists");
          n.dependancesSchemas.emplace_back(i.key(), pNoeud(i.value()));
        }
      }
    }
  }
}

CSchemaJSON::CSchemaJSON(std::unique_ptr<CImplementation> p) : m_p(std::move(p)) {}
CSchemaJSON::~CSchemaJSON() = default;

std::unique_ptr<CSchemaJSON> CSchemaJSON::pCompile(const Json& document, const COptionsSchema& options) {
  auto p = std::make_unique<CImplementation>();
  p->options = options;
  p->documents.push_back(std::make_unique<Json>(document));
  const Json& j = *p->documents.back();
  if (!bEstSchema(j)) Refuse("a schema must be an object or a boolean");
  auto pRes = std::make_unique<CRessource>();
  const std::string sBase(SansFragment(options.sBase));
  pRes->sURI = sBase;
  pRes->pRacine = &j;
  CRessource* pR = pRes.get();
  p->ressources[sBase] = std::move(pRes);
  p->Indexe(j, sBase, options.eVersionDefaut, pR);
  pR->eVersion = p->infos[&j].eVersion;
  p->pRacine = p->pNoeud(j);
  // The targets a dynamic or recursive reference may land on, compiled now
  // so that checking never compiles.
  size_t nVus = 0;
  while (nVus != p->ressources.size()) {
    nVus = p->ressources.size();
    std::vector<CRessource*> v;
    for (auto& [s, r] : p->ressources) v.push_back(r.get());
    for (CRessource* r : v) {
      if (r->pNoeudRacine == nullptr) r->pNoeudRacine = p->pNoeud(*r->pRacine);
      for (auto& [s, pj] : r->ancresDynamiques) {
        if (r->noeudsDynamiques.count(s) == 0) r->noeudsDynamiques[s] = p->pNoeud(*pj);
      }
    }
  }
  return std::unique_ptr<CSchemaJSON>(new CSchemaJSON(std::move(p)));
}

bool CSchemaJSON::bValide(const Json& instance, std::vector<CViolation>* pViolations) const {
  return m_p->bEvalue(instance, pViolations);
}

}  // namespace zvschema
