#include "archive/zip/chiffre_zip.h"

#include <sys/random.h>
#include <zlib.h>

#include <cerrno>

namespace {

uint32_t nCrcOctet(uint32_t nCrc, unsigned char c) {
  static const z_crc_t* const pTable = get_crc_table();
  return pTable[(nCrc ^ c) & 0xFF] ^ (nCrc >> 8);
}

}  // namespace

void CCleZip::vInitialise(const std::wstring& sMotDePasse) {
  m_anCle[0] = 0x12345678;
  m_anCle[1] = 0x23456789;
  m_anCle[2] = 0x34567890;
  for (wchar_t c : sMotDePasse) vMelange(static_cast<unsigned char>(c & 0xFF));
}

unsigned char CCleZip::cFlux() const {
  const uint32_t t = (m_anCle[2] | 2) & 0xFFFF;
  return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
}

void CCleZip::vMelange(unsigned char c) {
  m_anCle[0] = nCrcOctet(m_anCle[0], c);
  m_anCle[1] = (m_anCle[1] + (m_anCle[0] & 0xFF)) * 134775813u + 1;
  m_anCle[2] = nCrcOctet(m_anCle[2], static_cast<unsigned char>(m_anCle[1] >> 24));
}

void CCleZip::vChiffre(unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned char cClair = p[i];
    p[i] = cClair ^ cFlux();
    vMelange(cClair);
  }
}

void CCleZip::vDechiffre(unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    p[i] ^= cFlux();
    vMelange(p[i]);
  }
}

bool bPrepareEnteteChiffre(CCleZip& cle, uint16_t nVerification, unsigned char* pEntete) {
  // The random bytes hide the start of the key stream: they come from the
  // system's generator, never from a clock-seeded one an attacker can replay.
  size_t nFait = 0;
  while (nFait < 10) {
    const ssize_t n = getrandom(pEntete + nFait, 10 - nFait, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    nFait += static_cast<size_t>(n);
  }
  pEntete[10] = static_cast<unsigned char>(nVerification & 0xFF);
  pEntete[11] = static_cast<unsigned char>(nVerification >> 8);
  cle.vChiffre(pEntete, kTailleEnteteChiffre);
  return true;
}
