#include "engine/base/keys/key_encode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Octets = std::vector<uint8_t>;

template <typename T>
Octets Brut(T v) {
  Octets o(sizeof v);
  std::memcpy(o.data(), &v, sizeof v);
  return o;
}

Octets Encode(const Octets& src, uint16_t nType, uint32_t nLargeur, uint16_t nOptions = 0, uint32_t nForme = 0,
              uint32_t* pEcrits = nullptr) {
  Octets o(nLargeur, 0);
  const uint32_t n = nEncodeComposanteCle(o.data(), nLargeur, src.data(), static_cast<uint32_t>(src.size()), nType,
                                          nOptions, 0, nForme);
  if (pEcrits != nullptr) *pEcrits = n;
  return o;
}

int Signe(int n) { return (n > 0) - (n < 0); }

int Memcmp(const Octets& a, const Octets& b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return c != 0 ? Signe(c) : Signe(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

struct stCas {
  const char* pszNom;
  Octets source;
  uint16_t nType;
  uint32_t nLargeur;
  Octets attendu;
  uint16_t nOptions = 0;
};

TEST(EncodeCle, ByteExactCases) {
  const Octets kMoinsUnMonnaie(10, 0xFF);
  const std::vector<stCas> tab = {
      {"int8 -1", Brut<int8_t>(-1), 2, 1, {0x7F}},
      {"int16 -1", Brut<int16_t>(-1), 3, 2, {0x7F, 0xFF}},
      {"int16 1", Brut<int16_t>(1), 3, 2, {0x80, 0x01}},
      {"int32 -1", Brut<int32_t>(-1), 4, 4, {0x7F, 0xFF, 0xFF, 0xFF}},
      {"int32 0", Brut<int32_t>(0), 4, 4, {0x80, 0, 0, 0}},
      {"int32 1", Brut<int32_t>(1), 4, 4, {0x80, 0, 0, 1}},
      {"int64 1", Brut<int64_t>(1), 5, 8, {0x80, 0, 0, 0, 0, 0, 0, 1}},
      {"uint16", Brut<uint16_t>(0x1234), 9, 2, {0x12, 0x34}},
      {"uint32", Brut<uint32_t>(0x01020304), 10, 4, {1, 2, 3, 4}},
      {"uint64", Brut<uint64_t>(0x0102030405060708), 11, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"float -0.5", Brut<float>(-0.5f), 6, 4, {0x40, 0xFF, 0xFF, 0xFF}},
      {"float 0.5", Brut<float>(0.5f), 6, 4, {0xBF, 0, 0, 0}},
      {"float -0.0", Brut<float>(-0.0f), 6, 4, {0x80, 0, 0, 0}},
      {"double 1", Brut<double>(1.0), 7, 8, {0xBF, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"double -1", Brut<double>(-1.0), 7, 8, {0x40, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"currency -1", kMoinsUnMonnaie, 14, 10, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"pair", Octets{1, 2, 3, 4, 5, 6, 7, 8}, 15, 8, {4, 3, 2, 1, 8, 7, 6, 5}},
      {"binary", Octets{0x0A, 0xFF}, 17, 8, {'0', 'a', 'f', 'f', '0', '0', '0', '0'}},
      {"text", Octets{'a', 'b', 'c'}, 1, 5, {'a', 'b', 'c', 0, 0}},
      {"text full", Octets(12, 'x'), 1, 10, {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 0}},
      {"text high value", Octets{'a', 0xFF, ' '}, 1, 4, {'a', 0xFF, ' ', 0}},
      {"unicode binary", Octets{'A', 0}, 20, 4, {0, 'A', 0, 0}, kCleUnicodeBinaire},
      {"unicode as stored", Octets{'A', 0}, 21, 4, {'A', 0, 0, 0}},
      {"unicode weights", Octets{'a', 0, 0xE9, 0, '-', 0}, 20, 8, {0x18, 0x77, 0x19, 0x66, 0x0A, 0x80, 0, 0},
       kCleUnicodeLinguistique},
      {"unicode weights over binary", Octets{'A', 0}, 20, 4, {0x18, 0x7B, 0, 0},
       kCleUnicodeLinguistique | kCleUnicodeBinaire},
      {"unicode weights, last unit kept 0", Octets{'Z', 0, 'Z', 0}, 21, 4, {0x1D, 0x4F, 0, 0}, kCleUnicodeLinguistique},
      {"converted", Octets{1, 2}, 24, 4, {1, 2, 0, 0}},
      {"16 bytes", Octets(16, 7), 25, 16, Octets(16, 7)},
  };
  for (const stCas& c : tab) {
    EXPECT_EQ(Encode(c.source, c.nType, c.nLargeur, c.nOptions), c.attendu) << c.pszNom;
  }
}

TEST(EncodeCle, LengthsAnswered) {
  uint32_t n = 0;
  Encode({0x0A, 0xFF}, 17, 8, 0, 0, &n);
  EXPECT_EQ(n, 4u);
  Encode({'a', 'b', 'c'}, 1, 10, 0, 0, &n);
  EXPECT_EQ(n, 3u);
  // Types without a key form, sources too short for their fixed form,
  // and empty texts write nothing.
  for (uint16_t nType : {13, 22, 99}) EXPECT_EQ(nEncodeComposanteCle(nullptr, 8, "x", 1, nType, 0, 0, 0), 0u);
  uint8_t ab[8] = {};
  EXPECT_EQ(nEncodeComposanteCle(ab, 8, "abc", 3, 4, 0, 0, 0), 0u);
  EXPECT_EQ(nEncodeComposanteCle(ab, 2, "abcd", 4, 4, 0, 0, 0), 0u);
  EXPECT_EQ(nEncodeComposanteCle(ab, 8, "", 0, 1, 0, 0, 0), 0u);
  EXPECT_EQ(nEncodeComposanteCle(ab, 8, nullptr, 4, 20, 0, 0, 0), 0u);
}

TEST(EncodeCle, WideCharactersBecomeUtf16) {
  const std::vector<uint32_t> src = {'A', 0x1F600, 'B'};
  Octets o(Brut(src[0]));
  for (size_t i = 1; i < src.size(); ++i) {
    const Octets c = Brut(src[i]);
    o.insert(o.end(), c.begin(), c.end());
  }
  uint32_t n = 0;
  EXPECT_EQ(Encode(o, 20, 12, kCleUnicodeBinaire, kSourceCaracteres32, &n),
            (Octets{0, 'A', 0xD8, 0x3D, 0xDE, 0x00, 0, 'B', 0, 0, 0, 0}));
  EXPECT_EQ(n, 6u);  // twice the characters, whatever their units
  // A pair that does not fit before the reserved last unit is left out.
  EXPECT_EQ(Encode(o, 20, 6, kCleUnicodeBinaire, kSourceCaracteres32), (Octets{0, 'A', 0, 0, 0, 0}));
}

// Sorted values must give keys in the same memcmp order; equal values equal
// keys; the complement reverses the order.
template <typename T>
void VerifieOrdre(std::vector<T> v, uint16_t nType, uint32_t nLargeur, bool (*pInferieur)(T, T)) {
  std::sort(v.begin(), v.end(), pInferieur);
  std::vector<Octets> cles;
  for (T x : v) cles.push_back(Encode(Brut(x), nType, nLargeur));
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    const int nAttendu = pInferieur(v[i], v[i + 1]) ? -1 : 0;
    ASSERT_EQ(Memcmp(cles[i], cles[i + 1]), nAttendu) << "type " << nType << " at " << i;
    Octets a = cles[i], b = cles[i + 1];
    ComplementeCle(a.data(), static_cast<uint32_t>(a.size()));
    ComplementeCle(b.data(), static_cast<uint32_t>(b.size()));
    ASSERT_EQ(Memcmp(a, b), -nAttendu);
  }
}

template <typename T>
std::vector<T> Echantillon(std::mt19937_64& g) {
  std::vector<T> v = {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1), T(-1)};
  for (int i = 0; i < 500; ++i) {
    const auto x = static_cast<T>(g() >> (g() % 64));
    v.push_back(g() % 2 != 0 ? static_cast<T>(~x) : x);
  }
  return v;
}

template <typename T>
void VerifieEntier(std::mt19937_64& g, uint16_t nType) {
  VerifieOrdre<T>(Echantillon<T>(g), nType, sizeof(T), [](T a, T b) { return a < b; });
}

TEST(EncodeCle, IntegersSortAsTheirValues) {
  std::mt19937_64 g(1);
  VerifieEntier<int8_t>(g, 2);
  VerifieEntier<int16_t>(g, 3);
  VerifieEntier<int32_t>(g, 4);
  VerifieEntier<int64_t>(g, 5);
  VerifieEntier<uint8_t>(g, 8);
  VerifieEntier<uint16_t>(g, 9);
  VerifieEntier<uint32_t>(g, 10);
  VerifieEntier<uint64_t>(g, 11);
}

// Reals: -0.0 equals 0.0, and NaN sorts after +infinity.
template <typename T>
bool bReelInferieur(T a, T b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

template <typename T>
void VerifieReel(std::mt19937_64& g, uint16_t nType) {
  std::vector<T> v = {T(-0.0), T(0.0), -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::infinity(),
                      std::numeric_limits<T>::quiet_NaN(), -std::numeric_limits<T>::quiet_NaN(),
                      std::numeric_limits<T>::denorm_min(), -std::numeric_limits<T>::denorm_min(),
                      std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()};
  std::uniform_real_distribution<T> d(-1e6, 1e6);
  for (int i = 0; i < 500; ++i) v.push_back(i % 2 ? d(g) : std::ldexp(d(g), static_cast<int>(g() % 200) - 100));
  VerifieOrdre<T>(v, nType, sizeof(T), bReelInferieur<T>);
}

TEST(EncodeCle, RealsSortAsTheirValues) {
  std::mt19937_64 g(2);
  VerifieReel<float>(g, 6);
  VerifieReel<double>(g, 7);
}

TEST(EncodeCle, CurrencySortsAsItsValue) {
  std::mt19937_64 g(3);
  std::vector<__int128> v = {0, 1, -1, (static_cast<__int128>(1) << 79) - 1, -(static_cast<__int128>(1) << 79)};
  for (int i = 0; i < 500; ++i) {
    const auto n = static_cast<__int128>(static_cast<int64_t>(g())) * (static_cast<__int128>(1) << (g() % 16));
    v.push_back(n);
  }
  std::sort(v.begin(), v.end());
  Octets avant;
  for (size_t i = 0; i < v.size(); ++i) {
    const Octets o = Encode(Octets(reinterpret_cast<const uint8_t*>(&v[i]), reinterpret_cast<const uint8_t*>(&v[i]) + 10),
                            14, 10);
    if (i > 0) {
      ASSERT_EQ(Memcmp(avant, o), v[i - 1] < v[i] ? -1 : 0) << i;
    }
    avant = o;
  }
}

TEST(EncodeCle, DateTimePairsSortByTheirHalves) {
  std::mt19937_64 g(4);
  std::vector<uint64_t> v;
  for (int i = 0; i < 500; ++i) v.push_back(g() % 1000 << 32 | g() % 1000);
  VerifieOrdre<uint64_t>(v, 15, 8, [](uint64_t a, uint64_t b) {
    return (a & 0xFFFFFFFF) != (b & 0xFFFFFFFF) ? (a & 0xFFFFFFFF) < (b & 0xFFFFFFFF) : a >> 32 < b >> 32;
  });
}

TEST(EncodeCle, TextsSortAsTheirBytesAndHighValueBoundsStayAbove) {
  std::mt19937_64 g(5);
  std::vector<std::string> v = {"", "a", "ab", "abc", "b"};
  for (int i = 0; i < 300; ++i) {
    std::string s(g() % 12, 'a');
    for (char& c : s) c = static_cast<char>('a' + g() % 4);
    v.push_back(s);
  }
  std::sort(v.begin(), v.end());
  const auto Cle = [](const std::string& s) { return Encode(Octets(s.begin(), s.end()), 1, 12); };
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    ASSERT_EQ(Memcmp(Cle(v[i]), Cle(v[i + 1])), v[i] < v[i + 1] ? -1 : 0) << v[i] << " " << v[i + 1];
    // A prefix followed by the high value bounds every text that starts
    // with it.
    const Octets borne = Cle(v[i] + "\xFF");
    if (v[i + 1].compare(0, v[i].size(), v[i]) == 0) {
      ASSERT_LT(Memcmp(Cle(v[i + 1]), borne), 0);
    }
  }
}

// A composite of a nullable 32-bit integer and an ascending or descending
// Unicode text in binary order, laid out as builders do: the null mask,
// then each component at its fixed size.
struct stLigne {
  bool bEntier;
  int32_t n;
  std::u16string s;
};

Octets CleComposite(const stLigne& l, bool bTexteDecroissant) {
  Octets o{static_cast<uint8_t>(l.bEntier ? 0xC0 : 0x40)};
  Octets e(4, 0);
  if (l.bEntier) e = Encode(Brut(l.n), 4, 4);
  Octets t = Encode(Octets(reinterpret_cast<const uint8_t*>(l.s.data()),
                           reinterpret_cast<const uint8_t*>(l.s.data() + l.s.size())),
                    20, 10, kCleUnicodeBinaire);
  if (bTexteDecroissant) ComplementeCle(t.data(), static_cast<uint32_t>(t.size()));
  o.insert(o.end(), e.begin(), e.end());
  o.insert(o.end(), t.begin(), t.end());
  return o;
}

TEST(EncodeCle, CompositesWithNullMasksSortAsTheirTuples) {
  std::mt19937_64 g(6);
  for (bool bDecroissant : {false, true}) {
    std::vector<stLigne> v;
    for (int i = 0; i < 200; ++i) {
      std::u16string s(g() % 4, u'a');
      for (char16_t& c : s) c = static_cast<char16_t>(g() % 2 ? u'a' + g() % 3 : 0x100 + g() % 3);
      v.push_back({g() % 4 != 0, static_cast<int32_t>(g() % 7) - 3, s});
    }
    const auto Inferieur = [bDecroissant](const stLigne& a, const stLigne& b) {
      if (a.bEntier != b.bEntier) return !a.bEntier;  // a null sorts first
      if (a.bEntier && a.n != b.n) return a.n < b.n;
      return bDecroissant ? b.s < a.s : a.s < b.s;
    };
    std::sort(v.begin(), v.end(), Inferieur);
    for (size_t i = 0; i + 1 < v.size(); ++i) {
      ASSERT_EQ(Memcmp(CleComposite(v[i], bDecroissant), CleComposite(v[i + 1], bDecroissant)),
                Inferieur(v[i], v[i + 1]) ? -1 : 0)
          << i;
    }
  }
}

}  // namespace
