// Hexadecimal texts and identifiers of the component's XML, XSD and JSON code.
#pragma once

#include <cstddef>
#include <cstdint>

// 36 lower-case characters and a NUL: the 16 bytes in stored order, with a
// hyphen after the 4th, 6th, 8th and 10th.
void FormateUUID128(const unsigned char* pOctets, char* pszTexte);
// 64 lower-case hexadecimal digits and a NUL, the 32 bytes in stored order.
void FormateUUID256(const unsigned char* pOctets, char* pszTexte);
// The value of four hexadecimal digits, most significant first, or -1.
template <class T>
int32_t nLitQuatreChiffresHexa(const T* p) {
  int32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    const T c = p[i];
    int32_t h;
    if (c >= '0' && c <= '9') {
      h = static_cast<int32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      h = static_cast<int32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      h = static_cast<int32_t>(c - 'A' + 10);
    } else {
      return -1;
    }
    n = n * 16 + h;
  }
  return n;
}
// Two upper-case digits per byte into a malloc'ed, NUL-terminated text that
// the caller frees; false (null, length 0) when memory is short.
bool EncodeHexaAlloue(const void* pDonnees, size_t nOctets, char** ppszTexte, size_t* pnLongueur);
// Base64 text into a malloc'ed, NUL-terminated buffer that the caller
// frees; false (null, length 0) for a text that is not Base64.
bool DecodeBase64Alloue(const char* pTexte, size_t nLongueur, unsigned char** ppOctets, size_t* pnLongueur);
// Hexadecimal text, line by line, into a malloc'ed, NUL-terminated buffer:
// each pair of characters of a line is one byte (read as strtol reads base
// 16, so a pair that is not hexadecimal gives what its start gives), a line
// feed opening a pair is skipped, the carriage return ending a line is kept
// with the line feed that follows it (a final carriage return is dropped),
// and a last lone digit is one byte of its value.
bool DecodeHexaAlloue(const char* pTexte, size_t nLongueur, unsigned char** ppOctets, size_t* pnLongueur);
