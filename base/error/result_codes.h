// Result codes of the value and string layer: 0 success, values up to 99
// count as success, 100 and above are failures. Codes of the virtual
// machine's helpers pass through unchanged.
#pragma once

#include <cstdint>

inline constexpr int32_t kCodeSansMemoire = 100;
inline constexpr int32_t kCodeValeurVide = 102;
inline constexpr int32_t kCodeOperandeNull = 103;
inline constexpr int32_t kCodeFormeInvalide = 104;
inline constexpr int32_t kCodeNonDisponible = 105;
inline constexpr int32_t kCodeTropLong = 108;

inline constexpr bool bCodeSucces(int32_t nCode) { return nCode < 100; }
