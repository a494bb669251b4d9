#include "engine/base/errors/engine_message.h"

#include <cstdarg>

#include "engine/base/errors/engine_error.h"

namespace {
void RemplitMessageV(CXError& clErreur, uint32_t nMessage, va_list args) {
  clErreur.SetNiveau(kNiveauErreur);
  clErreur.SetInfoModule(&gstInfoModule, true);
  clErreur.AjouteMessageRessourceV(&gstInfoModule, nMessage, args);
}
}  // namespace

void RemplitMessageKQ(CXError& clErreur, uint32_t nMessage, ...) {
  va_list args;
  va_start(args, nMessage);
  RemplitMessageV(clErreur, nMessage, args);
  va_end(args);
}

void vLeveMessageKQ(uint32_t nMessage, ...) {
  _CXErrorModule7 clErreur;
  va_list args;
  va_start(args, nMessage);
  RemplitMessageV(clErreur, nMessage, args);
  va_end(args);
  throw clErreur;
}
