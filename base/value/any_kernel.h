// The kernel classes of the values, for the files that define them: the
// base kernel's operations (the empty value), the typed kernels' common
// operations, and the table of operations built from a class.
//
// A kernel class is a set of static operations taking the kernel; a class
// derived from another overrides an operation by defining it again, and
// kstTableDe<K> collects the operations that name lookup finds in K. The
// operations call each other through the kernel (k.vSetDonnee(...)) where
// the table decides, and by their class (vSetDonnee(k, ...)) where the class
// is known.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/value/any.h"
#include "base/value/stored_string.h"

// What the factory knows of a kernel class beyond its table: these two are
// called only on kernels this module has just installed.
struct stCLASSENOYAU {
  const stTABLEINTERN* pstTable;
  // The factory's initial payload (may throw: the registry makes decimals
  // and type-160 objects).
  void (*Initialise)(CAny_Intern&);
  // Sets the value from a raw value of the class's own type made by a
  // helper of the virtual machine, which keeps what it owns: a shared or
  // duplicated payload. Answers 100 when a copy cannot be allocated.
  int32_t (*nSetDepuisBrute)(CAny_Intern&, const void* pBrute);
};

// The empty value, and the defaults of every kernel class.
struct CNoyauBase {
  static void Detruit(CAny_Intern&) {}
  static void Initialise(CAny_Intern&) {}
  static int32_t vnCopieVers(CAny_Intern& k, CAny& clCible);
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = 0;
    return kCodeValeurVide;
  }
  static int32_t vnGetAdresseValeur(CAny_Intern&, void*& p) {
    p = nullptr;
    return kCodeValeurVide;
  }
  static int32_t vnGetValeur(CAny_Intern&, void*) { return kCodeValeurVide; }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = 0;
    return kCodeValeurVide;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern&, const void*& p) {
    p = nullptr;
    return kCodeValeurVide;
  }
  static int32_t vnCopieDonnee(CAny_Intern&, void*) { return kCodeValeurVide; }
  static void vSetDonnee(CAny_Intern&, const void*) {}
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t) { k.vSetDonnee(p); }
  static int32_t vnGetChaineA(CAny_Intern&, const char*& psz) {
    psz = nullptr;
    return kCodeNonDisponible;
  }
  static int32_t vnGetChaineW(CAny_Intern&, const wchar_t*& psz) {
    psz = nullptr;
    return kCodeNonDisponible;
  }
  static int32_t vnGetLongueur(CAny_Intern&, int32_t& n) {
    n = 0;
    return kCodeNonDisponible;
  }
  static bool vbPositif(CAny_Intern&) { return true; }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) { return k.vnGetTailleDonnee(n); }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return k.vnCopieDonnee(p); }
  static int32_t vnIncremente(CAny_Intern&) { return kCodeNonDisponible; }
  static int32_t vnDecremente(CAny_Intern&) { return kCodeNonDisponible; }
  static void vSetChaineA(CAny_Intern& k, const char* psz) { k.vSetDonnee(psz); }
  static void vSetChaineATaille(CAny_Intern& k, const char* psz, int32_t n) {
    k.vSetDonneeTaille(psz, static_cast<size_t>(n));
  }
  static void vSetChaineW(CAny_Intern& k, const wchar_t* psz) { k.vSetDonnee(psz); }
  static void vSetChaineWTaille(CAny_Intern& k, const wchar_t* psz, int32_t n) {
    k.vSetDonneeTaille(psz, static_cast<size_t>(n));
  }
  static void vSetChaineACodePage(CAny_Intern& k, int32_t, const char* psz) { k.vSetChaineA(psz); }
  static void vSetChaineACodePageTaille(CAny_Intern& k, int32_t, const char* psz, int32_t n) {
    k.vSetChaineATaille(psz, n);
  }
  static void vSetChaineWCodePage(CAny_Intern& k, int32_t, const wchar_t* psz) { k.vSetChaineW(psz); }
  static void vSetChaineWCodePageTaille(CAny_Intern& k, int32_t, const wchar_t* psz, int32_t n) {
    k.vSetChaineWTaille(psz, n);
  }
  static void vSetDonneeTailleOption(CAny_Intern& k, const void* p, size_t n, uint32_t) { k.vSetDonneeTaille(p, n); }
  static void vSetChaineNative(CAny_Intern&, const void*) {}
  static void vSetChaineNativeTaille(CAny_Intern&, const void*, int32_t) {}
  static void vLibereChaine(CAny_Intern&) {}
  static int32_t nSetDepuisBrute(CAny_Intern&, const void*) { return 0; }
};

// The base kernel's table: the empty value, and what a destroyed kernel
// leaves.
extern const stTABLEINTERN kstTableBase;

// Both destructor forms release the payload in place (a kernel is never
// allocated on its own) and leave the base kernel's table.
template <class K>
void DetruitNoyau(CAny_Intern& k) {
  K::Detruit(k);
  k.SetTable(&kstTableBase);
}

template <class K>
inline constexpr stTABLEINTERN kstTableDe = {
    &DetruitNoyau<K>,
    &DetruitNoyau<K>,
    &K::vnCopieVers,
    &K::vnGetTailleValeur,
    &K::vnGetAdresseValeur,
    &K::vnGetValeur,
    &K::vnGetTailleDonnee,
    &K::vnGetAdresseDonnee,
    &K::vnCopieDonnee,
    &K::vSetDonnee,
    &K::vSetDonneeTaille,
    &K::vnGetChaineA,
    &K::vnGetChaineW,
    &K::vnGetLongueur,
    &K::vbPositif,
    &K::vnGetTailleDonneeSansZero,
    &K::vnCopieDonneeSansZero,
    &K::vnIncremente,
    &K::vnDecremente,
    &K::vSetChaineA,
    &K::vSetChaineATaille,
    &K::vSetChaineW,
    &K::vSetChaineWTaille,
    &K::vSetChaineACodePage,
    &K::vSetChaineACodePageTaille,
    &K::vSetChaineWCodePage,
    &K::vSetChaineWCodePageTaille,
    &K::vSetDonneeTailleOption,
    &K::vSetChaineNative,
    &K::vSetChaineNativeTaille,
    &K::vLibereChaine,
};

template <class K>
inline constexpr stCLASSENOYAU kstClasseDe = {&kstTableDe<K>, &K::Initialise, &K::nSetDepuisBrute};

// Operations shared by the typed kernels. K is the class itself; the copy
// makes the target of K's type, hands it K's own data and copies the flags.
template <class K>
struct CNoyauType : CNoyauBase {
  // Whether a copy carries the null flags (the object kernels do not).
  static constexpr bool kbCopieDrapeaux = true;
  // The type word a copy gives its target.
  static uint16_t nTypeCopie(CAny_Intern& k) { return k.nGetCode(); }
  // Whether vSetDonnee takes the pointer that the value area holds (texts,
  // objects) rather than the value area itself.
  static constexpr bool kbDonneeParPointeur = false;
  static const void* pDonneeDe(const void* pZone) {
    return K::kbDonneeParPointeur ? pTexteStocke(pZone) : pZone;
  }

  static int32_t vnGetAdresseValeur(CAny_Intern& k, void*& p) {
    p = k.pGetZone();
    return 0;
  }
  static int32_t vnCopieVers(CAny_Intern& k, CAny& clCible) {
    CAny_Intern& kCible = clCible.Noyau();
    if (&kCible == &k) return 0;
    clCible.ChangeType(K::nTypeCopie(k));
    const int32_t nCode = K::nSetDonnee(kCible, pDonneeDe(k.pGetZone()));
    const uint16_t nDrapeaux = K::kbCopieDrapeaux ? (k.nGetType() & kDrapeauxNull) : 0;
    kCible.SetType(static_cast<uint16_t>((kCible.nGetType() & ~kDrapeauxNull) | nDrapeaux));
    return nCode;
  }
  // vSetDonnee with its result code, for the kernels whose copy can fail.
  static int32_t nSetDonnee(CAny_Intern& k, const void* p) {
    K::vSetDonnee(k, p);
    return 0;
  }
  static int32_t nSetDepuisBrute(CAny_Intern& k, const void* pBrute) { return K::nSetDonnee(k, pDonneeDe(pBrute)); }
};

// Kernels that take no text: text input leaves them unchanged (reading a
// text as their own data would misread it, or read past its end).
template <class K>
struct CNoyauSansTexte : CNoyauType<K> {
  static void vSetChaineA(CAny_Intern&, const char*) {}
  static void vSetChaineATaille(CAny_Intern&, const char*, int32_t) {}
  static void vSetChaineW(CAny_Intern&, const wchar_t*) {}
  static void vSetChaineWTaille(CAny_Intern&, const wchar_t*, int32_t) {}
  static void vSetChaineACodePage(CAny_Intern&, int32_t, const char*) {}
  static void vSetChaineACodePageTaille(CAny_Intern&, int32_t, const char*, int32_t) {}
  static void vSetChaineWCodePage(CAny_Intern&, int32_t, const wchar_t*) {}
  static void vSetChaineWCodePageTaille(CAny_Intern&, int32_t, const wchar_t*, int32_t) {}
};

// Text arguments of the current code page name it with -1.
inline constexpr int32_t kPageCodeCourante = -1;
// The code page itself, or the locale service's current one (1252 without
// a locale service).
int32_t nPageCodeEffective(int32_t nPageCode);

// The kernels that hold text take text of either width through the eight
// text operations, by their own two entries K::DepuisA and K::DepuisW (a
// length below 0 reads up to the terminator; a null text is the empty text)
// and their default code page for text of the other width.
template <class K, class Base>
struct CEntreesTexte : Base {
  static void vSetChaineA(CAny_Intern& k, const char* psz) { K::DepuisA(k, K::kPageCodeDefaut, psz, -1); }
  static void vSetChaineATaille(CAny_Intern& k, const char* psz, int32_t n) {
    K::DepuisA(k, K::kPageCodeDefaut, psz, n);
  }
  static void vSetChaineW(CAny_Intern& k, const wchar_t* psz) { K::DepuisW(k, K::kPageCodeDefaut, psz, -1); }
  static void vSetChaineWTaille(CAny_Intern& k, const wchar_t* psz, int32_t n) {
    K::DepuisW(k, K::kPageCodeDefaut, psz, n);
  }
  static void vSetChaineACodePage(CAny_Intern& k, int32_t nPageCode, const char* psz) {
    K::DepuisA(k, nPageCode, psz, -1);
  }
  static void vSetChaineACodePageTaille(CAny_Intern& k, int32_t nPageCode, const char* psz, int32_t n) {
    K::DepuisA(k, nPageCode, psz, n);
  }
  static void vSetChaineWCodePage(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz) {
    K::DepuisW(k, nPageCode, psz, -1);
  }
  static void vSetChaineWCodePageTaille(CAny_Intern& k, int32_t nPageCode, const wchar_t* psz, int32_t n) {
    K::DepuisW(k, nPageCode, psz, n);
  }
};

// Fixed-size payloads of nTaille bytes, copied as one block.
template <class K, size_t nTaille>
struct CNoyauBloc : CNoyauSansTexte<K> {
  static void Initialise(CAny_Intern& k) { std::memset(k.pGetZone(), 0, nTaille); }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = nTaille;
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = nTaille;
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern&, size_t& n) {
    n = nTaille;
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = k.pGetZone();
    return 0;
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    std::memcpy(p, k.pGetZone(), nTaille);
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) { return vnGetValeur(k, p); }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return vnGetValeur(k, p); }
  static void vSetDonnee(CAny_Intern& k, const void* p) { std::memmove(k.pGetZone(), p, nTaille); }
  // A shorter source fills the low bytes and clears the others: nothing is
  // read beyond the size the caller gives.
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) {
    if (n >= nTaille) {
      K::vSetDonnee(k, p);
      return;
    }
    unsigned char ab[nTaille] = {};
    std::memcpy(ab, p, n);
    std::memcpy(k.pGetZone(), ab, nTaille);
  }
};

// The class that the factory installs for a type word (the base kernel for
// a code without one), and the code its values store.
struct stCHOIXCLASSE {
  const stCLASSENOYAU* pstClasse;
  uint16_t nCode;
};
stCHOIXCLASSE stChoisitClasse(uint16_t nType);

// A counted string or byte buffer of T held by its text pointer (null when
// empty): copies and reads share it.
template <class K, class T, class Base>
struct CNoyauCompte : Base {
  static void Initialise(CAny_Intern& k) { k.Ecrit<void*>(nullptr); }
  // The share taken out of the value area is released with it.
  static void Detruit(CAny_Intern& k) { CChaineStockee<T> s = CChaineStockee<T>::Prend(k.pGetZone()); }
  static void vSetDonnee(CAny_Intern& k, const void* p) { PartageChaineStockee<T>(k.pGetZone(), p); }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    PartageChaineStockee<T>(p, k.pGetZone());
    return 0;
  }
  // Changes the string through the value's share, put back afterwards.
  template <class F>
  static int32_t nModifie(CAny_Intern& k, F f) {
    CChaineStockee<T> s = CChaineStockee<T>::Prend(k.pGetZone());
    const int32_t nCode = f(static_cast<CXYString<T>&>(s));
    s.Depose(k.pGetZone());
    return nCode;
  }
  static size_t nOctets(const CAny_Intern& k) {
    return static_cast<size_t>(CChaineVue<T>(k.pGetZone()).s().nGetLongueurOctets());
  }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(void*);
    return 0;
  }
};

// The classes of each family, by type code; null for a code the family
// does not hold.
const stCLASSENOYAU* pstClasseNombre(uint8_t nCode);
const stCLASSENOYAU* pstClasseTexte(uint8_t nCode);
const stCLASSENOYAU* pstClasseDate(uint8_t nCode);
const stCLASSENOYAU* pstClasseBloc(uint8_t nCode);
const stCLASSENOYAU* pstClasseReference(uint8_t nCode);
