// Collation, key folding and decimal keys through the stand-in virtual
// machine's services, as the engine reaches them.
#include "engine/base/keys/unicode_collation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/component/vm_value_interfaces.h"
#include "base/string/lien_vm_test.h"
#include "engine/base/keys/key_encode.h"

namespace {

class ServiceUnicode : public ::testing::Test {
 protected:
  void SetUp() override {
    LieMachineVirtuelle();
    // The service root, as the execution life cycle binds it (service 7).
    auto* pclRacine = reinterpret_cast<IServiceRacine*>(
        stGetServicesVM().pfnExecutionVM(kExecutionService, reinterpret_cast<void*>(intptr_t{7}), nullptr, nullptr,
                                         nullptr));
    ASSERT_NE(pclRacine, nullptr);
    void* p = pclRacine->vpGetServiceVM(76, 59, L"UnicodeManager", nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    InstalleServiceUnicode(p);
  }
  void TearDown() override { InstalleServiceUnicode(nullptr); }
};

std::vector<uint16_t> U16(const wchar_t* psz) { return std::vector<uint16_t>(psz, psz + std::wcslen(psz)); }

TEST_F(ServiceUnicode, CollatorsByCollationName) {
  const auto Compare = [](const wchar_t* pszCollation, bool bSansCasse, const wchar_t* a, const wchar_t* b) {
    const std::unique_ptr<ICollateur> p = clFabriqueCollateurService().vpCreeCollateur(pszCollation, bSansCasse);
    EXPECT_NE(p, nullptr);
    std::vector<uint16_t> va = U16(a);
    std::vector<uint16_t> vb = U16(b);
    const size_t n = std::max(va.size(), vb.size());
    va.resize(n);
    vb.resize(n);
    const int32_t r = p->vnCompare(va.data(), vb.data(), static_cast<uint32_t>(n));
    return (r > 0) - (r < 0);
  };
  EXPECT_EQ(Compare(L"FR\tFR\t", true, L"abc", L"ABC"), 0);
  EXPECT_NE(Compare(L"FR\tFR\t", false, L"abc", L"ABC"), 0);
  EXPECT_EQ(Compare(L"FR\tFR\t", false, L"\u00e9t\u00e9", L"fa"), -1);  // accented e before f
  EXPECT_EQ(Compare(L"SV\tSE\t", false, L"\u00e4", L"z"), 1);           // Swedish: a-umlaut after z
  EXPECT_EQ(Compare(L"DE\tDE\t", false, L"\u00e4", L"z"), -1);

  // A text item takes its collator from its collation, once.
  CItem c;
  c.SetType(39);
  c.nTaille = 22;
  c.pszNomCollation = L"FR\tFR\t";
  c.wOptions = CItem::kOption80;
  const ICollateur* p = c.pGetCollateur();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(c.pGetCollateur(), p);
  EXPECT_TRUE(c.bTexteNormalise());
}

TEST_F(ServiceUnicode, KeyTextsFolded) {
  const std::vector<uint16_t> v = U16(L"\u00c9t\u00e9-1");
  uint8_t ab[16];
  const uint32_t n = nEncodeTexteUnicodeCle(ab, sizeof ab, v.data(), 2 * static_cast<uint32_t>(v.size()),
                                            kCleSansAccents | kCleSansSymboles | kCleSansCasse | kCleUnicodeBinaire, 0);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ab), 8), std::string("\0E\0T\0E\0001", 8));
  // 32-bit characters, folded the same.
  const std::wstring s = L"\u00e9t\u00e9";
  const uint32_t n32 = nEncodeTexteUnicodeCle(ab, sizeof ab, s.data(), 4 * static_cast<uint32_t>(s.size()),
                                              kCleSansAccents, kSourceCaracteres32);
  EXPECT_EQ(n32, 6u);
  EXPECT_EQ(ab[0], 'e');
  EXPECT_EQ(ab[4], 'e');
}

// Decimal keys: the numeric service's sortable form, in value order.
TEST_F(ServiceUnicode, DecimalKeysThroughTheNumericService) {
  const auto Forme = [](__int128 m, uint8_t nEchelle) {
    uint8_t ab[kTailleFormeDecimal] = {};
    std::memcpy(ab, &m, sizeof m);
    ab[sizeof m] = nEchelle;
    std::vector<uint8_t> v(32);
    EXPECT_EQ(nEncodeComposanteCle(v.data(), 32, ab, sizeof ab, 22, 0, 0), 32u);
    return v;
  };
  const std::vector<std::vector<uint8_t>> vOrdre = {Forme(-1000, 0), Forme(-15, 1), Forme(-1, 2), Forme(0, 0),
                                                    Forme(1, 3),     Forme(25, 1),  Forme(3, 0),  Forme(1000, 0)};
  for (size_t i = 0; i + 1 < vOrdre.size(); ++i) EXPECT_LT(vOrdre[i], vOrdre[i + 1]) << i;
  EXPECT_EQ(Forme(25, 1), Forme(250, 2));
}

}  // namespace
