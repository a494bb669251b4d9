#include "engine/manager/shared_signer.h"

#include <gtest/gtest.h>

#include "base/digest/hmac.h"
#include "engine/base/crypto/sha160.h"
#include "engine/base/crypto/zv_random.h"

namespace {

struct Emprunt {
  CHMAC* pHMAC = nullptr;
  CSHA160* pSHA = nullptr;
  CZVRandom* pAleatoire = nullptr;
  std::mutex* pMutex = nullptr;
};

Emprunt Acquiert(stSIGNATAIREPARTAGE& st) {
  Emprunt e;
  AcquiertSignatairePartage(st, e.pHMAC, e.pSHA, e.pAleatoire, e.pMutex);
  return e;
}

TEST(SharedSigner, ObjectsLiveWhileHeldAndAreMadeAgainAfterwards) {
  stSIGNATAIREPARTAGE st;
  const Emprunt a = Acquiert(st);
  const Emprunt b = Acquiert(st);
  EXPECT_EQ(a.pHMAC, b.pHMAC);
  EXPECT_EQ(a.pSHA, b.pSHA);
  EXPECT_EQ(a.pAleatoire, b.pAleatoire);
  EXPECT_EQ(a.pMutex, &st.mtxUsage);
  EXPECT_NE(a.pMutex, &st.mtxRecord);
  LibereSignatairePartage(st);
  EXPECT_EQ(st.pHMAC, a.pHMAC);
  LibereSignatairePartage(st);
  EXPECT_EQ(st.pHMAC, nullptr);
  EXPECT_EQ(st.pSHA, nullptr);
  // The generator stays with the record, which holds a reference of its own.
  EXPECT_EQ(st.pAleatoire, a.pAleatoire);
  const Emprunt c = Acquiert(st);
  EXPECT_NE(c.pHMAC, nullptr);
  uint8_t ab[8];
  EXPECT_TRUE(c.pAleatoire->RemplitBlocs(ab, 1));
  LibereSignatairePartage(st);
}

}  // namespace
