// The base hash tables as the engine builds them: a table that cannot get
// the memory to grow raises std::bad_alloc instead of answering false.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/hash/template_hash_table.h"

namespace {

// A key so large that even the smallest entry array exceeds the address
// space: every growth fails.
struct stCleEnorme {
  unsigned char a[size_t{1} << 46];
};

struct CCompEnorme {
  static uint32_t dwHash(const stCleEnorme&) { return 0; }
  static bool bEgal(const stCleEnorme&, const stCleEnorme&) { return true; }
};

TEST(HashEngine, FailedGrowthRaises) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing a huge request";
#else
  CTemplateHashTable<stCleEnorme, int32_t, CCompEnorme> table;
  EXPECT_THROW(table.bAgrandit(), std::bad_alloc);
  EXPECT_EQ(table.nGetCapacite(), 0u);
  EXPECT_EQ(table.nGetNombre(), 0u);
#endif
}

}  // namespace
