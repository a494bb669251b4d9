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

// 8-bit key texts: mapped by the locale service with the mode of the
// folding options, then put into the locale's sort form when the item has
// a collation.
TEST_F(ServiceUnicode, EightBitKeyTextsThroughTheLocaleService) {
  const struct {
    const char* pszNom;
    std::string source;
    uint16_t nOptions;
    int32_t nCollation;
    std::string attendu;
    uint32_t nLongueur;
  } tab[] = {
      {"case", "abc", kCleSansCasse, 0, std::string("ABC\0\0\0", 6), 3},
      {"marks", "\xe9t\xe9", kCleSansAccents, 0, std::string("ete\0\0\0", 6), 3},
      {"case and marks", "\xe9t\xe9", kCleSansCasse | kCleSansAccents, 0, std::string("ETE\0\0\0", 6), 3},
      {"sort form", "\xe9t\xe9", 0, 1, std::string("ETE\0\0\0", 6), 3},
      {"high value kept through both", "ab\xff ", kCleSansCasse, 1, std::string("AB\xff \0\0", 6), 4},
      {"no options, last byte 0", "abcdefgh", 0, 0, std::string("abcde\0", 6), 6},
  };
  for (const auto& c : tab) {
    uint8_t ab[6];
    std::memset(ab, 0x55, sizeof ab);
    const uint32_t n = nEncodeComposanteCle(ab, sizeof ab, c.source.data(), static_cast<uint32_t>(c.source.size()),
                                            1, c.nOptions, c.nCollation, 0);
    EXPECT_EQ(n, c.nLongueur) << c.pszNom;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ab), sizeof ab), c.attendu) << c.pszNom;
  }
}

// Decimal keys: the numeric service's sortable form, in value order.
TEST_F(ServiceUnicode, DecimalKeysThroughTheNumericService) {
  const auto Forme = [](__int128 m, uint8_t nEchelle) {
    uint8_t ab[kTailleFormeDecimal] = {};
    std::memcpy(ab, &m, sizeof m);
    ab[sizeof m] = nEchelle;
    std::vector<uint8_t> v(32);
    EXPECT_EQ(nEncodeComposanteCle(v.data(), 32, ab, sizeof ab, 22, 0, 0, 0), 32u);
    return v;
  };
  const std::vector<std::vector<uint8_t>> vOrdre = {Forme(-1000, 0), Forme(-15, 1), Forme(-1, 2), Forme(0, 0),
                                                    Forme(1, 3),     Forme(25, 1),  Forme(3, 0),  Forme(1000, 0)};
  for (size_t i = 0; i + 1 < vOrdre.size(); ++i) EXPECT_LT(vOrdre[i], vOrdre[i + 1]) << i;
  EXPECT_EQ(Forme(25, 1), Forme(250, 2));
}

}  // namespace
