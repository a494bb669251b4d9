#include "base/convert/couleur_palette.h"

#include <gtest/gtest.h>

#include "base/buffer/zv_buffer.h"

namespace {

TEST(CouleurPaletteBuffer, SizedBlockRoundTrip) {
  STCouleurPalette st;
  SetCouleurDirecte(st, 0x00123456);
  st.nOpacite = 40;
  CZVBuffer b;
  ASSERT_TRUE(EcritCouleurPalette(st, b));
  EXPECT_EQ(b.nGetTaille(), 4u + kTailleCouleurPalette);
  b.PositionneDebut(0);
  STCouleurPalette lu;
  ASSERT_TRUE(LitCouleurPalette(lu, b));
  EXPECT_EQ(lu.dwCouleur, 0x00123456u);
  EXPECT_EQ(lu.nOpacite, 40);
  EXPECT_EQ(b.nGetReste(), 0u);
  CZVBuffer court(b.pGetDonnees(), 10);
  EXPECT_FALSE(LitCouleurPalette(lu, court));
  EXPECT_EQ(court.nGetPosition(), 0u);
}

}  // namespace
