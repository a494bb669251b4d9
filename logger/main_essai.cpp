// kqlogger64 as the tests run it: the program itself, signed packages
// checked against the tests' signer, and two settings taken from the
// environment: KQLOGGER_ESSAI_RACINE, the folder that stands for "/" where
// "/bin/systemctl" and "/etc/init.d/" are looked for, and
// KQLOGGER_ESSAI_URL_DEFAUT, the default update server.
#include <cstdlib>

#include "archive/zip/pages_code.h"
#include "kqlogger64_essai_certificat.h"
#include "logger/entry/ligne_commande.h"
#include "logger/miseajour/check_update.h"
#include "logger/systeme/services_systeme.h"

int main(int argc, char** argv) {
  CCheckUpdate::SetCertificat(kszCertificatMiseAJour);
  if (const char* psz = std::getenv("KQLOGGER_ESSAI_RACINE")) SetRacineSysteme(psz);
  if (const char* psz = std::getenv("KQLOGGER_ESSAI_URL_DEFAUT")) {
    CCheckUpdateKQLogger::SetURLDefaut(sDepuisUtf8(psz, std::char_traits<char>::length(psz)).c_str());
  }
  return nExecuteProgramme(argc, argv);
}
