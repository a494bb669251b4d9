#include "engine/base/keys/collation_weights.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(PoidsCollation, FixedRows) {
  const struct {
    uint16_t nUnite;
    uint16_t nPoids;
  } tab[] = {{0x0000, 0x0000}, {'\t', 0x0A35}, {' ', 0x0A3D}, {'-', 0x0A80}, {'0', 0x1684},   {'9', 0x1851},
             {'a', 0x1877},    {'A', 0x187B}, {0xC0, 0x1885}, {'b', 0x18D8}, {'B', 0x18DB},   {0xE9, 0x1966},
             {0xC9, 0x1967},   {'z', 0x1D4C}, {'Z', 0x1D4F},  {0x4E00, 0x64BB}, {0xFFFF, 0xFFFF}};
  const uint16_t* pTable = pTablePoidsCollation();
  for (const auto& c : tab) {
    EXPECT_EQ(nPoidsCollation(c.nUnite), c.nPoids) << std::hex << c.nUnite;
    uint8_t ab[2];
    std::memcpy(ab, &pTable[c.nUnite], 2);
    EXPECT_EQ(ab[0], c.nPoids >> 8) << std::hex << c.nUnite;
    EXPECT_EQ(ab[1], c.nPoids & 0xFF) << std::hex << c.nUnite;
  }
}

// Each text sorts strictly before the next one, unit by unit.
TEST(PoidsCollation, ReaderOrder) {
  const std::vector<std::u16string> tab = {
      u"\t", u" ", u"_", u"-", u",", u"!", u".", u"$", u"\u00a7", u"0", u"1", u"9",
      u"a", u"\u00aa", u"A", u"\u00e1", u"\u00c1", u"\u00e0", u"\u00c0", u"\u00e2", u"\u00e4", u"\u00e5",
      u"\u00e6", u"\u00c6", u"b", u"B", u"c", u"C", u"\u00e7", u"\u00c7", u"d", u"e", u"E", u"\u00e9",
      u"\u00c9", u"\u00e8", u"\u00eb", u"\u0117", u"f", u"n", u"\u00f1", u"o", u"\u00ba", u"O", u"\u00f6",
      u"\u00f8", u"s", u"\u00df", u"t", u"\u00fe", u"y", u"\u00fd", u"\u00ff", u"z", u"Z", u"\u017e",
      u"\u03b1", u"\u0436", u"\u4e00", u"\u9fff", u"\uac00", u"\ufffe", u"\uffff"};
  for (size_t i = 0; i + 1 < tab.size(); ++i) {
    EXPECT_LT(nPoidsCollation(tab[i][0]), nPoidsCollation(tab[i + 1][0]))
        << std::hex << static_cast<int>(tab[i][0]) << " " << static_cast<int>(tab[i + 1][0]);
  }
}

TEST(PoidsCollation, OnlyTheTerminatorWeighsZero) {
  for (uint32_t u = 1; u <= 0xFFFF; ++u) ASSERT_NE(nPoidsCollation(static_cast<uint16_t>(u)), 0) << std::hex << u;
}

}  // namespace
