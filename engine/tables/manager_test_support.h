// For the table manager's tests: descriptions, a counted table object, a
// data file header held in memory, and a fixture that installs the makers
// of accesses and tables (and takes them away again).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "engine/access/test_data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/manager/shared_tables.h"
#include "engine/tables/open_hooks.h"
#include "engine/tables/table_manager.h"

// A description with one reference: its name, short name, directory and
// items (integers).
inline CTableDesc* pDescriptionEssai(const wchar_t* pszNom, const wchar_t* pszCourt = L"",
                                     const wchar_t* pszRepertoire = L"",
                                     std::initializer_list<const wchar_t*> rubriques = {L"ID"}) {
  auto* p = new CTableDesc;
  p->nAddRef();
  p->vSetNom(pszNom);
  p->vSetCodeCourt(pszCourt);
  p->vSetRepertoire(pszRepertoire);
  for (const wchar_t* psz : rubriques) {
    auto* pRubrique = new CItem;
    stDescriptionRubrique d;
    d.pszNom = psz;
    d.nType = 5;
    d.nTaille = 4;
    pRubrique->CItemDecrit(d);
    p->nAjouteRubrique(pRubrique, true, false);
  }
  return p;
}

// A table object that counts the live ones.
class CTableEssai : public CTablePartagee {
 public:
  CTableEssai(const std::wstring& sCle, int32_t nGenre) : CTablePartagee(sCle, nGenre) { ++nVivantes; }
  ~CTableEssai() override { --nVivantes; }
  static inline int32_t nVivantes = 0;
};

// A data file header: protected by a password (empty: none), holding a
// description; it records the password forms it was asked to test.
struct stFICHIERESSAI {
  std::wstring sMotDePasse;
  CTableDesc* pclDescription = nullptr;
  std::vector<int32_t> essais;
};

class CEnteteEssai : public IEnteteFichier {
 public:
  explicit CEnteteEssai(stFICHIERESSAI& st) : m_st(st) {}
  bool vbProtege() const override { return !m_st.sMotDePasse.empty(); }
  bool vbTesteMotDePasse(int32_t nGenre, const void* p, size_t n) override {
    m_st.essais.push_back(nGenre);
    if (nGenre == 0) return m_st.sMotDePasse.empty();
    if (nGenre == 110) return std::wstring(static_cast<const wchar_t*>(p), n / sizeof(wchar_t)) == m_st.sMotDePasse;
    std::wstring s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<unsigned char>(static_cast<const char*>(p)[i]));
    return s == m_st.sMotDePasse;
  }
  CTableDesc* vpLitDescription() override {
    m_st.pclDescription->nAddRef();
    return m_st.pclDescription;
  }

 private:
  stFICHIERESSAI& m_st;
};

// Installs a table access of the tests (kind 0 and the query kind 9),
// local tables, and data files kept in memory by path.
class GestionnaireEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fAcces = [](const stCREATIONACCES& st) -> CDataAccess* { return new CAccesEssai(st.pszNom); };
    SetFabriqueAcces(kAccesTable, fAcces);
    SetFabriqueAcces(kAccesRequete, fAcces);
    SetFabriqueTable(1, [](const std::wstring& sCle, int32_t nGenre) -> CTablePartagee* {
      return new CTableEssai(sCle, nGenre);
    });
    SetOuvreurEntete([this](const wchar_t* psz) -> std::unique_ptr<IEnteteFichier> {
      const auto it = m_fichiers.find(psz);
      if (it == m_fichiers.end()) vLeveErreurKQ(11, 1, 70114, psz);
      return std::make_unique<CEnteteEssai>(it->second);
    });
  }
  void TearDown() override {
    SetFabriqueAcces(kAccesTable, nullptr);
    SetFabriqueAcces(kAccesRequete, nullptr);
    SetFabriqueTable(1, nullptr);
    SetOuvreurEntete(nullptr);
    for (auto& [s, st] : m_fichiers) st.pclDescription->nRelease();
    EXPECT_EQ(CTablesPartagees::clGlobal().nGetNombre(), 0u) << "a shared table was not given back";
  }
  // A data file at a path holding a description (taken over).
  stFICHIERESSAI& Fichier(const std::wstring& sChemin, CTableDesc* pclDescription, const wchar_t* pszMotDePasse = L"") {
    stFICHIERESSAI& st = m_fichiers[sChemin];
    st.pclDescription = pclDescription;
    st.sMotDePasse = pszMotDePasse;
    return st;
  }
  std::map<std::wstring, stFICHIERESSAI> m_fichiers;
};
