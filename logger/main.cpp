// kqlogger64: the log service of the database server, and its backup,
// archive and update helpers, one job per run (logger/entry/).
#include "kqlogger64_certificat.h"
#include "logger/entry/ligne_commande.h"
#include "logger/miseajour/check_update.h"

int main(int argc, char** argv) {
  CCheckUpdate::SetCertificat(kszCertificatMiseAJour);
  CCheckUpdateKQLogger::SetURLDefaut(KQLOGGER_URL_MISE_A_JOUR);
  return nExecuteProgramme(argc, argv);
}
