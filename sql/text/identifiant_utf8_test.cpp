// Identifier classes and UTF-8 counting.
#include "sql/text/identifiant_utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifiantsSql, CharacterClasses) {
  struct stCas {
    uint32_t c;
    bool bDebut, bSuite;
  };
  const stCas cas[] = {{'_', true, true},   {'$', true, true},    {'1', false, true},   {0xE9, true, true},
                       {' ', false, false}, {0x2014, false, false}, {0x4E2D, true, true}, {0xFF21, true, true},
                       {0xFF11, false, true}, {0xFF02, false, false}, {0x3001, false, false}, {'@', true, true}};
  for (const stCas& c : cas) {
    EXPECT_EQ(bEstDebutIdentifiant(c.c), c.bDebut) << c.c;
    EXPECT_EQ(bEstCaractereIdentifiant(c.c), c.bSuite) << c.c;
  }
}

TEST(IdentifiantsSql, Utf8SequencesAndCounts) {
  EXPECT_EQ(nLongueurCaractereUTF8("\xE2\x82\xAC"), 3);
  EXPECT_EQ(nLongueurCaractereUTF8("\xE2\x41"), 1);
  EXPECT_EQ(nLongueurCaractereUTF8("\x82\x82\x82"), 3);
  EXPECT_EQ(nLongueurCaractereUTF8("a"), 1);
  EXPECT_EQ(nCompteCaracteresUTF8("\xE2\x82\xAC" "a"), 2);
  EXPECT_EQ(nCompteSequencesUTF8("\xE2\x82\xAC" "a\xE2\x41"), 4);
  wchar_t sz[4] = {L'x', L'x', L'x', L'x'};
  DecodeUTF8VersUTF32(sz, 1, "abc");
  EXPECT_EQ(sz[0], 0);
  DecodeUTF8VersUTF32(sz, 3, "\xE2\x82\xAC" "ab");
  EXPECT_EQ(sz[0], 0x20AC);
  EXPECT_EQ(sz[1], L'a');
  EXPECT_EQ(sz[2], 0);
}

}  // namespace
