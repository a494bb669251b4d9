#include "engine/base/erreur_fichier.h"

#include "base/component/component_definition.h"

CErreurFichierMoteur::CErreurFichierMoteur(const CXError& clSource)
    : CXError(gstInfoModule.nModule, const_cast<CXError&>(clSource), false) {}

CErreurFichierMoteur::CErreurFichierMoteur(const CErreurFichierMoteur& clAutre)
    : CXError(gstInfoModule.nModule, const_cast<CErreurFichierMoteur&>(clAutre), false) {}

void LeveErreurFichier(const CXError& clErreur) { throw CErreurFichierMoteur(clErreur); }
