#include "engine/files/record_seal.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/error/xerror.h"
#include "engine/items/item.h"

namespace {

struct Scelle {
  CRecordKQ r{64, 0};
  CItem clSceau;
  Scelle() {
    clSceau.nPosition = 20;
    clSceau.nTaille = 34;
    for (uint32_t i = 0; i < 64; ++i) r.vpGetAdresseEcriture(0)[i] = static_cast<uint8_t>(i * 7);
  }
};

const uint8_t kCle1[16] = {1};
const uint8_t kCle2[16] = {2};

TEST(RecordSeal, AChangedByteBreaksTheSealAndRestoringItMends) {
  Scelle s;
  ScelleEnregistrement(s.r, 5, s.clSceau, kCle1);
  EXPECT_TRUE(bSceauValide(s.r, 5, s.clSceau, kCle1));
  // Bytes on both sides of the seal item count, the header does not.
  for (uint32_t nOctet : {0u, 19u, 54u, 63u}) {
    uint8_t& b = s.r.vpGetAdresseEcriture(0)[nOctet];
    b ^= 0x01;
    EXPECT_FALSE(bSceauValide(s.r, 5, s.clSceau, kCle1)) << nOctet;
    b ^= 0x01;
    EXPECT_TRUE(bSceauValide(s.r, 5, s.clSceau, kCle1)) << nOctet;
  }
  s.r.vSetNbModif(9);
  EXPECT_TRUE(bSceauValide(s.r, 5, s.clSceau, kCle1));
}

TEST(RecordSeal, TheRecordNumberAndTheFileKeyAreSealed) {
  Scelle s;
  ScelleEnregistrement(s.r, 5, s.clSceau, kCle1);
  EXPECT_FALSE(bSceauValide(s.r, 6, s.clSceau, kCle1));
  EXPECT_FALSE(bSceauValide(s.r, 5, s.clSceau, kCle2));
  EXPECT_FALSE(bSceauValide(s.r, 5, s.clSceau, nullptr));
  uint8_t a[kTailleSceau], b[kTailleSceau];
  CalculeSceau(s.r, 5, 20, 34, kCle1, a);
  CalculeSceau(s.r, 5, 20, 34, kCle2, b);
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

TEST(RecordSeal, TheEngineSealKeyIsASettingWithItsBuiltInDefault) {
  Scelle s;
  uint8_t abDefaut[kTailleSceau];
  GetCleSceauMoteur(abDefaut);
  ScelleEnregistrement(s.r, 5, s.clSceau, kCle1);
  uint8_t abAutre[kTailleSceau];
  std::memcpy(abAutre, abDefaut, sizeof abAutre);
  abAutre[31] ^= 0x80;
  SetCleSceauMoteur(abAutre);
  // A record sealed under another installation's key does not pass here.
  EXPECT_FALSE(bSceauValide(s.r, 5, s.clSceau, kCle1));
  SetCleSceauMoteur(nullptr);
  EXPECT_TRUE(bSceauValide(s.r, 5, s.clSceau, kCle1));
  uint8_t abApres[kTailleSceau];
  GetCleSceauMoteur(abApres);
  EXPECT_EQ(std::memcmp(abApres, abDefaut, sizeof abApres), 0);
}

TEST(RecordSeal, ASealItemOutsideTheRecordIsRefused) {
  Scelle s;
  s.clSceau.nPosition = 40;
  EXPECT_THROW(ScelleEnregistrement(s.r, 1, s.clSceau, kCle1), CXError);
  s.clSceau.nPosition = 0;
  s.clSceau.nTaille = 10;
  EXPECT_THROW(ScelleEnregistrement(s.r, 1, s.clSceau, kCle1), CXError);
  EXPECT_FALSE(bSceauValide(s.r, 1, s.clSceau, kCle1));
}

TEST(RecordSeal, AStackRecordOutlivesTheReferencesTakenOnIt) {
  CRecordKQStack r(16, 0);
  EXPECT_EQ(r.nGetRef(), 1);
  r.nAddRef();
  EXPECT_EQ(r.vnRelease(), 1);
  EXPECT_EQ(r.vnRelease(), 1);
  EXPECT_EQ(r.nGetRef(), 1);
}

}  // namespace
