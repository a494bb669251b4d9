// Comparators of the index-linked hash tables: each gives a key's 32-bit
// hash (`dwHash`) and the equality of a stored key with a looked-up key
// (`bEgal`). Keys that are equal always hash alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <type_traits>

namespace hash_detail {

// 64-bit keys fold their halves together.
inline uint32_t nReplie64(uint64_t n) { return static_cast<uint32_t>((n >> 32) ^ n); }

template <class T>
uint32_t nHacheValeur(T cle) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 8, "integer, enumeration or pointer keys of 32 or 64 bits");
  if constexpr (std::is_pointer_v<T>) {
    return nReplie64(reinterpret_cast<uintptr_t>(cle));
  } else if constexpr (sizeof(T) == 8) {
    return nReplie64(static_cast<uint64_t>(cle));
  } else {
    return static_cast<uint32_t>(cle);
  }
}

template <class Car>
Car CarMajuscule(Car c) {
  if constexpr (sizeof(Car) == 1) {
    return static_cast<Car>(std::towupper(static_cast<unsigned char>(c)));
  } else {
    return static_cast<Car>(std::towupper(static_cast<wint_t>(c)));
  }
}

// djb2 over the characters, optionally upper-cased; a null text hashes as
// an empty one.
template <bool bMajuscules, class Car>
uint32_t nDjb2(const Car* psz) {
  uint32_t h = 5381;
  if (psz == nullptr) return h;
  for (; *psz != 0; ++psz) {
    const Car c = bMajuscules ? CarMajuscule(*psz) : *psz;
    h = h * 33 + static_cast<uint32_t>(c);
  }
  return h;
}

template <bool bMajuscules, class Car>
bool bTextesEgaux(const Car* a, const Car* b) {
  if (a == nullptr || b == nullptr) return a == b;
  for (;; ++a, ++b) {
    const Car ca = bMajuscules ? CarMajuscule(*a) : *a;
    const Car cb = bMajuscules ? CarMajuscule(*b) : *b;
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

template <class K>
struct CaractereDe;
template <class Car>
struct CaractereDe<const Car*> {
  using Type = Car;
};

}  // namespace hash_detail

// Integer, enumeration or pointer keys: the key itself (64-bit keys folded).
template <class K, bool b64Bits>
struct CHashCompValue {
  static uint32_t dwHash(K cle) { return hash_detail::nHacheValeur(cle); }
  static bool bEgal(K cleStockee, K cle) { return cleStockee == cle; }
};

template <class K>
struct CHashCompValuePtr : CHashCompValue<K, true> {};

struct CHashComp_YTHREAD_ID : CHashCompValue<unsigned long, true> {};

// bScalaire: an integer or enumeration key, as CHashCompValue.
// bStructure: a structure key hashed by its own dwHash() and compared byte
// for byte (the structure has no padding of indeterminate value).
template <class K, bool bScalaire, bool bStructure>
struct CHashCompDefault;

template <class K>
struct CHashCompDefault<K, true, false> : CHashCompValue<K, sizeof(K) == 8> {};

template <class S>
struct CHashCompDefault<S, false, true> {
  static_assert(std::has_unique_object_representations_v<S>, "byte comparison needs a structure without padding");
  static uint32_t dwHash(const S& cle) { return cle.dwHash(); }
  static bool bEgal(const S& cleStockee, const S& cle) { return std::memcmp(&cleStockee, &cle, sizeof(S)) == 0; }
};

// Wide or 8-bit texts (const wchar_t*, const char*): djb2, exact comparison.
template <class K>
struct CHashCompString {
  using Car = typename hash_detail::CaractereDe<K>::Type;
  static uint32_t dwHash(const Car* psz) { return hash_detail::nDjb2<false>(psz); }
  static bool bEgal(const Car* pszStocke, const Car* psz) { return hash_detail::bTextesEgaux<false>(pszStocke, psz); }
};

// The same, ignoring case (towupper of each character).
template <class K>
struct CHashCompStringI {
  using Car = typename hash_detail::CaractereDe<K>::Type;
  static uint32_t dwHash(const Car* psz) { return hash_detail::nDjb2<true>(psz); }
  static bool bEgal(const Car* pszStocke, const Car* psz) { return hash_detail::bTextesEgaux<true>(pszStocke, psz); }
};
