// The filter entries of a full-text index as a data file stores them: the
// kind (0 to 8), its integer parameter and its byte parameter (the compiled
// stop-word or synonym list, empty for the other kinds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct stFiltreFTStocke {
  uint32_t nGenre = 0;
  uint32_t nParametre = 0;
  std::string sDonnees;
  bool operator==(const stFiltreFTStocke&) const = default;
};

// Highest filter kind a full-text index knows.
inline constexpr uint32_t kGenreFiltreFTMax = 8;

using TabFiltresFTStockes = std::vector<stFiltreFTStocke>;
