#include "engine/base/errors/error_numbers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/error/xerror.h"

namespace {

TEST(NumerosErreurs, TableHoldsEveryEngineNumberOnce) {
  ASSERT_EQ(gnNbErrorDef, 661);
  std::set<uint32_t> numeros;
  int nNiveau2 = 0;
  for (int64_t i = 0; i < gnNbErrorDef; ++i) {
    const stERRORDEF& st = gstErrorDef[i];
    EXPECT_TRUE(numeros.insert(st.nErreur).second) << st.nErreur;
    EXPECT_GE(st.nErreur, 70001u);
    EXPECT_LE(st.nErreur, 75331u);
    EXPECT_GE(st.nMessage, 100u);
    EXPECT_LE(st.nMessage, 28308u);
    if (st.nNiveau == 2) ++nNiveau2;
    const uint32_t nEquivalent = st.nErreur == 71409 ? 71404 : st.nErreur == 70117 ? 70116 : st.nErreur;
    EXPECT_EQ(st.nEquivalent, nEquivalent);
    const std::map<uint32_t, uint32_t> niveaux = {{73713, 65537}, {73701, 65538}, {73726, 65543}, {70109, 2}};
    if (auto it = niveaux.find(st.nErreur); it != niveaux.end()) {
      EXPECT_EQ(st.nNiveau, it->second) << st.nErreur;
    }
  }
  EXPECT_GT(nNiveau2, 100);
}

TEST(NumerosErreurs, MappingToLanguageNumbers) {
  struct stCas {
    uint32_t nNumero;
    int32_t nErrno;
    uint32_t nLangage;
  };
  const stCas cas[] = {
      {71305, 0, 70100}, {72326, 0, 70199}, {75104, 0, 76518}, {75100, 0, 76514}, {75126, 0, 76540},
      {74502, 0, 75043}, {70001, 0, 70450}, {71409, 0, 70311}, {73391, 0, 71100}, {75331, 0, 70500},
      {70004, 0, 70199},  // not listed
      {75332, 0, 70199}, {70000, 0, 70199}, {280001, 0, 70199},
      {28000001, 0, 70350}, {28000004, 0, 70350}, {28000002, 0, 70208}, {56000001, 0, 70209},
      {0, 2, 70003}, {0, 20, 70003}, {0, 12, 70151}, {0, 13, 70152}, {0, 30, 70152},
      {0, 23, 70009}, {0, 24, 70009}, {0, 28, 70009}, {0, 5, 70150}, {0, 0, 70150},
  };
  for (const stCas& c : cas) {
    EXPECT_EQ(nMappeNumeroKQ(c.nNumero, c.nErrno), c.nLangage) << c.nNumero << " errno " << c.nErrno;
  }
}

TEST(NumerosErreurs, Predicates) {
  EXPECT_TRUE(bEstErreurGroupe70012(76562));
  EXPECT_FALSE(bEstErreurGroupe70012(70013));
  EXPECT_TRUE(bEstErreurCommunication(71307));
  EXPECT_FALSE(bEstErreurCommunication(71314));
  EXPECT_TRUE(bEstErreurCommunication2(72803));
  EXPECT_FALSE(bEstErreurCommunication2(71310));
  EXPECT_TRUE(bEstErreur70800a70803(70802));
  EXPECT_TRUE(bEstNumeroANormaliser(0));
  EXPECT_FALSE(bEstNumeroANormaliser(70001));
  EXPECT_TRUE(bEstErrnoFichierAbsent(20));
}

}  // namespace
