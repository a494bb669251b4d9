// The slots of IOstrlZip are reached by position: their order is pinned.
#include <gtest/gtest.h>

#include "archive/binding/interface_ostrl_zip.h"
#include "base/component/slot_position.h"

namespace {

TEST(IOstrlZip, SlotOrderIsFixed) {
  auto slot = [](auto f) { return nSlot(f) - 1; };
  EXPECT_EQ(slot(&IOstrlZip::vnGetVersion), 0);
  EXPECT_EQ(slot(&IOstrlZip::vnGetNumeroModule), 2);
  EXPECT_EQ(slot(&IOstrlZip::vAddRef), 6);
  EXPECT_EQ(slot(&IOstrlZip::vnRelease), 7);
  EXPECT_EQ(slot(&IOstrlZip::ezipCree), 8);
  EXPECT_EQ(slot(&IOstrlZip::ezipOuvre), 9);
  EXPECT_EQ(slot(&IOstrlZip::ezipFerme), 10);
  EXPECT_EQ(slot(&IOstrlZip::ezipNbPartie), 14);
  EXPECT_EQ(slot(&IOstrlZip::ezipListeFichier), 19);
  EXPECT_EQ(slot(&IOstrlZip::ezipDerniereErreur), 26);
  EXPECT_EQ(slot(&IOstrlZip::ezipCreeExe), 30);
  EXPECT_EQ(slot(&IOstrlZip::ezipMessageErreur), 33);
  EXPECT_EQ(slot(&IOstrlZip::ezipAjouteFichier), 35);
  EXPECT_EQ(slot(&IOstrlZip::ezipExtraitFichierVers), 38);
  EXPECT_EQ(slot(&IOstrlZip::ezipExtraitFichierMemoire), 42);
  EXPECT_EQ(slot(&IOstrlZip::ezipExtraitFichierNumeroVersEx), 45);
  EXPECT_EQ(slot(&IOstrlZip::ezipExtraitToutVersEx), 51);
  EXPECT_EQ(slot(&IOstrlZip::ezipDecoupe), 53);
  EXPECT_EQ(slot(&IOstrlZip::ezipAjouteRepertoire), 55);
  EXPECT_EQ(slot(&IOstrlZip::ezipCheminFichier), 58);
  EXPECT_EQ(slot(&IOstrlZip::ezipCreeExeEx), 59);
  EXPECT_EQ(slot(&IOstrlZip::ezipFinModification), 61);
}

}  // namespace
