#include "engine/spatial/dsv_format.h"

#include <gtest/gtest.h>

#include <string>

#include "base/value/value_test_vm.h"

namespace {

class DsvFormat : public ValeursVM {};

TEST_F(DsvFormat, FactoryGivesTheDefaultsAndOneReference) {
  CDsvFormatRIDO* p = pclCreeFormatDsv();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nGetRef(), 1);
  const char* aszAttendus[] = {", ", "(", ")", ", ", "(", ")", ", "};
  for (size_t i = 0; i < CDsvFormatRIDO::kNombreSeparateurs; ++i) {
    EXPECT_EQ(std::string(p->sGetSeparateur(i).pszGet()), aszAttendus[i]) << i;
  }
  p->vLibere();
}

TEST_F(DsvFormat, FactoryRaisesWithoutMemory) {
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(pclCreeFormatDsv(), std::bad_alloc);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
}

}  // namespace
