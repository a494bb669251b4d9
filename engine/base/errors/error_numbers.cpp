#include "engine/base/errors/error_numbers.h"

#include <cerrno>

// Generated with the definition table.
extern const uint32_t gnPremierNumeroMappe;
extern const uint32_t gnNbNumerosMappes;
extern const uint16_t ganNumerosLangage[];

namespace {

constexpr uint32_t kBaseModule = 70000;
constexpr uint32_t kDernierNumeroMoteur = 75331;

}  // namespace

uint32_t nMappeErrno(int32_t nErrno) {
  switch (nErrno) {
    case ENOENT:
    case ENOTDIR: return 70003;
    case ENOMEM: return 70151;
    case EACCES:
    case EROFS: return 70152;
    case ENFILE:
    case EMFILE:
    case ENOSPC: return 70009;
    default: return 70150;
  }
}

uint32_t nMappeNumeroKQ(uint32_t nNumero, int32_t nErreurSysteme) {
  switch (nNumero) {
    case 0: return nMappeErrno(nErreurSysteme);
    case 28000001:
    case 28000004: return 70350;
    case 28000002: return 70208;
    case 56000001: return 70209;
    default: break;
  }
  if (nNumero < gnPremierNumeroMappe || nNumero > kDernierNumeroMoteur) return kErreurMoteurInconnue;
  const uint32_t nIndice = nNumero - gnPremierNumeroMappe;
  const uint16_t n = nIndice < gnNbNumerosMappes ? ganNumerosLangage[nIndice] : 0;
  return n != 0 ? kBaseModule + n : kErreurMoteurInconnue;
}

bool bEstNumeroANormaliser(uint32_t n) {
  return n == 0 || n == 28000001 || n == 28000002 || n == 28000004 || n == 56000001;
}

bool bEstErreurGroupe70012(uint32_t n) {
  switch (n) {
    case 70012: case 70046: case 70052: case 70302: case 70303: case 70314: case 76545: case 76562: return true;
    default: return false;
  }
}

bool bEstErreurCommunication(uint32_t n) {
  return n == 70909 || (n >= 71301 && n <= 71313) || n == 72802 || n == 72803;
}

bool bEstErreurCommunication2(uint32_t n) {
  return n == 71308 || n == 71309 || n == 71311 || n == 71313 || n == 72803;
}
