#include "base/resource/resource_strings.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/resource/test_string_table.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"

namespace {

const CTableChainesTest kTable({{1, "Table text"}, {2, "%1 has %2!d! rows", 2}, {3, ""}});
const stINFOMODULE kstModule = {.nModule = 99,
                                .pfnChercheChaineRessource = [](stCHAINERESSOURCE* p) { return kTable.bCherche(p); }};

// The host's hook is a library-wide setting, installed with command 2.
void InstalleHote(pfnCHAINEHOTE pfn) {
  static stINFOMODULE stModule{};
  static const stDEFINITIONCOMPOSANTE st = {.pstModule = &stModule};
  zvcomposante::nCommande(st, 2, reinterpret_cast<void*>(pfn));
}

class ChainesRessource : public ::testing::Test {
 protected:
  void TearDown() override { InstalleHote(nullptr); }
};

int g_nAppelsHote = 0;
int32_t nCapaciteVue = 0;

TEST_F(ChainesRessource, HostAnsweringALongTextIsAskedAgainWithItsSize) {
  g_nAppelsHote = 0;
  InstalleHote([](uint32_t, wchar_t* psz, int32_t nCapacite) -> int32_t {
    ++g_nAppelsHote;
    nCapaciteVue = nCapacite;
    if (nCapacite < 300) return 300;
    for (int i = 0; i < 300; ++i) psz[i] = L'a' + i % 26;
    return 300;
  });
  CTString s;
  ASSERT_TRUE(bChargeChaineRessource(kstModule, 1, s, nullptr, {0, 0}));
  EXPECT_EQ(s.nLongueur(), 300);
  EXPECT_EQ(g_nAppelsHote, 2);
  EXPECT_EQ(nCapaciteVue, 300);
}

std::vector<int32_t> g_capacites;

TEST_F(ChainesRessource, CallerCallbackGrowsWhileItFillsTheBuffer) {
  g_capacites.clear();
  auto rappel = [](int32_t nRequete, stDEMANDECHAINE* pst) -> int64_t {
    EXPECT_EQ(nRequete, 3);
    EXPECT_EQ(pst->nTaille, 24);
    g_capacites.push_back(pst->nCapacite);
    // A text of 600 characters, written at most to the capacity.
    const int32_t n = std::min(600, pst->nCapacite - 1);
    for (int32_t i = 0; i < n; ++i) pst->pszTampon[i] = L'x';
    pst->pszTampon[n] = 0;
    pst->nResultat = n;
    return 0;
  };
  CXYString<wchar_t> s;
  ASSERT_TRUE(bChargeChaineRessourceXY(kstModule, 77, s, rappel, {0, 0}));
  EXPECT_EQ(s.nLongueur(), 600);
  EXPECT_EQ(g_capacites, (std::vector<int32_t>{256, 512, 768}));
}

TEST_F(ChainesRessource, ModuleTableAndFormatting) {
  CTString s;
  ASSERT_TRUE(bChargeChaineRessourceDefaut(kstModule, 1, s, {0, 0}));
  EXPECT_STREQ(s.pszGet(), L"Table text");
  ASSERT_TRUE(bChargeChaineRessourceFormat(kstModule, 2, &s, L"clients", 12));
  EXPECT_STREQ(s.pszGet(), L"clients has 12 rows");
  EXPECT_FALSE(bChargeChaineRessourceDefaut(kstModule, 9, s, {0, 0}));
  EXPECT_STREQ(s.pszGet(), L"clients has 12 rows");  // left as it was
  CXYString<wchar_t> xy;
  ASSERT_TRUE(bChargeChaineRessourceXYDefaut(kstModule, 3, xy, {0, 0}));
  EXPECT_TRUE(xy.bVide());
}

TEST_F(ChainesRessource, BufferLoadsCutAndTerminate) {
  wchar_t sz[6];
  EXPECT_EQ(nChargeChaineRessourceTampon(kstModule, 1, sz, 6, {0, 0}), 5);
  EXPECT_STREQ(sz, L"Table");
  EXPECT_EQ(nChargeChaineRessourceTampon(kstModule, 9, sz, 6, {0, 0}), 0);
  EXPECT_EQ(nTypeChaineRessource(kstModule, 2), 2);
  EXPECT_EQ(nTypeChaineRessource(kstModule, 9), -1);
}

}  // namespace
