#include "base/system/uuid.h"

#include <sys/random.h>
#include <sys/time.h>

#include <cstdlib>
#include <mutex>

namespace {

constexpr uint64_t kTicksDepuisCalendrierGregorien = 0x01B21DD213814000ULL;
constexpr uint32_t kCompteurMax = 9;

// Random bytes from the system, so that two processes never draw the same
// node and sequence; rand() only when the system source fails.
void TireAleatoire(uint8_t* p, size_t n) {
  size_t nLus = 0;
  while (nLus < n) {
    const ssize_t nRecus = getrandom(p + nLus, n - nLus, 0);
    if (nRecus <= 0) break;
    nLus += static_cast<size_t>(nRecus);
  }
  for (; nLus < n; ++nLus) p[nLus] = static_cast<uint8_t>(rand());
}

uint16_t nTireSequence() {
  uint8_t a[2];
  TireAleatoire(a, sizeof a);
  return static_cast<uint16_t>(((a[0] << 8) | a[1]) & 0x1FFF);
}

struct EtatUUID {
  std::mutex mutex;
  bool bNoeud = false;
  uint8_t noeud[6] = {};
  bool bTemps = false;
  timeval dernier{};
  uint16_t nSequence = 0;
  uint32_t nCompteur = 0;
};

EtatUUID& Etat() {
  static EtatUUID etat;
  return etat;
}

}  // namespace

int nCreeUUIDSequentiel(uint8_t* pIdentifiant) {
  EtatUUID& etat = Etat();
  const std::lock_guard<std::mutex> verrou(etat.mutex);
  int nResultat = 0;
  if (!etat.bNoeud) {
    TireAleatoire(etat.noeud, sizeof etat.noeud);
    etat.noeud[0] |= 0x80;
    etat.bNoeud = true;
    nResultat = kUUIDNoeudLocal;
  }
  timeval tv{};
  for (;;) {
    gettimeofday(&tv, nullptr);
    if (!etat.bTemps) {
      etat.nSequence = nTireSequence();
      etat.nCompteur = 0;
      etat.bTemps = true;
    } else if (tv.tv_sec < etat.dernier.tv_sec ||
               (tv.tv_sec == etat.dernier.tv_sec && tv.tv_usec < etat.dernier.tv_usec)) {
      // The clock went back: a new sequence keeps the identifiers apart.
      etat.nSequence = static_cast<uint16_t>((etat.nSequence + 1) % 0x2000);
      etat.nCompteur = 0;
    } else if (tv.tv_sec == etat.dernier.tv_sec && tv.tv_usec == etat.dernier.tv_usec) {
      if (etat.nCompteur == kCompteurMax) continue;
      ++etat.nCompteur;
    } else {
      etat.nCompteur = 0;
    }
    break;
  }
  etat.dernier = tv;
  const uint64_t nTicks = static_cast<uint64_t>(tv.tv_sec) * 10000000ULL + static_cast<uint64_t>(tv.tv_usec) * 10ULL +
                          etat.nCompteur + kTicksDepuisCalendrierGregorien;
  for (int i = 0; i < 4; ++i) pIdentifiant[i] = static_cast<uint8_t>(nTicks >> (24 - 8 * i));
  pIdentifiant[4] = static_cast<uint8_t>(nTicks >> 40);
  pIdentifiant[5] = static_cast<uint8_t>(nTicks >> 32);
  pIdentifiant[6] = static_cast<uint8_t>(((nTicks >> 56) & 0x0F) | 0x10);
  pIdentifiant[7] = static_cast<uint8_t>(nTicks >> 48);
  pIdentifiant[8] = static_cast<uint8_t>((etat.nSequence >> 8) | 0x80);
  pIdentifiant[9] = static_cast<uint8_t>(etat.nSequence & 0xFF);
  for (int i = 0; i < 6; ++i) pIdentifiant[10 + i] = etat.noeud[i];
  return nResultat;
}
