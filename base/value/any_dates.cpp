// Kernels of the dates and times held as digit texts (8-bit and wide).
#include "base/value/any_dates.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>
#include <string>

#include "base/text/code_page.h"
#include "base/value/any_kernel.h"

namespace {

template <class T>
int32_t nLongueur(const T* psz, int32_t n) {
  if (psz == nullptr) return 0;
  return n >= 0 ? n : static_cast<int32_t>(std::char_traits<T>::length(psz));
}

template <class TSource, class TDest>
void Normalise(const TSource* pszSource, int32_t n, int32_t nLargeur, TDest* pszDestination) {
  nLargeur = std::clamp(nLargeur, 0, kLargeurHeure);
  n = nLongueur(pszSource, n);
  // The digits kept, at most 10 of them (a date across widths).
  TSource ac[16];
  int32_t nGarde = 0;
  auto Garde = [&](int32_t nDebut, int32_t nNombre) {
    for (int32_t i = nDebut; i < nDebut + nNombre; ++i) ac[nGarde++] = pszSource[i];
  };
  auto Est = [&](int32_t i, char c) { return i < n && pszSource[i] == static_cast<TSource>(c); };
  if (n == 8 && Est(2, ':') && Est(5, ':')) {
    Garde(0, 2), Garde(3, 2), Garde(6, 2);
  } else if (n == 5 && Est(2, ':')) {
    Garde(0, 2), Garde(3, 2);
  } else if (n >= 10 && Est(2, ':') && Est(5, ':') && Est(8, '.')) {
    Garde(0, 2), Garde(3, 2), Garde(6, 2), Garde(9, std::min(n - 9, 3));
  } else if (!std::is_same_v<TSource, TDest> && n == 10 && Est(4, '-') && Est(7, '-')) {
    Garde(0, 4), Garde(5, 2), Garde(8, 2);
  } else {
    Garde(0, std::min(n, nLargeur));
  }
  int32_t i = 0;
  for (; i < std::min(nGarde, nLargeur); ++i) {
    if constexpr (sizeof(TDest) < sizeof(TSource)) {
      pszDestination[i] = static_cast<TDest>(static_cast<unsigned char>(ac[i] & 0xFF));
    } else if constexpr (sizeof(TDest) > sizeof(TSource)) {
      pszDestination[i] = static_cast<TDest>(static_cast<unsigned char>(ac[i]));
    } else {
      pszDestination[i] = ac[i];
    }
  }
  for (; i < nLargeur; ++i) pszDestination[i] = static_cast<TDest>('0');
  pszDestination[nLargeur] = 0;
}

// A date or time of nLargeur characters of type T, terminated after the
// width. Setting copies at most the width and pads with zeros.
template <class K, class T, int32_t nLargeur, bool bHeure>
struct CNoyauDate : CEntreesTexte<K, CNoyauType<K>> {
  static constexpr int32_t kPageCodeDefaut = 1252;
  static constexpr size_t kOctetsLargeur = nLargeur * sizeof(T);
  using Zone = std::array<T, nLargeur + 1>;
  static_assert(sizeof(Zone) <= kTailleZoneValeur);

  static Zone zLit(const CAny_Intern& k) { return k.tLit<Zone>(); }
  static size_t nLongueurTexte(const CAny_Intern& k) {
    const Zone z = zLit(k);
    return static_cast<size_t>(std::find(z.begin(), z.end() - 1, T(0)) - z.begin());
  }
  // Copies at most the width of n characters, pads, and terminates.
  static void Ecrit(CAny_Intern& k, const T* psz, int32_t n) {
    Zone z{};
    const int32_t nCopies = std::min(nLongueurBornee(psz, n), nLargeur);
    std::copy(psz, psz + nCopies, z.begin());
    k.Ecrit(z);
  }
  static int32_t nLongueurBornee(const T* psz, int32_t n) {
    if (psz == nullptr) return 0;
    const int32_t nBorne = n < 0 ? nLargeur : std::min(n, nLargeur);
    int32_t i = 0;
    while (i < nBorne && psz[i] != 0) ++i;
    return i;
  }

  static void Initialise(CAny_Intern& k) {
    if constexpr (bHeure) {
      Zone z;
      NormaliseTexteHeure("0000", -1, nLargeur, z.data());
      k.Ecrit(z);
    } else {
      k.Ecrit(Zone{});
    }
  }
  static void vSetDonnee(CAny_Intern& k, const void* p) { Ecrit(k, static_cast<const T*>(p), -1); }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = kOctetsLargeur;
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = kOctetsLargeur + sizeof(T);
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) {
    n = bHeure ? nLongueurTexte(k) * sizeof(T) : kOctetsLargeur;
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = k.pGetZone();
    return 0;
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    std::memcpy(p, k.pGetZone(), kOctetsLargeur);
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    std::memcpy(p, k.pGetZone(), (nLongueurTexte(k) + 1) * sizeof(T));
    return 0;
  }
  // Exactly the size that vnGetTailleDonneeSansZero reports: no terminator.
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) {
    size_t n = 0;
    vnGetTailleDonneeSansZero(k, n);
    std::memcpy(p, k.pGetZone(), n);
    return 0;
  }
  static void DepuisMemeLargeur(CAny_Intern& k, const T* psz, int32_t n) { Ecrit(k, psz, n); }
  // Text of the other width: the converted text, cut to the width. The
  // first width characters of wide text, or four bytes a character of 8-bit
  // text, are all the conversion needs.
  template <class TAutre>
  static void DepuisAutreLargeur(CAny_Intern& k, int32_t nPageCode, const TAutre* psz, int32_t n) {
    nPageCode = nPageCodeEffective(nPageCode);
    constexpr int32_t kUnitesSource = std::is_same_v<T, char> ? nLargeur : 4 * nLargeur;
    const int32_t nSource = std::min(nLongueur(psz, n), kUnitesSource);
    T ac[4 * kLargeurHeure + 1] = {};
    constexpr int32_t kPlace = static_cast<int32_t>(std::size(ac)) - 1;
    int32_t nEcrits = 0;
    if (nSource > 0) {
      if constexpr (std::is_same_v<T, char>) {
        nEcrits = nWideCharToMultiByte(nPageCode, 0, psz, nSource, ac, kPlace, nullptr, nullptr);
      } else {
        nEcrits = nMultiByteToWideChar(nPageCode, 0, psz, nSource, ac, kPlace);
      }
    }
    Ecrit(k, ac, std::max(nEcrits, 0));
  }
  static void DepuisA(CAny_Intern& k, int32_t nPageCode, const char* psz, int32_t n) {
    if constexpr (std::is_same_v<T, char>) {
      (void)nPageCode;
      DepuisMemeLargeur(k, psz, n);
    } else {
      DepuisAutreLargeur(k, nPageCode, psz, n);
    }
  }
  static void DepuisW(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz, int32_t n) {
    if constexpr (std::is_same_v<T, wchar_t>) {
      (void)nPageCode;
      DepuisMemeLargeur(k, psz, n);
    } else {
      DepuisAutreLargeur(k, nPageCode, psz, n);
    }
  }
  static int32_t vnGetChaineA(CAny_Intern& k, const char*& psz) {
    if constexpr (std::is_same_v<T, char>) {
      psz = reinterpret_cast<const char*>(k.pGetZone());
      return 0;
    } else {
      return CNoyauBase::vnGetChaineA(k, psz);
    }
  }
  static int32_t vnGetChaineW(CAny_Intern& k, const wchar_t*& psz) {
    if constexpr (std::is_same_v<T, wchar_t>) {
      psz = reinterpret_cast<const wchar_t*>(k.pGetZone());
      return 0;
    } else {
      return CNoyauBase::vnGetChaineW(k, psz);
    }
  }
};

}  // namespace

void NormaliseTexteHeure(const char* pszSource, int32_t n, int32_t nLargeur, char* pszDestination) {
  Normalise(pszSource, n, nLargeur, pszDestination);
}
void NormaliseTexteHeure(const wchar_t* pszSource, int32_t n, int32_t nLargeur, char* pszDestination) {
  Normalise(pszSource, n, nLargeur, pszDestination);
}
void NormaliseTexteHeure(const char* pszSource, int32_t n, int32_t nLargeur, wchar_t* pszDestination) {
  Normalise(pszSource, n, nLargeur, pszDestination);
}
void NormaliseTexteHeure(const wchar_t* pszSource, int32_t n, int32_t nLargeur, wchar_t* pszDestination) {
  Normalise(pszSource, n, nLargeur, pszDestination);
}

class CAny_YJDATEA final : public CNoyauDate<CAny_YJDATEA, char, kLargeurDate, false> {};
class CAny_YJDATEW final : public CNoyauDate<CAny_YJDATEW, wchar_t, kLargeurDate, false> {};
class CAny_YJTIMEA final : public CNoyauDate<CAny_YJTIMEA, char, kLargeurHeure, true> {};
class CAny_YJTIMEW final : public CNoyauDate<CAny_YJTIMEW, wchar_t, kLargeurHeure, true> {};

const stCLASSENOYAU* pstClasseDate(uint8_t nCode) {
  switch (nCode) {
    case 24: return &kstClasseDe<CAny_YJDATEW>;
    case 25: return &kstClasseDe<CAny_YJTIMEW>;
    case 128: return &kstClasseDe<CAny_YJDATEA>;
    case 129: return &kstClasseDe<CAny_YJTIMEA>;
    default: return nullptr;
  }
}
