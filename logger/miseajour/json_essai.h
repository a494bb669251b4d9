// For the tests and fuzz targets of the update-information reader: a JSON
// element tree with the component's interfaces, built from a text by
// nlohmann's reader, so the reader runs without the virtual machine.
// Members are found by their exact name.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/zip/pages_code.h"
#include "base/value/any.h"
#include "xml/json/element_json.h"

namespace json_essai {

template <class I>
class CCompte : public I {
 public:
  int32_t AddRef() override { return ++m_nRef; }
  int32_t Release() override {
    const int32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
  }
  int32_t vnGetVersion() override { return 1; }
  virtual ~CCompte() = default;

 private:
  int32_t m_nRef = 1;
};

class CElement;

class CObjet final : public CCompte<IObjetJSON> {
 public:
  ~CObjet() override;
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_membres.size()); }
  const wchar_t* vpszGetNom(int32_t i) override { return m_membres[static_cast<size_t>(i)].first.c_str(); }
  IElementJSON* vpiGetMembre(int32_t i) override;
  IElementJSON* vpiChercheMembre(CNomStandard& clNom) override;
  IElementJSON* vpiAjouteMembre(const wchar_t*) override { return nullptr; }
  int32_t vnParcours(IVisiteurJSON*) override { return kParcoursEchec; }
  std::vector<std::pair<std::wstring, CElement*>> m_membres;
};

class CTableau final : public CCompte<ITableauJSON> {
 public:
  ~CTableau() override;
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_elements.size()); }
  IElementJSON* vpiGetElement(int32_t i) override;
  IElementJSON* vpiAjouteElement() override { return nullptr; }
  int32_t vnParcours(IVisiteurJSON*) override { return kParcoursEchec; }
  std::vector<CElement*> m_elements;
};

class CElement final : public CCompte<IElementJSON> {
 public:
  ~CElement() override {
    if (m_pObjet != nullptr) m_pObjet->Release();
    if (m_pTableau != nullptr) m_pTableau->Release();
  }
  int32_t vnGetType() override { return m_pObjet != nullptr ? 1 : m_pTableau != nullptr ? 2 : 0; }
  CAny* vpclGetValeur() override { return vnGetType() == 0 ? &m_clValeur : nullptr; }
  void vSetValeur(const CAny&) override {}
  IObjetJSON* vpiGetObjet() override {
    if (m_pObjet != nullptr) m_pObjet->AddRef();
    return m_pObjet;
  }
  IObjetJSON* vpiChangeEnObjet() override { return nullptr; }
  ITableauJSON* vpiGetTableau() override {
    if (m_pTableau != nullptr) m_pTableau->AddRef();
    return m_pTableau;
  }
  ITableauJSON* vpiChangeEnTableau() override { return nullptr; }
  int32_t vnParcours(IVisiteurJSON*) override { return kParcoursEchec; }
  bool vbGenereJSON(CXYString<char>&, CXError*) override { return false; }
  bool vbEstNull() override { return vnGetType() == 0 && m_clValeur.bNull(); }
  bool vbEstNonAffecte() override { return false; }
  void* vpReserve() override { return nullptr; }

  CAny m_clValeur;
  CObjet* m_pObjet = nullptr;
  CTableau* m_pTableau = nullptr;
};

inline CObjet::~CObjet() {
  for (auto& [s, p] : m_membres) p->Release();
}
inline IElementJSON* CObjet::vpiGetMembre(int32_t i) {
  CElement* p = m_membres[static_cast<size_t>(i)].second;
  p->AddRef();
  return p;
}
inline IElementJSON* CObjet::vpiChercheMembre(CNomStandard& clNom) {
  for (auto& [s, p] : m_membres) {
    if (s == clNom.pszGetNom()) {
      p->AddRef();
      return p;
    }
  }
  return nullptr;
}
inline CTableau::~CTableau() {
  for (CElement* p : m_elements) p->Release();
}
inline IElementJSON* CTableau::vpiGetElement(int32_t i) {
  if (i < 0 || i >= vnGetNombre()) return nullptr;
  m_elements[static_cast<size_t>(i)]->AddRef();
  return m_elements[static_cast<size_t>(i)];
}

inline std::wstring sLarge(const std::string& s) { return sDepuisUtf8(s.data(), s.size()); }

inline CElement* pclConstruit(const nlohmann::json& j) {
  auto* p = new CElement;
  CAny& cl = p->m_clValeur;
  if (j.is_object()) {
    p->m_pObjet = new CObjet;
    for (const auto& [sCle, v] : j.items()) p->m_pObjet->m_membres.emplace_back(sLarge(sCle), pclConstruit(v));
  } else if (j.is_array()) {
    p->m_pTableau = new CTableau;
    for (const auto& v : j) p->m_pTableau->m_elements.push_back(pclConstruit(v));
  } else if (j.is_string()) {
    const std::wstring s = sLarge(j.get<std::string>());
    cl.ChangeType(16);
    cl.Noyau().vSetChaineWTaille(s.data(), static_cast<int32_t>(s.size()));
  } else if (j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX) {
    cl.ChangeType(8);
    cl.Noyau().Ecrit(static_cast<int32_t>(j.get<int64_t>()));
  } else if (j.is_number_integer()) {
    cl.ChangeType(9);
    cl.Noyau().Ecrit(j.get<int64_t>());
  } else if (j.is_number()) {
    cl.ChangeType(12);
    cl.Noyau().Ecrit(j.get<double>());
  } else if (j.is_boolean()) {
    cl.ChangeType(1);
    cl.Noyau().Ecrit<int32_t>(j.get<bool>() ? 1 : 0);
  } else {
    cl.ChangeType(8);
    cl.SetNull(true);
  }
  return p;
}

// The tree of a JSON text (one reference for the caller), or null when the
// text is not JSON.
inline IElementJSON* piAnalyse(const std::string& sTexte) {
  const nlohmann::json j = nlohmann::json::parse(sTexte, nullptr, false);
  return j.is_discarded() ? nullptr : pclConstruit(j);
}

}  // namespace json_essai
