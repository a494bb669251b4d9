#include "engine/items/item_stored_values.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/component/vm_value_interfaces.h"
#include "base/string/xystring.h"
#include "base/text/utf.h"
#include "base/value/any.h"
#include "engine/base/text/chaine_kq.h"
#include "engine/items/item.h"

namespace {

constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeTampon = 29;
constexpr uint16_t kTypeTexteW = 16;
constexpr uint16_t kTypeTexteWPointeur = 110;
constexpr uint16_t kTypeTexteA = 19;
constexpr uint16_t kTypeTexteAPointeur = 18;
constexpr uint16_t kTypeDecimal = 13;
constexpr size_t kTailleMantisse = 16;

// The value types whose payload is the stored bytes themselves, in the
// value area (numbers, characters, booleans, dates, durations, 128-bit
// identifiers).
bool bValeurEnZone(uint16_t nType) {
  return (nType >= 1 && nType <= 12) || nType == 14 || nType == 17 || nType == 26 || nType == 27 || nType == 154;
}

// The size a value of such a type takes in the value area.
size_t nTailleZone(uint16_t nType) {
  switch (nType) {
    case 2: case 6: case 17: return 1;
    case 3: case 7: return 2;
    case 1: case 4: case 8: case 11: return 4;
    case 10: return 10;
    case 154: return 16;
    default: return 8;
  }
}

void SetTexteW(CAny& v, uint16_t nType, const wchar_t* p, size_t n) {
  v.ChangeType(nType);
  v.Noyau().vSetChaineWTaille(p, static_cast<int32_t>(n));
}

void SetOctets(CAny& v, uint16_t nType, const void* p, size_t n) {
  v.ChangeType(nType);
  v.Noyau().vSetDonneeTaille(p, n);
}

// The bytes of a text or byte value (8-bit texts and byte values as they
// are).
bool bOctetsValeur(CAny& v, std::string& s) {
  const void* p = nullptr;
  size_t n = 0;
  if (v.Noyau().vnGetAdresseDonnee(p) > 99 || v.Noyau().vnGetTailleDonneeSansZero(n) > 99) return false;
  s.assign(static_cast<const char*>(p), p != nullptr ? n : 0);
  return true;
}

bool bTexteW(CAny& v, std::wstring& s) {
  const wchar_t* psz = nullptr;
  if (v.nGetChaineWConvertie(&psz, nullptr) > 99) return false;
  s = psz != nullptr ? psz : L"";
  return true;
}

std::wstring sDepuisUTF16(const uint8_t* p, size_t nUnites) {
  CXYString<wchar_t> s;
  nChaineWDepuisUTF16(s, reinterpret_cast<const char16_t*>(p), static_cast<int32_t>(nUnites));
  return s.pGetTexte() != nullptr ? std::wstring(s.pGetTexte(), static_cast<size_t>(s.nLongueur())) : std::wstring();
}

std::string sVersUTF16(const std::wstring& s) {
  const int32_t n = nUTF32VersUTF16(s.c_str(), static_cast<int32_t>(s.size()), nullptr, 0);
  std::u16string u(static_cast<size_t>(n > 0 ? n : 0), u'\0');
  if (n > 0) nUTF32VersUTF16(s.c_str(), static_cast<int32_t>(s.size()), u.data(), n);
  return std::string(reinterpret_cast<const char*>(u.data()), u.size() * 2);
}

bool bSansChiffres(const CItem& r) { return r.nParametre1 <= 0 && r.nParametre2 <= 0; }

}  // namespace

// --- Decimals.

void DecimalDepuisStocke(const CItem& r, const uint8_t* p, CAny& v) {
  uint8_t abForme[kTailleFormeDecimal] = {};
  if (bSansChiffres(r) || r.nTaille >= kTailleFormeDecimal) {
    std::memcpy(abForme, p, std::min<size_t>(r.nTaille, kTailleFormeDecimal));
  } else {
    const size_t n = std::min<size_t>(r.nTaille, kTailleMantisse);
    std::memcpy(abForme, p, n);
    // Sign extension of the stored two's complement integer.
    if (n > 0 && (p[n - 1] & 0x80) != 0) std::memset(abForme + n, 0xFF, kTailleMantisse - n);
    abForme[kTailleMantisse] = static_cast<uint8_t>(std::max(r.nParametre2, 0));
  }
  v.ChangeType(kTypeDecimal);
  v.Noyau().vSetDonneeTaille(abForme, sizeof abForme);
}

bool bDecimalVersStocke(const CItem& r, CAny& v, uint8_t* pDestination) {
  IDecimalVM* pDecimal = nullptr;
  if (v.nGetCode() != kTypeDecimal || v.Noyau().vnGetValeur(&pDecimal) > 99 || pDecimal == nullptr) return false;
  if (!bSansChiffres(r)) {
    const int32_t nEchelle = std::max(r.nParametre2, 0);
    const int32_t nPrecision = std::max(r.nParametre1, 0) + nEchelle;
    // The value is brought to the item's digits: an exact value of other
    // digits is rounded to the item's scale, and one with more integer
    // digits than the item holds is refused.
    if (pDecimal->nReechelonne(nPrecision, nEchelle) != 0) return false;
  }
  uint8_t abForme[kTailleFormeDecimal] = {};
  pDecimal->EcritForme(abForme);
  if (bSansChiffres(r) || r.nTaille >= kTailleFormeDecimal) {
    std::memcpy(pDestination, abForme, std::min<size_t>(r.nTaille, kTailleFormeDecimal));
  } else {
    std::memcpy(pDestination, abForme, std::min<size_t>(r.nTaille, kTailleMantisse));
  }
  return true;
}

// --- Decoding.

void DecodeValeurStockee(const CItem& r, const uint8_t* p, CAny& v) {
  const uint16_t nType = r.wTypeValeur;
  switch (r.nStockage) {
    case 1: {  // 8-bit text with its terminator
      const size_t n = r.nTaille > 0 ? strnlen(reinterpret_cast<const char*>(p), r.nTaille) : 0;
      v.ChangeType(nType == kTypeTexteAPointeur ? kTypeTexteAPointeur : kTypeTexteA);
      v.Noyau().vSetChaineATaille(reinterpret_cast<const char*>(p), static_cast<int32_t>(n));
      return;
    }
    case 17: {  // binary with a 16-bit length in front
      uint16_t nLongueur = 0;
      if (r.nTaille >= 2) std::memcpy(&nLongueur, p, 2);
      const size_t n = std::min<size_t>(nLongueur, r.nTaille >= 2 ? r.nTaille - 2 : 0);
      SetOctets(v, kTypeBinaire, p + 2, n);
      return;
    }
    case 20: {  // UTF-16 units up to a zero unit
      const size_t nMax = r.nTaille / 2;
      size_t n = 0;
      while (n < nMax && (p[2 * n] != 0 || p[2 * n + 1] != 0)) ++n;
      const std::wstring s = sDepuisUTF16(p, n);
      SetTexteW(v, nType == kTypeTexteW ? kTypeTexteW : kTypeTexteWPointeur, s.data(), s.size());
      return;
    }
    case 22:
      DecimalDepuisStocke(r, p, v);
      return;
    case 26:
    case 23:
    case 24:
      // 256-bit identifiers, and values kept through a converter whose
      // reading form is the stored bytes.
      SetOctets(v, r.nStockage == 26 ? nType : kTypeBinaire, p, r.nTaille);
      return;
    default:
      break;
  }
  if (bValeurEnZone(nType)) {
    v.ChangeType(nType);
    uint8_t abZone[16] = {};
    std::memcpy(abZone, p, std::min<size_t>({r.nTaille, nTailleZone(nType), sizeof abZone}));
    if (nType == 1) {
      v.Noyau().Ecrit<int32_t>(abZone[0] != 0 ? 1 : 0);
    } else {
      std::memcpy(v.Noyau().pGetZone(), abZone, nTailleZone(nType));
    }
    return;
  }
  // Kinds whose values this layer does not build (secure passwords,
  // geometries, object memos): an empty value of the item's type.
  v.ChangeType(nType);
}

void DecodeValeurMemo(const CItem& r, const uint8_t* p, size_t n, CAny& v) {
  switch (r.nStockage) {
    case 21: {  // UTF-16 text
      const std::wstring s = sDepuisUTF16(p, n / 2);
      SetTexteW(v, kTypeTexteW, s.data(), s.size());
      return;
    }
    case 27: {  // text kept as UTF-8, read as wide text
      const CXYString<wchar_t> s = sChaineUnicodeDepuisUTF8N(reinterpret_cast<const char*>(p), static_cast<int32_t>(n));
      SetTexteW(v, kTypeTexteW, s.pGetTexte() != nullptr ? s.pGetTexte() : L"", static_cast<size_t>(s.nLongueur()));
      return;
    }
    case 12:
      v.ChangeType(kTypeTexteA);
      v.Noyau().vSetChaineATaille(reinterpret_cast<const char*>(p), static_cast<int32_t>(n));
      return;
    default:  // binary memos and the others: their bytes
      SetOctets(v, kTypeBinaire, p, n);
      return;
  }
}

// --- Encoding.

bool bEncodeValeur(const CItem& r, CAny& v, std::string& s, int32_t& nEncodage) {
  nEncodage = 0;
  switch (r.nStockage) {
    case 1:
    case 17:
    case 23:
    case 24:
    case 26:
      return bOctetsValeur(v, s);
    case 20: {
      std::wstring w;
      if (!bTexteW(v, w)) return false;
      s = sVersUTF16(w);
      nEncodage = 1;
      return true;
    }
    case 22: {
      s.assign(r.nTaille, '\0');
      return bDecimalVersStocke(r, v, reinterpret_cast<uint8_t*>(s.data()));
    }
    default:
      break;
  }
  if (bValeurEnZone(v.nGetCode())) {
    s.assign(reinterpret_cast<const char*>(v.Noyau().pGetZone()), nTailleZone(v.nGetCode()));
    return true;
  }
  return bOctetsValeur(v, s);
}

bool bEncodeValeurMemo(const CItem& r, CAny& v, std::string& s) {
  switch (r.nStockage) {
    case 21: {
      std::wstring w;
      if (!bTexteW(v, w)) return false;
      s = sVersUTF16(w);
      return true;
    }
    case 27: {
      std::wstring w;
      if (!bTexteW(v, w)) return false;
      const CXYString<char> u = sUTF8DepuisTexteW(w.c_str());
      s.assign(u.pGetTexte() != nullptr ? u.pGetTexte() : "", static_cast<size_t>(u.nLongueur()));
      return true;
    }
    default:
      return bOctetsValeur(v, s);
  }
}
