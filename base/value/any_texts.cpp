// Kernels of the texts: single characters, malloc'ed texts and counted
// strings, each in an 8-bit and a wide form.
//
// Every text kernel takes text of either width through the eight text
// operations, by its own two entries DepuisA and DepuisW (a length below 0
// reads up to the terminator; a null text is the empty text).
#include <array>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <type_traits>

#include "base/component/execution.h"
#include "base/text/code_page.h"
#include "base/value/any_kernel.h"
#include "base/value/stored_string.h"

namespace {

template <class T>
size_t nLongueurTexte(const T* psz, int32_t n) {
  if (psz == nullptr) return 0;
  if (n >= 0) return static_cast<size_t>(n);
  return std::char_traits<T>::length(psz);
}

// Characters before the terminator, at most n (all when n < 0).
template <class T>
size_t nLongueurBornee(const T* psz, int32_t n) {
  if (psz == nullptr) return 0;
  if (n < 0) return std::char_traits<T>::length(psz);
  size_t i = 0;
  while (i < static_cast<size_t>(n) && psz[i] != 0) ++i;
  return i;
}

// ---- Characters: one character followed by a zero one ------------------

template <class K, class T>
struct CNoyauCaractere : CEntreesTexte<K, CNoyauBloc<K, sizeof(T)>> {
  static constexpr int32_t kPageCodeDefaut = 1252;
  static void Initialise(CAny_Intern& k) { k.Ecrit(std::array<T, 2>{}); }
  // The zero that follows is written too: the character is always a text.
  static void vSetDonnee(CAny_Intern& k, const void* p) {
    T c;
    std::memcpy(&c, p, sizeof c);
    Ecrit(k, c);
  }
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) {
    if (n >= sizeof(T)) {
      vSetDonnee(k, p);
    } else {
      T c = 0;
      std::memcpy(&c, p, n);
      Ecrit(k, c);
    }
  }
  static int32_t vnGetLongueur(CAny_Intern&, int32_t& n) {
    n = 1;
    return 0;
  }
  static void Ecrit(CAny_Intern& k, T c) { k.Ecrit(std::array<T, 2>{c, 0}); }
};

}  // namespace

int32_t nPageCodeEffective(int32_t nPageCode) {
  if (nPageCode != kPageCodeCourante) return nPageCode;
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  return pcl != nullptr ? pcl->vnGetPageDeCodeCourante() : 1252;
}

class CAny_YJCARA final : public CNoyauCaractere<CAny_YJCARA, char> {
 public:
  static int32_t vnGetChaineA(CAny_Intern& k, const char*& psz) {
    psz = reinterpret_cast<const char*>(k.pGetZone());
    return 0;
  }
  static void DepuisA(CAny_Intern& k, int32_t, const char* psz, int32_t n) {
    Ecrit(k, nLongueurTexte(psz, n) > 0 ? psz[0] : 0);
  }
  static void DepuisW(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz, int32_t n) {
    char c = 0;
    if (nLongueurTexte(psz, n) > 0) {
      char ab[8] = {};
      if (nWideCharToMultiByte(nPageCodeEffective(nPageCode), 0, psz, 1, ab, sizeof ab, nullptr, nullptr) > 0) c = ab[0];
    }
    Ecrit(k, c);
  }
};

class CAny_YJCARW final : public CNoyauCaractere<CAny_YJCARW, wchar_t> {
 public:
  static int32_t vnGetChaineW(CAny_Intern& k, const wchar_t*& psz) {
    psz = reinterpret_cast<const wchar_t*>(k.pGetZone());
    return 0;
  }
  // One byte is converted: the length given is not used.
  static void DepuisA(CAny_Intern& k, int32_t nPageCode, const char* psz, int32_t n) {
    wchar_t c = 0;
    if (nLongueurTexte(psz, n) > 0) nMultiByteToWideChar(nPageCodeEffective(nPageCode), 0, psz, 1, &c, 1);
    Ecrit(k, c);
  }
  static void DepuisW(CAny_Intern& k, int32_t, const wchar_t* psz, int32_t n) {
    Ecrit(k, nLongueurTexte(psz, n) > 0 ? psz[0] : 0);
  }
};

// ---- Malloc'ed texts ---------------------------------------------------

namespace {

template <class T>
const T* pszVide() {
  static const T kVide[1] = {0};
  return kVide;
}

template <class K, class T>
struct CNoyauTexteNatif : CEntreesTexte<K, CNoyauType<K>> {
  static constexpr int32_t kPageCodeDefaut = 1252;

  static T* pszTexte(const CAny_Intern& k) { return k.tLit<T*>(); }
  static const T* pszOuVide(const CAny_Intern& k) {
    const T* psz = pszTexte(k);
    return psz != nullptr ? psz : pszVide<T>();
  }
  static size_t nLongueur(const CAny_Intern& k) { return nLongueurTexte(pszTexte(k), -1); }

  static void Initialise(CAny_Intern& k) { k.Ecrit<T*>(nullptr); }
  static void Detruit(CAny_Intern& k) { std::free(pszTexte(k)); }
  static constexpr bool kbDonneeParPointeur = true;

  // A zeroed buffer of nPlace characters and a terminator holding the first
  // nCaracteres of psz; null when it cannot be allocated.
  static T* pCopie(const T* psz, size_t nCaracteres, size_t nPlace) {
    auto* p = static_cast<T*>(std::calloc(nPlace + 1, sizeof(T)));
    if (p != nullptr && nCaracteres > 0) std::memcpy(p, psz, nCaracteres * sizeof(T));
    return p;
  }
  // Puts the copy in place of the text. The copy is made before the former
  // text is freed (the source may lie in it); without memory (100) the
  // former text stays.
  static int32_t nRemplace(CAny_Intern& k, const T* psz, size_t nCaracteres, size_t nPlace, bool bVideNul) {
    T* p = nullptr;
    if (nPlace > 0 || !bVideNul) {
      p = pCopie(psz, nCaracteres, nPlace);
      if (p == nullptr) return kCodeSansMemoire;
    }
    std::free(pszTexte(k));
    k.Ecrit(p);
    return 0;
  }
  // At most n characters (all when n < 0); null for an empty text.
  static int32_t nRemplaceTexte(CAny_Intern& k, const T* psz, int32_t n) {
    const size_t nCaracteres = nLongueurBornee(psz, n);
    return nRemplace(k, psz, nCaracteres, nCaracteres, true);
  }

  // These two overwrite the pointer: the caller frees the former text first
  // (vLibereChaine).
  static void vSetChaineNative(CAny_Intern& k, const void* psz) { vSetChaineNativeTaille(k, psz, -1); }
  static void vSetChaineNativeTaille(CAny_Intern& k, const void* psz, int32_t n) {
    const size_t nCaracteres = nLongueurBornee(static_cast<const T*>(psz), n);
    k.Ecrit(nCaracteres > 0 ? pCopie(static_cast<const T*>(psz), nCaracteres, nCaracteres) : nullptr);
  }
  static void vLibereChaine(CAny_Intern& k) {
    std::free(pszTexte(k));
    k.Ecrit<T*>(nullptr);
  }
  static int32_t nSetDonnee(CAny_Intern& k, const void* psz) {
    if (psz == pszTexte(k)) return 0;
    return nRemplaceTexte(k, static_cast<const T*>(psz), -1);
  }
  static void vSetDonnee(CAny_Intern& k, const void* psz) { nSetDonnee(k, psz); }
  static void vSetDonneeTaille(CAny_Intern& k, const void* psz, size_t nTaille) {
    const size_t n = nTaille / K::kOctetsParUniteTaille;
    nRemplaceTexte(k, static_cast<const T*>(psz), n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n));
  }
  // Unlike vSetDonneeTaille, the size counts characters in both widths. Option
  // 0x1: a zeroed buffer of that many characters, even for a shorter text.
  static void vSetDonneeTailleOption(CAny_Intern& k, const void* psz, size_t nCaracteres, uint32_t dwOptions) {
    constexpr uint32_t kOptionTampon = 0x1;
    const int32_t nBorne = nCaracteres > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nCaracteres);
    if ((dwOptions & kOptionTampon) == 0) {
      nRemplaceTexte(k, static_cast<const T*>(psz), nBorne);
      return;
    }
    nRemplace(k, static_cast<const T*>(psz), nLongueurBornee(static_cast<const T*>(psz), nBorne),
              static_cast<size_t>(nBorne), false);
  }

  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(T*);
    return 0;
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    const T* psz = pszOuVide(k);
    std::memcpy(p, &psz, sizeof psz);
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern& k, size_t& n) {
    n = (nLongueur(k) + 1) * sizeof(T);
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) {
    n = nLongueur(k) * sizeof(T);
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = pszOuVide(k);
    return 0;
  }
  static int32_t vnGetLongueur(CAny_Intern& k, int32_t& n) {
    n = static_cast<int32_t>(nLongueur(k));
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    std::memcpy(p, pszOuVide(k), (nLongueur(k) + 1) * sizeof(T));
    return 0;
  }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) {
    std::memcpy(p, pszOuVide(k), nLongueur(k) * sizeof(T));
    return 0;
  }
};

}  // namespace

class CAny_YJPSTRA final : public CNoyauTexteNatif<CAny_YJPSTRA, char> {
 public:
  static constexpr size_t kOctetsParUniteTaille = 1;
  static int32_t vnGetChaineA(CAny_Intern& k, const char*& psz) {
    psz = pszOuVide(k);
    return 0;
  }
  static void DepuisA(CAny_Intern& k, int32_t, const char* psz, int32_t n) { nRemplaceTexte(k, psz, n); }
  static void DepuisW(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz, int32_t n) {
    CXYString<char> s;
    if (bSucces(s.nConvertitDepuisW(psz, n, 0, 0, nPageCodeEffective(nPageCode)))) {
      nRemplaceTexte(k, s.pGetTexte(), s.nLongueur());
    }
  }
};

class CAny_YJPSTRW final : public CNoyauTexteNatif<CAny_YJPSTRW, wchar_t> {
 public:
  static constexpr size_t kOctetsParUniteTaille = sizeof(wchar_t);
  static int32_t vnGetChaineW(CAny_Intern& k, const wchar_t*& psz) {
    psz = pszOuVide(k);
    return 0;
  }
  static void DepuisA(CAny_Intern& k, int32_t nPageCode, const char* psz, int32_t n) {
    CXYString<wchar_t> s;
    const int32_t nPage = nPageCodeEffective(nPageCode);
    if (bSucces(s.nConvertitDepuisA(psz, n, 0, nPage, nPage))) nRemplaceTexte(k, s.pGetTexte(), s.nLongueur());
  }
  static void DepuisW(CAny_Intern& k, int32_t, const wchar_t* psz, int32_t n) { nRemplaceTexte(k, psz, n); }
};

// ---- Counted strings -----------------------------------------------------

namespace {

template <class K, class T>
struct CNoyauTexteCompte : CNoyauCompte<K, T, CEntreesTexte<K, CNoyauType<K>>> {
  using CNoyauCompte<K, T, CEntreesTexte<K, CNoyauType<K>>>::nModifie;
  using CNoyauCompte<K, T, CEntreesTexte<K, CNoyauType<K>>>::nOctets;
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t nTaille) {
    const size_t n = nTaille == static_cast<size_t>(-1) ? nTaille : nTaille / sizeof(T);
    nModifie(k, [&](CXYString<T>& s) {
      if (n != static_cast<size_t>(-1) && n > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
      return s.nAffecte(static_cast<const T*>(p), n == static_cast<size_t>(-1) ? -1 : static_cast<int32_t>(n));
    });
  }
  static void DepuisMemeLargeur(CAny_Intern& k, const T* psz, int32_t n) {
    nModifie(k, [&](CXYString<T>& s) { return s.nAffecte(psz, n); });
  }

  static const T* pszOuVide(const CAny_Intern& k) { return CChaineVue<T>(k.pGetZone()).s().pszGet(); }
  static int32_t vnGetTailleDonnee(CAny_Intern& k, size_t& n) {
    n = nOctets(k) + sizeof(T);
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) {
    n = nOctets(k);
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = pszOuVide(k);
    return 0;
  }
  static int32_t vnGetLongueur(CAny_Intern& k, int32_t& n) {
    n = static_cast<int32_t>(nOctets(k) / sizeof(T));
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    std::memcpy(p, pszOuVide(k), nOctets(k) + sizeof(T));
    return 0;
  }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) {
    std::memcpy(p, pszOuVide(k), nOctets(k));
    return 0;
  }
};

}  // namespace

class CAny_YJDSTRA final : public CNoyauTexteCompte<CAny_YJDSTRA, char> {
 public:
  static constexpr int32_t kPageCodeDefaut = kPageCodeCourante;
  static int32_t vnGetChaineA(CAny_Intern& k, const char*& psz) {
    psz = pszOuVide(k);
    return 0;
  }
  static void DepuisA(CAny_Intern& k, int32_t, const char* psz, int32_t n) { DepuisMemeLargeur(k, psz, n); }
  static void DepuisW(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz, int32_t n) {
    nModifie(k, [&](CXYString<char>& s) {
      return s.nConvertitDepuisW(psz, n, 0, 0, nPageCodeEffective(nPageCode));
    });
  }
};

class CAny_YJDSTRW final : public CNoyauTexteCompte<CAny_YJDSTRW, wchar_t> {
 public:
  static constexpr int32_t kPageCodeDefaut = kPageCodeCourante;
  static int32_t vnGetChaineW(CAny_Intern& k, const wchar_t*& psz) {
    psz = pszOuVide(k);
    return 0;
  }
  static void DepuisA(CAny_Intern& k, int32_t nPageCode, const char* psz, int32_t n) {
    nModifie(k, [&](CXYString<wchar_t>& s) {
      const int32_t nPage = nPageCodeEffective(nPageCode);
      return s.nConvertitDepuisA(psz, n, 0, nPage, nPage);
    });
  }
  static void DepuisW(CAny_Intern& k, int32_t, const wchar_t* psz, int32_t n) { DepuisMemeLargeur(k, psz, n); }
};

const stCLASSENOYAU* pstClasseTexte(uint8_t nCode) {
  switch (nCode) {
    case 16: case 148: case 149: return &kstClasseDe<CAny_YJDSTRW>;
    case 17: return &kstClasseDe<CAny_YJCARA>;
    case 18: return &kstClasseDe<CAny_YJPSTRA>;
    case 19: return &kstClasseDe<CAny_YJDSTRA>;
    case 81: return &kstClasseDe<CAny_YJCARW>;
    case 110: return &kstClasseDe<CAny_YJPSTRW>;
    default: return nullptr;
  }
}
