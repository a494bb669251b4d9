// The tables the engine shares between contexts: one table object per
// physical table, found by its key (for local files, the data file's full
// path), whatever name or context opens it.
//
// CTablePartagee is what every table object offers the opening path: its
// key and kind, its description, its path, its nested lock, and two counts
// the registry keeps: users (holds of contexts and accesses) and opens.
// Each kind of table (local file, journal, memory, native access) derives
// from it and is made by the maker registered for its kind.
//
// The registry holds one reference on each registered table; it leaves the
// registry with its last user. Every operation runs under the registry's
// table mutex (recursive), which callers may also hold around a look-up
// and a registration so that two contexts never build the same table twice.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "base/object/zv_unknown.h"

class CNAKQConnectionDescription;
class CTableDesc;

// Hold flags: 2 takes a user without an open.
inline constexpr uint32_t kSansOuverture = 2;

class CTablePartagee : public CZVUnknown {
 public:
  CTablePartagee(std::wstring sCle, int32_t nGenre) : m_sCle(std::move(sCle)), m_nGenre(nGenre) { nAddRef(); }
  ~CTablePartagee() override;
  CTablePartagee(const CTablePartagee&) = delete;
  CTablePartagee& operator=(const CTablePartagee&) = delete;

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }

  const std::wstring& sGetCle() const { return m_sCle; }
  int32_t nGetGenre() const { return m_nGenre; }
  // Binds the table to its description (a reference is taken), its
  // connection (or null) and the path of its data.
  virtual void vInitialise(CTableDesc* pclDescription, CNAKQConnectionDescription* pclConnexion,
                           const wchar_t* pszChemin);
  // The description, read under the table's lock by whoever shares it.
  CTableDesc* pGetDescription() const { return m_pclDescription; }
  const std::wstring& sGetChemin() const { return m_sChemin; }
  void nEntreVerrou() { m_mtx.lock(); }
  void vSortVerrou() { m_mtx.unlock(); }

  int32_t nGetUtilisateurs() const { return m_nUtilisateurs; }
  int32_t nGetOuvertures() const { return m_nOuvertures; }
  void AjouteOuverture() { ++m_nOuvertures; }

 private:
  friend class CTablesPartagees;
  const std::wstring m_sCle;
  const int32_t m_nGenre;
  CTableDesc* m_pclDescription = nullptr;
  std::wstring m_sChemin;
  std::recursive_mutex m_mtx;
  int32_t m_nUtilisateurs = 0;
  int32_t m_nOuvertures = 0;
};

class CTablesPartagees {
 public:
  // The engine's one registry.
  static CTablesPartagees& clGlobal();

  std::recursive_mutex& mutexTables() { return m_mtx; }
  // The table of the key with one more user (and one more open unless
  // kSansOuverture), or false.
  bool bCherche(CTablePartagee*& pclTable, const std::wstring& sCle, uint32_t dwFlags);
  // Registers a new table under its key with one user (the registration's
  // own reference is added); a key already taken raises.
  void Enregistre(CTablePartagee* pclTable);
  void AjouteUtilisateur(CTablePartagee* pclTable, uint32_t dwFlags);
  // One user less; the last leaves the registry and gives its reference
  // back. True when the table left.
  bool bLibere(CTablePartagee* pclTable, uint32_t dwFlags);
  size_t nGetNombre();

 private:
  std::recursive_mutex m_mtx;
  std::unordered_map<std::wstring, CTablePartagee*> m_tables;
};

// The makers of table objects by table kind (1 local file, 2 journal,
// 4 memory, 13 native access, 17 server snapshot memory, 18 server table).
// A maker answers a new table with one reference.
using FabriqueTable = std::function<CTablePartagee*(const std::wstring& sCle, int32_t nGenre)>;
void SetFabriqueTable(int32_t nGenre, FabriqueTable fFabrique);
// The table object for the kind, or null when no maker is registered.
CTablePartagee* pCreeObjetTable(const std::wstring& sCle, int32_t nGenre);
