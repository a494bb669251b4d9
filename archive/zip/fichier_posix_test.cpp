#include "archive/zip/fichier_posix.h"

#include "archive/zip/zip_test_outils.h"

using namespace zip_test;

namespace {

class PosixFile : public CDossierTest {};

TEST_F(PosixFile, ADuplicateOutlivesTheOriginalWithItsOwnPosition) {
  vEcritFichier(sChemin("f"), "0123456789");
  CPosixFile clDouble;
  {
    CPosixFile clOriginal;
    ASSERT_TRUE(clOriginal.bOuvre(sChemin("f"), kAccesLectureEcriture));
    ASSERT_TRUE(clOriginal.bPositionne(4));
    ASSERT_TRUE(clDouble.bDuplique(clOriginal));
    EXPECT_EQ(clDouble.sChemin(), sChemin("f"));
    EXPECT_EQ(clDouble.llPosition(), 0);
    EXPECT_TRUE(clDouble.bEcritureAutorisee());
    ASSERT_TRUE(clDouble.bEcrit("ab", 2));
    char sz[3] = {};
    size_t nLu = 0;
    ASSERT_TRUE(clOriginal.bLit(sz, 2, nLu));
    EXPECT_STREQ(sz, "45");
    ASSERT_TRUE(clOriginal.bPositionne(0));
    ASSERT_TRUE(clOriginal.bLit(sz, 2, nLu));
    EXPECT_STREQ(sz, "ab");
  }
  // The original closed its own descriptor only.
  ASSERT_TRUE(clDouble.bEstOuvert());
  ASSERT_TRUE(clDouble.bEcrit("cd", 2));
  clDouble.vFerme();
  EXPECT_EQ(sLitFichier(sChemin("f")), "abcd456789");
}

TEST_F(PosixFile, DuplicatingKeepsTheAccessAndNeedsAnOpenFile) {
  vEcritFichier(sChemin("f"), "x");
  CPosixFile clFerme, clDouble;
  EXPECT_FALSE(clDouble.bDuplique(clFerme));
  EXPECT_FALSE(clDouble.bEstOuvert());
  EXPECT_FALSE(clDouble.bEcritureAutorisee());
  CPosixFile clLecture;
  ASSERT_TRUE(clLecture.bOuvre(sChemin("f"), kAccesLecture));
  ASSERT_TRUE(clDouble.bDuplique(clLecture));
  EXPECT_FALSE(clDouble.bEcritureAutorisee());
  EXPECT_FALSE(clDouble.bEcrit("y", 1));
}

}  // namespace
