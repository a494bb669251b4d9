// How the engine's streams and file operations raise a failure: the
// stream's error object, already filled, is thrown as a copy of the engine's
// error class; the object itself is left as it is.
#pragma once

#include "base/error/xerror.h"

[[noreturn]] void LeveErreurFichier(const CXError& clErreur);
