#include "xml/json/element_json.h"

#include <gtest/gtest.h>

#include <string>

#include "base/value/value_test_vm.h"
#include "xml/json/analyse_json.h"

namespace {

// Records each visitor step and answers with a code from a script.
class CVisiteurTrace final : public IVisiteurJSON {
 public:
  std::string sTrace;
  int32_t nObjet = kParcoursDescend, nMembre = kParcoursDescend;
  int32_t vnGetVersion() override { return 1; }
  int32_t vnVisiteValeur(const CAny& cl) override {
    sTrace += "v" + std::to_string(cl.nGetCode());
    return kParcoursFait;
  }
  int32_t vnVisiteObjet(IObjetJSON*) override {
    sTrace += "o";
    return nObjet;
  }
  int32_t vnVisiteMembre(CNomStandard&, IElementJSON*) override {
    sTrace += "m";
    return nMembre;
  }
  int32_t vnVisiteTableau(ITableauJSON*) override {
    sTrace += "t";
    return kParcoursDescend;
  }
  int32_t vnVisiteElement(IElementJSON*) override {
    sTrace += "e";
    return kParcoursDescend;
  }
};

TEST(XmlJsonElement, DuplicateNamesAndFoldedLookup) {
  LieValeursVM();  // names are folded by the machine's locale service
  CElementJSON* p = pclAnalyseJSON("{\"ETAT\":1,\"etat\":2}");
  ASSERT_NE(p, nullptr);
  IObjetJSON* pi = p->vpiGetObjet();
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(pi->vnGetNombre(), 2);
  CNomMembreJSON clNom(L"\u00e9tat");
  IElementJSON* piTrouve = pi->vpiChercheMembre(clNom);
  ASSERT_NE(piTrouve, nullptr);
  EXPECT_EQ(piTrouve->vpclGetValeur()->Noyau().tLit<int32_t>(), 1);
  piTrouve->Release();
  pi->vpiAjouteMembre(L"etat")->Release();
  EXPECT_EQ(pi->vnGetNombre(), 3);
  // Index operations out of range answer null, never read outside.
  EXPECT_EQ(pi->vpiGetMembre(3), nullptr);
  EXPECT_EQ(pi->vpiGetMembre(-1), nullptr);
  EXPECT_STREQ(pi->vpszGetNom(7), L"");
  EXPECT_STREQ(pi->vpszGetNom(2), L"etat");
  pi->Release();
  p->Release();
}

TEST(XmlJsonElement, NullUnassignedAndReplacing) {
  CElementJSON* p = pclAnalyseJSON("null");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->vbEstNull());
  EXPECT_FALSE(p->vbEstNonAffecte());
  p->vpiChangeEnObjet()->Release();
  EXPECT_EQ(p->vpclGetValeur(), nullptr);
  EXPECT_FALSE(p->vbEstNull());
  CAny clNull;
  clNull.ChangeType(8);
  clNull.SetNull(true);
  p->vSetValeur(clNull);
  EXPECT_EQ(p->vnGetType(), 0);
  EXPECT_TRUE(p->vbEstNull());
  EXPECT_TRUE(p->vbEstNonAffecte());
  EXPECT_EQ(p->vpiGetObjet(), nullptr);
  ITableauJSON* pi = p->vpiChangeEnTableau();
  EXPECT_EQ(pi->vpiGetElement(0), nullptr);
  pi->Release();
  p->Release();
}

TEST(XmlJsonElement, WalkCodes) {
  struct stCAS {
    const char* pszTexte;
    int32_t nObjet, nMembre;
    const char* pszTrace;
    int32_t nResultat;
  };
  const stCAS astCas[] = {
      {"{\"a\":1,\"b\":[true]}", 2, 2, "omv8mtev1", 1},
      {"{\"a\":1}", 1, 2, "o", 1},
      {"{\"a\":1,\"b\":2}", 2, 3, "om", 3},
      {"{\"a\":1,\"b\":2}", 2, 1, "omm", 1},
      {"{\"a\":1}", 2, 0, "om", 0},
  };
  for (const stCAS& st : astCas) {
    CElementJSON* p = pclAnalyseJSON(st.pszTexte);
    ASSERT_NE(p, nullptr);
    CVisiteurTrace cl;
    cl.nObjet = st.nObjet;
    cl.nMembre = st.nMembre;
    EXPECT_EQ(p->vnParcours(&cl), st.nResultat) << st.pszTexte;
    EXPECT_EQ(cl.sTrace, st.pszTrace) << st.pszTexte;
    p->Release();
  }
  CElementJSON clVide;
  CVisiteurTrace cl;
  EXPECT_EQ(clVide.vnParcours(&cl), 1);
  EXPECT_EQ(cl.sTrace, "v0");  // an unassigned element: an empty value, not null
}

}  // namespace
