// kqlogger64: the log service of the database server, and its backup,
// archive and update helpers, one job per run (logger/entry/).
#include <signal.h>

#include "logger/entry/ligne_commande.h"
#include "logger/vm/librairie_vm.h"

int main(int argc, char** argv) {
  // A write to a closed pipe fails with an error instead of ending the run.
  signal(SIGPIPE, SIG_IGN);
  CLibrairieVM st;
  const int32_t nResultat = nTraiteLigneCommande(argc, argv, st);
  // Released in every case, also after a failed mode.
  LibereMachineVirtuelle(st);
  return nResultat;
}
