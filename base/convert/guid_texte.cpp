#include "base/convert/guid_texte.h"

#include <cstdio>

#include "base/string/tstring.h"
#include "base/system/uuid.h"

namespace {

// The 16 bytes in text order: the first three fields big-endian.
void GUIDDepuisOctets(GUID& guid, const uint8_t* ab) {
  guid.Data1 = uint32_t{ab[0]} << 24 | uint32_t{ab[1]} << 16 | uint32_t{ab[2]} << 8 | ab[3];
  guid.Data2 = static_cast<uint16_t>(ab[4] << 8 | ab[5]);
  guid.Data3 = static_cast<uint16_t>(ab[6] << 8 | ab[7]);
  std::memcpy(guid.Data4, ab + 8, 8);
}

template <class Car>
int nChiffreHexa(Car c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

template <class Car>
int32_t nLitGUID(GUID& guid, const Car* pszTexte) {
  InitGUIDNul(guid);
  if (pszTexte == nullptr) return 0;
  uint8_t ab[16];
  for (int i = 0; i < 32; ++i) {
    const int n = nChiffreHexa(pszTexte[i]);  // a NUL stops here before any read past it
    if (n < 0) return 0;
    ab[i / 2] = static_cast<uint8_t>(i % 2 == 0 ? n << 4 : ab[i / 2] | n);
  }
  if (pszTexte[32] != 0) return 0;
  GUIDDepuisOctets(guid, ab);
  return kChampsGUID;
}

}  // namespace

void FormateGUIDHexaA(const GUID& guid, char* pszTampon) {
  std::snprintf(pszTampon, 33, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2, guid.Data3,
                guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                guid.Data4[7]);
}

void FormateGUIDHexa(const GUID& guid, CTString& sTexte) {
  char szTexte[33];
  FormateGUIDHexaA(guid, szTexte);
  sTexte.CopieDepuisA(szTexte, 32, 0);
}

bool bCreeGUID(GUID& guid) {
  uint8_t ab[16];
  nCreeUUIDSequentiel(ab);
  GUIDDepuisOctets(guid, ab);
  return true;
}

int32_t nGUIDDepuisTexte(GUID& guid, const wchar_t* pszTexte) { return nLitGUID(guid, pszTexte); }
int32_t nGUIDDepuisTexteA(GUID& guid, const char* pszTexte) { return nLitGUID(guid, pszTexte); }
