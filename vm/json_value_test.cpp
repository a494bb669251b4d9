// The machine's JSON value of the stand-in: built through its builder,
// copied, and written as text.
#include "vm/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/value/any.h"
#include "xml/json/json_vm.h"

namespace {

CAny clScalaire(uint16_t nType, const void* p) {
  CAny cl;
  cl.ChangeType(nType);
  cl.Noyau().vSetDonnee(p);
  cl.Noyau().SetType(static_cast<uint16_t>(cl.Noyau().nGetType() & ~kDrapeauxNull));
  return cl;
}

std::string sTexte(IZVInterface* pi) {
  std::string s;
  return zvvm::bTexteJSON(pi, s) ? s : "(refused)";
}

TEST(JsonVM, ConstruitCopieEtEcrit) {
  IZVInterface* pi = zvvm::piCreeValeurJSON();
  IElementJSON* piRacine = static_cast<IValeurJSONVM*>(pi)->vpiGetRacine();
  EXPECT_TRUE(piRacine->vbEstNonAffecte());
  EXPECT_EQ(sTexte(pi), "null");
  auto* piConstructeur = static_cast<IConstructeurJSONVM*>(piRacine->vpReserve());
  // Members and items only once the element is an object or an array.
  EXPECT_EQ(piConstructeur->vpiAjouteMembre(L"a"), nullptr);
  EXPECT_EQ(piConstructeur->vpiAjouteElement(), nullptr);
  IObjetJSON* piObjet = piConstructeur->vpiChangeEnObjet(nullptr);
  IElementJSON* piA = piConstructeur->vpiAjouteMembre(L"a \"b\"");
  auto* piConstructeurA = static_cast<IConstructeurJSONVM*>(piA->vpReserve());
  piConstructeurA->vpiChangeEnTableau(nullptr);
  const int64_t n = -9223372036854775807LL - 1;
  const double r = 0.1;
  const int32_t b = 1;
  piConstructeurA->vpiAjouteElement()->vSetValeur(clScalaire(9, &n));
  piConstructeurA->vpiAjouteElement()->vSetValeur(clScalaire(12, &r));
  piConstructeurA->vpiAjouteElement()->vSetValeur(clScalaire(1, &b));
  piConstructeurA->vpiAjouteElement();
  // A copy of the object inside itself: taken before the member is added.
  IElementJSON* piB = piConstructeur->vpiAjouteMembre(L"b\n");
  static_cast<IConstructeurJSONVM*>(piB->vpReserve())->vpiChangeEnObjet(piObjet);
  EXPECT_EQ(sTexte(pi), R"({"a \"b\"":[-9223372036854775808,0.1,true,null],"b\n":{"a \"b\"":[-9223372036854775808,0.1,true,null],"b\n":null}})");
  EXPECT_EQ(piObjet->vnGetNombre(), 2);
  EXPECT_EQ(piObjet->vpiGetMembre(2), nullptr);
  // A real without JSON form is refused.
  const double rInfini = INFINITY;
  piA->vSetValeur(clScalaire(12, &rInfini));
  EXPECT_EQ(sTexte(pi), "(refused)");
  const int32_t nAvant = zvvm::nNbValeursJSONVivantes();
  pi->vnRelease();
  EXPECT_EQ(zvvm::nNbValeursJSONVivantes(), nAvant - 1);
}

}  // namespace
