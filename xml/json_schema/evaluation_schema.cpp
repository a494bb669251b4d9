// Checking an instance against compiled nodes.
//
// Locations are kept as chains of segments on the stack and only written out
// as JSON Pointers when a violation is reported. Annotations (which
// properties and items some keyword looked at) are gathered only below a node
// that has unevaluatedProperties or unevaluatedItems, and only from
// subschemas that hold. Without a list of violations to fill, a check stops
// at its first failure.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "xml/json_schema/format_schema.h"
#include "xml/json_schema/noeud_schema.h"
#include "xml/json_schema/uri_schema.h"

namespace zvschema {

namespace {

struct CSegment {
  const CSegment* pParent;
  std::string_view sCle;
  int64_t nIndice;  // -1 for a name
};

std::string Pointeur(const CSegment* p, const char* pszDernier = nullptr) {
  std::vector<const CSegment*> v;
  for (; p != nullptr; p = p->pParent) v.push_back(p);
  std::string s;
  for (auto i = v.rbegin(); i != v.rend(); ++i) {
    if ((*i)->nIndice >= 0) {
      s.push_back('/');
      s.append(std::to_string((*i)->nIndice));
    } else {
      AjouteJetonPointeur(s, (*i)->sCle);
    }
  }
  if (pszDernier != nullptr) AjouteJetonPointeur(s, pszDernier);
  return s;
}

struct CAnnotations {
  bool bToutesProprietes = false;
  std::unordered_set<std::string_view> proprietes;
  size_t nItems = 0;
  bool bTousItems = false;
  std::unordered_set<size_t> contenus;

  void Fusionne(const CAnnotations& a) {
    bToutesProprietes = bToutesProprietes || a.bToutesProprietes;
    proprietes.insert(a.proprietes.begin(), a.proprietes.end());
    nItems = std::max(nItems, a.nItems);
    bTousItems = bTousItems || a.bTousItems;
    contenus.insert(a.contenus.begin(), a.contenus.end());
  }
};

uint32_t nTypesInstance(const Json& j, EVersion e) {
  switch (j.type()) {
    case Json::value_t::null: return kTypeNull;
    case Json::value_t::boolean: return kTypeBooleen;
    case Json::value_t::object: return kTypeObjet;
    case Json::value_t::array: return kTypeTableau;
    case Json::value_t::string: return kTypeChaine;
    default: break;
  }
  // Draft 4 tells integers from reals by their written form; the reader keeps
  // integers beyond 64 bits as reals, and those are integral.
  if (bEstNombre(j)) {
    const bool bForme = e != EVersion::k4 || !j.is_number_float() || std::fabs(j.get<double>()) >= 9.3e18;
    return kTypeNombre | (bEstEntier(j) && bForme ? static_cast<uint32_t>(kTypeEntier) : 0u);
  }
  return 0;
}

bool bDecodeBase64(const std::string& s, std::string& sSortie) {
  sSortie.clear();
  uint32_t nBits = 0;
  int nCompte = 0;
  size_t nRemplissage = 0;
  for (const char c : s) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { ++nRemplissage; continue; }
    else return false;
    if (nRemplissage != 0) return false;
    nBits = (nBits << 6) | static_cast<uint32_t>(v);
    if (++nCompte == 4) {
      sSortie.push_back(static_cast<char>(nBits >> 16));
      sSortie.push_back(static_cast<char>(nBits >> 8));
      sSortie.push_back(static_cast<char>(nBits));
      nBits = 0;
      nCompte = 0;
    }
  }
  if (nCompte == 1 || nRemplissage > 2) return false;
  if (nCompte == 2) sSortie.push_back(static_cast<char>(nBits >> 4));
  if (nCompte == 3) {
    sSortie.push_back(static_cast<char>(nBits >> 10));
    sSortie.push_back(static_cast<char>(nBits >> 2));
  }
  return true;
}

std::string Apercu(const Json& j) {
  if (j.is_binary()) return std::string(reinterpret_cast<const char*>(j.get_binary().data()), j.get_binary().size());
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 80) {
    s.resize(77);
    s.append("...");
  }
  return s;
}

std::string ListeNoms(const std::vector<std::string_view>& v) {
  std::string s;
  for (const auto& n : v) {
    if (!s.empty()) s.append(", ");
    s.append("\"").append(n).append("\"");
  }
  return s;
}

class CEvaluateur {
 public:
  explicit CEvaluateur(std::vector<CViolation>* pSortie) : m_pSortie(pSortie) {}

  bool bEvalue(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA);

 private:
  // Runs a subschema without reporting: for anyOf, oneOf, not, if, contains.
  bool bEssaie(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA) {
    std::vector<CViolation>* p = m_pSortie;
    m_pSortie = nullptr;
    const bool b = bEvalue(n, inst, pI, pE, pA);
    m_pSortie = p;
    return b;
  }

  // A subschema applied to the same instance: its annotations count only
  // when it holds.
  bool bEnPlace(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA) {
    if (pA == nullptr) return bEvalue(n, inst, pI, pE, nullptr);
    CAnnotations a;
    if (!bEvalue(n, inst, pI, pE, &a)) return false;
    pA->Fusionne(a);
    return true;
  }

  void Signale(const CSegment* pI, const CSegment* pE, const char* pszMot, std::string sMessage) {
    if (m_pSortie == nullptr) return;
    m_pSortie->push_back(CViolation{Pointeur(pI), Pointeur(pE, pszMot), pszMot, std::move(sMessage)});
  }

  bool bNombre(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE);
  bool bChaine(const CNoeud& n, const std::string& s, const CSegment* pI, const CSegment* pE);
  bool bTableau(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA);
  bool bObjet(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA);
  bool bNonEvalues(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations& a);

  std::vector<CViolation>* m_pSortie;
  std::vector<const CRessource*> m_portee;
  // The nodes being applied, with their instance: a node applied again to
  // the same instance inside itself ({"$ref": "#"}) would never end.
  std::vector<std::pair<const CNoeud*, const Json*>> m_enCours;
};

#define ZV_ECHEC()                          \
  do {                                      \
    bOk = false;                            \
    if (m_pSortie == nullptr) return false; \
  } while (0)

bool CEvaluateur::bNombre(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE) {
  bool bOk = true;
  if (n.pMinimum != nullptr) {
    const int c = nCompareNombres(inst, *n.pMinimum);
    if (c < 0 || (c == 0 && n.bMinimumExclusif)) {
      Signale(pI, pE, "minimum", Apercu(inst) + (n.bMinimumExclusif ? " is not above " : " is below the minimum ") + Apercu(*n.pMinimum));
      ZV_ECHEC();
    }
  }
  if (n.pMaximum != nullptr) {
    const int c = nCompareNombres(inst, *n.pMaximum);
    if (c > 0 || (c == 0 && n.bMaximumExclusif)) {
      Signale(pI, pE, "maximum", Apercu(inst) + (n.bMaximumExclusif ? " is not below " : " is above the maximum ") + Apercu(*n.pMaximum));
      ZV_ECHEC();
    }
  }
  if (n.pMinimumExclusif != nullptr && nCompareNombres(inst, *n.pMinimumExclusif) <= 0) {
    Signale(pI, pE, "exclusiveMinimum", Apercu(inst) + " is not above " + Apercu(*n.pMinimumExclusif));
    ZV_ECHEC();
  }
  if (n.pMaximumExclusif != nullptr && nCompareNombres(inst, *n.pMaximumExclusif) >= 0) {
    Signale(pI, pE, "exclusiveMaximum", Apercu(inst) + " is not below " + Apercu(*n.pMaximumExclusif));
    ZV_ECHEC();
  }
  if (n.pMultiple != nullptr && !bMultipleDe(inst, *n.pMultiple)) {
    Signale(pI, pE, "multipleOf", Apercu(inst) + " is not a multiple of " + Apercu(*n.pMultiple));
    ZV_ECHEC();
  }
  return bOk;
}

bool CEvaluateur::bChaine(const CNoeud& n, const std::string& s, const CSegment* pI, const CSegment* pE) {
  bool bOk = true;
  if (n.nLongueurMin >= 0 || n.nLongueurMax >= 0) {
    const int64_t nLongueur = nCaracteres(s);
    if (n.nLongueurMin >= 0 && nLongueur < n.nLongueurMin) {
      Signale(pI, pE, "minLength", "text of " + std::to_string(nLongueur) + " characters, at least " + std::to_string(n.nLongueurMin) + " expected");
      ZV_ECHEC();
    }
    if (n.nLongueurMax >= 0 && nLongueur > n.nLongueurMax) {
      Signale(pI, pE, "maxLength", "text of " + std::to_string(nLongueur) + " characters, at most " + std::to_string(n.nLongueurMax) + " expected");
      ZV_ECHEC();
    }
  }
  if (n.pMotif) {
    bool bEchec = false;
    if (!n.pMotif->pExpression->bTrouve(s, bEchec)) {
      Signale(pI, pE, "pattern",
              bEchec ? "the pattern \"" + n.pMotif->sTexte + "\" could not be evaluated on the text"
                     : "the text does not match the pattern \"" + n.pMotif->sTexte + "\"");
      ZV_ECHEC();
    }
  }
  if (!n.sFormat.empty() && !bFormatValide(n.sFormat, s)) {
    Signale(pI, pE, "format", "\"" + s.substr(0, 80) + "\" is not a valid " + n.sFormat);
    ZV_ECHEC();
  }
  if (!n.sEncodageContenu.empty() || !n.sTypeContenu.empty()) {
    std::string sContenu = s;
    if (n.sEncodageContenu == "base64" && !bDecodeBase64(s, sContenu)) {
      Signale(pI, pE, "contentEncoding", "the text is not valid base64");
      ZV_ECHEC();
    } else if (n.sTypeContenu == "application/json" && !Json::accept(sContenu)) {
      Signale(pI, pE, "contentMediaType", "the content is not JSON");
      ZV_ECHEC();
    }
  }
  return bOk;
}

bool CEvaluateur::bTableau(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA) {
  bool bOk = true;
  const size_t nTaille = inst.size();
  if (!n.prefixe.empty()) {
    const CSegment sMot{pE, n.pszMotItems, -1};
    const size_t nFin = std::min(nTaille, n.prefixe.size());
    for (size_t i = 0; i < nFin; ++i) {
      const CSegment sI{pI, {}, static_cast<int64_t>(i)}, sE{&sMot, {}, static_cast<int64_t>(i)};
      if (!bEvalue(*n.prefixe[i], inst[i], &sI, &sE, nullptr)) ZV_ECHEC();
    }
    if (pA != nullptr) pA->nItems = std::max(pA->nItems, nFin);
  }
  if (n.pItems != nullptr && nTaille > n.prefixe.size()) {
    if (n.pItems->bBooleen && !n.pItems->bValeurBooleen) {
      Signale(pI, pE, n.pszMotReste, "at most " + std::to_string(n.prefixe.size()) + " items allowed, " + std::to_string(nTaille) + " found");
      ZV_ECHEC();
    } else {
      const CSegment sMot{pE, n.pszMotReste, -1};
      for (size_t i = n.prefixe.size(); i < nTaille; ++i) {
        const CSegment sI{pI, {}, static_cast<int64_t>(i)};
        if (!bEvalue(*n.pItems, inst[i], &sI, &sMot, nullptr)) ZV_ECHEC();
      }
    }
    if (pA != nullptr) pA->bTousItems = true;
  }
  if (n.pContains != nullptr) {
    const CSegment sMot{pE, "contains", -1};
    int64_t nTrouves = 0;
    for (size_t i = 0; i < nTaille; ++i) {
      const CSegment sI{pI, {}, static_cast<int64_t>(i)};
      if (bEssaie(*n.pContains, inst[i], &sI, &sMot, nullptr)) {
        ++nTrouves;
        if (pA != nullptr && n.eVersion == EVersion::k202012) pA->contenus.insert(i);
      }
    }
    const int64_t nMin = n.nContainsMin >= 0 ? n.nContainsMin : 1;
    if (nTrouves < nMin) {
      Signale(pI, pE, n.nContainsMin >= 0 && nTrouves > 0 ? "minContains" : "contains",
              std::to_string(nTrouves) + " items match \"contains\", at least " + std::to_string(nMin) + " expected");
      ZV_ECHEC();
    }
    if (n.nContainsMax >= 0 && nTrouves > n.nContainsMax) {
      Signale(pI, pE, "maxContains", std::to_string(nTrouves) + " items match \"contains\", at most " + std::to_string(n.nContainsMax) + " expected");
      ZV_ECHEC();
    }
  }
  if (n.nItemsMin >= 0 && static_cast<int64_t>(nTaille) < n.nItemsMin) {
    Signale(pI, pE, "minItems", std::to_string(nTaille) + " items, at least " + std::to_string(n.nItemsMin) + " expected");
    ZV_ECHEC();
  }
  if (n.nItemsMax >= 0 && static_cast<int64_t>(nTaille) > n.nItemsMax) {
    Signale(pI, pE, "maxItems", std::to_string(nTaille) + " items, at most " + std::to_string(n.nItemsMax) + " expected");
    ZV_ECHEC();
  }
  if (n.bUniques && nTaille > 1) {
    bool bDoublon = false;
    if (nTaille <= 16) {
      for (size_t i = 0; i < nTaille && !bDoublon; ++i) {
        for (size_t k = i + 1; k < nTaille && !bDoublon; ++k) bDoublon = nCompareValeurs(inst[i], inst[k]) == 0;
      }
    } else {
      std::vector<const Json*> v;
      v.reserve(nTaille);
      for (const Json& e : inst) v.push_back(&e);
      std::sort(v.begin(), v.end(), [](const Json* a, const Json* b) { return nCompareValeurs(*a, *b) < 0; });
      for (size_t i = 1; i < v.size() && !bDoublon; ++i) bDoublon = nCompareValeurs(*v[i - 1], *v[i]) == 0;
    }
    if (bDoublon) {
      Signale(pI, pE, "uniqueItems", "the array has items that are equal");
      ZV_ECHEC();
    }
  }
  return bOk;
}

bool CEvaluateur::bObjet(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA) {
  bool bOk = true;
  if (!n.proprietes.empty()) {
    // Both sides are sorted by name: one merge instead of a lookup each.
    const CSegment sMot{pE, "properties", -1};
    auto i = inst.begin();
    auto p = n.proprietes.begin();
    while (i != inst.end() && p != n.proprietes.end()) {
      const int c = i.key().compare(p->first);
      if (c < 0) {
        ++i;
      } else if (c > 0) {
        ++p;
      } else {
        const CSegment sI{pI, i.key(), -1}, sE{&sMot, p->first, -1};
        if (pA != nullptr) pA->proprietes.insert(i.key());
        if (!bEvalue(*p->second, i.value(), &sI, &sE, nullptr)) ZV_ECHEC();
        ++i;
        ++p;
      }
    }
  }
  if (!n.motifs.empty() || n.pProprietesAdditionnelles != nullptr) {
    const CSegment sMotifs{pE, "patternProperties", -1}, sAdd{pE, "additionalProperties", -1};
    std::vector<std::string_view> refusees;
    for (auto i = inst.begin(); i != inst.end(); ++i) {
      const std::string& sCle = i.key();
      const CSegment sI{pI, sCle, -1};
      bool bVue = std::binary_search(n.proprietes.begin(), n.proprietes.end(), sCle,
                                     [](const auto& a, const auto& b) {
                                       if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::string>) {
                                         return a < b.first;
                                       } else {
                                         return a.first < b;
                                       }
                                     });
      for (const auto& [m, pNoeud] : n.motifs) {
        bool bEchec = false;
        if (!m.pExpression->bTrouve(sCle, bEchec)) continue;
        bVue = true;
        if (pA != nullptr) pA->proprietes.insert(sCle);
        const CSegment sE{&sMotifs, m.sTexte, -1};
        if (!bEvalue(*pNoeud, i.value(), &sI, &sE, nullptr)) ZV_ECHEC();
      }
      if (bVue || n.pProprietesAdditionnelles == nullptr) continue;
      if (pA != nullptr) pA->proprietes.insert(sCle);
      if (n.pProprietesAdditionnelles->bBooleen && !n.pProprietesAdditionnelles->bValeurBooleen) {
        refusees.push_back(sCle);
      } else if (!bEvalue(*n.pProprietesAdditionnelles, i.value(), &sI, &sAdd, nullptr)) {
        ZV_ECHEC();
      }
    }
    if (!refusees.empty()) {
      Signale(pI, pE, "additionalProperties", "properties not allowed: " + ListeNoms(refusees));
      ZV_ECHEC();
    }
  }
  for (const std::string& s : n.requises) {
    if (!inst.contains(s)) {
      Signale(pI, pE, "required", "the property \"" + s + "\" is required");
      ZV_ECHEC();
    }
  }
  if (n.nProprietesMin >= 0 && static_cast<int64_t>(inst.size()) < n.nProprietesMin) {
    Signale(pI, pE, "minProperties", std::to_string(inst.size()) + " properties, at least " + std::to_string(n.nProprietesMin) + " expected");
    ZV_ECHEC();
  }
  if (n.nProprietesMax >= 0 && static_cast<int64_t>(inst.size()) > n.nProprietesMax) {
    Signale(pI, pE, "maxProperties", std::to_string(inst.size()) + " properties, at most " + std::to_string(n.nProprietesMax) + " expected");
    ZV_ECHEC();
  }
  if (n.pNomsProprietes != nullptr) {
    const CSegment sMot{pE, "propertyNames", -1};
    for (auto i = inst.begin(); i != inst.end(); ++i) {
      if (!bEvalue(*n.pNomsProprietes, Json(i.key()), pI, &sMot, nullptr)) ZV_ECHEC();
    }
  }
  for (const auto& [sCle, noms] : n.dependancesRequises) {
    if (!inst.contains(sCle)) continue;
    for (const std::string& s : noms) {
      if (!inst.contains(s)) {
        Signale(pI, pE, n.pszMotDependanceRequise, "the property \"" + s + "\" is required when \"" + sCle + "\" is present");
        ZV_ECHEC();
      }
    }
  }
  if (!n.dependancesSchemas.empty()) {
    const CSegment sMot{pE, n.pszMotDependanceSchema, -1};
    for (const auto& [sCle, pNoeud] : n.dependancesSchemas) {
      if (!inst.contains(sCle)) continue;
      const CSegment sE{&sMot, sCle, -1};
      if (!bEnPlace(*pNoeud, inst, pI, &sE, pA)) ZV_ECHEC();
    }
  }
  return bOk;
}

bool CEvaluateur::bNonEvalues(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations& a) {
  bool bOk = true;
  if (n.pItemsNonEvalues != nullptr && inst.is_array() && !a.bTousItems) {
    const CSegment sMot{pE, "unevaluatedItems", -1};
    size_t nRefuses = 0;
    for (size_t i = a.nItems; i < inst.size(); ++i) {
      if (a.contenus.count(i) != 0) continue;
      if (n.pItemsNonEvalues->bBooleen && !n.pItemsNonEvalues->bValeurBooleen) {
        ++nRefuses;
        continue;
      }
      const CSegment sI{pI, {}, static_cast<int64_t>(i)};
      if (!bEvalue(*n.pItemsNonEvalues, inst[i], &sI, &sMot, nullptr)) ZV_ECHEC();
    }
    if (nRefuses != 0) {
      Signale(pI, pE, "unevaluatedItems", std::to_string(nRefuses) + " items not evaluated by any keyword are not allowed");
      ZV_ECHEC();
    }
    a.bTousItems = true;
  }
  if (n.pProprietesNonEvaluees != nullptr && inst.is_object() && !a.bToutesProprietes) {
    const CSegment sMot{pE, "unevaluatedProperties", -1};
    std::vector<std::string_view> refusees;
    for (auto i = inst.begin(); i != inst.end(); ++i) {
      if (a.proprietes.count(i.key()) != 0) continue;
      if (n.pProprietesNonEvaluees->bBooleen && !n.pProprietesNonEvaluees->bValeurBooleen) {
        refusees.push_back(i.key());
        continue;
      }
      const CSegment sI{pI, i.key(), -1};
      if (!bEvalue(*n.pProprietesNonEvaluees, i.value(), &sI, &sMot, nullptr)) ZV_ECHEC();
    }
    if (!refusees.empty()) {
      Signale(pI, pE, "unevaluatedProperties", "properties not evaluated by any keyword are not allowed: " + ListeNoms(refusees));
      ZV_ECHEC();
    }
    a.bToutesProprietes = true;
  }
  return bOk;
}

bool CEvaluateur::bEvalue(const CNoeud& n, const Json& inst, const CSegment* pI, const CSegment* pE, CAnnotations* pA) {
  if (n.bBooleen) {
    if (n.bValeurBooleen) return true;
    Signale(pI, pE, "false", "the schema false admits no value");
    return false;
  }
  // Instances only ever get deeper: a cycle shows within the run of entries
  // for this same instance at the top.
  for (auto i = m_enCours.rbegin(); i != m_enCours.rend() && i->second == &inst; ++i) {
    if (i->first == &n) throw std::runtime_error("the schema applies itself to the same value without end");
  }
  // The dynamic scope: the resources entered on the way here.
  const bool bEntre = m_portee.empty() || m_portee.back() != n.pRessource;
  if (bEntre) m_portee.push_back(n.pRessource);
  m_enCours.emplace_back(&n, &inst);
  struct CSortie {
    CEvaluateur& e;
    bool b;
    ~CSortie() {
      if (b) e.m_portee.pop_back();
      e.m_enCours.pop_back();
    }
  } sortie{*this, bEntre};

  const bool bLocales = n.pItemsNonEvalues != nullptr || n.pProprietesNonEvaluees != nullptr;
  CAnnotations locales;
  CAnnotations* pL = bLocales ? &locales : pA;
  bool bOk = true;

  if (n.pRef != nullptr) {
    const CSegment sE{pE, "$ref", -1};
    if (!bEnPlace(*n.pRef, inst, pI, &sE, pL)) ZV_ECHEC();
    if (n.bRefSeule) return bOk;
  }
  if (n.pRefDynamique != nullptr) {
    const CNoeud* pCible = n.pRefDynamique;
    if (!n.sAncreDynamique.empty()) {
      for (const CRessource* r : m_portee) {
        const auto i = r->noeudsDynamiques.find(n.sAncreDynamique);
        if (i != r->noeudsDynamiques.end()) {
          pCible = i->second;
          break;
        }
      }
    }
    const CSegment sE{pE, "$dynamicRef", -1};
    if (!bEnPlace(*pCible, inst, pI, &sE, pL)) ZV_ECHEC();
  }
  if (n.pRefRecursive != nullptr) {
    const CNoeud* pCible = n.pRefRecursive;
    if (n.bRefRecursiveDynamique) {
      for (const CRessource* r : m_portee) {
        if (r->bAncreRecursive) {
          pCible = r->pNoeudRacine;
          break;
        }
      }
    }
    const CSegment sE{pE, "$recursiveRef", -1};
    if (!bEnPlace(*pCible, inst, pI, &sE, pL)) ZV_ECHEC();
  }

  if (n.nTypes != 0 && (nTypesInstance(inst, n.eVersion) & n.nTypes) == 0) {
    static const char* const kapszNoms[] = {"null", "boolean", "object", "array", "number", "string", "integer"};
    std::string s;
    for (int i = 0; i < 7; ++i) {
      if ((n.nTypes & (1u << i)) == 0) continue;
      if (!s.empty()) s.append(", ");
      s.append(kapszNoms[i]);
    }
    Signale(pI, pE, "type", Apercu(inst) + " is not of type " + (s.empty() ? std::string("(none)") : s));
    ZV_ECHEC();
  }
  if (n.pEnum != nullptr) {
    bool bTrouve = false;
    for (const Json& v : *n.pEnum) {
      if (nCompareValeurs(v, inst) == 0) {
        bTrouve = true;
        break;
      }
    }
    if (!bTrouve) {
      Signale(pI, pE, "enum", Apercu(inst) + " is not one of the values listed");
      ZV_ECHEC();
    }
  }
  if (n.pConst != nullptr && nCompareValeurs(*n.pConst, inst) != 0) {
    Signale(pI, pE, "const", Apercu(inst) + " differs from " + Apercu(*n.pConst));
    ZV_ECHEC();
  }

  if (bEstNombre(inst)) {
    if (!bNombre(n, inst, pI, pE)) ZV_ECHEC();
  } else if (inst.is_string()) {
    if (!bChaine(n, inst.get_ref<const std::string&>(), pI, pE)) ZV_ECHEC();
  } else if (inst.is_array()) {
    if (!bTableau(n, inst, pI, pE, pL)) ZV_ECHEC();
  } else if (inst.is_object()) {
    if (!bObjet(n, inst, pI, pE, pL)) ZV_ECHEC();
  }

  if (!n.allOf.empty()) {
    const CSegment sMot{pE, "allOf", -1};
    for (size_t i = 0; i < n.allOf.size(); ++i) {
      const CSegment sE{&sMot, {}, static_cast<int64_t>(i)};
      if (!bEnPlace(*n.allOf[i], inst, pI, &sE, pL)) ZV_ECHEC();
    }
  }
  if (!n.anyOf.empty()) {
    const CSegment sMot{pE, "anyOf", -1};
    bool bUn = false;
    for (size_t i = 0; i < n.anyOf.size(); ++i) {
      const CSegment sE{&sMot, {}, static_cast<int64_t>(i)};
      CAnnotations a;
      if (bEssaie(*n.anyOf[i], inst, pI, &sE, pL != nullptr ? &a : nullptr)) {
        bUn = true;
        if (pL == nullptr) break;
        pL->Fusionne(a);
      }
    }
    if (!bUn) {
      Signale(pI, pE, "anyOf", Apercu(inst) + " matches none of the schemas of \"anyOf\"");
      ZV_ECHEC();
    }
  }
  if (!n.oneOf.empty()) {
    const CSegment sMot{pE, "oneOf", -1};
    size_t nValides = 0;
    CAnnotations retenues;
    for (size_t i = 0; i < n.oneOf.size() && nValides < 2; ++i) {
      const CSegment sE{&sMot, {}, static_cast<int64_t>(i)};
      CAnnotations a;
      if (bEssaie(*n.oneOf[i], inst, pI, &sE, pL != nullptr ? &a : nullptr)) {
        ++nValides;
        retenues = std::move(a);
      }
    }
    if (nValides != 1) {
      Signale(pI, pE, "oneOf",
              Apercu(inst) + (nValides == 0 ? " matches none of the schemas of \"oneOf\"" : " matches more than one schema of \"oneOf\""));
      ZV_ECHEC();
    } else if (pL != nullptr) {
      pL->Fusionne(retenues);
    }
  }
  if (n.pNot != nullptr) {
    const CSegment sE{pE, "not", -1};
    if (bEssaie(*n.pNot, inst, pI, &sE, nullptr)) {
      Signale(pI, pE, "not", Apercu(inst) + " must not match the schema of \"not\"");
      ZV_ECHEC();
    }
  }
  if (n.pIf != nullptr) {
    const CSegment sIf{pE, "if", -1};
    CAnnotations a;
    if (bEssaie(*n.pIf, inst, pI, &sIf, pL != nullptr ? &a : nullptr)) {
      if (pL != nullptr) pL->Fusionne(a);
      const CSegment sE{pE, "then", -1};
      if (n.pThen != nullptr && !bEnPlace(*n.pThen, inst, pI, &sE, pL)) ZV_ECHEC();
    } else {
      const CSegment sE{pE, "else", -1};
      if (n.pElse != nullptr && !bEnPlace(*n.pElse, inst, pI, &sE, pL)) ZV_ECHEC();
    }
  }

  if (bLocales) {
    if (!bNonEvalues(n, inst, pI, pE, locales)) ZV_ECHEC();
    if (pA != nullptr) pA->Fusionne(locales);
  }
  return bOk;
}

#undef ZV_ECHEC

}  // namespace

bool CSchemaJSON::CImplementation::bEvalue(const Json& instance, std::vector<CViolation>* pSortie) const {
  CEvaluateur e(pSortie);
  return e.bEvalue(*pRacine, instance, nullptr, nullptr, nullptr);
}

}  // namespace zvschema
