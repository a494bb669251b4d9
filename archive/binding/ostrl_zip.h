// The archive component's shared implementation object: the table of open
// archives by name, shared by every component object of the process.
//
// Contract: one recursive mutex guards the table. An operation locks it,
// finds the archive, takes the archive's own lock while still holding the
// table's, releases the table's and keeps the archive's for the whole
// operation: calls on one archive are serialised, calls on different
// archives run side by side. The reference count is a plain counter:
// component objects are initialised and destroyed on one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "archive/base/zvzip_base.h"
#include "archive/outils/map_str_buffer.h"
#include "base/component/vm_interfaces.h"

// Archive result codes of the language layer.
inline constexpr int32_t kCodeCheminInvalide = 2;
inline constexpr int32_t kCodeCreationImpossible = 31;
inline constexpr int32_t kCodeNomUtilise = 104;
inline constexpr int32_t kCodeNonOuverte = 105;
inline constexpr int32_t kCodeVerrouImpossible = 110;
inline constexpr int32_t kCodeArgumentRefuse = 111;

// Handed to other components and the virtual machine as a reference-counted
// interface: its first two slots add and release a reference.
class COstrlZip final : public IZVInterface {
 public:
  COstrlZip();
  COstrlZip(const COstrlZip&) = delete;
  COstrlZip& operator=(const COstrlZip&) = delete;

  int32_t vnAddRef() override { return ++m_nReferences; }
  // Destroys the object, and every archive still open, at the last release.
  int32_t vnRelease() override;

  // Runs f(archive) on the archive of that name under its own lock; 105
  // when no archive of that name is open.
  template <class F>
  int32_t nSurArchive(const wchar_t* pszNom, F f) {
    CZVZipBase* pclArchive = pclVerrouille(pszNom);
    if (pclArchive == nullptr) return kCodeNonOuverte;
    const int32_t nResultat = f(*pclArchive);
    pclArchive->vDeverrouille();
    return nResultat;
  }

  // Puts a new archive under a name; 104 when the name is in use.
  int32_t nAjouteArchive(const wchar_t* pszNom, std::unique_ptr<CZVZipBase> pclArchive);
  // Destroys the archive of that name (it writes what it still holds);
  // 105 when none is open, 40 (closed all the same) when a batch was open.
  // A compressed tar reports on the gauge the compression it does then.
  int32_t nFerme(const wchar_t* pszNom, CJaugeZip* pclJauge = nullptr);
  bool bEstOuverte(const wchar_t* pszNom);
  // Reports every open archive: f(archive, catalogue size, name).
  template <class F>
  void PourChaqueArchive(F f) {
    std::lock_guard verrou(m_mutex);
    for (void* p = m_archives.pPremier(); p != nullptr; p = m_archives.pSuivant()) {
      CZVZipBase* pclArchive = *static_cast<CZVZipBase**>(p);
      f(*pclArchive, pclArchive->nTailleCatalogue(), m_archives.pszCleCourante());
    }
  }

 private:
  ~COstrlZip();
  // The archive of that name with its lock taken, or null.
  CZVZipBase* pclVerrouille(const wchar_t* pszNom);

  int32_t m_nReferences = 0;
  std::recursive_mutex m_mutex;
  // Archive name -> the archive object (owned).
  CMapStrBuffer m_archives;
};
