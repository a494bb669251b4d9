#include "base/text/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "base/text/cp1252.h"
#include "base/text/utf.h"

namespace {

constexpr stDESCCODEPAGE kPagesCode[] = {
    {0, L"ANSI (0)", 127, "CP1252", "CP1252"},
    {437, L"OEM (437)", -1, "CP437", "CP437"},
    {850, L"Latin OEM (850)", -1, "CP850", "CP850"},
    {866, L"Cyrillic OEM (866)", -1, "CP866", "CP866"},
    {874, L"Thai (874)", 222, "CP874", "CP874"},
    {932, L"Japanese Shift-JIS (932)", 128, "CP932", "CP932"},
    {936, L"Chinese GB2312 (936)", 134, "CP936", "CP936"},
    {949, L"Korean Hangul (949)", 129, "CP949", "CP949"},
    {950, L"Chinese Big5 (950)", 136, "CP950", "CP950"},
    {1047, L"Latin EBCDIC (1047)", -1, "IBM1047", "IBM1047"},
    {1200, L"UTF-16 LE (1200)", -1, "UTF-16LE", "UTF-16LE"},
    {1201, L"UTF-16 BE (1201)", -1, "UTF-16BE", "UTF-16BE"},
    {1250, L"Central European (1250)", 238, "CP1250", "CP1250"},
    {1251, L"Cyrillic (1251)", 204, "CP1251", "CP1251"},
    {1252, L"Latin (1252)", 0, "CP1252", "CP1252"},
    {1253, L"Greek (1253)", 161, "CP1253", "CP1253"},
    {1254, L"Turkish (1254)", 162, "CP1254", "CP1254"},
    {1255, L"Hebrew (1255)", 177, "CP1255", "CP1255"},
    {1256, L"Arabic (1256)", 178, "CP1256", "CP1256"},
    {1257, L"Baltic (1257)", 186, "CP1257", "CP1257"},
    {1258, L"Vietnamese (1258)", 163, "CP1258", "CP1258"},
    {1361, L"Korean Johab (1361)", 130, "CP1361", "JOHAB"},
    {12000, L"UTF-32 LE (12000)", -1, "UTF-32LE", "UTF-32LE"},
    {12001, L"UTF-32 BE (12001)", -1, "UTF-32BE", "UTF-32BE"},
    {20127, L"US-ASCII (20127)", -1, "US-ASCII", "US-ASCII"},
    {20866, L"Cyrillic KOI8-R (20866)", -1, "KOI8-R", "KOI8-R"},
    {20932, L"Japanese EUC (20932)", -1, "EUC-JP", "EUC-JP"},
    {20936, L"Chinese x-cp20936 (20936)", -1, "GB2312", "GB2312"},
    {28591, L"Latin ISO 8859-1 (28591)", -1, "ISO-8859-1", "ISO-8859-1"},
    {28592, L"Central European ISO 8859-2 (28592)", -1, "ISO-8859-2", "ISO-8859-2"},
    {28593, L"Latin ISO 8859-3 (28593)", -1, "ISO-8859-3", "ISO-8859-3"},
    {28594, L"Baltic ISO 8859-4 (28594)", -1, "ISO-8859-4", "ISO-8859-4"},
    {28595, L"Cyrillic ISO 8859-5 (28595)", -1, "ISO-8859-5", "ISO-8859-5"},
    {28596, L"Arabic ISO 8859-6 (28596)", -1, "ISO-8859-6", "ISO-8859-6"},
    {28597, L"Greek ISO 8859-7 (28597)", -1, "ISO-8859-7", "ISO-8859-7"},
    {28598, L"Hebrew ISO 8859-8 (28598)", -1, "ISO-8859-8", "ISO-8859-8"},
    {28599, L"Turkish ISO 8859-9 (28599)", -1, "ISO-8859-9", "ISO-8859-9"},
    {28603, L"Estonian ISO 8859-13 (28603)", -1, "ISO-8859-13", "ISO-8859-13"},
    {28605, L"LAtin ISO 8859-15 (28605)", -1, "ISO-8859-15", "ISO-8859-15"},
    {50220, L"Japanese ISO 2022 (50220)", -1, "ISO-2022-JP", "ISO-2022-JP"},
    {51936, L"Chinese EUC (51936)", -1, "EUC-CN", "EUC-CN"},
    {51949, L"Korean EUC (51949)", -1, "EUC-KR", "EUC-KR"},
    {54936, L"Chinese GB18030 (54936)", -1, "GB18030", "GB18030"},
    {65001, L"UTF-8 (65001)", 65001, "UTF-8", "UTF-8"},
};
constexpr stDESCCODEPAGE kPageCodeDefaut = {-1, L"?", -1, "CP1252", "CP1252"};

// Wide names, in the order they are tried. Some C libraries know only the
// names with a hyphen, hence the whole list; a conversion into wide text
// that may skip invalid input starts at the ignoring forms.
constexpr const char* kNomsLarges[] = {"UCS4LE//IGNORE", "UTF32LE//IGNORE", "UCS-4LE//IGNORE", "UTF-32LE//IGNORE",
                                       "UCS4LE",         "UTF32LE",         "UCS-4LE",         "UTF-32LE"};
constexpr int kPremierNomStrict = 4;
constexpr int kNbNomsLarges = static_cast<int>(std::size(kNomsLarges));

const iconv_t kIconvInvalide = reinterpret_cast<iconv_t>(-1);

// Opening a converter costs far more than most conversions, so each thread
// keeps the last few it opened (a converter is not shareable between
// threads). Entries are keyed by the table's name pointers.
class CCacheIconv {
 public:
  ~CCacheIconv() {
    for (auto& e : m_aEntrees) {
      if (e.cd != kIconvInvalide) iconv_close(e.cd);
    }
  }
  iconv_t cdOuvre(const char* pszVers, const char* pszDe) {
    for (auto& e : m_aEntrees) {
      if (e.pszVers == pszVers && e.pszDe == pszDe && e.cd != kIconvInvalide) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
        return e.cd;
      }
    }
    const iconv_t cd = iconv_open(pszVers, pszDe);
    if (cd == kIconvInvalide) return cd;
    stEntree& e = m_aEntrees[m_nProchain];
    m_nProchain = (m_nProchain + 1) % kNbEntrees;
    if (e.cd != kIconvInvalide) iconv_close(e.cd);
    e = {pszVers, pszDe, cd};
    return cd;
  }

 private:
  static constexpr int kNbEntrees = 8;
  struct stEntree {
    const char* pszVers = nullptr;
    const char* pszDe = nullptr;
    iconv_t cd = kIconvInvalide;
  };
  stEntree m_aEntrees[kNbEntrees];
  int m_nProchain = 0;
};

thread_local CCacheIconv t_cache;

// From wide text to the code page (bVersPage) or back, starting the wide
// names at nPremierNom.
iconv_t cdOuvre(const stDESCCODEPAGE* pDesc, bool bVersPage, int nPremierNom) {
  for (const char* pszPage : {pDesc->pszIconv, pDesc->pszIconvAlternatif}) {
    for (int i = nPremierNom; i < kNbNomsLarges; ++i) {
      const iconv_t cd = bVersPage ? t_cache.cdOuvre(pszPage, kNomsLarges[i]) : t_cache.cdOuvre(kNomsLarges[i], pszPage);
      if (cd != kIconvInvalide) return cd;
    }
  }
  return kIconvInvalide;
}

int32_t nWideVersIconv(const stDESCCODEPAGE* pDesc, const wchar_t* pszSource, int32_t nLongueur, char* pDestination,
                       int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise) {
  if (nLongueur == 0) return 0;
  const iconv_t cd = cdOuvre(pDesc, true, kPremierNomStrict);
  if (cd == kIconvInvalide) return 0;
  if (pszDefaut == nullptr || *pszDefaut == 0) pszDefaut = "?";
  const size_t nDefaut = std::strlen(pszDefaut);
  char* pEntree = const_cast<char*>(reinterpret_cast<const char*>(pszSource));
  size_t nEntree = static_cast<size_t>(nLongueur) * sizeof(wchar_t);
  const bool bCompte = pDestination == nullptr || nTaille <= 0;
  char aBrouillon[256];
  char* pSortie = bCompte ? aBrouillon : pDestination;
  size_t nSortie = bCompte ? sizeof aBrouillon : static_cast<size_t>(nTaille);
  size_t nCompte = 0;  // bytes counted, in counting mode
  for (;;) {
    // Once the input is consumed, a null input flushes the shift state of
    // stateful code pages.
    const bool bVidage = nEntree == 0;
    const size_t n = bVidage ? iconv(cd, nullptr, nullptr, &pSortie, &nSortie)
                             : iconv(cd, &pEntree, &nEntree, &pSortie, &nSortie);
    if (n == static_cast<size_t>(-1)) {
      if (errno == EILSEQ && !bVidage) {
        if (pbDefautUtilise != nullptr) *pbDefautUtilise = true;
        if (bCompte) {
          nCompte += nDefaut;
        } else {
          if (nSortie < nDefaut) break;
          std::memcpy(pSortie, pszDefaut, nDefaut);
          pSortie += nDefaut;
          nSortie -= nDefaut;
        }
        pEntree += sizeof(wchar_t);
        nEntree -= sizeof(wchar_t);
        continue;
      }
      if (errno != E2BIG) return 0;
      if (!bCompte) break;  // the destination is full
    }
    if (bCompte) {
      nCompte += sizeof aBrouillon - nSortie;
      pSortie = aBrouillon;
      nSortie = sizeof aBrouillon;
    }
    if (bVidage && n != static_cast<size_t>(-1)) break;
  }
  const size_t nTotal = bCompte ? nCompte : static_cast<size_t>(pSortie - pDestination);
  return nTotal > 0x7FFFFFFF ? 0 : static_cast<int32_t>(nTotal);
}

int32_t nIconvVersWide(const stDESCCODEPAGE* pDesc, uint32_t dwFlags, const char* pSource, int32_t nLongueur,
                       wchar_t* pszDestination, int32_t nCapacite) {
  if (nLongueur == 0) return 0;
  const bool bStrict = (dwFlags & kMBErreurSurInvalide) != 0;
  const iconv_t cd = cdOuvre(pDesc, false, bStrict ? kPremierNomStrict : 0);
  if (cd == kIconvInvalide) return 0;
  char* pEntree = const_cast<char*>(pSource);
  size_t nEntree = static_cast<size_t>(nLongueur);
  const bool bCompte = pszDestination == nullptr || nCapacite <= 0;
  wchar_t aBrouillon[64];
  char* const pDebut = reinterpret_cast<char*>(bCompte ? aBrouillon : pszDestination);
  const size_t nTailleSortie = bCompte ? sizeof aBrouillon : static_cast<size_t>(nCapacite) * sizeof(wchar_t);
  char* pSortie = pDebut;
  size_t nSortie = nTailleSortie;
  size_t nCaracteres = 0;
  for (;;) {
    const char* pEntreeAvant = pEntree;
    const char* pSortieAvant = pSortie;
    const size_t n = iconv(cd, &pEntree, &nEntree, &pSortie, &nSortie);
    const int nErreur = n == static_cast<size_t>(-1) ? errno : 0;
    bool bPlein = nErreur == E2BIG;
    if (nErreur == EILSEQ && !bStrict) {
      // An ignoring converter reports the skipped input as a failure even
      // when it consumed everything, or when it stopped on a full output.
      if (nEntree != 0 && pEntree == pEntreeAvant && pSortie == pSortieAvant) return 0;
      bPlein = nEntree != 0;
    } else if (nErreur == EINVAL && !bStrict) {
      nEntree = 0;  // an incomplete sequence at the end is skipped like any invalid one
    } else if (nErreur != 0 && nErreur != E2BIG) {
      return 0;
    }
    if (!bCompte) {
      if (nEntree == 0 && !bPlein) iconv(cd, nullptr, nullptr, &pSortie, &nSortie);
      return static_cast<int32_t>(static_cast<size_t>(pSortie - pDebut) / sizeof(wchar_t));
    }
    if (nEntree == 0 && !bPlein) iconv(cd, nullptr, nullptr, &pSortie, &nSortie);
    nCaracteres += static_cast<size_t>(pSortie - pDebut) / sizeof(wchar_t);
    if (nCaracteres > 0x7FFFFFFF) return 0;
    if (nEntree == 0 && !bPlein) return static_cast<int32_t>(nCaracteres);
    pSortie = pDebut;
    nSortie = nTailleSortie;
  }
}

}  // namespace

const stDESCCODEPAGE* pGetDescCodePage(int32_t nPageCode) {
  if (nPageCode == 1) nPageCode = 437;
  const auto* it = std::lower_bound(std::begin(kPagesCode), std::end(kPagesCode), nPageCode,
                                    [](const stDESCCODEPAGE& d, int32_t n) { return d.nPageCode < n; });
  return it != std::end(kPagesCode) && it->nPageCode == nPageCode ? it : &kPageCodeDefaut;
}

int32_t nWideCharToMultiByte(int32_t nPageCode, uint32_t, const wchar_t* pszSource, int32_t nLongueur,
                             char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise) {
  if (pbDefautUtilise != nullptr) *pbDefautUtilise = false;
  if (pszSource == nullptr) return 0;
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::wcslen(pszSource)) + 1;
  const bool bCompte = pDestination == nullptr || nTaille <= 0;
  switch (nPageCode) {
    case 0:
    case 1252:
      return nUnicodeVersCP1252(pszSource, nLongueur, bCompte ? nullptr : pDestination, nTaille,
                                pszDefaut != nullptr ? *pszDefaut : '?', pbDefautUtilise);
    case 65001:
      return bCompte ? nTailleUTF8(pszSource, nLongueur) : nUTF32VersUTF8(pDestination, nTaille, pszSource, nLongueur);
    default:
      return nWideVersIconv(pGetDescCodePage(nPageCode), pszSource, nLongueur, pDestination, nTaille, pszDefaut,
                            pbDefautUtilise);
  }
}

int32_t nMultiByteToWideChar(int32_t nPageCode, uint32_t dwFlags, const char* pSource, int32_t nLongueur,
                             wchar_t* pszDestination, int32_t nCapacite) {
  if (pSource == nullptr) return 0;
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::strlen(pSource)) + 1;
  const bool bCompte = pszDestination == nullptr || nCapacite <= 0;
  switch (nPageCode) {
    case 0:
    case 1252:
      return nCP1252VersUnicode(pSource, nLongueur, bCompte ? nullptr : pszDestination, nCapacite);
    case 65001:
      return bCompte ? nTailleUTF32DepuisUTF8(pSource, nLongueur)
                     : nUTF8VersUTF32(pszDestination, nCapacite, pSource, nLongueur);
    default:
      return nIconvVersWide(pGetDescCodePage(nPageCode), dwFlags, pSource, nLongueur, pszDestination, nCapacite);
  }
}

int32_t nCodePageDepuisCharset(int32_t nCharset) {
  switch (nCharset) {
    case 0:
    case 255:
      return 1252;
    case 10:
      return 1200;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 1200:
    case 1201:
    case 12000:
    case 12001:
    case 65001:
      return nCharset;
    default:
      return 0;
  }
}
