// Kernels of the fixed blocks (date-time, duration, point, rectangle,
// 128-bit identifier) and of the byte buffers (counted binary data, borrowed
// buffer, 256-bit identifier).
#include <algorithm>

#include "base/value/any_kernel.h"
#include "base/value/stored_string.h"

class CAny_YJDATETIME final : public CNoyauBloc<CAny_YJDATETIME, 8> {};
class CAny_YJDUREE final : public CNoyauBloc<CAny_YJDUREE, 8> {};
class CAny_YJPOINT final : public CNoyauBloc<CAny_YJPOINT, 8> {};
class CAny_YJRECTANGLE final : public CNoyauBloc<CAny_YJRECTANGLE, 16> {};

class CAny_YJUUID_128 final : public CNoyauBloc<CAny_YJUUID_128, 16> {
 public:
  // Only a whole identifier is taken.
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) {
    if (n == 16) vSetDonnee(k, p);
  }
};

namespace {

// A counted byte buffer held by its text pointer.
template <class K>
struct CNoyauTamponCompte : CNoyauCompte<K, char, CNoyauSansTexte<K>> {
  static int32_t nCopie(CAny_Intern& k, const void* p, size_t n) {
    if (n > static_cast<size_t>(kTailleMaxChaine)) return kCodeTropLong;
    return CNoyauTamponCompte::nModifie(
        k, [&](CXYString<char>& s) { return s.nAffecte(static_cast<const char*>(p), static_cast<int32_t>(n)); });
  }
  static const void* pTampon(const CAny_Intern& k) { return pTexteStocke(k.pGetZone()); }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = pTampon(k);
    return 0;
  }
};

}  // namespace

class CAny_YJBIN final : public CNoyauTamponCompte<CAny_YJBIN> {
 public:
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) { nCopie(k, p, n); }
  static int32_t vnGetTailleDonnee(CAny_Intern& k, size_t& n) {
    n = nOctets(k);
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) { return vnGetTailleDonnee(k, n); }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    if (const size_t n = nOctets(k); n > 0) std::memcpy(p, pTampon(k), n);
    return 0;
  }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return vnCopieDonnee(k, p); }
};

class CAny_YJUUID_256 final : public CNoyauTamponCompte<CAny_YJUUID_256> {
 public:
  static constexpr size_t kTaille = 32;
  static void Initialise(CAny_Intern& k) {
    CNoyauTamponCompte::Initialise(k);
    const unsigned char abZeros[kTaille] = {};
    nCopie(k, abZeros, kTaille);
  }
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) {
    if (n == kTaille) nCopie(k, p, n);
  }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = kTaille;
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) { return vnGetTailleDonnee(k, n); }
  // A buffer that could not be made, or a shorter one shared in, reads as
  // zeros past its end.
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    const size_t n = std::min(nOctets(k), kTaille);
    if (n > 0) std::memcpy(p, pTampon(k), n);
    std::memset(static_cast<char*>(p) + n, 0, kTaille - n);
    return 0;
  }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return vnCopieDonnee(k, p); }
};

// A borrowed buffer: its pointer and 64-bit size, never freed by the value.
class CAny_YJBUFFER final : public CNoyauSansTexte<CAny_YJBUFFER> {
 public:
  struct stTAMPON {
    const void* p;
    uint64_t nTaille;
  };
  static constexpr bool kbDonneeParPointeur = true;
  static void Initialise(CAny_Intern& k) { k.Ecrit(stTAMPON{}); }
  static void vSetDonnee(CAny_Intern& k, const void* p) { k.Ecrit(stTAMPON{p, 0}); }
  static void vSetDonneeTaille(CAny_Intern& k, const void* p, size_t n) { k.Ecrit(stTAMPON{p, n}); }
  // A raw value and a copy hand over both the pointer and the size.
  static int32_t nSetDepuisBrute(CAny_Intern& k, const void* pBrute) {
    stTAMPON st;
    std::memcpy(&st, pBrute, sizeof st);
    k.Ecrit(st);
    return 0;
  }
  static int32_t vnCopieVers(CAny_Intern& k, CAny& clCible) {
    const int32_t nCode = CNoyauSansTexte::vnCopieVers(k, clCible);
    if (&clCible.Noyau() != &k) nSetDepuisBrute(clCible.Noyau(), k.pGetZone());
    return nCode;
  }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(void*);
    return 0;
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    const void* pTampon = k.tLit<stTAMPON>().p;
    std::memcpy(p, &pTampon, sizeof pTampon);
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = k.tLit<stTAMPON>().p;
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern& k, size_t& n) {
    n = static_cast<size_t>(k.tLit<stTAMPON>().nTaille);
    return 0;
  }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) { return vnGetTailleDonnee(k, n); }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) {
    const stTAMPON st = k.tLit<stTAMPON>();
    if (st.p != nullptr && st.nTaille > 0) std::memcpy(p, st.p, static_cast<size_t>(st.nTaille));
    return 0;
  }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return vnCopieDonnee(k, p); }
};

const stCLASSENOYAU* pstClasseBloc(uint8_t nCode) {
  switch (nCode) {
    case 26: return &kstClasseDe<CAny_YJDATETIME>;
    case 27: return &kstClasseDe<CAny_YJDUREE>;
    case 28: return &kstClasseDe<CAny_YJBIN>;
    case 29: return &kstClasseDe<CAny_YJBUFFER>;
    case 150: return &kstClasseDe<CAny_YJPOINT>;
    case 151: return &kstClasseDe<CAny_YJRECTANGLE>;
    case 154: return &kstClasseDe<CAny_YJUUID_128>;
    case 155: return &kstClasseDe<CAny_YJUUID_256>;
    default: return nullptr;
  }
}
