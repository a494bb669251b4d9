#include "vm/unicode_manager.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cwchar>
#include <string>

#include "base/component/vm_interfaces.h"

namespace zvvm {

namespace {

constexpr int32_t kService = 76;
constexpr int32_t kModule = 59;

// The ICU locale of a collation name: its tab-separated language and
// country ("FR\tFR\t" → "fr_FR"); the root locale for an empty name.
std::string sLocale(const wchar_t* psz) {
  std::string sLangue;
  std::string sPays;
  std::string* p = &sLangue;
  for (; psz != nullptr && *psz != 0; ++psz) {
    if (*psz == L'\t') {
      if (p == &sPays) break;
      p = &sPays;
      continue;
    }
    if (*psz < 128) p->push_back(static_cast<char>(*psz));
  }
  for (char& c : sLangue) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : sPays) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return sPays.empty() ? sLangue : sLangue + "_" + sPays;
}

// One code point folded: case (1 lower, 2 upper), accents removed by
// keeping the first code point of its canonical decomposition.
UChar32 nPlie(UChar32 c, bool bSansAccents, int32_t nModeCasse) {
  if (bSansAccents) {
    UErrorCode e = U_ZERO_ERROR;
    const UNormalizer2* pNfd = unorm2_getNFDInstance(&e);
    UChar ab[8];
    const int32_t n = U_SUCCESS(e) ? unorm2_getDecomposition(pNfd, c, ab, 8, &e) : 0;
    if (U_SUCCESS(e) && n > 0) {
      UChar32 d;
      U16_GET(ab, 0, 0, n, d);
      c = d;
    }
  }
  if (nModeCasse == 1) c = u_tolower(c);
  if (nModeCasse == 2) c = u_toupper(c);
  return c;
}

bool bSymbole(UChar32 c) {
  const int8_t t = u_charType(c);
  return u_isspace(c) || (t >= U_DASH_PUNCTUATION && t <= U_OTHER_SYMBOL) || t == U_CONNECTOR_PUNCTUATION;
}

class CCollateurICU final : public ICollateurVM {
 public:
  explicit CCollateurICU(UCollator* p) : m_p(p) {}
  int32_t vnCompare(const uint16_t* pA, int32_t nA, const uint16_t* pB, int32_t nB) const override {
    return ucol_strcoll(m_p, reinterpret_cast<const UChar*>(pA), nA, reinterpret_cast<const UChar*>(pB), nB);
  }
  int32_t vnCleTri(const uint16_t* p, int32_t n, uint8_t* pCle, int32_t nPlace) const override {
    return ucol_getSortKey(m_p, reinterpret_cast<const UChar*>(p), n, pCle, nPlace);
  }
  void vRelease() override { delete this; }

 private:
  ~CCollateurICU() { ucol_close(m_p); }
  UCollator* m_p;
};

class CGestionnaireUnicode final : public IZVInterface {
 public:
  int32_t vnAddRef() override { return 1; }   // 1
  int32_t vnRelease() override { return 1; }  // 2: the object lives with the process
  // 3
  virtual void vTransformeTexteW(const wchar_t* pSource, int32_t nLongueur, wchar_t* pDestination, bool bSansAccents,
                                 int32_t nModeCasse) {
    for (int32_t i = 0; i < nLongueur; ++i) {
      pDestination[i] = static_cast<wchar_t>(nPlie(static_cast<UChar32>(pSource[i]), bSansAccents, nModeCasse));
    }
  }
  // 4: a collator of the collation name; null when ICU has none.
  virtual ICollateurVM* vpCreeCollateur(const wchar_t* pszCollation, uint32_t nOptions) {
    UErrorCode e = U_ZERO_ERROR;
    UCollator* p = ucol_open(sLocale(pszCollation).c_str(), &e);
    if (U_FAILURE(e) || p == nullptr) return nullptr;
    UColAttributeValue nForce = UCOL_TERTIARY;
    if ((nOptions & kUnicodeSansCasse) != 0) nForce = UCOL_SECONDARY;
    if ((nOptions & kUnicodeSansAccents) != 0) nForce = UCOL_PRIMARY;
    ucol_setStrength(p, nForce);
    if ((nOptions & kUnicodeSansSymboles) != 0) ucol_setAttribute(p, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &e);
    return new CCollateurICU(p);
  }
  // 5, 6: the folded key text of UTF-16 units or of 32-bit characters into
  // nPlace units (the last one kept 0); answers the units before the first
  // 0 unit.
  virtual int32_t vnPlieTexteCle16(uint16_t* pDestination, int32_t nPlace, const uint16_t* pSource, int32_t nUnites,
                                   bool bSansSymboles, bool bSansAccents, bool bSansCasse) {
    int32_t u = 0;
    for (int32_t i = 0; i < nUnites;) {
      UChar32 c;
      U16_NEXT(pSource, i, nUnites, c);
      if (!Ecrit(pDestination, nPlace, u, c, bSansSymboles, bSansAccents, bSansCasse)) break;
    }
    return Termine(pDestination, nPlace, u);
  }
  virtual int32_t vnPlieTexteCle32(uint16_t* pDestination, int32_t nPlace, const uint32_t* pSource, int32_t nCars,
                                   bool bSansSymboles, bool bSansAccents, bool bSansCasse) {
    int32_t u = 0;
    for (int32_t i = 0; i < nCars; ++i) {
      if (!Ecrit(pDestination, nPlace, u, static_cast<UChar32>(pSource[i]), bSansSymboles, bSansAccents,
                 bSansCasse)) {
        break;
      }
    }
    return Termine(pDestination, nPlace, u);
  }

 private:
  static bool Ecrit(uint16_t* p, int32_t nPlace, int32_t& u, UChar32 c, bool bSansSymboles, bool bSansAccents,
                    bool bSansCasse) {
    if (c == 0) return false;
    if (bSansSymboles && bSymbole(c)) return true;
    c = nPlie(c, bSansAccents, bSansCasse ? 2 : 0);
    if (u + U16_LENGTH(c) > nPlace - 1) return false;
    if (U16_LENGTH(c) == 1) {
      p[u++] = static_cast<uint16_t>(c);
    } else {
      p[u++] = U16_LEAD(c);
      p[u++] = U16_TRAIL(c);
    }
    return true;
  }
  static int32_t Termine(uint16_t* p, int32_t nPlace, int32_t u) {
    for (int32_t i = u; i < nPlace; ++i) p[i] = 0;
    return u;
  }
};

}  // namespace

std::optional<void*> pServiceUnicode(int32_t nService, int32_t nModule, const wchar_t* pszNom) {
  if (nService != kService || nModule != kModule || pszNom == nullptr || std::wcscmp(pszNom, L"UnicodeManager") != 0) {
    return std::nullopt;
  }
  static CGestionnaireUnicode s_clGestionnaire;
  return static_cast<IZVInterface*>(&s_clGestionnaire);
}

}  // namespace zvvm
