// The component's compatibility check and the objects it hands out.
#include "sql/entry/entree_sql.h"

#include <gtest/gtest.h>

#include "sql/commands/requete_manager.h"
#include "sql/commands/sql_manager.h"
#include "sql/commands/sql_sauve.h"

namespace {

TEST(EntreeSql, Compatibility) {
  struct stCas {
    int32_t nAppelant;
    uint32_t nVersion;
    int64_t nResultat;
    uint32_t nRequise;
  };
  const stCas cas[] = {{7, 73, 0, 74}, {7, 74, 1, 74}, {7, 0xFFFFFFFFu, 1, 74}, {16, 44, 1, 44},
                       {101, 43, 0, 44}, {8, 100, 0, 12345}};
  for (const stCas& c : cas) {
    uint32_t n = 12345;
    EXPECT_EQ(bDLLCompatible(c.nAppelant, c.nVersion, &n), c.nResultat) << c.nAppelant << " " << c.nVersion;
    EXPECT_EQ(n, c.nRequise) << c.nAppelant;
  }
}

TEST(EntreeSql, ServiceObjects) {
  for (int32_t n : {0, 7, 33, 60}) EXPECT_EQ(pServiceSql(n), nullptr) << n;
  auto* a = static_cast<IRequeteManager*>(pServiceSql(30));
  auto* b = static_cast<IRequeteManager*>(pServiceSql(30));
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->vnGetVersion(), 2);
  EXPECT_EQ(a->vnGetNumeroModule(), 28);
  a->vnDetruit();
  b->vnDetruit();
  auto* f = static_cast<ISQLFilterManager*>(pServiceSql(31));
  EXPECT_EQ(f->vnGetVersion(), 1);
  f->vnDetruit();
  auto* m = static_cast<ISQLManager*>(pServiceSql(32));
  EXPECT_EQ(m->vnGetVersion(), 2);
  m->vnDetruit();
  auto* s = static_cast<ISqlSauve*>(pServiceSql(6));
  EXPECT_EQ(s->vnGetNumeroModule(), 28);
  s->vnRelease();
}

TEST(EntreeSql, HostServicesAreRegisteredOnce) {
  auto* m = static_cast<ISQLManager*>(pServiceSql(32));
  auto* pclPremier = reinterpret_cast<IKQUtil*>(0x1000);
  m->vSetServicesHote(pclPremier);
  m->vSetServicesHote(reinterpret_cast<IKQUtil*>(0x2000));
  EXPECT_EQ(pclGetServicesHote(), pclPremier);
  m->vnDetruit();
}

}  // namespace
