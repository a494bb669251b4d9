// Periodic visits of engine-wide objects (the thread pool, the client
// cache): each IGarbageInfo keeps the instants its visits are due; one
// collector thread per process wakes at the earliest of them and calls
// vVisite of every object whose time has come.
//
// Locks: the collector's own, then an object's (its due times) briefly; a
// visit runs under the collector's lock. The collector is created by the
// first registration and destroyed by the last unregistration.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

class IGarbageInfo {
 public:
  IGarbageInfo() = default;
  IGarbageInfo(const IGarbageInfo&) = delete;
  IGarbageInfo& operator=(const IGarbageInfo&) = delete;
  virtual ~IGarbageInfo() = default;

  virtual void vVisite() = 0;

  // A visit due in that many seconds (32-bit wrapping arithmetic); two
  // visits for the same instant are both kept. Wakes the collector.
  void ProgrammeVisite(uint32_t nSecondes);
  // The earliest due instant; false when none is due.
  bool bProchaineVisite(uint32_t* pnInstant);
  // Removes the earliest due instant when it is not after nMaintenant.
  bool bPrendVisiteDue(uint32_t nMaintenant);

 private:
  std::recursive_mutex m_mutex;
  std::vector<uint32_t> m_echeances;  // descending: the earliest is last
};

// The collector's clock, seconds since the epoch; tests give their own.
using pfnHORLOGE = uint32_t (*)();
void SetHorlogeCollecteur(pfnHORLOGE pfnHorloge);
uint32_t nMaintenantCollecteur();

void EnregistreGarbageInfo(IGarbageInfo* pclObjet);
void DesenregistreGarbageInfo(IGarbageInfo* pclObjet);
// Visits every registered object now.
void VisiteTout();

// The collector's steps, for its loop and for tests: the wait before the
// next due visit (kAttenteSansLimite when none), and the visits now due.
// Both answer as if nothing were registered when no collector exists.
uint32_t nAttenteCollecteurMs();
void VisitesDuesCollecteur();
bool bCollecteurExiste();
