// The framework's own cipher. It exists because stored and exchanged data
// (encryption mode 1 of the serialisation buffer, and the engine's formats
// that name it) were written with it; its constants are part of those
// formats and never change. It is an obfuscation, not a protection: anyone
// holding this code can read the data, so nothing confidential relies on it.
// Output length equals input length (no blocks, no padding).
#pragma once

#include <cstdint>

#include "base/crypt/crypt.h"

class CCryptHomeMade : public CCrypt {
 public:
  // nOption chooses the key used inside the key derivation; every creator in
  // the system passes 0.
  explicit CCryptHomeMade(uint32_t nOption = 0) : m_nOption(nOption) {}

  bool vbDechiffre(const char* pszTexte) override;
  bool vChiffreDonnees(uint8_t* pDonnees, size_t nLongueur, const uint8_t* pCle) override;
  bool vDechiffreDonnees(uint8_t* pDonnees, size_t nLongueur, const uint8_t* pCle) override;
  void vInitialiseCle(uint8_t* pDestination, const uint8_t* pTexte, size_t nLongueur) override;

 private:
  uint32_t m_nOption;
};
