// The table manager of a session context: the registry of its open data
// accesses by name, its current access and the links it has met (its link
// cache base). Names, descriptions, analyses and connections join it with
// their subsystems.
//
// Each context owns exactly one manager. The context's operations reach it
// under the context's operation mutex; the manager lock (recursive for one
// thread, the mutex held once whatever the nesting) guards the registry and
// the current access, because data accesses and background work reach the
// manager from other threads. It is dropped around a data access's last
// release and calls into other components (AppelSansVerrou).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/tables/link_cache.h"

class CAny;
class CContext;
class CDataAccess;

class CTableManager : public CLinkCache {
 public:
  // Opens the data access of a name that is not open (the opening of
  // tables, queries and views); answers it with one reference for the
  // manager, or raises.
  using OuvreurAcces = std::function<CDataAccess*(const wchar_t* pszNom, int32_t nOuverture)>;

  explicit CTableManager(CContext* pclContexte = nullptr) : m_pclContexte(pclContexte) {}
  ~CTableManager() override;
  CTableManager(const CTableManager&) = delete;
  CTableManager& operator=(const CTableManager&) = delete;

  // The manager lock: recursive for one thread, yet the mutex is held
  // exactly once whatever the nesting, so that one drop frees it.
  void vEntreVerrou();
  void vSortVerrou();
  int32_t nGetProfondeurVerrou() const { return m_nProfondeurVerrou; }

  // Runs fAppel with the manager lock dropped when this thread holds it (a
  // data access's last release, a call into another component), then
  // retakes it at the same depth, also when fAppel throws.
  template <class F>
  decltype(auto) AppelSansVerrou(F&& fAppel) {
    struct stREPRISE {
      CTableManager& cl;
      int32_t nProfondeur;
      ~stREPRISE() { cl.RetablitVerrou(nProfondeur); }
    } stReprise{*this, LacheVerrou()};
    return fAppel();
  }

  CContext* vpGetContexte() const { return m_pclContexte; }
  CContext* pclGetContexte() const { return m_pclContexte; }
  // The lock of calls into the SQL component and drivers, taken only with
  // the manager lock dropped; and the one of the use counts of tables.
  std::recursive_mutex& mutexAppelsExternes() { return m_tabMutex[1]; }
  std::recursive_mutex& mutexComptesTables() { return m_tabMutex[2]; }

  // Data accesses by name (case and accents ignored). An access entered
  // gives the manager the reference it comes with.
  void AjouteDataAccess(CDataAccess* pclAcces);
  // The open access of a name, or null; adds no reference.
  CDataAccess* pChercheDataAccess(const wchar_t* pszNom);
  // The open access of a name, else a newly opened one entered in the
  // registry; sNomReel receives the name resolved. 72121 for an empty name,
  // 72123 for a name that no opening knows.
  CDataAccess* pGetOuOuvreDataAccess(const wchar_t* pszNom, int32_t nOuverture, std::wstring* psNomReel = nullptr,
                                     uint32_t nOptions1 = 0, uint32_t nOptions2 = 0);
  // The current access (what an empty name designates); 72117 when none.
  CDataAccess* pGetDataAccessCourant();
  CDataAccess* pGetDataAccessCourantSansErreur() const { return m_pclDataAccessCourant; }
  // Makes the access current unless its description exempts it.
  void vNoteAccesCourant(CDataAccess* pclAcces);
  // The access whose triggers run; set by the access around its triggers.
  CDataAccess* pGetDataAccessTrigger() const { return m_pclDataAccessTrigger; }
  void SetDataAccessTrigger(CDataAccess* pclAcces) { m_pclDataAccessTrigger = pclAcces; }
  // A numbered property of what a name designates: a table, or an item
  // given as "table.item"; the table is found or opened (an empty table
  // name is the current access).
  void vSetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, const CAny& clValeur);
  void vGetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, CAny& clValeur);
  // Closes the access of a name: out of the registry, the manager's
  // reference released; false when it is not open.
  bool bFermeDataAccess(const wchar_t* pszNom);
  // Closes every data access and forgets every link met.
  void vFermeTout();
  size_t nGetNbDataAccess();
  // Whether the name designates a file this manager knows.
  bool bNomConnu(const wchar_t* pszNom);
  void SetOuvreur(OuvreurAcces fOuvreur) { m_fOuvreur = std::move(fOuvreur); }

  // Stops the background task; with bLibere its record goes too. Nothing
  // when no task was ever started.
  void vArreteTache(bool bLibere);

 private:
  // Answers the depth this thread held (0: it did not hold the lock).
  int32_t LacheVerrou();
  void RetablitVerrou(int32_t nProfondeur);
  // The access of a property's name and the item part of the name (null
  // for the table itself).
  CDataAccess* pAccesPropriete(const wchar_t* pszNom, std::wstring& sRubrique);
  // Gives the manager's reference back, the manager lock dropped.
  void Relache(CDataAccess* pclAcces);

  CContext* const m_pclContexte;
  CDataAccess* m_pclDataAccessCourant = nullptr;
  CDataAccess* m_pclDataAccessTrigger = nullptr;
  std::unordered_map<std::wstring, CDataAccess*> m_hDataAccess;
  OuvreurAcces m_fOuvreur;
  // [0] the manager lock, [1] calls into other components, [2] table counts.
  std::array<std::recursive_mutex, 3> m_tabMutex;
  int32_t m_nProfondeurVerrou = 0;
  bool m_bMutexTache = false;
};

// Holds the manager lock for a scope.
class CVerrouGestionnaire {
 public:
  explicit CVerrouGestionnaire(CTableManager& cl) : m_cl(cl) { m_cl.vEntreVerrou(); }
  ~CVerrouGestionnaire() { m_cl.vSortVerrou(); }
  CVerrouGestionnaire(const CVerrouGestionnaire&) = delete;
  CVerrouGestionnaire& operator=(const CVerrouGestionnaire&) = delete;

 private:
  CTableManager& m_cl;
};
