#include "sql/text/identifiant_utf8.h"

#include <cstring>

#include "base/text/utf.h"

namespace {

constexpr uint8_t kDebut = 0x1;
constexpr uint8_t kSuite = 0x2;

// Classes of the characters 0 to 255.
struct stTableLatin {
  uint8_t a[256] = {};
  constexpr stTableLatin() {
    auto deux = [this](int de, int a_) {
      for (int c = de; c <= a_; ++c) a[c] = kDebut | kSuite;
    };
    deux(0x21, 0x21);
    deux(0x23, 0x24);
    for (int c = 0x30; c <= 0x39; ++c) a[c] = kSuite;
    deux(0x40, 0x5A);
    deux(0x5F, 0x5F);
    deux(0x61, 0x7A);
    deux(0xAA, 0xAA);
    deux(0xB0, 0xB0);
    deux(0xBA, 0xBA);
    deux(0xC0, 0xD6);
    deux(0xD8, 0xF6);
    deux(0xF8, 0xFF);
  }
};

// Classes of the halfwidth and fullwidth forms, U+FF00 to U+FFFF.
struct stTableLarge {
  uint8_t a[256] = {};
  constexpr stTableLarge() {
    auto deux = [this](int de, int a_) {
      for (int c = de; c <= a_; ++c) a[c] = kDebut | kSuite;
    };
    deux(0x01, 0x01);
    deux(0x03, 0x04);
    for (int c = 0x10; c <= 0x19; ++c) a[c] = kSuite;
    deux(0x20, 0x3A);
    deux(0x3F, 0x3F);
    deux(0x41, 0x5A);
    deux(0x65, 0x9D);
  }
};

constexpr stTableLatin kLatin;
constexpr stTableLarge kLarge;

uint8_t nClasse(uint32_t c) {
  if (c < 256) return kLatin.a[c];
  if ((c >= 0x2000 && c <= 0x209F) || (c >= 0x3000 && c <= 0x303F)) return 0;
  if (c >= 0xFF00 && c <= 0xFFFF) return kLarge.a[c - 0xFF00];
  return kDebut | kSuite;
}

bool bSuite(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

// The sequence length a lead byte announces (a continuation byte as a lead
// counts like the longest class).
int32_t nClasseTete(uint8_t b) {
  if (b < 0x80) return 1;
  if (b < 0xC0) return 6;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF8) return 4;
  if (b < 0xFC) return 5;
  return 6;
}

}  // namespace

bool bEstDebutIdentifiant(uint32_t c) { return (nClasse(c) & kDebut) != 0; }
bool bEstCaractereIdentifiant(uint32_t c) { return (nClasse(c) & kSuite) != 0; }

int32_t nLongueurCaractereUTF8(const char* p) {
  const auto* q = reinterpret_cast<const uint8_t*>(p);
  const int32_t nClasseLead = nClasseTete(q[0]);
  int32_t n = 1;
  while (n < nClasseLead && bSuite(q[n])) ++n;
  return n;
}

int64_t nCompteCaracteresUTF8(const char* psz) {
  int64_t n = 0;
  for (const auto* q = reinterpret_cast<const uint8_t*>(psz); *q != 0; ++q) n += bSuite(*q) ? 0 : 1;
  return n;
}

int64_t nCompteSequencesUTF8(const char* psz) {
  int64_t n = 0;
  for (const char* p = psz; *p != 0; p += nLongueurCaractereUTF8(p)) ++n;
  return n;
}

void DecodeUTF8VersUTF32(wchar_t* pszDestination, int32_t nCapacite, const char* pszSource) {
  if (nCapacite <= 0) return;
  int32_t n = 0;
  const char* p = pszSource;
  while (n < nCapacite - 1 && *p != 0) pszDestination[n++] = static_cast<wchar_t>(nDecodeCaractereUTF8(p));
  pszDestination[n] = 0;
}
