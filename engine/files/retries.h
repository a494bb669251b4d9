// Bounded retries of reads and writes that meet another program. A lock
// conflict (or one of the lowest system codes) is retried after a random
// pause of 1 to 101 ms while the budget lasts, and reported as 71311 at
// level 2 once it is spent; an access refusal (code 13) is first checked by
// trying to lock the zone concerned: when the lock can be taken the refusal
// was not a conflict and the attempt is simply made again. Any other error
// passes at once.
#pragma once

#include <cstdint>

#include "base/error/xerror.h"

class CXFile;

// Budget kinds: the engine's header and record retry counts.
inline constexpr int32_t kTypeEssaisEntete = 0;
inline constexpr int32_t kTypeEssaisEnregistrement = 1;

class CEssaisKQ {
 public:
  CEssaisKQ(CXFile* pclFichier, int64_t llZone, int64_t llLongueur, int32_t nType);
  // Called from inside the handler of the failed attempt: returns when the
  // attempt is to be made again, throws otherwise.
  void Echec(const CXError& clErreur);

 private:
  CXFile* m_pclFichier;
  int64_t m_llZone;
  int64_t m_llLongueur;
  int32_t m_nBudget;
  bool m_bConflit = false;
};

// Runs the operation until it succeeds or the retries give up.
template <class F>
void EssaieKQ(CXFile* pclFichier, int64_t llZone, int64_t llLongueur, int32_t nType, F&& fOperation) {
  CEssaisKQ essais(pclFichier, llZone, llLongueur, nType);
  for (;;) {
    try {
      fOperation();
      return;
    } catch (const CXError& e) {
      essais.Echec(e);
    }
  }
}
