#include "math/units/unites.h"

#include <array>

#include "base/string/text_helpers.h"
#include "base/value/any.h"
#include "base/value/any_vm_calls.h"
#include "math/base/erreurs_math.h"
#include "math/base/pi_partage.h"

namespace {

constexpr uint32_t kComparaisonUnites = kMapSansCasseNiAccent;
constexpr uint16_t kTypeEntier = 8;
constexpr uint16_t kTypeReel = 12;
// Codes of the machine's arithmetic from which a conversion stops.
constexpr int32_t kCodeEchec = 100;

uint64_t nDescripteur(int32_t nMantisse, int32_t nExposant, uint16_t nGenre) {
  return static_cast<uint32_t>(nMantisse) | static_cast<uint64_t>(static_cast<uint16_t>(nExposant)) << 32 |
         static_cast<uint64_t>(nGenre) << 48;
}

uint16_t nGenreDe(uint64_t n) { return static_cast<uint16_t>(n >> 48); }
int32_t nMantisseDe(uint64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n)); }
int32_t nExposantDe(uint64_t n) { return static_cast<int16_t>(static_cast<uint16_t>(n >> 32)); }

// Every ordered pair of every quantity, built once from the direct
// conversions.
using TABLEDESCRIPTEURS = std::array<uint64_t, kNbGrandeurs * kNbUnitesGrandeurMax * kNbUnitesGrandeurMax>;

size_t nPosition(int32_t nGrandeur, int32_t nDe, int32_t nVers) {
  return (static_cast<size_t>(nGrandeur) * kNbUnitesGrandeurMax + static_cast<size_t>(nDe)) * kNbUnitesGrandeurMax +
         static_cast<size_t>(nVers);
}

const TABLEDESCRIPTEURS& tabDescripteurs() {
  static const TABLEDESCRIPTEURS tab = [] {
    TABLEDESCRIPTEURS t;
    t.fill(nDescripteur(0, 0, kSansConversion));
    for (int32_t q = 0; q < kNbGrandeurs; ++q) {
      for (int32_t i = 0; i < ganNbUnitesGrandeur[q]; ++i) t[nPosition(q, i, i)] = nDescripteur(1, 0, kExacte);
    }
    for (const auto& c : gastConversions) t[nPosition(c.nGrandeur, c.nDe, c.nVers)] = nDescripteur(c.nMantisse, c.nExposant, c.nGenre);
    return t;
  }();
  return tab;
}

CAny clConstante(uint16_t nType, double r) {
  CAny cl;
  cl.ChangeType(nType);
  if (nType == kTypeEntier) {
    cl.Noyau().Ecrit(static_cast<int32_t>(r));
  } else {
    cl.Noyau().Ecrit(r);
  }
  return cl;
}

// One operation of the machine into the result; false with its code.
bool bOpere(const char* pszOperation, CAny& a, CAny& b, CAny& clResultat, int32_t& nCode) {
  nCode = nOperationVM(pszOperation, a, b, clResultat, 0);
  return nCode < kCodeEchec;
}

// The steps of the special conversions, applied left to right.
enum class EConstante : uint8_t { Entier, Reel, Pi };
struct stETAPE {
  char cOperation;  // 0 ends the list
  EConstante eConstante;
  double rValeur;
};
struct stSPECIALE {
  stETAPE aEtapes[3];
};
constexpr double kLivre = 0.45359237;
constexpr stSPECIALE kastSpeciales[] = {
    {{{'*', EConstante::Pi, 0}, {'/', EConstante::Entier, 180}}},                                     // 1
    {{{'*', EConstante::Entier, 180}, {'/', EConstante::Pi, 0}}},                                     // 2
    {{{'\\', EConstante::Reel, 235.215}}},                                                            // 3
    {{{'\\', EConstante::Reel, 235.215}}},                                                            // 4
    {{{'*', EConstante::Entier, 6}, {'/', EConstante::Reel, 0.0254}}},                                // 5
    {{{'*', EConstante::Entier, 72}, {'/', EConstante::Reel, 0.0254}}},                               // 6
    {{{'*', EConstante::Entier, 3937}, {'/', EConstante::Entier, 1200}}},                             // 7
    {{{'/', EConstante::Entier, 1200}, {'*', EConstante::Entier, 3937}, {'/', EConstante::Entier, 5280}}},  // 8
    {{{'/', EConstante::Entier, 6}, {'*', EConstante::Reel, 0.0254}}},                                // 9
    {{{'/', EConstante::Entier, 72}, {'*', EConstante::Reel, 0.0254}}},                               // 10
    {{{'*', EConstante::Entier, 1200}, {'/', EConstante::Entier, 3937}}},                             // 11
    {{{'*', EConstante::Entier, 1200}, {'/', EConstante::Entier, 3937}, {'*', EConstante::Entier, 5280}}},  // 12
    {{{'*', EConstante::Entier, 16}, {'/', EConstante::Reel, kLivre}}},                               // 13
    {{{'*', EConstante::Reel, kLivre}, {'/', EConstante::Entier, 16}}},                               // 14
    {{{'*', EConstante::Reel, 1.8}, {'+', EConstante::Entier, 32}}},                                  // 15
    {{{'+', EConstante::Reel, 273.15}}},                                                              // 16
    {{{'+', EConstante::Reel, 273.15}}},                                                              // 17
    {{{'-', EConstante::Entier, 32}, {'/', EConstante::Reel, 1.8}}},                                  // 18
    {{{'+', EConstante::Reel, 459.67}, {'/', EConstante::Reel, 1.8}}},                                // 19
    {{{'/', EConstante::Reel, 1.8}}},                                                                 // 20
    {{{'-', EConstante::Reel, 273.15}}},                                                              // 21
    {{{'-', EConstante::Reel, 273.15}}},                                                              // 22
    {{{'*', EConstante::Reel, 1.8}, {'-', EConstante::Reel, 459.67}}},                                // 23
    {{{'*', EConstante::Reel, 1.8}}},                                                                 // 24
    {{{'/', EConstante::Reel, 3.6}}},                                                                 // 25
    {{{'*', EConstante::Entier, 1852}, {'/', EConstante::Entier, 3600}}},                             // 26
    {{{'*', EConstante::Reel, 3.6}}},                                                                 // 27
    {{{'/', EConstante::Entier, 1852}, {'*', EConstante::Entier, 3600}}},                             // 28
};

const char* pszOperation(char c) {
  switch (c) {
    case '*': return "nMultiplicationEx";
    case '+': return "nAdditionEx";
    case '-': return "nSoustractionEx";
    default: return "nDivisionEx";
  }
}

}  // namespace

const stUNITE* pstChercheUnite(const wchar_t* pszNom) {
  if (pszNom == nullptr) return nullptr;
  int32_t nBas = 0, nHaut = kNbUnites - 1;
  while (nBas != nHaut) {
    const int32_t nMilieu = (nBas + nHaut) / 2;
    const int32_t n = nCompareChainesLocale(pszNom, gastUnites[nMilieu].pszNom, kComparaisonUnites);
    if (n == 0) return &gastUnites[nMilieu];
    if (n > 0) {
      if (nBas == nMilieu) break;
      nBas = nMilieu;
    } else {
      if (nHaut == nMilieu) break;
      nHaut = nMilieu;
    }
  }
  // The collation of the locale may differ from the table's order.
  for (int32_t i = kNbUnites - 1; i >= 0; --i) {
    if (nCompareChainesLocale(pszNom, gastUnites[i].pszNom, kComparaisonUnites) == 0) return &gastUnites[i];
  }
  return nullptr;
}

bool bDescripteurConversion(uint64_t& n, int32_t nGrandeur, int32_t nDe, int32_t nVers) {
  if (nGrandeur < 0 || nGrandeur >= kNbGrandeurs) return false;
  const int32_t nUnites = ganNbUnitesGrandeur[nGrandeur];
  if (nDe < 0 || nDe >= nUnites || nVers < 0 || nVers >= nUnites) {
    n = nDescripteur(0, 0, kSansConversion);
    return true;
  }
  n = tabDescripteurs()[nPosition(nGrandeur, nDe, nVers)];
  return true;
}

bool bConversionSpeciale(CAny& clResultat, CAny& clValeur, int32_t nNumero, int32_t& nCode) {
  nCode = 0;
  if (nNumero < 1 || nNumero > static_cast<int32_t>(std::size(kastSpeciales))) return false;
  const stSPECIALE& st = kastSpeciales[nNumero - 1];
  CAny clCourant = clValeur;
  for (const stETAPE& e : st.aEtapes) {
    if (e.cOperation == 0) break;
    CAny clConst = e.eConstante == EConstante::Pi       ? *pclPiPartage()
                   : e.eConstante == EConstante::Entier ? clConstante(kTypeEntier, e.rValeur)
                                                        : clConstante(kTypeReel, e.rValeur);
    if (e.cOperation == '\\') {
      // A reciprocal: the value 0 gives the integer 0.
      CAny clZero = clConstante(kTypeEntier, 0);
      int32_t bNul = 0;
      if (nTestVM("nEgaliteEx", clCourant, clZero, bNul, 0) < kCodeEchec && bNul != 0) {
        clResultat = clZero;
        return true;
      }
      if (!bOpere("nDivisionEx", clConst, clCourant, clCourant, nCode)) return false;
      continue;
    }
    if (!bOpere(pszOperation(e.cOperation), clCourant, clConst, clCourant, nCode)) return false;
  }
  clResultat = clCourant;
  return true;
}

bool bAppliqueConversion(CAny& clResultat, CAny& clValeur, bool bInverse, uint64_t n, int32_t& nCode) {
  nCode = 0;
  if ((nGenreDe(n) & kSpeciale) != 0) return bConversionSpeciale(clResultat, clValeur, nMantisseDe(n), nCode);
  const int32_t e = nExposantDe(n);
  CAny clFacteur;
  if (e >= 0 && e <= 18) {
    double rPuissance = 1;
    for (int32_t i = 0; i < e; ++i) rPuissance *= 10;
    CAny clMantisse = clConstante(kTypeEntier, nMantisseDe(n));
    CAny clPuissance = clConstante(kTypeReel, rPuissance);
    if (!bOpere("nMultiplicationEx", clMantisse, clPuissance, clFacteur, nCode)) return false;
  } else {
    // Divided by the power of ten, so that 254 × 10^-4 is the nearest real
    // to 0.0254.
    double rPuissance = 1;
    for (int32_t i = 0; i < (e < 0 ? -e : e); ++i) rPuissance *= 10;
    clFacteur = clConstante(kTypeReel, e < 0 ? nMantisseDe(n) / rPuissance : nMantisseDe(n) * rPuissance);
  }
  return bOpere(bInverse ? "nDivisionEx" : "nMultiplicationEx", clValeur, clFacteur, clResultat, nCode);
}

uint32_t nConvertitUnite(CAny& clResultat, CAny& clValeur, const wchar_t* pszA, const wchar_t* pszB,
                         const wchar_t*& pszInconnu, int32_t& nCode) {
  nCode = 0;
  const stUNITE* a = pstChercheUnite(pszA);
  if (a == nullptr) {
    pszInconnu = pszA;
    return kErrUniteInconnue;
  }
  const stUNITE* b = pstChercheUnite(pszB);
  if (b == nullptr) {
    pszInconnu = pszB;
    return kErrUniteInconnue;
  }
  if (a->nGrandeur != b->nGrandeur) return kErrGrandeursDifferentes;
  const int32_t q = a->nGrandeur;
  if (a->nIndice == b->nIndice) {
    clResultat = clValeur;
    return 0;
  }
  // A step from i to j: direct, or the reverse of j to i.
  auto bEtape = [q](int32_t i, int32_t j, uint64_t& n, bool& bInverse) {
    bDescripteurConversion(n, q, i, j);
    bInverse = false;
    if ((nGenreDe(n) & kSansConversion) == 0) return true;
    bDescripteurConversion(n, q, j, i);
    bInverse = true;
    return (nGenreDe(n) & kSansConversion) == 0;
  };
  uint64_t n1 = 0, n2 = 0;
  bool bInverse1 = false, bInverse2 = false;
  if (bEtape(a->nIndice, b->nIndice, n1, bInverse1)) {
    return bAppliqueConversion(clResultat, clValeur, bInverse1, n1, nCode) ? 0 : kErrCalculVM;
  }
  bool bTrouve = false;
  for (uint16_t nMasque : {kExacte, kApprochee}) {
    for (int32_t i = 0; i < ganNbUnitesGrandeur[q] && !bTrouve; ++i) {
      if (i == a->nIndice || !bEtape(a->nIndice, i, n1, bInverse1) || (nGenreDe(n1) & nMasque) == 0) continue;
      bTrouve = bEtape(i, b->nIndice, n2, bInverse2);
    }
    if (bTrouve) break;
  }
  if (!bTrouve) return kErrSansChemin;
  if (!bAppliqueConversion(clResultat, clValeur, bInverse1, n1, nCode)) return kErrCalculVM;
  CAny clEtape = clResultat;
  return bAppliqueConversion(clResultat, clEtape, bInverse2, n2, nCode) ? 0 : kErrCalculVM;
}
