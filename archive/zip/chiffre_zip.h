// The traditional zip encryption: three 32-bit keys started from the
// password, updated by every plain byte. Weak by today's standards; kept
// because every zip tool reads and writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kTailleEnteteChiffre = 12;

class CCleZip {
 public:
  // Each character of the password feeds the keys with its low byte.
  void vInitialise(const std::wstring& sMotDePasse);
  void vChiffre(unsigned char* p, size_t n);
  void vDechiffre(unsigned char* p, size_t n);

 private:
  unsigned char cFlux() const;
  void vMelange(unsigned char c);

  uint32_t m_anCle[3] = {0, 0, 0};
};

// Fills the 12-byte header that starts an encrypted entry: 10 random bytes
// then the check byte pair, all encrypted with keys the password set up.
// nVerification is the 16-bit value whose high byte readers check.
bool bPrepareEnteteChiffre(CCleZip& cle, uint16_t nVerification, unsigned char* pEntete);
