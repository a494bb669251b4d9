#include "sql/types/valeur_sql.h"

#include <gtest/gtest.h>

#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

// One typed value and what the two integer reads make of it.
struct stLECTURE {
  const char* pszNom;
  CAny (*pfnValeur)();
  int32_t nEntier;   // nGetEntierOuDefaut with the default -7
  int32_t nCode64;   // nGetEntier64Direct
  int64_t nEntier64;
};

CAny clNull32() {
  CAny cl = clDe<int32_t>(8, 12);
  cl.SetNull(true);
  return cl;
}

const stLECTURE kastLectures[] = {
    {"boolean", [] { return clDe<int32_t>(1, 1); }, 1, 0, 1},
    {"u8 200", [] { return clDe<uint8_t>(2, 200); }, 200, 0, 200},
    {"u16 65535", [] { return clDe<uint16_t>(3, 65535); }, 65535, 0, 65535},
    {"u32 max", [] { return clDe<uint32_t>(4, 0xFFFFFFFFu); }, -1, 0, 4294967295},
    {"u64", [] { return clDe<uint64_t>(5, 3); }, -7, 105, 0},
    {"i8 -5", [] { return clDe<int8_t>(6, -5); }, -5, 0, -5},
    {"i16 -300", [] { return clDe<int16_t>(7, -300); }, -300, 0, -300},
    {"i32 -1", [] { return clDe<int32_t>(8, -1); }, -1, 0, -1},
    {"i64 big", [] { return clDe<int64_t>(9, int64_t{1} << 40); }, -7, 0, int64_t{1} << 40},
    {"real", [] { return clDe<double>(12, 2.5); }, -7, 105, 0},
    {"null i32", clNull32, -7, 105, 0},
};

class ValeurSql : public ValeursVM {};

TEST_F(ValeurSql, IntegerReadsWithoutConversion) {
  for (const stLECTURE& st : kastLectures) {
    SCOPED_TRACE(st.pszNom);
    const CAny cl = st.pfnValeur();
    EXPECT_EQ(nGetEntierOuDefaut(cl, -7), st.nEntier);
    int64_t n = 99;
    EXPECT_EQ(nGetEntier64Direct(cl, &n), st.nCode64);
    EXPECT_EQ(n, st.nEntier64);
  }
}

TEST_F(ValeurSql, RealReadConvertsInPlace) {
  CAny cl = clDe<int32_t>(8, 7);
  EXPECT_EQ(rGetReelConvertit(cl, -1.0), 7.0);
  EXPECT_EQ(cl.nGetType(), 12);
  EXPECT_EQ(rGetReelConvertit(cl, -1.0), 7.0);
  CAny clNull = clNull32();
  rGetReelConvertit(clNull, -1.0);
  EXPECT_TRUE(clNull.bNull());
  EXPECT_EQ(clNull.nGetCode(), 12);
  // A text that is no number: refused, the value kept.
  CAny clMot = clTexte(L"abc");
  const uint16_t nType = clMot.nGetType();
  EXPECT_EQ(rGetReelConvertit(clMot, -1.0), -1.0);
  EXPECT_EQ(clMot.nGetType(), nType);
}

}  // namespace
