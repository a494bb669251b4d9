#include "engine/base/keys/collation_weights.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// Letters: the weight of the plain lower-case letter; its capital follows
// 3 further on (4 for the letters whose ordinal indicator takes +3), its
// accented forms from +11 on, lower case before upper case.
constexpr uint16_t kPoidsA = 0x1877;
constexpr uint16_t kPoidsB = 0x18D8;
constexpr uint16_t kPoidsC = 0x1900;
constexpr uint16_t kPoidsD = 0x192D;
constexpr uint16_t kPoidsE = 0x195B;
constexpr uint16_t kPoidsF = 0x1990;
constexpr uint16_t kPasLettres = 47;  // f to y
constexpr uint16_t kPoidsZ = 0x1D4C;

uint16_t nPoidsLettre(char c) {
  switch (c) {
    case 'a': return kPoidsA;
    case 'b': return kPoidsB;
    case 'c': return kPoidsC;
    case 'd': return kPoidsD;
    case 'e': return kPoidsE;
    case 'z': return kPoidsZ;
    default: return static_cast<uint16_t>(kPoidsF + (c - 'f') * kPasLettres);
  }
}

// Offsets of the marks after the plain letter (lower case; upper case +1).
enum Marque : uint16_t {
  kAigu = 11, kGrave = 13, kCirconflexe = 15, kTrema = 17, kTilde = 19, kRond = 21, kCedille = 23, kAutre = 25
};

// Latin-1 letters U+00C0-U+00FF: base letter (upper case = capital) and
// mark; '*' for the two signs among them.
constexpr std::string_view kBasesLatin1 = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
constexpr std::array<uint8_t, 64> kMarquesLatin1 = {
    kGrave, kAigu, kCirconflexe, kTilde, kTrema, kRond, kAutre, kCedille,  // C0
    kGrave, kAigu, kCirconflexe, kTrema, kGrave, kAigu, kCirconflexe, kTrema,
    kAutre, kTilde, kGrave, kAigu, kCirconflexe, kTilde, kTrema, 0,  // D0
    kAutre, kGrave, kAigu, kCirconflexe, kTrema, kAigu, kAutre, kAutre,
    kGrave, kAigu, kCirconflexe, kTilde, kTrema, kRond, kAutre, kCedille,  // E0
    kGrave, kAigu, kCirconflexe, kTrema, kGrave, kAigu, kCirconflexe, kTrema,
    kAutre, kTilde, kGrave, kAigu, kCirconflexe, kTilde, kTrema, 0,  // F0
    kAutre, kGrave, kAigu, kCirconflexe, kTrema, kAigu, kAutre, kTrema};

// Latin Extended-A U+0100-U+017F: the base letter of each unit (upper case
// = capital); they all weigh as the letter's other forms.
constexpr std::string_view kBasesLatinEtendu =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUu"
    "UuWwYyYZzZzZzs";
static_assert(kBasesLatinEtendu.size() == 128);
static_assert(kBasesLatin1.size() == 64);

// ASCII punctuation and symbols in their order; '-' is the anchor.
constexpr std::string_view kPonctuation = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
static_assert(kPonctuation.size() == 32);
constexpr uint16_t kPoidsTiret = 0x0A80;

// Blanks: tab, line feed, vertical tab, form feed, carriage return, next
// line, line and paragraph separators, space, no-break space.
constexpr std::array<uint16_t, 10> kBlancs = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029, 0x20, 0xA0};
constexpr uint16_t kPoidsTab = 0x0A35;

constexpr uint16_t kPoidsZero = 0x1684;
constexpr uint16_t kPoidsNeuf = 0x1851;
constexpr uint16_t kPoidsLatin1Signes = 0x0B00;  // U+00A1-U+00BF, × and ÷
constexpr uint16_t kPoidsAutresScripts = 0x1D70;  // U+0180-U+4DFF, after z
constexpr uint16_t kPoidsIdeogrammes = 0x64BB;    // U+4E00-U+9FFF, one each
constexpr uint16_t kPoidsFin = 0xB6C0;            // U+A000-U+FFFE
// Every letter's forms stay below the next letter and the other scripts.
static_assert(kPoidsZ + kAutre + 1 < kPoidsAutresScripts);
static_assert(kPoidsF + 19 * kPasLettres + kAutre + 1 < kPoidsZ);
static_assert(kPoidsIdeogrammes + (0x9FFF - 0x4E00) < kPoidsFin);

uint16_t nPoidsMarque(char cBase, uint16_t nMarque) {
  const bool bCapitale = cBase >= 'A' && cBase <= 'Z';
  const char c = bCapitale ? static_cast<char>(cBase - 'A' + 'a') : cBase;
  return static_cast<uint16_t>(nPoidsLettre(c) + nMarque + (bCapitale ? 1 : 0));
}

uint16_t nEchelle(uint32_t n, uint32_t nDe, uint16_t nBas, uint16_t nHaut) {
  return static_cast<uint16_t>(nBas + uint64_t{n} * (nHaut - nBas) / nDe);
}

uint16_t nCalculePoids(uint16_t u) {
  if (u == 0) return 0;
  if (u == 0xFFFF) return 0xFFFF;
  for (size_t i = 0; i < kBlancs.size(); ++i) {
    if (kBlancs[i] == u) return static_cast<uint16_t>(kPoidsTab + i);
  }
  if ((u >= 0x2000 && u <= 0x200A) || u == 0x1680 || u == 0x202F || u == 0x205F || u == 0x3000) {
    return kPoidsTab + kBlancs.size();
  }
  if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return u;  // controls: below every blank
  if (u >= '0' && u <= '9') return nEchelle(u - '0', 9, kPoidsZero, kPoidsNeuf);
  if (u >= 'a' && u <= 'z') return nPoidsLettre(static_cast<char>(u));
  if (u >= 'A' && u <= 'Z') return static_cast<uint16_t>(nPoidsLettre(static_cast<char>(u - 'A' + 'a')) + (u == 'A' || u == 'O' ? 4 : 3));
  if (u < 0x80) {
    const size_t i = kPonctuation.find(static_cast<char>(u));
    return static_cast<uint16_t>(kPoidsTiret + 2 * static_cast<int>(i) - 2 * static_cast<int>(kPonctuation.find('-')));
  }
  if (u == 0xAA) return kPoidsA + 3;  // ª
  if (u == 0xBA) return static_cast<uint16_t>(nPoidsLettre('o') + 3);  // º
  if (u < 0xC0 || u == 0xD7 || u == 0xF7) return static_cast<uint16_t>(kPoidsLatin1Signes + 2 * (u - 0xA0));
  if (u < 0x100) return nPoidsMarque(kBasesLatin1[u - 0xC0], kMarquesLatin1[u - 0xC0]);
  if (u < 0x180) return nPoidsMarque(kBasesLatinEtendu[u - 0x100], kAutre);
  if (u < 0x4E00) return nEchelle(u - 0x180, 0x4E00 - 0x180, kPoidsAutresScripts, kPoidsIdeogrammes - 1);
  if (u < 0xA000) return static_cast<uint16_t>(kPoidsIdeogrammes + (u - 0x4E00));
  return nEchelle(u - 0xA000, 0xFFFF - 0xA000, kPoidsFin, 0xFFFE);
}

struct CTable {
  std::array<uint16_t, 65536> anPoids;
  CTable() {
    for (uint32_t u = 0; u < anPoids.size(); ++u) {
      const uint16_t n = nCalculePoids(static_cast<uint16_t>(u));
      const uint8_t ab[2] = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
      std::memcpy(&anPoids[u], ab, 2);
    }
  }
};

const CTable& clTable() {
  static const CTable s_cl;
  return s_cl;
}

}  // namespace

uint16_t nPoidsCollation(uint16_t nUnite) { return nCalculePoids(nUnite); }

const uint16_t* pTablePoidsCollation() { return clTable().anPoids.data(); }
