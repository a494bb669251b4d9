// The engine's cryptographic random generator (ANSI X9.17 over an 8-byte
// block cipher), seeded from the system random source of the base library.
//
// A generator is not locked: each owner uses its own instance, or guards a
// shared one with its own mutex. It never produces output from a seed that
// did not come from the system's random source.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "base/crypt/system_random.h"
#include "base/object/zv_unknown.h"

class CCrypt;

class CZVRandom : public CZVUnknown {
 public:
  // The cipher is keyed by the generator and must outlive it.
  explicit CZVRandom(CCrypt& chiffre, const stSOURCESALEATOIRES& stSources = kstSourcesSysteme);
  ~CZVRandom() override;

  // n random bytes; false (buffer cleared) when the generator could not be
  // seeded from the system, which is tried again on every call.
  bool LitOctets(void* pTampon, size_t n);
  // n whole output blocks into a buffer of n × 8 bytes.
  bool RemplitBlocs(uint8_t* pTampon, size_t nBlocs);

 private:
  static constexpr int32_t kTailleBloc = 8;
  bool Amorce();
  bool GenereBloc();
  // DT ← E(DT XOR the low bytes of n).
  bool MelangeDT(uint64_t n);

  CCrypt& m_chiffre;
  uint8_t m_abV[kTailleBloc];
  uint8_t m_abDT[kTailleBloc] = {};
  int32_t m_nDisponibles = 0;
  uint8_t m_abR[kTailleBloc] = {};
  stSOURCESALEATOIRES m_stSources;
  bool m_bAmorce = false;
};
