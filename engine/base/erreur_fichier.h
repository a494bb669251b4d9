// How the engine's streams and file operations raise a failure: the
// stream's error object, already filled, is thrown as a copy. The copy is of
// CErreurFichierMoteur until the engine's own error class takes its place;
// every raise goes through LeveErreurFichier, the one place to re-point.
#pragma once

#include "base/error/xerror.h"

class CErreurFichierMoteur : public CXError {
 public:
  explicit CErreurFichierMoteur(const CXError& clSource);
  CErreurFichierMoteur(const CErreurFichierMoteur& clAutre);
};

// Throws a copy of the error object; the object itself is left as it is.
[[noreturn]] void LeveErreurFichier(const CXError& clErreur);
