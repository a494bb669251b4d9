#include "base/stream/memory_stream_zvbuff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/buffer/zv_buffer.h"

namespace {

// The stream holds its buffer; the test's reference is released at the end.
struct stBuffer {
  stBuffer() : pcl(new CZVBuffer) { pcl->nAddRef(); }
  ~stBuffer() { pcl->vnRelease(); }
  CZVBuffer* pcl;
};

TEST(MemoryStreamZVBuff, WritesAndReadsThroughTheBuffer) {
  stBuffer b;
  {
    CMemoryStreamZVBuff flux(b.pcl);
    ASSERT_TRUE(flux.vbOuvre(nullptr, 2, 2, 0, 0, nullptr));
    uint32_t n = 0;
    ASSERT_TRUE(flux.vbEcrit("bonjour", 7, &n));
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(flux.vllGetTaille(), 7);
    ASSERT_TRUE(flux.vbPositionne(3, 0));
    char sz[8] = {};
    ASSERT_TRUE(flux.vbLit(sz, 10, &n));
    EXPECT_EQ(n, 4u);
    EXPECT_STREQ(sz, "jour");
    EXPECT_FALSE(flux.vbAttacheTampon(sz, 1));
  }
  // The buffer outlives the stream.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pcl->pGetDonnees()), 7), "bonjour");
}

TEST(MemoryStreamZVBuff, MultiOpenReadsAgainFromTheStart) {
  stBuffer b;
  b.pcl->SetDonnees("abc", 3);
  CMemoryStreamZVBuffMultiOpen flux(b.pcl);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(flux.vbOuvre(nullptr, 0, 2, 0, 0, nullptr));
    char sz[4] = {};
    ASSERT_TRUE(flux.vbLit(sz, 3, nullptr));
    EXPECT_STREQ(sz, "abc");
    flux.vFerme();
  }
}

TEST(MemoryStreamZVBuff, UndecodableBufferGivesNoStream) {
  stBuffer b;
  b.pcl->SetModeCompression(1);
  b.pcl->bEcrit(std::string(1000, 'x').data(), 1000);
  b.pcl->Encode();
  ASSERT_TRUE(b.pcl->bSetTaille(b.pcl->nGetTaille() - 3));  // the coded block is cut
  CMemoryStreamZVBuff flux(b.pcl);
  EXPECT_EQ(flux.vllGetTaille(), -1);
  EXPECT_FALSE(flux.vbOuvre(nullptr, 0, 2, 0, 0, nullptr));
}

}  // namespace
