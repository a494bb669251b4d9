#include "logger/base/ini_journal.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FichierIni : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvloginiXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
    m_sIni = (m_dossier / "KQConf.ini").wstring();
  }
  void TearDown() override { fs::remove_all(m_dossier); }
  void Ecrit(const std::string& s) { std::ofstream(m_dossier / "KQConf.ini", std::ios::binary) << s; }

  fs::path m_dossier;
  std::wstring m_sIni;
};

TEST_F(FichierIni, IntegersAreReadAsTheConfigurationReadsThem) {
  struct {
    const char* pszValeur;
    int64_t llAttendu;
    bool bNombre;
  } const cas[] = {
      {"12", 12, true},
      {"12abc", 12, false},
      {"  -5", -5, true},
      {"+7 ", 7, true},
      {"abc", 0, false},
      // Only the first 19 characters are read.
      {"1234567890123456789012345", 1234567890123456789, true},
      {"99999999999999999999", INT64_MAX, false},
  };
  for (const auto& c : cas) {
    Ecrit(std::string("[INIT]\nCle=") + c.pszValeur + "\n");
    const stENTIERINI st = stLitEntierIni(L"INIT", L"Cle", 3, m_sIni.c_str());
    EXPECT_TRUE(st.bPresent) << c.pszValeur;
    EXPECT_EQ(st.llValeur, c.llAttendu) << c.pszValeur;
    EXPECT_EQ(st.bNombre, c.bNombre) << c.pszValeur;
  }
  Ecrit("[INIT]\nAutre=1\n");
  const stENTIERINI st = stLitEntierIni(L"INIT", L"Cle", 3, m_sIni.c_str());
  EXPECT_FALSE(st.bPresent);
  EXPECT_EQ(st.llValeur, 3);
  EXPECT_EQ(nLitEntierIni(L"init", L"autre", 3, m_sIni.c_str()), 1);
  EXPECT_EQ(nLitEntierIni(L"INIT", L"Cle", -1, (m_dossier / "absent.ini").wstring().c_str()), -1);
}

TEST(EncodeTexteUTF8, StopsBeforeACharacterThatNoLongerFits) {
  char sz[4];
  std::memset(sz, 'x', sizeof sz);
  EXPECT_EQ(EncodeTexteUTF8(sz, sizeof sz, L"a\u00E9\u20AC"), 3u);
  EXPECT_STREQ(sz, "a\xC3\xA9");
  char szGrand[16];
  EXPECT_EQ(EncodeTexteUTF8(szGrand, sizeof szGrand, L"a\u00E9\u20AC"), 6u);
  EXPECT_STREQ(szGrand, "a\xC3\xA9\xE2\x82\xAC");
  const wchar_t szHors[] = {static_cast<wchar_t>(0x110000), L'b', 0};
  EXPECT_EQ(EncodeTexteUTF8(szGrand, sizeof szGrand, szHors), 2u);
  EXPECT_STREQ(szGrand, "?b");
  szGrand[0] = 'z';
  EXPECT_EQ(EncodeTexteUTF8(szGrand, sizeof szGrand, nullptr), 0u);
  EXPECT_EQ(szGrand[0], 'z');
}

}  // namespace
