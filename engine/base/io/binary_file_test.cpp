#include "engine/base/io/binary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/error/xerror.h"

namespace {

class BinaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvbinXXXXXX";
    const int fd = mkstemp(sz);
    ASSERT_GE(fd, 0);
    close(fd);
    unlink(sz);
    m_s = sz;
    m_w = std::wstring(m_s.begin(), m_s.end());
  }
  void TearDown() override { unlink(m_s.c_str()); }
  std::vector<uint8_t> vLit() {
    std::vector<uint8_t> v(64);
    FILE* f = std::fopen(m_s.c_str(), "rb");
    v.resize(std::fread(v.data(), 1, v.size(), f));
    std::fclose(f);
    return v;
  }
  void Remplace(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(m_s.c_str(), "wb");
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  // Opens an existing file expecting a type; the message number of the
  // error thrown, 0 when the header was accepted.
  uint32_t nOuvre(uint32_t nType, int64_t* pllFin = nullptr) {
    CZVFileBinary f;
    f.SetType(nType);
    try {
      f.bOuvreAvecEnteteSimple(m_w.c_str(), false, 0, 2, 0, 0);
    } catch (const CXError& e) {
      return e.nGetNbMessageRessource() > 0 ? e.dwGetMessageRessource(0) : 1;
    }
    if (pllFin != nullptr) {
      *pllFin = 0;
      f.vbLitEntete(*pllFin);
    }
    return 0;
  }
  std::string m_s;
  std::wstring m_w;
};

TEST_F(BinaryFile, ANewFileGetsAHeaderThatReadsBack) {
  {
    CZVFileBinary f;
    f.SetType(kTypeJokerTable);
    ASSERT_TRUE(f.bOuvreAvecEnteteSimple(m_w.c_str(), true, 2, 2, 64, 0));
    EXPECT_EQ(f.vnGetType(), 2u);
  }
  const std::vector<uint8_t> vAttendu = {'D', 'V', 'K', 0, 20, 0, 0, 0, 2, 0, 0, 0, 7, 0, 31, 0, 1, 0, 0, 0};
  EXPECT_EQ(vLit(), vAttendu);
  // Opened again with creation 64, the existing header is read, not rewritten.
  CZVFileBinary f;
  f.SetType(kTypeJokerTable);
  ASSERT_TRUE(f.bOuvreAvecEnteteSimple(m_w.c_str(), false, 2, 2, 64, 0));
  EXPECT_TRUE(f.bOptionEntete());
  EXPECT_EQ(vLit(), vAttendu);
}

TEST_F(BinaryFile, DamagedHeadersAreRefused) {
  const std::vector<uint8_t> vSain = {'D', 'V', 'K', 0, 20, 0, 0, 0, 8, 0, 0, 0, 7, 0, 31, 0, 0, 0, 0, 0};
  Remplace(vSain);
  EXPECT_EQ(nOuvre(8), 0u);
  EXPECT_EQ(nOuvre(kTypeJokerTable), 0u);
  EXPECT_EQ(nOuvre(9), 28259u);
  std::vector<uint8_t> v = vSain;
  v[1] = 'X';
  Remplace(v);
  EXPECT_EQ(nOuvre(8), 28555u);
  Remplace(std::vector<uint8_t>(vSain.begin(), vSain.begin() + 10));  // cut short
  EXPECT_EQ(nOuvre(8), 28555u);
  v = vSain;
  v[4] = 12;
  Remplace(v);
  EXPECT_EQ(nOuvre(8), 28011u);
  v[4] = 32;
  Remplace(v);
  int64_t llFin = 0;
  EXPECT_EQ(nOuvre(8, &llFin), 0u);
  EXPECT_EQ(llFin, 32);
}

}  // namespace
