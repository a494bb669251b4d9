#include "sql/types/date_sql.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/datetime/date_time.h"

namespace {

CDateTime Date(int32_t nAnnee, int32_t nMois, int32_t nJour, uint32_t nTemps = 0) {
  CDateTime cl;
  cl.m_nAnnee = static_cast<uint16_t>(nAnnee);
  cl.m_nMois = static_cast<uint8_t>(nMois);
  cl.m_nJour = static_cast<uint8_t>(nJour);
  cl.m_nTemps = nTemps;
  return cl;
}

TEST(DateSql, DayOfTheYear) {
  struct Cas {
    int32_t nAnnee, nMois, nJour, nAttendu;
  };
  const Cas aCas[] = {{2000, 12, 31, 366}, {2100, 3, 1, 60},  {2024, 3, 1, 61}, {1900, 12, 31, 365},
                      {1500, 3, 1, 61},    {2023, 1, 17, 17}, {2023, 0, 9, 9}};
  for (const Cas& c : aCas) {
    EXPECT_EQ(nJourDeLAnnee(Date(c.nAnnee, c.nMois, c.nJour)), c.nAttendu) << c.nAnnee << "-" << c.nMois;
  }
}

TEST(DateSql, DigitsIn8BitText) {
  const CDateTime cl = Date(2024, 2, 29, ((13 * 60 + 5) * 60 + 9) * 1000 + 42);
  struct Cas {
    int32_t n;
    const char* pszAttendu;
  };
  for (const Cas& c : {Cas{8, "20240229"}, Cas{10, "2024022913"}, Cas{17, "20240229130509042"}, Cas{1, "2"},
                       Cas{40, "20240229130509042"}}) {
    char sz[32];
    std::memset(sz, 'x', sizeof sz);
    VersChiffresA(cl, sz, c.n);
    EXPECT_STREQ(sz, c.pszAttendu) << c.n;
  }
}

TEST(DateSql, MillisecondDifferenceCheckedOrNot) {
  int64_t n = 0;
  EXPECT_EQ(nEcartMillisecondes(Date(2024, 3, 1, 1000), Date(2024, 2, 28, 3000), true, &n), 0);
  EXPECT_EQ(n, 2 * int64_t{kMillisecondesParJour} - 2000);
  EXPECT_EQ(nEcartMillisecondes(Date(2024, 3, 1, 1000), Date(2024, 2, 28, 3000), false, &n), 0);
  EXPECT_EQ(n, 2 * int64_t{kMillisecondesParJour} - 2000);
  // An impossible date: refused when checked, day number 0 when not.
  EXPECT_EQ(nEcartMillisecondes(Date(2023, 2, 30, 500), Date(2023, 2, 28), true, &n), kErreurDateInvalide);
  EXPECT_EQ(nEcartMillisecondes(Date(2023, 2, 30, 500), Date(2023, 2, 28), false, &n), 0);
  int32_t nNumero = 0;
  ASSERT_EQ(Date(2023, 2, 28).nNumeroJour(&nNumero), 0);
  EXPECT_EQ(n, -int64_t{nNumero} * kMillisecondesParJour + 500);
  EXPECT_EQ(nEcartMillisecondes(Date(0, 0, 0, 7), Date(0, 0, 0, 2), false, &n), 0);
  EXPECT_EQ(n, 5);
}

}  // namespace
