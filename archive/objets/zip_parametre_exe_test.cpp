#include "archive/objets/zip_parametre_exe.h"

#include <gtest/gtest.h>

namespace {

// The option word the build receives: two bits of the program's option word
// and one bit per flag; any non-zero flag word counts as set.
TEST(ParametreCreationExe, OptionWordOfTheBuild) {
  struct Cas {
    int32_t nOption;
    int32_t anDrapeaux[5];  // members 145 to 149
    int32_t nAttendu;
  };
  const Cas aCas[] = {
      {1, {0, 0, 0, 0, 0}, 1},
      {7, {1, 0, 0, 0, 1}, 197},
      {0, {0, -1, 2, 1, 0}, 2 | 8 | 32},
      {0xFF, {0, 0, 0, 0, 0}, 5},
      {0, {1, 1, 1, 1, 1}, 64 | 2 | 8 | 32 | 128},
  };
  for (const Cas& c : aCas) {
    auto* pcl = new CZipParametreCreationExe;
    pcl->SetMot(140, c.nOption);
    for (int32_t i = 0; i < 5; ++i) pcl->SetMot(145 + i, c.anDrapeaux[i]);
    EXPECT_EQ(pcl->nOptionConstruction(), c.nAttendu) << c.nOption;
    pcl->Reinitialise();
    EXPECT_EQ(pcl->nOptionConstruction(), 1);
    pcl->vLibere();
  }
}

}  // namespace
