#include "engine/base/text/base64_wide.h"

#include <climits>
#include <cstdlib>

#include "engine/base/crypto/zv_random.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

uint32_t nValeur(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<uint32_t>(c - L'A');
  if (c >= L'a' && c <= L'z') return static_cast<uint32_t>(c - L'a' + 26);
  if (c >= L'0' && c <= L'9') return static_cast<uint32_t>(c - L'0' + 52);
  if (c == L'+') return 62;
  return 63;
}

}  // namespace

int32_t nEncodeBase64W(const void* pOctets, int32_t n, int32_t nGroupesParLigne, wchar_t* pszDestination) {
  if (n < 0) n = 0;
  const int32_t nGroupes = n / 3;
  const int32_t nReste = n % 3;
  const int64_t nLignes = nGroupesParLigne >= 1 ? nGroupes / nGroupesParLigne : 0;
  const int64_t nTotal64 = int64_t{nGroupes} * 4 + nLignes * 2 + (nReste == 0 ? 0 : nReste + 1);
  if (nTotal64 > INT32_MAX - 1) return -1;
  const auto nTotal = static_cast<int32_t>(nTotal64);
  if (pszDestination == nullptr) return nTotal;
  const auto* p = static_cast<const uint8_t*>(pOctets);
  wchar_t* q = pszDestination;
  for (int32_t nGroupe = 1; nGroupe <= nGroupes; ++nGroupe, p += 3) {
    *q++ = static_cast<wchar_t>(kAlphabet[p[0] >> 2]);
    *q++ = static_cast<wchar_t>(kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)]);
    *q++ = static_cast<wchar_t>(kAlphabet[((p[1] & 15) << 2) | (p[2] >> 6)]);
    *q++ = static_cast<wchar_t>(kAlphabet[p[2] & 63]);
    if (nGroupesParLigne >= 1 && nGroupe % nGroupesParLigne == 0) {
      *q++ = L'\r';
      *q++ = L'\n';
    }
  }
  if (nReste > 0) {
    const uint8_t b1 = nReste == 2 ? p[1] : 0;
    *q++ = static_cast<wchar_t>(kAlphabet[p[0] >> 2]);
    *q++ = static_cast<wchar_t>(kAlphabet[((p[0] & 3) << 4) | (b1 >> 4)]);
    if (nReste == 2) *q++ = static_cast<wchar_t>(kAlphabet[(b1 & 15) << 2]);
  }
  *q = 0;
  return nTotal;
}

int32_t nEncodeBase64WAlloue(const void* pOctets, int32_t n, int32_t nGroupesParLigne, wchar_t** ppszTexte) {
  const int32_t nTotal = nEncodeBase64W(pOctets, n, nGroupesParLigne, nullptr);
  *ppszTexte = nullptr;
  if (nTotal < 0) return nTotal;
  *ppszTexte = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nTotal) + 1) * sizeof(wchar_t)));
  if (*ppszTexte != nullptr) nEncodeBase64W(pOctets, n, nGroupesParLigne, *ppszTexte);
  return nTotal;
}

int32_t nDecodeBase64W(const wchar_t* pszTexte, uint8_t* pDestination) {
  if (pszTexte == nullptr) return 0;
  int32_t nOctets = 0;
  uint32_t anGroupe[4];
  int32_t nDansGroupe = 0;
  auto Ecrit = [&](uint32_t nOctet) {
    if (pDestination != nullptr) pDestination[nOctets] = static_cast<uint8_t>(nOctet);
    ++nOctets;
  };
  for (const wchar_t* p = pszTexte; *p != 0; ++p) {
    if (nDansGroupe == 0 && (*p == L'\r' || *p == L'\n')) continue;
    anGroupe[nDansGroupe++] = nValeur(*p);
    if (nDansGroupe == 4) {
      Ecrit((anGroupe[0] << 2) | (anGroupe[1] >> 4));
      Ecrit((anGroupe[1] << 4) | (anGroupe[2] >> 2));
      Ecrit((anGroupe[2] << 6) | anGroupe[3]);
      nDansGroupe = 0;
    }
  }
  if (nDansGroupe >= 2) Ecrit((anGroupe[0] << 2) | (anGroupe[1] >> 4));
  if (nDansGroupe == 3) Ecrit((anGroupe[1] << 4) | (anGroupe[2] >> 2));
  return nOctets;
}

bool CreeUUIDAleatoire(uint8_t* pDestination) {
  if (nRemplitAleatoire(pDestination, 16, nullptr) == 0) return false;
  pDestination[6] = static_cast<uint8_t>((pDestination[6] & 0x0F) | 0x40);
  pDestination[8] = static_cast<uint8_t>((pDestination[8] & 0x3F) | 0x80);
  return true;
}
