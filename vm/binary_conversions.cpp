#include "vm/binary_conversions.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "vm/services.h"

namespace zvvm {
namespace {

constexpr int32_t kTypeBinaire = 28;
constexpr int32_t kSansMemoire = 100;

template <class T>
T tLit(const void* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}

bool bTexte8(int32_t n) { return n == 18 || n == 19; }
bool bTexteLarge(int32_t n) { return n == 16 || n == 110; }

// The bytes of a text or binary value.
std::string sOctets(const void* p, int32_t nType) {
  switch (nType) {
    case 16: case 110: {
      const auto* psz = tLit<const wchar_t*>(p);
      if (psz == nullptr) return {};
      const size_t n = nType == 16 ? nOctetsChaine(psz) / sizeof(wchar_t) : std::wcslen(psz);
      std::string s(n, 0);
      for (size_t i = 0; i < n; ++i) s[i] = psz[i] <= 0xFF ? static_cast<char>(psz[i]) : '?';
      return s;
    }
    case 18: {
      const auto* psz = tLit<const char*>(p);
      return psz != nullptr ? std::string(psz) : std::string();
    }
    default: {  // 19 and 28: counted
      const auto* psz = tLit<const char*>(p);
      return psz != nullptr ? std::string(psz, nOctetsChaine(psz)) : std::string();
    }
  }
}

int32_t nEcrit(const std::string& s, void* p, int32_t nType) {
  void* pValeur = nullptr;
  switch (nType) {
    case 16: case 110: {
      std::wstring w(s.size(), 0);
      for (size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
      if (w.empty()) break;
      if (nType == 16) {
        pValeur = pCreeChaine(w.data(), w.size() * sizeof(wchar_t));
      } else {
        auto* psz = static_cast<wchar_t*>(std::calloc(w.size() + 1, sizeof(wchar_t)));
        if (psz != nullptr) std::wmemcpy(psz, w.data(), w.size());
        pValeur = psz;
      }
      break;
    }
    case 18:
      if (!s.empty()) pValeur = strdup(s.c_str());
      break;
    default:  // 19 and 28: counted
      if (!s.empty()) pValeur = pCreeChaine(s.data(), s.size());
      break;
  }
  if (pValeur == nullptr && !s.empty()) return kSansMemoire;
  std::memcpy(p, &pValeur, sizeof pValeur);
  return 0;
}

}  // namespace

bool bConversionBinaire(const void* pSource, int32_t nTypeSource, void* pDestination, uint16_t nTypeDestination,
                        int32_t& nCode) {
  const int32_t a = nTypeSource & 0xFF, b = nTypeDestination & 0xFF;
  const bool bVersBinaire = b == kTypeBinaire && (bTexte8(a) || bTexteLarge(a) || a == kTypeBinaire);
  const bool bDepuisBinaire = a == kTypeBinaire && (bTexte8(b) || bTexteLarge(b));
  if (!bVersBinaire && !bDepuisBinaire) return false;
  nCode = nEcrit(sOctets(pSource, a), pDestination, b);
  return true;
}

}  // namespace zvvm
