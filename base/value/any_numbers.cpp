// Kernels of the fixed-size numbers: boolean, integers of every width,
// currency and reals.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/value/any_kernel.h"
#include "base/value/currency.h"

namespace {

// bSignale: increments and decrements answer 1 when they wrap; the 64-bit
// signed and pointer-sized integers never answer.
template <class K, class T, bool bSignale>
struct CNoyauEntier : CNoyauBloc<K, sizeof(T)> {
  using U = std::make_unsigned_t<T>;
  static bool vbPositif(CAny_Intern& k) {
    if constexpr (std::is_signed_v<T>) return k.tLit<T>() >= 0;
    return true;
  }
  static int32_t vnIncremente(CAny_Intern& k) {
    const T t = k.tLit<T>();
    k.Ecrit(static_cast<T>(static_cast<U>(static_cast<U>(t) + 1U)));
    return bSignale && t == std::numeric_limits<T>::max() ? 1 : 0;
  }
  static int32_t vnDecremente(CAny_Intern& k) {
    const T t = k.tLit<T>();
    k.Ecrit(static_cast<T>(static_cast<U>(static_cast<U>(t) - 1U)));
    return bSignale && t == std::numeric_limits<T>::min() ? 1 : 0;
  }
};

}  // namespace

class CAny_YJBOOL final : public CNoyauBloc<CAny_YJBOOL, 4> {};
class CAny_YJUI1 final : public CNoyauEntier<CAny_YJUI1, uint8_t, true> {};
class CAny_YJUI2 final : public CNoyauEntier<CAny_YJUI2, uint16_t, true> {};
class CAny_YJUI4 final : public CNoyauEntier<CAny_YJUI4, uint32_t, true> {};
// Answers exactly at the wrap, like the narrower unsigned integers.
class CAny_YJUI8 final : public CNoyauEntier<CAny_YJUI8, uint64_t, true> {};
class CAny_YJI1 final : public CNoyauEntier<CAny_YJI1, int8_t, true> {};
class CAny_YJI2 final : public CNoyauEntier<CAny_YJI2, int16_t, true> {};
class CAny_YJI4 final : public CNoyauEntier<CAny_YJI4, int32_t, true> {};
class CAny_YJI8 final : public CNoyauEntier<CAny_YJI8, int64_t, false> {};
class CAny_YJUIX final : public CNoyauEntier<CAny_YJUIX, uint64_t, false> {};

class CAny_YJR4 final : public CNoyauBloc<CAny_YJR4, sizeof(float)> {
 public:
  static bool vbPositif(CAny_Intern& k) { return k.tLit<float>() >= 0.0f; }
  static int32_t vnIncremente(CAny_Intern& k) { return nAjoute(k, 1.0); }
  static int32_t vnDecremente(CAny_Intern& k) { return nAjoute(k, -1.0); }

 private:
  // Computed in double; a result beyond the float range is stored as the
  // infinity of its sign (converting such a double is not defined).
  static int32_t nAjoute(CAny_Intern& k, double rPas) {
    const double r = static_cast<double>(k.tLit<float>()) + rPas;
    const bool bHorsLimites = std::isnan(r) || std::fabs(r) > std::numeric_limits<float>::max();
    const bool bFiniHorsLimites = bHorsLimites && std::isfinite(r);
    k.Ecrit(bFiniHorsLimites ? std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(r > 0 ? 1 : -1))
                             : static_cast<float>(r));
    return bHorsLimites ? 1 : 0;
  }
};

class CAny_YJR8 final : public CNoyauBloc<CAny_YJR8, sizeof(double)> {
 public:
  static bool vbPositif(CAny_Intern& k) { return k.tLit<double>() >= 0.0; }
  static int32_t vnIncremente(CAny_Intern& k) {
    k.Ecrit(k.tLit<double>() + 1.0);
    return 0;
  }
  static int32_t vnDecremente(CAny_Intern& k) {
    k.Ecrit(k.tLit<double>() - 1.0);
    return 0;
  }
};

// Steps of one unit in the 80-bit integer of micro-units, with its carry:
// a double would lose the digits beyond 2^53 micro-units. An overflow
// leaves the value as it was and answers 1.
class CAny_YJCY final : public CNoyauBloc<CAny_YJCY, kTailleMonnaie> {
 public:
  static bool vbPositif(CAny_Intern& k) { return nValeurMonnaie(stLitMonnaie(k.pGetZone())) >= 0; }
  static int32_t vnIncremente(CAny_Intern& k) { return nAjoute(k, kMicroUnitesParUnite); }
  static int32_t vnDecremente(CAny_Intern& k) { return nAjoute(k, -kMicroUnitesParUnite); }

 private:
  static int32_t nAjoute(CAny_Intern& k, int64_t nPas) {
    stMONNAIE st = stLitMonnaie(k.pGetZone());
    if (!bAjouteMonnaie(st, nPas)) return 1;
    EcritMonnaie(st, k.pGetZone());
    return 0;
  }
};

const stCLASSENOYAU* pstClasseNombre(uint8_t nCode) {
  switch (nCode) {
    case 1: return &kstClasseDe<CAny_YJBOOL>;
    case 2: return &kstClasseDe<CAny_YJUI1>;
    case 3: return &kstClasseDe<CAny_YJUI2>;
    case 4: return &kstClasseDe<CAny_YJUI4>;
    case 5: return &kstClasseDe<CAny_YJUI8>;
    case 6: return &kstClasseDe<CAny_YJI1>;
    case 7: return &kstClasseDe<CAny_YJI2>;
    case 8: return &kstClasseDe<CAny_YJI4>;
    case 9: return &kstClasseDe<CAny_YJI8>;
    case 10: return &kstClasseDe<CAny_YJCY>;
    case 11: return &kstClasseDe<CAny_YJR4>;
    case 12: return &kstClasseDe<CAny_YJR8>;
    case 14: return &kstClasseDe<CAny_YJUIX>;
    default: return nullptr;
  }
}
