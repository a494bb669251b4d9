// What the extraction loops ask after an entry failed: the language layer's
// error call-back answers with the failing code and the stored name.
#pragma once

#include <cstdint>

// Answers of the error call-back to the extraction loops.
inline constexpr int32_t kRappelReessaie = 0;
inline constexpr int32_t kRappelArrete = 2;

class CRappelErreurZip {
 public:
  virtual ~CRappelErreurZip() = default;
  // 0 retries the same entry, 2 stops the loop, any other answer goes on
  // with the next entry.
  virtual int32_t nDemande(int32_t nCode, const wchar_t* pszNom) = 0;
};
