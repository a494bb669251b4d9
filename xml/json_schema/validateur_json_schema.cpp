#include "xml/json_schema/validateur_json_schema.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/convert/monnaie.h"
#include "base/error/xerror.h"
#include "base/value/currency.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/json/analyse_json.h"
#include "xml/json/element_json.h"
#include "xml/json_schema/schema_json.h"

namespace {

using zvschema::Json;

constexpr uint32_t kErreurSchemaJSON = 40129;
constexpr uint32_t kErreurViolations = 40143;
// Violations are not fatal to the program: it goes on and reads them.
constexpr int32_t kNiveauViolations = 2;

// The base of schemas without their own $id: a host no real schema uses.
constexpr const char* kBaseInterne = "zvxml://schema.invalid/jsonschema";
constexpr const char* kBaseReference = "zvxml://schema.invalid/fragment";

struct CEnregistrement {
  CXYString<char> sInstance, sEvaluation, sMotCle, sMessage;
};

CXYString<char> Texte(const std::string& s) { return CXYString<char>(s.data(), static_cast<int32_t>(s.size())); }

// The library's texts are UTF-8 and go to the error as such.
void LeveAvecTexte(CXError* pclErreur, uint32_t nErreur, const char* pszTexte) {
  if (pclErreur == nullptr) return;
  LeveErreurXML(pclErreur, nErreur);
  if (pszTexte != nullptr) pclErreur->SetMessageSystemeA(pszTexte);
}

Json Convertit(IElementJSON* pi);

Json ConvertitValeur(CAny* p) {
  if (p == nullptr || p->bNull() || p->nGetCode() == 0) return nullptr;
  CAny_Intern& k = p->Noyau();
  switch (p->nGetCode()) {
    case 1: return k.tLit<int32_t>() != 0;
    case 6: return static_cast<int64_t>(k.tLit<int8_t>());
    case 7: return static_cast<int64_t>(k.tLit<int16_t>());
    case 8: return static_cast<int64_t>(k.tLit<int32_t>());
    case 9: return k.tLit<int64_t>();
    case 2: return static_cast<uint64_t>(k.tLit<uint8_t>());
    case 3: return static_cast<uint64_t>(k.tLit<uint16_t>());
    case 4: return static_cast<uint64_t>(k.tLit<uint32_t>());
    case 5: case 14: return k.tLit<uint64_t>();
    case 11: return static_cast<double>(k.tLit<float>());
    case 12: return k.tLit<double>();
    case 10: case 13: {
      // Exact decimal text, compared as a number without rounding.
      std::string s;
      if (p->nGetCode() == 10) {
        wchar_t sz[kTailleTexteMonnaie];
        CYVersTexte(sz, stLitMonnaie(k.pGetZone()));
        for (const wchar_t* q = sz; *q != 0; ++q) s.push_back(static_cast<char>(*q));
      } else {
        CXYString<wchar_t> sW;
        if (p->nGetChaine(sW, nullptr) > 99) return nullptr;
        const CXYString<char> sA = sUTF8DepuisChaineW(sW);
        s.assign(sA.pszGet() != nullptr ? sA.pszGet() : "", static_cast<size_t>(sA.nLongueur()));
      }
      return Json::binary(std::vector<std::uint8_t>(s.begin(), s.end()), zvschema::kSousTypeDecimal);
    }
    default: {
      CXYString<wchar_t> sW;
      if (p->nGetChaine(sW, nullptr) > 99) return "";
      const CXYString<char> sA = sUTF8DepuisChaineW(sW);
      return std::string(sA.pszGet() != nullptr ? sA.pszGet() : "", static_cast<size_t>(sA.nLongueur()));
    }
  }
}

// The interface getters hand out a reference each, given back here.
Json Convertit(IElementJSON* pi) {
  switch (pi->vnGetType()) {
    case CElementJSON::kTableau: {
      ITableauJSON* pt = pi->vpiGetTableau();
      if (pt == nullptr) return nullptr;
      Json j = Json::array();
      const int32_t n = pt->vnGetNombre();
      for (int32_t i = 0; i < n; ++i) {
        IElementJSON* pe = pt->vpiGetElement(i);
        if (pe == nullptr) continue;
        j.push_back(Convertit(pe));
        pe->Release();
      }
      pt->Release();
      return j;
    }
    case CElementJSON::kObjet: {
      IObjetJSON* po = pi->vpiGetObjet();
      if (po == nullptr) return nullptr;
      Json j = Json::object();
      const int32_t n = po->vnGetNombre();
      for (int32_t i = 0; i < n; ++i) {
        IElementJSON* pe = po->vpiGetMembre(i);
        if (pe == nullptr) continue;
        const wchar_t* psz = po->vpszGetNom(i);
        const CXYString<char> sNom = sUTF8DepuisChaineW(CXYString<wchar_t>(psz != nullptr ? psz : L""));
        // Of two members with the same name the last one counts, as in a text.
        j[std::string(sNom.pszGet() != nullptr ? sNom.pszGet() : "", static_cast<size_t>(sNom.nLongueur()))] = Convertit(pe);
        pe->Release();
      }
      po->Release();
      return j;
    }
    default: return ConvertitValeur(pi->vpclGetValeur());
  }
}

size_t nProfondeur(const CXYString<char>& s) {
  const char* p = s.pszGet();
  return p == nullptr ? 0 : static_cast<size_t>(std::count(p, p + s.nLongueur(), '/'));
}

}  // namespace

class CValideurJSONSchema::CImplementation {
 public:
  std::unique_ptr<zvschema::CSchemaJSON> pSchema;
  bool bCompile = false;
  std::vector<CEnregistrement> enregistrements;
  Json document;
  std::string sBase;

  int32_t eValide(const Json& valeur, CXError* pclErreur);
  CXYString<char> sTexte() const;
};

int32_t CValideurJSONSchema::CImplementation::eValide(const Json& valeur, CXError* pclErreur) {
  enregistrements.clear();
  if (!bCompile || !pSchema) {
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
    return 2;
  }
  try {
    std::vector<zvschema::CViolation> v;
    pSchema->bValide(valeur, &v);
    enregistrements.reserve(v.size());
    for (const auto& x : v) {
      enregistrements.push_back({Texte(x.sInstance), Texte(x.sEvaluation), Texte(x.sMotCle), Texte(x.sMessage)});
    }
    std::stable_sort(enregistrements.begin(), enregistrements.end(), [](const auto& a, const auto& b) {
      return nProfondeur(a.sInstance) < nProfondeur(b.sInstance);
    });
  } catch (const std::exception& e) {
    enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, e.what());
    return 2;
  } catch (...) {
    enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
    return 2;
  }
  if (enregistrements.empty()) return 0;
  if (pclErreur != nullptr) {
    const CXYString<char> s = sTexte();
    LeveAvecTexte(pclErreur, kErreurViolations, s.pszGet() != nullptr ? s.pszGet() : "");
    pclErreur->SetNiveau(kNiveauViolations);
  }
  return 1;
}

CXYString<char> CValideurJSONSchema::CImplementation::sTexte() const {
  std::string s;
  for (const auto& e : enregistrements) {
    if (!s.empty()) s.append("\r\n");
    s.append(e.sInstance.nLongueur() == 0 ? "/" : e.sInstance.pszGet());
    s.append(" : ");
    if (e.sMotCle.pszGet() != nullptr) s.append(e.sMotCle.pszGet());
    s.append(" - ");
    if (e.sMessage.pszGet() != nullptr) s.append(e.sMessage.pszGet());
  }
  return Texte(s);
}

CValideurJSONSchema::CValideurJSONSchema() : m_pImplementation(std::make_unique<CImplementation>()) {}
CValideurJSONSchema::~CValideurJSONSchema() = default;

bool CValideurJSONSchema::bCompileSchema(const char* pszSchema, const char* pszFragment, uint32_t nFlags, CXError* pclErreur) {
  if (pszSchema == nullptr) return false;
  CImplementation& m = *m_pImplementation;
  m.pSchema.reset();
  m.bCompile = false;
  try {
    m.document = zvschema::LitJSON(pszSchema);
    m.sBase = kBaseInterne;
    if (m.document.is_object()) {
      const auto i = m.document.find("$id");
      if (i != m.document.end() && i->is_string()) m.sBase = i->get<std::string>();
    }
    zvschema::COptionsSchema o;
    o.eVersionDefaut = zvschema::EVersion::k202012;
    o.sBase = m.sBase;
    o.bFormats = (nFlags & 1) != 0;
    // Only the document itself answers references: nothing is fetched.
    o.fResolveur = [&m](const std::string& sURI) -> const Json* { return sURI == m.sBase ? &m.document : nullptr; };
    if (pszFragment == nullptr || *pszFragment == 0) {
      m.pSchema = zvschema::CSchemaJSON::pCompile(m.document, o);
    } else {
      const std::string sRef = m.sBase + (pszFragment[0] == '#' ? "" : "#") + pszFragment;
      // The one-reference schema has a location of its own, so that the
      // document is reached through the resolver under its base.
      o.sBase = kBaseReference;
      m.pSchema = zvschema::CSchemaJSON::pCompile(Json{{"$ref", sRef}}, o);
    }
  } catch (const std::exception& e) {
    m.pSchema.reset();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, e.what());
    return false;
  } catch (...) {
    m.pSchema.reset();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
    return false;
  }
  m.bCompile = true;
  return true;
}

int32_t CValideurJSONSchema::nValideTexte(const char* pszJSON, CXError* pclErreur) {
  if (pszJSON == nullptr) {
    m_pImplementation->enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
    return 2;
  }
  Json valeur;
  try {
    valeur = zvschema::LitJSON(pszJSON);
  } catch (const nlohmann::json::parse_error&) {
    // The component's own reader accepts more than strict JSON.
    CElementJSON* p = pclAnalyseJSON(pszJSON);
    if (p == nullptr) {
      m_pImplementation->enregistrements.clear();
      LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
      return 2;
    }
    const int32_t n = nValideElement(p, pclErreur);
    p->nRelease();
    return n;
  } catch (const std::exception& e) {
    m_pImplementation->enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, e.what());
    return 2;
  }
  return m_pImplementation->eValide(valeur, pclErreur);
}

int32_t CValideurJSONSchema::nValideElement(IElementJSON* piElement, CXError* pclErreur) {
  if (piElement == nullptr) {
    m_pImplementation->enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, nullptr);
    return 2;
  }
  Json valeur;
  try {
    valeur = Convertit(piElement);
  } catch (const std::exception& e) {
    m_pImplementation->enregistrements.clear();
    LeveAvecTexte(pclErreur, kErreurSchemaJSON, e.what());
    return 2;
  }
  return m_pImplementation->eValide(valeur, pclErreur);
}

int32_t CValideurJSONSchema::nGetNombreErreurs() const {
  return static_cast<int32_t>(m_pImplementation->enregistrements.size());
}

bool CValideurJSONSchema::bGetErreur(int32_t nIndice, CXYString<char>* psInstance, CXYString<char>* psEvaluation,
                                     CXYString<char>* psMotCle, CXYString<char>* psMessage) const {
  const auto& v = m_pImplementation->enregistrements;
  if (nIndice < 0 || static_cast<size_t>(nIndice) >= v.size()) return false;
  const CEnregistrement& e = v[static_cast<size_t>(nIndice)];
  if (psInstance != nullptr) *psInstance = e.sInstance;
  if (psEvaluation != nullptr) *psEvaluation = e.sEvaluation;
  if (psMotCle != nullptr) *psMotCle = e.sMotCle;
  if (psMessage != nullptr) *psMessage = e.sMessage;
  return true;
}

CXYString<char> CValideurJSONSchema::sTexteErreurs() const { return m_pImplementation->sTexte(); }
