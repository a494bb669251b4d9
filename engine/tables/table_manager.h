// The table manager of a session context: the registry of its data
// accesses, names, descriptions and connections. This holds its locks; the
// registries join it with their subsystems.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

class CContext;

class CTableManager {
 public:
  explicit CTableManager(CContext* pclContexte = nullptr) : m_pclContexte(pclContexte) {}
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

  CContext* pclGetContexte() const { return m_pclContexte; }
  // The lock of calls into the SQL component and drivers, taken only with
  // the manager lock dropped; and the one of the use counts of tables.
  std::recursive_mutex& mutexAppelsExternes() { return m_tabMutex[1]; }
  std::recursive_mutex& mutexComptesTables() { return m_tabMutex[2]; }

 private:
  // Answers the depth this thread held (0: it did not hold the lock).
  int32_t LacheVerrou();
  void RetablitVerrou(int32_t nProfondeur);

  CContext* const m_pclContexte;
  // [0] the manager lock, [1] calls into other components, [2] table counts.
  std::array<std::recursive_mutex, 3> m_tabMutex;
  int32_t m_nProfondeurVerrou = 0;
};
