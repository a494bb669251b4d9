#include "math/base/pi_partage.h"

#include "base/value/any.h"
#include "math/numeric/fonctions_reelles.h"

namespace {

CAny* g_pclPi = nullptr;

}  // namespace

void CreePiPartage() {
  if (g_pclPi != nullptr) return;
  g_pclPi = new CAny;
  g_pclPi->ChangeType(12);
  g_pclPi->Noyau().Ecrit(kPi);
}

void DetruitPiPartage() {
  delete g_pclPi;
  g_pclPi = nullptr;
}

CAny* pclPiPartage() { return g_pclPi; }
