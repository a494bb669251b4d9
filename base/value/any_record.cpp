// The typed value record (docs/value_record.md): a self-describing record of
// one value in a serialisation buffer, written in the current form and read
// in either form.
//
// The reader takes its bytes from files and peers: every size it is given is
// checked against the bytes present (and against the record's own end)
// before anything is allocated or copied, and a record that does not hold
// what its type needs is refused, not half-read.
#include <algorithm>
#include <memory>

#include "base/buffer/zv_buffer.h"
#include "base/component/vm_value_interfaces.h"
#include "base/text/utf.h"
#include "base/value/any.h"
#include "base/value/any_dates.h"
#include "base/value/stored_string.h"

// Other components keep the empty text; the engine's definition replaces
// this one when the engine is linked.
__attribute__((weak)) void SurManqueMemoireTexteEnregistrement() {}

namespace {

constexpr uint16_t kMarqueRecord = 0x8001;
constexpr uint8_t kTypeTexteLarge = 16;
constexpr uint16_t kTailleEnteteEcrite = 4;
// Bytes of the header rest that the reader needs: h and the type word.
constexpr uint32_t kEnteteMinimum = 4;
constexpr uint16_t kTypeObjetMDPS = 160;

// Aligned scratch, on the stack for the usual small payloads, followed by
// zero bytes so that a kernel reading up to a terminator stops inside it.
class CTamponAligne {
 public:
  unsigned char* pReserve(size_t n) {
    const size_t nMots = (n + kZeros + sizeof(uint64_t) - 1) / sizeof(uint64_t);
    uint64_t* p = m_anPile;
    if (nMots > kMotsPile) {
      m_pTas.reset(new (std::nothrow) uint64_t[nMots]);
      p = m_pTas.get();
      if (p == nullptr) return nullptr;
    }
    std::fill(p, p + nMots, 0);
    return reinterpret_cast<unsigned char*>(p);
  }

 private:
  static constexpr size_t kZeros = 8;
  static constexpr size_t kMotsPile = 64;
  uint64_t m_anPile[kMotsPile];
  std::unique_ptr<uint64_t[]> m_pTas;
};

// Width of the payloads read straight into the value area; 0 for the others.
size_t nLargeurFixe(uint8_t nCode) {
  switch (nCode) {
    case 2: case 6: case 17: return 1;
    case 3: case 7: return 2;
    case 1: case 4: case 8: case 11: return 4;
    case 5: case 9: case 12: case 14: case 26: case 27: return 8;
    case 10: return 10;
    case 154: return 16;
    default: return 0;
  }
}

// Codes whose payload is a pointer (references and the borrowed buffer): an
// older record's bytes are never taken for one.
bool bTypeReference(uint8_t nCode) {
  switch (nCode) {
    case 29: case 30: case 50: case 65: case 83: case 108: case 111: case 124: case 135: case 136: case 141:
    case 142: case 143: case 160: case 166: case 167:
      return true;
    default:
      return false;
  }
}

void EcritTexteUTF16(CZVBuffer& b, const wchar_t* psz) {
  if (psz == nullptr) psz = L"";
  const int32_t nUnites = nUTF32VersUTF16(psz, -1, nullptr, 0);
  CTamponAligne tampon;
  auto* p = reinterpret_cast<char16_t*>(tampon.pReserve(static_cast<size_t>(nUnites) * sizeof(char16_t)));
  if (p == nullptr) {
    b.bEcritValeur<uint16_t>(0);
    return;
  }
  nUTF32VersUTF16(psz, -1, p, nUnites);
  b.bEcrit(p, static_cast<uint64_t>(nUnites) * sizeof(char16_t));
}

void EcritTexteA(CZVBuffer& b, const char* psz) {
  if (psz == nullptr) psz = "";
  b.bEcrit(psz, std::strlen(psz) + 1);
}

// The low byte of each of the n characters of a wide date or time.
void EcritOctetsBas(CZVBuffer& b, const wchar_t* psz, size_t n) {
  uint8_t ab[kLargeurHeure] = {};
  for (size_t i = 0; i < n && psz != nullptr && psz[i] != 0; ++i) ab[i] = static_cast<uint8_t>(psz[i] & 0xFF);
  b.bEcrit(ab, n);
}

void EcritObjetMDPS(CZVBuffer& b, CAny_Intern& k) {
  IObjetMDPS* pObjet = nullptr;
  if (k.vnGetValeur(&pObjet) != 0 || pObjet == nullptr) return;
  void* pTexte = nullptr;
  if (pObjet->nSauveDansBuffer(&pTexte) <= 99 && pTexte != nullptr) {
    const CChaineStockee<char> s = CChaineStockee<char>::Prend(&pTexte);
    b.bEcrit(s.pGetTexte(), static_cast<uint64_t>(s.nGetLongueurOctets()));
  }
  pObjet->vnRelease();
}

// A wide counted text that should hold characters but holds none could not
// be allocated.
void VerifieTexteAlloue(CAny_Intern& k, uint8_t nCode, size_t nCaracteres) {
  if (nCode == kTypeTexteLarge && nCaracteres > 0 && pTexteStocke(k.pGetZone()) == nullptr) {
    SurManqueMemoireTexteEnregistrement();
  }
}

// Wide text from n UTF-16 units (any alignment in the scratch is fine: it is
// aligned) handed to the kernel's wide entry.
void LitTexteUTF16(CAny_Intern& k, uint8_t nCode, const char16_t* p, int32_t nUnites) {
  const int32_t nCaracteres = nUTF16VersUTF32(p, nUnites, nullptr, 0);
  CTamponAligne tampon;
  auto* psz = reinterpret_cast<wchar_t*>(tampon.pReserve(static_cast<size_t>(nCaracteres) * sizeof(wchar_t)));
  if (psz != nullptr) {
    nUTF16VersUTF32(p, nUnites, psz, nCaracteres);
    k.vSetChaineWTaille(psz, nCaracteres);
  }
  VerifieTexteAlloue(k, nCode, static_cast<size_t>(nCaracteres > 0 ? nCaracteres : 0));
}

}  // namespace

void CAny::EcritDansBuffer(CZVBuffer& b) {
  b.bEcritValeur(kMarqueRecord);
  const uint64_t nPlace = b.nGetPosition();
  b.bEcritValeur<uint32_t>(0);
  b.bEcritValeur(kTailleEnteteEcrite);
  b.bEcritValeur(nGetType());
  CAny_Intern& k = m_clNoyau;
  const uint8_t nCode = nGetCode();
  if (const size_t nLargeur = nLargeurFixe(nCode); nLargeur != 0) {
    b.bEcrit(k.pGetZone(), nLargeur);
  } else {
    switch (nCode) {
      case 13: {
        uint8_t abForme[kTailleFormeDecimal] = {};
        k.vnCopieDonnee(abForme);
        b.bEcrit(abForme, sizeof abForme);
        break;
      }
      case 16: case 110: {
        const wchar_t* psz = nullptr;
        k.vnGetChaineW(psz);
        EcritTexteUTF16(b, psz);
        break;
      }
      case 81: {
        // The character alone, without terminator.
        const wchar_t c = k.tLit<wchar_t>();
        char16_t au[2] = {};
        const int32_t nUnites = nUTF32VersUTF16(&c, 1, au, 2);
        b.bEcrit(au, static_cast<uint64_t>(nUnites) * sizeof(char16_t));
        break;
      }
      case 18: case 19: {
        const char* psz = nullptr;
        k.vnGetChaineA(psz);
        EcritTexteA(b, psz);
        break;
      }
      case 24: case 25: {
        const wchar_t* psz = nullptr;
        k.vnGetChaineW(psz);
        EcritOctetsBas(b, psz, nCode == 24 ? kLargeurDate : kLargeurHeure);
        break;
      }
      case 128: b.bEcrit(k.pGetZone(), kLargeurDate); break;
      case 129: b.bEcrit(k.pGetZone(), kLargeurHeure); break;
      case 28: case 155: {
        size_t n = 0;
        const void* p = nullptr;
        if (k.vnGetTailleDonnee(n) == 0 && n > 0) {
          if (nCode == 155) {
            uint8_t ab[32];
            k.vnCopieDonnee(ab);
            b.bEcrit(ab, sizeof ab);
          } else if (k.vnGetAdresseDonnee(p) == 0 && p != nullptr) {
            b.bEcrit(p, n);
          }
        }
        break;
      }
      case kTypeObjetMDPS:
        if (nGetType() == kTypeObjetMDPS) EcritObjetMDPS(b, k);
        break;
      default:
        break;
    }
  }
  const uint64_t nFin = b.nGetPosition();
  b.PositionneDebut(nPlace);
  b.bEcritValeur(static_cast<uint32_t>(nFin - nPlace - sizeof(uint32_t)));
  b.PositionneDebut(nFin);
}

void CAny::RemetAZero(uint16_t nType) {
  m_clNoyau.Detruit();
  m_clNoyau.SetType(0);
  ChangeType(nType);
}

bool CAny::LitDepuisBuffer(CZVBuffer& b) {
  if (b.bEstCode() && !b.bDecode()) return false;
  const uint64_t nDebut = b.nGetPosition();
  uint16_t nMarque = 0;
  if (!b.bLitValeur(nMarque)) return false;
  if ((nMarque & kMarqueRecord) != kMarqueRecord) {
    b.PositionneDebut(nDebut);
    return LitAncienFormat(b);
  }
  uint32_t n = 0;
  uint16_t h = 0;
  uint16_t t = 0;
  const uint64_t nApresTaille = nDebut + 6;
  // The whole record must be there and hold its header before anything is
  // taken from it.
  if (!b.bLitValeur(n) || !b.bLitValeur(h) || !b.bLitValeur(t) || h < kEnteteMinimum ||
      n < h || n > b.nGetTaille() - nApresTaille) {
    b.PositionneDebut(nDebut);
    return false;
  }
  const size_t nCharge = n - h;
  CTamponAligne tampon;
  unsigned char* p = tampon.pReserve(nCharge);
  if (p == nullptr) {
    b.PositionneDebut(nDebut);
    return false;
  }
  b.PositionneDebut(nApresTaille + h);
  b.bLit(p, nCharge);

  const uint8_t nCode = static_cast<uint8_t>(t & kMasqueCodeType);
  const size_t nLargeur = nLargeurFixe(nCode);
  const size_t nBesoin = nLargeur != 0 ? nLargeur
                         : nCode == 13  ? kTailleFormeDecimal
                         : nCode == 24 || nCode == 128 ? static_cast<size_t>(kLargeurDate)
                         : nCode == 25 || nCode == 129 ? static_cast<size_t>(kLargeurHeure)
                         : nCode == 155                ? 32
                                                       : 0;
  if (nCharge < nBesoin) {
    b.PositionneDebut(nDebut);
    return false;
  }
  RemetAZero(t);
  CAny_Intern& k = m_clNoyau;
  if (nLargeur != 0) {
    std::memcpy(k.pGetZone(), p, nLargeur);
  } else {
    switch (nCode) {
      case 13: k.vSetDonneeTaille(p, kTailleFormeDecimal); break;
      case 16: case 110:
        if (nCharge >= 2) {
          LitTexteUTF16(k, nCode, reinterpret_cast<const char16_t*>(p), static_cast<int32_t>(nCharge / 2 - 1));
        }
        break;
      case 18: case 19:
        if (nCharge >= 1) k.vSetChaineATaille(reinterpret_cast<const char*>(p), static_cast<int32_t>(nCharge - 1));
        break;
      case 24: case 25: {
        wchar_t az[kLargeurHeure + 1] = {};
        const int32_t nLargeurTexte = nCode == 24 ? kLargeurDate : kLargeurHeure;
        std::copy(p, p + nLargeurTexte, az);
        if (nCode == 25) NormaliseTexteHeure(az, nLargeurTexte, kLargeurHeure, az);
        k.vSetDonnee(az);
        break;
      }
      case 128: case 129: {
        char ac[kLargeurHeure + 1] = {};
        const int32_t nLargeurTexte = nCode == 128 ? kLargeurDate : kLargeurHeure;
        std::copy(p, p + nLargeurTexte, ac);
        if (nCode == 129) NormaliseTexteHeure(ac, nLargeurTexte, kLargeurHeure, ac);
        k.vSetDonnee(ac);
        break;
      }
      case 28: k.vSetDonneeTaille(p, nCharge); break;
      case 81: {
        wchar_t ac[3] = {};
        const int32_t nUnites = static_cast<int32_t>(std::min<size_t>(nCharge / 2, 2));
        if (nUnites > 0 && nUTF16VersUTF32(reinterpret_cast<const char16_t*>(p), nUnites, ac, 2) > 0) k.vSetDonnee(ac);
        break;
      }
      case 155: k.vSetDonneeTaille(p, 32); break;
      case kTypeObjetMDPS:
        if (n >= 5 && t == kTypeObjetMDPS) {
          IObjetMDPS* pObjet = nullptr;
          if (k.vnGetValeur(&pObjet) == 0 && pObjet != nullptr) {
            CXYString<char> s;
            if (s.nAffecte(reinterpret_cast<const char*>(p), static_cast<int32_t>(nCharge)) <= 99) {
              pObjet->nChargeDepuisBuffer(s.pGetTexte(), 0);
            }
            pObjet->vnRelease();
          }
        }
        break;
      default:
        break;
    }
  }
  k.SetType(static_cast<uint16_t>((k.nGetType() & ~kDrapeauxNull) | (t & kDrapeauxNull)));
  b.PositionneDebut(nApresTaille + n);
  return true;
}

bool CAny::LitAncienFormat(CZVBuffer& b) {
  const uint64_t nDebut = b.nGetPosition();
  uint16_t t = 0;
  if (!b.bLitValeur(t)) return false;
  const uint8_t nCode = static_cast<uint8_t>(t & kMasqueCodeType);
  if (nCode == 0) {
    RemetAZero(0);
    return true;
  }
  uint32_t d = 0;
  if (!b.bLitValeur(d)) {
    b.PositionneDebut(nDebut);
    return false;
  }
  const size_t nCharge = static_cast<size_t>(std::min<uint64_t>(d, b.nGetReste()));
  CTamponAligne tampon;
  unsigned char* p = tampon.pReserve(nCharge);
  if (p == nullptr || (nCode == 13 && nCharge < kTailleFormeDecimal)) {
    b.PositionneDebut(nDebut);
    return false;
  }
  b.bLit(p, nCharge);
  RemetAZero(t);
  CAny_Intern& k = m_clNoyau;
  // Wide texts carry their 4-byte terminator; the sizes below never reach
  // past the copied bytes, and the zeros after them end any text.
  auto SansTerminateur = [&](size_t nTerminateur) { return nCharge >= nTerminateur ? nCharge - nTerminateur : 0; };
  switch (nCode) {
    case 110: k.vSetDonneeTaille(p, SansTerminateur(4)); break;
    case 16: {
      const size_t nOctets = nCharge % 4 != 0 ? SansTerminateur(1) : SansTerminateur(4);
      k.vSetDonneeTaille(p, nOctets);
      // The copied bytes may end before their size says: only a text that
      // has characters had to be allocated.
      VerifieTexteAlloue(k, nCode, nOctets >= sizeof(wchar_t) && reinterpret_cast<const wchar_t*>(p)[0] != 0 ? 1 : 0);
      break;
    }
    case 13: k.vSetDonneeTaille(p, nCharge); break;
    default:
      if (nCharge > 0 && !bTypeReference(nCode)) {
        const size_t nTaille = nCode == 19 ? nCharge - 1 : nCharge;
        if (nLargeurFixe(nCode) != 0 || nCode == 28 || nCode == 155) {
          k.vSetDonneeTaille(p, nTaille);
        } else {
          k.vSetChaineATaille(reinterpret_cast<const char*>(p), static_cast<int32_t>(std::min<size_t>(nTaille, INT32_MAX)));
        }
      }
      break;
  }
  k.SetType(static_cast<uint16_t>((k.nGetType() & ~kDrapeauxNull) | (t & kDrapeauxNull)));
  return true;
}
