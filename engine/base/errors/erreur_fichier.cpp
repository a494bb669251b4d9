#include "engine/base/errors/erreur_fichier.h"

#include "engine/base/errors/engine_error.h"

void LeveErreurFichier(const CXError& clErreur) {
  _CXErrorModule7 clCopie;
  clCopie.Copie(clErreur);
  throw clCopie;
}
