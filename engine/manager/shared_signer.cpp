#include "engine/manager/shared_signer.h"

#include <memory>

#include "base/digest/hmac.h"
#include "base/crypt/crypt_rc5.h"
#include "engine/base/crypto/sha160.h"
#include "engine/base/crypto/zv_random.h"

stSIGNATAIREPARTAGE::~stSIGNATAIREPARTAGE() {
  if (pAleatoire != nullptr) pAleatoire->vnRelease();
  delete pChiffreAleatoire;
}

stSIGNATAIREPARTAGE& stGetSignatairePartage() {
  static stSIGNATAIREPARTAGE st;
  return st;
}

void AcquiertSignatairePartage(stSIGNATAIREPARTAGE& st, CHMAC*& pHMAC, CSHA160*& pSHA, CZVRandom*& pAleatoire,
                               std::mutex*& pMutex) {
  std::lock_guard<std::mutex> verrou(st.mtxRecord);
  if (st.pSHA == nullptr) {
    auto pNouveauSHA = std::make_unique<CSHA160>();
    auto pNouveauHMAC = std::make_unique<CHMAC>(pNouveauSHA.get(), false);
    st.pSHA = pNouveauSHA.release();
    st.pHMAC = pNouveauHMAC.release();
  }
  if (st.pAleatoire == nullptr) {
    if (st.pChiffreAleatoire == nullptr) st.pChiffreAleatoire = new CCryptRC5;
    st.pAleatoire = new CZVRandom(*st.pChiffreAleatoire);
    st.pAleatoire->nAddRef();
  }
  st.pSHA->nAddRef();
  st.pHMAC->nAddRef();
  st.pAleatoire->nAddRef();
  pHMAC = st.pHMAC;
  pSHA = st.pSHA;
  pAleatoire = st.pAleatoire;
  pMutex = &st.mtxUsage;
}

void LibereSignatairePartage(stSIGNATAIREPARTAGE& st) {
  std::lock_guard<std::mutex> verrou(st.mtxRecord);
  if (st.pAleatoire != nullptr) st.pAleatoire->vnRelease();
  if (st.pHMAC != nullptr && st.pHMAC->vnRelease() == 0) st.pHMAC = nullptr;
  if (st.pSHA != nullptr && st.pSHA->vnRelease() == 0) st.pSHA = nullptr;
}
