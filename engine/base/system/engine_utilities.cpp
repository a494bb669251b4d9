#include "engine/base/system/engine_utilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <cwchar>
#include <cwctype>

#include "base/error/xerror.h"
#include "base/string/tstring.h"
#include "engine/base/io/utf8_path.h"

namespace {

constexpr wchar_t kMarqueurPrincipal[] = L"<MAIN_KQ_DIR>";
constexpr int32_t kLongueurCheminMax = kCapaciteChemin - 1;

bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

bool RemplaceRepertoirePrincipal(const wchar_t* pszRepertoirePrincipal, const wchar_t* pszChemin,
                                 wchar_t* pszResultat) {
  pszResultat[0] = 0;
  if (pszChemin == nullptr) return true;
  CTString sChemin(pszChemin);
  if (sChemin.nChercheTexte(kMarqueurPrincipal) >= 0) {
    const wchar_t* pDebut = pszRepertoirePrincipal != nullptr ? pszRepertoirePrincipal : L"";
    if (std::wcslen(pDebut) > static_cast<size_t>(kLongueurCheminMax)) return false;
    while (*pDebut != 0 && std::iswspace(static_cast<wint_t>(*pDebut))) ++pDebut;
    const wchar_t* pFin = pDebut + std::wcslen(pDebut);
    while (pFin > pDebut && std::iswspace(static_cast<wint_t>(pFin[-1]))) --pFin;
    CTString sRepertoire(pDebut, static_cast<int32_t>(pFin - pDebut));
    if (sRepertoire.nLongueur() == 0) {
      sRepertoire = L".";
    } else {
      sRepertoire.RemplaceCaractere(L'\\', L'/');
      int32_t n = sRepertoire.nLongueur();
      while (n > 0 && sRepertoire.cGetCaractere(n - 1) == L'/') --n;
      sRepertoire.Tronque(n);
    }
    sChemin.RemplaceAvecCasse(kMarqueurPrincipal, sRepertoire.pszGet());
  }
  if (sChemin.nLongueur() > kLongueurCheminMax) return false;
  std::wmemcpy(pszResultat, sChemin.pszGet(), static_cast<size_t>(sChemin.nLongueur()) + 1);
  return true;
}

void NormaliseCheminRepertoire(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszSource) {
  if (nCapacite <= 0) return;
  int32_t n = 0;
  if (pszSource != nullptr) {
    while (n < nCapacite - 1 && pszSource[n] != 0) {
      pszDestination[n] = pszSource[n];
      ++n;
    }
  }
  while (n > 0 && pszDestination[n - 1] == L' ') --n;
  pszDestination[n] = 0;
  if (n == 1 && pszDestination[0] == L'/') return;
  for (int32_t i = 0; i < n; ++i) {
    if (pszDestination[i] == L'\\') pszDestination[i] = L'/';
  }
  while (n > 0 && bSeparateur(pszDestination[n - 1])) --n;
  pszDestination[n] = 0;
}

bool bSignatureAncienFormat(const wchar_t* pszChemin) {
  if (pszChemin == nullptr) return false;
  int nFichier = -1;
  try {
    nFichier = open(sCheminUTF8(pszChemin).c_str(), O_RDONLY | O_CLOEXEC);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (nFichier < 0) return false;
  uint8_t ab[5];
  const ssize_t nLus = pread(nFichier, ab, sizeof ab, 0);
  close(nFichier);
  return nLus == static_cast<ssize_t>(sizeof ab) && (ab[0] == 'R' || ab[0] == '*') && (ab[1] == '0' || ab[1] == '1') &&
         ab[4] == '!';
}

void CorrigeAccentsOEM(uint8_t* pOctets, int32_t nLongueur) {
  // Latin-1 byte for each OEM byte 0x81..0x97; 0 leaves the byte alone.
  static constexpr uint8_t kLatin1[0x97 - 0x81 + 1] = {0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0,    0xE7, 0xEA,
                                                       0xEB, 0xE8, 0xEF, 0xEE, 0,    0,    0,    0,
                                                       0,    0,    0xF4, 0xF6, 0,    0xFB, 0xF9};
  for (int32_t i = 0; i < nLongueur; ++i) {
    const uint8_t c = pOctets[i];
    if (c >= 0x81 && c <= 0x97 && kLatin1[c - 0x81] != 0) pOctets[i] = kLatin1[c - 0x81];
  }
}

bool bTexteUTF8(const uint8_t* pOctets, int32_t nLongueur, bool bStrict) {
  if (nLongueur <= 0) return false;
  int32_t nAttendus = 0;
  bool bHaut = false;
  for (int32_t i = 0; i < nLongueur; ++i) {
    const uint8_t c = pOctets[i];
    if (c == 0xFE || c == 0xFF) return false;
    const bool bSuite = c >= 0x80 && c <= 0xBF;
    if (nAttendus > 0) {
      if (!bSuite) return false;
      --nAttendus;
      continue;
    }
    if (c < 0x80) continue;
    if (bSuite) return false;
    bHaut = true;
    nAttendus = c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF8 ? 3 : c < 0xFC ? 4 : 5;
  }
  if (bStrict && nAttendus > 0) return false;
  return bHaut;
}

void AjouteOptionsCryptage(int32_t nMode, int32_t nDrapeau, uint32_t& nOptions) {
  constexpr uint32_t kBitDrapeau = 0x200;
  uint32_t nBit = 0;
  switch (nMode) {
    case 1:
      nBit = 0x2000;
      break;
    case 2:
      nBit = 0x4000;
      break;
    case 3:
      nBit = 0x8000;
      break;
    case 4:
      nOptions |= 0x600;
      return;
    case 5:
      nOptions |= 0xA00;
      return;
    case 6:
      nOptions |= 0x1200;
      return;
    default:
      nOptions &= ~0xFE00u;
      return;
  }
  nOptions = (nOptions & ~(nBit | kBitDrapeau)) | nBit | (nDrapeau != 0 ? kBitDrapeau : 0);
}

uint32_t nOptionsInstantane(uint32_t nOptions) {
  uint32_t n = 0;
  if ((nOptions & 0x0002) != 0) n |= 0x40;
  if ((nOptions & 0x2000) != 0) n |= 0x2000;
  if ((nOptions & 0x0100) != 0) n |= 0x800000;
  return n;
}

bool bErreurNumeroReclasse(const CXError& clErreur) {
  switch (clErreur.dwGetNumero()) {
    case 73202:
    case 73203:
    case 73204:
    case 73205:
    case 73250:
    case 73252:
      return true;
    default:
      return false;
  }
}

bool bIncrementeCompteurOctets(uint8_t* pOctets, int32_t nLongueur) {
  for (int32_t i = nLongueur - 1; i >= 0; --i) {
    if (++pOctets[i] != 0) return true;
  }
  // Every byte wrapped to 0: the counter stays at its largest value.
  for (int32_t i = 0; i < nLongueur; ++i) pOctets[i] = 0xFF;
  return false;
}

void vAttenteAleatoire() {
  const auto nMillisecondes = static_cast<int32_t>((std::rand() & 0x7FFF) / 32767.0 * 100 + 1);
  usleep(static_cast<useconds_t>(nMillisecondes) * 1000);
}
