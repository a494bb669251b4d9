#include "base/format/message_format.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "base/format/wide_format.h"

namespace {

constexpr int kMaxInserts = 99;
// Longest conversion accepted between the "!" marks.
constexpr size_t kMaxConversion = 16;

// How an insert's argument sits in the argument list.
enum class Classe : uint8_t { kAucune, kEntier, kEntier64, kPointeur, kReel };

struct Insert {
  Classe classe = Classe::kAucune;
  union {
    long long ll;
    const void* p;
    double d;
  } valeur{};
};

// The printf conversion of one insert.
struct Conversion {
  wchar_t szFormat[kMaxConversion + 2];  // "%" + conversion
};

// Reads the class of a conversion such as "-10s", "08X", "lld", "5.2f".
// Answers kAucune when it is not a single conversion without "*" or "$".
Classe ClasseDeConversion(const wchar_t* pszConversion, size_t nLongueur) {
  if (nLongueur == 0) return Classe::kAucune;
  const wchar_t cLettre = pszConversion[nLongueur - 1];
  bool bLong = false;
  for (size_t i = 0; i + 1 < nLongueur; ++i) {
    const wchar_t c = pszConversion[i];
    if (std::wcschr(L"lLqjzt", c) != nullptr) bLong = true;
    else if (std::wcschr(L"-+ #0'.h123456789", c) == nullptr) return Classe::kAucune;
  }
  if (std::wcschr(L"sSp", cLettre) != nullptr) return Classe::kPointeur;
  if (std::wcschr(L"eEfFgGaA", cLettre) != nullptr) return Classe::kReel;
  if (cLettre == L'c' || cLettre == L'C') return Classe::kEntier;
  if (std::wcschr(L"diouxX", cLettre) != nullptr) return bLong ? Classe::kEntier64 : Classe::kEntier;
  return Classe::kAucune;
}

// Text that grows by doubling.
class Sortie {
 public:
  ~Sortie() { std::free(m_psz); }
  bool bAjoute(const wchar_t* psz, size_t n) {
    if (!bReserve(m_nLongueur + n + 1)) return false;
    std::wmemcpy(m_psz + m_nLongueur, psz, n);
    m_nLongueur += n;
    m_psz[m_nLongueur] = 0;
    return true;
  }
  bool bReserve(size_t nTaille) {
    if (nTaille <= m_nTaille) return true;
    size_t nNouvelle = m_nTaille == 0 ? 64 : m_nTaille;
    while (nNouvelle < nTaille) nNouvelle *= 2;
    auto* p = static_cast<wchar_t*>(std::realloc(m_psz, nNouvelle * sizeof(wchar_t)));
    if (p == nullptr) return false;
    m_psz = p;
    m_nTaille = nNouvelle;
    return true;
  }
  // Formats one insert at the end, growing until it fits.
  bool bAjouteInsert(const wchar_t* pszFormat, const Insert& insert) {
    for (;;) {
      if (!bReserve(m_nLongueur + 64)) return false;
      wchar_t* pFin = m_psz + m_nLongueur;
      const size_t nPlace = m_nTaille - m_nLongueur;
      int n = -1;
      switch (insert.classe) {
        case Classe::kEntier: n = nFormateTexteN(pFin, nPlace, pszFormat, static_cast<int>(insert.valeur.ll)); break;
        case Classe::kEntier64: n = nFormateTexteN(pFin, nPlace, pszFormat, insert.valeur.ll); break;
        case Classe::kPointeur: n = nFormateTexteN(pFin, nPlace, pszFormat, insert.valeur.p); break;
        case Classe::kReel: n = nFormateTexteN(pFin, nPlace, pszFormat, insert.valeur.d); break;
        case Classe::kAucune: return false;
      }
      if (n >= 0) {
        m_nLongueur += static_cast<size_t>(n);
        return true;
      }
      if (errno != ERANGE || m_nTaille > (size_t{1} << 28)) return false;
      if (!bReserve(m_nTaille * 2)) return false;
    }
  }
  size_t nLongueur() const { return m_nLongueur; }
  wchar_t* pszLibere() {
    wchar_t* p = m_psz;
    m_psz = nullptr;
    return p;
  }
  const wchar_t* psz() const { return m_psz; }

 private:
  wchar_t* m_psz = nullptr;
  size_t m_nLongueur = 0;
  size_t m_nTaille = 0;
};

// Reads "%n" or "%n!conv!" at p (after the "%"). Fills the insert number and its
// conversion; answers the position after it, or null when p holds no insert.
// *pbErreur is set for an insert whose conversion is malformed.
const wchar_t* LitInsert(const wchar_t* p, int* pnInsert, Conversion* pConversion, bool* pbErreur) {
  if (*p < L'1' || *p > L'9') return nullptr;
  int nInsert = *p++ - L'0';
  if (*p >= L'0' && *p <= L'9') nInsert = nInsert * 10 + (*p++ - L'0');
  *pnInsert = nInsert;
  pConversion->szFormat[0] = L'%';
  if (*p != L'!') {
    std::wcscpy(pConversion->szFormat + 1, L"s");
    return p;
  }
  const wchar_t* pFin = std::wcschr(p + 1, L'!');
  const size_t nLongueur = pFin == nullptr ? 0 : static_cast<size_t>(pFin - p - 1);
  if (nLongueur == 0 || nLongueur > kMaxConversion) {
    *pbErreur = true;
    return nullptr;
  }
  std::wmemcpy(pConversion->szFormat + 1, p + 1, nLongueur);
  pConversion->szFormat[nLongueur + 1] = 0;
  return pFin + 1;
}

// First pass: the class of every insert, so that the argument list can be
// read in order. Answers the highest insert number, or -1 on a bad insert.
int nLitClasses(const wchar_t* pszFormat, Classe* pClasses) {
  int nMax = 0;
  for (const wchar_t* p = pszFormat; *p != 0;) {
    if (*p++ != L'%') continue;
    if (*p == L'%') {
      ++p;
      continue;
    }
    int nInsert = 0;
    Conversion conversion;
    bool bErreur = false;
    const wchar_t* pSuite = LitInsert(p, &nInsert, &conversion, &bErreur);
    if (bErreur) return -1;
    if (pSuite == nullptr) continue;
    const wchar_t* pszConv = conversion.szFormat + 1;
    const Classe classe = ClasseDeConversion(pszConv, std::wcslen(pszConv));
    if (classe == Classe::kAucune) return -1;
    // One argument read two ways cannot be taken from the list.
    if (pClasses[nInsert] != Classe::kAucune && pClasses[nInsert] != classe) return -1;
    pClasses[nInsert] = classe;
    if (nInsert > nMax) nMax = nInsert;
    p = pSuite;
  }
  return nMax;
}

bool bFormate(const wchar_t* pszFormat, va_list args, Sortie* pSortie) {
  Classe classes[kMaxInserts + 1] = {};
  const int nMax = nLitClasses(pszFormat, classes);
  if (nMax < 0) {
    errno = EINVAL;
    return false;
  }
  Insert inserts[kMaxInserts + 1];
  va_list copie;
  va_copy(copie, args);
  for (int i = 1; i <= nMax; ++i) {
    Insert& insert = inserts[i];
    insert.classe = classes[i];
    switch (classes[i]) {
      case Classe::kReel: insert.valeur.d = va_arg(copie, double); break;
      case Classe::kPointeur: insert.valeur.p = va_arg(copie, const void*); break;
      case Classe::kEntier: insert.valeur.ll = va_arg(copie, int); break;
      case Classe::kEntier64:
      case Classe::kAucune: insert.valeur.ll = va_arg(copie, long long); break;
    }
  }
  va_end(copie);

  if (!pSortie->bReserve(1)) return false;
  const wchar_t* pTexte = pszFormat;
  for (const wchar_t* p = pszFormat; *p != 0;) {
    if (*p != L'%') {
      ++p;
      continue;
    }
    const wchar_t* pPourcent = p++;
    int nInsert = 0;
    Conversion conversion;
    bool bErreur = false;
    const wchar_t* pSuite = nullptr;
    if (*p == L'%') {
      pSuite = p + 1;
      ++pPourcent;  // keep one "%"
    } else {
      pSuite = LitInsert(p, &nInsert, &conversion, &bErreur);
      if (pSuite == nullptr) continue;
    }
    if (!pSortie->bAjoute(pTexte, static_cast<size_t>(pPourcent - pTexte))) return false;
    if (nInsert > 0 && !pSortie->bAjouteInsert(conversion.szFormat, inserts[nInsert])) return false;
    pTexte = p = pSuite;
  }
  return pSortie->bAjoute(pTexte, std::wcslen(pTexte));
}

// The C library's text for errno, decoded from UTF-8.
bool bTexteErrno(int nErrno, std::unique_ptr<wchar_t[]>* ppsz) {
  char szTexte[256];
  const char* pszTexte = strerror_r(nErrno, szTexte, sizeof szTexte);
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return false;
  const locale_t ancienne = uselocale(utf8);
  const size_t nOctets = std::strlen(pszTexte);
  ppsz->reset(new (std::nothrow) wchar_t[nOctets + 1]);
  size_t n = static_cast<size_t>(-1);
  if (*ppsz != nullptr) n = std::mbstowcs(ppsz->get(), pszTexte, nOctets + 1);
  uselocale(ancienne);
  freelocale(utf8);
  return n != static_cast<size_t>(-1);
}

}  // namespace

int nFormateMessageSysteme(uint32_t nOptions, const wchar_t* pszFormat, uint32_t /*nIgnore1*/,
                           uint32_t /*nIgnore2*/, void* pBuffer, uint32_t nTaille, va_list args) {
  const bool bAlloue = (nOptions & kFormateMessageAlloue) != 0;
  wchar_t** ppszAlloue = static_cast<wchar_t**>(pBuffer);
  if (bAlloue && ppszAlloue != nullptr) *ppszAlloue = nullptr;
  const int nErrno = errno;
  std::unique_ptr<wchar_t[]> pszSysteme;
  if ((nOptions & kFormateMessageErrno) != 0) {
    if (!bTexteErrno(nErrno, &pszSysteme)) {
      errno = ENOMEM;
      return 0;
    }
    pszFormat = pszSysteme.get();
  } else if ((nOptions & kFormateMessageTexte) == 0) {
    pszFormat = nullptr;
  }
  if (pszFormat == nullptr || pBuffer == nullptr) {
    errno = EINVAL;
    return 0;
  }
  Sortie sortie;
  if (!bFormate(pszFormat, args, &sortie)) {
    if (errno == 0) errno = ENOMEM;
    return 0;
  }
  const size_t nLongueur = sortie.nLongueur();
  if (nLongueur == 0 || nLongueur > 0x7FFFFFFE) return 0;
  if (bAlloue) {
    if (!sortie.bReserve(size_t{nTaille})) {
      errno = ENOMEM;
      return 0;
    }
    *ppszAlloue = sortie.pszLibere();
  } else {
    if (nLongueur >= nTaille) {
      errno = ERANGE;
      return 0;
    }
    std::wmemcpy(static_cast<wchar_t*>(pBuffer), sortie.psz(), nLongueur + 1);
  }
  return static_cast<int>(nLongueur);
}
