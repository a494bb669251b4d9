// Comments and blank lines of a YAML text, found by a side scan and attached
// to the scalars they surround: each entry is a line break or a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stENTREEPRESENTATION {
  int32_t nGenre;  // kSautLigne or kTexte
  std::string sTexte;
};
inline constexpr int32_t kSautLigne = 0;
inline constexpr int32_t kTexte = 1;

// Absent (no optional value) differs from present and empty.
using tPresentation = std::optional<std::vector<stENTREEPRESENTATION>>;

// One comment or blank line met between two tokens, at its offset.
struct stEVENEMENTPRESENTATION {
  size_t nPosition;
  bool bCommentaire;
  bool bDebutLigne;  // comments only: nothing but blanks before it on its line
  std::string_view sTexte;
};

// The comments (a '#' at the start of a line or after a blank, outside
// quoted and block scalars) and blank lines of the text, in order. The
// first line never counts as a line start; a blank last line without line
// break makes no event.
std::vector<stEVENEMENTPRESENTATION> ScanPresentations(std::string_view sTexte);

// Where the events of a text go, scalars given in text order.
class CAttachePresentations {
 public:
  virtual ~CAttachePresentations() = default;
  virtual tPresentation& Avant(size_t nScalaire) = 0;
  virtual tPresentation& Apres(size_t nScalaire) = 0;
  virtual tPresentation* pApresRacine() = 0;
};

// Replays the events among the scalars' offsets (sorted) as the node
// builder would: comments above a scalar lead it, a comment after a scalar
// on its line trails it, what is left trails the root.
void AttachePresentations(const std::vector<stEVENEMENTPRESENTATION>& aEvenements,
                          const std::vector<size_t>& anScalaires, CAttachePresentations& clCible);

// Appends P to a trailing list: taken as it is when absent, exchanged when
// empty, else after one line break.
void JoinsPresentation(tPresentation& clCible, std::vector<stENTREEPRESENTATION>&& aAjout);

class IPresentationYAML;
// The entries of a presentation made by this component; null for none or
// for one made elsewhere.
const std::vector<stENTREEPRESENTATION>* pEntreesPresentationYAML(IPresentationYAML* piPresentation);
