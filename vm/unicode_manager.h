// The stand-in's "UnicodeManager" (service 76 of module 59) over ICU: text
// folding, collators made from a collation name ("FR\tFR\t": language,
// country, variant), folding of key texts and sort keys. The engine reaches
// it through interfaces it declares for itself, in this slot order; it never
// calls ICU. One process-wide object; every operation is safe from any
// thread (collators are only read once made).
#pragma once

#include <cstdint>
#include <optional>

namespace zvvm {

// A collator handed to the engine; given back with vRelease.
class ICollateurVM {
 public:
  // Negative, 0 or positive; texts of UTF-16 units.
  virtual int32_t vnCompare(const uint16_t* pA, int32_t nA, const uint16_t* pB, int32_t nB) const = 0;  // 1
  // Writes the sort key (at most nPlace bytes) and answers its full length.
  virtual int32_t vnCleTri(const uint16_t* pTexte, int32_t n, uint8_t* pCle, int32_t nPlace) const = 0;  // 2
  virtual void vRelease() = 0;  // 3

 protected:
  ~ICollateurVM() = default;
};

// Text options of the collators and of the folding of keys.
inline constexpr uint32_t kUnicodeSansSymboles = 0x40;
inline constexpr uint32_t kUnicodeSansAccents = 0x20;
inline constexpr uint32_t kUnicodeSansCasse = 0x80;

// The service object for (76, 59, "UnicodeManager"); no value for any other
// service.
std::optional<void*> pServiceUnicode(int32_t nService, int32_t nModule, const wchar_t* pszNom);

}  // namespace zvvm
