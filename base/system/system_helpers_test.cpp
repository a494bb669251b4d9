#include "base/system/system_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

TEST(ComposeChemin, JoinsFolderNameAndExtension) {
  struct Cas {
    const wchar_t* pszDossier;
    const wchar_t* pszNom;
    const wchar_t* pszExtension;
    const wchar_t* pszAttendu;
  };
  const Cas cas[] = {
      {L"/tmp/", L"a", L"txt", L"/tmp/a.txt"}, {L"/tmp/", L"a", L".txt", L"/tmp/a.txt"},
      {L"/tmp", L"a", L"", L"/tmp/a"},         {L"/tmp", L"", L"txt", L"/tmp/"},
      {nullptr, L"a", L"txt", L"a.txt"},       {L"/tmp", L"a", nullptr, L"/tmp/a"},
  };
  for (const Cas& c : cas) {
    wchar_t sz[32];
    EXPECT_TRUE(ComposeChemin(sz, 32, nullptr, c.pszDossier, c.pszNom, c.pszExtension));
    EXPECT_STREQ(sz, c.pszAttendu);
  }
  wchar_t sz[10];
  EXPECT_TRUE(ComposeChemin(sz, 10, nullptr, L"/tmp", L"a", L"tx"));
  EXPECT_STREQ(sz, L"/tmp/a.tx");
  EXPECT_FALSE(ComposeChemin(sz, 10, nullptr, L"/tmp", L"a", L"txt"));
  EXPECT_STREQ(sz, L"");
}

TEST(MultiplieDivise, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(nMultiplieDivise(7, 3, 2), 11);
  EXPECT_EQ(nMultiplieDivise(-7, 3, 2), -11);
  EXPECT_EQ(nMultiplieDivise(7, 3, -2), -11);
  EXPECT_EQ(nMultiplieDivise(-7, -3, -2), -11);
  EXPECT_EQ(nMultiplieDivise(10, 1, 3), 3);
  EXPECT_EQ(nMultiplieDivise(-10, 1, 3), -3);
  EXPECT_EQ(nMultiplieDivise(5, 5, 0), -1);
  EXPECT_EQ(nMultiplieDivise(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(nMultiplieDivise(INT_MIN, -1, INT_MIN), -1);
  EXPECT_EQ(nMultiplieDivise(INT_MAX, 4, 1), -1);
  EXPECT_EQ(nMultiplieDivise(INT_MIN, 1, -1), -1);
}

TEST(Rectangle, UnionAndIntersection) {
  const stRECTANGLE vide{5, 5, 5, 9};
  const stRECTANGLE a{0, 0, 10, 10};
  const stRECTANGLE b{5, -5, 20, 6};
  stRECTANGLE r{1, 1, 1, 1};
  EXPECT_TRUE(bRectVide(&vide));
  EXPECT_FALSE(bRectVide(&a));
  EXPECT_FALSE(bUnionRect(&r, &vide, &vide));
  EXPECT_EQ(r.nGauche | r.nHaut | r.nDroite | r.nBas, 0);
  EXPECT_TRUE(bUnionRect(&r, &vide, &b));
  EXPECT_EQ(r.nDroite, 20);
  EXPECT_TRUE(bUnionRect(&r, &a, &b));
  EXPECT_EQ((std::array{r.nGauche, r.nHaut, r.nDroite, r.nBas}), (std::array{0, -5, 20, 10}));
  EXPECT_TRUE(bIntersectionRect(&r, &a, &b));
  EXPECT_EQ((std::array{r.nGauche, r.nHaut, r.nDroite, r.nBas}), (std::array{5, 0, 10, 6}));
  // Touching sides do not overlap.
  const stRECTANGLE c{10, 0, 12, 10};
  EXPECT_FALSE(bIntersectionRect(&r, &a, &c));
  EXPECT_EQ(r.nGauche | r.nHaut | r.nDroite | r.nBas, 0);
  stRECTANGLE d{0, 0, 10, 10};
  AgranditRect(&d, 2, -3);
  EXPECT_EQ((std::array{d.nGauche, d.nHaut, d.nDroite, d.nBas}), (std::array{-2, 3, 12, 7}));
  stRECTANGLE e{INT_MIN + 1, 0, INT_MAX - 1, 1};
  AgranditRect(&e, 5, 0);
  EXPECT_EQ(e.nGauche, INT_MIN);
  EXPECT_EQ(e.nDroite, INT_MAX);
}

}  // namespace
