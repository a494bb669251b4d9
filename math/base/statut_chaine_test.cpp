#include "math/base/statut_chaine.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "math/base/erreurs_math.h"
#include "math/base/garde_module.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

namespace {

// The module record of the component, without its message texts.
stINFOMODULE stModule() {
  stINFOMODULE st;
  st.pstErrorDef = gstErrorDef;
  st.nNbErrorDef = gnNbErrorDef;
  st.nModule = kModuleMath;
  return st;
}

TEST(StatutChaine, ErreursDuModule) {
  const stINFOMODULE st = stModule();
  const std::pair<int32_t, uint32_t> cas[] = {{1, kErrChaine1},     {101, kErrChaine101}, {104, kErrChaine104},
                                              {105, kErrChaine105}, {106, kErrChaine106}, {107, kErrChaine107}};
  for (const auto& [nStatut, nErreur] : cas) {
    CXError cl(&st);
    SetErreurStatutChaine(cl, &st, nStatut, 16, 16);
    EXPECT_EQ(cl.dwGetNumero(), nErreur) << nStatut;
    EXPECT_TRUE(cl.bEstErreur());
  }
}

TEST(StatutChaine, EffaceGardeOuManqueDeMemoire) {
  const stINFOMODULE st = stModule();
  CXError cl(&st);
  cl.nSetErreur(&st, kErrFormat);
  SetErreurStatutChaine(cl, &st, 102, 16, 16);
  EXPECT_EQ(cl.dwGetNumero(), kErrFormat);
  SetErreurStatutChaine(cl, &st, 108, 16, 16);
  EXPECT_EQ(cl.dwGetNumero(), kErrFormat);
  SetErreurStatutChaine(cl, &st, 0, 16, 16);
  EXPECT_FALSE(cl.bEstErreur());
  SetErreurStatutChaine(cl, &st, 100, 16, 16);
  EXPECT_EQ(cl.nGetErreurSysteme(), 12);
}

TEST(GardeModule, UnSeulDemarrage) {
  EXPECT_TRUE(TermineModule());  // before any start: nothing
  int a = 0, b = 0;
  EXPECT_TRUE(bInitialiseModule(&a));
  EXPECT_TRUE(bInitialiseModule(&b));
  EXPECT_EQ(hGetLibrairieModule(), &a);
  EXPECT_TRUE(TermineModule());
  EXPECT_EQ(hGetLibrairieModule(), nullptr);
  EXPECT_TRUE(TermineModule());
}

}  // namespace
